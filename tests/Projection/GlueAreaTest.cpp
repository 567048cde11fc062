#include "Projection/GlueArea.h"
#include "GeometricDataClasses/PolygonIntersect.h"
#include "Projection/ProjectTo2DPlane.h"
#include "support/SubPolydataReference.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkCleanPolyData.h>
#include <vtkPoints.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTriangle.h>
#include <vtkVectorText.h>

#include <cmath>
#include <map>

namespace {

vtkPolyData *polyDataOf(vtkActor *actor)
{
    auto *mapper = vtkPolyDataMapper::SafeDownCast(actor ? actor->GetMapper() : nullptr);
    return mapper ? mapper->GetInput() : nullptr;
}

// Number texts are made when first asked for: ask.
vtkPolyData *textsOf(vtkActor *actor)
{
    actor->GetMapper()->Update();
    return polyDataOf(actor);
}

// Where the decimal text of number lands when scaled by s with its origin at c.
std::array<double, 6> textBounds(long long number, const std::vector<double> &c, double s)
{
    vtkNew<vtkVectorText> text;
    text->SetText(std::to_string(number).c_str());
    text->Update();
    double b[6];
    text->GetOutput()->GetBounds(b);
    return {s * b[0] + c[0], s * b[1] + c[0], s * b[2] + c[1], s * b[3] + c[1], s * b[4] + c[2], s * b[5] + c[2]};
}

// What the pattern run takes from one part's GlueArea, in its calling order.
struct GlueRun {
    vtkSmartPointer<vtkActor> tabs, texts, faceNumbers;
    std::vector<NumberItem> items;
    std::string log;
};

GlueRun glue(vtkSmartPointer<vtkPolyData> part, vtkSmartPointer<TriangleData> flat)
{
    GlueArea area(part, testmesh::analysedQuietly(part), flat);
    GlueRun run;
    testing::internal::CaptureStdout();
    area.generateGlueActor();
    run.tabs = area.getGlueActors();
    run.faceNumbers = area.drawLabelsOnTriangleWithIndexSet();
    run.texts = area.getTextActors();
    run.items = area.getNumberItems();
    run.log = testing::internal::GetCapturedStdout();
    return run;
}

std::array<double, 3> corner(vtkPolyData *tabs, vtkIdType cell, vtkIdType k)
{
    vtkNew<vtkIdList> ids;
    tabs->GetCellPoints(cell, ids);
    std::array<double, 3> p;
    tabs->GetPoint(ids->GetId(k), p.data());
    return p;
}

const aPoint *copyOf(const aTriangle &t, vtkIdType id)
{
    for (const aPoint &p : t.points)
        if (p.pointId == id)
            return &p;
    return nullptr;
}

double cross2(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Checks what a person cutting and gluing relies on, for every tab of a run: it sits
// on the flat copy of a cut edge of a face t2 that is t1's 3D neighbour, on the side
// away from t2, as high as half of t1's height over that edge; it carries t1's number
// and t1 carries the same number at its flat centre. Collects the {t1, t2} pairs.
// When tabFaces is given, it receives t2 of every tab in tab order.
void checkTabs(const GlueRun &run, vtkSmartPointer<vtkPolyData> part, vtkSmartPointer<TriangleData> flat,
               std::set<std::set<long long>> &pairs, std::vector<long long> *tabFaces = nullptr)
{
    vtkPolyData *tabs = polyDataOf(run.tabs);
    size_t tabCount = 0;
    while (tabCount < run.items.size() && run.items[tabCount].first.first == 0)
        ++tabCount;
    EXPECT_EQ((size_t)tabs->GetNumberOfCells(), tabCount);

    std::map<long long, std::vector<double>> faceNumbers;
    for (size_t i = tabCount; i < run.items.size(); ++i) {
        EXPECT_EQ(run.items[i].first.first, 1);
        EXPECT_TRUE(faceNumbers.emplace(run.items[i].first.second, run.items[i].second).second)
            << "face numbered twice";
    }
    for (vtkIdType k = 0; k < tabs->GetNumberOfCells() && (size_t)k < tabCount; ++k) {
        SCOPED_TRACE(testing::Message() << "tab " << k);
        ASSERT_EQ(tabs->GetCell(k)->GetNumberOfPoints(), 3);
        const long long t1 = run.items[(size_t)k].first.second;
        const auto a = corner(tabs, k, 0), b = corner(tabs, k, 1), m = corner(tabs, k, 2);
        // The tab's corners are kept in single precision.
        double far = 1.0;
        for (const auto &p : {a, b, m})
            far = std::max({far, std::fabs(p[0]), std::fabs(p[1])});
        const double tolerance = 1e-6 * far;

        // The number on the face it is glued under, at that face's flat centre.
        ASSERT_TRUE(faceNumbers.count(t1));
        const aTriangle &face1 = flat->triangles[(size_t)t1];
        for (int c = 0; c < 3; ++c) {
            double centre = 0;
            for (const aPoint &p : face1.points)
                centre += (&p.x)[c] / 3;
            EXPECT_NEAR(faceNumbers[t1][(size_t)c], centre, 1e-9);
            EXPECT_NEAR(run.items[(size_t)k].second[(size_t)c], (a[(size_t)c] + b[(size_t)c] + m[(size_t)c]) / 3,
                        tolerance);
        }

        // The face whose flat copy of a shared edge the tab sits on.
        vtkNew<vtkIdList> ids1, ids2;
        part->GetCellPoints(t1, ids1);
        long long t2 = -1;
        vtkIdType own2 = -1, e0 = -1, e1 = -1;
        for (vtkIdType t = 0; t < part->GetNumberOfCells(); ++t) {
            if (t == t1)
                continue;
            part->GetCellPoints(t, ids2);
            std::vector<vtkIdType> common;
            vtkIdType own = -1;
            for (vtkIdType j = 0; j < 3; ++j) {
                if (ids1->IsId(ids2->GetId(j)) >= 0)
                    common.push_back(ids2->GetId(j));
                else
                    own = ids2->GetId(j);
            }
            if (common.size() != 2)
                continue;
            std::sort(common.begin(), common.end());
            const aPoint *p = copyOf(flat->triangles[(size_t)t], common[0]);
            const aPoint *q = copyOf(flat->triangles[(size_t)t], common[1]);
            if (std::hypot(p->x - a[0], p->y - a[1]) < tolerance && std::hypot(q->x - b[0], q->y - b[1]) < tolerance) {
                EXPECT_EQ(t2, -1) << "two faces under one tab";
                t2 = t;
                own2 = own;
                e0 = common[0];
                e1 = common[1];
            }
        }
        ASSERT_NE(t2, -1);
        EXPECT_TRUE(pairs.insert({t1, t2}).second) << "edge with two tabs";
        if (tabFaces)
            tabFaces->push_back(t2);

        // Away from t2, half as high as t1 over the edge.
        const aPoint *q2 = copyOf(flat->triangles[(size_t)t2], own2);
        const double ex = b[0] - a[0], ey = b[1] - a[1], len = std::hypot(ex, ey);
        const double tabSide = cross2(ex, ey, m[0] - a[0], m[1] - a[1]);
        const double faceSide = cross2(ex, ey, q2->x - a[0], q2->y - a[1]);
        EXPECT_LT(tabSide * faceSide, 0.0);
        double p0[3], p1[3], pa[3];
        part->GetPoint(e0, p0);
        part->GetPoint(e1, p1);
        vtkIdType own1 = -1;
        for (vtkIdType j = 0; j < 3; ++j)
            if (ids1->GetId(j) != e0 && ids1->GetId(j) != e1)
                own1 = ids1->GetId(j);
        part->GetPoint(own1, pa);
        double u[3], v[3], n[3];
        for (int c = 0; c < 3; ++c) {
            u[c] = p1[c] - p0[c];
            v[c] = pa[c] - p0[c];
        }
        vtkMath::Cross(u, v, n);
        const double height1 = vtkMath::Norm(n) / vtkMath::Norm(u);
        EXPECT_NEAR(std::fabs(tabSide) / len, height1 / 2, 4 * tolerance);
    }
}

} // namespace

TEST(GlueArea, TwoPieceUnfoldingGetsOneMatchingTabPerCutEdge)
{
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored (edges turned the other way)" : "as laid");
        auto part = testmesh::tetrahedron();
        auto flat = testmesh::tetrahedronTwoPieceNet(mirrored);
        const GlueRun run = glue(part, flat);

        const std::set<std::set<long long>> cut = {{0, 3}, {1, 2}, {1, 3}, {2, 3}};
        std::set<std::set<long long>> pairs;
        checkTabs(run, part, flat, pairs);
        EXPECT_EQ(pairs, cut);
        EXPECT_NE(run.log.find("Size of the boundary : 4\nSize of the gluePolygons : 4\n"), std::string::npos);

        // Tabs in the order the edges are met, numbers t1 (lower face first); then the
        // face numbers, each face once although face 1 carries two tabs.
        std::vector<std::pair<int, long long>> numbers;
        for (const NumberItem &item : run.items)
            numbers.push_back(item.first);
        EXPECT_EQ(numbers, (std::vector<std::pair<int, long long>>{{0, 0}, {0, 1}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));

        // Face 0 unfolded onto face 3's copy of edge 1-2: its own vertex lands at (5, 0),
        // and the tab's apex halfway between the edge middle and that point.
        const double y = mirrored ? -1 : 1;
        vtkPolyData *tabs = polyDataOf(run.tabs);
        EXPECT_EQ(corner(tabs, 0, 0), (std::array<double, 3>{6, 0, 0}));
        EXPECT_EQ(corner(tabs, 0, 1), (std::array<double, 3>{5, y, 0}));
        const auto apex = corner(tabs, 0, 2);
        EXPECT_NEAR(apex[0], 5.25, 1e-6);
        EXPECT_NEAR(apex[1], 0.25 * y, 1e-6);

        // The face-number texts: each face's number at its flat centre, a tenth of the
        // edge length high; the tab texts the same way at each tab's centre.
        double s = 0;
        for (const aTriangle &t : flat->triangles) {
            double p0[3] = {0, 0, 0}, p1[3], p2[3];
            part->GetPoint(t.points[0].pointId, p0);
            part->GetPoint(t.points[1].pointId, p1);
            part->GetPoint(t.points[2].pointId, p2);
            s += vtkTriangle::TriangleArea(p0, p1, p2) / 4;
        }
        s = std::sqrt(2 * s) / 10;
        for (vtkActor *actor : {run.faceNumbers.GetPointer(), run.texts.GetPointer()}) {
            std::array<double, 6> expected = {1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
            for (const NumberItem &item : run.items) {
                if ((item.first.first == 1) != (actor == run.faceNumbers.GetPointer()))
                    continue;
                const auto b = textBounds(item.first.second, item.second, s);
                for (int k = 0; k < 6; k += 2) {
                    expected[(size_t)k] = std::min(expected[(size_t)k], b[(size_t)k]);
                    expected[(size_t)k + 1] = std::max(expected[(size_t)k + 1], b[(size_t)k + 1]);
                }
            }
            double bounds[6];
            textsOf(actor)->GetBounds(bounds);
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(bounds[k], expected[(size_t)k], 1e-5) << k;
        }
        double colour[3];
        run.faceNumbers->GetProperty()->GetColor(colour);
        EXPECT_DOUBLE_EQ(colour[0], 0.2);
    }
}

TEST(GlueArea, ASinglePieceNeedsNoTabs)
{
    // Two coplanar faces laid flat as they are: the edge is joined, the border is not glued.
    auto part = testmesh::fromLists({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {{0, 1, 2}, {0, 2, 3}});
    auto flat = vtkSmartPointer<TriangleData>::New();
    flat->intialWithPolydata(part);
    const GlueRun run = glue(part, flat);
    EXPECT_EQ(polyDataOf(run.tabs)->GetNumberOfCells(), 0);
    EXPECT_EQ(textsOf(run.texts)->GetNumberOfPoints(), 0);
    EXPECT_EQ(textsOf(run.faceNumbers)->GetNumberOfPoints(), 0);
    EXPECT_TRUE(run.items.empty());
    EXPECT_NE(run.log.find("Size of the boundary : 0\n"), std::string::npos);
    // Mean face area 2: edge length 2, so number texts are a fifth of a unit high.
    EXPECT_NE(run.log.find("The average area of the model : 2\nThe edge length of the model : 2\n"), std::string::npos);
}

TEST(GlueArea, DegenerateTabsAreLeftOutWithAMessage)
{
    // Two faces sharing the edge 1-2, face 1 moved 5 along x in the flat layout.
    struct Case {
        const char *name;
        std::vector<std::array<double, 3>> points;
        std::vector<std::vector<vtkIdType>> faces;
        const char *extraMessage;
    } cases[] = {
        {"zero-length edge", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}}, {{0, 1, 2}, {1, 3, 2}}, ""},
        {"edge shorter than single precision tells apart",
         {{1000, -1, 0}, {1000, 0, 0}, {1000 + 1e-9, 0, 0}, {1000, 1, 0}},
         {{0, 1, 2}, {2, 1, 3}},
         ""},
        {"face without area (its own vertex on the edge line)",
         {{2, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}},
         {{0, 1, 2}, {2, 1, 3}},
         " Something wrong \n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto part = testmesh::fromLists(c.points, c.faces);
        auto flat = vtkSmartPointer<TriangleData>::New();
        flat->intialWithPolydata(part);
        for (const aPoint &p : std::vector<aPoint>(flat->triangles[1].points))
            flat->updatePosition(1, p.pointId, {p.x + 5, p.y, p.z});
        const GlueRun run = glue(part, flat);
        EXPECT_NE(run.log.find(std::string(c.extraMessage) +
                               "Degenerate glue tab between triangles 0 and 1: no tab made.\n"),
                  std::string::npos)
            << run.log;
        EXPECT_NE(run.log.find("Size of the boundary : 1\nSize of the gluePolygons : 0\n"), std::string::npos);
        EXPECT_EQ(polyDataOf(run.tabs)->GetNumberOfCells(), 0);
        EXPECT_TRUE(run.items.empty());
    }
}

TEST(GlueArea, TurnOfThreePoints)
{
    struct Case {
        double p2x, p2y;
        int turn;
    } cases[] = {
        {0, 1, 1}, {0, -1, -1}, {-1, 0, -1}, {2, 0, 1}, {0.5, 0, 0}, {1, 0, 0},
    };
    for (const Case &c : cases) {
        double p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0}, p2[3] = {c.p2x, c.p2y, 0};
        EXPECT_EQ(theccw_Glue(p0, p1, p2), c.turn) << c.p2x << "," << c.p2y;
    }
}

TEST(GlueArea, RecheckPathQueuesCutEdgesAndChecksTheirTabs)
{
    // Nothing in the pattern run feeds this path; driven here by hand.
    auto part = testmesh::tetrahedron();
    auto flat = testmesh::tetrahedronTwoPieceNet();
    GlueArea area(part, testmesh::analysedQuietly(part), flat);
    testing::internal::CaptureStdout();
    area.generateGlueActor();
    testing::internal::GetCapturedStdout();

    // Face 1's cut edges (to faces 3 and 2) are queued, and their tabs made again.
    testing::internal::CaptureStdout();
    EXPECT_EQ(area.getBoundaryElementsId({1, 9}), (std::set<long long>{1}));
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("Neighbor vector size : 4\n", 0), 0u) << log;
    EXPECT_NE(log.find("Size of glue parts : 6\n"), std::string::npos);

    // The first tab of each queued edge is checked (neither overlaps a face); the rest pass.
    testing::internal::CaptureStdout();
    vtkSmartPointer<vtkActor> tabs = area.getGlueActors();
    log = testing::internal::GetCapturedStdout();
    std::string answers;
    for (size_t at = log.find("collisionChecked : "); at != std::string::npos;
         at = log.find("collisionChecked : ", at + 1))
        answers += log[at + 19];
    EXPECT_EQ(answers, "100111");
    EXPECT_EQ(polyDataOf(tabs)->GetNumberOfCells(), 6);
}

TEST(GlueArea, TabCollisionAgainstTheFlatFaces)
{
    auto part = testmesh::tetrahedron();
    GlueArea area(part, testmesh::analysedQuietly(part), testmesh::tetrahedronTwoPieceNet());
    struct Case {
        const char *name;
        std::vector<double> tab;
        bool collides;
    } cases[] = {
        {"inside face 0", {0.1, 0.1, 0, 0.5, 0.1, 0, 0.1, 0.5, 0}, true},
        {"far from every face", {20, 20, 0, 21, 20, 0, 20, 21, 0}, false},
        {"touching face 3 along its edge 1-2", {6, 0, 0, 5, 1, 0, 5.25, 0.25, 0}, false},
        {"fewer than three corners", {0.1, 0.1, 0, 0.5, 0.1, 0}, false},
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(area.checkCollision(c.tab), c.collides) << c.name;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.find("Polygon intersection area : ") != std::string::npos, c.collides) << c.name << "\n" << log;
    }
}

namespace {

// A part unfolded by the unfolder, then given its tabs; the unfolder borrows the model.
struct UnfoldedPart {
    explicit UnfoldedPart(vtkSmartPointer<vtkPolyData> poly) : part(poly)
    {
        model = testmesh::analysedQuietly(part);
        testing::internal::CaptureStdout();
        unfolder.initializeProjectionData(model);
        unfolder.startProjection();
        testing::internal::GetCapturedStdout();
        flat = unfolder.getTheNewTriangleData();
        run = glue(part, flat);
    }
    vtkSmartPointer<vtkPolyData> part;
    vtkSmartPointer<MeshModelData> model;
    ProjectTo2DPlane unfolder;
    vtkSmartPointer<TriangleData> flat;
    GlueRun run;
};

// The 3D edges that the unfolding left apart in the plane: edge neighbours whose flat
// copies of the two shared points do not both meet.
std::set<std::set<long long>> cutEdgesOf(const UnfoldedPart &u)
{
    std::set<std::set<long long>> cut;
    const auto &neighbors = u.model->edgeNeighborsRef();
    for (long long a = 0; a < (long long)neighbors.size(); ++a)
        for (long long b : neighbors[(size_t)a]) {
            int met = 0;
            for (const aPoint &p : u.flat->triangles[(size_t)a].points) {
                const aPoint *q = copyOf(u.flat->triangles[(size_t)b], p.pointId);
                if (q && std::sqrt((p.x - q->x) * (p.x - q->x) + (p.y - q->y) * (p.y - q->y) +
                                   (p.z - q->z) * (p.z - q->z)) < 0.001)
                    ++met;
            }
            if (met != 2)
                cut.insert({a, b});
        }
    return cut;
}

} // namespace

// The tabs' corners are merged where they lie at one place, as the plain cleaning filter
// merges the corners of the tabs laid out one by one: the same points in the same order,
// the same cells.
TEST(GlueArea, TabCornersAreMergedAsTheCleaningFilterMergesThem)
{
    const std::pair<const char *, vtkSmartPointer<vtkPolyData>> models[] = {
        {"jittered icosphere", testmesh::icosphere(3, 0.15, 7)},
        {"wavy height field", testmesh::heightField(12, 12, 1.5)},
    };
    for (const auto &[name, poly] : models) {
        SCOPED_TRACE(name);
        UnfoldedPart u(poly);
        vtkPolyData *tabs = polyDataOf(u.run.tabs);
        ASSERT_GT(tabs->GetNumberOfCells(), 0);
        // The tabs as they were laid: every corner a point of its own.
        auto points = vtkSmartPointer<vtkPoints>::New();
        auto polys = vtkSmartPointer<vtkCellArray>::New();
        for (vtkIdType c = 0; c < tabs->GetNumberOfCells(); ++c) {
            vtkIdType n = 0;
            const vtkIdType *ids = nullptr;
            tabs->GetCellPoints(c, n, ids);
            std::vector<vtkIdType> own;
            for (vtkIdType k = 0; k < n; ++k)
                own.push_back(points->InsertNextPoint(tabs->GetPoint(ids[k])));
            polys->InsertNextCell(n, own.data());
        }
        EXPECT_LT(tabs->GetNumberOfPoints(), points->GetNumberOfPoints()) << "no corner was merged";
        auto laid = vtkSmartPointer<vtkPolyData>::New();
        laid->SetPoints(points);
        laid->SetPolys(polys);
        vtkNew<vtkCleanPolyData> clean;
        clean->SetInputData(laid);
        clean->Update();
        EXPECT_EQ(testmesh::polyDataDifference(clean->GetOutput(), tabs), "");
    }
}

TEST(GlueArea, UnfoldedCubeHasSevenTabsOnePerCutEdge)
{
    // In any units: in the cube of side 0.0001 every cut edge's copies lie less than 0.001
    // apart, and they are cut edges all the same.
    for (double size : {1.0, 1e-4}) {
        SCOPED_TRACE(size);
        UnfoldedPart cube(testmesh::cube(size));
        ASSERT_EQ(cube.unfolder.getRegionsSetAfterCollisionDetection().size(), 1u);
        // Eighteen edges, eleven of them kept by the unfolding tree.
        std::set<std::set<long long>> cut;
        const auto &neighbors = cube.model->edgeNeighborsRef();
        for (long long a = 0; a < 12; ++a)
            for (long long b : neighbors[(size_t)a])
                cut.insert({a, b});
        for (const auto &[a, b] : cube.unfolder.getFoldingPathVector())
            cut.erase({(long long)a, (long long)b});
        ASSERT_EQ(cut.size(), 7u);

        std::set<std::set<long long>> pairs;
        checkTabs(cube.run, cube.part, cube.flat, pairs);
        EXPECT_EQ(pairs, cut);
    }
}

TEST(GlueArea, ManyPieceUnfoldingsGetOneTabPerCutEdgeAndNoTabOverAnotherPiece)
{
    // The saddle: eight faces round one vertex whose rim goes up and down, so their
    // angles at the centre add up to far more than a full turn and must be cut apart.
    std::vector<std::array<double, 3>> saddlePoints = {{0, 0, 0}};
    std::vector<std::vector<vtkIdType>> saddleFaces;
    for (int j = 0; j < 8; ++j) {
        saddlePoints.push_back({std::cos(M_PI * j / 4), std::sin(M_PI * j / 4), j % 2 ? 0.8 : -0.8});
        saddleFaces.push_back({0, j + 1, (j + 1) % 8 + 1});
    }
    const std::pair<const char *, vtkSmartPointer<vtkPolyData>> models[] = {
        {"jittered icosphere", testmesh::icosphere(3, 0.15, 7)},
        {"saddle", testmesh::fromLists(saddlePoints, saddleFaces)},
        {"wavy height field", testmesh::heightField(12, 12, 1.5)},
    };
    for (const auto &[name, poly] : models) {
        SCOPED_TRACE(name);
        UnfoldedPart u(poly);
        const std::vector<std::set<int>> pieces = u.unfolder.getRegionsSetAfterCollisionDetection();
        EXPECT_GT(pieces.size(), 1u);
        std::set<std::set<long long>> pairs;
        std::vector<long long> tabFaces;
        checkTabs(u.run, u.part, u.flat, pairs, &tabFaces);
        EXPECT_EQ(pairs, cutEdgesOf(u));
        EXPECT_GT(pairs.size(), 0u);

        // Every flat polygon with its piece: the faces, then the tabs (a tab belongs to
        // the piece of the face it sits on).
        std::vector<int> pieceOf(u.flat->triangles.size());
        for (size_t p = 0; p < pieces.size(); ++p)
            for (int face : pieces[p])
                pieceOf[(size_t)face] = (int)p;
        std::vector<std::vector<IAPoint>> polygons;
        std::vector<int> owner;
        for (size_t t = 0; t < u.flat->triangles.size(); ++t) {
            polygons.emplace_back();
            for (const aPoint &p : u.flat->triangles[t].points)
                polygons.back().push_back({p.x, p.y});
            owner.push_back(pieceOf[t]);
        }
        vtkPolyData *tabs = polyDataOf(u.run.tabs);
        const size_t faces = polygons.size();
        for (vtkIdType k = 0; k < tabs->GetNumberOfCells() && (size_t)k < tabFaces.size(); ++k) {
            polygons.emplace_back();
            for (vtkIdType c = 0; c < 3; ++c) {
                const auto p = corner(tabs, k, c);
                polygons.back().push_back({p[0], p[1]});
            }
            owner.push_back(pieceOf[(size_t)tabFaces[(size_t)k]]);
        }
        auto box = [](const std::vector<IAPoint> &poly) {
            std::array<double, 4> b = {1e300, -1e300, 1e300, -1e300};
            for (const IAPoint &p : poly)
                b = {std::min(b[0], p.x), std::max(b[1], p.x), std::min(b[2], p.y), std::max(b[3], p.y)};
            return b;
        };
        PolygonIntersect intersect;
        int overlaps = 0;
        for (size_t tab = faces; tab < polygons.size(); ++tab) {
            const auto a = box(polygons[tab]);
            for (size_t other = 0; other < polygons.size(); ++other) {
                const auto b = box(polygons[other]);
                if (owner[other] == owner[tab] || a[1] <= b[0] || b[1] <= a[0] || a[3] <= b[2] || b[3] <= a[2])
                    continue;
                const double area = intersect.inter(3, 3, polygons[tab].data(), polygons[other].data());
                if (std::fabs(area) > 1e-12)
                    ++overlaps;
            }
        }
        EXPECT_EQ(overlaps, 0) << "tabs over another piece or its tabs";
    }
}
