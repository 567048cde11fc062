#pragma once
// One fold line of the pattern.
#include "GeometricDataClasses/Point2D.h"

#include <utility>
#include <vector>

class SurfaceLine
{
public:
    SurfaceLine(int index, std::vector<Point2D> pointList, std::vector<int> rgbaColor, int lineType)
        : index(index), pointList(std::move(pointList)), rgbaColor(std::move(rgbaColor)), lineType(lineType)
    {
    }

    // The fold line's position in the part's fold-line list.
    int index;
    std::vector<Point2D> pointList;
    std::vector<int> rgbaColor;
    // 1 a convex fold, 0 a concave one.
    int lineType;
};
