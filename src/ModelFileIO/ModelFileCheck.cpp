// The check of STL files.
//
// VTK's STL reader tells a text file from a binary one by its first 256 bytes. A binary file
// is an 80-byte header, a triangle count and triangles of 50 bytes; a text file is read in
// pieces of at most 254 characters (fgets), a keyword in any case at the start of each, by a
// state machine that stops at the first piece it does not expect. Then the reader merges
// equal points through a locator of 50 x 50 x 50 buckets over the bounds of the points: each
// point is compared with the distinct points of its bucket so far.
//
// What the reader takes from the file and uses as a count, size, index or value, and the
// rule the check holds it to:
// | value                                   | the reader's use                      | rule                                   |
// |-----------------------------------------|---------------------------------------|----------------------------------------|
// | the first 256 bytes                     | text or binary                        | told as the reader tells it            |
// | binary: the file size                   | the triangles held, 50 bytes each,    | a binary file holds its header; fewer  |
// |                                         | counted in an int                     | than 2^31 / 3 triangles held           |
// | binary: the triangle count (as an int)  | room for 3 points and a cell a        | negative, or at most four times the    |
// |                                         | triangle made before reading, for it  | triangles held and 2^16 more; below    |
// |                                         | or the triangles held if more         | 2^31 / 3                               |
// | text: pieces, keywords, vertex values   | strtod into a float each; no count,   | none: the reader stops at what it does |
// |                                         | size or index                         | not expect                             |
// | the points (either form)                | merged: compared with the distinct    | the sum over the buckets of points     |
// |                                         | points of their bucket, whose place   | times distinct points at most 10^10,   |
// |                                         | they take from the bounds (NaN none)  | each point in the bucket the reader    |
// |                                         |                                       | works out, rounding and all            |
#include "ModelFileIO/ModelFileCheck.h"

#include "ModelFileIO/CLocaleForThisThread.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace {

// How an STL file looks to the reader: text, or binary with the triangle count its header
// declares and the whole triangles of 50 bytes after the header (the reader reads those
// and passes over a piece of one at the end); or why it cannot be read.
struct StlLayout
{
    bool binary = false;
    uint32_t declared = 0;
    uint64_t held = 0;
    std::string problem;
};

StlLayout stlLayout(const std::string &path)
{
    StlLayout layout;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        layout.problem = "it cannot be read";
        return layout;
    }
    std::ifstream in(path, std::ios::binary);
    char start[256] = {};
    in.read(start, sizeof start);
    const auto got = static_cast<size_t>(in.gcount());
    // The reader takes the file for text when fewer than one in twenty of its first 256
    // bytes are no text (text being tab, line feed, carriage return and 32 to 127),
    // whatever the file starts with. Text files are the reader's to judge.
    const auto notText = std::count_if(start, start + got, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return !(b == '\t' || b == '\n' || b == '\r' || (b >= 32 && b <= 127));
    });
    if (got > 0 && 20 * static_cast<size_t>(notText) < got)
        return layout;
    layout.binary = true;
    if (got < 84) {
        layout.problem = "it is shorter than a binary STL header";
        return layout;
    }
    for (int i = 3; i >= 0; --i)
        layout.declared = (layout.declared << 8) | static_cast<unsigned char>(start[80 + i]);
    layout.held = (static_cast<uint64_t>(size) - 84) / 50;
    return layout;
}

// The most work the reader's merging of points may take (see stlMergeWork): some seconds.
constexpr double stlMostMergeWork = 1e10;

// The most triangles a binary file may declare beyond those it holds: the reader makes room
// for them before it reads. A count cut short by a quarter or so, or a small one, is common.
uint64_t stlMostDeclared(uint64_t held)
{
    return 4 * held + (1u << 16);
}

// The points of an STL file in the order the reader reads them, x, y and z one after the
// other, as the floats it keeps. From a text file, every "vertex" piece's three numbers,
// whether or not the reader's state machine takes the piece there (it stops at one it does
// not, and merges nothing then).
std::vector<float> stlPoints(const std::string &path, const StlLayout &layout)
{
    std::vector<float> points;
    std::ifstream in(path, std::ios::binary);
    if (layout.binary) {
        in.seekg(84);
        points.reserve(static_cast<size_t>(layout.held) * 9);
        char triangle[50];
        for (uint64_t t = 0; t < layout.held && in.read(triangle, sizeof triangle); ++t) {
            float corners[9];
            std::memcpy(corners, triangle + 12, sizeof corners);
            points.insert(points.end(), corners, corners + 9);
        }
        return points;
    }
    const CLocaleForThisThread cLocale;
    // A number as the reader's strtod reads it from at on, into a float; at moves past it.
    // Plain decimal numbers are read by from_chars, anything else by strtod itself.
    const auto number = [&](const char *&at, const char *end, float &value) {
        const char *p = at;
        while (p < end && isCSpace(*p))
            ++p;
        const char *first = p < end && *p == '+' && !(p + 1 < end && p[1] == '-') ? p + 1 : p;
        double read = 0;
        const auto result = std::from_chars(first, end, read);
        if (result.ec != std::errc() || (result.ptr < end && !isCSpace(*result.ptr))) {
            const std::string rest(at, end);
            char *stop = nullptr;
            read = std::strtod(rest.c_str(), &stop);
            if (stop == rest.c_str())
                return false;
            at += stop - rest.c_str();
        } else {
            at = result.ptr;
        }
        // A double past the range of a float becomes an infinity.
        const float inf = std::numeric_limits<float>::infinity();
        value = std::fabs(read) <= std::numeric_limits<float>::max() || std::isnan(read) ? static_cast<float>(read)
                : read < 0                                                                ? -inf
                                                                                          : inf;
        return true;
    };
    std::string line;
    while (std::getline(in, line)) {
        // The reader's pieces of a long line, each ending at its first NUL byte.
        for (size_t start = 0; start < line.size(); start += 254) {
            const char *piece = line.data() + start;
            const size_t length = std::min<size_t>(254, line.size() - start);
            const char *end = piece + length;
            if (const void *nul = std::memchr(piece, '\0', length))
                end = static_cast<const char *>(nul);
            const char *key = piece;
            while (key < end && isCSpace(*key))
                ++key;
            const char *at = key;
            while (at < end && !isCSpace(*at))
                ++at;
            // The keyword in any case.
            const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
            if (at - key != 6 || !std::equal(key, at, "vertex", [&](char c, char v) { return lower(c) == v; }))
                continue;
            float corner[3];
            if (number(at, end, corner[0]) && number(at, end, corner[1]) && number(at, end, corner[2]))
                points.insert(points.end(), corner, corner + 3);
        }
    }
    return points;
}

// The work of the reader's merging of equal points: the sum over the locator's buckets of
// the points in each times the distinct points among them, which bounds the comparisons it
// makes. A bucket is a 50th of the bounds along each axis; the bounds leave out NaN. Along
// an axis of no extent every point falls in one bucket (the reader widens the bounds there
// and takes the middle one), along one of infinite extent, or for a coordinate that is NaN,
// in the first, as the reader's index does. Points are equal as floats are (0 and -0 are, a
// NaN never is).
double stlMergeWork(const std::vector<float> &points)
{
    constexpr int divisions = 50;
    const size_t count = points.size() / 3;
    double low[3], scale[3];
    for (int axis = 0; axis < 3; ++axis) {
        float lo = std::numeric_limits<float>::infinity(), hi = -lo;
        bool any = false;
        for (size_t p = 0; p < count; ++p) {
            const float v = points[3 * p + axis];
            if (std::isnan(v))
                continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            any = true;
        }
        const double extent = any ? static_cast<double>(hi) - lo : 0.0;
        low[axis] = lo;
        // As the reader's locator works it out, rounding included: the width of a bucket,
        // then its inverse (divisions / extent differs in the last bit for some extents, and
        // would put points on a bucket's edge into the next one).
        scale[axis] = std::isfinite(extent) && extent > 0 ? 1.0 / (extent / divisions) : 0.0;
    }
    std::vector<uint32_t> bucketOf(count);
    std::vector<uint64_t> inBucket(divisions * divisions * divisions, 0);
    for (size_t p = 0; p < count; ++p) {
        uint32_t bucket = 0;
        for (int axis = 2; axis >= 0; --axis) {
            const double t = (points[3 * p + axis] - low[axis]) * scale[axis];
            const int index = !(t >= 0) ? 0 : t >= divisions ? divisions - 1 : static_cast<int>(t);
            bucket = bucket * divisions + static_cast<uint32_t>(index);
        }
        bucketOf[p] = bucket;
        ++inBucket[bucket];
    }
    // Points times points bounds the work from above; most files stop here.
    double bound = 0;
    for (uint64_t n : inBucket)
        bound += static_cast<double>(n) * static_cast<double>(n);
    if (bound <= stlMostMergeWork)
        return bound;
    // Otherwise the distinct points of each bucket: its points sorted by their coordinates.
    std::vector<uint64_t> start(inBucket.size() + 1, 0);
    for (size_t b = 0; b < inBucket.size(); ++b)
        start[b + 1] = start[b] + inBucket[b];
    std::vector<uint32_t> order(count);
    {
        std::vector<uint64_t> next(start.begin(), start.end() - 1);
        for (size_t p = 0; p < count; ++p)
            order[next[bucketOf[p]]++] = static_cast<uint32_t>(p);
    }
    const auto key = [&](uint32_t p) {
        std::array<float, 3> k;
        for (int axis = 0; axis < 3; ++axis)
            k[axis] = points[3 * p + axis] == 0 ? 0.0f : points[3 * p + axis];
        return k;
    };
    const auto hasNaN = [&](uint32_t p) {
        return std::isnan(points[3 * p]) || std::isnan(points[3 * p + 1]) || std::isnan(points[3 * p + 2]);
    };
    double work = 0;
    for (size_t b = 0; b < inBucket.size(); ++b) {
        auto first = order.begin() + static_cast<std::ptrdiff_t>(start[b]);
        auto last = order.begin() + static_cast<std::ptrdiff_t>(start[b + 1]);
        // Points holding a NaN are each distinct; the rest sorted, equal ones side by side.
        const auto numbers = std::partition(first, last, [&](uint32_t p) { return !hasNaN(p); });
        std::sort(first, numbers, [&](uint32_t a, uint32_t c) { return key(a) < key(c); });
        uint64_t distinct = static_cast<uint64_t>(last - numbers);
        for (auto p = first; p != numbers; ++p)
            distinct += p == first || key(*(p - 1)) != key(*p);
        work += static_cast<double>(inBucket[b]) * static_cast<double>(distinct);
    }
    return work;
}

} // namespace

std::string ModelFileCheck::stlProblem(const std::string &path)
{
    const StlLayout layout = stlLayout(path);
    if (!layout.problem.empty())
        return layout.problem;
    if (layout.binary) {
        // The reader makes room for three points a triangle, counted in an int, for the
        // declared count (as an int: past its range it is negative) or the triangles held,
        // whichever is larger, before it reads them.
        const auto declared = static_cast<int32_t>(layout.declared);
        const uint64_t room = std::max<uint64_t>(declared < 0 ? 0 : static_cast<uint64_t>(declared), layout.held);
        if (room > INT32_MAX / 3)
            return "it declares more triangles than the reader can count";
        if (room > stlMostDeclared(layout.held))
            return "its header declares " + std::to_string(room) + " triangles where it holds " +
                   std::to_string(layout.held);
    }
    if (stlMergeWork(stlPoints(path, layout)) > stlMostMergeWork)
        return "its points crowd into so small a part of their bounds that the reader would take too long to "
               "merge them";
    return {};
}

std::string ModelFileCheck::stlNote(const std::string &path)
{
    const StlLayout layout = stlLayout(path);
    if (!layout.problem.empty() || !layout.binary || layout.held == layout.declared)
        return {};
    return "holds " + std::to_string(layout.held) + " whole triangle(s) where its header promises " +
           std::to_string(layout.declared);
}
