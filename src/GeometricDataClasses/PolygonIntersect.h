#pragma once
// Signed area of the intersection of two simple polygons in the plane.
//
// Both polygons are snapped onto one integer grid spanning their common bounding box,
// so that no vertex of one shares a grid coordinate with a vertex of the other; every
// proper crossing of an edge of one with an edge of the other is found, and the pieces
// of edges lying inside the other polygon add trapezoids weighted by winding numbers.
// Everything after the snapping is exact integer arithmetic in 64 bits.
#include <cstdint>

// An input point.
struct IAPoint
{
    double x, y;
};

// The common bounding box of both polygons.
struct Box
{
    double minX, minY, maxX, maxY;
};

// A grid point.
struct IPoint
{
    int32_t x, y;
};

// An interval of grid values, low <= high.
struct Rng
{
    int32_t low, high;
};

// A grid vertex with the x and y extent of the edge that starts at it, and the change of
// the other polygon's winding number when walking along that edge.
struct Vertex
{
    IPoint point;
    Rng rangeX;
    Rng rangeY;
    int32_t windingChange;
};

class PolygonIntersect
{
public:
    // The signed intersection area of polygon a (na points) and polygon b (nb points),
    // both open vertex lists. Positive when both run the same way round, negative when
    // they run opposite ways; inter(n, n, a, a) is the area of a whatever its winding.
    // Fewer than three points, a common box without width or height, or a coordinate
    // that is not a finite number give 0.
    double inter(int na, int nb, const IAPoint *a, const IAPoint *b);

    // True when two triangles lie so far apart that inter(3, 3, a, b) is exactly 0: a line
    // along an edge of one has the other triangle beyond it by more than the snapping onto
    // the grid can move either. False says nothing.
    static bool trianglesApart(const IAPoint *a, const IAPoint *b);

private:
    void fit(const IAPoint *points, int n, Vertex *vertices, int fudge, Box box);
    void cross(Vertex &a, Vertex &b, Vertex &c, Vertex &d, double a1, double a2, double a3, double a4);
    void inness(Vertex *P, int nP, Vertex *Q, int nQ);
    void cntrib(int fromX, int fromY, int toX, int toY, int weight);

    int64_t areaSum = 0;
    double scaleX = 0.0;
    double scaleY = 0.0;
};
