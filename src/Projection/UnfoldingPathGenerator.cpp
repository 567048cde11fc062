#include "Projection/UnfoldingPathGenerator.h"

#include "Projection/TextLine.h"

#include <vtkCellArray.h>
#include <vtkCellType.h>
#include <vtkFloatArray.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

namespace {

// The key a face starts with before any link reaches it.
const double unreachedKey = 2147483647.0;

struct TripleHash
{
    size_t operator()(const std::array<vtkIdType, 3> &t) const
    {
        size_t h = std::hash<vtkIdType>()(t[0]);
        h = h * 1000003u ^ std::hash<vtkIdType>()(t[1]);
        return h * 1000003u ^ std::hash<vtkIdType>()(t[2]);
    }
};

// The normal of a cell as three doubles; no length when the array has no tuple for it.
void cellNormal(vtkFloatArray *normals, vtkIdType cell, double out[3])
{
    out[0] = out[1] = out[2] = 0.0;
    if (normals && normals->GetNumberOfComponents() == 3 && cell < normals->GetNumberOfTuples())
        normals->GetTuple(cell, out);
}

// The weight of the link (i, j) in i's list, or -1 when the faces are not linked.
template <typename Graph>
double linkWeight(const Graph &adjacency, int i, int j)
{
    if (i < 0 || i >= static_cast<int>(adjacency.size()))
        return -1.0;
    for (const auto &link : adjacency[static_cast<size_t>(i)])
        if (link.first == j)
            return link.second;
    return -1.0;
}

// The three point ids of a triangle cell, copied (the cell array may hand out a
// buffer that the next call reuses).
void cellTriangle(vtkPolyData *polyData, vtkIdType cell, vtkIdType out[3])
{
    vtkIdType npts = 0;
    const vtkIdType *pts = nullptr;
    polyData->GetCellPoints(cell, npts, pts);
    for (int k = 0; k < 3; ++k)
        out[k] = k < npts ? pts[k] : -1;
}

// One link of the dual graph: the two faces, the length of their shared edge and the
// angle between their normals.
struct Link
{
    int i, j;
    double length, angle;
};

// The records as links, those naming a face outside 0..n-1 left out.
std::vector<Link> linksOf(const std::vector<AdjacencyRecord> &records, long long n)
{
    std::vector<Link> links;
    links.reserve(records.size());
    for (const AdjacencyRecord &record : records) {
        const int i = record.first[0], j = record.first[1];
        if (i < 0 || j < 0 || i >= n || j >= n)
            continue;
        links.push_back({i, j, record.second[0], record.second[1]});
    }
    return links;
}

double weightOf(const Link &link, double maxLength, double minLength, int modelType)
{
    const double lw = (maxLength - minLength == 0) ? 1.0 : 1 - (link.length - minLength) / (maxLength - minLength);
    // The seven-decimal constant, not pi: two opposite normals weigh 1.000000017.
    const double aw = link.angle / 3.1415926;
    if (modelType == 1)
        return aw;
    if (modelType == 2)
        return lw + aw;
    return lw;
}

// The weighted dual graph with every face's links in one block: face u's links are those
// naming u, in link order, each as (other face, weight).
class PackedDualGraph
{
public:
    PackedDualGraph(const std::vector<Link> &links, double maxLength, double minLength, long long n, int modelType)
        : start(static_cast<size_t>(std::max(0LL, n)) + 1, 0)
    {
        for (const Link &link : links) {
            ++start[static_cast<size_t>(link.i) + 1];
            ++start[static_cast<size_t>(link.j) + 1];
        }
        for (size_t u = 0; u + 1 < start.size(); ++u)
            start[u + 1] += start[u];
        entries.resize(start.back());
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (const Link &link : links) {
            const double weight = weightOf(link, maxLength, minLength, modelType);
            entries[next[static_cast<size_t>(link.i)]++] = {link.j, weight};
            entries[next[static_cast<size_t>(link.j)]++] = {link.i, weight};
        }
    }

    struct Links
    {
        const std::pair<int, double> *first, *last;
        const std::pair<int, double> *begin() const { return first; }
        const std::pair<int, double> *end() const { return last; }
    };
    size_t size() const { return start.size() - 1; }
    Links operator[](size_t u) const { return {entries.data() + start[u], entries.data() + start[u + 1]}; }

private:
    std::vector<size_t> start;
    std::vector<std::pair<int, double>> entries;
};

PackedDualGraph weighLinks(const std::vector<Link> &links, double maxLength, double minLength, long long n,
                           int modelType)
{
    return PackedDualGraph(links, maxLength, minLength, n, modelType);
}

template <typename Graph>
void printTree(const std::vector<int> &parent, long long V, const Graph &adjacency)
{
    // "Edge", two no-break spaces, one space, "Weight".
    std::printf("Edge\u00a0\u00a0 Weight\n");
    // Written a block of rows at a time, each row as the four printf calls
    //   " i = %d\t", "parent i = %d\t", "adjMatrix[i][parent[i]] = %f\n", "%d - %d\t%f \n"
    // would write it.
    TextLine rows(stdout);
    for (long long i = 1; i < V && i < static_cast<long long>(parent.size()); ++i) {
        const int p = parent[static_cast<size_t>(i)];
        const double w = linkWeight(adjacency, static_cast<int>(i), p);
        rows << " i = " << static_cast<int>(i) << "\tparent i = " << p << "\tadjMatrix[i][parent[i]] = ";
        rows.fixed(w) << '\n' << p << " - " << static_cast<int>(i) << '\t';
        rows.fixed(w) << " \n";
        if (i % 1024 == 0)
            rows.write();
    }
}

template <typename Graph>
UnfoldingTree primOver(long long V, const Graph &adjacency, int root)
{
    std::printf("V = %lld", V);
    const size_t count = static_cast<size_t>(std::max(0LL, V));
    std::vector<int> parent(count, 0);
    std::vector<double> key(count, unreachedKey);
    std::vector<char> inTree(count, 0);
    std::vector<char> hasParent(count, 0);
    PrimQueue candidates;
    if (root >= 0 && root < V && adjacency.size() >= count) {
        key[static_cast<size_t>(root)] = 0;
        parent[static_cast<size_t>(root)] = -1;
        candidates.push({0.0, root});
    }
    for (long long round = 0; round + 1 < V; ++round) {
        const int u = minKey(candidates, key, inTree);
        if (u < 0)
            break;
        inTree[static_cast<size_t>(u)] = 1;
        for (const auto &link : adjacency[static_cast<size_t>(u)]) {
            const size_t v = static_cast<size_t>(link.first);
            const double w = link.second;
            if (w != -1.0 && !inTree[v] && w < key[v]) {
                parent[v] = u;
                key[v] = w;
                hasParent[v] = 1;
                candidates.push({w, link.first});
            }
        }
    }
    printTree(parent, V, adjacency);

    UnfoldingTree tree;
    for (size_t l = 0; l < count; ++l)
        if (hasParent[l] && std::fabs(key[l] + 1) > 1e-5)
            tree.push_back({parent[l], static_cast<int>(l)});
    return tree;
}

} // namespace

bool isTriangleCell(vtkPolyData *polyData, vtkIdType cell)
{
    if (!polyData || cell < 0 || cell >= polyData->GetNumberOfCells())
        return false;
    const int type = polyData->GetCellType(cell);
    if (type != VTK_TRIANGLE && type != VTK_POLYGON && type != VTK_TRIANGLE_STRIP)
        return false;
    vtkIdType npts = 0;
    const vtkIdType *pts = nullptr;
    polyData->GetCellPoints(cell, npts, pts);
    return npts == 3;
}

std::vector<char> UnfoldingPathGenerator::linkableFaces(vtkPolyData *polyData)
{
    std::vector<char> linkable;
    if (!polyData)
        return linkable;
    const vtkIdType n = polyData->GetNumberOfCells();
    linkable.assign(static_cast<size_t>(n), 0);
    // Every triangle of three distinct points with its points sorted; among the faces of
    // the same three points only the first, which the later ones repeat, has an edge of
    // its own.
    std::vector<std::pair<std::array<vtkIdType, 3>, vtkIdType>> faces;
    faces.reserve(static_cast<size_t>(n));
    for (vtkIdType i = 0; i < n; ++i) {
        if (!isTriangleCell(polyData, i))
            continue;
        std::array<vtkIdType, 3> sorted;
        cellTriangle(polyData, i, sorted.data());
        std::sort(sorted.begin(), sorted.end());
        if (sorted[0] == sorted[1] || sorted[1] == sorted[2])
            continue;
        faces.push_back({sorted, i});
    }
    std::sort(faces.begin(), faces.end());
    for (size_t k = 0; k < faces.size(); ++k)
        if (k == 0 || faces[k].first != faces[k - 1].first)
            linkable[static_cast<size_t>(faces[k].second)] = 1;
    return linkable;
}

UnfoldingTree UnfoldingPathGenerator::generateMinimumSpanningTree(MeshModelData *model)
{
    vtkPolyData *surface = model ? model->getPolyData().GetPointer() : nullptr;
    const long long n = surface ? surface->GetNumberOfCells() : 0;
    dualGraphPolydata = vtkSmartPointer<vtkPolyData>::New();
    dualGraphPolydata->Allocate(1000, 1000);

    const std::vector<char> linkable = linkableFaces(surface);
    // The tree grows from face 0; a part whose first cells cannot be linked (a line, or a
    // triangle naming one point twice) grows from its first linkable face instead, or from
    // its first triangle when none can be linked.
    rootFace = -1;
    for (long long i = 0; i < n && rootFace < 0; ++i)
        if (linkable[static_cast<size_t>(i)])
            rootFace = static_cast<int>(i);
    for (long long i = 0; i < n && rootFace < 0; ++i)
        if (isTriangleCell(surface, i))
            rootFace = static_cast<int>(i);

    double minLength = std::numeric_limits<double>::max();
    double maxLength = std::numeric_limits<double>::min();
    std::vector<Link> links;
    if (n > 0) {
        const CellNeighborTable &neighbors = model->edgeNeighborsRef();
        vtkFloatArray *normals = model->getCellNormalDataFloat();
        links.reserve(static_cast<size_t>(n) * 3 / 2 + 1);
        const auto listed = [&](vtkIdType face, vtkIdType other) {
            const auto &list = neighbors[static_cast<size_t>(face)];
            return std::find(list.begin(), list.end(), other) != list.end();
        };
        for (vtkIdType i = 0; i < n && i < static_cast<vtkIdType>(neighbors.size()); ++i) {
            const auto &list = neighbors[static_cast<size_t>(i)];
            for (auto it = list.begin(); it != list.end(); ++it) {
                const vtkIdType j = *it;
                if (j < 0 || j >= n || j == i)
                    continue;
                // Each unordered pair once, the first time it is met: either earlier in
                // this list, or in the list of the lower face j.
                if (std::find(list.begin(), it, j) != it)
                    continue;
                if (j < i && j < static_cast<vtkIdType>(neighbors.size()) && listed(j, i))
                    continue;
                if (!linkable[static_cast<size_t>(i)] || !linkable[static_cast<size_t>(j)])
                    continue;

                vtkIdType pi[3], pj[3];
                cellTriangle(surface, i, pi);
                cellTriangle(surface, j, pj);
                vtkIdType s1 = -1, s2 = -1;
                int shared = 0;
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b)
                        if (pi[a] == pj[b]) {
                            (shared == 0 ? s1 : s2) = pi[a];
                            ++shared;
                        }
                // Faces sharing a single point are not joined across an edge.
                if (shared != 2)
                    continue;

                double p1[3], p2[3];
                surface->GetPoint(s1, p1);
                surface->GetPoint(s2, p2);
                const double length = std::sqrt((p1[0] - p2[0]) * (p1[0] - p2[0]) + (p1[1] - p2[1]) * (p1[1] - p2[1]) +
                                                (p1[2] - p2[2]) * (p1[2] - p2[2]));
                if (length < minLength)
                    minLength = length;
                if (length > maxLength)
                    maxLength = length;
                double ni3[3], nj3[3];
                cellNormal(normals, i, ni3);
                cellNormal(normals, j, nj3);
                const double angle = calculateAngleBetweenTwoNormalsForSpanningTree(ni3, nj3);
                links.push_back({static_cast<int>(i), static_cast<int>(j), length, angle});
            }
        }
    }
    // One line cell per link, in link order.
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    lines->AllocateExact(static_cast<vtkIdType>(links.size()), 2 * static_cast<vtkIdType>(links.size()));
    for (const Link &link : links) {
        const vtkIdType line[2] = {link.i, link.j};
        lines->InsertNextCell(2, line);
    }
    dualGraphPolydata->SetLines(lines);
    return primOver(n, weighLinks(links, maxLength, minLength, n, modelType), rootFace);
}

WeightedDualGraph UnfoldingPathGenerator::weighRecords(const std::vector<AdjacencyRecord> &records,
                                                       double maxLength, double minLength, long long n) const
{
    WeightedDualGraph adjacency(static_cast<size_t>(std::max(0LL, n)));
    for (const Link &link : linksOf(records, n)) {
        const double weight = weightOf(link, maxLength, minLength, modelType);
        adjacency[static_cast<size_t>(link.i)].push_back({link.j, weight});
        adjacency[static_cast<size_t>(link.j)].push_back({link.i, weight});
    }
    return adjacency;
}

UnfoldingTree UnfoldingPathGenerator::generateWightMatrixWith(const std::vector<AdjacencyRecord> &records,
                                                              double maxLength, double minLength, long long n)
{
    return primOver(n, weighLinks(linksOf(records, n), maxLength, minLength, n, modelType), rootFace);
}

int minKey(PrimQueue &candidates, const std::vector<double> &key, const std::vector<char> &inTree)
{
    // A key only ever drops, so the one entry of a face that still matches its key is live.
    while (!candidates.empty()) {
        const std::pair<double, int> top = candidates.top();
        candidates.pop();
        const size_t v = static_cast<size_t>(top.second);
        if (!inTree[v] && key[v] == top.first)
            return top.second;
    }
    return -1;
}

UnfoldingTree primMST(long long V, const WeightedDualGraph &adjacency, int root)
{
    return primOver(V, adjacency, root);
}

void printMST(const std::vector<int> &parent, long long V, const WeightedDualGraph &adjacency)
{
    printTree(parent, V, adjacency);
}

double calculateAngleBetweenTwoNormalsForSpanningTree(const double *a, const double *b)
{
    const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    // A face without a normal (no area) has no angle to its neighbour.
    if (la == 0 || lb == 0)
        return 0.0;
    double c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (la * lb);
    if (c < -1)
        c = -1;
    if (c > 1)
        c = 1;
    return std::acos(c);
}
