// Rectangle packer on piece-like boxes: many small boxes of mixed sizes on one large
// canvas, as when the pieces of a big part are spread. n is the number of boxes.
#include "BenchReport.h"
#include "Projection/binpack2d.hpp"

#include <random>
#include <string>
#include <vector>

int main()
{
    for (long long n : {1000LL, 4000LL, 8000LL}) {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> side(0.5, 30.0);
        std::vector<std::pair<double, double>> boxes;
        for (long long i = 0; i < n; ++i)
            boxes.emplace_back(side(random), side(random));
        const double start = benchNow();
        BinPack2D::ContentAccumulator<MyContent> placed, remainder;
        BinPack2D::PackBoxes(boxes, 23000.0, 23000.0, 2.0, placed, remainder);
        benchReport("binpack_boxes", n, benchNow() - start);
    }
    return 0;
}
