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
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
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
        return Distance(a) < Distance(b);
    }

    // The list sort is stable: corners at equal distance keep their order in the list.
    // While the corners between those that Use added at the two ends are in order, the
    // sort comes down to filing the added ones in place: each front one before the corners
    // at its distance, each back one behind them.
    void Sort()
    {
        Refresh();
        if (!needsSort)
            return;
        needsSort = false;
        if (inOrder) {
            bool numbers = true;
            auto corner = topLefts.begin();
            for (size_t k = 0; k < addedFront; ++k, ++corner)
                numbers = numbers && !std::isnan(Distance(*corner));
            auto back = topLefts.end();
            for (size_t k = 0; k < addedBack; ++k)
                numbers = numbers && !std::isnan(Distance(*--back));
            if (numbers) {
                FileAdded();
                return;
            }
        }
        // A list changed from outside, or holding a corner at no distance: sorted whole,
        // the fronts along with their corners (the same comparisons give the same order).
        topLefts.sort(TopToBottomLeftToRightSort);
        fronts.sort([](const Front &a, const Front &b) { return Distance(Coord(a.x, a.y)) < Distance(Coord(b.x, b.y)); });
        inOrder = IsInOrder();
        addedFront = addedBack = 0;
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

    // Records a placement: its right corner goes to the front of the candidates and its
    // upper corner to the back, for the next sort. Candidates that later become useless
    // stay in the list.
    void Use(const Content<T> &content)
    {
        Refresh();
        Record(content);
    }

    // First fit over the sorted candidates, upright first, then once turned. The upright
    // orientation wins over the position: a rectangle that fits upright at some corner is
    // placed there even when it would fit turned at an earlier one.
    bool Place(Content<T> content)
    {
        Sort();
        for (int turn = 0; turn < 2; ++turn) {
            auto front = fronts.begin();
            size_t index = 0;
            for (auto corner = topLefts.begin(); corner != topLefts.end(); ++corner, ++front, ++index) {
                content.coord = *corner;
                if (FitsAtCorner(content, front->placed)) {
                    // The corner leaves the list (before the new ones arrive; the list ends
                    // the same); when it was one added since the last sort, one fewer waits.
                    if (index < addedFront)
                        --addedFront;
                    else if (index >= topLefts.size() - addedBack)
                        --addedBack;
                    topLefts.erase(corner);
                    fronts.erase(front);
                    Record(content);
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

    // A caller may change these between calls: Sort, Use and Place notice it and work from
    // what they hold then.
    std::list<Coord> topLefts;
    std::vector<Content<T>> contents;
    bool needsSort;
    double width;
    double height;

private:
    // What the search knows of one corner: the corner as it was when its front was built,
    // and the front (indices into contents).
    struct Front
    {
        double x = 0.0;
        double y = 0.0;
        std::vector<size_t> placed;
    };

    // A rectangle of a negative or undefined side fits nowhere; a rectangle that ends
    // exactly on the canvas edge is inside.
    bool InsideCanvas(const Content<T> &content) const
    {
        if (!(content.size.w >= 0.0) || !(content.size.h >= 0.0))
            return false;
        return !(content.coord.x + content.size.w > width || content.coord.y + content.size.h > height);
    }

    static double Distance(const Coord &c) { return std::sqrt(c.x * c.x + c.y * c.y); }

    // The front of a corner c: of the placed rectangles p that reach past c to the right
    // and upwards (c.x < p.x + p.w and c.y < p.y + p.h, the overlap test's own terms),
    // those whose lower left corner no other such rectangle has at or below and at or left
    // of its own. A rectangle at c overlaps such a p exactly when it reaches past p.x and
    // p.y, so when it overlaps any of them it overlaps one of the front (the one at or
    // below and left of it reaches past c too and starts no later): testing the front
    // gives the answer of the full walk over the canvas. The fronts stay short (the
    // rectangles around the corner), which keeps the first-fit search from walking every
    // placed rectangle for every candidate.
    void AddToFront(std::vector<size_t> &front, double x, double y, size_t placed) const
    {
        const Content<T> &p = contents[placed];
        if (!(x < p.coord.x + p.size.w && y < p.coord.y + p.size.h))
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

    Front FrontOf(const Coord &corner) const
    {
        Front front{corner.x, corner.y, {}};
        for (size_t p = 0; p < contents.size(); ++p)
            AddToFront(front.placed, corner.x, corner.y, p);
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

    // Brings the fronts up to date. While the placed rectangles and the corners are those
    // the fronts were built from, it builds the fronts of the two corners that the last Use
    // added (in the walk that compares the rectangles) and adds the rectangles placed since
    // the last call to the fronts of the other corners (in the walk that compares the
    // corners); otherwise it builds every front again from what the members hold now.
    void Refresh()
    {
        const size_t n = contents.size();
        bool same = fronts.size() == topLefts.size() && built.size() == n;
        if (same) {
            Front *first = unbuilt ? &fronts.front() : nullptr;
            Front *last = unbuilt ? &fronts.back() : nullptr;
            bool differ = false;
            const std::array<double, 4> *b = built.data();
            for (size_t p = 0; p < n; ++p, ++b) {
                const Content<T> &c = contents[p];
                differ |= ((*b)[0] != c.coord.x) | ((*b)[1] != c.coord.y) | ((*b)[2] != c.size.w) |
                          ((*b)[3] != c.size.h);
                if (first) {
                    AddToFront(first->placed, first->x, first->y, p);
                    AddToFront(last->placed, last->x, last->y, p);
                }
            }
            same = !differ;
        }
        unbuilt = false;
        // How far right and up each rectangle placed since the last call reaches.
        reach.clear();
        for (size_t p = settled; same && p < n; ++p)
            reach.push_back({contents[p].coord.x + contents[p].size.w, contents[p].coord.y + contents[p].size.h});
        auto front = fronts.begin();
        for (auto corner = topLefts.begin(); same && corner != topLefts.end(); ++corner, ++front) {
            same = front->x == corner->x && front->y == corner->y;
            // A corner's front may hold a rectangle already: adding it again changes nothing.
            for (size_t r = 0; r < reach.size(); ++r)
                if (corner->x < reach[r][0] && corner->y < reach[r][1])
                    AddToFront(front->placed, corner->x, corner->y, settled + r);
        }
        settled = n;
        if (same)
            return;
        built.clear();
        for (const Content<T> &c : contents)
            built.push_back({c.coord.x, c.coord.y, c.size.w, c.size.h});
        fronts.clear();
        for (const Coord &corner : topLefts)
            fronts.push_back(FrontOf(corner));
        inOrder = IsInOrder();
        addedFront = addedBack = 0;
    }

    // The distances never fall along the list, and each is a number.
    bool IsInOrder() const
    {
        double last = 0.0;
        for (const Coord &corner : topLefts) {
            const double d = Distance(corner);
            if (std::isnan(d) || d < last)
                return false;
            last = d;
        }
        return true;
    }

    // Use, on fronts that match the members. The fronts learn of the rectangle, and the two
    // new corners get their fronts, in the next Refresh.
    void Record(const Content<T> &content)
    {
        contents.push_back(content);
        built.push_back({content.coord.x, content.coord.y, content.size.w, content.size.h});
        topLefts.push_front(Coord(content.coord.x + content.size.w, content.coord.y));
        topLefts.push_back(Coord(content.coord.x, content.coord.y + content.size.h));
        fronts.push_front(Front{topLefts.front().x, topLefts.front().y, {}});
        fronts.push_back(Front{topLefts.back().x, topLefts.back().y, {}});
        unbuilt = true;
        ++addedFront;
        ++addedBack;
        needsSort = true;
    }

    // Files the corners added at the two ends into the ordered ones between them, as the
    // stable sort would: the front ones from the last to the first, each before the corners
    // at its distance; the back ones from the first to the last, each behind them.
    void FileAdded()
    {
        // The front ones go no farther than the back ones, which are filed after them.
        const auto backOnes = std::prev(topLefts.end(), static_cast<std::ptrdiff_t>(addedBack));
        for (; addedFront > 0; --addedFront) {
            auto from = std::next(topLefts.begin(), static_cast<std::ptrdiff_t>(addedFront - 1));
            auto fromFront = std::next(fronts.begin(), static_cast<std::ptrdiff_t>(addedFront - 1));
            const double d = Distance(*from);
            auto at = std::next(from), atFront = std::next(fromFront);
            while (at != backOnes && Distance(*at) < d)
                ++at, ++atFront;
            topLefts.splice(at, topLefts, from);
            fronts.splice(atFront, fronts, fromFront);
        }
        for (; addedBack > 0; --addedBack) {
            auto from = std::prev(topLefts.end(), static_cast<std::ptrdiff_t>(addedBack));
            auto fromFront = std::prev(fronts.end(), static_cast<std::ptrdiff_t>(addedBack));
            const double d = Distance(*from);
            auto at = topLefts.begin(), atFront = fronts.begin();
            while (at != from && !(d < Distance(*at)))
                ++at, ++atFront;
            topLefts.splice(at, topLefts, from);
            fronts.splice(atFront, fronts, fromFront);
        }
    }

    // Per corner of topLefts, in step: its front.
    std::list<Front> fronts;
    // The x, y, w and h of each placed rectangle, as the fronts know them.
    std::vector<std::array<double, 4>> built;
    // The number of placed rectangles that every front has taken in.
    size_t settled = 0;
    // Refresh's room for the reach of the rectangles placed since the last call.
    std::vector<std::array<double, 2>> reach;
    // The first and the last corner, added by the last Use, have no front yet.
    bool unbuilt = false;
    // The corners between the addedFront first and the addedBack last ones are in order.
    bool inOrder = true;
    size_t addedFront = 0;
    size_t addedBack = 0;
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

// Where a box goes for a caller that moves a box's contents by translation only.
template <class Payload>
struct Spot
{
    Content<Payload> box; // as collected; turned back when laid clear of the sheets
    double x;             // where the box's corner (its minimum x and y) goes
    double y;
    bool onSheet;         // false: laid in the row clear of the sheets
};

// Reads a collected packing for callers that translate their boxes' contents and never turn
// them. The sheets lie side by side, sheet s from x = s x sheetWidth, so boxes of different
// sheets never overlap. A box the packer turned cannot be translated into the place it was
// given: it is turned back and laid, followed by the boxes of `clear`, in one row at y = 0
// to the right of every sheet in use, where they overlap nothing. The spots come in that
// order: the boxes on the sheets in collected order, then the row.
template <class Payload>
std::vector<Spot<Payload>> TranslationSpots(const std::vector<Content<Payload>> &placed,
                                            const std::vector<Content<Payload>> &clear, double sheetWidth)
{
    std::vector<Spot<Payload>> spots;
    std::vector<Content<Payload>> row;
    double sheetsInUse = 0.0;
    for (const Content<Payload> &c : placed) {
        if (c.rotated) {
            row.push_back(c);
            row.back().Rotate();
            continue;
        }
        spots.push_back({c, c.coord.x + c.coord.z * sheetWidth, c.coord.y, true});
        sheetsInUse = std::max(sheetsInUse, c.coord.z + 1.0);
    }
    row.insert(row.end(), clear.begin(), clear.end());
    double x = sheetsInUse * sheetWidth;
    for (const Content<Payload> &c : row) {
        spots.push_back({c, x, 0.0, false});
        x += c.size.w;
    }
    return spots;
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
