#pragma once
// The rectangle packer written out step by step, with no shortcuts: every candidate corner
// pushed to the front or back and the list re-sorted before the placement that follows,
// every fit test walking every placed rectangle. The packer in src/ must give exactly its
// answers.
#include <algorithm>
#include <cmath>
#include <list>
#include <utility>
#include <vector>

namespace literal {

struct Box
{
    int index;
    double x, y, w, h;
    bool rotated;
    int canvas;
};

inline bool overlap(const Box &a, const Box &b)
{
    return !(a.x >= b.x + b.w || a.y >= b.y + b.h || b.x >= a.x + a.w || b.y >= a.y + a.h);
}

struct Canvas
{
    double width, height;
    std::list<std::pair<double, double>> corners{{0.0, 0.0}};
    std::vector<Box> boxes;
    bool needsSort = false;

    bool fits(const Box &b) const
    {
        if (!(b.w >= 0.0) || !(b.h >= 0.0) || b.x + b.w > width || b.y + b.h > height)
            return false;
        for (const Box &p : boxes)
            if (overlap(b, p))
                return false;
        return true;
    }

    void use(const Box &b)
    {
        corners.push_front({b.x + b.w, b.y});
        corners.push_back({b.x, b.y + b.h});
        boxes.push_back(b);
        needsSort = true;
    }

    bool place(Box b)
    {
        if (needsSort)
            corners.sort([](const std::pair<double, double> &a, const std::pair<double, double> &c) {
                return std::sqrt(a.first * a.first + a.second * a.second) <
                       std::sqrt(c.first * c.first + c.second * c.second);
            });
        needsSort = false;
        for (int turn = 0; turn < 2; ++turn) {
            for (auto c = corners.begin(); c != corners.end(); ++c) {
                b.x = c->first;
                b.y = c->second;
                if (fits(b)) {
                    use(b);
                    corners.erase(c);
                    return true;
                }
            }
            b.rotated = !b.rotated;
            std::swap(b.w, b.h);
        }
        return false;
    }
};

// Places the boxes (w, h) widest first, then tallest, on `count` canvases; returns the
// placed boxes canvas by canvas and the indices of those left over.
inline std::pair<std::vector<Box>, std::vector<int>> pack(const std::vector<std::pair<double, double>> &sizes,
                                                          double width, double height, int count)
{
    std::vector<Box> input;
    for (size_t i = 0; i < sizes.size(); ++i)
        input.push_back({static_cast<int>(i), 0, 0, sizes[i].first, sizes[i].second, false, 0});
    std::stable_sort(input.begin(), input.end(),
                     [](const Box &a, const Box &b) { return a.w > b.w || (a.w == b.w && a.h > b.h); });
    std::vector<Box> placed;
    for (int k = 0; k < count; ++k) {
        Canvas canvas{width, height, {{0.0, 0.0}}, {}};
        std::vector<Box> left;
        for (const Box &b : input)
            if (!canvas.place(b))
                left.push_back(b);
        for (Box b : canvas.boxes) {
            b.canvas = k;
            placed.push_back(b);
        }
        input = left;
    }
    std::vector<int> remainder;
    for (const Box &b : input)
        remainder.push_back(b.index);
    return {placed, remainder};
}

} // namespace literal
