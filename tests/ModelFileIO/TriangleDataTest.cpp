/*
 * Tests TriangleData, a vtk object that turns poly data into a list of triangle records, each with
 * its cell id, an RGBA colour and its own copy of its points' coordinates. The tests read and move
 * those copies one point at a time or all together, compare two triangles' point ids, take the
 * bounding box and check printed output. Other tests cover region colouring, loading a legacy
 * file, cells that cannot be looked up, and the instantiator function. Bad indices and an empty
 * list should give empty results and messages rather than reads past the data.
 */
#include "ModelFileIO/TriangleData.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>

#include <algorithm>
#include <fstream>

namespace {

// A unit square split into two triangles that share points 1 and 2.
vtkSmartPointer<TriangleData> twoTriangles()
{
    auto t = vtkSmartPointer<TriangleData>::New();
    t->intialWithPolydata(
        testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {2, 1, 3}}));
    return t;
}

} // namespace

TEST(TriangleData, BuildsOwnedCopiesInCellOrder)
{
    auto t = twoTriangles();
    ASSERT_EQ(t->triangles.size(), 2u);
    EXPECT_EQ(t->triangles[1].cellId, 1);
    // Without regions, every triangle gets opaque white.
    EXPECT_EQ(t->triangles[1].color, (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(t->getCellPointIndex(1), (std::vector<long long>{2, 1, 3}));
    // Three sets: ids only in the first triangle, ids only in the second, and ids both share.
    auto cmp = t->compareTwoTriangles(0, 1);
    ASSERT_EQ(cmp.size(), 3u);
    EXPECT_EQ(cmp[0], (std::set<long long>{0}));
    EXPECT_EQ(cmp[1], (std::set<long long>{3}));
    EXPECT_EQ(cmp[2], (std::set<long long>{1, 2}));

    // Moving one triangle's copy leaves every other copy of the point alone.
    t->updatePosition(0, 1, {5, 6, 0});
    EXPECT_EQ(t->getPointCoords(0, 1), (std::vector<double>{5, 6, 0}));
    EXPECT_EQ(t->getPointCoords(1, 1), (std::vector<double>{1, 0, 0}));
    // Point 3 is not in triangle 0, so there is no copy to return.
    EXPECT_TRUE(t->getPointCoords(0, 3).empty());
}

TEST(TriangleData, BadPositionsAndIndicesNeverReadPastTheData)
{
    auto t = twoTriangles();
    testing::internal::CaptureStdout();
    // Only the two wrong-length arrays print the message; an out-of-range triangle index is
    // ignored silently, so exactly two lines are expected.
    t->updatePosition(0, 0, {7, 8, 9, 10}); // four values: message, first three written
    t->updatePosition(0, 2, {1});           // one value: message, nothing written
    t->updatePosition(5, 0, {1, 1, 1});     // no such triangle
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Something wrong with the new position array.\nSomething wrong with the new position array.\n");
    EXPECT_EQ(t->getPointCoords(0, 0), (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(t->getPointCoords(0, 2), (std::vector<double>{0, 1, 0}));
    EXPECT_TRUE(t->getCellPointIndex(-1).empty());
    EXPECT_TRUE(t->getPointCoords(2, 0).empty());
    // An out-of-range second triangle still yields three sets, all empty.
    auto cmp = t->compareTwoTriangles(0, 9);
    ASSERT_EQ(cmp.size(), 3u);
    EXPECT_TRUE(cmp[0].empty() && cmp[1].empty() && cmp[2].empty());
}

TEST(TriangleData, EmptyListSaysSo)
{
    auto t = vtkSmartPointer<TriangleData>::New();
    t->intialWithPolydata(testmesh::cloud({{1, 2, 3}}));
    EXPECT_TRUE(t->triangles.empty());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(t->getCellPointIndex(0).empty());
    EXPECT_TRUE(t->getPointCoords(0, 0).empty());
    t->updatePosition(0, 0, {1, 2, 3});
    EXPECT_EQ(t->compareTwoTriangles(0, 0).size(), 3u);
    t->updateWholeMode(1, 1);
    EXPECT_TRUE(t->getBoundaryBoxOfTriangleData().empty());
    t->printSelf();
    std::string out = testing::internal::GetCapturedStdout();
    std::string expected;
    // The six calls before printSelf, and printSelf itself, each print the message once.
    for (int i = 0; i < 7; ++i)
        expected += "no elements yet\n";
    // printSelf goes on with the header, the box (none: its look-up says so again) and the footer.
    expected += "~~~~~~~~~~~Triangle data information : ~~~~~~~~~\n"
                "BoundaryBox : minX, maxX, minY, maxY : \n"
                "no elements yet\n"
                "\n"
                "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n";
    EXPECT_EQ(out, expected);
}

TEST(TriangleData, WholeMoveBoundsAndPrint)
{
    auto t = twoTriangles();
    // Each point moves by (-1, +2): point 3 at (1, 1, 0) ends at (0, 3, 0).
    t->updateWholeMode(1, -2);
    EXPECT_EQ(t->getPointCoords(1, 3), (std::vector<double>{0, 3, 0}));
    auto box = t->getBoundaryBoxOfTriangleData();
    // Order is minX, maxX, minY, maxY, minZ, maxZ: x spans 0..1 shifted to -1..0, y spans 0..1
    // shifted to 2..3, z stays 0.
    EXPECT_EQ(box, (std::vector<double>{-1, 0, 2, 3, 0, 0}));
    testing::internal::CaptureStdout();
    t->printSelf();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "~~~~~~~~~~~Triangle data information : ~~~~~~~~~\n"
              "0:\t0  1  2  \n"
              "1:\t2  1  3  \n"
              "BoundaryBox : minX, maxX, minY, maxY : \n"
              "-1  0  2  3  0  0  \n"
              "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n");
}

TEST(TriangleData, RegionColoursAndLegacyFile)
{
    auto t = vtkSmartPointer<TriangleData>::New();
    // Region colouring gives every triangle four components with alpha 1, and the first two
    // triangles end up with different colours.
    t->intialWithPolydataAndRegions(testmesh::cube(), {{0, 1}, {2, 3}});
    ASSERT_EQ(t->triangles.size(), 12u);
    for (const auto &tri : t->triangles) {
        ASSERT_EQ(tri.color.size(), 4u);
        EXPECT_EQ(tri.color[3], 1.0);
    }
    EXPECT_NE(t->triangles[0].color, t->triangles[1].color);

    // A minimal legacy ASCII file with four points and two polygons, matching twoTriangles.
    std::string path = testmesh::writeTempFile("two.vtk", "# vtk DataFile Version 3.0\ntwo\nASCII\n"
                                                          "DATASET POLYDATA\nPOINTS 4 float\n"
                                                          "0 0 0 1 0 0 0 1 0 1 1 0\n"
                                                          "POLYGONS 2 8\n3 0 1 2\n3 2 1 3\n");
    auto fromFile = vtkSmartPointer<TriangleData>::New();
    fromFile->setMeshModel(path);
    EXPECT_EQ(fromFile->triangles.size(), 2u);
    auto missing = vtkSmartPointer<TriangleData>::New();
    // A path that cannot be read leaves the triangle list empty and does not crash.
    missing->setMeshModel("/nonexistent/none.vtk");
    EXPECT_TRUE(missing->triangles.empty());
    EXPECT_STREQ(missing->GetClassName(), "TriangleData");
}

TEST(TriangleData, CellsVTKCannotLookUpKeepTheirPlaceWithoutCopies)
{
    // Two triangles with cells around them that VTK's cell map cannot take (it stops
    // building there and the next look-up crashes): no crash; each such cell is said on
    // standard error and keeps its place, so triangle ids stay cell ids, without copies.
    struct Case
    {
        const char *name;
        std::vector<std::vector<vtkIdType>> lines, polys;
        std::vector<vtkIdType> unusable;
    };
    const std::vector<Case> cases = {
        {"two-point polygon between them", {}, {{0, 1, 2}, {1, 2}, {2, 1, 3}}, {1}},
        {"one-point line before them", {{2}}, {{0, 1, 2}, {2, 1, 3}}, {0}},
        {"a polygon naming a point the model does not hold", {}, {{0, 1, 2}, {1, 2, 9}, {2, 1, 3}}, {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto pd = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, c.polys);
        auto lines = vtkSmartPointer<vtkCellArray>::New();
        for (const auto &line : c.lines)
            lines->InsertNextCell(static_cast<vtkIdType>(line.size()), line.data());
        pd->SetLines(lines);
        // Counts lines as well as polygons, since every cell keeps a triangle slot.
        const vtkIdType cells = pd->GetNumberOfCells();
        const vtkIdType polyIds = pd->GetPolys()->GetNumberOfConnectivityIds();
        // Both initialisers must handle unusable cells the same way.
        for (bool byRegions : {false, true}) {
            auto t = vtkSmartPointer<TriangleData>::New();
            testing::internal::CaptureStderr();
            if (byRegions)
                t->intialWithPolydataAndRegions(pd, {{0}});
            else
                t->intialWithPolydata(pd);
            // The count of unusable cells is reported in one standard error message.
            EXPECT_NE(testing::internal::GetCapturedStderr().find(std::to_string(c.unusable.size()) +
                                                                   " cell(s) too small"),
                      std::string::npos);
            ASSERT_EQ(t->triangles.size(), static_cast<size_t>(cells));
            for (vtkIdType k = 0; k < cells; ++k) {
                const aTriangle &triangle = t->triangles[static_cast<size_t>(k)];
                EXPECT_EQ(triangle.cellId, k);
                EXPECT_EQ(triangle.color.size(), 4u);
                const bool unusable = std::find(c.unusable.begin(), c.unusable.end(), k) != c.unusable.end();
                // Usable cells get three point copies; unusable ones keep their slot with no
                // points.
                EXPECT_EQ(triangle.points.size(), unusable ? 0u : 3u) << k;
            }
            // The last cell still maps to its own points, so ids after an unusable cell have not
            // shifted.
            EXPECT_EQ(t->getCellPointIndex(cells - 1), (std::vector<long long>{2, 1, 3}));
        }
        // The caller's poly data is left as it was given.
        EXPECT_EQ(pd->GetPolys()->GetNumberOfConnectivityIds(), polyIds);
    }
}

TEST(TriangleData, InstantiatorMakesANewObject)
{
    // The returned object starts with a reference count of 1, and the caller deletes it.
    vtkObject *made = vtkInstantiatorTriangleDataNew();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsA("TriangleData"));
    EXPECT_EQ(made->GetReferenceCount(), 1);
    made->Delete();
}
