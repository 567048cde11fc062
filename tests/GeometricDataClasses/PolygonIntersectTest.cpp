/*
 * Tests PolygonIntersect::inter, which takes two polygons as point counts and arrays and returns a
 * signed area of their overlap, and the trianglesApart check. Fixed cases pin the exact bits
 * returned for simple shapes, which fall just below the true area, and show that the sign follows
 * whether the two windings agree. Degenerate, touching and non-finite inputs must give 0. A small
 * convex clipper serves as the reference on random triangles. A last test requires that whenever
 * trianglesApart says yes, inter gives exactly 0.0 in both argument orders.
 */
#include "GeometricDataClasses/PolygonIntersect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Polygon = std::vector<IAPoint>;

double inter(const Polygon &a, const Polygon &b)
{
    // A fresh PolygonIntersect is made for every call, and the vector sizes are narrowed to int
    // for the interface.
    PolygonIntersect intersect;
    return intersect.inter(static_cast<int>(a.size()), static_cast<int>(b.size()), a.data(), b.data());
}

std::string nineDecimals(double v)
{
    char text[64];
    // Nine decimals show the value readably beside the exact hex check in failure output.
    std::snprintf(text, sizeof text, "%.9f", v);
    return text;
}

// The counter-clockwise 2 by 2 square of area 4; the clockwise version below lists the same
// corners in reverse.
const Polygon square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const Polygon squareClockwise = {{0, 2}, {2, 2}, {2, 0}, {0, 0}};
// Overlaps square in the unit square [1,2] x [1,2], so the true common area is 1.
const Polygon shifted = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
const Polygon shiftedClockwise = {{1, 3}, {3, 3}, {3, 1}, {1, 1}};
// The right triangle with legs 4 and 3, area 6.
const Polygon triangle = {{0, 0}, {4, 0}, {0, 3}};

struct Case
{
    const char *name;
    Polygon a, b;
    const char *expected; // to nine decimals
    // Written as a hex float literal so that the comparison is bit for bit.
    double bits;          // the exact result
};

TEST(PolygonIntersect, GridResultsToTheLastBit)
{
    const Case cases[] = {
        {"square with itself", square, square, "3.999999968", 0x1.ffffffbb47d06p+1},
        {"clockwise square with itself", squareClockwise, squareClockwise, "3.999999968", 0x1.ffffffbb47d06p+1},
        {"overlapping squares", square, shifted, "0.999999941", 0x1.fffffe0531a14p-1},
        {"opposite windings", square, shiftedClockwise, "-0.999999941", -0x1.fffffe0531a14p-1},
        {"triangle with itself", triangle, triangle, "5.999999904", 0x1.7fffff98ebb89p+2},
    };
    for (const Case &c : cases) {
        const double area = inter(c.a, c.b);
        EXPECT_EQ(nineDecimals(area), c.expected) << c.name;
        EXPECT_EQ(area, c.bits) << c.name;
    }
}

TEST(PolygonIntersect, ContainmentTouchingAndDegenerateInputs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *name;
        Polygon a, b;
        double expected;
    } cases[] = {
        // No edges cross: the winding numbers alone carry the area.
        {"square inside a square", square, {{0.5, 0.5}, {1, 0.5}, {1, 1}, {0.5, 1}}, 0.25},
        {"square around a square", {{0.5, 0.5}, {1, 0.5}, {1, 1}, {0.5, 1}}, square, 0.25},
        {"shared edge", square, {{2, 0}, {4, 0}, {4, 2}, {2, 2}}, 0.0},
        {"shared corner", square, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}, 0.0},
        {"apart", square, {{5, 5}, {6, 5}, {6, 6}}, 0.0},
        {"two points", {{0, 0}, {1, 1}}, square, 0.0},
        {"no width", {{1, 0}, {1, 1}, {1, 2}}, {{1, 0}, {1, 2}, {1, 1}}, 0.0},
        {"no height", {{0, 1}, {1, 1}, {2, 1}}, {{0, 1}, {3, 1}, {1, 1}}, 0.0},
        {"not a number", {{0, 0}, {nan, 0}, {0, 1}}, triangle, 0.0},
        {"infinite", {{0, 0}, {inf, 0}, {0, 1}}, triangle, 0.0},
        {"far beyond any grid", {{-1e308, 0}, {1e308, 0}, {0, 1}}, triangle, 0.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(inter(c.a, c.b), c.expected, 1e-7) << c.name;
}

TEST(PolygonIntersect, TwoPointsAreNotReadFurther)
{
    const IAPoint two[2] = {{0, 0}, {1, 1}};
    PolygonIntersect intersect;
    // A count of 2 must give 0 without reading a third point: `two` holds only two.
    EXPECT_EQ(intersect.inter(2, 3, two, triangle.data()), 0.0);
    EXPECT_EQ(intersect.inter(3, 2, triangle.data(), two), 0.0);
}

// The area of the intersection of two convex polygons, counter-clockwise, by clipping.
double clippedArea(Polygon subject, const Polygon &clip)
{
    // Clips subject against each edge p->q of the clip polygon in turn, keeping what lies on the
    // left; it stops early once nothing is left.
    for (size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        const IAPoint p = clip[e], q = clip[(e + 1) % clip.size()];
        // The 2D cross product of (q - p) and (x - p): positive left of p->q, zero on the line.
        const auto side = [&](IAPoint x) { return (q.x - p.x) * (x.y - p.y) - (q.y - p.y) * (x.x - p.x); };
        Polygon kept;
        for (size_t k = 0; k < subject.size(); ++k) {
            const IAPoint a = subject[k], b = subject[(k + 1) % subject.size()];
            const double sa = side(a), sb = side(b);
            if (sa >= 0)
                kept.push_back(a);
            if ((sa >= 0) != (sb >= 0)) {
                // The fraction along a->b where side reaches zero; for sa = 1 and sb = -3, t =
                // 0.25.
                const double t = sa / (sa - sb);
                kept.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
            }
        }
        subject = kept;
    }
    // The shoelace formula gives twice the signed area, which is positive for the
    // counter-clockwise result.
    double twice = 0;
    for (size_t k = 0; k < subject.size(); ++k)
        twice += subject[k].x * subject[(k + 1) % subject.size()].y - subject[(k + 1) % subject.size()].x * subject[k].y;
    return twice / 2;
}

// Corners are uniform in [-spread, spread] squared; a negative cross product means clockwise, so
// two corners are swapped to make every triangle counter-clockwise, as clippedArea needs.
Polygon randomTriangle(std::mt19937 &random, double spread)
{
    std::uniform_real_distribution<double> d(-spread, spread);
    Polygon t = {{d(random), d(random)}, {d(random), d(random)}, {d(random), d(random)}};
    const double twice = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
    if (twice < 0)
        std::swap(t[1], t[2]);
    return t;
}

TEST(PolygonIntersect, AgreesWithConvexClippingOnRandomTriangles)
{
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        // Every third round uses triangles a thousand times larger, to check that the tolerance
        // scales.
        const double spread = round % 3 == 0 ? 1000.0 : 1.0;
        const Polygon a = randomTriangle(random, spread), b = randomTriangle(random, spread);
        const double expected = clippedArea(a, b);
        // The grid has 500000000 steps across the common box.
        double minX = a[0].x, maxX = a[0].x, minY = a[0].y, maxY = a[0].y;
        for (const Polygon *p : {&a, &b})
            for (const IAPoint &v : *p) {
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
        // The tolerance is proportional to the area of the shared bounding box, since the grid
        // error grows with it.
        const double tolerance = 1e-7 * (maxX - minX) * (maxY - minY);
        EXPECT_NEAR(inter(a, b), expected, tolerance) << "round " << round;
        // Turned round, the other one runs clockwise: the same area, negative.
        const Polygon reversed = {b[2], b[1], b[0]};
        // The reference value is simply negated, since clippedArea needs a counter-clockwise clip.
        EXPECT_NEAR(inter(a, reversed), -expected, tolerance) << "round " << round;
    }
}

} // namespace

// Triangles said to be apart measure exactly 0. Tried on pairs that meet, touch at a
// corner or along an edge, or lie apart by gaps from a billionth of their size up, at
// scales from a millionth to a million; the clearly separate ones are found.
TEST(PolygonIntersect, TrianglesSaidApartMeasureExactlyNothing)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int apart = 0, farApart = 0;
    for (double scale : {1e-6, 1e-2, 1.0, 1e3, 1e6})
        for (int trial = 0; trial < 20000; ++trial) {
            Polygon a(3), b(3);
            for (IAPoint &p : a)
                p = {scale * unit(random), scale * unit(random)};
            // b shares a corner or an edge of a, or is a moved on by a gap along x.
            const int kind = trial % 4;
            // The gap ranges from 1e-9 to 1 times the scale, evenly spread in its exponent.
            const double gap = scale * std::pow(10.0, -9.0 + 9.0 * unit(random));
            double minX = a[0].x, maxX = a[0].x;
            for (const IAPoint &p : a) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
            }
            for (IAPoint &p : b)
                p = {scale * unit(random), scale * unit(random)};
            if (kind == 0)
                b[0] = a[0];
            else if (kind == 1) {
                b[0] = a[0];
                b[1] = a[1];
            } else if (kind == 2) {
                const double up = scale * (unit(random) - 0.5);
                for (int k = 0; k < 3; ++k)
                    b[(size_t)k] = {a[(size_t)k].x + (maxX - minX) + gap, a[(size_t)k].y + up};
            }
            const bool said = PolygonIntersect::trianglesApart(a.data(), b.data());
            if (said) {
                ++apart;
                // Only a claim of apart is checked; a missed separation is allowed here and is
                // counted below instead.
                EXPECT_EQ(inter(a, b), 0.0) << "scale " << scale << " trial " << trial;
                EXPECT_EQ(inter(b, a), 0.0) << "scale " << scale << " trial " << trial;
            }
            // A gap over 1e-3 of the scale needs an exponent above -3, about one third of the
            // kind-2 trials (about 8300 of 25000), so at least 5000 must be found.
            if (kind == 2 && gap > 1e-3 * scale)
                farApart += said ? 1 : 0;
        }
    EXPECT_GT(apart, 10000);
    EXPECT_GT(farApart, 5000);

    // Slivers: a triangle with one edge far shorter than the others, whose line the
    // snapping can turn, and a small triangle anywhere around it.
    for (int trial = 0; trial < 200000; ++trial) {
        // The short edge runs from 1 down to 1e-9 in a random direction, and b is a triangle of
        // size 1e-6 to 1 placed within one unit of p.
        const double shortEdge = std::pow(10.0, -9.0 * unit(random));
        const double turn = 6.2831853 * unit(random);
        const IAPoint p = {unit(random), unit(random)};
        Polygon a = {p, {p.x + shortEdge * std::cos(turn), p.y + shortEdge * std::sin(turn)},
                     {p.x + unit(random) - 0.5, p.y + unit(random) - 0.5}};
        const IAPoint c = {p.x + 2 * unit(random) - 1, p.y + 2 * unit(random) - 1};
        const double size = std::pow(10.0, -6.0 * unit(random));
        Polygon b = {c, {c.x + size * unit(random), c.y + size * unit(random)},
                     {c.x - size * unit(random), c.y + size * unit(random)}};
        if (PolygonIntersect::trianglesApart(a.data(), b.data())) {
            ++apart;
            // ASSERT stops at the first failure so that 200000 trials cannot flood the output.
            ASSERT_EQ(inter(a, b), 0.0) << "sliver trial " << trial;
            ASSERT_EQ(inter(b, a), 0.0) << "sliver trial " << trial;
        }
    }
}
