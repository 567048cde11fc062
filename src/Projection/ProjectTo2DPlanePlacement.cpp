#include "Projection/ProjectTo2DPlane.h"

#include <vtkTriangle.h>

#include <array>
#include <cmath>
#include <deque>
#include <iostream>

namespace {

using Vec3 = std::array<double, 3>;

Vec3 coords(const aPoint &p)
{
    return {p.x, p.y, p.z};
}

double distance(const aPoint &a, const aPoint &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The position of the first vertex copy of the triangle with that point id.
size_t vertexOf(const aTriangle &t, long long pointId)
{
    for (size_t k = 0; k < t.points.size(); ++k)
        if (t.points[k].pointId == pointId)
            return k;
    return 0;
}

// X turned about H by the angle w in the xy-plane, laid at z = 0.
Vec3 rotate(const Vec3 &X, const Vec3 &H, double w)
{
    return {H[0] + (X[0] - H[0]) * std::cos(w) - (X[1] - H[1]) * std::sin(w),
            H[1] + (X[0] - H[0]) * std::sin(w) + (X[1] - H[1]) * std::cos(w), 0.0};
}

// A turned point counts as landing on the target when it lies less than 1e-5 beyond it in
// each coordinate (signed differences, as the placement has always compared them).
bool landsOn(const Vec3 &candidate, const aPoint &target)
{
    return candidate[0] - target.x < 1e-5 && candidate[1] - target.y < 1e-5 && 0 - target.z < 1e-5;
}

void write(aPoint &copy, const Vec3 &p)
{
    copy.x = p[0];
    copy.y = p[1];
    copy.z = p[2];
}

// A few point ids, held without an allocation.
using Ids = InlineList<long long, 4>;

// The point ids of a triangle, ascending and without repeats.
Ids idSet(const aTriangle &t)
{
    Ids ids;
    for (const aPoint &p : t.points)
        ids.push_back(p.pointId);
    std::sort(ids.begin(), ids.end());
    ids.shorten(static_cast<size_t>(std::unique(ids.begin(), ids.end()) - ids.begin()));
    return ids;
}

} // namespace

double calculateAngleBetweenTwoNormals(double *a, double *b)
{
    const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    // A vector without length (a face without area) has no direction: no angle.
    if (la == 0 || lb == 0)
        return 0.0;
    for (int k = 0; k < 3; ++k) {
        a[k] /= la;
        b[k] /= lb;
    }
    // The angle of the normalised vectors, their lengths taken again.
    return calculateAngleBetweenTwoNormalsForSpanningTree(a, b);
}

int ccw(const double *p0, const double *p1, const double *p2)
{
    const double dx1 = p1[0] - p0[0], dy1 = p1[1] - p0[1];
    const double dx2 = p2[0] - p0[0], dy2 = p2[1] - p0[1];
    if (dx1 * dy2 > dy1 * dx2)
        return 1;
    if (dx1 * dy2 < dy1 * dx2)
        return -1;
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0)
        return -1;
    if (dx2 * dx2 + dy2 * dy2 > dx1 * dx1 + dy1 * dy1)
        return 1;
    return 0;
}

void ProjectTo2DPlane::calculateFirstNewCell(long long cell, int, double)
{
    if (!originalTriangleData || cell < 0 || cell >= static_cast<long long>(originalTriangleData->triangles.size()))
        return;
    const aTriangle &source = originalTriangleData->triangles[static_cast<size_t>(cell)];
    if (source.points.size() != 3)
        return;
    std::cout << "firstPointIndexList : " << source.points[0].pointId << ", " << source.points[1].pointId << ", "
              << source.points[2].pointId << std::endl;
    // Read and written by vertex position, so that a triangle naming one point twice still
    // has every copy laid flat.
    const aPoint &A = source.points[0], &B = source.points[1], &C = source.points[2];
    double ab[3] = {B.x - A.x, B.y - A.y, B.z - A.z};
    double ac[3] = {C.x - A.x, C.y - A.y, C.z - A.z};
    const double t = calculateAngleBetweenTwoNormals(ab, ac);
    const double lengthAB = distance(A, B), lengthAC = distance(A, C);
    const Vec3 P0 = {0.0, 0.0, 0.0};
    const Vec3 P1 = {lengthAB, 0.0, 0.0};
    const Vec3 P2 = {lengthAC * std::cos(t), lengthAC * std::sin(t), 0.0};
    aTriangle &flat = newTriangleData->triangles[static_cast<size_t>(cell)];
    write(flat.points[0], P0);
    write(flat.points[1], P1);
    write(flat.points[2], P2);
    totalProjectionArea += vtkTriangle::TriangleArea(P0.data(), P1.data(), P2.data());
}

double ProjectTo2DPlane::calculateNewPositionFrom(long long placed, long long cell)
{
    double largestX = 0.0;
    return placeAcrossEdge(placed, cell, largestX) ? largestX : 0.0;
}

bool ProjectTo2DPlane::placeAcrossEdge(long long placed, long long cell, double &largestX)
{
    const long long count = originalTriangleData ? static_cast<long long>(originalTriangleData->triangles.size()) : 0;
    if (placed < 0 || cell < 0 || placed >= count || cell >= count)
        return false;
    const aTriangle &source = originalTriangleData->triangles[static_cast<size_t>(cell)];
    const aTriangle &parentFlat = newTriangleData->triangles[static_cast<size_t>(placed)];

    // The point ids only in `cell`, only in `placed`, and in both.
    const Ids cellIds = idSet(source);
    const Ids placedIds = idSet(originalTriangleData->triangles[static_cast<size_t>(placed)]);
    Ids onlyCell, onlyPlaced, shared;
    std::set_difference(cellIds.begin(), cellIds.end(), placedIds.begin(), placedIds.end(), std::back_inserter(onlyCell));
    std::set_difference(placedIds.begin(), placedIds.end(), cellIds.begin(), cellIds.end(),
                        std::back_inserter(onlyPlaced));
    std::set_intersection(cellIds.begin(), cellIds.end(), placedIds.begin(), placedIds.end(),
                          std::back_inserter(shared));
    if (onlyCell.size() != 1 || onlyPlaced.size() != 1 || shared.size() != 2 || source.points.size() != 3 ||
        parentFlat.points.size() != 3) {
        std::cout << placed << "  --->  " << cell << std::endl;
        std::cout << onlyCell.size() << ", " << shared.size() << ", " << onlyPlaced.size() << std::endl;
        return false;
    }
    const long long s1 = shared[0], s2 = shared[1], a = onlyCell[0], q = onlyPlaced[0];

    // The face in a local frame: s1 at the origin, s2 on +x, and its apex on either side.
    const aPoint &S1 = source.points[vertexOf(source, s1)];
    const aPoint &S2 = source.points[vertexOf(source, s2)];
    const aPoint &A = source.points[vertexOf(source, a)];
    const double L = distance(S1, S2), M = distance(S1, A);
    double edge[3] = {S2.x - S1.x, S2.y - S1.y, S2.z - S1.z};
    double side[3] = {A.x - S1.x, A.y - S1.y, A.z - S1.z};
    const double theta = calculateAngleBetweenTwoNormals(edge, side);
    Vec3 H = {0.0, 0.0, 0.0};
    Vec3 E = {L, 0.0, 0.0};
    Vec3 F = {M * std::cos(theta), M * std::sin(theta), 0.0};
    Vec3 G = {M * std::cos(-theta), M * std::sin(-theta), 0.0};

    // The placed face's flat copies of the shared edge and of its third vertex.
    const aPoint &T1 = parentFlat.points[vertexOf(parentFlat, s1)];
    const aPoint &T2 = parentFlat.points[vertexOf(parentFlat, s2)];
    const Vec3 Q = coords(parentFlat.points[vertexOf(parentFlat, q)]);
    const Vec3 t1 = coords(T1);
    for (int k = 0; k < 3; ++k) {
        H[static_cast<size_t>(k)] += t1[static_cast<size_t>(k)];
        E[static_cast<size_t>(k)] += t1[static_cast<size_t>(k)];
        F[static_cast<size_t>(k)] += t1[static_cast<size_t>(k)];
        G[static_cast<size_t>(k)] += t1[static_cast<size_t>(k)];
    }

    // Turn the local edge onto the placed edge: by +phi or -phi, whichever lands on it.
    double placedEdge[3] = {T2.x - T1.x, T2.y - T1.y, T2.z - T1.z};
    double localEdge[3] = {E[0] - H[0], E[1] - H[1], E[2] - H[2]};
    const double phi = calculateAngleBetweenTwoNormals(placedEdge, localEdge);
    const Vec3 B = rotate(E, H, phi);
    const Vec3 D = rotate(E, H, -phi);
    Vec3 S2flat;
    double w;
    if (landsOn(B, T2)) {
        S2flat = B;
        w = phi;
    } else if (landsOn(D, T2)) {
        S2flat = D;
        w = -phi;
    } else {
        // Neither lands on it (a placed edge far from the plane or lost to rounding): say so,
        // and turn by the direction of the placed edge itself.
        std::cout << "$$$$$$$$$ there are something wrong $$$$$" << std::endl;
        w = std::atan2(T2.y - T1.y, T2.x - T1.x);
        S2flat = rotate(E, H, w);
    }
    const Vec3 C1 = rotate(F, H, w);
    const Vec3 C2 = rotate(G, H, w);
    // The flat layout lies in the plane z = 0.
    const Vec3 S1flat = {H[0], H[1], 0.0};

    // The apex goes to the side of the edge away from the placed face's third vertex; when
    // neither candidate turns differently (an apex on the edge line), say so: both are then
    // the same point on the line, and it stays there.
    const int k = ccw(S1flat.data(), S2flat.data(), Q.data());
    Vec3 apex = C1;
    if (ccw(S1flat.data(), S2flat.data(), C1.data()) != k)
        apex = C1;
    else if (ccw(S1flat.data(), S2flat.data(), C2.data()) != k)
        apex = C2;
    else
        std::cout << " Something wrong " << std::endl;

    double r = -1.0;
    for (double x : {S1flat[0], S2flat[0], apex[0]})
        if (x > r)
            r = x;

    aTriangle &flat = newTriangleData->triangles[static_cast<size_t>(cell)];
    write(flat.points[vertexOf(flat, s1)], S1flat);
    write(flat.points[vertexOf(flat, s2)], S2flat);
    write(flat.points[vertexOf(flat, a)], apex);
    totalProjectionArea += vtkTriangle::TriangleArea(S1flat.data(), S2flat.data(), apex.data());
    largestX = r;
    return true;
}

ProjectTo2DPlane::TreeAdjacency::TreeAdjacency(const UnfoldingTree &tree, int cellCount)
{
    const size_t n = static_cast<size_t>(std::max(0, cellCount));
    const auto valid = [&](const std::pair<int, int> &e) {
        return e.first >= 0 && e.second >= 0 && e.first < cellCount && e.second < cellCount;
    };
    start.assign(n + 1, 0);
    for (const auto &e : tree)
        if (valid(e)) {
            ++start[static_cast<size_t>(e.first) + 1];
            ++start[static_cast<size_t>(e.second) + 1];
        }
    for (size_t k = 0; k < n; ++k)
        start[k + 1] += start[k];
    faces.resize(static_cast<size_t>(start[n]));
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (const auto &e : tree)
        if (valid(e)) {
            faces[static_cast<size_t>(fill[static_cast<size_t>(e.first)]++)] = e.second;
            faces[static_cast<size_t>(fill[static_cast<size_t>(e.second)]++)] = e.first;
        }
}

int ProjectTo2DPlane::flattenAlongTree(const UnfoldingTree &tree, int firstCell, int cellCount)
{
    if (firstCell < 0 || firstCell >= cellCount || !newTriangleData ||
        cellCount > static_cast<int>(newTriangleData->triangles.size()))
        return -1;
    const TreeAdjacency adjacency(tree, cellCount);
    placementOrder.clear();
    failedEdges.clear();
    std::vector<char> visited(static_cast<size_t>(cellCount), 0);

    calculateFirstNewCell(firstCell, 0, 0.0);
    placementOrder.push_back(firstCell);
    visited[static_cast<size_t>(firstCell)] = 1;
    // Level by level from the first face; the children of a face in the order of the tree.
    std::deque<int> queue = {firstCell};
    while (!queue.empty()) {
        const int u = queue.front();
        queue.pop_front();
        for (const int *v = adjacency.begin(u); v != adjacency.end(u); ++v) {
            if (visited[static_cast<size_t>(*v)])
                continue;
            visited[static_cast<size_t>(*v)] = 1;
            double largestX = 0.0;
            if (!placeAcrossEdge(u, *v, largestX)) {
                // A face that cannot be laid across its edge starts a piece of its own.
                calculateFirstNewCell(*v, 0, 0.0);
                failedEdges.push_back({std::min(u, *v), std::max(u, *v)});
            }
            placementOrder.push_back(*v);
            queue.push_back(*v);
        }
    }
    // Faces the tree does not reach are laid flat on their own; they take no part in the
    // overlap records and each forms a piece of its own.
    for (int cell = 0; cell < cellCount; ++cell)
        if (!visited[static_cast<size_t>(cell)] && isFace(cell))
            calculateFirstNewCell(cell, 0, 0.0);
    return 0;
}
