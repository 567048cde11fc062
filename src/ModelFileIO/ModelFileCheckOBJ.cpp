// The check of Wavefront OBJ files.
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

// The OBJ reader's buffer for a material name, the end of the text included.
constexpr size_t objLongestName = 100;
// The OBJ reader takes a line at a time into a buffer of 256 KiB, its line end and the end
// of the text included: at a line of this many characters or more it stops with an error.
constexpr size_t objLongestLine = 256 * 1024 - 1;

// White space as isspace takes it in the C locale the readers run in. The OBJ reader parts
// the keyword from the rest of a line, the words of a line and the corners of a face at
// it; atoi and strtoul pass over it in front of a number.
bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A whole word that reads as a finite number within the single-precision range, as a C++
// stream reads one: a sign, then the number ("+-1" is no number).
bool isSinglePrecisionNumber(std::string_view word)
{
    if (word.size() > 1 && word.front() == '+' && word[1] != '-')
        word.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && std::isfinite(value) &&
           std::fabs(value) <= std::numeric_limits<float>::max();
}

// The word at or after pos in an OBJ line, empty at the end of the line; pos moves past it.
std::string_view nextObjWord(std::string_view line, size_t &pos)
{
    while (pos < line.size() && isCSpace(line[pos]))
        ++pos;
    const size_t start = pos;
    while (pos < line.size() && !isCSpace(line[pos]))
        ++pos;
    return line.substr(start, pos - start);
}

// An index as the OBJ reader's sscanf "%d" takes it at pos: white space passed over, a
// sign, digits; pos moves past it. None when no digit comes. A value past the range of an
// int, which the reader keeps wrapped, comes back as the largest long long.
std::optional<long long> scanObjIndex(std::string_view line, size_t &pos)
{
    size_t start = pos;
    while (start < line.size() && isCSpace(line[start]))
        ++start;
    if (start + 1 < line.size() && line[start] == '+' && line[start + 1] != '-')
        ++start;
    int value = 0;
    const auto result = std::from_chars(line.data() + start, line.data() + line.size(), value);
    if (result.ec == std::errc::invalid_argument)
        return std::nullopt;
    pos = static_cast<size_t>(result.ptr - line.data());
    return result.ec == std::errc() ? value : std::numeric_limits<long long>::max();
}

// The vertex, texture and normal index of the face corner at pos, as the OBJ reader takes
// them: it tries sscanf with "%d/%d/%d", "%d//%d", "%d/%d" and "%d" in turn on the rest of
// the line, so an index after a slash may stand behind white space, in the next word. No
// vertex index when the corner does not start with an index.
std::array<std::optional<long long>, 3> scanObjCorner(std::string_view line, size_t pos)
{
    std::array<std::optional<long long>, 3> corner;
    corner[0] = scanObjIndex(line, pos);
    if (!corner[0])
        return corner;
    const auto slash = [&](size_t &at) {
        if (at >= line.size() || line[at] != '/')
            return false;
        ++at;
        return true;
    };
    size_t at = pos;
    std::optional<long long> texture, normal;
    if (slash(at) && (texture = scanObjIndex(line, at)) && slash(at) && (normal = scanObjIndex(line, at))) {
        corner[1] = texture;
        corner[2] = normal;
        return corner;
    }
    at = pos;
    if (slash(at) && slash(at) && (normal = scanObjIndex(line, at))) {
        corner[2] = normal;
        return corner;
    }
    at = pos;
    if (slash(at))
        corner[1] = scanObjIndex(line, at);
    return corner;
}

} // namespace

std::string ModelFileCheck::objProblem(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // Vertices, texture coordinates and normals: how many are defined so far, and the
    // largest index that counts from the start (checked against the totals at the end).
    long long sofar[3] = {0, 0, 0};
    long long largest[3] = {0, 0, 0};
    // The reader goes through the file twice. The first pass takes every line by its first
    // word, lines that go on a list of corners included: material names, and the texture
    // coordinates, which any texture index may name. The second takes the rest; in it a
    // list of corners goes on over a line that ends in a backslash word.
    long long textureLines = 0;
    char continued = 0; // the keyword of the list of corners that goes on on this line
    std::string line;
    while (std::getline(in, line)) {
        // The reader ends a line at a NUL byte: at a line starting with one it reads before
        // its buffer, at another it stops with an error (on a last line without a line end
        // it reads what comes before). At a line too long it stops with an error too.
        if (line.find('\0') != std::string::npos)
            return "it holds a NUL byte";
        if (line.size() >= objLongestLine)
            return "a line is longer than the reader takes";
        const bool lineEnds = !in.eof();
        const std::string_view text(line);
        size_t pos = 0;
        const std::string_view key = nextObjWord(text, pos);
        if (key == "usemtl") {
            // The reader copies the first word of a material name into a buffer of 100 bytes.
            size_t at = pos;
            if (nextObjWord(text, at).size() >= objLongestName)
                return "a usemtl line names a material of 100 characters or more";
        } else if (key == "vt") {
            ++textureLines;
        }

        char list = continued;
        if (list != 0) {
            pos = 0;
        } else if (key == "v" || key == "vt" || key == "vn") {
            const int kind = key == "v" ? 0 : key == "vt" ? 1 : 2;
            std::string_view values[3];
            size_t count = 0;
            while (count < 3 && !(values[count] = nextObjWord(text, pos)).empty())
                ++count;
            if (count < (kind == 1 ? 1u : 3u))
                return "a " + std::string(key) + " line holds too few values";
            // The reader takes a word that is no number as 0 and carries a value past the
            // single-precision range as its largest one, without a word: a position must be
            // a number it can hold.
            if (kind == 0 && !(isSinglePrecisionNumber(values[0]) && isSinglePrecisionNumber(values[1]) &&
                               isSinglePrecisionNumber(values[2])))
                return "a v line holds a coordinate that is not a finite number";
            ++sofar[kind];
            continue;
        } else if (key == "f" || key == "l" || key == "p") {
            list = key[0];
        } else {
            continue;
        }
        // The corners of a face, line or point list: a corner is read from the start of its
        // word on, and the list goes on on the next line at a last word that is a backslash
        // right before the line end (not before a carriage return).
        const auto what = [list](const char *problem) { return std::string("a ") + list + " line " + problem; };
        continued = 0;
        for (std::string_view word = nextObjWord(text, pos); !word.empty(); word = nextObjWord(text, pos)) {
            if (word == "\\" && pos == text.size() && lineEnds) {
                continued = list;
                break;
            }
            const auto corner = scanObjCorner(text, pos - word.size());
            if (!corner[0])
                return what("holds a malformed index");
            // Lines and points take the vertex index alone.
            for (int kind = 0; kind < (list == 'f' ? 3 : 1); ++kind) {
                if (!corner[kind])
                    continue;
                const long long index = *corner[kind];
                if (index == 0 || index > INT32_MAX || index < INT32_MIN)
                    return what("holds a malformed index");
                // A negative index counts back from the last one defined so far.
                if (index < -sofar[kind])
                    return what("names something not defined before it");
                largest[kind] = std::max(largest[kind], index);
            }
        }
    }
    const long long defined[3] = {sofar[0], textureLines, sofar[2]};
    for (int kind = 0; kind < 3; ++kind) {
        if (largest[kind] > defined[kind])
            return "an index names something the file does not define";
    }
    return {};
}
