#include "Projection/FoldingLineGenerator.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkMath.h>

#include <cmath>

namespace {

const double singlePi = (double)(float)vtkMath::Pi();

std::vector<FoldingLineData> foldLinesOf(vtkSmartPointer<vtkPolyData> part)
{
    FoldingLineGenerator generator(part);
    testing::internal::CaptureStdout();
    generator.generateFoldingLine();
    testing::internal::GetCapturedStdout();
    return generator.getFoldingLineResult();
}

// A regular tetrahedron; outward = true winds every face so its normal points away
// from the centre, false winds every face the other way.
vtkSmartPointer<vtkPolyData> regularTetrahedron(bool outward)
{
    const std::vector<std::array<double, 3>> p = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    std::vector<std::vector<vtkIdType>> faces = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    for (auto &f : faces) {
        double u[3], v[3], n[3];
        for (int c = 0; c < 3; ++c) {
            u[c] = p[f[1]][c] - p[f[0]][c];
            v[c] = p[f[2]][c] - p[f[0]][c];
        }
        vtkMath::Cross(u, v, n);
        const double centre = n[0] * p[f[0]][0] + n[1] * p[f[0]][1] + n[2] * p[f[0]][2];
        if ((centre > 0) != outward)
            std::swap(f[1], f[2]);
    }
    return testmesh::fromLists(p, faces);
}

// Two faces meeting along the x axis with their normals theta apart: a roof whose
// sides run down from the ridge. Normals up and outward, or (inside) down and inward.
vtkSmartPointer<vtkPolyData> roof(double theta, bool inside)
{
    const double c = std::cos(theta / 2), s = std::sin(theta / 2);
    // The first face starts at its own apex (see the small-face test).
    std::vector<std::vector<vtkIdType>> faces = {{2, 1, 0}, {0, 1, 3}};
    if (inside)
        faces = {{0, 1, 2}, {0, 3, 1}};
    return testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0.5, -c, -s}, {0.5, c, -s}}, faces);
}

} // namespace

TEST(FoldingLineGenerator, RegularTetrahedronHasSixConvexFolds)
{
    auto tetrahedron = regularTetrahedron(true);
    const auto lines = foldLinesOf(tetrahedron);
    ASSERT_EQ(lines.size(), 6u);
    std::set<std::pair<long long, long long>> pairs;
    for (const FoldingLineData &l : lines) {
        EXPECT_LT(l.cellA, l.cellB);
        // Face k holds every point but k: the shared edge is the two other points.
        std::set<long long> edge = {0, 1, 2, 3};
        edge.erase(l.cellA);
        edge.erase(l.cellB);
        EXPECT_EQ(l.pointA, *edge.begin());
        EXPECT_EQ(l.pointB, *edge.rbegin());
        EXPECT_NEAR(l.foldAngle, M_PI - std::acos(1.0 / 3.0), 1e-6); // about 1.9106
        EXPECT_LT(l.foldAngle, singlePi);
        pairs.insert({l.cellA, l.cellB});
    }
    EXPECT_EQ(pairs.size(), 6u);
}

TEST(FoldingLineGenerator, ReversedWindingMakesEveryFoldConcave)
{
    const auto lines = foldLinesOf(regularTetrahedron(false));
    ASSERT_EQ(lines.size(), 6u);
    for (const FoldingLineData &l : lines)
        EXPECT_NEAR(l.foldAngle, M_PI - std::acos(1.0 / 3.0) + singlePi, 1e-6);
}

TEST(FoldingLineGenerator, CubeFoldsAlongItsTwelveEdgesOnly)
{
    // The six face diagonals join coplanar faces and give no fold.
    const auto lines = foldLinesOf(testmesh::cube());
    ASSERT_EQ(lines.size(), 12u);
    for (const FoldingLineData &l : lines)
        EXPECT_NEAR(l.foldAngle, M_PI / 2, 1e-6);
}

TEST(FoldingLineGenerator, SkipBandAndConvexityOfARoof)
{
    struct Case {
        double theta;
        bool inside;
        bool folds;
        double angle;
    } cases[] = {
        {0.0, false, false, 0},                       // coplanar
        {0.09, false, false, 0},                      // nearly flat
        {0.11, false, true, 0.11},                    // just outside the band
        {M_PI / 2, false, true, M_PI / 2},            // ridge seen from outside: convex
        {M_PI / 2, true, true, M_PI / 2 + singlePi},  // the same seen from inside: concave
        {M_PI - 0.05, false, false, 0},               // folded right back
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "theta " << c.theta << (c.inside ? " inside" : ""));
        const auto lines = foldLinesOf(roof(c.theta, c.inside));
        ASSERT_EQ(lines.size(), c.folds ? 1u : 0u);
        if (!c.folds)
            continue;
        EXPECT_EQ(lines[0].cellA, 0);
        EXPECT_EQ(lines[0].cellB, 1);
        EXPECT_EQ(lines[0].pointA, 0);
        EXPECT_EQ(lines[0].pointB, 1);
        EXPECT_NEAR(lines[0].foldAngle, c.angle, 1e-6);
    }
}

TEST(FoldingLineGenerator, NothingToFoldGivesAnEmptyList)
{
    EXPECT_TRUE(foldLinesOf(testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}})).empty());
    EXPECT_TRUE(foldLinesOf(vtkSmartPointer<vtkPolyData>::New()).empty());
    EXPECT_TRUE(foldLinesOf(nullptr).empty());
    // A face without area has no normal: no fold line, and never a NaN angle.
    const auto lines = foldLinesOf(
        testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, {2, 0, 0}}, {{0, 1, 2}, {1, 0, 3}}));
    EXPECT_TRUE(lines.empty());
}

TEST(FoldingLineGenerator, FacesSmallerThanTheCoincidenceDistanceStillFoldOnTheirEdge)
{
    // Every point of one face lies within 0.01 of every point of the other, so the
    // coincidence test cannot find the shared edge (its first two matches are the
    // first face's apex, which would make this ridge concave); the shared ids give it.
    const double k = 0.001;
    auto tiny = roof(M_PI / 2, false);
    for (vtkIdType i = 0; i < tiny->GetNumberOfPoints(); ++i) {
        double p[3];
        tiny->GetPoint(i, p);
        tiny->GetPoints()->SetPoint(i, p[0] * k, p[1] * k, p[2] * k);
    }
    const auto lines = foldLinesOf(tiny);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].foldAngle, M_PI / 2, 1e-6);
}

TEST(FoldingLineGenerator, CellsVTKCannotLookUpGiveNoFoldAndDoNotStopTheOthers)
{
    // The convex ridge of a roof, with cells around its two faces that VTK cannot look up:
    // the fold between the two faces is found as without them, under the faces' own ids.
    struct Case
    {
        const char *name;
        std::vector<std::vector<vtkIdType>> verts, lines, polys, strips;
        long long face0, face1;
    };
    const std::vector<Case> cases = {
        {"two-point polygon between them", {}, {}, {{2, 1, 0}, {0, 1}, {0, 1, 3}}, {}, 0, 2},
        {"one-point and empty polygons", {}, {}, {{1}, {2, 1, 0}, {}, {0, 1, 3}}, {}, 1, 3},
        {"empty vertex, one-point line, short strip", {{}}, {{2}}, {{2, 1, 0}, {0, 1, 3}}, {{0, 1}}, 2, 3},
        {"polygons naming points the part does not hold", {}, {}, {{2, 1, 0}, {0, 1, 9}, {0, 1, 3}, {-1, 0, 1}}, {},
         0, 2},
    };
    auto cellArray = [](const std::vector<std::vector<vtkIdType>> &cells) {
        auto array = vtkSmartPointer<vtkCellArray>::New();
        for (const auto &c : cells)
            array->InsertNextCell(static_cast<vtkIdType>(c.size()), c.data());
        return array;
    };
    const auto ridge = roof(M_PI / 2, false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto part = testmesh::fromLists({}, c.polys);
        part->SetPoints(ridge->GetPoints());
        part->SetVerts(cellArray(c.verts));
        part->SetLines(cellArray(c.lines));
        part->SetStrips(cellArray(c.strips));
        testing::internal::CaptureStderr();
        const auto lines = foldLinesOf(part);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].cellA, c.face0);
        EXPECT_EQ(lines[0].cellB, c.face1);
        EXPECT_EQ(lines[0].pointA, 0);
        EXPECT_EQ(lines[0].pointB, 1);
        EXPECT_NEAR(lines[0].foldAngle, M_PI / 2, 1e-6);
    }
}

TEST(FoldingLineGenerator, PointHelpers)
{
    EXPECT_EQ(caompareTwoPoints_FoldingLineGenerator({0, 0, 0}, {0.01, 0, 0}), -1);
    EXPECT_EQ(caompareTwoPoints_FoldingLineGenerator({0, 0, 0}, {0.0101, 0, 0}), 1);
    EXPECT_EQ(caompareTwoPoints_FoldingLineGenerator({1, 1, 1}, {1, 1, 1.02}), 1);
    // A point that is no number is at no distance from anything: it coincides with nothing.
    EXPECT_EQ(caompareTwoPoints_FoldingLineGenerator({std::nan(""), 0, 0}, {0, 0, 0}), 1);
    EXPECT_EQ(caompareTwoPoints_FoldingLineGenerator({0, 0, 0}, {0, 0, std::nan("")}), 1);

    const std::vector<std::vector<double>> a = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<std::vector<double>> b = {{1, 0, 0.005}, {0, 0, 0}, {1, 1, 0}};
    EXPECT_EQ(compareTwoTriangle_FoldingLineGenerator(a, b), (std::vector<double>{0, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(compareTwoTriangle_FoldingLineGenerator(a, {{0, 0, 0}, {1, 0, 0}}).empty());

    double u[3] = {3, 0, 0}, v[3] = {0, 0, 2};
    EXPECT_DOUBLE_EQ(calculateAngleBetweenTwoNormalsFoldingLine(u, v), M_PI / 2);
    EXPECT_DOUBLE_EQ(u[0], 1.0);
    EXPECT_DOUBLE_EQ(v[2], 1.0);
    double zero[3] = {0, 0, 0};
    EXPECT_TRUE(std::isnan(calculateAngleBetweenTwoNormalsFoldingLine(u, zero)));
}

TEST(FoldingLineGenerator, TurnAngles)
{
    struct Case {
        double x1, y1, x2, y2, degrees;
    } cases[] = {
        {1, 0, 1, 0, 0}, {1, 0, 0, 1, 90}, {1, 0, -1, 0, 180}, {1, 0, 0, -1, 270}, {0, 2, 1, 1, 315}, {0, 0, 1, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(getCross(c.x1, c.y1, c.x2, c.y2), c.degrees, 1e-9) << c.x2 << "," << c.y2;

    double p[3] = {1, 0, 0}, q[3] = {0, -1, 0};
    EXPECT_NEAR(getRotateAngle(p, q), 270.0, 1e-9);
    double r[3] = {2, 0, 0}, s[3] = {0, 0, 5};
    EXPECT_NEAR(getRotateAngle(r, s), 90.0, 1e-9);
}
