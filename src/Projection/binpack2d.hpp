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
// PackBoxes below runs this sequence for a list of sizes.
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
    Canvas(double width, double height) : topLefts{Coord()}, needsSort(false), width(width), height(height), fronts(1)
    {
    }

    // Nearest to the canvas origin first (the distance, not a row-by-row order).
    static bool TopToBottomLeftToRightSort(const Coord &a, const Coord &b)
    {
        return std::sqrt(a.x * a.x + a.y * a.y) < std::sqrt(b.x * b.x + b.y * b.y);
    }

    // The list sort is stable: corners at equal distance keep their order in the list.
    // Use files every new corner where this sort would put it, so the list is already in
    // order and only a list changed from outside is sorted again.
    void Sort()
    {
        if (!needsSort)
            return;
        if (fronts.size() != topLefts.size()) {
            topLefts.sort(TopToBottomLeftToRightSort);
            fronts.clear();
            for (const Coord &corner : topLefts)
                fronts.push_back(FrontOf(corner));
        }
        needsSort = false;
    }

    // Inside the canvas (ending exactly on its edge is inside) and over no placed rectangle.
    bool Fits(const Content<T> &content) const
    {
        if (!InsideCanvas(content))
            return false;
        for (const Content<T> &placed : contents)
            if (content.intersects(placed))
                return false;
        return true;
    }

    // Records a placement. Its right corner goes before the candidates and its upper
    // corner after them, from where the stable sort by distance would move each in front
    // of the first farther corner: each is filed there at once (the right one before the
    // corners at the same distance, the upper one behind them). Candidates that later
    // become useless stay in the list.
    void Use(const Content<T> &content)
    {
        contents.push_back(content);
        const size_t placed = contents.size() - 1;
        const double right = content.coord.x + content.size.w;
        const double top = content.coord.y + content.size.h;
        auto front = fronts.begin();
        for (auto corner = topLefts.begin(); corner != topLefts.end(); ++corner, ++front)
            if (corner->x < right && corner->y < top)
                AddToFront(*front, *corner, placed);
        File(Coord(content.coord.x + content.size.w, content.coord.y), true);
        File(Coord(content.coord.x, content.coord.y + content.size.h), false);
        needsSort = true;
    }

    // First fit over the sorted candidates, upright first, then once turned. The upright
    // orientation wins over the position: a rectangle that fits upright at some corner is
    // placed there even when it would fit turned at an earlier one.
    bool Place(Content<T> content)
    {
        Sort();
        for (int turn = 0; turn < 2; ++turn) {
            auto front = fronts.begin();
            for (auto corner = topLefts.begin(); corner != topLefts.end(); ++corner, ++front) {
                content.coord = *corner;
                if (FitsAtCorner(content, *front)) {
                    Use(content);
                    topLefts.erase(corner);
                    fronts.erase(front);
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

    // Changed only through Use and Place, which keep the order and the fronts below in step.
    std::list<Coord> topLefts;
    std::vector<Content<T>> contents;
    bool needsSort;
    double width;
    double height;

private:
    // A rectangle of a negative or undefined side fits nowhere; a rectangle that ends
    // exactly on the canvas edge is inside.
    bool InsideCanvas(const Content<T> &content) const
    {
        if (!(content.size.w >= 0.0) || !(content.size.h >= 0.0))
            return false;
        return !(content.coord.x + content.size.w > width || content.coord.y + content.size.h > height);
    }

    // The front of a corner c: of the placed rectangles p that reach past c to the right
    // and upwards (c.x < p.x + p.w and c.y < p.y + p.h, the overlap test's own terms),
    // those whose lower left corner no other such rectangle has at or below and at or left
    // of its own. A rectangle at c overlaps such a p exactly when it reaches past p.x and
    // p.y, so when it overlaps any of them it overlaps one of the front (the one at or
    // below and left of it reaches past c too and starts no later): testing the front
    // gives the answer of the full walk over the canvas. The fronts stay short (the
    // rectangles around the corner), which keeps the first-fit search from walking every
    // placed rectangle for every candidate.
    void AddToFront(std::vector<size_t> &front, const Coord &corner, size_t placed) const
    {
        const Content<T> &p = contents[placed];
        if (!(corner.x < p.coord.x + p.size.w && corner.y < p.coord.y + p.size.h))
            return;
        for (size_t f : front)
            if (contents[f].coord.x <= p.coord.x && contents[f].coord.y <= p.coord.y)
                return;
        front.erase(std::remove_if(front.begin(), front.end(),
                                   [&](size_t f) {
                                       return p.coord.x <= contents[f].coord.x && p.coord.y <= contents[f].coord.y;
                                   }),
                    front.end());
        front.push_back(placed);
    }

    std::vector<size_t> FrontOf(const Coord &corner) const
    {
        std::vector<size_t> front;
        for (size_t p = 0; p < contents.size(); ++p)
            AddToFront(front, corner, p);
        return front;
    }

    bool FitsAtCorner(const Content<T> &content, const std::vector<size_t> &front) const
    {
        if (!InsideCanvas(content))
            return false;
        for (size_t f : front)
            if (content.intersects(contents[f]))
                return false;
        return true;
    }

    // Inserts a corner in distance order, before or behind the corners at its distance
    // (the distances compared are those of TopToBottomLeftToRightSort).
    void File(const Coord &corner, bool beforeEqual)
    {
        const auto distance = [](const Coord &c) { return std::sqrt(c.x * c.x + c.y * c.y); };
        const double d = distance(corner);
        auto front = fronts.begin();
        auto at = topLefts.begin();
        for (; at != topLefts.end(); ++at, ++front)
            if (beforeEqual ? !(distance(*at) < d) : d < distance(*at))
                break;
        topLefts.insert(at, corner);
        fronts.insert(front, FrontOf(corner));
    }

    // Per corner of topLefts, in step: its front (indices into contents).
    std::list<std::vector<size_t>> fronts;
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
