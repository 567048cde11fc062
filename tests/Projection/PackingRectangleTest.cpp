#include "Projection/PackingRectangle.h"

#include <gtest/gtest.h>

#include <cstdio>

using Movements = std::vector<std::pair<double, double>>;

namespace {

std::string packAndCapture(PackingRectangle &packer, const std::vector<std::vector<double>> &boxes)
{
    testing::internal::CaptureStdout();
    packer.doPacking(boxes);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(PackingRectangle, EmptyListSaysSoAndRecordsNothing)
{
    PackingRectangle packer;
    EXPECT_EQ(packAndCapture(packer, {}), "no boxes\n");
    EXPECT_TRUE(packer.getPackingMovement().empty());
}

TEST(PackingRectangle, OneBoxMovesToTheOrigin)
{
    PackingRectangle packer;
    const std::string out = packAndCapture(packer, {{2, 5, 3, 7}});
    EXPECT_EQ(packer.getPackingMovement(), (Movements{{2, 3}}));
    EXPECT_NE(out.find("Box size : 3, 4\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Success : 1\nPLACED:\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\tbox  0 of size 3.000000x4.000000 at position 0.000000,0.000000,0.000000 rotated= no\n"),
              std::string::npos)
        << out;
}

TEST(PackingRectangle, PlacesWidestFirstAndLeavesOversizedBoxesOut)
{
    PackingRectangle packer;
    const std::string out = packAndCapture(packer, {{0, 1, 0, 1},           // 1 x 1
                                                    {10, 14, 0, 2},         // 4 x 2
                                                    {5, 7, 5, 10},          // 2 x 5
                                                    {0, 2e7, 0, 2e7},       // larger than a sheet both ways
                                                    {1, 2}});               // not a box
    // Placed: box 1 at (0, 0), box 2 at (0, 2), box 0 at (2, 2).
    EXPECT_EQ(packer.getPackingMovement(), (Movements{{10, 0}, {5, 3}, {-2, -2}}));
    EXPECT_NE(out.find("Success : 0\n"), std::string::npos) << out;
    const size_t first = out.find("##  1\n##  1");
    const size_t second = out.find("##  2\n##  2");
    const size_t third = out.find("##  0\n##  0");
    EXPECT_TRUE(first < second && second < third) << out;
    const std::string notPlaced = out.substr(out.find("NOT PLACED:\n"));
    EXPECT_EQ(notPlaced, "NOT PLACED:\n\t     box  of size 20000000.000000x20000000.000000\n"
                         "\t     box  of size nanxnan\n");
}

TEST(PackingRectangle, MovesBoxesOntoTheirOwnSheetAndNeverByATurn)
{
    const double W = 11200000, H = 15660000;
    // Two boxes the size of a sheet: the second lands on the second sheet, to the right of the first.
    PackingRectangle sheets;
    std::string out = packAndCapture(sheets, {{0, W, 0, H}, {100, W + 100, -5, H - 5}});
    EXPECT_EQ(sheets.getPackingMovement(), (Movements{{0, 0}, {100 - W, -5}}));
    EXPECT_NE(out.find("Success : 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("box  1 of size 11200000.000000x15660000.000000 at position 0.000000,0.000000,1.000000"),
              std::string::npos)
        << out;

    // A box wider than a sheet fits only turned: it is laid unturned to the right of the sheet
    // in use, where its translated contents overlap the other box's nowhere.
    PackingRectangle turned;
    out = packAndCapture(turned, {{0, 12e6, 0, 1e6}, {5, 7, 5, 9}});
    EXPECT_EQ(turned.getPackingMovement(), (Movements{{5 - 1e6, 5}, {-W, 0}}));
    EXPECT_NE(out.find("Success : 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("NOT PLACED:\n\t     box  of size 12000000.000000x1000000.000000\n"
                       "Moved clear of the sheets : box 0 at 1.12e+07, 0\n##  0\n##  0"),
              std::string::npos)
        << out;
}
