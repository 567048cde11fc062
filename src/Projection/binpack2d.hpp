#pragma once
// First-fit packing of axis-aligned rectangles on a row of equal canvases.
//
// Each canvas keeps a list of candidate corners and tries them nearest to its origin
// first, every rectangle upright before turned by 90 degrees; what a canvas cannot take
// goes on to the next one, and what no canvas takes comes back unturned in a remainder.
// The packer only computes places: it moves and turns no geometry of its callers.
//
// How a caller reads a placement (CanvasArray::CollectContent): every collected Content
// holds its corner in `coord` (x, y), its canvas index in `coord.z` (0, 1, ... as a
// double) and its size as placed in `size`. `rotated` is true when the packer turned the
// rectangle: `size` then holds the input width and height exchanged, and the caller must
// turn its own geometry too (or refuse the placement) before moving it into the box.
//
// Usual calling order:
//   ContentAccumulator<P> input;  input += Content<P>(P("box ", i), Coord(), Size(w, h), false); ...
//   input.Sort();
//   CanvasArray<P> canvases(UniformCanvasArrayBuilder<P>(width, height, 2).Build());
//   ContentAccumulator<P> remainder;  bool all = canvases.Place(input, remainder);
//   ContentAccumulator<P> placed;     canvases.CollectContent(placed);
// PackBoxes below runs exactly this sequence.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace BinPack2D {

// A position; z carries the canvas index after collection and plays no part in placing.
class Coord
{
public:
    Coord() = default;
    Coord(double x, double y) : x(x), y(y) {}

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class Size
{
public:
    Size(double w, double h) : w(w), h(h) {}

    double w;
    double h;
};

// One rectangle at coord (x, y) covering x..x+w by y..y+h, with the caller's payload.
template <class T>
class Content
{
public:
    Content(const T &content, const Coord &coord, const Size &size, bool rotated)
        : rotated(rotated), coord(coord), size(size), content(content)
    {
    }

    // Turns the rectangle by 90 degrees.
    void Rotate()
    {
        rotated = !rotated;
        std::swap(size.w, size.h);
    }

    // Open-interval overlap: rectangles sharing only an edge or a corner do not intersect.
    bool intersects(const Content &that) const
    {
        if (coord.x >= that.coord.x + that.size.w)
            return false;
        if (coord.y >= that.coord.y + that.size.h)
            return false;
        if (that.coord.x >= coord.x + size.w)
            return false;
        if (that.coord.y >= coord.y + size.h)
            return false;
        return true;
    }

    bool rotated;
    Coord coord;
    Size size;
    T content;
};

// A list of rectangles: the input of a packing, its remainder or its collected result.
template <class T>
class ContentAccumulator
{
public:
    ContentAccumulator() = default;

    ContentAccumulator &operator+=(const Content<T> &content)
    {
        contents.push_back(content);
        return *this;
    }

    const ContentAccumulator &Get() const { return *this; }
    ContentAccumulator &Get() { return *this; }

    // Widest first, and among equal widths the tallest first.
    static bool GreatestWidthThenGreatestHeightSort(const Content<T> &a, const Content<T> &b)
    {
        if (a.size.w > b.size.w)
            return true;
        return a.size.w == b.size.w && a.size.h > b.size.h;
    }

    // A stable sort: equal rectangles keep their input order, and sizes that do not
    // compare (NaN) can never send the sort outside the list.
    void Sort() { std::stable_sort(contents.begin(), contents.end(), GreatestWidthThenGreatestHeightSort); }

    std::vector<Content<T>> contents;
};

template <class T>
class Canvas
{
public:
    Canvas(double width, double height) : topLefts{Coord()}, needsSort(false), width(width), height(height) {}

    // Nearest to the canvas origin first (the distance, not a row-by-row order).
    static bool TopToBottomLeftToRightSort(const Coord &a, const Coord &b)
    {
        return std::sqrt(a.x * a.x + a.y * a.y) < std::sqrt(b.x * b.x + b.y * b.y);
    }

    // The list sort is stable: corners at equal distance keep their order in the list.
    void Sort()
    {
        if (!needsSort)
            return;
        topLefts.sort(TopToBottomLeftToRightSort);
        needsSort = false;
    }

    // Inside the canvas (ending exactly on its edge is inside) and over no placed rectangle.
    bool Fits(const Content<T> &content) const
    {
        // A side that is negative or not a number makes no rectangle: it fits nowhere.
        if (!(content.size.w >= 0.0) || !(content.size.h >= 0.0))
            return false;
        if (content.coord.x + content.size.w > width || content.coord.y + content.size.h > height)
            return false;
        for (const Content<T> &placed : contents)
            if (content.intersects(placed))
                return false;
        return true;
    }

    // Records a placement: its right corner goes to the front of the candidates, its
    // upper corner to the back. Candidates that later become useless stay in the list.
    void Use(const Content<T> &content)
    {
        topLefts.push_front(Coord(content.coord.x + content.size.w, content.coord.y));
        topLefts.push_back(Coord(content.coord.x, content.coord.y + content.size.h));
        contents.push_back(content);
        needsSort = true;
    }

    // First fit over the sorted candidates, upright first, then once turned. The upright
    // orientation wins over the position: a rectangle that fits upright at some corner is
    // placed there even when it would fit turned at an earlier one.
    bool Place(Content<T> content)
    {
        Sort();
        for (int turn = 0; turn < 2; ++turn) {
            for (auto corner = topLefts.begin(); corner != topLefts.end(); ++corner) {
                content.coord = *corner;
                if (Fits(content)) {
                    Use(content);
                    topLefts.erase(corner);
                    return true;
                }
            }
            content.Rotate();
        }
        return false;
    }

    // Places each rectangle of input in order; those that find no place are appended to
    // remainder as they were given. True when none went to the remainder.
    bool Place(const std::vector<Content<T>> &input, std::vector<Content<T>> &remainder)
    {
        bool all = true;
        for (const Content<T> &content : input)
            if (!Place(content)) {
                remainder.push_back(content);
                all = false;
            }
        return all;
    }

    const std::vector<Content<T>> &GetContents() const { return contents; }

    std::list<Coord> topLefts;
    std::vector<Content<T>> contents;
    bool needsSort;
    double width;
    double height;
};

// The canvases in the order in which they are filled.
template <class T>
class CanvasArray
{
public:
    explicit CanvasArray(const std::vector<Canvas<T>> &canvases) : canvases(canvases) {}

    // Every canvas tries, in order, all the rectangles that the canvases before it left.
    // remainder ends holding what no canvas took; true when that is nothing.
    bool Place(const std::vector<Content<T>> &input, std::vector<Content<T>> &remainder)
    {
        std::vector<Content<T>> working = input;
        for (Canvas<T> &canvas : canvases) {
            remainder.clear();
            canvas.Place(working, remainder);
            working = remainder;
        }
        // Without any canvas nothing was placed: the whole input is the remainder.
        remainder = working;
        return remainder.empty();
    }

    bool Place(const ContentAccumulator<T> &input, ContentAccumulator<T> &remainder)
    {
        return Place(input.contents, remainder.contents);
    }

    // Appends every placed rectangle, canvas by canvas in placement order, with the
    // canvas index in coord.z.
    bool CollectContent(std::vector<Content<T>> &out) const
    {
        for (size_t k = 0; k < canvases.size(); ++k)
            for (Content<T> content : canvases[k].GetContents()) {
                content.coord.z = static_cast<double>(k);
                out.push_back(content);
            }
        return true;
    }

    bool CollectContent(ContentAccumulator<T> &out) const { return CollectContent(out.contents); }

    std::vector<Canvas<T>> canvases;
};

// Recipe for `count` equal canvases.
template <class T>
class UniformCanvasArrayBuilder
{
public:
    UniformCanvasArrayBuilder(double width, double height, double count) : width(width), height(height), count(count) {}

    // count is truncated to a whole number; a negative or undefined count builds none.
    std::vector<Canvas<T>> Build() const
    {
        const size_t n = count >= 1.0 ? static_cast<size_t>(count) : 0;
        return std::vector<Canvas<T>>(n, Canvas<T>(width, height));
    }

    double width;
    double height;
    double count;
};

// Runs the usual calling order on boxes given as (w, h): box i carries the payload
// ("box ", i). placed and remainder are appended to; true when every box was placed.
// A box whose side is negative or not a finite number is no rectangle: it goes straight
// to the end of the remainder and never reaches the sort.
template <class Payload>
bool PackBoxes(const std::vector<std::pair<double, double>> &sizes, double width, double height, double count,
               ContentAccumulator<Payload> &placed, ContentAccumulator<Payload> &remainder)
{
    ContentAccumulator<Payload> input;
    ContentAccumulator<Payload> malformed;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const Content<Payload> box(Payload("box ", static_cast<int>(i)), Coord(), Size(sizes[i].first, sizes[i].second),
                                   false);
        const bool rectangle = std::isfinite(box.size.w) && std::isfinite(box.size.h) && box.size.w >= 0.0 &&
                               box.size.h >= 0.0;
        (rectangle ? input : malformed) += box;
    }
    input.Sort();
    CanvasArray<Payload> canvases(UniformCanvasArrayBuilder<Payload>(width, height, count).Build());
    ContentAccumulator<Payload> left;
    canvases.Place(input, left);
    canvases.CollectContent(placed);
    left.contents.insert(left.contents.end(), malformed.contents.begin(), malformed.contents.end());
    remainder.contents.insert(remainder.contents.end(), left.contents.begin(), left.contents.end());
    return left.contents.empty();
}

// The report line of one collected placement.
template <class Payload>
void PrintPlaced(const Content<Payload> &c)
{
    std::printf("\t%3s %d of size %3fx%3f at position %3f,%3f,%2f rotated=%s\n", c.content.label.c_str(),
                c.content.sourceIndex, c.size.w, c.size.h, c.coord.x, c.coord.y, c.coord.z,
                c.rotated ? "yes" : " no");
}

// The "NOT PLACED:" report of a remainder.
template <class Payload>
void PrintNotPlaced(const std::vector<Content<Payload>> &remainder)
{
    std::printf("NOT PLACED:\n");
    for (const Content<Payload> &c : remainder)
        std::printf("\t%9s of size %3fx%3f\n", c.content.label.c_str(), c.size.w, c.size.h);
}

} // namespace BinPack2D

// Payload of the piece spreading and the part-net packing: the position of the box's
// source in the caller's input list, and a printable label.
class MyContent
{
public:
    MyContent(const std::string &label, int index) : sourceIndex(index), label(label) {}

    int sourceIndex;
    std::string label;
};

// The same payload under the name the box-only front end uses.
class TheContent
{
public:
    TheContent(const std::string &label, int index) : sourceIndex(index), label(label) {}

    int sourceIndex;
    std::string label;
};
