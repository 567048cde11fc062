/*
 * Tests the sharp-edge segmenter through BoundSegmenter, which binds a segmenter to a surface and
 * runs a callback while capturing what it prints; regions are then read back as lists of cell-id
 * sets. The first checks pin down the two building blocks, the open angle interval from
 * sharpAngleBounds and the angle between two normals, and the later tests build on those numbers.
 * Those tests use meshes whose answers follow from them, such as a cube of twelve triangles,
 * hinges, joined parts and a point cloud, and check region order, repeated runs, calls on an
 * unbound segmenter and merging.
 */
#include "Segmentation/SharpEdgeBasedSegmentation.h"
#include "Segmentation/SegmentationProbe.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>
#include <vtkCellData.h>
#include <vtkFloatArray.h>

#include <cmath>
#include <limits>

using Regions = std::vector<std::set<vtkIdType>>;

namespace {

// Adds a three-component float array named "Normals" to the cell data, one tuple per given normal
// in order; the cases below show the segmenter uses these, since a bare hinge(90) gives two
// regions but a NaN normal here gives one.
void setCellNormals(vtkPolyData *surface, const std::vector<std::array<float, 3>> &normals)
{
    auto array = vtkSmartPointer<vtkFloatArray>::New();
    array->SetName("Normals");
    array->SetNumberOfComponents(3);
    for (const auto &n : normals)
        array->InsertNextTuple3(n[0], n[1], n[2]);
    surface->GetCellData()->AddArray(array);
}

// The segment call runs inside printed so its progress lines are captured instead of reaching the
// console; the result is read after the run.
Regions segmentWith(vtkSmartPointer<vtkPolyData> surface, double threshold)
{
    BoundSegmenter bound(surface);
    bound.printed([&](SharpEdgeBasedSegmentation &s) { s.segment(threshold); });
    return bound.segmenter.getSegmentationResult();
}

} // namespace

TEST(SharpEdgeBasedSegmentation, SharpBoundsAreSinglePrecisionExact)
{
    // The bounds are the threshold and 180 minus it in radians, rounded through float, so
    // EXPECT_EQ compares exact doubles: 20 degrees gives 0.3490658601125081 and 160 degrees gives
    // 2.792526880900065.
    const SharpAngleBounds twenty = sharpAngleBounds(20.0);
    EXPECT_EQ(twenty.lower, 0.3490658601125081);
    EXPECT_EQ(twenty.upper, 2.792526880900065);
    // The fold-line interval of the fixed-seed path: pi/6 to 5pi/6.
    const SharpAngleBounds thirty = sharpAngleBounds(30.0);
    EXPECT_EQ(thirty.lower, 0.5235987901687622);
    EXPECT_EQ(thirty.upper, 2.617993950843811);
    // contains is strict at both ends and false for NaN; at 90 degrees lower equals upper, so the
    // interval holds nothing, not even a right angle.
    EXPECT_FALSE(twenty.contains(twenty.lower));
    EXPECT_FALSE(twenty.contains(twenty.upper));
    EXPECT_FALSE(twenty.contains(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(sharpAngleBounds(90.0).contains(std::acos(0.0)));
}

TEST(SharpEdgeBasedSegmentation, AngleBetweenNormals)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        std::array<float, 3> a, b;
        double expected;
    };
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"same", {0, 0, 1}, {0, 0, 2}, 0.0},
        {"opposite", {0, 0, 3}, {0, 0, -1}, std::acos(-1.0)},
        {"perpendicular", {5, 0, 0}, {0, 0.5f, 0}, std::acos(0.0)},
        {"zero length", {0, 0, 0}, {0, 0, 1}, nan},
        {"not a number", {fnan, 0, 0}, {0, 0, 1}, nan},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Copied because the call writes the normalised vectors back into its arguments.
        auto a = c.a;
        auto b = c.b;
        const double angle = SharpEdgeBasedSegmentation::calculateAngleBetweenTwoNormals(a.data(), b.data());
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(angle));
        else
            EXPECT_NEAR(angle, c.expected, 1e-6);
    }
    // Both arguments come back normalised.
    float a[3] = {3, 0, 4}, b[3] = {0, 2, 0};
    SharpEdgeBasedSegmentation::calculateAngleBetweenTwoNormals(a, b);
    // {3, 0, 4} has length 5, so it becomes {0.6, 0, 0.8}.
    EXPECT_FLOAT_EQ(a[0], 0.6f);
    EXPECT_FLOAT_EQ(a[2], 0.8f);
    EXPECT_FLOAT_EQ(b[1], 1.0f);
}

TEST(SharpEdgeBasedSegmentation, CubeGivesSixFacesInSeedOrder)
{
    BoundSegmenter bound(testmesh::cube());
    bound.printed([](SharpEdgeBasedSegmentation &s) { s.segment(20.0); });
    // Each side is a region; the order is the order their seeds were met from cell 0.
    EXPECT_EQ(bound.segmenter.getSegmentationResult(), (Regions{{0, 1}, {6, 7}, {4, 5}, {10, 11}, {8, 9}, {2, 3}}));
    // Adjacent cube sides meet at 90 degrees, inside (20, 160), so every one of the twelve cells
    // touches a sharp edge.
    std::set<vtkIdType> all;
    for (vtkIdType i = 0; i < 12; ++i)
        all.insert(i);
    EXPECT_EQ(bound.segmenter.getSharpEdge(), all);
    bound.segmenter.expectLabelsMatchRegions();
}

TEST(SharpEdgeBasedSegmentation, FoldAngleDecidesSharpness)
{
    struct Case
    {
        double alpha;
        size_t regions;
    };
    // Sharp strictly between 20 and 160 degrees; a fold pressed nearly flat is smooth.
    for (const Case &c : std::vector<Case>{{0, 1}, {10, 1}, {30, 2}, {90, 2}, {150, 2}, {170, 1}, {179, 1}}) {
        SCOPED_TRACE(c.alpha);
        // Threshold 20 means the interval (20, 160) degrees of the first test.
        EXPECT_EQ(segmentWith(hinge(c.alpha), 20.0).size(), c.regions);
    }
}

TEST(SharpEdgeBasedSegmentation, NormalsThatAreNotNumbersNeverMakeAnEdgeSharp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char *name;
        std::vector<std::array<float, 3>> normals;
        size_t regions;
    };
    // A NaN or zero-length normal yields a NaN angle, which contains rejects, so the fold is not
    // sharp and both cells stay in one region.
    const std::vector<Case> cases = {
        {"given perpendicular normals", {{0, 0, 1}, {0, 1, 0}}, 2},
        {"one normal not a number", {{0, 0, 1}, {nan, nan, nan}}, 1},
        {"one normal of zero length", {{0, 0, 0}, {0, 1, 0}}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto surface = hinge(90);
        setCellNormals(surface, c.normals);
        BoundSegmenter bound(surface);
        bound.printed([](SharpEdgeBasedSegmentation &s) { s.segment(20.0); });
        EXPECT_EQ(bound.segmenter.getSegmentationResult().size(), c.regions);
        // The sharp-edge set is empty exactly when the hinge stays one region.
        EXPECT_EQ(bound.segmenter.getSharpEdge().empty(), c.regions == 1);
        bound.segmenter.expectLabelsMatchRegions();
    }
}

TEST(SharpEdgeBasedSegmentation, ThresholdOfNinetyGivesOneRegionPerPart)
{
    auto surface = testmesh::join({testmesh::cube(), testmesh::tetrahedron()});
    Regions parts(2);
    for (vtkIdType i = 0; i < 16; ++i)
        parts[i < 12 ? 0 : 1].insert(i);
    // At 90 the interval is empty, and at 120 lower (2.094) exceeds upper (1.047), so no edge is
    // sharp and the regions are just the connected parts: cube cells 0 to 11, tetrahedron cells 12
    // to 15.
    EXPECT_EQ(segmentWith(surface, 90.0), parts);
    EXPECT_EQ(segmentWith(surface, 120.0), parts);
}

TEST(SharpEdgeBasedSegmentation, ShellsComeOutInOrder)
{
    auto surface = testmesh::join({testmesh::cube(1.0), testmesh::cube(3.0)});
    const Regions cube = {{0, 1}, {6, 7}, {4, 5}, {10, 11}, {8, 9}, {2, 3}};
    Regions expected = cube;
    for (const auto &region : cube) {
        std::set<vtkIdType> shifted;
        for (vtkIdType cell : region)
            shifted.insert(cell + 12);
        expected.push_back(shifted);
    }
    EXPECT_EQ(segmentWith(surface, 20.0), expected);
}

TEST(SharpEdgeBasedSegmentation, PrintsProgressLines)
{
    // Cell 0 alone, then a flat square of two cells.
    auto surface = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}},
                                       {{0, 1, 2}, {3, 4, 5}, {3, 5, 6}});
    BoundSegmenter bound(surface);
    const std::string out = bound.printed([](SharpEdgeBasedSegmentation &s) {
        s.segment(20.0);
        s.getThePointsOnBoundary();
    });
    // The part count is printed with no space after the full stop; the last line comes from
    // getThePointsOnBoundary, since segment alone stops at the region index, as the cloud case
    // shows.
    EXPECT_EQ(out, "Start unconnect parts from whole model.\n"
                   "current one region size : 1\n"
                   "current one region size : 2\n"
                   "Finished unconnect parts from whole model.2\n"
                   "number of parts : 2\n"
                   "Current region index : 2\n"
                   "Size of the segments result : 2\n");
    EXPECT_EQ(bound.segmenter.getSegmentationResult(), (Regions{{0}, {1, 2}}));
}

TEST(SharpEdgeBasedSegmentation, SecondSegmentStartsAfresh)
{
    BoundSegmenter bound(testmesh::cube());
    auto run = [&](double threshold) {
        bound.printed([&](SharpEdgeBasedSegmentation &s) { s.segment(threshold); });
        return bound.segmenter.getSegmentationResult();
    };
    // Results are replaced, not appended: at 90 the cube is one region with no sharp edges, and a
    // rerun at 20 gives the first result again exactly.
    const Regions first = run(20.0);
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(run(90.0).size(), 1u);
    EXPECT_TRUE(bound.segmenter.getSharpEdge().empty());
    EXPECT_EQ(run(20.0), first);
    bound.segmenter.expectLabelsMatchRegions();
}

TEST(SharpEdgeBasedSegmentation, WithoutModelOrCellsNothingBreaks)
{
    // Built without a model; each step must return without crashing, and at least one of them
    // writes to stderr.
    auto *unbound = new SharpEdgeBasedSegmentation();
    EXPECT_EQ(unbound->getSharpEdgeSegmentationPolydata(), nullptr);
    EXPECT_TRUE(unbound->getSegmentationResult().empty());
    EXPECT_TRUE(unbound->getSharpEdge().empty());
    EXPECT_TRUE(unbound->getFoldingLines().empty());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    unbound->segment(20.0);
    unbound->getThePointsOnBoundary();
    unbound->mergeTwoRegions(0, 1);
    unbound->detectSharpEdge();
    unbound->correctTheBoundary();
    unbound->regionGrowingFromSharpEdges();
    unbound->regionGrowingSegmentation();
    unbound->smoothBoundary();
    unbound->trimmingBoundary();
    unbound->morphologyBoundaryPoints();
    unbound->generateLineFrom(0, 1, 1.0);
    EXPECT_TRUE(unbound->unconnectPartsFromWholeModel().empty());
    // Stdout is captured only to keep it off the console.
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(unbound->getSegmentationResult().empty());
    delete unbound;

    // A model without cells (a point cloud) yields no parts and no regions.
    BoundSegmenter cloud(testmesh::cloud({{0, 0, 0}, {1, 1, 1}}));
    const std::string out = cloud.printed([](SharpEdgeBasedSegmentation &s) { s.segment(20.0); });
    EXPECT_EQ(out, "Start unconnect parts from whole model.\n"
                   "Finished unconnect parts from whole model.0\n"
                   "number of parts : 0\n"
                   "Current region index : 0\n");
    EXPECT_TRUE(cloud.segmenter.getSegmentationResult().empty());
    EXPECT_NE(cloud.segmenter.getSharpEdgeSegmentationPolydata(), nullptr);
}

TEST(SharpEdgeBasedSegmentation, MergeTwoRegionsKeepsTheSecond)
{
    BoundSegmenter bound(testmesh::cube());
    bound.printed([](SharpEdgeBasedSegmentation &s) { s.segment(20.0); });
    // Region 1's cells join region 0 and take regionId 0, but region 1 itself stays in the list
    // unchanged.
    bound.segmenter.mergeTwoRegions(0, 1);
    const Regions regions = bound.segmenter.getSegmentationResult();
    EXPECT_EQ(regions[0], (std::set<vtkIdType>{0, 1, 6, 7}));
    EXPECT_EQ(regions[1], (std::set<vtkIdType>{6, 7}));
    EXPECT_EQ(bound.segmenter.cellRecords[6].regionId, 0);
    bound.segmenter.mergeTwoRegions(0, 99); // no such region: nothing changes
    EXPECT_EQ(bound.segmenter.getSegmentationResult(), regions);
}
