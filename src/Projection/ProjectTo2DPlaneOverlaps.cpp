#include "Projection/ProjectTo2DPlane.h"

#include "GeometricDataClasses/PolygonIntersect.h"
#include "Projection/RadixSort.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using FlatTriangle = std::array<IAPoint, 3>;

FlatTriangle flatTriangle(const aTriangle &t)
{
    FlatTriangle flat{};
    for (size_t k = 0; k < 3 && k < t.points.size(); ++k)
        flat[k] = {t.points[k].x, t.points[k].y};
    return flat;
}

// The extent of a flat face, widened a little: the intersection snaps both faces onto a
// grid of 500000000 steps across their common box, which can make faces closer than about
// 3e-8 of that box touch. Faces whose widened extents are apart intersect in exactly 0.
struct Extent
{
    double minX, minY, maxX, maxY;
    bool finite;
};

Extent extentOf(const FlatTriangle &f)
{
    Extent e{f[0].x, f[0].y, f[0].x, f[0].y, true};
    for (const IAPoint &p : f) {
        e.finite = e.finite && std::isfinite(p.x) && std::isfinite(p.y);
        e.minX = std::min(e.minX, p.x);
        e.maxX = std::max(e.maxX, p.x);
        e.minY = std::min(e.minY, p.y);
        e.maxY = std::max(e.maxY, p.y);
    }
    const double marginX = 1e-6 * (e.maxX - e.minX), marginY = 1e-6 * (e.maxY - e.minY);
    e.minX -= marginX;
    e.maxX += marginX;
    e.minY -= marginY;
    e.maxY += marginY;
    e.finite = e.finite && std::isfinite(e.minX) && std::isfinite(e.maxX) && std::isfinite(e.minY) &&
               std::isfinite(e.maxY);
    return e;
}

bool meet(const Extent &a, const Extent &b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// The positions of the records without later repeats of a record naming one face twice.
std::vector<uint32_t> keptRecords(const std::vector<OverlapRecord> &records)
{
    std::vector<uint32_t> kept;
    kept.reserve(records.size());
    std::set<OverlapRecord> selfPairs;
    for (size_t k = 0; k < records.size(); ++k) {
        const OverlapRecord &r = records[k];
        if (r.first.first == r.first.second && !selfPairs.insert(r).second)
            continue;
        kept.push_back(static_cast<uint32_t>(k));
    }
    return kept;
}

// A uniform grid over the faces' extents that lists every pair of faces whose extents meet,
// each pair once. A face spanning more than `wide` cells is paired by a plain scan instead.
class ExtentGrid
{
public:
    explicit ExtentGrid(const std::vector<Extent> &extents) : extents(extents)
    {
        double sum = 0.0;
        long long counted = 0;
        double originX = std::numeric_limits<double>::max(), originY = std::numeric_limits<double>::max();
        for (const Extent &e : extents)
            if (e.finite) {
                sum += std::max(e.maxX - e.minX, e.maxY - e.minY);
                ++counted;
                originX = std::min(originX, e.minX);
                originY = std::min(originY, e.minY);
            }
        cell = counted > 0 && sum > 0 ? sum / static_cast<double>(counted) : 1.0;
        x0 = counted > 0 ? originX : 0.0;
        y0 = counted > 0 ? originY : 0.0;
    }

    template <typename Visit>
    void forEachPair(Visit visit)
    {
        std::vector<std::pair<uint64_t, int>> entries;
        std::vector<int> wideFaces;
        std::vector<char> isWide(extents.size(), 0);
        // The cells each face covers, counted first so that the list is made once.
        std::vector<std::array<long long, 4>> span(extents.size());
        size_t total = 0;
        for (size_t f = 0; f < extents.size(); ++f) {
            const Extent &e = extents[f];
            if (!e.finite)
                continue;
            span[f] = {index(e.minX, x0), index(e.maxX, x0), index(e.minY, y0), index(e.maxY, y0)};
            const long long cells = (span[f][1] - span[f][0] + 1) * (span[f][3] - span[f][2] + 1);
            if (cells > wide) {
                wideFaces.push_back(static_cast<int>(f));
                isWide[f] = 1;
                continue;
            }
            total += static_cast<size_t>(cells);
        }
        entries.reserve(total);
        for (size_t f = 0; f < extents.size(); ++f)
            if (extents[f].finite && !isWide[f])
                for (long long cx = span[f][0]; cx <= span[f][1]; ++cx)
                    for (long long cy = span[f][2]; cy <= span[f][3]; ++cy)
                        entries.push_back({key(cx, cy), static_cast<int>(f)});
        std::vector<std::array<long long, 4>>().swap(span);
        // By cell; the faces of a cell stay in ascending order.
        sortByKey(entries, [](const std::pair<uint64_t, int> &e) { return e.first; });
        std::vector<int> crowd;
        for (size_t begin = 0; begin < entries.size();) {
            size_t end = begin;
            while (end < entries.size() && entries[end].first == entries[begin].first)
                ++end;
            const uint64_t here = entries[begin].first;
            // Report the pair only in the cell holding the corner of the common part.
            const auto pairUp = [&](int a, int b) {
                const Extent &ea = extents[static_cast<size_t>(a)], &eb = extents[static_cast<size_t>(b)];
                if (meet(ea, eb) &&
                    key(index(std::max(ea.minX, eb.minX), x0), index(std::max(ea.minY, eb.minY), y0)) == here)
                    visit(std::min(a, b), std::max(a, b));
            };
            if (end - begin <= crowded) {
                for (size_t i = begin; i < end; ++i)
                    for (size_t j = i + 1; j < end; ++j)
                        pairUp(entries[i].second, entries[j].second);
            } else {
                // A crowded cell (faces meeting at one point of the layout): swept along x,
                // so that only faces whose x ranges meet are tried.
                crowd.clear();
                for (size_t i = begin; i < end; ++i)
                    crowd.push_back(entries[i].second);
                const auto minX = [&](int f) { return extents[static_cast<size_t>(f)].minX; };
                std::sort(crowd.begin(), crowd.end(), [&](int a, int b) { return minX(a) < minX(b); });
                for (size_t i = 0; i < crowd.size(); ++i) {
                    const double reach = extents[static_cast<size_t>(crowd[i])].maxX;
                    for (size_t j = i + 1; j < crowd.size() && minX(crowd[j]) <= reach; ++j)
                        pairUp(crowd[i], crowd[j]);
                }
            }
            begin = end;
        }
        for (int w : wideFaces)
            for (size_t f = 0; f < extents.size(); ++f) {
                const int other = static_cast<int>(f);
                if (other == w || !extents[f].finite || (isWide[f] && other < w))
                    continue;
                if (meet(extents[static_cast<size_t>(w)], extents[f]))
                    visit(w, other);
            }
    }

private:
    static constexpr long long wide = 64;
    // Cells holding more faces than this are swept rather than tried pair by pair.
    static constexpr size_t crowded = 24;

    long long index(double v, double origin) const
    {
        const double c = std::floor((v - origin) / cell);
        // Extents are finite; far-off cells are clamped, which only merges distant cells.
        return static_cast<long long>(std::max(-1e9, std::min(1e9, c)));
    }
    static uint64_t key(long long cx, long long cy)
    {
        return (static_cast<uint64_t>(cx + (1LL << 31)) << 32) ^ static_cast<uint64_t>(cy + (1LL << 31));
    }

    const std::vector<Extent> &extents;
    double cell = 1.0, x0 = 0.0, y0 = 0.0;
};

} // namespace

void ProjectTo2DPlane::measureOverlap(int cell, int other, double cellArea, double otherArea)
{
    const FlatTriangle A = flatTriangle(newTriangleData->triangles[static_cast<size_t>(cell)]);
    const FlatTriangle B = flatTriangle(newTriangleData->triangles[static_cast<size_t>(other)]);
    PolygonIntersect intersect;
    recordOverlap(cell, other, A.data(), B.data(), cellArea, otherArea, intersect);
}

void ProjectTo2DPlane::recordOverlap(int cell, int other, const IAPoint *A, const IAPoint *B, double cellArea,
                                     double otherArea, PolygonIntersect &intersect)
{
    // Faces clearly apart intersect in exactly 0, which is no overlap.
    if (PolygonIntersect::trianglesApart(A, B))
        return;
    // Faces of opposite winding give a negative area: take its magnitude.
    const double ab = std::fabs(intersect.inter(3, 3, A, B));
    if (!(ab > smallestOverlap(cellArea, otherArea)))
        return;
    // The intersection as a percentage of the smaller face; a face without area has no
    // share to give.
    double p = -0.1;
    if (cellArea > 0) {
        const double pa = ab / cellArea * 100;
        if (pa > p)
            p = pa;
    }
    if (otherArea > 0) {
        const double pb = ab / otherArea * 100;
        if (pb > p)
            p = pb;
    }
    collisionAreas.push_back({{cell, other}, p});
}

int ProjectTo2DPlane::checkCollision(long long cell, const std::set<long long> &placedFaces)
{
    if (!newTriangleData || !isFace(static_cast<int>(cell)))
        return -1;
    PolygonIntersect intersect;
    const FlatTriangle A = flatTriangle(newTriangleData->triangles[static_cast<size_t>(cell)]);
    const Extent ea = extentOf(A);
    const double aa = intersect.inter(3, 3, A.data(), A.data());
    for (long long c : placedFaces) {
        if (c == cell || !isFace(static_cast<int>(c)))
            continue;
        const FlatTriangle B = flatTriangle(newTriangleData->triangles[static_cast<size_t>(c)]);
        // Faces whose extents are apart do not intersect.
        if (ea.finite && !meet(ea, extentOf(B)))
            continue;
        measureOverlap(static_cast<int>(cell), static_cast<int>(c), aa, intersect.inter(3, 3, B.data(), B.data()));
    }
    return -1;
}

void ProjectTo2DPlane::recordOverlaps()
{
    collisionAreas.clear();
    if (!newTriangleData)
        return;
    // A face never moves once placed, so the overlaps of the finished layout are those met
    // while placing: each placed face against the faces placed before it.
    const size_t count = placementOrder.size();
    std::vector<FlatTriangle> flat(count);
    std::vector<Extent> extents(count);
    std::vector<double> ownArea(count);
    PolygonIntersect intersect;
    for (size_t r = 0; r < count; ++r) {
        flat[r] = flatTriangle(newTriangleData->triangles[static_cast<size_t>(placementOrder[r])]);
        extents[r] = extentOf(flat[r]);
        ownArea[r] = intersect.inter(3, 3, flat[r].data(), flat[r].data());
    }
    // Candidate pairs as (placement rank of the newer face, rank of the older one).
    std::vector<uint64_t> pairs;
    ExtentGrid grid(extents);
    grid.forEachPair([&](int a, int b) {
        pairs.push_back(static_cast<uint64_t>(std::max(a, b)) << 32 | static_cast<uint32_t>(std::min(a, b)));
    });
    // In placement order of the newer face, then ascending id of the older one: the pairs
    // of each newer face gathered together, then each gathering sorted by the older id.
    std::vector<size_t> first(count + 1, 0);
    for (uint64_t p : pairs)
        ++first[static_cast<size_t>(p >> 32) + 1];
    for (size_t r = 0; r < count; ++r)
        first[r + 1] += first[r];
    std::vector<uint32_t> older(pairs.size());
    {
        std::vector<size_t> next(first.begin(), first.end() - 1);
        for (uint64_t p : pairs)
            older[next[static_cast<size_t>(p >> 32)]++] = static_cast<uint32_t>(p & 0xffffffffu);
    }
    std::vector<uint64_t>().swap(pairs);
    const auto byId = [&](uint32_t x, uint32_t y) { return placementOrder[x] < placementOrder[y]; };
    for (size_t r = 0; r < count; ++r) {
        std::sort(older.begin() + static_cast<std::ptrdiff_t>(first[r]),
                  older.begin() + static_cast<std::ptrdiff_t>(first[r + 1]), byId);
        for (size_t k = first[r]; k < first[r + 1]; ++k) {
            const size_t o = older[k];
            recordOverlap(placementOrder[r], placementOrder[o], flat[r].data(), flat[o].data(), ownArea[r],
                          ownArea[o], intersect);
        }
    }
}

double smallestOverlap(double areaA, double areaB)
{
    // 1e-6 in the model's units, as long as that is a small share of the faces; on faces
    // of a model in small units (a millionth of a unit is a real part of them) it is a
    // ten-thousandth of the larger face, so the overlaps of such faces are still seen.
    // Not of the smaller one: the rounding noise of the measure grows with the pair's
    // extent, and a face squeezed to a line would count that noise as an overlap.
    const double larger = std::max(0.0, std::max(areaA, areaB));
    return std::min(1e-6, 1e-4 * larger);
}

bool collisionVectorComparer(const OverlapRecord &a, const OverlapRecord &b)
{
    return a.second > b.second;
}

std::vector<OverlapRecord> deleteRepeatElement(const std::vector<OverlapRecord> &records)
{
    std::vector<OverlapRecord> kept;
    for (uint32_t k : keptRecords(records))
        kept.push_back(records[k]);
    return kept;
}

std::vector<std::pair<int, int>> ProjectTo2DPlane::processCollisionAreaWithCellIndexes(
    const std::vector<OverlapRecord> &records)
{
    std::vector<uint32_t> order = keptRecords(records);
    // By descending percentage, records of equal percentage in their order. Records of
    // equal percentage may come in any order; the cuts do not depend on it.
    const bool numbers = std::none_of(order.begin(), order.end(),
                                      [&](uint32_t k) { return std::isnan(records[k].second); });
    if (numbers) {
        // The percentage's bits turned into a number that falls as the percentage rises
        // (0 and -0 are one percentage), sorted by radix.
        std::vector<std::pair<uint64_t, uint32_t>> keyed;
        keyed.reserve(order.size());
        for (uint32_t k : order) {
            const double p = records[k].second == 0.0 ? 0.0 : records[k].second;
            uint64_t bits = 0;
            std::memcpy(&bits, &p, sizeof bits);
            const uint64_t rising = (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
            keyed.push_back({~rising, k});
        }
        sortByKey(keyed, [](const std::pair<uint64_t, uint32_t> &e) { return e.first; });
        for (size_t i = 0; i < keyed.size(); ++i)
            order[i] = keyed[i].second;
    } else {
        std::stable_sort(order.begin(), order.end(),
                         [&](uint32_t a, uint32_t b) { return collisionVectorComparer(records[a], records[b]); });
    }
    std::vector<double> significant;
    for (uint32_t k : order)
        if (records[k].second > 1e-4)
            significant.push_back(records[k].second);
    // The threshold is the first value, sampled every tenth record, at which the sorted
    // overlaps have flattened out (fallen by less than one point over ten records) and are
    // no larger than 20 percent; never below 0.1.
    double threshold = -1;
    for (size_t i = 10; i < significant.size(); i += 10) {
        const double drop = significant[i - 10] - significant[i];
        if (drop < 1.0 && significant[i] <= 20.0) {
            threshold = significant[i];
            break;
        }
    }
    if (threshold < 0.1)
        threshold = 0.1;
    std::vector<std::pair<int, int>> pairs;
    for (uint32_t k : order)
        if (records[k].second > threshold)
            pairs.push_back(records[k].first);
    return pairs;
}
