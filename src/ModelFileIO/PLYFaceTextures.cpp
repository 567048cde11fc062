#include "ModelFileIO/PLYFaceTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// The points a leaf of the reader's texture coordinate locator holds before it is split.
constexpr long long plyLocatorLeaf = 128;

// A value as the reader stores it in single precision.
float plySingle(double value)
{
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

const char *locatorProblem = "its faces hold more than 128 texture coordinates beyond 0 to 1 that the reader cannot "
                             "tell apart";

// The most comparisons the reader may make sorting out face texture coordinates: some
// seconds.
constexpr double plyMostTextureWork = 1e9;

} // namespace

// Face texture coordinates as the reader's point locator sorts them (the reader gives a
// point of its own to each texture coordinate of a vertex, unless told not to). It files
// the first (count mod 256) / 2 pairs of a face's list as points (u, v, 0) in single
// precision, in an octree over [0,1]^2 whose leaves hold 128 points: a full leaf gets eight
// children, and its points go to the child on their side of its middle on each axis
// (greater, or not). A coordinate below 0 (or not a number) is then on the lower side at
// every level, one above 1 on the upper side; two points whose coordinates are, on each
// axis, equal or both beyond 0 to 1 on the same side are never parted. When 129 such
// points meet, the locator splits leaf after leaf until the stack overflows. A point
// inside [0,1]^2 is parted from any other. (The octree starts a little below 0; taking
// every coordinate below 0 as beyond errs on the safe side.) The locator files a point it
// already holds only once, unless a coordinate is not finite (its distance to any point
// is then no number).
class PLYFaceTextures::LocatorGroups
{
public:
    // False when a group the locator cannot part grows past what a leaf holds.
    bool add(double u, double v)
    {
        const float fu = plySingle(u), fv = plySingle(v);
        const uint64_t su = side(fu), sv = side(fv);
        if (su < below && sv < below)
            return true;
        if (std::isfinite(fu) && std::isfinite(fv) && !points.insert(bits(fu) << 32 | bits(fv)).second)
            return true;
        return ++groups[su << 32 | sv] <= plyLocatorLeaf;
    }

private:
    // Codes of the sides beyond 0 to 1, above those of the single-precision values in it.
    static constexpr uint64_t below = 0x40000000;
    static constexpr uint64_t above = below + 1;

    // The bits of a value, with -0 as 0 (they compare alike).
    static uint64_t bits(float value)
    {
        value += 0.0f;
        uint32_t b = 0;
        std::memcpy(&b, &value, sizeof b);
        return b;
    }

    // The value itself inside 0 to 1, the side it is on beyond.
    static uint64_t side(float value)
    {
        if (value >= 0.0f && value <= 1.0f)
            return bits(value);
        return value > 1.0f ? above : below;
    }

    std::unordered_set<uint64_t> points;
    std::unordered_map<uint64_t, long long> groups;
};

// The work of the reader's sorting out of face texture coordinates. It keeps one pair of
// coordinates a vertex, the first a face gives it, and files the vertex under that pair
// (under the pair within 1e-6 that its locator holds, if any). A later face that gives the
// vertex another pair makes it file a point of its own there when the pair is new; when
// the pair is filed already under more than one point, it goes through all of them,
// comparing positions, and may file one more. A pair filed once stays so, unless a vertex
// takes it first. Faces whose list does not hold a pair for each of their vertices it
// passes over. Points filed under one pair lie within 2e-6 of each other on each axis, so
// the check puts pairs in cells 4e-6 wide and bounds the points a vertex given another
// pair goes through by those filed in the three by three cells around its own: none when
// no vertex took a pair there first. Pairs that are not finite are never filed together.
class PLYFaceTextures::FaceTextureWork
{
public:
    explicit FaceTextureWork(long long vertices) : given(static_cast<size_t>(vertices), Pair{-1.0f, -1.0f})
    {
    }

    // A face's vertex indices and the pairs its texture list gives, as the reader reads them.
    void addFace(const std::vector<long long> &indices, const std::vector<double> &values)
    {
        for (size_t k = 0; k < indices.size(); ++k) {
            const Pair pair = {plySingle(values[2 * k]), plySingle(values[2 * k + 1])};
            const bool finite = std::isfinite(pair[0]) && std::isfinite(pair[1]);
            auto &kept = given[static_cast<size_t>(indices[k])];
            // The reader takes a vertex whose first coordinate is -1 as given none yet.
            if (kept[0] == -1.0f) {
                kept = pair;
                if (finite)
                    first.push_back(pair);
            } else if (kept != pair && finite) {
                again.push_back(pair);
            }
        }
    }

    // A bound on the points the reader goes through.
    double comparisons() const
    {
        const auto firsts = static_cast<double>(first.size());
        const auto agains = static_cast<double>(again.size());
        if (agains * (firsts + agains + 1) <= plyMostTextureWork)
            return agains * (firsts + agains + 1);
        const std::vector<Cell> firstCells = sortedCells(first), againCells = sortedCells(again);
        double sum = 0;
        for (const auto &pair : again) {
            const Cell cell = cellOf(pair);
            const double around = countAround(firstCells, cell);
            if (around > 0)
                sum += around + countAround(againCells, cell) + 1;
        }
        return sum;
    }

private:
    using Pair = std::array<float, 2>;
    using Cell = std::pair<int64_t, int64_t>;

    // The cell of a coordinate along its axis; beyond 2^20, where single-precision values
    // lie further apart than a cell is wide, each value has a cell of its own.
    static int64_t cellOf(float value)
    {
        if (std::fabs(value) < 1048576.0f)
            return static_cast<int64_t>(std::floor(static_cast<double>(value) * 250000.0)); // cells 4e-6 wide
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return (int64_t(1) << 40) + bits;
    }

    static Cell cellOf(const Pair &pair) { return {cellOf(pair[0]), cellOf(pair[1])}; }

    static std::vector<Cell> sortedCells(const std::vector<Pair> &pairs)
    {
        std::vector<Cell> cells;
        cells.reserve(pairs.size());
        for (const auto &pair : pairs)
            cells.push_back(cellOf(pair));
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    // The sorted cells among the three by three around a cell.
    static double countAround(const std::vector<Cell> &cells, const Cell &cell)
    {
        double count = 0;
        for (int64_t du = -1; du <= 1; ++du) {
            const auto from = std::lower_bound(cells.begin(), cells.end(), Cell{cell.first + du, cell.second - 1});
            const auto to = std::upper_bound(from, cells.end(), Cell{cell.first + du, cell.second + 1});
            count += static_cast<double>(to - from);
        }
        return count;
    }

    std::vector<Pair> given;
    std::vector<Pair> first; // the pair each vertex took first
    std::vector<Pair> again; // the pairs vertices were given after another
};

PLYFaceTextures::PLYFaceTextures(long long vertices)
    : locator(std::make_unique<LocatorGroups>()), work(std::make_unique<FaceTextureWork>(vertices))
{
}

PLYFaceTextures::~PLYFaceTextures() = default;

std::string PLYFaceTextures::add(const std::vector<long long> &indices, const std::vector<double> &values)
{
    // The reader files nothing of a face whose list does not give each of its vertices a
    // pair.
    if (values.size() != 2 * indices.size())
        return {};
    for (size_t k = 0; k + 1 < values.size(); k += 2) {
        if (!locator->add(values[k], values[k + 1]))
            return locatorProblem;
    }
    work->addFace(indices, values);
    return {};
}

std::string PLYFaceTextures::problem() const
{
    if (work->comparisons() > plyMostTextureWork)
        return "its faces give vertices so many texture coordinates that other vertices share that the reader "
               "would take too long to sort them out";
    return {};
}
