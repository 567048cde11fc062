#pragma once
// One number label of the pattern, anchored at one point.
#include "GeometricDataClasses/Point2D.h"

#include <string>
#include <utility>
#include <vector>

class Numbering
{
public:
    Numbering(int index, std::vector<Point2D> pointList, std::vector<int> rgbaColor, std::string text)
        : index(index), pointList(std::move(pointList)), rgbaColor(std::move(rgbaColor)), text(std::move(text))
    {
    }

    // The label's position in the part's number-item list.
    int index;
    std::vector<Point2D> pointList;
    std::vector<int> rgbaColor;
    std::string text;
};
