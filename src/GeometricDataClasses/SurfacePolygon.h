#pragma once
// One filled polygon of the pattern: a face of the model or a glue tab.
#include "GeometricDataClasses/Point2D.h"

#include <utility>
#include <vector>

class SurfacePolygon
{
public:
    SurfacePolygon(int index, std::vector<Point2D> pointList, std::vector<int> rgbaColor, int polygonType)
        : index(index), polygonType(polygonType), pointList(std::move(pointList)), rgbaColor(std::move(rgbaColor))
    {
    }

    void setOriginalIndex(long long id) { originalIndex = id; }
    long long getOriginalIndex() const { return originalIndex; }

    // The face's cell id in the whole model; -1 for a glue tab.
    long long originalIndex = -1;
    // The triangle's position in the packed part net.
    int index;
    // 0 a face of the model, 1 a glue tab.
    int polygonType;
    std::vector<Point2D> pointList;
    // red, green, blue in 0..255, then 1.
    std::vector<int> rgbaColor;
};
