#include "GeometricDataClasses/RegionGrowing.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>
#include <vtkCellData.h>
#include <vtkFloatArray.h>

#include <array>
#include <cmath>
#include <list>
#include <set>
#include <string>
#include <vector>

using Cells = std::set<long long>;
using Ids = std::list<long long>;

namespace {

size_t count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// True when every two neighbours of the closed chain share an edge on the region's border.
void expectClosedBorderChain(vtkPolyData *mesh, const Ids &chain, const Cells &region)
{
    const std::vector<long long> v(chain.begin(), chain.end());
    for (size_t i = 0; i < v.size(); ++i) {
        const long long a = v[i], b = v[(i + 1) % v.size()];
        SCOPED_TRACE(std::to_string(a) + "-" + std::to_string(b));
        EXPECT_EQ(getPointNeighborsFromPointIndex(a, mesh).count(b), 1u);
        EXPECT_TRUE(checkConnected(a, b, mesh, region));
    }
}

struct Grown
{
    Cells region;
    Ids boundary, corners;
    std::string out, err;
};

Grown grow(vtkSmartPointer<vtkPolyData> mesh, float threshold, long long seed)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RegionGrowing growing(threshold, seed, mesh);
    Grown g;
    g.region = growing.doRegionGrowing();
    g.boundary = growing.getBoundaryPointIds();
    g.corners = growing.getCornerPointIds();
    g.out = testing::internal::GetCapturedStdout();
    g.err = testing::internal::GetCapturedStderr();
    return g;
}

vtkSmartPointer<vtkPolyData> withCellNormals(vtkSmartPointer<vtkPolyData> mesh,
                                             const std::vector<std::array<float, 3>> &normals)
{
    auto array = vtkSmartPointer<vtkFloatArray>::New();
    array->SetName("Normals");
    array->SetNumberOfComponents(3);
    for (const auto &n : normals)
        array->InsertNextTuple3(n[0], n[1], n[2]);
    mesh->GetCellData()->AddArray(array);
    return mesh;
}

} // namespace

TEST(RegionGrowing, CubeSideStopsAtTheSharpEdgesAndItsBorderCloses)
{
    auto cube = testmesh::cube();
    Grown g = grow(cube, 0.1f, 0);
    EXPECT_EQ(g.region, (Cells{0, 1}));
    // The bottom square, walked from point 0 and given back from the last point reached.
    EXPECT_EQ(g.boundary, (Ids{3, 2, 1, 0}));
    EXPECT_EQ(g.corners, (Ids{3, 2, 1, 0}));
    expectClosedBorderChain(cube, g.boundary, g.region);
    EXPECT_NE(g.out.find("Out put sequence boundary : \n3\t2\t1\t0\t\n"), std::string::npos) << g.out;
    EXPECT_NE(g.out.find("Out put sequence corner boundary : \n3\t2\t1\t0\t\n"), std::string::npos) << g.out;
    EXPECT_EQ(g.err, "");

    // A wide enough limit takes the sides in, and then the opposite face as well.
    EXPECT_EQ(grow(cube, 1.6f, 0).region.size(), 12u);
}

TEST(RegionGrowing, SeedThatIsNoCellIsRefused)
{
    auto cube = testmesh::cube();
    for (long long seed : {-1LL, -5LL, 12LL, 1000LL}) {
        SCOPED_TRACE(seed);
        Grown g = grow(cube, 0.1f, seed);
        EXPECT_TRUE(g.region.empty());
        EXPECT_EQ(g.err, "Error because seed out of scope.\n");
    }
    Grown none = grow(nullptr, 0.1f, 0);
    EXPECT_TRUE(none.region.empty());
    EXPECT_EQ(none.err, "");
    EXPECT_TRUE(grow(vtkSmartPointer<vtkPolyData>::New(), 0.1f, 0).region.empty());
}

TEST(RegionGrowing, CellsVTKCannotLookUpTakeNoPart)
{
    // Two triangles across edge 1-2 with a polygon of two points between them (cell 1) and
    // a polygon naming a point the mesh does not hold (cell 3): VTK's cell map cannot take
    // them. The region grows across the triangles' shared edge as without them, and takes
    // every cell that takes part: no point has a cell outside it, so there is no border.
    auto mesh = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 2}, {2, 1, 3}, {1, 2, 7}});
    Grown g = grow(mesh, 0.1f, 0);
    EXPECT_EQ(g.region, (Cells{0, 2}));
    EXPECT_TRUE(g.boundary.empty());
    EXPECT_NE(g.err.find("2 cell(s) too small"), std::string::npos) << g.err;
    // Seeded on such a cell, nothing grows from it.
    Grown fromBad = grow(mesh, 0.1f, 1);
    EXPECT_EQ(fromBad.region, (Cells{1}));
    EXPECT_TRUE(fromBad.boundary.empty());
}

TEST(RegionGrowing, NormalsWithinTheLimitOfTheSeedOrItsOpposite)
{
    // Two by one quads, four triangles in a row; across their edges 0 meets 3 and 1, 3 meets 2.
    auto strip = [] { return testmesh::heightField(2, 1); };
    const float tilt = std::sqrt(0.5f);
    const std::array<float, 3> up = {0, 0, 1}, down = {0, 0, -1}, tilted = {tilt, 0, tilt}, none = {0, 0, 0};
    struct Case
    {
        const char *name;
        vtkSmartPointer<vtkPolyData> mesh;
        std::vector<std::array<float, 3>> normals;
        float threshold;
        Cells region;
        size_t anglesPrinted;
    };
    const std::vector<Case> cases = {
        {"flat", strip(), {up, up, up, up}, 0.1f, {0, 1, 2, 3}, 3},
        {"a flipped cell joins", strip(), {up, up, down, up}, 0.1f, {0, 1, 2, 3}, 3},
        {"a tilted cell is turned away", strip(), {up, up, tilted, up}, 0.1f, {0, 1, 3}, 3},
        {"a zero normal never joins", strip(), {up, none, up, up}, 0.1f, {0, 2, 3}, 3},
        {"limit zero keeps the seed alone", strip(), {up, up, up, up}, 0.0f, {0}, 2},
        // Around a fan the turned-away cell 3 is met again from its second region neighbour.
        {"tested again from each region neighbour", testmesh::fan(6), {up, up, up, tilted, up, up}, 0.1f,
         {0, 1, 2, 4, 5}, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Grown g = grow(withCellNormals(c.mesh, c.normals), c.threshold, 0);
        EXPECT_EQ(g.region, c.region);
        EXPECT_EQ(count(g.out, "angle : "), c.anglesPrinted) << g.out;
    }
}

TEST(RegionGrowing, BorderOfASquareInsideAGridRunsOnceRoundIt)
{
    // The middle two by two quads of a flat four by four grid; point (i, j) has id 5 j + i.
    auto grid = testmesh::heightField(4, 4);
    Cells square;
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 2; ++i) {
            square.insert(2 * (4 * j + i));
            square.insert(2 * (4 * j + i) + 1);
        }
    testing::internal::CaptureStdout();
    const Ids chain = extractBoundaryPointsId(grid, square);
    const Ids corners = extractSequenceCornerPoints(chain, grid);
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(Cells(chain.begin(), chain.end()), (Cells{6, 7, 8, 11, 13, 16, 17, 18}));
    EXPECT_EQ(chain.size(), 8u);
    EXPECT_EQ(chain.back(), 6) << "the walk starts at the smallest border point";
    expectClosedBorderChain(grid, chain, square);
    EXPECT_EQ(Cells(corners.begin(), corners.end()), (Cells{6, 8, 16, 18}));
    EXPECT_EQ(corners.size(), 4u);
}

TEST(RegionGrowing, BorderEdgeTestNeedsExactlyTwoCells)
{
    auto grid = testmesh::heightField(2, 1); // cells 0, 1 | 2, 3; points 0 1 2 / 3 4 5
    struct Case
    {
        long long a, b;
        Cells region;
        bool border;
        std::string out;
    };
    const std::vector<Case> cases = {
        {1, 4, {0, 1}, true, ""},                                             // left quad against right
        {1, 4, {0, 1, 2, 3}, false, ""},                                      // inside the region
        {0, 4, {0, 1}, false, ""},                                            // the diagonal of the left quad
        {0, 1, {0, 1}, false, "Error : size of same element size : 1\n"},    // the mesh's own border
        {0, 5, {0, 1}, false, "Error : size of same element size : 0\n"},    // no edge at all
        {0, 99, {0, 1}, false, "Error : size of same element size : 0\n"},   // no such point
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "-" + std::to_string(c.b));
        testing::internal::CaptureStdout();
        EXPECT_EQ(checkConnected(c.a, c.b, grid, c.region), c.border);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
    }
}

TEST(RegionGrowing, CollinearityInEitherDirection)
{
    auto line = testmesh::cloud({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0.5, 0, 0}, {1, 1, 0}, {1, 0.001, 0}});
    struct Case
    {
        long long a, b, c;
        bool collinear;
    };
    const std::vector<Case> cases = {
        {0, 1, 2, true},  // straight on
        {0, 1, 3, true},  // back along the line
        {0, 1, 4, false}, // a right angle
        {0, 1, 1, false}, // no second step: no direction
        {0, 5, 2, true},  // a bend well below 0.01 radians
        {0, 1, 42, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b) + ", " + std::to_string(c.c));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(checkSameLineOfThressPoints(line, c.a, c.b, c.c), c.collinear);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
    testing::internal::CaptureStdout();
    checkSameLineOfThressPoints(line, 0, 1, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0, 1, 2,  = 0\n");

    float a[3] = {2, 0, 0}, b[3] = {-3, 0, 0};
    EXPECT_DOUBLE_EQ(calculateAngleBetweenTwoNormals(a, b), M_PI);
    EXPECT_FLOAT_EQ(a[0], 1.0f) << "normalised in place";
    EXPECT_FLOAT_EQ(b[0], -1.0f);
    float zero[3] = {0, 0, 0};
    EXPECT_TRUE(std::isnan(calculateAngleBetweenTwoNormals(a, zero)));
    EXPECT_TRUE(std::isnan(calculateAngleBetweenTwoNormals(a, nullptr)));
    // Lengths and cosine in double: an angle a single-precision cosine would round to 0.
    float along[3] = {1, 0, 0}, slightlyOff[3] = {1, 1e-4f, 0};
    EXPECT_NEAR(calculateAngleBetweenTwoNormals(along, slightlyOff), 1e-4, 1e-9);
}

TEST(RegionGrowing, BoxCornersTouchedByThePoints)
{
    const std::vector<float> bounds = {0, 1, 0, 2, 0, 3};
    auto points = vtkSmartPointer<vtkPoints>::New();
    const std::vector<std::array<double, 3>> given = {{1, 2, 3}, {0, 0, 0}, {1, 0, 3}, {0.5, 0, 0}, {0, 2, 0},
                                                      {1, 2, 0}, {0, 0, 3}, {0, 2, 3}, {1, 0, 0}};
    for (const auto &p : given)
        points->InsertNextPoint(p.data());
    testing::internal::CaptureStdout();
    auto corners = getCornerPointsOfBoundary(bounds, points);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(corners->GetNumberOfPoints(), 8);
    vtkIdType k = 0;
    for (const auto &p : given) {
        if (p[0] == 0.5)
            continue;
        double c[3];
        corners->GetPoint(k++, c);
        EXPECT_EQ((std::array<double, 3>{c[0], c[1], c[2]}), p);
    }
    EXPECT_EQ(out.rfind("Get Corner Points out Of Boundary.\nCandidate Boundary Points : 1, 2, 3\n", 0), 0u) << out;

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(getCornerPointsOfBoundary({0, 1, 0, 1}, points)->GetNumberOfPoints(), 0);
    EXPECT_EQ(getCornerPointsOfBoundary(bounds, nullptr)->GetNumberOfPoints(), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}
