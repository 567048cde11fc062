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
    std::string clearance; // what the tab check says on standard error
};

GlueRun glue(vtkSmartPointer<vtkPolyData> part, vtkSmartPointer<TriangleData> flat)
{
    GlueArea area(part, testmesh::analysedQuietly(part), flat);
    GlueRun run;
    testing::internal::CaptureStdout();
    area.generateGlueActor();
    testing::internal::CaptureStderr();
    area.clearTabsOfFacesAndTabs();
    run.clearance = testing::internal::GetCapturedStderr();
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

// A tab as the glue-tab code draws it before any check: its base the whole flat copy of
// the edge on face t2, from the copy of the lower point id p to that of the higher q;
// its apex halfway between the edge middle and where t1's own vertex lands when t1 is
// unfolded onto that copy, away from t2's own vertex (o2). Found from the 3D model.
std::array<std::array<double, 3>, 3> fullTab(vtkPolyData *part, long long t1, vtkIdType e0, vtkIdType e1,
                                             const aPoint &p, const aPoint &q, const aPoint &o2)
{
    vtkNew<vtkIdList> ids;
    part->GetCellPoints(t1, ids);
    vtkIdType own1 = -1;
    for (vtkIdType j = 0; j < 3; ++j)
        if (ids->GetId(j) != e0 && ids->GetId(j) != e1)
            own1 = ids->GetId(j);
    double p0[3], p1[3], pa[3], u[3], v[3], n[3];
    part->GetPoint(e0, p0);
    part->GetPoint(e1, p1);
    part->GetPoint(own1, pa);
    for (int c = 0; c < 3; ++c) {
        u[c] = p1[c] - p0[c];
        v[c] = pa[c] - p0[c];
    }
    vtkMath::Cross(u, v, n);
    const double along = vtkMath::Dot(u, v) / vtkMath::Norm(u), height = vtkMath::Norm(n) / vtkMath::Norm(u);
    const double ex = q.x - p.x, ey = q.y - p.y, len = std::hypot(ex, ey);
    double nx = -ey / len, ny = ex / len;
    if (cross2(ex, ey, o2.x - p.x, o2.y - p.y) * cross2(ex, ey, nx, ny) > 0) {
        nx = -nx;
        ny = -ny;
    }
    const double tx = p.x + along * ex / len + height * nx, ty = p.y + along * ey / len + height * ny;
    return {{{p.x, p.y, p.z}, {q.x, q.y, q.z}, {(p.x + q.x + 2 * tx) / 4, (p.y + q.y + 2 * ty) / 4, p.z}}};
}

// Whether point x lies in the triangle (a, b, c), borders included within the tolerance.
bool inTriangle(const std::array<double, 3> &x, const std::array<std::array<double, 3>, 3> &t, double tolerance)
{
    const double whole = cross2(t[1][0] - t[0][0], t[1][1] - t[0][1], t[2][0] - t[0][0], t[2][1] - t[0][1]);
    for (int k = 0; k < 3; ++k) {
        const auto &a = t[(size_t)k], &b = t[(size_t)(k + 1) % 3];
        const double side = cross2(b[0] - a[0], b[1] - a[1], x[0] - a[0], x[1] - a[1]);
        if (side * whole < -tolerance * std::fabs(whole))
            return false;
    }
    return true;
}

// What the checks of a run found.
struct TabCheck {
    std::set<std::set<long long>> pairs; // {t1, t2} of every tab, and of every dropped one
    std::vector<long long> tabFaces;     // t2 of every tab in tab order
    int shortened = 0, dropped = 0;
};

// Checks what a person cutting and gluing relies on, for every tab of a run: it sits
// on the flat copy of a cut edge of a face t2 that is t1's 3D neighbour, on the side
// away from t2, as high as half of t1's height over that edge, or it is a smaller tab
// inside that one on the same base line; it carries t1's number and t1 carries the
// same number at its flat centre. A dropped tab's number lies inside t2.
TabCheck checkTabs(const GlueRun &run, vtkSmartPointer<vtkPolyData> part, vtkSmartPointer<TriangleData> flat)
{
    TabCheck found;
    vtkPolyData *tabs = polyDataOf(run.tabs);
    size_t tabNumbers = 0;
    while (tabNumbers < run.items.size() && run.items[tabNumbers].first.first == 0)
        ++tabNumbers;
    const size_t tabCount = (size_t)tabs->GetNumberOfCells();
    EXPECT_GE(tabNumbers, tabCount);

    std::map<long long, std::vector<double>> faceNumbers;
    for (size_t i = tabNumbers; i < run.items.size(); ++i) {
        EXPECT_EQ(run.items[i].first.first, 1);
        EXPECT_TRUE(faceNumbers.emplace(run.items[i].first.second, run.items[i].second).second)
            << "face numbered twice";
    }
    // The faces across a 3D edge from t1, with the ids of that edge.
    struct Across {
        long long face;
        vtkIdType own, e0, e1;
    };
    auto acrossFrom = [&](long long t1) {
        std::vector<Across> result;
        vtkNew<vtkIdList> ids1, ids2;
        part->GetCellPoints(t1, ids1);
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
            if (common.size() == 2)
                result.push_back({t, own, std::min(common[0], common[1]), std::max(common[0], common[1])});
        }
        return result;
    };
    auto checkFaceNumber = [&](long long t1) {
        ASSERT_TRUE(faceNumbers.count(t1));
        const aTriangle &face1 = flat->triangles[(size_t)t1];
        for (int c = 0; c < 3; ++c) {
            double centre = 0;
            for (const aPoint &p : face1.points)
                centre += (&p.x)[c] / 3;
            EXPECT_NEAR(faceNumbers[t1][(size_t)c], centre, 1e-9);
        }
    };

    for (size_t k = 0; k < tabCount && k < tabNumbers; ++k) {
        SCOPED_TRACE(testing::Message() << "tab " << k);
        EXPECT_EQ(tabs->GetCell((vtkIdType)k)->GetNumberOfPoints(), 3);
        const long long t1 = run.items[k].first.second;
        const vtkIdType cell = (vtkIdType)k;
        const auto a = corner(tabs, cell, 0), b = corner(tabs, cell, 1), m = corner(tabs, cell, 2);
        // The tab's corners are kept in single precision.
        double far = 1.0;
        for (const auto &p : {a, b, m})
            far = std::max({far, std::fabs(p[0]), std::fabs(p[1])});
        const double tolerance = 1e-6 * far;

        // The number on the face it is glued under, at that face's flat centre, and on
        // the tab at its centre.
        checkFaceNumber(t1);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(run.items[k].second[(size_t)c], (a[(size_t)c] + b[(size_t)c] + m[(size_t)c]) / 3, tolerance);

        // The face whose flat copy of a shared edge the tab's base lies along.
        long long t2 = -1;
        std::array<std::array<double, 3>, 3> full{};
        for (const Across &across : acrossFrom(t1)) {
            const aPoint *p = copyOf(flat->triangles[(size_t)across.face], across.e0);
            const aPoint *q = copyOf(flat->triangles[(size_t)across.face], across.e1);
            const double ex = q->x - p->x, ey = q->y - p->y, len = std::hypot(ex, ey);
            auto along = [&](const std::array<double, 3> &x) {
                return ((x[0] - p->x) * ex + (x[1] - p->y) * ey) / len;
            };
            auto off = [&](const std::array<double, 3> &x) {
                return std::fabs(cross2(ex, ey, x[0] - p->x, x[1] - p->y)) / len;
            };
            if (off(a) > tolerance || off(b) > tolerance || along(a) < -tolerance || along(b) > len + tolerance ||
                along(b) - along(a) < tolerance)
                continue;
            EXPECT_EQ(t2, -1) << "two faces under one tab";
            t2 = across.face;
            full = fullTab(part, t1, across.e0, across.e1, *p, *q,
                           *copyOf(flat->triangles[(size_t)across.face], across.own));
        }
        if (t2 == -1) {
            ADD_FAILURE() << "the tab lies along no edge of a neighbour of face " << t1;
            continue;
        }
        EXPECT_TRUE(found.pairs.insert({t1, t2}).second) << "edge with two tabs";
        found.tabFaces.push_back(t2);

        // As drawn, half as high as t1 over the edge on the side away from t2; or made
        // smaller: inside that tab, on the same base line.
        auto same = [&](const std::array<double, 3> &x, const std::array<double, 3> &y) {
            return std::hypot(x[0] - y[0], x[1] - y[1]) <= 4 * tolerance;
        };
        if (same(a, full[0]) && same(b, full[1]) && same(m, full[2]))
            continue;
        ++found.shortened;
        EXPECT_TRUE(inTriangle(m, full, 1e-6)) << "a smaller tab sticks out of the tab it replaces";
    }

    // A dropped tab: its number inside a face t2 across a cut edge from t1 that has no tab.
    for (size_t k = tabCount; k < tabNumbers; ++k) {
        const long long t1 = run.items[k].first.second;
        checkFaceNumber(t1);
        long long t2 = -1;
        for (const Across &across : acrossFrom(t1)) {
            const aTriangle &face = flat->triangles[(size_t)across.face];
            std::array<std::array<double, 3>, 3> corners;
            for (size_t c = 0; c < 3; ++c)
                corners[c] = {face.points[c].x, face.points[c].y, face.points[c].z};
            const std::array<double, 3> at = {run.items[k].second[0], run.items[k].second[1], 0};
            if (!found.pairs.count({t1, across.face}) && inTriangle(at, corners, -1e-9))
                t2 = across.face;
        }
        EXPECT_NE(t2, -1) << "the number " << t1 << " of a dropped tab lies in no neighbour of that face without a tab";
        found.pairs.insert({t1, t2});
        ++found.dropped;
    }
    return found;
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
        const TabCheck found = checkTabs(run, part, flat);
        EXPECT_EQ(found.pairs, cut);
        EXPECT_EQ(found.shortened + found.dropped, 0) << "no tab of this net lies over anything";
        EXPECT_EQ(run.clearance,
                  "Glue tabs of the part: 4 made, 0 shortened, 0 dropped to keep them off faces and tabs\n");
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

        const TabCheck found = checkTabs(cube.run, cube.part, cube.flat);
        EXPECT_EQ(found.pairs, cut);
        EXPECT_EQ(found.shortened + found.dropped, 0);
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
        const TabCheck found = checkTabs(u.run, u.part, u.flat);
        EXPECT_EQ(found.pairs, cutEdgesOf(u));
        EXPECT_GT(found.pairs.size(), 0u);
        const std::vector<long long> &tabFaces = found.tabFaces;
        // The line on standard error counts what the checks found.
        EXPECT_EQ(u.run.clearance, "Glue tabs of the part: " + std::to_string(found.tabFaces.size() + found.dropped) +
                                       " made, " + std::to_string(found.shortened) + " shortened, " +
                                       std::to_string(found.dropped) + " dropped to keep them off faces and tabs\n");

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
        // No tab over another piece or its tabs; none over a face or tab of its own piece
        // either, beyond what the single precision of its corners can leave.
        PolygonIntersect intersect;
        int overlaps = 0, ownOverlaps = 0;
        for (size_t tab = faces; tab < polygons.size(); ++tab) {
            const auto a = box(polygons[tab]);
            const double tabArea = std::fabs(intersect.inter(3, 3, polygons[tab].data(), polygons[tab].data()));
            for (size_t other = 0; other < polygons.size(); ++other) {
                const auto b = box(polygons[other]);
                if (other == tab || a[1] <= b[0] || b[1] <= a[0] || a[3] <= b[2] || b[3] <= a[2])
                    continue;
                const double area = std::fabs(intersect.inter(3, 3, polygons[tab].data(), polygons[other].data()));
                if (owner[other] != owner[tab] && area > 1e-12)
                    ++overlaps;
                else if (owner[other] == owner[tab] && area > 1e-3 * tabArea)
                    ++ownOverlaps;
            }
        }
        EXPECT_EQ(overlaps, 0) << "tabs over another piece or its tabs";
        EXPECT_EQ(ownOverlaps, 0) << "tabs over a face or tab of their own piece";
    }
}

namespace {

// A flat copy of a part with face f turned by angle about point (cx, cy) and moved by
// (dx, dy): a layout in which the part is cut where that face meets the others.
vtkSmartPointer<TriangleData> withFaceMoved(vtkSmartPointer<vtkPolyData> part, std::vector<long long> faces,
                                            double angle, double cx, double cy, double dx, double dy,
                                            vtkSmartPointer<TriangleData> flat = nullptr)
{
    if (!flat) {
        flat = vtkSmartPointer<TriangleData>::New();
        flat->intialWithPolydata(part);
    }
    for (long long f : faces)
        for (const aPoint &p : std::vector<aPoint>(flat->triangles[(size_t)f].points)) {
            const double x = p.x - cx, y = p.y - cy;
            flat->updatePosition(f, p.pointId,
                                 {cx + dx + x * std::cos(angle) - y * std::sin(angle),
                                  cy + dy + x * std::sin(angle) + y * std::cos(angle), p.z});
        }
    return flat;
}

std::vector<IAPoint> flatPolygon(const aTriangle &t)
{
    std::vector<IAPoint> polygon;
    for (const aPoint &p : t.points)
        polygon.push_back({p.x, p.y});
    return polygon;
}

std::vector<IAPoint> tabPolygon(vtkPolyData *tabs, vtkIdType k)
{
    std::vector<IAPoint> polygon;
    for (vtkIdType c = 0; c < 3; ++c) {
        const auto p = corner(tabs, k, c);
        polygon.push_back({p[0], p[1]});
    }
    return polygon;
}

double sharedArea(std::vector<IAPoint> a, std::vector<IAPoint> b)
{
    PolygonIntersect intersect;
    return std::fabs(intersect.inter((int)a.size(), (int)b.size(), a.data(), b.data()));
}

} // namespace

// Two faces of a flat square, face 0 below and face 1 above their edge from V (point 0)
// to W (point 1), laid out with face 1 turned about V: the cut edge opens a wedge, and
// the tab on face 1's copy of the edge (face 0 unfolded there, half as high) reaches
// from that copy down towards face 0. A wedge wider than the tab leaves it as drawn; a
// narrower one lowers it until it clears face 0; one too narrow for any smaller tab
// drops it, and its number stays inside face 1 beside the edge.
TEST(GlueArea, ATabOverAFaceOfItsPieceIsLoweredOrDropped)
{
    auto part = testmesh::fromLists({{0, 0, 0}, {1, 0, 0}, {0.5, -1, 0}, {0.5, 1, 0}}, {{0, 2, 1}, {0, 1, 3}});
    struct Case {
        double wedgeDegrees;
        double height; // of the tab left, as a share of the tab drawn; 0: dropped
        const char *clearance;
    } cases[] = {
        {60, 1.0, "1 made, 0 shortened, 0 dropped"},
        {30, 0.5, "1 made, 1 shortened, 0 dropped"},
        {3, 0.0, "1 made, 0 shortened, 1 dropped"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wedgeDegrees);
        const double angle = c.wedgeDegrees * M_PI / 180;
        auto flat = withFaceMoved(part, {1}, angle, 0, 0, 0, 0);
        const GlueRun run = glue(part, flat);
        EXPECT_EQ(run.clearance, std::string("Glue tabs of the part: ") + c.clearance +
                                     " to keep them off faces and tabs\n");
        vtkPolyData *tabs = polyDataOf(run.tabs);
        // The tab's number first, then face 0's number at its centre.
        ASSERT_EQ(run.items.size(), 2u);
        EXPECT_EQ(run.items[0].first, (std::pair<int, long long>{0, 0}));
        EXPECT_EQ(run.items[1].first, (std::pair<int, long long>{1, 0}));
        EXPECT_NEAR(run.items[1].second[0], 0.5, 1e-12);
        EXPECT_NEAR(run.items[1].second[1], -1.0 / 3, 1e-12);

        // Along face 1's copy of the edge, e, its apex over the edge middle, on face 0's
        // side: 0.5 high as drawn.
        const double ex = std::cos(angle), ey = std::sin(angle), nx = ey, ny = -ex;
        if (c.height > 0) {
            ASSERT_EQ(tabs->GetNumberOfCells(), 1);
            const std::array<double, 3> expected[3] = {
                {0, 0, 0}, {ex, ey, 0}, {0.5 * ex + 0.5 * c.height * nx, 0.5 * ey + 0.5 * c.height * ny, 0}};
            for (vtkIdType k = 0; k < 3; ++k)
                for (size_t xy = 0; xy < 2; ++xy)
                    EXPECT_NEAR(corner(tabs, 0, k)[xy], expected[k][xy], 1e-6) << "corner " << k;
            EXPECT_LT(sharedArea(tabPolygon(tabs, 0), flatPolygon(flat->triangles[0])), 1e-9);
            for (size_t xy = 0; xy < 2; ++xy)
                EXPECT_NEAR(run.items[0].second[xy], (expected[0][xy] + expected[1][xy] + expected[2][xy]) / 3, 1e-6);
        } else {
            EXPECT_EQ(tabs->GetNumberOfCells(), 0);
            // Halfway from the middle of the edge to the centre of face 1.
            const aTriangle &face1 = flat->triangles[1];
            for (size_t xy = 0; xy < 2; ++xy) {
                double centre = 0;
                for (const aPoint &p : face1.points)
                    centre += (xy == 0 ? p.x : p.y) / 3;
                const double middle = xy == 0 ? ex / 2 : ey / 2;
                EXPECT_NEAR(run.items[0].second[xy], (middle + centre) / 2, 1e-12);
            }
        }
    }
}

// Two pairs of faces, each cut apart along its shared edge, laid out so that the tab of
// the first pair (on face 1, pointing right) and that of the second (on face 3, pointing
// left) meet tip to tip over the gap between faces 1 and 3: the first stays as drawn,
// the second is lowered until the two no longer overlap.
TEST(GlueArea, OfTwoTabsOverEachOtherTheLaterIsLowered)
{
    auto part = testmesh::fromLists({{0, 0, 0}, {0, 1, 0}, {-1, 0.5, 0}, {1, 0.5, 0},           // first pair
                                     {0.8, 0, 0}, {0.8, 1, 0}, {1.8, 0.5, 0}, {-0.2, 0.5, 0}}, // second pair
                                    {{0, 3, 1}, {0, 1, 2}, {4, 5, 7}, {4, 6, 5}});
    // Faces 0 and 2 go far away; faces 1 and 3 stay, 0.8 apart.
    auto flat = withFaceMoved(part, {0}, 0, 0, 0, 10, 10);
    flat = withFaceMoved(part, {2}, 0, 0, 0, 20, 20, flat);
    const GlueRun run = glue(part, flat);
    EXPECT_EQ(run.clearance, "Glue tabs of the part: 2 made, 1 shortened, 0 dropped to keep them off faces and tabs\n");
    vtkPolyData *tabs = polyDataOf(run.tabs);
    ASSERT_EQ(tabs->GetNumberOfCells(), 2);
    const std::array<double, 3> expected[2][3] = {{{0, 0, 0}, {0, 1, 0}, {0.5, 0.5, 0}},
                                                  {{0.8, 0, 0}, {0.8, 1, 0}, {0.55, 0.5, 0}}};
    for (vtkIdType t = 0; t < 2; ++t)
        for (vtkIdType k = 0; k < 3; ++k)
            for (size_t xy = 0; xy < 2; ++xy)
                EXPECT_NEAR(corner(tabs, t, k)[xy], expected[t][k][xy], 1e-6) << "tab " << t << " corner " << k;
    EXPECT_LT(sharedArea(tabPolygon(tabs, 0), tabPolygon(tabs, 1)), 1e-9);
    // Drawn as made, the two tabs overlapped.
    EXPECT_GT(sharedArea({{0, 0}, {0, 1}, {0.5, 0.5}}, {{0.8, 0}, {0.8, 1}, {0.3, 0.5}}), 0.01);
}

// In small units a fixed slack let the rotation the wrong way match the edge, and the tab
// lay askew across the face it sits on: here face 1's copy of the edge runs 0.002 rad
// below the x axis, the edge a thousandth long.
TEST(GlueArea, ATabOfAModelInSmallUnitsLiesAlongItsEdge)
{
    auto part = testmesh::fromLists({{0, 0, 0}, {0.001, 0, 0}, {0.0005, 0.001, 0}, {0.0005, -0.001, 0}},
                                    {{0, 1, 2}, {0, 3, 1}});
    auto flat = withFaceMoved(part, {1}, -0.002, 0, 0, 0.005, 0);
    const GlueRun run = glue(part, flat);
    vtkPolyData *tabs = polyDataOf(run.tabs);
    ASSERT_EQ(tabs->GetNumberOfCells(), 1);
    const aTriangle &face1 = flat->triangles[1];
    for (vtkIdType k = 0; k < 2; ++k) {
        const aPoint *end = copyOf(face1, k);
        EXPECT_NEAR(corner(tabs, 0, k)[0], end->x, 1e-9) << "corner " << k;
        EXPECT_NEAR(corner(tabs, 0, k)[1], end->y, 1e-9) << "corner " << k;
    }
    EXPECT_EQ(run.clearance, "Glue tabs of the part: 1 made, 0 shortened, 0 dropped to keep them off faces and tabs\n");
}
