#include "Projection/GlueTabClearance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct Box
{
    double minX, minY, maxX, maxY;
};

// Boxes that share an inner point; polygons whose boxes only touch share no area.
bool overlaps(const Box &a, const Box &b)
{
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// The box of an item as the grid keeps it: in single precision, widened to hold the
// box, so that the many items of a large net take little fresh memory.
struct ItemBox
{
    float minX, minY, maxX, maxY;
};

float below(double v)
{
    const float f = (float)v;
    return (double)f > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}

float above(double v)
{
    const float f = (float)v;
    return (double)f < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

ItemBox itemBoxOf(const Box &b)
{
    return {below(b.minX), below(b.minY), above(b.maxX), above(b.maxY)};
}

bool overlaps(const ItemBox &a, const Box &b)
{
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// An item that takes no room: no box overlaps it.
const ItemBox noRoom = {1, 1, 0, 0};

// A triangle of the plane.
struct Triangle
{
    double x[3], y[3];
};

Box boxOf(const Triangle &t)
{
    return {std::min({t.x[0], t.x[1], t.x[2]}), std::min({t.y[0], t.y[1], t.y[2]}), std::max({t.x[0], t.x[1], t.x[2]}),
            std::max({t.y[0], t.y[1], t.y[2]})};
}

// Twice the signed area (positive counter-clockwise).
double twiceSignedArea(const Triangle &t)
{
    return (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
}

double areaOf(const Triangle &t)
{
    return 0.5 * std::fabs(twiceSignedArea(t));
}

// The x, y of the corners of nine values x, y, z.
Triangle planarOf(const std::vector<double> &xyz)
{
    return {{xyz[0], xyz[3], xyz[6]}, {xyz[1], xyz[4], xyz[7]}};
}

// Whether a side of one of the triangles has the other wholly on its outer side (or on
// the side's line): then they share no area. Most neighbours of a tab are told apart
// this way, before any clipping.
bool apart(const Triangle &a, const Triangle &b)
{
    auto outside = [](const Triangle &t, const Triangle &other) {
        const double turn = twiceSignedArea(t);
        for (int e = 0; e < 3; ++e) {
            const int f = (e + 1) % 3;
            const double dx = t.x[f] - t.x[e], dy = t.y[f] - t.y[e];
            bool allOut = true;
            for (int k = 0; k < 3 && allOut; ++k)
                allOut = (dx * (other.y[k] - t.y[e]) - dy * (other.x[k] - t.x[e])) * turn <= 0;
            if (allOut)
                return true;
        }
        return false;
    };
    return outside(a, b) || outside(b, a);
}

// The area two triangles share: a clipped by each side of b in turn (Sutherland and
// Hodgman). Each side cuts one corner at most, so six corners are the most there are.
double sharedAreaOf(const Triangle &a, const Triangle &b)
{
    if (apart(a, b))
        return 0.0;
    double bx[3] = {b.x[0], b.x[1], b.x[2]}, by[3] = {b.y[0], b.y[1], b.y[2]};
    const double turn = twiceSignedArea(b);
    if (!(turn != 0) || !(areaOf(a) > 0))
        return 0.0;
    if (turn < 0) {
        std::swap(bx[1], bx[2]);
        std::swap(by[1], by[2]);
    }
    double px[8] = {a.x[0], a.x[1], a.x[2]}, py[8] = {a.y[0], a.y[1], a.y[2]};
    double qx[8], qy[8];
    int n = 3;
    for (int e = 0; e < 3 && n >= 3; ++e) {
        const double sx = bx[e], sy = by[e];
        const double dx = bx[(e + 1) % 3] - sx, dy = by[(e + 1) % 3] - sy;
        // Left of the side (or on it) is inside.
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const double di = dx * (py[i] - sy) - dy * (px[i] - sx);
            const double dj = dx * (py[j] - sy) - dy * (px[j] - sx);
            if (di >= 0) {
                qx[m] = px[i];
                qy[m++] = py[i];
            }
            if ((di >= 0) != (dj >= 0) && m < 8) {
                const double t = di / (di - dj);
                qx[m] = px[i] + t * (px[j] - px[i]);
                qy[m++] = py[i] + t * (py[j] - py[i]);
            }
        }
        n = std::min(m, 8);
        std::copy(qx, qx + n, px);
        std::copy(qy, qy + n, py);
    }
    if (n < 3)
        return 0.0;
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        twice += px[i] * py[j] - px[j] * py[i];
    }
    return 0.5 * std::fabs(twice);
}

// The smaller tabs a tab may become, largest first: (a, b, f) is the base from a to b
// along the edge and f of the height. First the whole base lowered; then the corners
// pulled in, one or both, at any of the heights, by the area they keep. The steps of one
// base form a column; column 0 is the whole base.
struct Step
{
    double a, b, f;
    size_t column;
};

const double heights[] = {1.0, 0.75, 0.5, 0.35, 0.25, 0.15, 0.1};
const double lowestHeight = 0.1;
const size_t mostColumns = 32;

std::vector<Step> makeLadder()
{
    std::vector<Step> ladder;
    for (double f : heights)
        if (f < 1.0)
            ladder.push_back({0.0, 1.0, f, 0});
    const size_t lowered = ladder.size();
    const double pulls[] = {0.0, 0.2, 0.4, 0.6};
    size_t column = 0;
    for (double a : pulls)
        for (double pb : pulls) {
            const double b = 1.0 - pb;
            if ((a == 0.0 && pb == 0.0) || b - a < 0.25 - 1e-12)
                continue;
            ++column;
            for (double f : heights)
                ladder.push_back({a, b, f, column});
        }
    std::stable_sort(ladder.begin() + (std::ptrdiff_t)lowered, ladder.end(), [](const Step &x, const Step &y) {
        return (x.b - x.a) * x.f > (y.b - y.a) * y.f;
    });
    return ladder;
}

const std::vector<Step> &ladder()
{
    static const std::vector<Step> steps = makeLadder();
    return steps;
}

// A tab in the frame of its edge: corner + along * edge + up * height gives a point;
// the tab is (0, 0), (1, 0), (apex, 1) there.
struct TabFrame
{
    double corner[3], edge[3], height[3];
    double apex;

    explicit TabFrame(const std::vector<double> &tab)
    {
        const double ex = tab[3] - tab[0], ey = tab[4] - tab[1];
        const double length2 = ex * ex + ey * ey;
        apex = length2 > 0 ? ((tab[6] - tab[0]) * ex + (tab[7] - tab[1]) * ey) / length2 : 0.5;
        for (size_t c = 0; c < 3; ++c) {
            corner[c] = tab[c];
            edge[c] = tab[3 + c] - tab[c];
            height[c] = tab[6 + c] - (tab[c] + apex * edge[c]);
        }
    }
    // Whether the tab of a step lies inside the tab: its base does, so its apex must.
    bool holds(const Step &step) const
    {
        const double at = step.a + apex * (step.b - step.a);
        const double slack = 1e-12;
        return at >= step.f * apex - slack && at <= 1.0 - step.f + step.f * apex + slack;
    }
    // The nine values of the tab of a step.
    void valuesOf(const Step &step, double values[9]) const
    {
        const double along = step.a + apex * (step.b - step.a);
        for (size_t c = 0; c < 3; ++c) {
            values[c] = corner[c] + step.a * edge[c];
            values[3 + c] = corner[c] + step.b * edge[c];
            values[6 + c] = corner[c] + along * edge[c] + step.f * height[c];
        }
    }
};

// The faces and the tabs of a net binned by their boxes in a uniform grid. Items 0 to
// faceCount - 1 are the faces, the rest the tabs as they were made; a tab made smaller
// stays inside its box, so the grid never needs changing.
class NetGrid
{
public:
    explicit NetGrid(const std::vector<ItemBox> &boxes) : boxes(boxes)
    {
        double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
        double extent = 0;
        size_t counted = 0;
        for (const ItemBox &b : boxes) {
            if (!(b.minX <= b.maxX && b.minY <= b.maxY))
                continue;
            minX = std::min(minX, (double)b.minX);
            minY = std::min(minY, (double)b.minY);
            maxX = std::max(maxX, (double)b.maxX);
            maxY = std::max(maxY, (double)b.maxY);
            extent += std::max((double)b.maxX - b.minX, (double)b.maxY - b.minY);
            ++counted;
        }
        if (counted == 0 || !std::isfinite(maxX - minX) || !std::isfinite(maxY - minY))
            return;
        originX = minX;
        originY = minY;
        // A cell about the size of an item, and never more cells than a few per item.
        const double width = std::max(maxX - minX, 1e-300), height = std::max(maxY - minY, 1e-300);
        cell = std::max(extent / (double)counted, 1e-300);
        const double most = 4.0 * (double)counted + 16.0;
        if ((width / cell) * (height / cell) > most)
            cell = std::sqrt(width * height / most);
        columns = (int64_t)std::min(most, std::floor(width / cell) + 1);
        rows = (int64_t)std::min(most, std::floor(height / cell) + 1);

        // Counted, summed into where each cell's list starts, filled while each start
        // moves on to the next cell's, and moved back.
        starts.assign((size_t)(columns * rows) + 1, 0);
        forCells([&](size_t, size_t c) { ++starts[c + 1]; });
        for (size_t c = 1; c < starts.size(); ++c)
            starts[c] += starts[c - 1];
        items.resize(starts.back());
        forCells([&](size_t item, size_t c) { items[starts[c]++] = (uint32_t)item; });
        for (size_t c = starts.size() - 1; c > 0; --c)
            starts[c] = starts[c - 1];
        starts[0] = 0;
    }

    // Calls visit(item) once for every item whose box overlaps the given one.
    template <typename Visit>
    void visit(const Box &box, Visit visitItem) const
    {
        if (starts.empty())
            return;
        int64_t x0, x1, y0, y1;
        cellRange(box.minX, box.minY, box.maxX, box.maxY, x0, x1, y0, y1);
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x) {
                const size_t c = (size_t)(y * columns + x);
                for (uint32_t k = starts[c]; k < starts[c + 1]; ++k) {
                    const uint32_t item = items[k];
                    const ItemBox &b = boxes[item];
                    if (!overlaps(b, box))
                        continue;
                    // An item lies in every cell its box touches: it is taken in the
                    // first cell it shares with the box only.
                    if ((x != x0 && columnOf(b.minX) != x) || (y != y0 && rowOf(b.minY) != y))
                        continue;
                    visitItem((size_t)item);
                }
            }
    }

private:
    int64_t clampTo(double v, int64_t size) const
    {
        if (!(v > 0))
            return 0;
        return std::min((int64_t)v, size - 1);
    }
    int64_t columnOf(double x) const { return clampTo((x - originX) / cell, columns); }
    int64_t rowOf(double y) const { return clampTo((y - originY) / cell, rows); }
    void cellRange(double minX, double minY, double maxX, double maxY, int64_t &x0, int64_t &x1, int64_t &y0,
                   int64_t &y1) const
    {
        x0 = columnOf(minX);
        x1 = columnOf(maxX);
        y0 = rowOf(minY);
        y1 = rowOf(maxY);
    }
    template <typename Add>
    void forCells(Add add) const
    {
        for (size_t item = 0; item < boxes.size(); ++item) {
            const ItemBox &b = boxes[item];
            if (!(b.minX <= b.maxX && b.minY <= b.maxY))
                continue;
            int64_t x0, x1, y0, y1;
            cellRange(b.minX, b.minY, b.maxX, b.maxY, x0, x1, y0, y1);
            for (int64_t y = y0; y <= y1; ++y)
                for (int64_t x = x0; x <= x1; ++x)
                    add(item, (size_t)(y * columns + x));
        }
    }

    const std::vector<ItemBox> &boxes;
    double originX = 0, originY = 0;
    double cell = 1;
    int64_t columns = 0, rows = 0;
    std::vector<uint32_t> starts;
    std::vector<uint32_t> items;
};

} // namespace

GlueTabClearance::GlueTabClearance(const std::vector<aTriangle> &faces) : faces(faces) {}

double GlueTabClearance::sharedArea(const std::vector<double> &a, const std::vector<double> &b)
{
    if (a.size() < 6 || b.size() < 6)
        return 0.0;
    return sharedAreaOf({{a[0], a[2], a[4]}, {a[1], a[3], a[5]}}, {{b[0], b[2], b[4]}, {b[1], b[3], b[5]}});
}

std::vector<double> GlueTabClearance::smallerTab(const std::vector<double> &tab, double a, double b, double f)
{
    if (tab.size() != 9)
        return tab;
    std::vector<double> smaller(9);
    TabFrame(tab).valuesOf({a, b, f, 0}, smaller.data());
    return smaller;
}

void GlueTabClearance::clearTabs(std::vector<Tab> &tabs, std::vector<DroppedNumber> &dropped)
{
    // Nothing is copied of the faces and tabs but their boxes: a large net has hundreds
    // of thousands, and fresh memory costs more than reading them where they are.
    const size_t faceCount = faces.size();
    auto faceTriangle = [&](size_t f) {
        const aTriangle &t = faces[f];
        return Triangle{{t.points[0].x, t.points[1].x, t.points[2].x}, {t.points[0].y, t.points[1].y, t.points[2].y}};
    };
    std::vector<ItemBox> boxes(faceCount + tabs.size(), noRoom);
    for (size_t f = 0; f < faceCount; ++f)
        // A face without area covers nothing.
        if (faces[f].points.size() == 3) {
            const Triangle t = faceTriangle(f);
            if (areaOf(t) > 0)
                boxes[f] = itemBoxOf(boxOf(t));
        }
    for (size_t k = 0; k < tabs.size(); ++k)
        if (tabs[k].second.size() == 9)
            boxes[faceCount + k] = itemBoxOf(boxOf(planarOf(tabs[k].second)));
    const NetGrid grid(boxes);

    // Tab k is clear when it overlaps no face (the one it sits on only touches it) and
    // no tab kept before it. Every smaller tab lies inside the tab, so only the polygons
    // that share some of the tab's area can block one: they are gathered once, and the
    // one that blocked a step is tried first at the next.
    std::vector<char> kept(tabs.size(), 1);
    // Two tabs overlap when they share a tiny part of the smaller one.
    struct Near
    {
        Triangle polygon;
        Box box;
        double area; // a tab's area; a face's counts as unbounded
    };
    std::vector<Near> near;
    auto isClear = [&](const Triangle &polygon, double area, double share) {
        const Box box = boxOf(polygon);
        for (size_t i = 0; i < near.size(); ++i)
            if (overlaps(near[i].box, box) &&
                sharedAreaOf(polygon, near[i].polygon) > share * std::min(area, near[i].area)) {
                std::swap(near[i], near[0]);
                return false;
            }
        return true;
    };

    for (size_t k = 0; k < tabs.size(); ++k) {
        if (tabs[k].second.size() != 9)
            continue;
        near.clear();
        const Triangle tab = planarOf(tabs[k].second);
        const Box tabBox = boxOf(tab);
        const double tabArea = areaOf(tab);
        bool clear = true;
        auto consider = [&](const Triangle &polygon, double area) {
            const Box box = boxOf(polygon);
            if (!overlaps(box, tabBox))
                return;
            const double shared = sharedAreaOf(tab, polygon);
            if (!(shared > 0))
                return;
            near.push_back({polygon, box, area});
            clear = clear && !(shared > tinyShare * std::min(tabArea, area));
        };
        grid.visit(tabBox, [&](size_t item) {
            if (item < faceCount) {
                consider(faceTriangle(item), std::numeric_limits<double>::infinity());
            } else {
                const size_t j = item - faceCount;
                if (j < k && kept[j]) {
                    const Triangle other = planarOf(tabs[j].second);
                    consider(other, areaOf(other));
                }
            }
        });
        if (clear)
            continue;
        const TabFrame frame(tabs[k].second);
        // With its apex over its base a tab holds every lower one on the same base: when
        // the lowest overlaps a polygon by more than any tab of that base may, no tab of
        // that base is clear, and the column is passed over.
        const bool nested = frame.apex >= 0 && frame.apex <= 1;
        char columnClosed[mostColumns] = {}, columnProbed[mostColumns] = {};
        bool found = false;
        for (const Step &step : ladder()) {
            if (!frame.holds(step) || columnClosed[step.column])
                continue;
            double values[9];
            if (nested && !columnProbed[step.column]) {
                columnProbed[step.column] = 1;
                frame.valuesOf({step.a, step.b, lowestHeight, step.column}, values);
                const Triangle lowest = {{values[0], values[3], values[6]}, {values[1], values[4], values[7]}};
                if (!isClear(lowest, (step.b - step.a) * tabArea, tinyShare)) {
                    columnClosed[step.column] = 1;
                    continue;
                }
            }
            frame.valuesOf(step, values);
            const Triangle polygon = {{values[0], values[3], values[6]}, {values[1], values[4], values[7]}};
            if (isClear(polygon, areaOf(polygon), tinyShare)) {
                tabs[k].second.assign(values, values + 9);
                found = true;
                break;
            }
        }
        if (found) {
            ++shortened;
        } else {
            kept[k] = 0;
            ++droppedTabs;
        }
    }

    // The dropped tabs leave the list, which keeps the order of the others.
    size_t next = 0;
    for (size_t k = 0; k < tabs.size(); ++k) {
        if (kept[k]) {
            if (next != k)
                tabs[next] = std::move(tabs[k]);
            ++next;
            continue;
        }
        // The number goes inside the face the tab sat on, halfway from the middle of
        // the cut edge to the face's centre.
        const std::vector<double> &tab = tabs[k].second;
        std::vector<double> anchor = {(tab[0] + tab[3]) / 2, (tab[1] + tab[4]) / 2, (tab[2] + tab[5]) / 2};
        const long long t2 = tabs[k].first.second;
        if (t2 >= 0 && (size_t)t2 < faceCount && faces[(size_t)t2].points.size() == 3) {
            const auto &corners = faces[(size_t)t2].points;
            anchor[0] = (anchor[0] + (corners[0].x + corners[1].x + corners[2].x) / 3) / 2;
            anchor[1] = (anchor[1] + (corners[0].y + corners[1].y + corners[2].y) / 3) / 2;
            anchor[2] = (anchor[2] + (corners[0].z + corners[1].z + corners[2].z) / 3) / 2;
        }
        dropped.push_back({tabs[k].first.first, anchor});
    }
    tabs.resize(next);
}
