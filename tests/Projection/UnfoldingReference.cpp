/*
 * Provides straightforward versions of the unfolding steps, each meant to be run on small meshes.
 * tree weighs each pair of edge-neighbouring faces once by shared edge length and normal angle,
 * fills a dense face-by-face matrix (with -1 for no link) and grows Prim's tree from face 0.
 * placementOrder walks that tree breadth first, and overlapRecords checks each flattened triangle
 * in that order against the faces already placed. path and cuts pick tree edges to cut so that
 * overlapping pairs are separated. pieces splits the tree minus those cuts into connected groups,
 * sorted by quickSort through Partition.
 */
#include "Projection/UnfoldingReference.h"

#include "GeometricDataClasses/PolygonIntersect.h"

#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkPolyData.h>

#include <cmath>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <memory>

namespace reference {

UnfoldingTree tree(MeshModelData *model, int modelType)
{
    auto surface = vtkSmartPointer<vtkPolyData>::New();
    surface->DeepCopy(model->getPolyData());
    const long long n = surface->GetNumberOfCells();
    const std::vector<std::list<vtkIdType>> neighbors = model->getEdgeNeighborsVector();
    vtkFloatArray *normals = model->getCellNormalDataFloat();

    double minLength = std::numeric_limits<double>::max();
    double maxLength = std::numeric_limits<double>::min();
    std::vector<std::pair<std::vector<int>, std::vector<double>>> records;
    // Both orders of each pair go into `seen`, so every unordered neighbour pair is recorded once,
    // from whichever face is met first.
    std::set<std::pair<long long, long long>> seen;
    auto pi = vtkSmartPointer<vtkIdList>::New(), pj = vtkSmartPointer<vtkIdList>::New();
    for (long long i = 0; i < n; ++i)
        for (vtkIdType j : neighbors[static_cast<size_t>(i)]) {
            if (seen.count({i, j}))
                continue;
            seen.insert({i, j});
            seen.insert({j, i});
            surface->GetCellPoints(i, pi);
            surface->GetCellPoints(j, pj);
            vtkIdType s1 = -1, s2 = -1;
            bool first = true;
            // s1 takes the first point the two cells share and s2 the last one found after it; for
            // two triangles sharing an edge, these are the edge's two ends.
            for (vtkIdType a = 0; a < pi->GetNumberOfIds(); ++a)
                for (vtkIdType b = 0; b < pj->GetNumberOfIds(); ++b)
                    if (pi->GetId(a) == pj->GetId(b)) {
                        (first ? s1 : s2) = pi->GetId(a);
                        first = false;
                    }
            double p1[3], p2[3];
            surface->GetPoint(s1, p1);
            surface->GetPoint(s2, p2);
            const double length = std::sqrt((p1[0] - p2[0]) * (p1[0] - p2[0]) + (p1[1] - p2[1]) * (p1[1] - p2[1]) +
                                            (p1[2] - p2[2]) * (p1[2] - p2[2]));
            minLength = std::min(minLength, length);
            maxLength = std::max(maxLength, length);
            double ni[3], nj[3];
            normals->GetTuple(i, ni);
            normals->GetTuple(j, nj);
            // Each record holds the face pair, then the shared edge's length and the angle between
            // the two face normals.
            records.push_back({{int(i), int(j)}, {length, calculateAngleBetweenTwoNormalsForSpanningTree(ni, nj)}});
        }

    // The entry -1 marks pairs with no link; real weights are never negative, so the two cannot be
    // confused.
    std::vector<std::vector<double>> matrix(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), -1.0));
    for (const auto &r : records) {
        // Lengths are scaled so the longest edge weighs 0 and the shortest weighs 1; for example,
        // with lengths from 1 to 2, an edge of 1.5 weighs 0.5. If all lengths are equal, every
        // link weighs 1.
        const double lw = maxLength - minLength == 0 ? 1.0 : 1 - (r.second[0] - minLength) / (maxLength - minLength);
        const double aw = r.second[1] / 3.1415926;
        // Type 1 uses the angle weight alone, type 2 adds the length and angle weights, and any
        // other value uses the length weight alone.
        const double w = modelType == 1 ? aw : modelType == 2 ? lw + aw : lw;
        matrix[size_t(r.first[0])][size_t(r.first[1])] = w;
        matrix[size_t(r.first[1])][size_t(r.first[0])] = w;
    }

    // A face never reached keeps parent 0 and the starting key, which is how faces in other groups
    // come out.
    std::vector<int> parent(static_cast<size_t>(n), 0);
    std::vector<double> key(static_cast<size_t>(n), 2147483647.0);
    std::vector<bool> inTree(static_cast<size_t>(n), false);
    // An empty model returns here, before key[0] is touched.
    if (n == 0)
        return {};
    key[0] = 0;
    parent[0] = -1;
    for (long long round = 0; round < n - 1; ++round) {
        double least = 2147483647.0;
        long long u = -1;
        for (long long v = 0; v < n; ++v)
            if (!inTree[size_t(v)] && key[size_t(v)] < least) {
                least = key[size_t(v)];
                u = v;
            }
        // Once no reachable face is left, u stays -1 and the remaining rounds add nothing.
        if (u < 0)
            continue;
        inTree[size_t(u)] = true;
        for (long long v = 0; v < n; ++v) {
            const double w = matrix[size_t(u)][size_t(v)];
            // The test is strictly less than, so on equal weights a face keeps the first placed
            // face that offered it that weight. Together with the lowest-index choice above, this
            // gives the tie rule the generator test simulates.
            if (w != -1.0 && !inTree[size_t(v)] && w < key[size_t(v)]) {
                parent[size_t(v)] = int(u);
                key[size_t(v)] = w;
            }
        }
    }
    UnfoldingTree result;
    // This keeps only pairs whose matrix entry is not -1. For example, an unreached face has
    // parent 0 with entry -1, so it is dropped.
    for (long long l = 1; l < n; ++l)
        if (std::fabs(matrix[size_t(l)][size_t(parent[size_t(l)])] + 1) > 1e-5)
            result.push_back({parent[size_t(l)], int(l)});
    return result;
}

// Does a breadth-first walk over the tree's pairs in both directions; each face is appended once,
// when first seen, and faces not connected to firstCell never appear.
std::vector<int> placementOrder(const UnfoldingTree &tree, int firstCell, int cellCount)
{
    std::vector<std::list<int>> adjacency(static_cast<size_t>(cellCount));
    for (const auto &e : tree) {
        adjacency[size_t(e.first)].push_back(e.second);
        adjacency[size_t(e.second)].push_back(e.first);
    }
    std::vector<int> order = {firstCell};
    std::set<int> visited;
    std::deque<int> queue = {firstCell};
    while (!queue.empty()) {
        const int u = queue.front();
        queue.pop_front();
        visited.insert(u);
        for (int v : adjacency[size_t(u)])
            if (!visited.count(v)) {
                visited.insert(v);
                order.push_back(v);
                queue.push_back(v);
            }
    }
    return order;
}

std::vector<OverlapRecord> overlapRecords(TriangleData *flat, const std::vector<int> &order)
{
    // Returns the three flattened points of a face as 2D points for the intersection routine.
    const auto triangle = [&](int face) {
        std::vector<IAPoint> t;
        for (int k = 0; k < 3; ++k)
            t.push_back({flat->triangles[size_t(face)].points[size_t(k)].x,
                         flat->triangles[size_t(face)].points[size_t(k)].y});
        return t;
    };
    std::vector<OverlapRecord> records;
    std::set<long long> placed;
    for (int cell : order) {
        PolygonIntersect intersect;
        std::vector<IAPoint> A = triangle(cell);
        // `placed` is a set, so the earlier faces are visited in ascending face id rather than in
        // placement order; each record names the current cell first.
        for (long long c : placed) {
            std::vector<IAPoint> B = triangle(int(c));
            // Faces of opposite winding count by the magnitude of their overlap.
            const double ab = std::fabs(intersect.inter(3, 3, A.data(), B.data()));
            // The overlap of a face with itself is used as that face's area.
            const double aa = intersect.inter(3, 3, A.data(), A.data());
            const double bb = intersect.inter(3, 3, B.data(), B.data());
            // The plain rule: an overlap counts when its area is over a millionth of a unit.
            if (ab > 1e-6) {
                // The overlap as a percentage of each face's area; for example, an overlap of 0.25
                // on faces of area 0.5 and 1 gives 50 and 25.
                const double pa = ab / aa * 100, pb = ab / bb * 100;
                // Starting just below 0, p ends up as the larger of the two percentages.
                double p = -0.1;
                if (pa > p)
                    p = pa;
                if (pb > p)
                    p = pb;
                records.push_back({{cell, int(c)}, p});
            }
        }
        placed.insert(cell);
    }
    return records;
}

std::vector<int> path(const UnfoldingTree &tree, int from, int to)
{
    // The nodes are owned by this vector, so the parent pointers stay valid until the path is read
    // back.
    std::vector<std::unique_ptr<Node>> nodes;
    const auto make = [&](int face, Node *parent) {
        nodes.push_back(std::make_unique<Node>());
        nodes.back()->setIndexData(face);
        nodes.back()->parent = parent;
        return nodes.back().get();
    };
    // The faces met when scanning the tree list for a face, pair by pair and within a pair
    // first then second face, listed once up front (the scan itself would make the search
    // quadratic in the tree size for every pair).
    std::map<int, std::vector<int>> met;
    // Each tree pair is listed under both of its faces, so a face's tree neighbours are found with
    // one lookup.
    for (const auto &e : tree) {
        met[e.first].push_back(e.second);
        met[e.second].push_back(e.first);
    }
    std::set<int> visited;
    std::vector<Node *> stack = {make(from, nullptr)};
    while (!stack.empty()) {
        Node *u = stack.back();
        stack.pop_back();
        // A face is marked visited when popped. In a tree, no face can be reached twice, so
        // visiting is only a guard.
        visited.insert(u->getIndexData());
        for (int other : met[u->getIndexData()]) {
                if (visited.count(other))
                    continue;
                Node *o = make(other, u);
                stack.push_back(o);
                // The target is checked when it is pushed, so the search ends as soon as it is
                // seen. When from equals to, the target is already visited and is never matched,
                // so the result is empty.
                if (other == to) {
                    std::vector<int> result;
                    // The walk runs from `to` up the parent links and stops below the root, so the
                    // root `from` is appended separately, last.
                    for (Node *walk = o; walk->parent; walk = walk->parent)
                        result.push_back(walk->getIndexData());
                    result.push_back(from);
                    return result;
                }
            }
    }
    return {};
}

std::vector<std::pair<int, int>> cuts(const UnfoldingTree &tree, const std::vector<std::pair<int, int>> &pairs)
{
    std::vector<std::vector<int>> paths;
    for (const auto &p : pairs) {
        // A pair with no path between its faces adds nothing to cut.
        std::vector<int> found = path(tree, p.first, p.second);
        if (!found.empty())
            paths.push_back(found);
    }
    std::vector<std::pair<int, int>> result;
    // Each pass counts, over all remaining paths, how often each tree edge is used, cuts the most
    // used edge, and drops every path that crosses it. Each pass therefore removes at least one
    // path.
    while (!paths.empty()) {
        std::map<std::set<int>, int> edgeUseCount;
        for (const auto &p : paths)
            for (size_t k = 0; k + 1 < p.size(); ++k) {
                const std::set<int> key = {p[k], p[k + 1]};
                // The count so far for this edge, with -1 meaning it has not been seen yet.
                const int e = GetWithDef(edgeUseCount, key, -1);
                edgeUseCount[key] = e == -1 ? 1 : e + 1;
            }
        int best = -1;
        std::set<int> cut;
        for (const auto &entry : edgeUseCount)
            if (entry.second > best) {
                best = entry.second;
                cut = entry.first;
            }
        // Each cut is stored with the lower face first.
        result.push_back({*cut.begin(), *cut.rbegin()});
        std::vector<std::vector<int>> remaining;
        for (const auto &p : paths) {
            bool through = false;
            for (size_t k = 0; k + 1 < p.size(); ++k)
                through = through || std::set<int>{p[k], p[k + 1]} == cut;
            if (!through)
                remaining.push_back(p);
        }
        paths = remaining;
    }
    return result;
}

// Sorts the inclusive range from lo to hi. An empty list passes hi = -1, so nothing is done.
void quickSort(std::vector<std::set<int>> &v, int lo, int hi)
{
    if (lo < hi) {
        const int p = Partition(v, lo, hi);
        quickSort(v, lo, p - 1);
        quickSort(v, p + 1, hi);
    }
}

// Finds the connected groups of the tree with the cut edges removed. Every face from 0 to
// cellCount - 1 ends up in exactly one group, including faces absent from the tree, each of which
// becomes a group of its own.
std::vector<std::set<int>> pieces(const UnfoldingTree &tree, const std::vector<std::pair<int, int>> &cutList,
                                  int firstCell, int cellCount)
{
    std::set<std::set<int>> cutKeys;
    for (const auto &c : cutList)
        cutKeys.insert({c.first, c.second});
    std::vector<std::list<int>> adjacency(static_cast<size_t>(cellCount));
    for (const auto &e : tree)
        if (!cutKeys.count({e.first, e.second})) {
            adjacency[size_t(e.first)].push_back(e.second);
            adjacency[size_t(e.second)].push_back(e.first);
        }
    std::vector<std::set<int>> result;
    std::deque<int> queue = {firstCell};
    std::set<int> visited, piece, remaining;
    for (int f = 0; f < cellCount; ++f)
        remaining.insert(f);
    while (!queue.empty()) {
        const int u = queue.front();
        queue.pop_front();
        visited.insert(u);
        piece.insert(u);
        remaining.erase(u);
        for (int v : adjacency[size_t(u)])
            if (!visited.count(v)) {
                queue.push_back(v);
                // A face is taken out of `remaining` when queued, so it can never be picked again
                // as the start of a new group.
                remaining.erase(v);
                visited.insert(v);
                piece.insert(v);
            }
        if (queue.empty()) {
            result.push_back(piece);
            piece.clear();
            // When a group is finished, the walk restarts from the lowest face not yet in any
            // group.
            if (!remaining.empty())
                queue.push_back(*remaining.begin());
        }
    }
    quickSort(result, 0, int(result.size()) - 1);
    return result;
}

} // namespace reference
