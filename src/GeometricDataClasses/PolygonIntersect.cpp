#include "GeometricDataClasses/PolygonIntersect.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Width of the grid in both directions, and its middle: grid values lie in
// -mid..+mid, which keeps every product below 2^56 and every sum inside 64 bits.
const double gamut = 500000000.0;
const double mid = gamut / 2;

// Rings of up to this many points live on the stack; larger polygons take the heap.
constexpr int stackRing = 16;

double min(double a, double b)
{
    return a < b ? a : b;
}

double max(double a, double b)
{
    return a > b ? a : b;
}

// Widens the box by every point, last point first.
void range(const IAPoint *points, int n, Box &box)
{
    for (int c = n - 1; c >= 0; --c) {
        box.minX = min(box.minX, points[c].x);
        box.maxX = max(box.maxX, points[c].x);
        box.minY = min(box.minY, points[c].y);
        box.maxY = max(box.maxY, points[c].y);
    }
}

// Twice the signed area of the triangle a, p, q (positive when counter-clockwise).
// Products in 64 bits from the 32-bit values; the two differences in 32 bits.
int64_t area(IPoint a, IPoint p, IPoint q)
{
    return int64_t(p.x) * q.y - int64_t(p.y) * q.x + int64_t(a.x) * (p.y - q.y) + int64_t(a.y) * (q.x - p.x);
}

// True when the open intervals overlap (touching intervals do not).
bool ovl(Rng p, Rng q)
{
    return p.low < q.high && q.low < p.high;
}

// A double known to be finite and inside the 32-bit range, rounded toward zero.
int32_t trunc32(double v)
{
    return static_cast<int32_t>(v);
}

bool finitePoints(const IAPoint *points, int n)
{
    for (int c = 0; c < n; ++c)
        if (!std::isfinite(points[c].x) || !std::isfinite(points[c].y))
            return false;
    return true;
}

} // namespace

double PolygonIntersect::inter(int na, int nb, const IAPoint *a, const IAPoint *b)
{
    areaSum = 0;
    Box box;
    box.minX = box.minY = std::numeric_limits<double>::max();
    box.maxX = box.maxY = -std::numeric_limits<double>::max();
    if (na < 3 || nb < 3)
        return 0;
    // A coordinate that is not a number cannot be put on the grid.
    if (!finitePoints(a, na) || !finitePoints(b, nb))
        return 0;
    range(a, na, box);
    range(b, nb, box);
    // A box without width or height holds no area; its scale would not be finite.
    if (!(box.maxX - box.minX > 0) || !(box.maxY - box.minY > 0))
        return 0;
    scaleX = gamut / (box.maxX - box.minX);
    scaleY = gamut / (box.maxY - box.minY);
    const double areaScale = scaleX * scaleY;
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || !std::isfinite(areaScale) || !(areaScale > 0))
        return 0;

    // One extra vertex closes each ring.
    Vertex stackA[stackRing + 1], stackB[stackRing + 1];
    std::vector<Vertex> heapA, heapB;
    Vertex *ringA = stackA, *ringB = stackB;
    if (na > stackRing) {
        heapA.resize(static_cast<size_t>(na) + 1);
        ringA = heapA.data();
    }
    if (nb > stackRing) {
        heapB.resize(static_cast<size_t>(nb) + 1);
        ringB = heapB.data();
    }
    fit(a, na, ringA, 0, box);
    fit(b, nb, ringB, 2, box);

    for (int j = 0; j < na; ++j)
        for (int k = 0; k < nb; ++k) {
            if (!ovl(ringA[j].rangeX, ringB[k].rangeX) || !ovl(ringA[j].rangeY, ringB[k].rangeY))
                continue;
            const int64_t a1 = -area(ringA[j].point, ringB[k].point, ringB[k + 1].point);
            const int64_t a2 = area(ringA[j + 1].point, ringB[k].point, ringB[k + 1].point);
            if ((a1 < 0) != (a2 < 0))
                continue;
            const int64_t a3 = area(ringB[k].point, ringA[j].point, ringA[j + 1].point);
            const int64_t a4 = -area(ringB[k + 1].point, ringA[j].point, ringA[j + 1].point);
            if ((a3 < 0) != (a4 < 0))
                continue;
            // Edges lying on one line give no crossing point.
            if (a1 + a2 == 0 || a3 + a4 == 0)
                continue;
            if (a1 < 0)
                cross(ringA[j], ringA[j + 1], ringB[k], ringB[k + 1], double(a1), double(a2), double(a3), double(a4));
            else
                cross(ringB[k], ringB[k + 1], ringA[j], ringA[j + 1], double(a3), double(a4), double(a1), double(a2));
        }
    inness(ringA, na, ringB, nb);
    inness(ringB, nb, ringA, na);
    return double(areaSum) / areaScale;
}

bool PolygonIntersect::trianglesApart(const IAPoint *a, const IAPoint *b)
{
    if (!finitePoints(a, 3) || !finitePoints(b, 3))
        return false;
    Box box;
    box.minX = box.minY = std::numeric_limits<double>::max();
    box.maxX = box.maxY = -std::numeric_limits<double>::max();
    range(a, 3, box);
    range(b, 3, box);
    if (!(box.maxX - box.minX > 0) || !(box.maxY - box.minY > 0))
        return false;
    const double sx = gamut / (box.maxX - box.minX), sy = gamut / (box.maxY - box.minY);
    if (!std::isfinite(sx) || !std::isfinite(sy))
        return false;
    // Both triangles in grid units, where the snapping moves every corner by less than 8
    // in x and in y, less than 12 in all. Every point of a triangle is a mean of its
    // corners, so every point of the snapped triangle lies less than 12 from the triangle:
    // triangles more than twice that apart stay apart once snapped, and their snapped
    // forms intersect in exactly nothing.
    const double shift = 12.0;
    const double margin = 4 * shift;
    double P[2][3][2];
    for (int k = 0; k < 3; ++k) {
        P[0][k][0] = (a[k].x - box.minX) * sx;
        P[0][k][1] = (a[k].y - box.minY) * sy;
        P[1][k][0] = (b[k].x - box.minX) * sx;
        P[1][k][1] = (b[k].y - box.minY) * sy;
    }
    // Triangles with corners at one place (faces meeting in the layout) are not apart:
    // said at once, before the edges are tried.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(P[0][i][0] - P[1][j][0]) <= margin && std::fabs(P[0][i][1] - P[1][j][1]) <= margin)
                return false;
    // A triangle lies on one side of the line along each of its edges; the other triangle
    // is farther from it than the margin when all its corners lie beyond that line, on the
    // other side, by more than the margin. The signed areas ex (u_y - p_y) - ey (u_x - p_x)
    // are the distances times the edge's length L; only edges of at least 10^4 are tried,
    // so that the rounding of these areas is a tiny part of a distance.
    for (int t = 0; t < 2; ++t)
        for (int e = 0; e < 3; ++e) {
            const double *p = P[t][e], *q = P[t][(e + 1) % 3], *r = P[t][(e + 2) % 3];
            const double ex = q[0] - p[0], ey = q[1] - p[1];
            const double length = std::sqrt(ex * ex + ey * ey);
            if (!(length > 1e4))
                continue;
            const double reach = margin * length;
            const auto side = [&](const double *u) { return ex * (u[1] - p[1]) - ey * (u[0] - p[0]); };
            const double own = side(r);
            if (!(std::fabs(own) > reach))
                continue;
            bool beyond = true;
            for (int k = 0; k < 3 && beyond; ++k) {
                const double d = side(P[1 - t][k]);
                beyond = own > 0 ? d < -reach : d > reach;
            }
            if (beyond)
                return true;
        }
    return false;
}

void PolygonIntersect::fit(const IAPoint *points, int n, Vertex *vertices, int fudge, Box box)
{
    // The fudge bits keep the two polygons' grid lines apart (bit 1 clear for one, set
    // for the other); bit 0 of x is the parity of the vertex index.
    for (int c = n - 1; c >= 0; --c) {
        vertices[c].point.x = (trunc32((points[c].x - box.minX) * scaleX - mid) & ~7) | fudge | (c & 1);
        vertices[c].point.y = (trunc32((points[c].y - box.minY) * scaleY - mid) & ~7) | fudge;
    }
    vertices[0].point.y += n & 1;
    vertices[n] = vertices[0];
    for (int c = n - 1; c >= 0; --c) {
        const IPoint p = vertices[c].point, q = vertices[c + 1].point;
        vertices[c].rangeX = p.x < q.x ? Rng{p.x, q.x} : Rng{q.x, p.x};
        vertices[c].rangeY = p.y < q.y ? Rng{p.y, q.y} : Rng{q.y, p.y};
        vertices[c].windingChange = 0;
    }
}

void PolygonIntersect::cntrib(int fromX, int fromY, int toX, int toY, int weight)
{
    areaSum += int64_t(toX - fromX) * weight * (toY + fromY) / 2;
}

void PolygonIntersect::cross(Vertex &a, Vertex &b, Vertex &c, Vertex &d, double a1, double a2, double a3,
                             double a4)
{
    const double r1 = a1 / (a1 + a2);
    const double r2 = a3 / (a3 + a4);
    // The piece of edge a-b from the crossing to b, and of edge c-d from d back to it.
    cntrib(trunc32(a.point.x + r1 * double(b.point.x - a.point.x)),
           trunc32(a.point.y + r1 * double(b.point.y - a.point.y)), b.point.x, b.point.y, 1);
    cntrib(d.point.x, d.point.y, trunc32(c.point.x + r2 * double(d.point.x - c.point.x)),
           trunc32(c.point.y + r2 * double(d.point.y - c.point.y)), 1);
    a.windingChange += 1;
    c.windingChange -= 1;
}

void PolygonIntersect::inness(Vertex *P, int nP, Vertex *Q, int nQ)
{
    // The winding number of Q around the first vertex of P, then along P's edges.
    int s = 0;
    const IPoint p = P[0].point;
    for (int c = nQ - 1; c >= 0; --c)
        if (Q[c].rangeX.low < p.x && p.x < Q[c].rangeX.high) {
            const bool up = area(p, Q[c].point, Q[c + 1].point) > 0;
            if (up == (Q[c].point.x < Q[c + 1].point.x))
                s += up ? -1 : 1;
        }
    for (int j = 0; j < nP; ++j) {
        if (s != 0)
            cntrib(P[j].point.x, P[j].point.y, P[j + 1].point.x, P[j + 1].point.y, s);
        s += P[j].windingChange;
    }
}
