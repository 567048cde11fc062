#include "Projection/PackingRectangle.h"

#include "Projection/binpack2d.hpp"

#include <cstdio>
#include <iostream>
#include <limits>

namespace {

// The sheets of the part-net packing.
const double kSheetWidth = 11200000.0;
const double kSheetHeight = 15660000.0;
const double kSheetCount = 2.0;

} // namespace

std::vector<std::pair<double, double>> PackingRectangle::getPackingMovement()
{
    return packingMovement;
}

void PackingRectangle::doPacking(std::vector<std::vector<double>> boxes)
{
    inputBoxes = boxes;
    if (inputBoxes.empty()) {
        std::cout << "no boxes" << std::endl;
        return;
    }

    std::vector<std::pair<double, double>> sizes;
    for (size_t i = 0; i < inputBoxes.size(); ++i) {
        const std::vector<double> &b = inputBoxes[i];
        if (b.size() < 4) {
            // A box without its four bounds has no size: the packer lists it as not placed.
            std::cerr << "Box " << i << " has " << b.size() << " values instead of four: it is not packed."
                      << std::endl;
            sizes.emplace_back(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        std::cout << "Box size : " << (b[1] - b[0]) << ", " << (b[3] - b[2]) << std::endl;
        sizes.emplace_back(b[1] - b[0], b[3] - b[2]);
    }

    BinPack2D::ContentAccumulator<TheContent> placed;
    BinPack2D::ContentAccumulator<TheContent> remainder;
    const bool all = BinPack2D::PackBoxes(sizes, kSheetWidth, kSheetHeight, kSheetCount, placed, remainder);
    std::cout << "Success : " << (all ? 1 : 0) << std::endl;
    std::printf("PLACED:\n");

    for (const BinPack2D::Content<TheContent> &c : placed.contents) {
        const int k = c.content.sourceIndex;
        const std::vector<double> &box = inputBoxes[static_cast<size_t>(k)];
        std::cout << "$$$$$$$$$$$$$$$$$$$$$$$$" << std::endl;
        BinPack2D::PrintPlaced(c);
        outputBoxes.push_back({c.coord.x, c.coord.y, c.size.w, c.size.h});
        std::cout << "##  " << k << std::endl;
        std::printf("##  %d", k);
        regionIndexAfterPacking.push_back(k);
        std::cout << sizes[static_cast<size_t>(k)].first << ", " << sizes[static_cast<size_t>(k)].second << std::endl;
        packingMovement.emplace_back(box[0] - c.coord.x, box[2] - c.coord.y);
    }
    BinPack2D::PrintNotPlaced(remainder.contents);
}
