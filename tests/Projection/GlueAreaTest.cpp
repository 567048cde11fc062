#include "Projection/GlueArea.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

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
    auto model = vtkSmartPointer<MeshModelData>::New();
    testing::internal::CaptureStdout();
    model->setMeshModelWithPolyData(part);
    testing::internal::GetCapturedStdout();
    GlueArea area(part, model, flat);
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
void checkTabs(const GlueRun &run, vtkSmartPointer<vtkPolyData> part, vtkSmartPointer<TriangleData> flat,
               std::set<std::set<long long>> &pairs)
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

        // The number on the face it is glued under, at that face's flat centre.
        ASSERT_TRUE(faceNumbers.count(t1));
        const aTriangle &face1 = flat->triangles[(size_t)t1];
        for (int c = 0; c < 3; ++c) {
            double centre = 0;
            for (const aPoint &p : face1.points)
                centre += (&p.x)[c] / 3;
            EXPECT_NEAR(faceNumbers[t1][(size_t)c], centre, 1e-9);
            EXPECT_NEAR(run.items[(size_t)k].second[(size_t)c], (a[(size_t)c] + b[(size_t)c] + m[(size_t)c]) / 3, 1e-6);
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
            if (std::hypot(p->x - a[0], p->y - a[1]) < 1e-6 && std::hypot(q->x - b[0], q->y - b[1]) < 1e-6) {
                EXPECT_EQ(t2, -1) << "two faces under one tab";
                t2 = t;
                own2 = own;
                e0 = common[0];
                e1 = common[1];
            }
        }
        ASSERT_NE(t2, -1);
        EXPECT_TRUE(pairs.insert({t1, t2}).second) << "edge with two tabs";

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
        EXPECT_NEAR(std::fabs(tabSide) / len, height1 / 2, 1e-6);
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
