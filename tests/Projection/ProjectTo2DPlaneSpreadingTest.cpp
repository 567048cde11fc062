// Spreading the pieces, the drawings of the flat layout, and the unfolding by regions.
#include "GeometricDataClasses/PolygonIntersect.h"
#include "Projection/ProjectTo2DPlane.h"
#include "Projection/UnfoldingFixture.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <string>

namespace {

using unfoldingtest::expectLaidFlatAndTrue;
using unfoldingtest::Unfolding;

using Rect = std::array<double, 4>; // minX, minY, maxX, maxY
using FlatTriangle = std::array<IAPoint, 3>;

FlatTriangle flatOf(const aTriangle &t)
{
    return {IAPoint{t.points[0].x, t.points[0].y}, IAPoint{t.points[1].x, t.points[1].y},
            IAPoint{t.points[2].x, t.points[2].y}};
}

Rect rectOf(const FlatTriangle &t)
{
    Rect r = {t[0].x, t[0].y, t[0].x, t[0].y};
    for (const IAPoint &p : t)
        r = {std::min(r[0], p.x), std::min(r[1], p.y), std::max(r[2], p.x), std::max(r[3], p.y)};
    return r;
}

Rect boxRect(const std::vector<double> &box)
{
    return {box[0], box[1], box[0] + box[2], box[1] + box[3]};
}

bool inside(const IAPoint &p, const Rect &r, double slack)
{
    return p.x >= r[0] - slack && p.x <= r[2] + slack && p.y >= r[1] - slack && p.y <= r[3] + slack;
}

// Open rectangles: sharing an edge is not overlapping.
bool overlap(const Rect &a, const Rect &b, double slack)
{
    return a[0] < b[2] - slack && b[0] < a[2] - slack && a[1] < b[3] - slack && b[1] < a[3] - slack;
}

double signedArea(const FlatTriangle &t)
{
    return 0.5 * ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y));
}

const aPoint *copyOf(const aTriangle &t, long long id)
{
    for (const aPoint &p : t.points)
        if (p.pointId == id)
            return &p;
    return nullptr;
}

// The glue tab of a cut edge as the glue step lays it: on `carrier`'s flat copy of the edge,
// its apex halfway between the edge's midpoint and the face `under` unfolded across the
// edge, away from the carrier. False when the two faces do not share exactly one edge.
bool tabOf(const aTriangle &carrier, const aTriangle &under3D, FlatTriangle &tab)
{
    std::vector<long long> shared;
    long long own = -1, carrierOwn = -1;
    for (const aPoint &p : under3D.points) {
        if (copyOf(carrier, p.pointId))
            shared.push_back(p.pointId);
        else
            own = p.pointId;
    }
    for (const aPoint &p : carrier.points)
        if (!copyOf(under3D, p.pointId))
            carrierOwn = p.pointId;
    if (shared.size() != 2 || own < 0 || carrierOwn < 0)
        return false;
    std::sort(shared.begin(), shared.end());
    const aPoint &S1 = *copyOf(under3D, shared[0]), &S2 = *copyOf(under3D, shared[1]), &A = *copyOf(under3D, own);
    const double edge = unfoldingtest::distance(S1, S2), side = unfoldingtest::distance(S1, A);
    if (edge == 0 || side == 0)
        return false;
    const double cosTheta = ((S2.x - S1.x) * (A.x - S1.x) + (S2.y - S1.y) * (A.y - S1.y) + (S2.z - S1.z) * (A.z - S1.z)) /
                            (edge * side);
    const double theta = std::acos(std::max(-1.0, std::min(1.0, cosTheta)));
    const aPoint &Q0 = *copyOf(carrier, shared[0]), &Q1 = *copyOf(carrier, shared[1]), &Q2 = *copyOf(carrier, carrierOwn);
    const double length = std::hypot(Q1.x - Q0.x, Q1.y - Q0.y);
    const double ex = (Q1.x - Q0.x) / length, ey = (Q1.y - Q0.y) / length;
    double nx = -ey, ny = ex;
    if ((Q2.x - Q0.x) * nx + (Q2.y - Q0.y) * ny > 0) {
        nx = -nx;
        ny = -ny;
    }
    const double tx = Q0.x + side * (std::cos(theta) * ex + std::sin(theta) * nx);
    const double ty = Q0.y + side * (std::cos(theta) * ey + std::sin(theta) * ny);
    tab = {IAPoint{Q0.x, Q0.y}, IAPoint{Q1.x, Q1.y}, IAPoint{(Q0.x + Q1.x + 2 * tx) / 4, (Q0.y + Q1.y + 2 * ty) / 4}};
    return true;
}

// An edge the glue step cuts: its two flat copies are not both within 0.001.
bool cutInThePlane(const aTriangle &a, const aTriangle &b)
{
    int joined = 0;
    for (const aPoint &p : a.points)
        if (const aPoint *q = copyOf(b, p.pointId))
            joined += unfoldingtest::distance(p, *q) < 0.001 ? 1 : 0;
    return joined != 2;
}

struct SpreadCase
{
    const char *name;
    testmesh::Poly (*make)();
    bool everyFaceApart; // every face a piece of its own, beyond one packer run's worth
};

TEST(ProjectTo2DPlaneSpreading, PiecesLieApartInTheirBoxesWithRoomForTheirTabs)
{
    const SpreadCase cases[] = {
        {"wavy height field", [] { return testmesh::heightField(16, 12, 1.6); }, false},
        {"jittered icosphere", [] { return testmesh::icosphere(3, 0.08, 7); }, false},
        {"regular icosphere", [] { return testmesh::icosphere(3); }, false},
        {"every face of a height field apart", [] { return testmesh::heightField(32, 32, 0.5); }, true},
    };
    for (const SpreadCase &c : cases) {
        SCOPED_TRACE(c.name);
        Unfolding u(c.make());
        const int n = static_cast<int>(u.model->getNumberOfElements());
        testing::internal::CaptureStdout();
        UnfoldingPathGenerator generator;
        const UnfoldingTree tree = generator.generateMinimumSpanningTree(u.model);
        ASSERT_EQ(u.unfolder.flattenAlongTree(tree, 0, n), 0);
        u.unfolder.recordOverlaps();
        std::vector<std::set<int>> pieces = u.unfolder.cutIntoPieces(tree, 0, n);
        if (c.everyFaceApart) {
            pieces.clear();
            for (int f = 0; f < n; ++f)
                pieces.push_back({f});
        }
        const std::vector<aTriangle> before = u.unfolder.getTheNewTriangleData()->triangles;
        u.unfolder.spreadPieces(pieces);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_GT(pieces.size(), 1u);
        EXPECT_NE(out.find("Success : 1"), std::string::npos);
        EXPECT_EQ(out.find("groups") != std::string::npos, c.everyFaceApart);

        const std::vector<aTriangle> &after = u.unfolder.getTheNewTriangleData()->triangles;
        expectLaidFlatAndTrue(u.unfolder, u.model);
        const auto &boxes = u.unfolder.getPieceBoxes();
        ASSERT_EQ(boxes.size(), pieces.size());
        std::vector<int> pieceOf(static_cast<size_t>(n), -1);
        for (size_t k = 0; k < pieces.size(); ++k)
            for (int f : pieces[k])
                pieceOf[static_cast<size_t>(f)] = static_cast<int>(k);

        double scale = 1.0;
        for (const auto &box : boxes)
            scale = std::max({scale, std::abs(box[0] + box[2]), std::abs(box[1] + box[3])});
        const double slack = 1e-12 * scale;

        // Boxes never overlap, and every face lies in its piece's box.
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b)
                ASSERT_FALSE(overlap(boxRect(boxes[a]), boxRect(boxes[b]), slack)) << "boxes " << a << ", " << b;
        for (int f = 0; f < n; ++f)
            for (const IAPoint &p : flatOf(after[static_cast<size_t>(f)]))
                ASSERT_TRUE(inside(p, boxRect(boxes[static_cast<size_t>(pieceOf[static_cast<size_t>(f)])]), slack))
                    << "face " << f;

        // Every piece moved as one body, turned at most, never mirrored: each of its points
        // keeps its distances to two points of the piece and its side of the line through them.
        for (const auto &piece : pieces) {
            const aPoint &a0 = before[static_cast<size_t>(*piece.begin())].points[0];
            const aPoint &b0 = before[static_cast<size_t>(*piece.begin())].points[1];
            const aPoint &a1 = after[static_cast<size_t>(*piece.begin())].points[0];
            const aPoint &b1 = after[static_cast<size_t>(*piece.begin())].points[1];
            for (int f : piece)
                for (size_t v = 0; v < 3; ++v) {
                    const aPoint &p0 = before[static_cast<size_t>(f)].points[v];
                    const aPoint &p1 = after[static_cast<size_t>(f)].points[v];
                    EXPECT_NEAR(unfoldingtest::distance(p0, a0), unfoldingtest::distance(p1, a1), 1e-9);
                    EXPECT_NEAR(unfoldingtest::distance(p0, b0), unfoldingtest::distance(p1, b1), 1e-9);
                    const double side0 = signedArea({IAPoint{a0.x, a0.y}, {b0.x, b0.y}, {p0.x, p0.y}});
                    const double side1 = signedArea({IAPoint{a1.x, a1.y}, {b1.x, b1.y}, {p1.x, p1.y}});
                    EXPECT_NEAR(side0, side1, 1e-9);
                }
        }

        // No face of one piece overlaps a face of another.
        PolygonIntersect intersect;
        std::vector<FlatTriangle> flat;
        std::vector<Rect> rects;
        for (const aTriangle &t : after) {
            flat.push_back(flatOf(t));
            rects.push_back(rectOf(flat.back()));
        }
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b) {
                if (pieceOf[static_cast<size_t>(a)] != pieceOf[static_cast<size_t>(b)] &&
                    overlap(rects[static_cast<size_t>(a)], rects[static_cast<size_t>(b)], 0.0)) {
                    ASSERT_EQ(intersect.inter(3, 3, flat[static_cast<size_t>(a)].data(), flat[static_cast<size_t>(b)].data()),
                              0.0)
                        << "faces " << a << ", " << b;
                }
            }

        // Every glue tab a cut edge can get, on either of its faces, lies in that face's
        // box, so no tab reaches another piece or its tabs.
        auto original = vtkSmartPointer<TriangleData>::New();
        original->intialWithPolydata(u.model->getPolyData());
        int tabs = 0;
        for (int a = 0; a < n; ++a)
            for (vtkIdType b : u.model->edgeNeighborsRef()[static_cast<size_t>(a)]) {
                const aTriangle &ta = after[static_cast<size_t>(a)], &tb = after[static_cast<size_t>(b)];
                if (!cutInThePlane(ta, tb))
                    continue;
                for (const auto &[carrier, under] : {std::pair<int, int>{a, static_cast<int>(b)}, {static_cast<int>(b), a}}) {
                    FlatTriangle tab;
                    if (!tabOf(after[static_cast<size_t>(carrier)], original->triangles[static_cast<size_t>(under)], tab))
                        continue;
                    ++tabs;
                    for (const IAPoint &p : tab)
                        ASSERT_TRUE(inside(p, boxRect(boxes[static_cast<size_t>(pieceOf[static_cast<size_t>(carrier)])]),
                                           slack))
                            << "tab on face " << carrier << " under " << under;
                }
            }
        EXPECT_GT(tabs, 0);
    }
}

// Right triangles laid flat from their right angle: extent w x h.
std::vector<std::array<double, 3>> rightTriangle(double w, double h, double z)
{
    return {{0, 0, z}, {w, 0, z}, {0, h, z}};
}

TEST(ProjectTo2DPlaneSpreading, TurnedBoxesTurnTheirPieceAndNoPieceIsLeftOnAnother)
{
    // Boxes ask for the extent and a tenth more. Piece 0 (box 22000 x 22500) takes the first
    // canvas's corner; piece 1 (box 1100 x 600) fits there only turned, right of piece 0;
    // piece 2 is as large as piece 0 and takes the second canvas; piece 3 (box 33000 wide)
    // fits on no canvas; piece 4 has no size at all.
    std::vector<std::array<double, 3>> points;
    std::vector<std::vector<vtkIdType>> cells;
    const double sizes[][2] = {{20000, 22500 / 1.1}, {1000, 600 / 1.1}, {20000, 22500 / 1.1}, {30000, 10}, {0, 0}};
    for (int k = 0; k < 5; ++k) {
        for (const auto &p : rightTriangle(sizes[k][0], sizes[k][1], 10.0 * k))
            points.push_back(p);
        cells.push_back({3 * k, 3 * k + 1, 3 * k + 2});
    }
    Unfolding u(testmesh::fromLists(points, cells));
    const std::string out = u.run();
    ASSERT_EQ(u.unfolder.getRegionsSetAfterCollisionDetection(),
              (std::vector<std::set<int>>{{0}, {1}, {2}, {3}, {4}}));
    expectLaidFlatAndTrue(u.unfolder, u.model);

    EXPECT_NE(out.find("Success : 0\n"), std::string::npos);
    EXPECT_NE(out.find("\tbox  0 of size 22000.000000x22500.000000 at position 0.000000,0.000000,0.000000 rotated= no\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\tbox  1 of size 600.000000x1100.000000 at position 22000.000000,0.000000,0.000000 "
                       "rotated=yes\n"),
              std::string::npos);
    EXPECT_NE(out.find("\tbox  2 of size 22000.000000x22500.000000 at position 0.000000,0.000000,1.000000 rotated= no\n"),
              std::string::npos);
    EXPECT_NE(out.find("NOT PLACED:\n\t     box  of size 33000.000000x11.000000\n"), std::string::npos);
    EXPECT_NE(out.find("Moved clear of the canvases : box 3 at 46000, 0\n"), std::string::npos);

    const auto &boxes = u.unfolder.getPieceBoxes();
    const auto &flat = u.unfolder.getTheNewTriangleData()->triangles;
    // The turned piece: its width now runs up, the same way round (not mirrored).
    const Rect turned = rectOf(flatOf(flat[1]));
    EXPECT_NEAR(turned[2] - turned[0], 600 / 1.1, 1e-9);
    EXPECT_NEAR(turned[3] - turned[1], 1000, 1e-9);
    // The second canvas lies right of the first, the piece that fits nowhere right of both.
    EXPECT_EQ(boxes[2][0], 23000.0);
    EXPECT_EQ(boxes[3][0], 46000.0);
    for (size_t k = 0; k < 5; ++k) {
        const FlatTriangle t = flatOf(flat[k]);
        EXPECT_GE(signedArea(t), 0.0) << k;
        for (const IAPoint &p : t)
            EXPECT_TRUE(inside(p, boxRect(boxes[k]), 1e-9)) << "piece " << k;
        for (size_t j = k + 1; j < 5; ++j)
            EXPECT_FALSE(overlap(boxRect(boxes[k]), boxRect(boxes[j]), 1e-9)) << k << ", " << j;
    }
}

TEST(ProjectTo2DPlaneSpreading, OnePieceGoesToTheOriginWithRoomForItsTabs)
{
    Unfolding u(testmesh::cube());
    const std::string out = u.run();
    EXPECT_NE(out.find("Success : 1\nPLACED:\n\tbox  0 of size "), std::string::npos) << out;
    EXPECT_NE(out.find(" at position 0.000000,0.000000,0.000000 rotated= no\nNOT PLACED:\n"), std::string::npos);
    // The cube's net must be glued shut along its cut edges: the tabs, reaching out by at
    // most half the longest side of a face (the diagonal of a side), get room on every side.
    Rect extent = rectOf(flatOf(u.unfolder.getTheNewTriangleData()->triangles[0]));
    for (const aTriangle &t : u.unfolder.getTheNewTriangleData()->triangles) {
        const Rect r = rectOf(flatOf(t));
        extent = {std::min(extent[0], r[0]), std::min(extent[1], r[1]), std::max(extent[2], r[2]),
                  std::max(extent[3], r[3])};
    }
    const Rect box = boxRect(u.unfolder.getPieceBoxes()[0]);
    const double room = std::sqrt(2.0) / 2;
    EXPECT_EQ(box[0], 0.0);
    EXPECT_EQ(box[1], 0.0);
    EXPECT_NEAR(extent[0], room, 1e-5);
    EXPECT_NEAR(extent[1], room, 1e-5);
    EXPECT_NEAR(box[2], extent[2] + 0.1 * (extent[2] - extent[0]) + room, 1e-5);
    EXPECT_NEAR(box[3], extent[3] + 0.1 * (extent[3] - extent[1]) + room, 1e-5);
}

TEST(ProjectTo2DPlaneSpreading, DrawingsAreBuiltWhenFirstAskedFor)
{
    Unfolding u(testmesh::cube(2.0));
    // The run says how many faces the labels are for, once, after the spreading; the
    // labels themselves are drawn only when asked for.
    const std::string out = u.run();
    const size_t said = out.find("Size of elements for labeling: 12\n");
    EXPECT_NE(said, std::string::npos) << out;
    EXPECT_EQ(out.find("Size of elements for labeling", said + 1), std::string::npos) << out;
    EXPECT_GT(said, out.find("NOT PLACED:")) << out;

    testing::internal::CaptureStdout();
    vtkSmartPointer<vtkActor> labels = u.unfolder.getLabelActor();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Size of elements for labeling: 12\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(u.unfolder.getLabelActor(), labels);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    auto *text = vtkPolyData::SafeDownCast(labels->GetMapper()->GetInput());
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->GetNumberOfPoints(), 0);
    double colour[3];
    labels->GetProperty()->GetColor(colour);
    EXPECT_EQ(colour[0], 1.0);
    EXPECT_EQ(colour[1], 0.0);

    vtkSmartPointer<vtkActor> tree = u.unfolder.getMSTActor();
    EXPECT_EQ(u.unfolder.getMSTActor(), tree);
    auto *lines = vtkPolyData::SafeDownCast(tree->GetMapper()->GetInput());
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetNumberOfLines(), 11);
    // The first line runs from the centre of the first tree pair's first face.
    const aTriangle &first = u.unfolder.getTheNewTriangleData()->triangles[static_cast<size_t>(
        u.unfolder.getFoldingPathVector()[0].first)];
    double start[3];
    lines->GetPoint(0, start);
    // The drawing's points are single precision.
    EXPECT_NEAR(start[0], (first.points[0].x + first.points[1].x + first.points[2].x) / 3, 1e-5);
    EXPECT_NEAR(start[1], (first.points[0].y + first.points[1].y + first.points[2].y) / 3, 1e-5);

    // A new run draws again when asked.
    u.run();
    testing::internal::CaptureStdout();
    EXPECT_NE(u.unfolder.getLabelActor(), labels);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(u.unfolder.getMSTActor(), tree);
}

TEST(ProjectTo2DPlaneSpreading, LabelsOfFacesWithoutAreaStayFinite)
{
    // No face has area: the labels have no size, and no coordinate becomes NaN.
    Unfolding u(testmesh::fromLists({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {{0, 1, 2}}));
    u.run();
    EXPECT_EQ(u.unfolder.getEdgeLength(), 0.0);
    testing::internal::CaptureStdout();
    auto *text = vtkPolyData::SafeDownCast(u.unfolder.getLabelActor()->GetMapper()->GetInput());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(text, nullptr);
    for (vtkIdType p = 0; p < text->GetNumberOfPoints(); ++p) {
        double x[3];
        text->GetPoint(p, x);
        EXPECT_TRUE(std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]));
    }
}

TEST(ProjectTo2DPlaneSpreading, NumberTextAndDistances)
{
    const struct
    {
        int value, base;
        const char *text;
    } cases[] = {
        {0, 10, "0"}, {-12, 10, "-12"}, {1234, 10, "1234"}, {255, 16, "ff"}, {34, 35, "y"},
        {INT_MIN, 10, "-2147483648"}, {7, 1, ""}, {7, 36, ""},
    };
    for (const auto &c : cases) {
        char buffer[40] = "untouched";
        EXPECT_STREQ(itoa(c.value, buffer, c.base), c.text) << c.value << " in base " << c.base;
    }
    EXPECT_EQ(distanceBetweenTwoPoint(3, 9), 0.0);
    EXPECT_EQ(distanceBetweenTwoPointByCoods({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_EQ(distanceBetweenTwoPointsFloat(0, 0, 0, 0, 3, 4), 5.0f);
}

// A flat grid of 7 x 7 unit squares, each split into faces 2 (7 j + i) and 2 (7 j + i) + 1.
int faceOf(int i, int j, int k)
{
    return 2 * (7 * j + i) + k;
}

TEST(ProjectTo2DPlaneSpreading, RegionsUnfoldEachFromItsSmallestCell)
{
    Unfolding u(testmesh::heightField(7, 7));
    std::set<long long> left, right;
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i)
            for (int k = 0; k < 2; ++k)
                (i < 3 ? left : right).insert(faceOf(i, j, k));
    u.unfolder.giveSegmentationResult({left, {}, right});
    const std::string out = u.run();
    EXPECT_NE(out.find("First cell : 0\nregionElements size : 42\n"), std::string::npos) << out.substr(0, 500);
    EXPECT_NE(out.find("First cell : 6\nregionElements size : 56\n"), std::string::npos);
    size_t placedAcross = 0;
    for (size_t at = out.find("Do not check collision."); at != std::string::npos;
         at = out.find("Do not check collision.", at + 1))
        ++placedAcross;
    EXPECT_EQ(placedAcross, 41u + 55u);
    // No tree, no pieces; every face laid true, both regions from the origin.
    EXPECT_TRUE(u.unfolder.getFoldingPathVector().empty());
    EXPECT_TRUE(u.unfolder.getRegionsSetAfterCollisionDetection().empty());
    expectLaidFlatAndTrue(u.unfolder, u.model);
    EXPECT_EQ(u.flat(0, 0).x, 0.0);
    EXPECT_EQ(u.flat(6, 0).x, 0.0);
    EXPECT_EQ(u.flat(6, 0).y, 0.0);

    // The largest x a face placed across an edge reached, and -1.0 for a region of one face.
    testing::internal::CaptureStdout();
    EXPECT_NEAR(u.unfolder.projectRegionToPlane(left, 0, 0, 0.0), 3.0, 1e-9);
    EXPECT_EQ(u.unfolder.projectRegionToPlane({5}, 5, 0, 0.0), -1.0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(u.unfolder.projectRegionToPlane({500}, 500, 0, 0.0), -1.0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a face of the part"), std::string::npos);
    testing::internal::GetCapturedStdout();
}

TEST(ProjectTo2DPlaneSpreading, RegionsPeelIntoRingsOutermostFirst)
{
    Unfolding u(testmesh::heightField(7, 7));
    // The middle 5 x 5 squares: rings of 16, 8 and 1 squares.
    std::set<long long> middle;
    for (int j = 1; j < 6; ++j)
        for (int i = 1; i < 6; ++i)
            for (int k = 0; k < 2; ++k)
                middle.insert(faceOf(i, j, k));
    // A strip along the border, all of whose faces touch the rest: one ring.
    std::set<long long> border;
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 2; ++k)
            border.insert(faceOf(i, 0, k));
    // The whole grid: nothing outside it, so it is one ring rather than no end.
    std::set<long long> all;
    for (int f = 0; f < 98; ++f)
        all.insert(f);
    u.unfolder.giveSegmentationResult({middle, border, all, {}});

    testing::internal::CaptureStdout();
    const auto rings = u.unfolder.getTheCenterCellForProjection(middle);
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(rings[0].size(), 32u);
    EXPECT_EQ(rings[1].size(), 16u);
    EXPECT_EQ(rings[2], (std::set<long long>{faceOf(3, 3, 0), faceOf(3, 3, 1)}));
    EXPECT_EQ(u.unfolder.getFirstCellFromCircleStrips(0), faceOf(3, 3, 0));
    EXPECT_EQ(u.unfolder.getTheCenterCellForProjection(border), (std::vector<std::set<long long>>{border}));
    EXPECT_EQ(u.unfolder.getTheCenterCellForProjection(all), (std::vector<std::set<long long>>{all}));
    EXPECT_EQ(u.unfolder.getFirstCellFromCircleStrips(3), -1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(u.unfolder.getFirstCellFromCircleStrips(4), -1);
    testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" Size of the region : 50\nPart element id : 16\n"), std::string::npos) << out.substr(0, 300);
    EXPECT_NE(out.find(" Size of the circle strips : 3\nSize of the strips generated for this region : 3\n"),
              std::string::npos);
}

} // namespace
