#pragma once
// Packs plain bounding boxes, given as numbers, on the sheets of the part-net packing and
// records for each placed box its place, its source index and the translation that would
// bring the box's contents there. It moves no geometry. As in the part-net packing, the
// second sheet lies to the right of the first, and a box the packer turned is laid clear of
// the sheets unturned, so that a translation brings its contents into its place.
#include <utility>
#include <vector>

class PackingRectangle
{
public:
    // boxes: each [minX, maxX, minY, maxY].
    void doPacking(std::vector<std::vector<double>> boxes);

    // Per placed box, in placed order (the boxes on the sheets, then those laid clear of
    // them): (minX - x, minY - y) for its placed corner (x, y).
    std::vector<std::pair<double, double>> getPackingMovement();

private:
    std::vector<std::vector<double>> inputBoxes;
    std::vector<std::vector<double>> outputBoxes;
    std::vector<std::pair<double, double>> packingMovement;
    std::vector<long long> regionIndexAfterPacking;
};
