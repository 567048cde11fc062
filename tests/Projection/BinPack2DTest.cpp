#include "Projection/binpack2d.hpp"
#include "Projection/BinPack2DLiteral.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <vector>

using namespace BinPack2D;

namespace {

struct Placement
{
    int index;
    double x, y, w, h;
    bool rotated;
    double canvas;
};

struct PackCase
{
    const char *name;
    double width, height, canvases;
    std::vector<std::pair<double, double>> boxes;
    std::vector<Placement> placed; // in collected order
    std::vector<int> remainder;    // source indices, in order
};

std::ostream &operator<<(std::ostream &os, const PackCase &c)
{
    return os << c.name;
}

class PackerTable : public ::testing::TestWithParam<PackCase>
{
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST_P(PackerTable, PlacesBoxesAsFirstFitOverTheNearestCorners)
{
    const PackCase &c = GetParam();
    ContentAccumulator<MyContent> placed, remainder;
    const bool all = PackBoxes(c.boxes, c.width, c.height, c.canvases, placed, remainder);

    EXPECT_EQ(all, c.remainder.empty());
    ASSERT_EQ(placed.contents.size(), c.placed.size());
    for (size_t i = 0; i < c.placed.size(); ++i) {
        const Content<MyContent> &got = placed.contents[i];
        const Placement &want = c.placed[i];
        SCOPED_TRACE("placement " + std::to_string(i));
        EXPECT_EQ(got.content.sourceIndex, want.index);
        EXPECT_EQ(got.content.label, "box ");
        EXPECT_EQ(got.coord.x, want.x);
        EXPECT_EQ(got.coord.y, want.y);
        EXPECT_EQ(got.size.w, want.w);
        EXPECT_EQ(got.size.h, want.h);
        EXPECT_EQ(got.rotated, want.rotated);
        EXPECT_EQ(got.coord.z, want.canvas);
    }
    ASSERT_EQ(remainder.contents.size(), c.remainder.size());
    for (size_t i = 0; i < c.remainder.size(); ++i) {
        const Content<MyContent> &left = remainder.contents[i];
        const auto &input = c.boxes[static_cast<size_t>(c.remainder[i])];
        EXPECT_EQ(left.content.sourceIndex, c.remainder[i]);
        // The remainder holds the box as it was given: unturned, with its input size.
        EXPECT_FALSE(left.rotated);
        if (input.first == input.first) {
            EXPECT_EQ(left.size.w, input.first);
            EXPECT_EQ(left.size.h, input.second);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    BinPack2D, PackerTable,
    ::testing::Values(
        // The first box lands at the origin; of the two corners at equal distance the right
        // one, put at the front of the list, comes first; then the nearest corner wins
        // ((0, 2) before (4, 0)).
        PackCase{"EqualSidesTieAndDistance", 10, 10, 2, {{2, 2}, {2, 2}, {2, 2}},
                 {{0, 0, 0, 2, 2, false, 0}, {1, 2, 0, 2, 2, false, 0}, {2, 0, 2, 2, 2, false, 0}}, {}},
        // Corners go by distance from the origin, not row by row: (0, 20) before (30, 0).
        PackCase{"NearestCornerNotRowByRow", 100, 100, 2, {{30, 20}, {10, 10}},
                 {{0, 0, 0, 30, 20, false, 0}, {1, 0, 20, 10, 10, false, 0}}, {}},
        // Widest first, and among equal widths the tallest first.
        PackCase{"WidestThenTallestFirst", 100, 100, 2, {{3, 1}, {5, 2}, {3, 4}},
                 {{1, 0, 0, 5, 2, false, 0}, {2, 0, 2, 3, 4, false, 0}, {0, 3, 2, 3, 1, false, 0}}, {}},
        // A box the size of the canvas fills it; the next one goes to the second canvas
        // (z = 1, at that canvas's own origin); a third finds no place.
        PackCase{"CanvasSizedBoxesFillTwoCanvases", 10, 10, 2, {{10, 10}, {10, 10}, {10, 10}},
                 {{0, 0, 0, 10, 10, false, 0}, {1, 0, 0, 10, 10, false, 1}}, {2}},
        // Touching along an edge is no overlap, and ending on the canvas edge is inside.
        PackCase{"TouchingEdgesAreAccepted", 10, 4, 2, {{6, 4}, {4, 4}},
                 {{0, 0, 0, 6, 4, false, 0}, {1, 6, 0, 4, 4, false, 0}}, {}},
        // Fits only turned: placed turned with its sides exchanged. Too large both ways:
        // stays in the remainder while the others are placed.
        PackCase{"TurnedOrLeftOver", 10, 4, 2, {{3, 8}, {12, 12}}, {{0, 0, 0, 8, 3, true, 0}}, {1}},
        // Upright wins over position: (3, 8) would fit turned at the nearer corner (0, 3)
        // but goes upright to (7, 0).
        PackCase{"UprightBeforeTurned", 10, 10, 2, {{7, 3}, {3, 8}},
                 {{0, 0, 0, 7, 3, false, 0}, {1, 7, 0, 3, 8, false, 0}}, {}},
        // Sides that are negative or not numbers make no rectangle: remainder, nothing blocked.
        PackCase{"MalformedSidesAreLeftOver", 10, 10, 2, {{kNaN, 1}, {-1, 2}, {10, 10}},
                 {{2, 0, 0, 10, 10, false, 0}}, {0, 1}},
        // Without any canvas nothing is placed and the packing does not report success.
        PackCase{"NoCanvasPlacesNothing", 10, 10, 0, {{1, 1}}, {}, {0}}),
    [](const ::testing::TestParamInfo<PackCase> &info) { return std::string(info.param.name); });

TEST(BinPack2D, ZeroSizeBoxTakesTheFirstCornerNoPlacedBoxStrictlyContains)
{
    Canvas<MyContent> canvas(10, 10);
    ASSERT_TRUE(canvas.Place(Content<MyContent>(MyContent("box ", 0), Coord(), Size(4, 4), false)));
    // A box laid by hand over the corner (4, 0).
    Content<MyContent> over(MyContent("box ", 1), Coord(3, -1), Size(2, 2), false);
    canvas.Use(over);
    // The corners by distance: (3, 1) lies inside the first box, (4, 0) inside the
    // second, (0, 4) only on the first box's edge.
    ASSERT_TRUE(canvas.Place(Content<MyContent>(MyContent("box ", 2), Coord(), Size(0, 0), false)));
    const Content<MyContent> &zero = canvas.GetContents().back();
    EXPECT_EQ(zero.coord.x, 0);
    EXPECT_EQ(zero.coord.y, 4);

    // Afterwards it blocks only a rectangle that strictly contains its point.
    Content<MyContent> probe(MyContent("box ", 3), Coord(0, 4), Size(3, 3), false);
    EXPECT_TRUE(canvas.Fits(probe));
    canvas.Use(Content<MyContent>(MyContent("box ", 4), Coord(5.5, 3.5), Size(0, 0), false));
    Content<MyContent> around(MyContent("box ", 5), Coord(5, 3), Size(1, 1), false);
    EXPECT_FALSE(canvas.Fits(around));
    around.coord = Coord(5.5, 3.5);
    EXPECT_TRUE(canvas.Fits(around));
}

TEST(BinPack2D, ContentsAndCanvasesCopyDeeply)
{
    Canvas<TheContent> canvas(10, 10);
    Canvas<TheContent> copy = canvas;
    ASSERT_TRUE(copy.Place(Content<TheContent>(TheContent("box ", 0), Coord(), Size(1, 1), false)));
    EXPECT_TRUE(canvas.GetContents().empty());
    EXPECT_EQ(canvas.topLefts.size(), 1u);
    EXPECT_EQ(copy.topLefts.size(), 2u);

    ContentAccumulator<TheContent> list;
    (list += Content<TheContent>(TheContent("box ", 7), Coord(1, 2), Size(3, 4), true)).Get();
    ASSERT_EQ(list.Get().contents.size(), 1u);
    EXPECT_EQ(list.contents[0].content.sourceIndex, 7);
    EXPECT_EQ(list.contents[0].coord.z, 0);
    list.contents[0].Rotate();
    EXPECT_FALSE(list.contents[0].rotated);
    EXPECT_EQ(list.contents[0].size.w, 4);
    EXPECT_EQ(list.contents[0].size.h, 3);
}

// Random boxes, many of them too large for one orientation or both: whatever the packer
// does, no two placed boxes overlap, every box lies inside its canvas, a turned box has
// its sides exchanged and every input comes back exactly once.
TEST(BinPack2D, RandomPackingsKeepTheirInvariants)
{
    const double width = 100, height = 60;
    int turned = 0, leftOver = 0, onSecond = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> side(0.0, 40.0);
        std::vector<std::pair<double, double>> boxes;
        for (int i = 0; i < 120; ++i) {
            double w = std::round(side(random));
            double h = std::round(side(random));
            if (i % 17 == 0)
                h = 61 + w; // too tall to stand upright: it can only go turned
            if (i % 23 == 0)
                w = h = 120; // too large both ways
            if (i % 29 == 0)
                w = h = 0;
            boxes.emplace_back(w, h);
        }
        ContentAccumulator<MyContent> placed, remainder;
        const bool all = PackBoxes(boxes, width, height, 2, placed, remainder);
        EXPECT_EQ(all, remainder.contents.empty());

        std::multiset<int> seen;
        for (const auto &c : placed.contents) {
            const auto &input = boxes[static_cast<size_t>(c.content.sourceIndex)];
            seen.insert(c.content.sourceIndex);
            EXPECT_GE(c.coord.x, 0);
            EXPECT_GE(c.coord.y, 0);
            EXPECT_LE(c.coord.x + c.size.w, width);
            EXPECT_LE(c.coord.y + c.size.h, height);
            EXPECT_EQ(c.size.w, c.rotated ? input.second : input.first);
            EXPECT_EQ(c.size.h, c.rotated ? input.first : input.second);
            turned += c.rotated && input.first != input.second;
            onSecond += c.coord.z == 1;
        }
        for (const auto &c : remainder.contents) {
            seen.insert(c.content.sourceIndex);
            EXPECT_FALSE(c.rotated);
            ++leftOver;
        }
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
            EXPECT_EQ(seen.count(i), 1u) << "box " << i << " seed " << seed;

        for (size_t a = 0; a < placed.contents.size(); ++a)
            for (size_t b = a + 1; b < placed.contents.size(); ++b) {
                const auto &p = placed.contents[a];
                const auto &q = placed.contents[b];
                if (p.coord.z != q.coord.z)
                    continue;
                const bool overlap = p.coord.x < q.coord.x + q.size.w && q.coord.x < p.coord.x + p.size.w &&
                                     p.coord.y < q.coord.y + q.size.h && q.coord.y < p.coord.y + p.size.h;
                EXPECT_FALSE(overlap) << "boxes " << p.content.sourceIndex << " and " << q.content.sourceIndex
                                      << " seed " << seed;
            }
    }
    // The run must have exercised every path it checks.
    EXPECT_GT(turned, 0);
    EXPECT_GT(leftOver, 0);
    EXPECT_GT(onSecond, 0);
}

// The packer files its corners in order and tests each candidate against the rectangles
// around it only; on inputs full of ties (equal sizes, corners at equal distances, boxes
// that only fit turned, zero sizes, two canvases) it must place exactly as the literal form.
TEST(BinPack2D, PlacesExactlyAsTheLiteralPacker)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const bool integral = seed % 2 == 1;
        std::uniform_int_distribution<int> small(0, 6);
        std::uniform_real_distribution<double> real(0.0, 9.0);
        std::vector<std::pair<double, double>> boxes;
        const int count = seed <= 36 ? 90 : 400;
        for (int i = 0; i < count; ++i)
            boxes.emplace_back(integral ? small(random) : real(random), integral ? small(random) : real(random));
        const double width = integral ? 20 : 31.5, height = integral ? 15 : 24.25;

        ContentAccumulator<MyContent> placed, remainder;
        PackBoxes(boxes, width, height, 2, placed, remainder);
        const auto [want, wantLeft] = literal::pack(boxes, width, height, 2);

        ASSERT_EQ(placed.contents.size(), want.size()) << "seed " << seed;
        for (size_t i = 0; i < want.size(); ++i) {
            const auto &got = placed.contents[i];
            ASSERT_EQ(got.content.sourceIndex, want[i].index) << "seed " << seed << " placement " << i;
            EXPECT_EQ(got.coord.x, want[i].x);
            EXPECT_EQ(got.coord.y, want[i].y);
            EXPECT_EQ(got.size.w, want[i].w);
            EXPECT_EQ(got.size.h, want[i].h);
            EXPECT_EQ(got.rotated, want[i].rotated);
            EXPECT_EQ(got.coord.z, want[i].canvas);
        }
        ASSERT_EQ(remainder.contents.size(), wantLeft.size()) << "seed " << seed;
        for (size_t i = 0; i < wantLeft.size(); ++i)
            EXPECT_EQ(remainder.contents[i].content.sourceIndex, wantLeft[i]);
    }
}

// The corners, the placed rectangles and the sort flag are the canvas's public members: a
// caller who changes them between calls gets placements from what they hold then.
TEST(BinPack2D, PlaceWorksFromMembersChangedFromOutside)
{
    const auto box = [](double w, double h) { return Content<MyContent>(MyContent("box ", 0), Coord(), Size(w, h), false); };
    Canvas<MyContent> canvas(20, 20);
    ASSERT_TRUE(canvas.Place(box(4, 4)));
    // A rectangle pushed in by hand over the corner (4, 0): no fit there, so none is placed there.
    canvas.contents.push_back(Content<MyContent>(MyContent("box ", 1), Coord(4, 0), Size(2, 2), false));
    Content<MyContent> probe = box(1, 1);
    probe.coord = Coord(4, 0);
    ASSERT_FALSE(canvas.Fits(probe));
    ASSERT_TRUE(canvas.Place(box(1, 1)));
    EXPECT_EQ(canvas.contents.back().coord.x, 0);
    EXPECT_EQ(canvas.contents.back().coord.y, 4);
    // A corner changed in place is sorted with the others before the next placement: the
    // far corner (19, 19), where the box would fit, comes last.
    canvas.topLefts.front() = Coord(19, 19);
    ASSERT_TRUE(canvas.Place(box(0.5, 0.5)));
    EXPECT_EQ(canvas.contents.back().coord.x, 0);
    EXPECT_EQ(canvas.contents.back().coord.y, 5);
}

// Random calls mixed with random changes to the members, on a small canvas full of ties:
// the canvas always holds what the literal packer holds, corner list included.
TEST(BinPack2D, ChangesFromOutsideLeaveThePlacementsOfTheLiteralPacker)
{
    int placedAfterEdits = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> action(0, 13), side(0, 5), at(0, 16);
        Canvas<MyContent> canvas(20, 15);
        literal::Canvas want{20, 15, {{0.0, 0.0}}, {}};
        bool edited = false;
        const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
        for (int step = 0; step < 120; ++step) {
            const int a = action(random);
            if (a <= 4) {
                const double w = side(random), h = side(random);
                const bool got = canvas.Place(Content<MyContent>(MyContent("box ", step), Coord(), Size(w, h), false));
                ASSERT_EQ(got, want.place({step, 0, 0, w, h, false, 0})) << "seed " << seed << " step " << step;
                placedAfterEdits += got && edited;
            } else if (a == 5 || a == 6) {
                // A rectangle laid by hand: pushed in, or recorded through Use.
                const literal::Box b{step, double(at(random)), double(at(random)), double(side(random)),
                                     double(side(random)), false, 0};
                const Content<MyContent> c(MyContent("box ", step), Coord(b.x, b.y), Size(b.w, b.h), false);
                if (a == 5) {
                    canvas.contents.push_back(c);
                    want.boxes.push_back(b);
                } else {
                    canvas.Use(c);
                    want.use(b);
                }
            } else if (a == 7 && !want.boxes.empty()) {
                // A placed rectangle moved, or taken away.
                const size_t k = pick(want.boxes.size());
                if (side(random) < 3) {
                    want.boxes[k].x = canvas.contents[k].coord.x = at(random);
                    want.boxes[k].h = canvas.contents[k].size.h = side(random);
                } else {
                    want.boxes.erase(want.boxes.begin() + static_cast<std::ptrdiff_t>(k));
                    canvas.contents.erase(canvas.contents.begin() + static_cast<std::ptrdiff_t>(k));
                }
            } else if (a == 8 && !want.corners.empty()) {
                // A corner changed in place, or taken away.
                const size_t k = pick(want.corners.size());
                auto mine = std::next(canvas.topLefts.begin(), static_cast<std::ptrdiff_t>(k));
                auto theirs = std::next(want.corners.begin(), static_cast<std::ptrdiff_t>(k));
                if (side(random) < 4) {
                    *theirs = {double(at(random)), double(at(random))};
                    *mine = Coord(theirs->first, theirs->second);
                } else {
                    canvas.topLefts.erase(mine);
                    want.corners.erase(theirs);
                }
            } else if (a == 9) {
                // A corner added at either end.
                const std::pair<double, double> c{double(at(random)), double(at(random))};
                if (side(random) < 3) {
                    canvas.topLefts.push_front(Coord(c.first, c.second));
                    want.corners.push_front(c);
                } else {
                    canvas.topLefts.push_back(Coord(c.first, c.second));
                    want.corners.push_back(c);
                }
            } else if (a == 10) {
                want.needsSort = canvas.needsSort = side(random) < 2;
            } else if (a == 11) {
                // The corners in reverse.
                canvas.topLefts.reverse();
                want.corners.reverse();
            } else {
                continue;
            }
            edited = edited || a > 4;

            ASSERT_EQ(canvas.needsSort, want.needsSort) << "seed " << seed << " step " << step;
            std::vector<std::pair<double, double>> corners;
            for (const Coord &c : canvas.topLefts)
                corners.emplace_back(c.x, c.y);
            const std::vector<std::pair<double, double>> wantCorners(want.corners.begin(), want.corners.end());
            ASSERT_EQ(corners, wantCorners) << "seed " << seed << " step " << step;
            ASSERT_EQ(canvas.contents.size(), want.boxes.size());
            for (size_t k = 0; k < want.boxes.size(); ++k) {
                const Content<MyContent> &c = canvas.contents[k];
                const literal::Box &b = want.boxes[k];
                ASSERT_TRUE(c.coord.x == b.x && c.coord.y == b.y && c.size.w == b.w && c.size.h == b.h &&
                            c.rotated == b.rotated && c.content.sourceIndex == b.index)
                    << "seed " << seed << " step " << step << " rectangle " << k;
            }
        }
    }
    EXPECT_GT(placedAfterEdits, 500);
}
