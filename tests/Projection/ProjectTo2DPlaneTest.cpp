#include "Projection/ProjectTo2DPlane.h"
#include "Projection/UnfoldingFixture.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>

#include <cmath>
#include <string>

namespace {

using unfoldingtest::Unfolding;
using unfoldingtest::expectLaidFlatAndTrue;

// Two faces of a unit square split along its diagonal 1-2: (0, 1, 2) and (2, 1, 3).
testmesh::Poly flatStrip()
{
    return testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {2, 1, 3}});
}

TEST(ProjectTo2DPlane, SingleFaceLiesFromTheOriginAlongPlusX)
{
    Unfolding u(testmesh::fromLists({{1, 1, 1}, {3, 1, 1}, {1, 2, 3}}, {{0, 1, 2}}));
    const std::string out = u.run();
    EXPECT_NE(out.find("firstPointIndexList : 0, 1, 2\n"), std::string::npos);
    EXPECT_EQ(u.flat(0, 0).x, 0.0);
    EXPECT_EQ(u.flat(0, 0).y, 0.0);
    EXPECT_EQ(u.flat(0, 1).x, 2.0);
    EXPECT_EQ(u.flat(0, 1).y, 0.0);
    EXPECT_GE(u.flat(0, 2).y, 0.0);
    expectLaidFlatAndTrue(u.unfolder, u.model);
    EXPECT_EQ(u.unfolder.getRegionsSetAfterCollisionDetection(), (std::vector<std::set<int>>{{0}}));
}

TEST(ProjectTo2DPlane, SecondFaceIsMirroredAcrossTheSharedEdge)
{
    Unfolding u(flatStrip());
    u.run();
    EXPECT_EQ(u.unfolder.getFoldingPathVector(), (UnfoldingTree{{0, 1}}));
    // The shared points meet; the far point lands across the edge from point 0.
    for (long long shared : {1, 2})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(u.at(1, shared)[static_cast<size_t>(c)], u.at(0, shared)[static_cast<size_t>(c)], 1e-12);
    const auto p1 = u.at(0, 1), p2 = u.at(0, 2), p0 = u.at(0, 0), p3 = u.at(1, 3);
    const auto side = [&](const std::array<double, 3> &p) {
        return (p2[0] - p1[0]) * (p[1] - p1[1]) - (p2[1] - p1[1]) * (p[0] - p1[0]);
    };
    EXPECT_LT(side(p0) * side(p3), 0.0);
    expectLaidFlatAndTrue(u.unfolder, u.model);
    EXPECT_TRUE(u.unfolder.getCollisionAreas().empty());
    EXPECT_EQ(u.unfolder.getRegionsSetAfterCollisionDetection(), (std::vector<std::set<int>>{{0, 1}}));
}

TEST(ProjectTo2DPlane, FaceTurnsWithItsParentsEdge)
{
    // Face 0 laid so that its edge from point 1 to point 2 points down, or up, from (0, 0).
    const struct
    {
        const char *name;
        std::array<double, 3> p0, p2, apex;
    } cases[] = {
        {"edge pointing down", {0, -1, 0}, {1, -1, 0}, {1, 0, 0}},
        {"edge pointing up", {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
        {"edge along +x", {std::sqrt(0.5), -std::sqrt(0.5), 0}, {std::sqrt(2.0), 0, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}},
    };
    for (const auto &c : cases) {
        Unfolding u(flatStrip());
        u.lay(0, {c.p0, {0, 0, 0}, c.p2});
        testing::internal::CaptureStdout();
        const double largestX = u.unfolder.calculateNewPositionFrom(0, 1);
        testing::internal::GetCapturedStdout();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(u.at(1, 2)[static_cast<size_t>(k)], c.p2[static_cast<size_t>(k)], 1e-12) << c.name;
            EXPECT_NEAR(u.at(1, 3)[static_cast<size_t>(k)], c.apex[static_cast<size_t>(k)], 1e-12) << c.name;
        }
        EXPECT_NEAR(largestX, std::max({0.0, c.p2[0], c.apex[0]}), 1e-12) << c.name;
    }
}

TEST(ProjectTo2DPlane, ParentEdgeOffThePlaneStillPlacesTheFaceAlongIt)
{
    // A parent whose copies lie below the plane: no turn by the edge angle lands on it, so
    // the face turns by the edge's own direction instead of dropping a point at the origin.
    Unfolding u(flatStrip());
    u.lay(0, {{1, 0, -1}, {0, 0, -1}, {1, 1, -1}});
    testing::internal::CaptureStdout();
    u.unfolder.calculateNewPositionFrom(0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "$$$$$$$$$ there are something wrong $$$$$\n");
    const auto p1 = u.at(1, 1), p2 = u.at(1, 2), p3 = u.at(1, 3);
    EXPECT_NEAR(p2[0], 1.0, 1e-12);
    EXPECT_NEAR(p2[1], 1.0, 1e-12);
    EXPECT_NEAR(p3[0], 0.0, 1e-12);
    EXPECT_NEAR(p3[1], 1.0, 1e-12);
    for (const auto &p : {p1, p2, p3})
        EXPECT_EQ(p[2], 0.0);
}

TEST(ProjectTo2DPlane, ApexOnTheEdgeLineStaysOnIt)
{
    // Face 0 is collinear (its third point lies beyond the edge) and so is face 1: no side of
    // the edge is away from the other, and the apex stays on the line, not at the origin.
    Unfolding u(testmesh::fromLists({{2, 0, 0}, {0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, {{1, 2, 0}, {2, 1, 3}}));
    u.lay(0, {{5, 5, 0}, {6, 5, 0}, {7, 5, 0}});
    testing::internal::CaptureStdout();
    EXPECT_EQ(u.unfolder.calculateNewPositionFrom(0, 1), 8.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " Something wrong \n");
    EXPECT_EQ(u.at(1, 3)[0], 8.0);
    EXPECT_EQ(u.at(1, 3)[1], 5.0);
}

TEST(ProjectTo2DPlane, TurnOfThreePoints)
{
    const double o[2] = {0, 0}, e[2] = {2, 0};
    const struct
    {
        const char *name;
        double p[2];
        int turn;
    } cases[] = {
        {"left", {1, 1}, 1},       {"right", {1, -1}, -1},  {"behind the start", {-1, 0}, -1},
        {"beyond the end", {3, 0}, 1}, {"between", {1, 0}, 0}, {"on the end", {2, 0}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ccw(o, e, c.p), c.turn) << c.name;
}

TEST(ProjectTo2DPlane, PlacementResults)
{
    // All new x at most -1 give -1.0.
    Unfolding far(flatStrip());
    far.lay(0, {{-11, -1, 0}, {-10, -1, 0}, {-11, 0, 0}});
    testing::internal::CaptureStdout();
    EXPECT_EQ(far.unfolder.calculateNewPositionFrom(0, 1), -1.0);
    testing::internal::GetCapturedStdout();

    // Faces sharing a single point are not placed across an edge.
    Unfolding apart(testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}},
                                        {{0, 1, 2}, {0, 3, 4}}));
    const aPoint before = apart.flat(1, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(apart.unfolder.calculateNewPositionFrom(0, 1), 0.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0  --->  1\n2, 1, 2\n");
    EXPECT_EQ(apart.flat(1, 1).x, before.x);
    EXPECT_EQ(apart.flat(1, 1).z, before.z);
}

TEST(ProjectTo2DPlane, SetUpComputesTheLabelSize)
{
    Unfolding u(testmesh::cube(2.0));
    EXPECT_NE(u.setUpOutput.find("Initialize projection data.\n"), std::string::npos);
    EXPECT_NE(u.setUpOutput.find("calculateAreaOf3DModel\nThe total area of the model : 24\n"
                                 "The average area of the model : 2\nThe edge length of the model : 2\n"),
              std::string::npos)
        << u.setUpOutput;
    EXPECT_EQ(u.unfolder.getEdgeLength(), 2.0);
}

TEST(ProjectTo2DPlane, TetrahedronAndCubeUnfoldIntoOnePiece)
{
    Unfolding tetrahedron(testmesh::tetrahedron());
    tetrahedron.run();
    EXPECT_EQ(tetrahedron.unfolder.getFoldingPathVector(), (UnfoldingTree{{3, 1}, {3, 2}, {0, 3}}));
    EXPECT_EQ(tetrahedron.unfolder.getRegionsSetAfterCollisionDetection(), (std::vector<std::set<int>>{{0, 1, 2, 3}}));
    expectLaidFlatAndTrue(tetrahedron.unfolder, tetrahedron.model);
    EXPECT_EQ(tetrahedron.unfolder.getDualPolydata()->GetNumberOfCells(), 6);

    Unfolding cube(testmesh::cube());
    cube.run();
    EXPECT_EQ(cube.unfolder.getFoldingPathVector(),
              (UnfoldingTree{{0, 1}, {5, 2}, {2, 3}, {0, 4}, {4, 5}, {0, 6}, {6, 7}, {1, 8}, {8, 9}, {1, 10}, {10, 11}}));
    EXPECT_TRUE(cube.unfolder.getCollisionAreas().empty());
    EXPECT_EQ(cube.unfolder.getRegionsSetAfterCollisionDetection(),
              (std::vector<std::set<int>>{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}));
    expectLaidFlatAndTrue(cube.unfolder, cube.model);
}

TEST(ProjectTo2DPlane, SaddleFanOverlapsAndIsCut)
{
    // Eight triangles round one vertex whose rim goes up and down: their angles at the
    // centre add up to far more than a full turn, so laid flat they must overlap.
    std::vector<std::array<double, 3>> points = {{0, 0, 0}};
    std::vector<std::vector<vtkIdType>> cells;
    const double pi = std::acos(-1.0);
    for (int j = 0; j < 8; ++j)
        points.push_back({std::cos(2 * pi * j / 8), std::sin(2 * pi * j / 8), j % 2 ? 0.8 : -0.8});
    for (int j = 0; j < 8; ++j)
        cells.push_back({0, 1 + j, 1 + (j + 1) % 8});
    Unfolding u(testmesh::fromLists(points, cells));
    u.run();
    EXPECT_FALSE(u.unfolder.getCollisionAreas().empty());
    const auto pieces = u.unfolder.getRegionsSetAfterCollisionDetection();
    EXPECT_GE(pieces.size(), 2u);
    std::set<int> all;
    for (const auto &piece : pieces)
        all.insert(piece.begin(), piece.end());
    EXPECT_EQ(all.size(), 8u);
    expectLaidFlatAndTrue(u.unfolder, u.model);
}

TEST(ProjectTo2DPlane, OverlapsAreCutWhateverTheModelsUnits)
{
    // The saddle fan in units a thousand times smaller: its faces' overlaps are far below
    // a millionth of a unit, yet they are the same share of the faces and are cut alike.
    Unfolding unit(testmesh::fan(16, 0.0, 0.8));
    unit.run();
    Unfolding small(testmesh::scaled(testmesh::fan(16, 0.0, 0.8), 1e-3));
    small.run();
    EXPECT_EQ(small.unfolder.getCollisionAreas().size(), unit.unfolder.getCollisionAreas().size());
    EXPECT_GE(small.unfolder.getRegionsSetAfterCollisionDetection().size(), 2u);
    EXPECT_EQ(small.unfolder.getRegionsSetAfterCollisionDetection(), unit.unfolder.getRegionsSetAfterCollisionDetection());
}

TEST(ProjectTo2DPlane, OppositeWindingsOverlapByTheirArea)
{
    Unfolding u(flatStrip());
    u.lay(0, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    u.lay(1, {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}});
    u.unfolder.checkCollision(1, {0});
    ASSERT_EQ(u.unfolder.getCollisionAreas().size(), 1u);
    EXPECT_EQ(u.unfolder.getCollisionAreas()[0].first, std::make_pair(1, 0));
    EXPECT_NEAR(u.unfolder.getCollisionAreas()[0].second, 100.0, 1e-4);

    // Touching faces and faces far apart record nothing.
    u.lay(1, {{0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    u.unfolder.checkCollision(1, {0});
    u.lay(1, {{5, 5, 0}, {6, 5, 0}, {5, 6, 0}});
    EXPECT_EQ(u.unfolder.checkCollision(1, {0, 1}), -1);
    EXPECT_EQ(u.unfolder.getCollisionAreas().size(), 1u);
}

TEST(ProjectTo2DPlane, FaceWithoutAreaAcrossAnotherIsNoOverlap)
{
    // A face squeezed to a line, laid across a whole face: what the intersection measures
    // of it is rounding noise, which must not pass for an overlap.
    Unfolding u(flatStrip());
    u.lay(0, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    u.lay(1, {{-0.5, 0.1, 0}, {0.25, 0.35, 0}, {1.0, 0.6, 0}});
    u.unfolder.checkCollision(1, {0});
    EXPECT_TRUE(u.unfolder.getCollisionAreas().empty());
}

std::vector<OverlapRecord> recordsOf(const std::vector<double> &percentages)
{
    std::vector<OverlapRecord> records;
    for (size_t k = 0; k < percentages.size(); ++k)
        records.push_back({{static_cast<int>(k) + 1, 0}, percentages[k]});
    return records;
}

TEST(ProjectTo2DPlane, OverlapThreshold)
{
    ProjectTo2DPlane unfolder;
    const struct
    {
        const char *name;
        std::vector<double> percentages;
        size_t separated;
    } cases[] = {
        // Exactly ten significant records (a record of 1e-4 is not one): no search, although
        // the tenth lies within one point of the first; threshold 0.1, all ten are cut.
        {"exactly ten records", {15.5, 15.4, 15.3, 15.2, 15.2, 15.1, 15.1, 15.1, 15.1, 15, 0.0001}, 10},
        // Eleven significant records falling steeply at the eleventh: threshold 0.1.
        {"eleven records, a steep drop", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0.05, 0.00001}, 10},
        // The drop over ten records is exactly 1.0, not below: threshold 0.1.
        {"drop of exactly one", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9, 0.2, 0.05}, 12},
        // The flattened-out value 15.0 is the threshold; the record at 15.0 stays.
        {"flat at fifteen", {15.5, 15.4, 15.3, 15.2, 15.2, 15.1, 15.1, 15.1, 15.1, 15.1, 15, 15, 3}, 10},
        // Above 20 never becomes the threshold, however flat.
        {"flat above twenty", {25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25}, 12},
        {"none", {}, 0},
    };
    for (const auto &c : cases) {
        const auto pairs = unfolder.processCollisionAreaWithCellIndexes(recordsOf(c.percentages));
        EXPECT_EQ(pairs.size(), c.separated) << c.name;
    }
    // Largest overlap first.
    const auto pairs = unfolder.processCollisionAreaWithCellIndexes(recordsOf({1, 50, 7}));
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{2, 0}, {3, 0}, {1, 0}}));
}

TEST(ProjectTo2DPlane, TreePaths)
{
    ProjectTo2DPlane unfolder;
    const UnfoldingTree tree = {{0, 1}, {1, 2}, {1, 3}, {5, 6}};
    unfolder.getPathBetweenTwoPoints(tree, 2, 3);
    unfolder.getPathBetweenTwoPoints(tree, 0, 2);
    unfolder.getPathBetweenTwoPoints(tree, 3, 3);
    unfolder.getPathBetweenTwoPoints(tree, 0, 6);
    unfolder.getPathBetweenTwoPoints(tree, 6, 5);
    EXPECT_EQ(unfolder.getCollisionPaths(), (std::vector<std::vector<int>>{{3, 1, 2}, {2, 1, 0}, {5, 6}}));
}

TEST(ProjectTo2DPlane, CutsTakeTheMostUsedEdgeThenTheSmallestKey)
{
    ProjectTo2DPlane unfolder;
    // Two paths through the edge {0, 1}: one cut separates both.
    EXPECT_EQ(unfolder.chooseCutEdges({{0, 1}, {1, 2}, {1, 3}}, 0, 4, {{0, 2}, {3, 0}}),
              (std::vector<std::pair<int, int>>{{0, 1}}));
    // A chain 0-1-2-3-4 with paths 0..3 and 1..4: {1, 2} and {2, 3} are used twice; the
    // smaller key goes and takes both paths with it.
    EXPECT_EQ(unfolder.chooseCutEdges({{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 0, 5, {{0, 3}, {1, 4}}),
              (std::vector<std::pair<int, int>>{{1, 2}}));
    // Equally used edges go by their smaller face.
    EXPECT_EQ(unfolder.chooseCutEdges({{4, 5}, {0, 4}, {2, 3}}, 0, 6, {{5, 4}, {3, 2}}),
              (std::vector<std::pair<int, int>>{{2, 3}, {4, 5}}));
    // Faces not joined in the tree are not separated.
    EXPECT_TRUE(unfolder.chooseCutEdges({{0, 1}}, 0, 3, {{0, 2}, {1, 1}}).empty());
}

TEST(ProjectTo2DPlane, PiecesLargestFirstInTheSortsOrder)
{
    std::vector<std::set<int>> pieces = {{0, 1, 2}, {3, 4, 5}, {6}, {7, 8, 9}};
    QuickSort(pieces, 0, 3);
    EXPECT_EQ(pieces, (std::vector<std::set<int>>{{0, 1, 2}, {3, 4, 5}, {7, 8, 9}, {6}}));

    // The first piece holds the first face; the others start from the smallest face left.
    ProjectTo2DPlane unfolder;
    EXPECT_EQ(unfolder.collectPieces({{0, 1}, {3, 4}, {4, 5}, {6, 2}}, 2, 7),
              (std::vector<std::set<int>>{{3, 4, 5}, {0, 1}, {2, 6}}));

    // Very many pieces of one size need no deep recursion: the larger last piece swaps
    // places with the first, and the equal ones after it stay as they are.
    std::vector<std::set<int>> many;
    for (int k = 0; k < 200000; ++k)
        many.push_back({k});
    many.push_back({-1, -2});
    QuickSort(many, 0, static_cast<int>(many.size()) - 1);
    EXPECT_EQ(many.front(), (std::set<int>{-2, -1}));
    EXPECT_EQ(many[1], std::set<int>{1});
    EXPECT_EQ(many[199999], std::set<int>{199999});
    EXPECT_EQ(many.back(), std::set<int>{0});
}

TEST(ProjectTo2DPlane, FacesOffTheTreeLieFlatAsPiecesOfTheirOwn)
{
    // Two faces joined by an edge, one face apart, and a face repeating the first one.
    Unfolding u(testmesh::fromLists({{0, 0, 1}, {1, 0, 1}, {0, 1, 2}, {1, 1, 1}, {5, 5, 5}, {6, 5, 5}, {5, 6, 7}},
                                    {{0, 1, 2}, {2, 1, 3}, {4, 5, 6}, {1, 2, 0}}));
    u.run();
    EXPECT_EQ(u.unfolder.getRegionsSetAfterCollisionDetection(), (std::vector<std::set<int>>{{0, 1}, {2}, {3}}));
    expectLaidFlatAndTrue(u.unfolder, u.model);
}

TEST(ProjectTo2DPlane, CellsOtherThanTrianglesAreLeftOut)
{
    // A quad, a line and two triangles.
    auto poly = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}},
                                    {{1, 4, 5, 2}, {0, 1, 2}, {0, 2, 3}});
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    const vtkIdType line[2] = {4, 5};
    lines->InsertNextCell(2, line);
    poly->SetLines(lines);
    Unfolding u(poly);
    testing::internal::CaptureStderr();
    Unfolding again(poly);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message, "The part holds 2 cells that are not triangles; they are left out of the unfolding.\n");
    u.run();
    // Cell 0 is the line, cell 1 the quad.
    EXPECT_EQ(u.unfolder.getRegionsSetAfterCollisionDetection(), (std::vector<std::set<int>>{{2, 3}}));
    expectLaidFlatAndTrue(u.unfolder, u.model);
}

TEST(ProjectTo2DPlane, FacesWithoutAreaStayFinite)
{
    // Point 3 lies on point 1: face 1 has no area and its apex sits on its edge's start,
    // face 2 hangs from it, and face 3 is laid across the edge 1-3, which has no length.
    const std::vector<std::array<double, 3>> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0.3},
                                                       {2, -0.5, 0.2}};
    Unfolding u(testmesh::fromLists(points, {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}, {3, 1, 5}}));
    u.run();
    EXPECT_EQ(u.unfolder.getFoldingPathVector().size(), 3u);
    expectLaidFlatAndTrue(u.unfolder, u.model);
    for (const auto &record : u.unfolder.getCollisionAreas())
        EXPECT_TRUE(std::isfinite(record.second));
    EXPECT_TRUE(std::isfinite(u.unfolder.getTotalProjectionArea()));

    // A part of one face whose first two points lie in one place.
    Unfolding single(testmesh::fromLists({{1, 1, 1}, {1, 1, 1}, {2, 3, 4}}, {{0, 1, 2}}));
    single.run();
    expectLaidFlatAndTrue(single.unfolder, single.model);
    EXPECT_EQ(single.unfolder.getRegionsSetAfterCollisionDetection(), (std::vector<std::set<int>>{{0}}));
}

TEST(ProjectTo2DPlane, EachPartStartsAfresh)
{
    Unfolding u(testmesh::icosphere(2, 0.1, 3));
    u.run();
    ASSERT_FALSE(u.unfolder.getCollisionAreas().empty());
    ASSERT_FALSE(u.unfolder.getRegionsSetAfterCollisionDetection().empty());

    // The next part, an empty one: no records, no pieces, no label size from 0 / 0.
    auto empty = vtkSmartPointer<MeshModelData>::New();
    testing::internal::CaptureStdout();
    empty->setMeshModelWithPolyData(testmesh::cloud({{1, 2, 3}}));
    u.unfolder.initializeProjectionData(empty);
    EXPECT_TRUE(u.unfolder.getCollisionAreas().empty());
    u.unfolder.startProjection();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(u.unfolder.getRegionsSetAfterCollisionDetection().empty());
    EXPECT_TRUE(u.unfolder.getFoldingPathVector().empty());
    EXPECT_EQ(u.unfolder.getEdgeLength(), 0.0);
    EXPECT_EQ(u.unfolder.getTheNewTriangleData()->triangles.size(), 0u);
}

TEST(ProjectTo2DPlane, DriverRefusesAFirstCellOutsideThePart)
{
    Unfolding u(flatStrip());
    u.run();
    const auto pieces = u.unfolder.getRegionsSetAfterCollisionDetection();
    EXPECT_EQ(u.unfolder.projectRegionToPlaneWithPath({{0, 1}}, -1, 2), -1);
    EXPECT_EQ(u.unfolder.projectRegionToPlaneWithPath({{0, 1}}, 2, 2), -1);
    EXPECT_EQ(u.unfolder.getRegionsSetAfterCollisionDetection(), pieces);
}

TEST(ProjectTo2DPlane, FaceThatCannotBeLaidAcrossItsTreeEdgeStartsAPiece)
{
    // A tree joining two faces that share only a point.
    Unfolding u(testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, {{0, 1, 2}, {0, 3, 4}}));
    testing::internal::CaptureStdout();
    EXPECT_EQ(u.unfolder.projectRegionToPlaneWithPath({{0, 1}}, 0, 2), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(u.unfolder.getRegionsSetAfterCollisionDetection(), (std::vector<std::set<int>>{{0}, {1}}));
    expectLaidFlatAndTrue(u.unfolder, u.model);
}

} // namespace
