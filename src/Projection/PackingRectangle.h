#pragma once
// Packs plain bounding boxes, given as numbers, on the sheets of the part-net packing and
// records for each placed box its place, its source index and the translation that would
// bring the box's contents there. It moves no geometry.
#include <utility>
#include <vector>

class PackingRectangle
{
public:
    // boxes: each [minX, maxX, minY, maxY].
    void doPacking(std::vector<std::vector<double>> boxes);

    // Per placed box, in placed order: (minX - x, minY - y) for its placed corner (x, y).
    std::vector<std::pair<double, double>> getPackingMovement();

private:
    std::vector<std::vector<double>> inputBoxes;
    std::vector<std::vector<double>> outputBoxes;
    std::vector<std::pair<double, double>> packingMovement;
    std::vector<long long> regionIndexAfterPacking;
};
