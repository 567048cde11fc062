#pragma once
// A point of the pattern; z is carried along and is 0 for flat geometry.

class Point2D
{
public:
    Point2D(float x, float y, float z) : x(x), y(y), z(z) {}

    float x;
    float y;
    float z;
};
