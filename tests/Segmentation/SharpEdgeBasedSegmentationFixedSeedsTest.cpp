/*
 * Exercises the sharp-edge segmenter through the probe, which exposes its working state. The tests
 * run segment in full on a large creased grid and on a cube, and they run single steps (region
 * growing, boundary smoothing, trimming, closing) on small meshes whose region ids are set by
 * hand. Every run goes through BoundSegmenter, which keeps the analysed model alive and captures
 * what is printed. Tests check the final labels, the agreement between ids and region lists, and
 * counts of printed lines. Steps run in the order the tests call them:
 * unconnectPartsFromWholeModel fills connectedParts before regionGrowingSegmentation runs.
 */
#include "Segmentation/SharpEdgeBasedSegmentation.h"
#include "Segmentation/SegmentationProbe.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>
#include <vtkPoints.h>

#include <algorithm>
#include <cmath>
#include <sstream>

using Regions = std::vector<std::set<vtkIdType>>;

namespace {

// Counts non-overlapping occurrences, since each search resumes after the previous match; for
// example, "aaaa" holds "aa" twice.
size_t countOf(const std::string &text, const std::string &piece)
{
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

// 42,991 cells: a 15 x 1433 quad grid split into triangles, creased by 90 degrees along
// x = 7 and waving slowly along y, then one lone triangle and one point no cell uses.
vtkSmartPointer<vtkPolyData> fixedSeedModel()
{
    // The grid has 15 x 1433 quads of two triangles each, which is 42,990 cells; the lone triangle
    // makes 42,991.
    const int nx = 15, ny = 1433;
    std::vector<std::array<double, 3>> points;
    std::vector<std::vector<vtkIdType>> cells;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            points.push_back({double(i), double(j), std::abs(i - 7.0) + 100.0 * std::sin(j / 100.0)});
    auto id = [&](int i, int j) { return static_cast<vtkIdType>(j * (nx + 1) + i); };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // Each quad is split along its diagonal from (i, j) to (i + 1, j + 1).
            cells.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            cells.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    // The lone triangle's points are numbered from the grid's point count onward.
    const auto lone = static_cast<vtkIdType>(points.size());
    points.push_back({100, 0, 0});
    points.push_back({101, 0, 0});
    points.push_back({100, 1, 0});
    cells.push_back({lone, lone + 1, lone + 2});
    points.push_back({200, 200, 200}); // used by no cell
    return testmesh::fromLists(points, cells);
}

// A strip of triangles that goes once round a cylinder, 157 quads of two coplanar
// triangles; neighbouring quads differ by 2pi/157 (about 0.04 radians).
vtkSmartPointer<vtkPolyData> ring()
{
    return testmesh::openCylinder(157, 1);
}

} // namespace

TEST(FixedSeedSegmentation, ModelOf42991CellsIsSegmentedFromTheFixedSeeds)
{
    auto surface = fixedSeedModel();
    ASSERT_EQ(surface->GetNumberOfCells(), 42991);
    BoundSegmenter bound(surface);
    // The unused point still counts among the model's points.
    ASSERT_EQ(bound.model->getNumberOfPoints(), surface->GetNumberOfPoints());
    const std::string out = bound.printed([](SharpEdgeBasedSegmentation &s) { s.segment(20.0); });
    auto &s = bound.segmenter;

    // The seed list is compared exactly and in order; its 25 entries match the printed seed-list
    // size line.
    EXPECT_EQ(s.seedCells, (std::list<vtkIdType>{24327, 22654, 17659, 10551, 24829, 1867,  30074, 9720,  27809,
                                                 28759, 29103, 27229, 14507, 34897, 18476, 42126, 39584, 19609,
                                                 35456, 32238, 7881,  22993, 14267, 17896, 38989}));
    s.expectLabelsMatchRegions();
    for (size_t c = 0; c < s.cellRecords.size(); ++c)
        ASSERT_GE(s.cellRecords[c].regionId, 0) << "cell " << c;
    // The lone triangle is a part of its own and keeps a region of its own.
    const int lone = s.cellRecords[42990].regionId;
    EXPECT_EQ(s.segmentationRegions[static_cast<size_t>(lone)], (std::set<vtkIdType>{42990}));
    EXPECT_GT(s.segmentationRegions.size(), 26u);

    EXPECT_EQ(countOf(out, "Size of the seed list : 25\n"), 1u);
    EXPECT_EQ(countOf(out, "Start region growing segmentation.\n"), 1u);
    EXPECT_EQ(countOf(out, "Running time of region growing segmentation : "), 1u);
    EXPECT_EQ(countOf(out, "Max size of the region growing stack : "), 2u);
    EXPECT_EQ(countOf(out, "Size of one region: 0\n"), 1u);
    EXPECT_EQ(countOf(out, "Start smooth boundary function.\n"), 2u);
    EXPECT_EQ(countOf(out, "Finished smooth boundary function\n"), 2u);
    EXPECT_EQ(countOf(out, "Try to trimming the boundary part.\n"), 1u);
    EXPECT_EQ(countOf(out, "Finished trimming boundary function\n"), 1u);
    // For cell 6318, one line is printed per edge neighbour, so the count of "6318(" must equal
    // its neighbour count.
    EXPECT_EQ(countOf(out, "6318 - Dd : "), 1u);
    EXPECT_EQ(countOf(out, "6318("), s.edgeNeighbors[6318].size());
    std::ostringstream closing;
    closing << "Closing operation on numbers : " << surface->GetNumberOfPoints() << "\n";
    EXPECT_EQ(countOf(out, closing.str()), 1u);
    // The closing step prints one " $$$$$ " line per cell, as the closing test below shows.
    EXPECT_EQ(countOf(out, " $$$$$ "), 42991u);
    EXPECT_EQ(countOf(out, "number of parts : "), 0u); // no sharp-edge growing on this path

    // Fold lines lie along the 90-degree crease, between cells that share an edge.
    const std::vector<FoldingLine> folds = s.getFoldingLines();
    ASSERT_FALSE(folds.empty());
    for (const FoldingLine &f : folds) {
        // These bounds are 30 and 150 degrees in radians, the range in which fold lines are
        // recorded.
        EXPECT_GT(f.normalAngle, 0.5235987901687622);
        EXPECT_LT(f.normalAngle, 2.617993950843811);
        EXPECT_LT(f.pointA, f.pointB);
        const auto &around = s.edgeNeighbors[static_cast<size_t>(f.cellA)];
        EXPECT_NE(std::find(around.begin(), around.end(), f.cellB), around.end());
        double a[3], b[3];
        surface->GetPoint(f.pointA, a);
        surface->GetPoint(f.pointB, b);
        // Both ends of each fold lie on the crease at x = 7.
        EXPECT_EQ(a[0], 7.0);
        EXPECT_EQ(b[0], 7.0);
    }

    // The threshold plays no part on this path.
    BoundSegmenter other(surface);
    other.printed([](SharpEdgeBasedSegmentation &t) { t.segment(90.0); });
    EXPECT_EQ(other.segmenter.getSegmentationResult(), s.getSegmentationResult());
}

TEST(FixedSeedSegmentation, GrowingStopsAtTheSeedLimitAndReseedsTheSmallestUntakenCell)
{
    BoundSegmenter bound(ring());
    auto &s = bound.segmenter;
    // The seed is set by hand; growing then runs after the parts are found.
    s.seedCells = {0};
    bound.printed([&](SharpEdgeBasedSegmentation &) {
        s.connectedParts = s.unconnectPartsFromWholeModel();
        s.regionGrowingSegmentation();
    });
    // From the seed's quad the region reaches twelve quads each way round (0.48 radians
    // from the seed's normal); the thirteenth is 0.52 away and waits as a seed.
    std::set<vtkIdType> first;
    // Quad q holds cells 2q and 2q + 1. Quad 157 - q is q steps the other way round the ring, so
    // the expected region is 13 quads one way and 12 the other, 50 cells in all.
    for (int quad : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        first.insert(2 * quad);
        first.insert(2 * quad + 1);
        if (quad > 0) {
            first.insert(2 * (157 - quad));
            first.insert(2 * (157 - quad) + 1);
        }
    }
    ASSERT_GE(s.segmentationRegions.size(), 2u);
    EXPECT_EQ(s.segmentationRegions[0], first);
    // The next region starts at cell 26, the first cell of quad 13, which is the smallest cell not
    // yet taken.
    EXPECT_EQ(*s.segmentationRegions[1].begin(), 26);
    s.expectLabelsMatchRegions();
    // Neighbouring cells differ by only about 0.04 radians, far below the 30-degree fold range.
    EXPECT_TRUE(s.getFoldingLines().empty());
}

TEST(FixedSeedSegmentation, FoldLinesAndNeighbourLimit)
{
    struct Case
    {
        double alpha;       // degrees between the two cells' normals
        size_t foldLines;   // recorded between 30 and 150 degrees
    };
    // The cases are 2 degrees, under the growth limit; 10 degrees, above it; 90 degrees, inside
    // the fold range; and 160 degrees, above that range.
    for (const Case &c : std::vector<Case>{{2, 0}, {10, 0}, {90, 1}, {160, 0}}) {
        SCOPED_TRACE(c.alpha);
        BoundSegmenter bound(hinge(c.alpha));
        auto &s = bound.segmenter;
        s.seedCells = {0};
        bound.printed([&](SharpEdgeBasedSegmentation &) {
            s.connectedParts = s.unconnectPartsFromWholeModel();
            s.regionGrowingSegmentation();
        });
        // Only a neighbour within 0.05 radians (under 2.9 degrees) grows into the region.
        EXPECT_EQ(s.segmentationRegions, c.alpha < 2.9 ? (Regions{{0, 1}}) : (Regions{{0}, {1}}));
        const auto folds = s.getFoldingLines();
        ASSERT_EQ(folds.size(), c.foldLines);
        if (!folds.empty()) {
            EXPECT_EQ(folds[0].cellA, 0);
            EXPECT_EQ(folds[0].cellB, 1);
            // The fold lies on the shared edge between points 0 and 1, lower point first.
            EXPECT_EQ(folds[0].pointA, 0);
            EXPECT_EQ(folds[0].pointB, 1);
            EXPECT_NEAR(folds[0].normalAngle, c.alpha * std::acos(-1.0) / 180.0, 1e-6);
        }
    }
}

TEST(FixedSeedSegmentation, SmoothingJoinsACellEnclosedByOneRegion)
{
    // A centre triangle with a neighbour across each of its three edges.
    auto star = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.5, -1, 0}, {1, 1, 0}, {-1, 0.5, 0}},
                                    {{0, 1, 2}, {1, 0, 3}, {2, 1, 4}, {0, 2, 5}});
    struct Case
    {
        std::vector<int> before, after;
        std::string printed;
    };
    // In the first case, the centre cell 0 has neighbours with ids 0, 1 and 1; the first and last
    // other ids agree on 1, so cell 0 moves to region 1.
    const std::vector<Case> cases = {
        {{0, 0, 1, 1}, {1, 0, 1, 1}, "mergeToRegionId : 1\n"},
        {{0, 0, 1, 2}, {0, 0, 1, 2}, ""}, // first and last other ids differ
        {{0, 1, 0, 0}, {0, 1, 0, 0}, ""}, // one other id only
    };
    for (const auto &c : cases) {
        BoundSegmenter bound(star);
        bound.segmenter.label(c.before);
        const std::string out = bound.printed([](SharpEdgeBasedSegmentation &s) { s.smoothBoundary(); });
        EXPECT_EQ(out, "Start smooth boundary function.\n" + c.printed + "Finished smooth boundary function\n");
        EXPECT_EQ(bound.segmenter.regionIds(), c.after);
        bound.segmenter.expectLabelsMatchRegions();
    }
}

TEST(FixedSeedSegmentation, TrimmingMovesACellToTheRegionItLiesFlatWith)
{
    // A flat cell, then two coplanar cells turned up 45 degrees from it.
    const double r = std::sqrt(0.5);
    // Cell 0 lies flat; cells 1 and 2 both lie on the plane turned up 45 degrees.
    auto strip = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0.5, -1, 0}, {0.5, r, r}, {-1, r, r}},
                                     {{0, 1, 2}, {1, 0, 3}, {3, 0, 4}});
    BoundSegmenter bound(strip);
    // Cell 1 starts in the flat cell's region. Trimming moves it to region 1, the region it shares
    // a plane with.
    bound.segmenter.label({0, 0, 1});
    const std::string out = bound.printed([](SharpEdgeBasedSegmentation &s) { s.trimmingBoundary(); });
    EXPECT_EQ(out, "Try to trimming the boundary part.\nChange region id : 1\nFinished trimming boundary function\n");
    EXPECT_EQ(bound.segmenter.regionIds(), (std::vector<int>{0, 1, 1}));
    // The region lists change along with the ids.
    EXPECT_EQ(bound.segmenter.segmentationRegions, (Regions{{0}, {1, 2}}));
}

TEST(FixedSeedSegmentation, ClosingNeedsTwoThirdsOfTheCellsAroundAPoint)
{
    struct Case
    {
        const char *name;
        std::vector<int> before, after;
        size_t regions; // emptied regions keep their places
    };
    // Six cells round point 0, then a lone cell; point 11 is used by no cell.
    const std::vector<Case> cases = {
        {"four of six close", {0, 0, 0, 0, 1, 1, 2}, {0, 0, 0, 0, 0, 0, 2}, 3},
        {"three to three stays", {0, 0, 0, 1, 1, 1, 2}, {0, 0, 0, 1, 1, 1, 2}, 3},
        {"a cell without a region is listed nowhere", {0, 0, 0, 0, 0, 1, -1}, {0, 0, 0, 0, 0, 0, -1}, 2},
    };
    auto surface = testmesh::join({testmesh::fan(6), testmesh::fromLists({{5, 0, 0}, {6, 0, 0}, {5, 1, 0}}, {{0, 1, 2}})});
    // The added point is used by no cell but still counts in the 11 points the closing step
    // reports.
    surface->GetPoints()->InsertNextPoint(9, 9, 9);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoundSegmenter bound(surface);
        ASSERT_EQ(bound.model->getNumberOfPoints(), 11);
        bound.segmenter.label(c.before);
        const std::string out = bound.printed([](SharpEdgeBasedSegmentation &s) { s.morphologyBoundaryPoints(); });
        EXPECT_EQ(bound.segmenter.regionIds(), c.after);
        bound.segmenter.expectLabelsMatchRegions();
        std::string expected = "Closing operation on numbers : 11\n";
        // Each cell prints one line with its final region id, in cell order.
        for (int id : c.after)
            expected += " $$$$$ " + std::to_string(id) + "\n";
        EXPECT_EQ(out, expected);
        EXPECT_EQ(bound.segmenter.segmentationRegions.size(), c.regions);
    }
}

TEST(FixedSeedSegmentation, BoundaryReportChangesNothing)
{
    BoundSegmenter bound(testmesh::cube());
    bound.printed([](SharpEdgeBasedSegmentation &s) { s.segment(20.0); });
    const Regions before = bound.segmenter.getSegmentationResult();
    const std::string out = bound.printed([](SharpEdgeBasedSegmentation &s) {
        s.correctTheBoundary();
        s.detectSharpEdge();
        s.regionGrowingFromSharpEdges();
    });
    // The correction, sharp-edge detection and sharp-edge growing steps only report; the regions
    // are unchanged.
    EXPECT_EQ(bound.segmenter.getSegmentationResult(), before);
    EXPECT_EQ(countOf(out, "Size of the segmentation result : 6\n"), 1u);
    EXPECT_EQ(countOf(out, "Current region id : "), 6u);
    EXPECT_EQ(countOf(out, "Size of the boundary part : 12\n"), 1u);
    // The report prints 36 angle lines for the cube's segmentation.
    EXPECT_EQ(countOf(out, "Angle between them : "), 36u);
    EXPECT_EQ(countOf(out, "Size of this part : 12\n"), 1u);
    EXPECT_TRUE(findPairOfSharpEdgeWith(3, 4));
}
