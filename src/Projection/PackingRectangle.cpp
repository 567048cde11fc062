#include "Projection/PackingRectangle.h"

#include "Projection/binpack2d.hpp"

#include <cstdio>
#include <iostream>
#include <limits>

namespace {

// The sheets of the part-net packing.
const double kSheetWidth = 11200000.0;
const double kSheetHeight = 15660000.0;
const double kSheetCount = 2.0;

} // namespace

std::vector<std::pair<double, double>> PackingRectangle::getPackingMovement()
{
    return packingMovement;
}

void PackingRectangle::doPacking(std::vector<std::vector<double>> boxes)
{
    inputBoxes = boxes;
    if (inputBoxes.empty()) {
        std::cout << "no boxes" << std::endl;
        return;
    }

    std::vector<std::pair<double, double>> sizes;
    for (size_t i = 0; i < inputBoxes.size(); ++i) {
        const std::vector<double> &b = inputBoxes[i];
        if (b.size() < 4) {
            // A box without its four bounds has no size: the packer lists it as not placed.
            std::cerr << "Box " << i << " has " << b.size() << " values instead of four: it is not packed."
                      << std::endl;
            sizes.emplace_back(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        std::cout << "Box size : " << (b[1] - b[0]) << ", " << (b[3] - b[2]) << std::endl;
        sizes.emplace_back(b[1] - b[0], b[3] - b[2]);
    }

    BinPack2D::ContentAccumulator<TheContent> placed;
    BinPack2D::ContentAccumulator<TheContent> remainder;
    const bool all = BinPack2D::PackBoxes(sizes, kSheetWidth, kSheetHeight, kSheetCount, placed, remainder);

    // The movement only translates a box's contents: a box on the second sheet is moved onto
    // that sheet, to the right of the first, and a box the packer turned goes in a row to the
    // right of the sheets in use. Boxes that no sheet takes get no entries.
    const std::vector<BinPack2D::Spot<TheContent>> spots =
        BinPack2D::TranslationSpots(placed.contents, std::vector<BinPack2D::Content<TheContent>>(), kSheetWidth);
    std::vector<BinPack2D::Content<TheContent>> offSheet;
    for (const BinPack2D::Spot<TheContent> &spot : spots)
        if (!spot.onSheet)
            offSheet.push_back(spot.box);
    std::cout << "Success : " << (all && offSheet.empty() ? 1 : 0) << std::endl;
    std::printf("PLACED:\n");

    const auto record = [&](const BinPack2D::Spot<TheContent> &spot) {
        const int k = spot.box.content.sourceIndex;
        const std::vector<double> &box = inputBoxes[static_cast<size_t>(k)];
        outputBoxes.push_back({spot.x, spot.y, spot.box.size.w, spot.box.size.h});
        std::cout << "##  " << k << std::endl;
        std::printf("##  %d", k);
        regionIndexAfterPacking.push_back(k);
        std::cout << sizes[static_cast<size_t>(k)].first << ", " << sizes[static_cast<size_t>(k)].second << std::endl;
        packingMovement.emplace_back(box[0] - spot.x, box[2] - spot.y);
    };
    for (const BinPack2D::Spot<TheContent> &spot : spots)
        if (spot.onSheet) {
            std::cout << "$$$$$$$$$$$$$$$$$$$$$$$$" << std::endl;
            BinPack2D::PrintPlaced(spot.box);
            record(spot);
        }
    offSheet.insert(offSheet.end(), remainder.contents.begin(), remainder.contents.end());
    BinPack2D::PrintNotPlaced(offSheet);
    for (const BinPack2D::Spot<TheContent> &spot : spots)
        if (!spot.onSheet) {
            std::cout << "Moved clear of the sheets : " << spot.box.content.label << spot.box.content.sourceIndex
                      << " at " << spot.x << ", 0" << std::endl;
            record(spot);
        }
}
