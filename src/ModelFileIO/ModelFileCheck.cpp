// The check of STL files.
#include "ModelFileIO/ModelFileCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>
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

} // namespace

std::string ModelFileCheck::stlProblem(const std::string &path)
{
    const StlLayout layout = stlLayout(path);
    if (!layout.problem.empty() || !layout.binary)
        return layout.problem;
    // The reader makes room for three points a triangle, counted in an int, for the
    // declared count (as an int: past its range it is negative) or the triangles held,
    // whichever is larger, before it reads them.
    const auto declared = static_cast<int32_t>(layout.declared);
    if (std::max<uint64_t>(declared < 0 ? 0 : static_cast<uint64_t>(declared), layout.held) > INT32_MAX / 3)
        return "it declares more triangles than the reader can count";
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
