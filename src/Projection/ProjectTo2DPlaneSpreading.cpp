// Spreading: every piece of the part moved into a box of its own, the boxes laid out by the
// rectangle packer so that none overlaps another.
#include "Projection/ProjectTo2DPlane.h"

#include "Projection/binpack2d.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <numeric>

namespace {

// The packer's canvases, in the model's units; canvas k is laid to the right of canvas
// k - 1, so that pieces on different canvases never lie on top of each other.
const double kCanvasSide = 23000.0;
const double kCanvasCount = 2.0;
// The room a piece asks of the packer: its extent and a tenth more, to the right and above.
const double kMargin = 1.1;
// The packer's work grows about with the square of the number of boxes. Up to this many
// boxes it runs once; more are cut into groups of this many, taken in the order the packer
// takes boxes (widest first), and each group is packed on its own, which keeps the work
// linear in the number of pieces. The groups are then laid in rows, upright.
const size_t kGroupSize = 500;

// Where a box goes: the box's own point (u, v), 0 <= u <= w and 0 <= v <= h, lands on
// (tx, ty) plus (u, v), turned a quarter turn anticlockwise first when the box was turned.
struct Placement
{
    bool turned = false;
    double tx = 0.0;
    double ty = 0.0;
};

std::pair<double, double> apply(const Placement &p, double u, double v)
{
    return p.turned ? std::pair<double, double>{p.tx - v, p.ty + u} : std::pair<double, double>{p.tx + u, p.ty + v};
}

// [x0, y0, x1, y1] of a box of size w x h where it was placed.
std::vector<double> placedRectangle(const Placement &p, double w, double h)
{
    std::vector<double> r = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const auto &[u, v] : {std::pair<double, double>{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
        const auto [x, y] = apply(p, u, v);
        r[0] = std::min(r[0], x);
        r[1] = std::min(r[1], y);
        r[2] = std::max(r[2], x);
        r[3] = std::max(r[3], y);
    }
    return r;
}

// The corners of boxes laid upright in rows from (x0, 0): each row about as wide as the
// boxes would be laid as a square, and above the tallest box of the row below.
std::vector<std::pair<double, double>> layInRows(const std::vector<std::pair<double, double>> &sizes, double x0)
{
    double area = 0.0, widest = 0.0;
    for (const auto &[w, h] : sizes) {
        area += w * h;
        widest = std::max(widest, w);
    }
    const double rowWidth = std::max(widest, std::sqrt(area));
    std::vector<std::pair<double, double>> corners;
    double x = 0.0, y = 0.0, rowHeight = 0.0;
    for (const auto &[w, h] : sizes) {
        if (x > 0.0 && x + w > rowWidth) {
            x = 0.0;
            y += rowHeight;
            rowHeight = 0.0;
        }
        corners.emplace_back(x0 + x, y);
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    return corners;
}

// One packer run over boxes of finite, non-negative sizes; ids name the boxes in the report.
// Boxes that fit on no canvas are laid in rows to the right of the canvases in use, where
// they overlap nothing.
std::vector<Placement> packOnCanvases(const std::vector<std::pair<double, double>> &sizes, const std::vector<int> &ids)
{
    BinPack2D::ContentAccumulator<MyContent> placed;
    BinPack2D::ContentAccumulator<MyContent> remainder;
    const bool all = BinPack2D::PackBoxes(sizes, kCanvasSide, kCanvasSide, kCanvasCount, placed, remainder);
    std::cout << "Success : " << (all ? 1 : 0) << std::endl;
    std::printf("PLACED:\n");
    std::vector<Placement> where(sizes.size());
    double canvasesInUse = 0.0;
    for (BinPack2D::Content<MyContent> c : placed.contents) {
        const size_t k = static_cast<size_t>(c.content.sourceIndex);
        c.content.sourceIndex = ids[k];
        BinPack2D::PrintPlaced(c);
        const double x = c.coord.x + c.coord.z * kCanvasSide;
        // A turned box holds its piece turned a quarter turn: the piece's width now runs up.
        where[k] = c.rotated ? Placement{true, x + c.size.w, c.coord.y} : Placement{false, x, c.coord.y};
        canvasesInUse = std::max(canvasesInUse, c.coord.z + 1.0);
    }
    BinPack2D::PrintNotPlaced(remainder.contents);
    std::vector<std::pair<double, double>> left;
    for (const BinPack2D::Content<MyContent> &c : remainder.contents)
        left.push_back(sizes[static_cast<size_t>(c.content.sourceIndex)]);
    const std::vector<std::pair<double, double>> corners = layInRows(left, canvasesInUse * kCanvasSide);
    for (size_t j = 0; j < corners.size(); ++j) {
        const BinPack2D::Content<MyContent> &c = remainder.contents[j];
        const size_t k = static_cast<size_t>(c.content.sourceIndex);
        std::cout << "Moved clear of the canvases : " << c.content.label << ids[k] << " at " << corners[j].first << ", "
                  << corners[j].second << std::endl;
        where[k] = Placement{false, corners[j].first, corners[j].second};
    }
    return where;
}

// Places boxes of finite, non-negative sizes so that no two overlap.
std::vector<Placement> layOut(const std::vector<std::pair<double, double>> &sizes, const std::vector<int> &ids)
{
    if (sizes.size() <= kGroupSize)
        return packOnCanvases(sizes, ids);
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sizes[a].first > sizes[b].first || (sizes[a].first == sizes[b].first && sizes[a].second > sizes[b].second);
    });
    const size_t groups = (order.size() + kGroupSize - 1) / kGroupSize;
    std::cout << "Spreading " << sizes.size() << " boxes in " << groups << " groups." << std::endl;
    std::vector<Placement> where(sizes.size());
    std::vector<std::vector<size_t>> members(groups);
    std::vector<std::pair<double, double>> extents;
    for (size_t g = 0; g < groups; ++g) {
        std::vector<std::pair<double, double>> groupSizes;
        std::vector<int> groupMemberIds;
        for (size_t j = g * kGroupSize; j < std::min(order.size(), (g + 1) * kGroupSize); ++j) {
            members[g].push_back(order[j]);
            groupSizes.push_back(sizes[order[j]]);
            groupMemberIds.push_back(ids[order[j]]);
        }
        std::cout << "Group " << g << " :" << std::endl;
        const std::vector<Placement> local = packOnCanvases(groupSizes, groupMemberIds);
        // Every box of a group lies at x >= 0 and y >= 0 of the group's own frame.
        double width = 0.0, height = 0.0;
        for (size_t m = 0; m < local.size(); ++m) {
            const std::vector<double> r = placedRectangle(local[m], groupSizes[m].first, groupSizes[m].second);
            width = std::max(width, r[2]);
            height = std::max(height, r[3]);
            where[members[g][m]] = local[m];
        }
        extents.emplace_back(width, height);
    }
    const std::vector<std::pair<double, double>> corners = layInRows(extents, 0.0);
    for (size_t g = 0; g < groups; ++g) {
        std::cout << "Group " << g << " at " << corners[g].first << ", " << corners[g].second << std::endl;
        for (size_t k : members[g]) {
            where[k].tx += corners[g].first;
            where[k].ty += corners[g].second;
        }
    }
    return where;
}

double distance(const aPoint &a, const aPoint &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

const aPoint *copyOf(const aTriangle &t, long long pointId)
{
    for (const aPoint &p : t.points)
        if (p.pointId == pointId)
            return &p;
    return nullptr;
}

} // namespace

double ProjectTo2DPlane::longestSide(int face) const
{
    // The largest distance between two of the cell's points, its longest side for a triangle.
    double longest = 0.0;
    const InlineList<aPoint, 3> &points = originalTriangleData->triangles[static_cast<size_t>(face)].points;
    for (size_t a = 0; a < points.size(); ++a)
        for (size_t b = a + 1; b < points.size(); ++b)
            longest = std::max(longest, distance(points[a], points[b]));
    return longest;
}

bool ProjectTo2DPlane::meetInThePlane(int a, int b, double longest) const
{
    const aTriangle &ta = newTriangleData->triangles[static_cast<size_t>(a)];
    const aTriangle &tb = newTriangleData->triangles[static_cast<size_t>(b)];
    // Copies laid by one rigid placement agree to rounding; anything farther apart than
    // that, or farther than the glue tabs' own test of a joined edge, counts as apart.
    const double tolerance = std::min(1e-3, 1e-7 * longest);
    int shared = 0;
    for (const aPoint &p : ta.points) {
        if (copyOf(ta, p.pointId) != &p)
            continue;
        const aPoint *q = copyOf(tb, p.pointId);
        if (!q)
            continue;
        ++shared;
        if (!(distance(p, *q) <= tolerance))
            return false;
    }
    return shared == 2;
}

// Room for glue tabs. The glue tab of a cut edge sits on the edge as one face across it has
// it in the plane, and is the other face unfolded across that edge and pulled halfway back:
// its far corner lies halfway between the edge's midpoint and that face's unfolded third
// vertex. Both ends of the edge lie on the piece, and the third vertex lies no farther from
// the edge's midpoint than the unfolded face's longest side, so no point of a tab lies
// farther from its piece than half the longest side of the faces across its edge. The bound
// used: for every edge of a face of the piece that does not join it in the plane to the
// face across it (the face lies in another piece, or the two copies of the edge are apart),
// half the longest side of the larger of the two faces, whichever of them carries the tab;
// the piece's room is the largest such bound, plus a millionth for rounding.
std::vector<double> ProjectTo2DPlane::tabRoomOfPieces(const std::vector<std::set<int>> &pieces) const
{
    std::vector<double> room(pieces.size(), 0.0);
    const size_t n = static_cast<size_t>(numberOfTriangles);
    if (!meshModelData || !originalTriangleData || !newTriangleData || originalTriangleData->triangles.size() < n ||
        newTriangleData->triangles.size() < n)
        return room;
    std::vector<int> pieceOf(n, -1);
    for (size_t k = 0; k < pieces.size(); ++k)
        for (int f : pieces[k])
            if (isFace(f))
                pieceOf[static_cast<size_t>(f)] = static_cast<int>(k);
    std::vector<double> side(n);
    for (size_t f = 0; f < n; ++f)
        side[f] = longestSide(static_cast<int>(f));
    const CellNeighborTable &edgeNeighbors = meshModelData->edgeNeighborsRef();
    for (size_t f = 0; f < n && f < edgeNeighbors.size(); ++f) {
        const int k = pieceOf[f];
        if (k < 0)
            continue;
        for (long long g : edgeNeighbors[f]) {
            if (g < 0 || g >= static_cast<long long>(n))
                continue;
            const double longest = std::max(side[f], side[static_cast<size_t>(g)]);
            if (pieceOf[static_cast<size_t>(g)] == k && meetInThePlane(static_cast<int>(f), static_cast<int>(g), longest))
                continue;
            const double reach = 0.5 * longest;
            room[static_cast<size_t>(k)] = std::max(room[static_cast<size_t>(k)], reach * (1.0 + 1e-6));
        }
    }
    return room;
}

void ProjectTo2DPlane::spreadPieces(const std::vector<std::set<int>> &pieces)
{
    pieceBoxes.assign(pieces.size(), {0.0, 0.0, 0.0, 0.0});
    if (pieces.empty() || !newTriangleData)
        return;
    std::vector<aTriangle> &triangles = newTriangleData->triangles;

    // The extent of every piece, [minX, maxX, minY, maxY] over its faces' flat copies.
    std::vector<std::vector<double>> extents(pieces.size());
    for (size_t k = 0; k < pieces.size(); ++k) {
        double minX = std::numeric_limits<double>::infinity(), minY = minX;
        double maxX = -minX, maxY = -minX;
        for (int f : pieces[k])
            if (isFace(f))
                for (const aPoint &p : triangles[static_cast<size_t>(f)].points) {
                    if (!std::isfinite(p.x) || !std::isfinite(p.y))
                        continue;
                    minX = std::min(minX, p.x);
                    maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y);
                    maxY = std::max(maxY, p.y);
                }
        extents[k] = minX <= maxX ? std::vector<double>{minX, maxX, minY, maxY} : std::vector<double>{0.0, 0.0, 0.0, 0.0};
    }

    // Each box: the piece's extent with room for its tabs on every side, and the margin.
    const std::vector<double> room = tabRoomOfPieces(pieces);
    std::vector<std::pair<double, double>> sizes;
    std::vector<int> ids;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const std::vector<double> &e = extents[k];
        const double w = (e[1] - e[0]) * kMargin + 2.0 * room[k];
        const double h = (e[3] - e[2]) * kMargin + 2.0 * room[k];
        if (!std::isfinite(w) || !std::isfinite(h)) {
            std::cerr << "Piece " << k << " is too large to be spread: it stays where it was laid." << std::endl;
            pieceBoxes[k] = {e[0], e[2], e[1] - e[0], e[3] - e[2]};
            continue;
        }
        sizes.emplace_back(w, h);
        ids.push_back(static_cast<int>(k));
    }
    const std::vector<Placement> where = layOut(sizes, ids);

    // The piece's point (x, y) is (u, v) = (x - minX + room, y - minY + room) in its box.
    for (size_t j = 0; j < ids.size(); ++j) {
        const size_t k = static_cast<size_t>(ids[j]);
        const double originX = extents[k][0] - room[k], originY = extents[k][2] - room[k];
        for (int f : pieces[k])
            if (isFace(f))
                for (aPoint &p : triangles[static_cast<size_t>(f)].points) {
                    const auto [x, y] = apply(where[j], p.x - originX, p.y - originY);
                    p.x = x;
                    p.y = y;
                }
        const std::vector<double> r = placedRectangle(where[j], sizes[j].first, sizes[j].second);
        pieceBoxes[k] = {r[0], r[1], r[2] - r[0], r[3] - r[1]};
    }
}
