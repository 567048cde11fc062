#include "ModelFileIO/FaceTriangulation.h"

#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkCellData.h>
#include <vtkFieldData.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolygon.h>
#include <vtkTriangleStrip.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <queue>
#include <unordered_map>
#include <utility>

namespace
{
using Point = std::array<double, 3>;
using Point2 = std::array<double, 2>;

// Tolerances, as fractions of the squared longest side of a polygon's bounding box (1 for
// a polygon scaled into the unit box).
// An outline whose Newell normal is shorter than this encloses no area.
const double flatOutline = 1e-10;
// A triangle that turns either way by less than this is taken as flat.
const double turnNoise = 1e-9;
// Two triangles overlap only where they cross by more than this: sides shared exactly meet
// with no overlap, and rounding elsewhere stays far below it.
const double overlapNoise = 1e-12;
// A flip is made only where the fourth corner lies inside the circle by more than this:
// corners on it leave the pair as it is, so the flips come to an end.
const double flipNoise = 1e-12;
// The triangles' area may differ from the outline's by this much: VTK's ear cut passes
// over corners within a millionth of the polygon's size of the one before.
const double areaNoise = 1e-6;

// Twice the signed area of the triangle (a, b, c): positive when it turns left.
double turn(const Point2 &a, const Point2 &b, const Point2 &c)
{
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

double dot(const Point2 &o, const Point2 &a, const Point2 &b)
{
    return (a[0] - o[0]) * (b[0] - o[0]) + (a[1] - o[1]) * (b[1] - o[1]);
}

// Whether the closed segments [a, b] and [c, d] have a point in common.
bool segmentsMeet(const Point2 &a, const Point2 &b, const Point2 &c, const Point2 &d)
{
    const double ab_c = turn(a, b, c), ab_d = turn(a, b, d), cd_a = turn(c, d, a), cd_b = turn(c, d, b);
    if (((ab_c > 0 && ab_d < 0) || (ab_c < 0 && ab_d > 0)) && ((cd_a > 0 && cd_b < 0) || (cd_a < 0 && cd_b > 0)))
        return true;
    // An end of one on the other.
    return (ab_c == 0 && dot(c, a, b) <= 0) || (ab_d == 0 && dot(d, a, b) <= 0) || (cd_a == 0 && dot(a, c, d) <= 0) ||
           (cd_b == 0 && dot(b, c, d) <= 0);
}

// A polygon's corners moved and scaled into the unit box (its longest side from 0 to 1),
// so that the tolerances are fractions of its size and no product overflows. False when a
// coordinate is not a finite number.
bool normalise(const std::vector<Point> &corners, std::vector<Point> &unit)
{
    Point low = corners[0], high = corners[0];
    for (const Point &c : corners)
        for (int k = 0; k < 3; ++k) {
            if (!std::isfinite(c[k]))
                return false;
            low[k] = std::min(low[k], c[k]);
            high[k] = std::max(high[k], c[k]);
        }
    // Halves, so that no difference overflows.
    double halfSide = 0;
    for (int k = 0; k < 3; ++k)
        halfSide = std::max(halfSide, high[k] / 2 - low[k] / 2);
    unit.resize(corners.size());
    for (size_t i = 0; i < corners.size(); ++i)
        for (int k = 0; k < 3; ++k)
            unit[i][k] = halfSide > 0 ? (corners[i][k] / 2 - low[k] / 2) / halfSide : 0;
    return true;
}

// A polygon's corners laid into the plane of its Newell normal, one place for each visit
// of a corner, turned so that the outline winds anticlockwise round what it encloses.
struct FlatOutline
{
    std::vector<Point2> corners;
    double doubleArea = 0; // twice the enclosed area, each part counted by its winding
    bool flat = true;      // no area enclosed, so no plane: corners is left empty
};

// Lays corners of the unit box into the plane of their Newell normal.
void flatten(const std::vector<Point> &unit, FlatOutline &outline)
{
    const size_t n = unit.size();
    double normal[3] = {0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        const Point &a = unit[i], &b = unit[(i + 1) % n];
        normal[0] += (a[1] - b[1]) * (a[2] + b[2]);
        normal[1] += (a[2] - b[2]) * (a[0] + b[0]);
        normal[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    outline.corners.clear();
    outline.doubleArea = 0;
    outline.flat = !(length > flatOutline);
    if (outline.flat)
        return;
    for (double &c : normal)
        c /= length;
    // Axes u and v across the normal, u x v = normal: the outline winds anticlockwise.
    int least = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(normal[k]) < std::fabs(normal[least]))
            least = k;
    double u[3] = {0, 0, 0};
    u[least] = 1;
    const double along = normal[least];
    double norm = 0;
    for (int k = 0; k < 3; ++k) {
        u[k] -= along * normal[k];
        norm += u[k] * u[k];
    }
    norm = std::sqrt(norm);
    for (double &c : u)
        c /= norm;
    const double v[3] = {normal[1] * u[2] - normal[2] * u[1], normal[2] * u[0] - normal[0] * u[2],
                         normal[0] * u[1] - normal[1] * u[0]};
    outline.corners.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Point &d = unit[i];
        outline.corners[i] = {d[0] * u[0] + d[1] * u[1] + d[2] * u[2], d[0] * v[0] + d[1] * v[1] + d[2] * v[2]};
    }
    for (size_t i = 1; i + 1 < n; ++i)
        outline.doubleArea += turn(outline.corners[0], outline.corners[i], outline.corners[i + 1]);
}

// Whether an outline (in the unit box) that encloses no area in sum encloses none at
// all: its corners lie on one line, or it runs along each of its edges as often one way
// as back. Otherwise parts of it wind round opposite ways (a figure of eight), and no
// triangles cover it.
bool enclosesNothing(const std::vector<Point> &unit)
{
    const size_t n = unit.size();
    auto difference = [](const Point &a, const Point &b) { return Point{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    // On one line: every corner near the line from the first to the one farthest from it.
    size_t far = 0;
    double farthest = 0;
    for (size_t i = 1; i < n; ++i) {
        const Point d = difference(unit[i], unit[0]);
        const double squared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        if (squared > farthest) {
            farthest = squared;
            far = i;
        }
    }
    const Point line = difference(unit[far], unit[0]);
    bool straight = true;
    for (size_t i = 1; i < n && straight; ++i) {
        const Point d = difference(unit[i], unit[0]);
        const Point c = {d[1] * line[2] - d[2] * line[1], d[2] * line[0] - d[0] * line[2],
                         d[0] * line[1] - d[1] * line[0]};
        straight = (c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) <= flatOutline * farthest;
    }
    if (straight)
        return true;
    // Each edge walked as often one way as back.
    std::map<std::pair<Point, Point>, long> walked;
    for (size_t i = 0; i < n; ++i) {
        const Point &a = unit[i], &b = unit[(i + 1) % n];
        if (a != b)
            walked[a < b ? std::make_pair(a, b) : std::make_pair(b, a)] += a < b ? 1 : -1;
    }
    return std::all_of(walked.begin(), walked.end(), [](const auto &edge) { return edge.second == 0; });
}

// Whether two triangles, anticlockwise, overlap inside: no side of either has the other
// wholly on its outer side.
bool interiorsOverlap(const Point2 *const first[3], const Point2 *const second[3])
{
    for (const Point2 *const *t : {first, second}) {
        const Point2 *const *other = t == first ? second : first;
        for (int i = 0; i < 3; ++i) {
            const Point2 &a = *t[i], &b = *t[(i + 1) % 3];
            if (turn(a, b, *other[0]) <= overlapNoise && turn(a, b, *other[1]) <= overlapNoise &&
                turn(a, b, *other[2]) <= overlapNoise)
                return false;
        }
    }
    return true;
}

// Whether triangles (three places in the outline each) cover what the outline encloses
// exactly once: none turns the other way, together they make up its area, and no two
// overlap. (Triangles cut off one by one from the outline, each taking two of its edges
// and leaving the third, cover each point as often as the outline winds round it: they
// overlap only where it winds round twice.)
bool coversOnce(const FlatOutline &outline, const vtkIdType *triangles, size_t count)
{
    const std::vector<Point2> &p = outline.corners;
    double sum = 0;
    for (size_t t = 0; t < count; ++t) {
        const double area = turn(p[triangles[3 * t]], p[triangles[3 * t + 1]], p[triangles[3 * t + 2]]);
        if (area < -turnNoise)
            return false;
        sum += area;
    }
    if (!(std::fabs(sum - outline.doubleArea) <= areaNoise))
        return false;
    // The pairs whose boxes overlap, found by a sweep along the first axis.
    std::vector<std::array<double, 4>> boxes(count); // low x, high x, low y, high y
    for (size_t t = 0; t < count; ++t) {
        const Point2 &a = p[triangles[3 * t]], &b = p[triangles[3 * t + 1]], &c = p[triangles[3 * t + 2]];
        boxes[t] = {std::min({a[0], b[0], c[0]}), std::max({a[0], b[0], c[0]}), std::min({a[1], b[1], c[1]}),
                    std::max({a[1], b[1], c[1]})};
    }
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a][0] < boxes[b][0]; });
    for (size_t i = 0; i < count; ++i) {
        const size_t s = order[i];
        const Point2 *first[3] = {&p[triangles[3 * s]], &p[triangles[3 * s + 1]], &p[triangles[3 * s + 2]]};
        for (size_t j = i + 1; j < count && boxes[order[j]][0] < boxes[s][1]; ++j) {
            const size_t t = order[j];
            if (boxes[t][2] >= boxes[s][3] || boxes[s][2] >= boxes[t][3])
                continue;
            const Point2 *second[3] = {&p[triangles[3 * t]], &p[triangles[3 * t + 1]], &p[triangles[3 * t + 2]]};
            if (interiorsOverlap(first, second))
                return false;
        }
    }
    return true;
}

// Splits a flat outline into triangles by cutting off ears, giving each visit of a
// corner its own place: an outline that touches itself (a ring bridged to its hole, a
// slit) is split like any other. Corners that add no area (a second visit right after
// the first, the tip of a slit) are passed over. The ear cut first is the one of the best
// shape, as in VTK's ear cut (the least squared perimeter for its area). False when no
// ear is left to cut before the outline is used up.
bool cutEars(const std::vector<Point2> &p, std::vector<vtkIdType> &triangles)
{
    const int n = (int)p.size();
    std::vector<int> previous(n), next(n);
    std::vector<unsigned> stamp(n, 0);
    std::vector<char> alive(n, 1);
    for (int i = 0; i < n; ++i) {
        previous[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    int left = n;
    std::vector<int> changed; // corners whose neighbours changed
    auto remove = [&](int i) {
        next[previous[i]] = next[i];
        previous[next[i]] = previous[i];
        alive[i] = 0;
        --left;
        changed.push_back(previous[i]);
        changed.push_back(next[i]);
    };
    // Corners that add no area: at the place of the next, or where the outline turns
    // straight back.
    auto idle = [&](int i) {
        const Point2 &a = p[previous[i]], &b = p[i], &c = p[next[i]];
        return b == c || (std::fabs(turn(a, b, c)) <= turnNoise && dot(b, a, c) > 0);
    };
    auto dropIdle = [&](std::vector<int> work) {
        while (!work.empty() && left > 2) {
            const int i = work.back();
            work.pop_back();
            if (alive[i] && idle(i)) {
                work.push_back(previous[i]);
                work.push_back(next[i]);
                remove(i);
            }
        }
    };
    // Whether the diagonal from corner a to the place c starts into the outline's inside
    // at a (the inside lies anticlockwise from a's next edge to its previous one).
    auto inCone = [&](int a, const Point2 &c) {
        const Point2 &at = p[a], &after = p[next[a]], &before = p[previous[a]];
        if (turn(at, after, before) >= 0)
            return turn(at, c, before) > 0 && turn(c, at, after) > 0;
        return !(turn(at, c, after) >= 0 && turn(c, at, before) >= 0);
    };
    auto isEar = [&](int v) {
        const int a = previous[v], c = next[v];
        const Point2 &A = p[a], &B = p[v], &C = p[c];
        if (!(turn(A, B, C) > turnNoise))
            return false;
        // The new side starts into the inside at either end, or runs back along the
        // outline's own edge from C to A there: the triangle is a lobe it closes.
        if (!(p[previous[a]] == C || inCone(a, C)) || !(p[next[c]] == A || inCone(c, A)))
            return false;
        // Nothing of the rest of the outline inside the triangle, and no edge meeting its
        // new side other than at its ends.
        for (int k = c; k != a; k = next[k]) {
            const Point2 &P = p[k], &Q = p[next[k]];
            if (next[k] != a && Q != A && Q != B && Q != C && turn(A, B, Q) >= 0 && turn(B, C, Q) >= 0 &&
                turn(C, A, Q) >= 0)
                return false;
            const bool fromEnd = P == A || P == C, toEnd = Q == A || Q == C;
            if (fromEnd && toEnd && P != Q) {
                // The new side is an edge already. Run from C to A it closes the triangle
                // as the outline's own edge (the triangle is a lobe of the outline); run
                // the same way it would wind round twice.
                if (P == A)
                    return false;
            } else if (fromEnd || toEnd) {
                // Meeting it at an end: only a stretch along it is in the way.
                const Point2 &end = fromEnd ? P : Q, &other = fromEnd ? Q : P, &far = end == A ? C : A;
                if (turn(end, far, other) == 0 && dot(end, far, other) > 0)
                    return false;
            } else if (segmentsMeet(A, C, P, Q)) {
                return false;
            }
        }
        return true;
    };
    auto shape = [&](int v) {
        const Point2 &a = p[previous[v]], &b = p[v], &c = p[next[v]];
        const double perimeter = std::hypot(b[0] - a[0], b[1] - a[1]) + std::hypot(c[0] - b[0], c[1] - b[1]) +
                                 std::hypot(a[0] - c[0], a[1] - c[1]);
        return perimeter * perimeter / turn(a, b, c);
    };

    struct Ear
    {
        double shape;
        int corner;
        unsigned stamp;
        bool operator<(const Ear &other) const { return shape > other.shape; } // the best on top
    };
    std::priority_queue<Ear> ears;
    auto consider = [&](int v) {
        ++stamp[v];
        if (alive[v] && left > 3 && isEar(v))
            ears.push({shape(v), v, stamp[v]});
    };
    std::vector<int> all(n);
    std::iota(all.begin(), all.end(), 0);
    dropIdle(all);
    for (int v = 0; v < n; ++v)
        consider(v);
    // Cutting an ear changes whether its neighbours are ears; an ear that comes up
    // elsewhere (an outline that crosses itself) is found by looking at every corner
    // again, a few times at most.
    bool lookedAtAll = true;
    int looksLeft = 4;
    while (left > 3) {
        if (ears.empty()) {
            if (lookedAtAll || looksLeft-- == 0)
                return false;
            lookedAtAll = true;
            for (int v = 0; v < n; ++v)
                consider(v);
            continue;
        }
        const Ear ear = ears.top();
        ears.pop();
        if (!alive[ear.corner] || ear.stamp != stamp[ear.corner] || !isEar(ear.corner))
            continue;
        const int v = ear.corner;
        triangles.insert(triangles.end(), {previous[v], v, next[v]});
        changed.clear();
        remove(v);
        dropIdle(changed);
        for (int c : std::vector<int>(changed))
            consider(c);
        lookedAtAll = false;
    }
    if (left == 3) {
        int v = 0;
        while (!alive[v])
            ++v;
        const double last = turn(p[previous[v]], p[v], p[next[v]]);
        if (last < -turnNoise)
            return false;
        if (last > turnNoise)
            triangles.insert(triangles.end(), {previous[v], v, next[v]});
    }
    return true;
}

// Twice the power of d against the circle through the anticlockwise a, b, c: positive
// when d lies inside it.
double inCircle(const Point2 &a, const Point2 &b, const Point2 &c, const Point2 &d)
{
    const double ax = a[0] - d[0], ay = a[1] - d[1], bx = b[0] - d[0], by = b[1] - d[1], cx = c[0] - d[0],
                 cy = c[1] - d[1];
    return (ax * ax + ay * ay) * (bx * cy - by * cx) - (bx * bx + by * by) * (ax * cy - ay * cx) +
           (cx * cx + cy * cy) * (ax * by - ay * bx);
}

// Gives the triangles of a split outline better shapes by Lawson's flips: where two
// triangles share a diagonal and make a convex quad, the quad's other diagonal is taken
// when the fourth corner lies inside the first triangle's circle. The outline's own edges
// stay, and so does the area covered; the ear cut's fans of slivers (across a ring, say)
// become the triangles of a constrained Delaunay triangulation. Long fans (a ring of
// thousands of corners) take a number of flips that grows with the square of their
// length: past a bound linear in the triangles' count the shapes are left as they are.
void flipToDelaunay(const std::vector<Point2> &p, std::vector<vtkIdType> &triangles)
{
    const size_t count = triangles.size() / 3;
    const vtkIdType places = (vtkIdType)p.size();
    // The triangle that runs along each edge in its direction, by from * places + to.
    std::unordered_map<vtkIdType, size_t> holder;
    holder.reserve(3 * count);
    auto key = [places](vtkIdType from, vtkIdType to) { return from * places + to; };
    for (size_t t = 0; t < count; ++t)
        for (size_t k = 0; k < 3; ++k)
            holder[key(triangles[3 * t + k], triangles[3 * t + (k + 1) % 3])] = t;
    std::vector<std::pair<vtkIdType, vtkIdType>> work;
    for (size_t t = 0; t < count; ++t)
        for (size_t k = 0; k < 3; ++k)
            work.emplace_back(triangles[3 * t + k], triangles[3 * t + (k + 1) % 3]);
    for (size_t flipsLeft = 64 * count; !work.empty() && flipsLeft > 0;) {
        const vtkIdType u = work.back().first, w = work.back().second;
        work.pop_back();
        const auto first = holder.find(key(u, w)), second = holder.find(key(w, u));
        if (first == holder.end() || second == holder.end())
            continue;
        // The triangles (u, w, x) and (w, u, y), anticlockwise: the quad u, y, w, x.
        const size_t t1 = first->second, t2 = second->second;
        auto third = [&](size_t t) {
            const vtkIdType *c = &triangles[3 * t];
            return c[0] != u && c[0] != w ? c[0] : (c[1] != u && c[1] != w ? c[1] : c[2]);
        };
        const vtkIdType x = third(t1), y = third(t2);
        if (!(turn(p[x], p[u], p[y]) > 0 && turn(p[y], p[w], p[x]) > 0) ||
            !(inCircle(p[u], p[w], p[x], p[y]) > flipNoise))
            continue;
        for (const size_t t : {t1, t2})
            for (size_t k = 0; k < 3; ++k)
                holder.erase(key(triangles[3 * t + k], triangles[3 * t + (k + 1) % 3]));
        const vtkIdType flipped[2][3] = {{x, u, y}, {y, w, x}};
        for (size_t i = 0; i < 2; ++i) {
            const size_t t = i == 0 ? t1 : t2;
            for (size_t k = 0; k < 3; ++k) {
                triangles[3 * t + k] = flipped[i][k];
                holder[key(flipped[i][k], flipped[i][(k + 1) % 3])] = t;
            }
        }
        work.insert(work.end(), {{x, u}, {u, y}, {y, w}, {w, x}});
        --flipsLeft;
    }
}

// The check of coversOnce for a quad, in its own coordinates: whether VTK's triangles
// (three places each) all turn the way of the outline's Newell normal and together make
// up its area. False also where that cannot be said this simply (an outline of no area, a
// coordinate not a number or too large to square): the outline is then laid flat and
// looked at again.
bool coversOnceInSpace(const std::vector<Point> &corners, const vtkIdType *triangles, vtkIdType count)
{
    const size_t n = corners.size();
    const Point &origin = corners[0];
    Point low = origin, high = origin;
    double normal[3] = {0, 0, 0};
    for (size_t i = 1; i < n; ++i) {
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], corners[i][k]);
            high[k] = std::max(high[k], corners[i][k]);
        }
        if (i + 1 < n) {
            const double u[3] = {corners[i][0] - origin[0], corners[i][1] - origin[1], corners[i][2] - origin[2]};
            const double v[3] = {corners[i + 1][0] - origin[0], corners[i + 1][1] - origin[1],
                                 corners[i + 1][2] - origin[2]};
            normal[0] += u[1] * v[2] - u[2] * v[1];
            normal[1] += u[2] * v[0] - u[0] * v[2];
            normal[2] += u[0] * v[1] - u[1] * v[0];
        }
    }
    const double side = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    const double scale = side * side;
    const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (!(length > flatOutline * scale) || !std::isfinite(length) || !std::isfinite(scale))
        return false;
    double sum = 0;
    for (vtkIdType t = 0; t < count; ++t) {
        const Point &a = corners[(size_t)triangles[3 * t]], &b = corners[(size_t)triangles[3 * t + 1]],
                    &c = corners[(size_t)triangles[3 * t + 2]];
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double area = ((u[1] * v[2] - u[2] * v[1]) * normal[0] + (u[2] * v[0] - u[0] * v[2]) * normal[1] +
                             (u[0] * v[1] - u[1] * v[0]) * normal[2]) /
                            length;
        if (area < -turnNoise * scale)
            return false;
        sum += area;
    }
    return std::fabs(sum - length) <= areaNoise * scale;
}

// Splits polygons into triangles: VTK's ear cut where it covers the polygon once, the
// ear cut above where it does not. Keeps its working storage from one polygon to the next.
class PolygonSplit
{
public:
    // Appends the triangles of a polygon of other than three corners, as point ids. False
    // when they do not cover it exactly once: VTK's triangles are given then.
    bool split(vtkIdType count, const vtkIdType *ids, vtkPoints *points, vtkCellArray *triangles)
    {
        // A corner the model does not hold gives no triangle.
        made = 0;
        const vtkIdType pointCount = points ? points->GetNumberOfPoints() : 0;
        if (std::any_of(ids, ids + count, [&](vtkIdType id) { return id < 0 || id >= pointCount; }))
            return false;
        polygon->PointIds->SetNumberOfIds(count);
        polygon->Points->SetNumberOfPoints(count);
        corners.resize((size_t)count);
        for (vtkIdType i = 0; i < count; ++i) {
            polygon->PointIds->SetId(i, ids[i]);
            points->GetPoint(ids[i], corners[(size_t)i].data());
            polygon->Points->SetPoint(i, corners[(size_t)i].data());
        }
        const bool complete = polygon->Triangulate(cut) != 0;
        made = cut->GetNumberOfIds() / 3;

        // Four edges wind round no point twice: a quad's triangles that make up its area
        // cannot overlap.
        bool covered = count == 4 && complete && coversOnceInSpace(corners, cut->GetPointer(0), made);
        if (!covered && normalise(corners, unit)) {
            // (A coordinate that is not a number leaves nothing to say of its area.)
            flatten(unit, outline);
            if (outline.flat) {
                covered = enclosesNothing(unit);
            } else {
                covered = complete && coversOnce(outline, cut->GetPointer(0), (size_t)made);
                ownCut.clear();
                if (!covered && cutEars(outline.corners, ownCut) &&
                    (flipToDelaunay(outline.corners, ownCut), coversOnce(outline, ownCut.data(), ownCut.size() / 3))) {
                    cut->SetNumberOfIds((vtkIdType)ownCut.size());
                    std::copy(ownCut.begin(), ownCut.end(), cut->begin());
                    made = cut->GetNumberOfIds() / 3;
                    covered = true;
                }
            }
        }
        const vtkIdType *chosen = cut->GetPointer(0);
        for (vtkIdType t = 0; t < made; ++t) {
            const vtkIdType corner[3] = {ids[chosen[3 * t]], ids[chosen[3 * t + 1]], ids[chosen[3 * t + 2]]};
            triangles->InsertNextCell(3, corner);
        }
        return covered;
    }

    // The number of triangles the last split gave.
    vtkIdType lastCount() const { return made; }

private:
    vtkNew<vtkPolygon> polygon;
    vtkNew<vtkIdList> cut;
    vtkIdType made = 0;
    std::vector<Point> corners, unit;
    FlatOutline outline;
    std::vector<vtkIdType> ownCut;
};
} // namespace

FaceTriangulation::FaceTriangulation(vtkPolyData *model)
{
    triangulated = vtkSmartPointer<vtkPolyData>::New();
    if (!model)
        return;
    vtkPolyData *output = triangulated;
    vtkCellData *inData = model->GetCellData(), *outData = output->GetCellData();
    const vtkIdType cellCount = model->GetNumberOfCells();
    outData->CopyAllocate(inData, cellCount);
    vtkIdType cell = 0, newId = 0;
    vtkIdType count;
    const vtkIdType *ids;

    // Each vertex cell becomes a vertex per point, each line a line per segment.
    for (int kind : {0, 1}) {
        vtkCellArray *cells = kind == 0 ? model->GetVerts() : model->GetLines();
        if (cells->GetNumberOfCells() == 0)
            continue;
        const vtkIdType size = kind == 0 ? 1 : 2;
        vtkNew<vtkCellArray> pieces;
        pieces->AllocateCopy(cells);
        auto it = vtk::TakeSmartPointer(cells->NewIterator());
        for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell(), ++cell) {
            it->GetCurrentCell(count, ids);
            // A line of one point is a line from it to itself; a cell of no point gives
            // nothing.
            const vtkIdType single[2] = {count > 0 ? ids[0] : 0, count > 0 ? ids[0] : 0};
            const vtkIdType pieceCount = count <= size ? (count > 0 ? 1 : 0) : count - size + 1;
            for (vtkIdType i = 0; i < pieceCount; ++i) {
                pieces->InsertNextCell(size, count < size ? single : ids + i);
                outData->CopyData(inData, cell, newId++);
            }
        }
        if (kind == 0)
            output->SetVerts(pieces);
        else
            output->SetLines(pieces);
    }

    vtkSmartPointer<vtkCellArray> triangles;
    vtkCellArray *polys = model->GetPolys();
    if (polys->GetNumberOfCells() > 0) {
        triangles = vtkSmartPointer<vtkCellArray>::New();
        triangles->AllocateCopy(polys);
        output->SetPolys(triangles);
        PolygonSplit splitter;
        vtkPoints *points = model->GetPoints();
        auto it = vtk::TakeSmartPointer(polys->NewIterator());
        for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell(), ++cell) {
            it->GetCurrentCell(count, ids);
            if (count == 0)
                continue;
            vtkIdType made = 1;
            if (count == 3) {
                triangles->InsertNextCell(3, ids);
            } else {
                if (!splitter.split(count, ids, points, triangles))
                    uncoveredFaces.push_back(cell);
                made = splitter.lastCount();
            }
            for (vtkIdType i = 0; i < made; ++i)
                outData->CopyData(inData, cell, newId++);
        }
    }

    vtkCellArray *strips = model->GetStrips();
    if (strips->GetNumberOfCells() > 0) {
        if (!triangles) {
            triangles = vtkSmartPointer<vtkCellArray>::New();
            triangles->AllocateCopy(strips);
            output->SetPolys(triangles);
        }
        auto it = vtk::TakeSmartPointer(strips->NewIterator());
        for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell(), ++cell) {
            it->GetCurrentCell(count, ids);
            vtkTriangleStrip::DecomposeStrip((int)count, ids, triangles);
            for (vtkIdType i = 0; i + 2 < count; ++i)
                outData->CopyData(inData, cell, newId++);
        }
    }

    output->SetPoints(model->GetPoints());
    output->GetPointData()->PassData(model->GetPointData());
    output->GetFieldData()->PassData(model->GetFieldData());
    output->Squeeze();
}

vtkSmartPointer<vtkPolyData> FaceTriangulation::getTriangulatedModel() const
{
    return triangulated;
}

const std::vector<vtkIdType> &FaceTriangulation::getUncoveredFaces() const
{
    return uncoveredFaces;
}
