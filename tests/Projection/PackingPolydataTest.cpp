#include "Projection/PackingPolydata.h"
#include "support/TestMeshes.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>

#include <algorithm>
#include <cstdio>
#include <limits>

using Nets = std::vector<vtkSmartPointer<vtkPolyData>>;

namespace {

const double kSheetWidth = 11200000.0;
const double kSheetHeight = 15660000.0;

// A flat w x h rectangle of two triangles with its lower left corner at (x, y).
vtkSmartPointer<vtkPolyData> rectangleNet(double x, double y, double w, double h)
{
    return testmesh::fromLists({{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}}, {{0, 1, 2}, {0, 2, 3}});
}

// A 3 x 3 net holding a vertex cell, a line cell, a polygon cell of two points and a
// triangle.
vtkSmartPointer<vtkPolyData> cellsOfEveryKind()
{
    auto net = testmesh::fromLists({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}, {{1, 2}, {0, 1, 2}});
    auto verts = vtkSmartPointer<vtkCellArray>::New();
    const vtkIdType vertex[1] = {2};
    verts->InsertNextCell(1, vertex);
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    const vtkIdType line[2] = {0, 1};
    lines->InsertNextCell(2, line);
    net->SetVerts(verts);
    net->SetLines(lines);
    return net;
}

struct Packed
{
    std::vector<vtkSmartPointer<TriangleData>> result;
    std::vector<long long> sources;
    std::vector<std::pair<double, double>> movements;
    std::vector<std::vector<double>> boxes;
    std::string out;
};

Packed pack(const Nets &nets)
{
    PackingPolydata packer;
    packer.setTheSourcePolydatas(nets);
    Packed p;
    testing::internal::CaptureStdout();
    p.result = packer.packing();
    std::fflush(stdout);
    p.out = testing::internal::GetCapturedStdout();
    p.sources = packer.getRegionIndexAfterPacking();
    p.movements = packer.getPackingMovement();
    p.boxes = packer.getOutputBoxes();
    return p;
}

// [minX, minY, maxX, maxY] over the vertex copies of a packed net; empty when it has none.
std::vector<double> extentOf(TriangleData *net)
{
    double lo[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double hi[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    bool any = false;
    for (const aTriangle &t : net->triangles)
        for (const aPoint &p : t.points) {
            lo[0] = std::min(lo[0], p.x);
            lo[1] = std::min(lo[1], p.y);
            hi[0] = std::max(hi[0], p.x);
            hi[1] = std::max(hi[1], p.y);
            any = true;
        }
    if (!any)
        return {};
    return {lo[0], lo[1], hi[0], hi[1]};
}

// What every packing must give: one result per net, each net's cells moved by exactly its
// recorded movement (so it keeps its shape), its recorded box where its points now lie,
// and no two nets overlapping.
void expectSoundPacking(const Nets &nets, const Packed &p)
{
    ASSERT_EQ(p.result.size(), nets.size());
    ASSERT_EQ(p.sources.size(), nets.size());
    ASSERT_EQ(p.movements.size(), nets.size());
    ASSERT_EQ(p.boxes.size(), nets.size());
    std::vector<long long> order = p.sources;
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(order[i], static_cast<long long>(i));

    for (size_t k = 0; k < p.result.size(); ++k) {
        SCOPED_TRACE("result " + std::to_string(k) + " of net " + std::to_string(p.sources[k]));
        vtkPolyData *net = nets[static_cast<size_t>(p.sources[k])];
        const auto [dx, dy] = p.movements[k];
        const auto &triangles = p.result[k]->triangles;
        ASSERT_EQ(static_cast<vtkIdType>(triangles.size()), net->GetNumberOfCells());
        for (size_t c = 0; c < triangles.size(); ++c) {
            EXPECT_EQ(triangles[c].cellId, static_cast<vtkIdType>(c));
            for (const aPoint &moved : triangles[c].points) {
                ASSERT_LT(moved.pointId, net->GetNumberOfPoints());
                double q[3];
                net->GetPoint(moved.pointId, q);
                EXPECT_EQ(moved.x, q[0] - dx);
                EXPECT_EQ(moved.y, q[1] - dy);
                EXPECT_EQ(moved.z, q[2]);
            }
        }
        // The recorded box holds the net's points: its corner is the moved box corner.
        const std::vector<double> &box = p.boxes[k];
        ASSERT_EQ(box.size(), 4u);
        double b[6];
        net->GetBounds(b);
        if (net->GetNumberOfPoints() > 0) {
            EXPECT_DOUBLE_EQ(box[0], b[0] - dx);
            EXPECT_DOUBLE_EQ(box[1], b[2] - dy);
            EXPECT_DOUBLE_EQ(box[2], b[1] - b[0]);
            EXPECT_DOUBLE_EQ(box[3], b[3] - b[2]);
        }
        const std::vector<double> extent = extentOf(p.result[k]);
        if (!extent.empty()) {
            EXPECT_GE(extent[0], box[0]);
            EXPECT_GE(extent[1], box[1]);
            EXPECT_LE(extent[2], box[0] + box[2]);
            EXPECT_LE(extent[3], box[1] + box[3]);
        }
    }
    // No two nets overlap: their moved points' extents share no interior.
    for (size_t a = 0; a < p.result.size(); ++a)
        for (size_t c = a + 1; c < p.result.size(); ++c) {
            const std::vector<double> e = extentOf(p.result[a]);
            const std::vector<double> f = extentOf(p.result[c]);
            if (e.empty() || f.empty())
                continue;
            const bool overlap = e[0] < f[2] && f[0] < e[2] && e[1] < f[3] && f[1] < e[3];
            EXPECT_FALSE(overlap) << "nets " << p.sources[a] << " and " << p.sources[c];
        }
}

} // namespace

TEST(PackingPolydata, EmptyListDoesNothing)
{
    const Packed p = pack({});
    EXPECT_EQ(p.out, "Do nothing about this situation!\n");
    EXPECT_TRUE(p.result.empty());
    EXPECT_TRUE(p.sources.empty());
    EXPECT_TRUE(p.movements.empty());
    EXPECT_TRUE(p.boxes.empty());
}

TEST(PackingPolydata, SingleNetMovesToTheOrigin)
{
    const Nets nets = {rectangleNet(-3, 7, 4, 2)};
    const Packed p = pack(nets);
    expectSoundPacking(nets, p);
    EXPECT_EQ(p.movements[0], (std::pair<double, double>(-3, 7)));
    EXPECT_EQ(p.boxes[0], (std::vector<double>{0, 0, 4, 2}));
    EXPECT_EQ(extentOf(p.result[0]), (std::vector<double>{0, 0, 4, 2}));
    EXPECT_NE(p.out.find("Points number inside region 0 number : 4\n"
                         "boundary box size : -3, 7, 1, 9 : 4 x 2\n"
                         "1 vs 1\n"
                         "Success : 1\n"
                         "PLACED:\n"
                         "\tbox  0 of size 4.000000x2.000000 at position 0.000000,0.000000,0.000000 rotated= no\n"
                         "Size of the placed boxes : 1\n"
                         "4, 2\n"
                         "NOT PLACED:\n"),
              std::string::npos)
        << p.out;
}

// Nets of several sizes, one with line and vertex cells, one with a stray point no cell
// uses, one without points, one with cells naming points it does not have.
TEST(PackingPolydata, NetsAreLaidSideBySideWidestFirstAndKeepTheirShape)
{
    auto strayPoint = rectangleNet(100, 100, 1, 1);
    strayPoint->GetPoints()->InsertNextPoint(97, 99, 0); // widens the box to 4 x 2
    const Nets nets = {
        rectangleNet(10, 20, 2, 5),
        rectangleNet(-5, -5, 6, 1),
        cellsOfEveryKind(),
        strayPoint,
        testmesh::fromLists({}, {}),
        testmesh::fromLists({}, {{0, 1, 2}}),
    };
    testing::internal::CaptureStderr();
    const Packed p = pack(nets);
    const std::string err = testing::internal::GetCapturedStderr();
    expectSoundPacking(nets, p);

    // Widest first; the result order follows the placement and maps back to the nets.
    EXPECT_EQ(p.sources, (std::vector<long long>{1, 3, 2, 0, 4, 5}));
    EXPECT_NE(p.out.find("Success : 1\n"), std::string::npos) << p.out;
    // Cells of one or two points keep just their copies, in the net's cell order
    // (vertices, lines, polygons), and the net still packs and moves.
    std::vector<std::vector<vtkIdType>> copies;
    for (const aTriangle &t : p.result[2]->triangles) {
        copies.emplace_back();
        for (const aPoint &q : t.points)
            copies.back().push_back(q.pointId);
    }
    EXPECT_EQ(copies, (std::vector<std::vector<vtkIdType>>{{2}, {0, 1}, {1, 2}, {0, 1, 2}}));
    // The nets without points have a zero box at a free corner, moved there by (-x, -y).
    for (size_t k : {4u, 5u}) {
        EXPECT_EQ(p.boxes[k][2], 0);
        EXPECT_EQ(p.boxes[k][3], 0);
        EXPECT_EQ(p.movements[k], (std::pair<double, double>(-p.boxes[k][0], -p.boxes[k][1])));
    }
    // The net naming missing points keeps one entry per cell, with no vertex read.
    ASSERT_EQ(p.result[5]->triangles.size(), 1u);
    EXPECT_TRUE(p.result[5]->triangles[0].points.empty());
    EXPECT_NE(err.find("Part net 5 has cells naming points it does not have"), std::string::npos) << err;
}

// A net on the second sheet, a net that fits only turned and nets that fit on no sheet
// are all kept and moved clear of the others; the nets are only ever translated.
TEST(PackingPolydata, NetsWithoutAnUprightPlaceAreMovedClearOfTheOthers)
{
    const Nets nets = {
        rectangleNet(5, 5, kSheetWidth, kSheetHeight),  // fills a sheet
        rectangleNet(0, 0, 1, 1),                       // small
        rectangleNet(-1, -1, 2e7, 2e7),                 // larger than a sheet both ways
        rectangleNet(0, 0, 15e6, 1e6),                  // fits a sheet only turned
        rectangleNet(0, 0, kSheetWidth, kSheetHeight),  // no sheet left for it
    };
    const Packed p = pack(nets);
    expectSoundPacking(nets, p);
    EXPECT_NE(p.out.find("Success : 0\n"), std::string::npos) << p.out;

    // The turned net's place went to nobody else, the first full-sheet net went to the
    // second sheet, which lies to the right of the first.
    EXPECT_EQ(p.sources, (std::vector<long long>{1, 0, 3, 2, 4}));
    EXPECT_EQ(p.boxes[0], (std::vector<double>{1e6, 0, 1, 1}));
    EXPECT_EQ(p.boxes[1], (std::vector<double>{kSheetWidth, 0, kSheetWidth, kSheetHeight}));
    // The others in a row to the right of both sheets, unturned.
    EXPECT_EQ(p.boxes[2], (std::vector<double>{2 * kSheetWidth, 0, 15e6, 1e6}));
    EXPECT_EQ(p.boxes[3], (std::vector<double>{2 * kSheetWidth + 15e6, 0, 2e7, 2e7}));
    EXPECT_EQ(p.boxes[4], (std::vector<double>{2 * kSheetWidth + 35e6, 0, kSheetWidth, kSheetHeight}));
    EXPECT_NE(p.out.find("NOT PLACED:\n\t     box  of size 15000000.000000x1000000.000000\n"), std::string::npos)
        << p.out;
}
