// The check of Wavefront OBJ files.
//
// VTK's OBJ reader goes through the file twice, a line at a time (fgets into a buffer of
// 256 KiB). The first pass takes material names and texture coordinates from every line by
// the keyword it finds there; in the block of comment lines the file starts with, that is
// the word glued to the '#' ("#usemtl"). The second pass takes the rest; in it, a list of
// corners goes on over a line that ends in a backslash word, and the line it goes on over
// is no line of its own. The check sees each line as each pass sees it.
//
// What the reader takes from the file and uses as a count, size, index or value, and the
// rule the check holds it to:
// | value                                   | the reader's use                      | rule                                   |
// |-----------------------------------------|---------------------------------------|----------------------------------------|
// | a line                                  | fgets into 256 KiB; at a line that    | shorter than 256 KiB less one, no NUL  |
// |                                         | starts with NUL it reads before it    | byte                                   |
// | lines; v, vt, vn lines; corners of a    | int counters, int cell sizes          | fewer than 2^31 lines, corners of one  |
// | list                                    |                                       | list fewer than 2^31                   |
// | material name (first pass: "usemtl",    | sscanf "%s" into 100 bytes            | first word under 100 characters        |
// | "#usemtl" in the leading comments)      |                                       |                                        |
// | vt lines as the first pass sees them    | size of every texture array           | the bound of texture indices           |
// | v, vt, vn lines so far (second pass)    | base of negative indices              | the bound of negative indices          |
// | vertex index of an f, l or p corner     | point id of a cell, a point read      | 1..v lines, or -(v lines so far)..-1   |
// | texture index of an f corner            | texture tuple read and written        | 1..first-pass vt lines, or -(second-   |
// |                                         |                                       | pass vt lines so far)..-1              |
// | normal index of an f corner             | normal tuple read                     | 1..vn lines, or -(vn lines so far)..-1 |
// | v values                                | the point                             | three finite single-precision numbers  |
// | vt, vn values                           | read by a stream into a scratch array | a vt line a face names, and every vn   |
// |                                         | the passes and v lines share: a value | line, has each value set by itself or  |
// |                                         | a line does not give stays as the     | by a line before it                    |
// |                                         | line before left it, at first unset   |                                        |
// | material names (first pass), vt lines,  | one texture array a distinct name,    | names times tuples at most 4 a byte of |
// | corners of f lines                      | each of a tuple a vt line, and one    | the file and 2^24 more                 |
// |                                         | more a corner when it gives faces     |                                        |
// |                                         | points of their own                   |                                        |
#include "ModelFileIO/ModelFileCheck.h"

#include "ModelFileIO/CLocaleForThisThread.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// The OBJ reader's buffer for a material name, the end of the text included.
constexpr size_t objLongestName = 100;
// The OBJ reader takes a line at a time into a buffer of 256 KiB, its line end and the end
// of the text included: at a line of this many characters or more it stops with an error.
constexpr size_t objLongestLine = 256 * 1024 - 1;
// The most texture tuples the OBJ reader may make for a file (see objProblem): some a byte
// of the file.
long long objMostTextureTuples(long long fileBytes)
{
    return 4 * fileBytes + (1LL << 24);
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

// How many of the first n values of a line a C++ stream sets, reading them one after the
// other from pos on into floats: each word there sets its value (a word that is no number
// sets 0, and the stream fails), and the stream stops at the end of the line or at its first
// failure. A word that is no whole number counts as a failure here, which leaves no more
// values set than the stream would.
int objValuesSet(std::string_view line, size_t pos, int n)
{
    int set = 0;
    while (set < n) {
        const std::string_view word = nextObjWord(line, pos);
        if (word.empty())
            break;
        ++set;
        if (!isSinglePrecisionNumber(word))
            break;
    }
    return set;
}

// The keyword of a line as the reader's first pass takes it, and where the rest of the line
// starts. In the block of comment lines at the start of the file (leadingComments, which the
// first other line ends) the keyword is what follows the '#': the word glued to it, or, after
// white space, all the rest of the line with its line end.
std::pair<std::string_view, size_t> firstPassKeyword(std::string_view line, bool lineEnds, bool &leadingComments)
{
    size_t pos = 0;
    while (pos < line.size() && isCSpace(line[pos]))
        ++pos;
    leadingComments = leadingComments && pos < line.size() && line[pos] == '#';
    size_t end = pos;
    while (end < line.size() && !isCSpace(line[end]))
        ++end;
    if (!leadingComments)
        return {line.substr(pos, end - pos), end};
    size_t key = pos + 1;
    while (key < line.size() && isCSpace(line[key]))
        ++key;
    if (key <= end)
        return {line.substr(key, end - key), end};
    return {lineEnds ? std::string_view("\n") : line.substr(key), end};
}

} // namespace

std::string ModelFileCheck::objProblem(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // Vertices, texture coordinates and normals as the second pass counts them: how many so
    // far, and the largest index that counts from the start (checked against the totals at
    // the end).
    long long sofar[3] = {0, 0, 0};
    long long largest[3] = {0, 0, 0};
    // The texture coordinates the first pass counts, which any texture index may name; the
    // first of them with both values set (those before it hold a value never set), and the
    // smallest texture tuple a face names.
    long long textureLines = 0;
    long long firstWholeTexture = -1;
    long long smallestTexture = std::numeric_limits<long long>::max();
    // The scratch values of the reader, x, y and z: whether the first pass set them, whether
    // the second did so far, and whether a vn line of the second pass left one as the first
    // pass left it (x and y) or unset (z).
    bool setFirst[2] = {false, false};
    bool setSecond[3] = {false, false, false};
    bool normalFromFirst[3] = {false, false, false};
    bool leadingComments = true;
    long long lines = 0;
    long long bytes = 0;
    // The material names the first pass keeps a texture array for; the corners of the faces,
    // and whether the reader gives them points of their own (when texture or normal indices
    // differ from the vertex indices).
    std::unordered_set<std::string> materials;
    long long faceCorners = 0;
    bool textureIndices = false, texturesAsVertices = true, normalsAsVertices = true;
    char continued = 0; // the keyword of the list of corners that goes on on this line
    long long corners = 0; // of that list so far
    std::string line;
    while (std::getline(in, line)) {
        // The reader ends a line at a NUL byte: at a line starting with one it reads before
        // its buffer, at another it stops with an error (on a last line without a line end
        // it reads what comes before). At a line too long it stops with an error too.
        if (line.find('\0') != std::string::npos)
            return "it holds a NUL byte";
        if (line.size() >= objLongestLine)
            return "a line is longer than the reader takes";
        if (++lines == INT32_MAX)
            return "it holds more lines than the reader can count";
        const bool lineEnds = !in.eof();
        bytes += static_cast<long long>(line.size()) + (lineEnds ? 1 : 0);
        const std::string_view text(line);

        // The first pass: material names and texture coordinates.
        const auto [firstKey, firstRest] = firstPassKeyword(text, lineEnds, leadingComments);
        if (firstKey == "usemtl") {
            // The reader copies the first word of a material name into a buffer of 100 bytes.
            size_t at = firstRest;
            const std::string_view name = nextObjWord(text, at);
            if (name.size() >= objLongestName)
                return "a usemtl line names a material of 100 characters or more";
            if (!name.empty())
                materials.emplace(name);
        } else if (firstKey == "vt") {
            ++textureLines;
            const int set = objValuesSet(text, firstRest, 2);
            for (int k = 0; k < set; ++k)
                setFirst[k] = true;
            if (firstWholeTexture < 0 && setFirst[0] && setFirst[1])
                firstWholeTexture = textureLines - 1;
        }

        // The second pass: the rest.
        size_t pos = 0;
        const std::string_view key = nextObjWord(text, pos);
        char list = continued;
        if (list != 0) {
            pos = 0;
        } else if (key == "v" || key == "vt" || key == "vn") {
            const int kind = key == "v" ? 0 : key == "vt" ? 1 : 2;
            size_t at = pos;
            std::string_view values[3];
            size_t count = 0;
            while (count < 3 && !(values[count] = nextObjWord(text, at)).empty())
                ++count;
            if (count < (kind == 1 ? 1u : 3u))
                return "a " + std::string(key) + " line holds too few values";
            // The reader takes a word that is no number as 0 and carries a value past the
            // single-precision range as its largest one, without a word: a position must be
            // a number it can hold.
            if (kind == 0 && !std::all_of(values, values + 3, isSinglePrecisionNumber))
                return "a v line holds a coordinate that is not a finite number";
            if (kind != 1) {
                // A normal keeps what the line before left in a value it does not set.
                const int set = kind == 0 ? 3 : objValuesSet(text, pos, 3);
                for (int k = 0; k < 3; ++k) {
                    if (k >= set && !setSecond[k])
                        normalFromFirst[k] = true;
                    setSecond[k] = setSecond[k] || k < set;
                }
            }
            if (++sofar[kind] == INT32_MAX)
                return "it holds more lines than the reader can count";
            continue;
        } else if (key == "f" || key == "l" || key == "p") {
            list = key[0];
            corners = 0;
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
            if (++corners == INT32_MAX)
                return what("holds more corners than the reader can count");
            if (list == 'f') {
                ++faceCorners;
                textureIndices = textureIndices || corner[1];
                texturesAsVertices = texturesAsVertices && (!corner[1] || *corner[1] == *corner[0]);
                normalsAsVertices = normalsAsVertices && (!corner[2] || *corner[2] == *corner[0]);
            }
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
                if (kind == 1)
                    smallestTexture = std::min(smallestTexture, index < 0 ? sofar[1] + index : index - 1);
            }
        }
    }
    // The reader keeps a texture array for each material name (or one, without names) of a
    // tuple a vt line, and when it gives the corners of faces points of their own (some
    // texture or normal index differs from its vertex index, and normals are there), one
    // more tuple in every array a corner: materials times tuples may grow far past the file.
    const bool ownPoints = (textureIndices && !texturesAsVertices) || (sofar[2] > 0 && !normalsAsVertices);
    const auto arrays = static_cast<long long>(std::max<size_t>(1, materials.size()));
    const long long tuples = textureLines + (ownPoints ? faceCorners : 0);
    if (static_cast<double>(arrays) * static_cast<double>(tuples) > static_cast<double>(objMostTextureTuples(bytes)))
        return "the reader would keep its " + std::to_string(tuples) + " texture coordinate tuples once for each of "
               "its " + std::to_string(arrays) + " materials: far more than the file holds";
    const long long defined[3] = {sofar[0], textureLines, sofar[2]};
    for (int kind = 0; kind < 3; ++kind) {
        if (largest[kind] > defined[kind])
            return "an index names something the file does not define";
    }
    // The values a first vt line does not give are never set: the reader hands them on as
    // they are when a face names that texture coordinate, or any before it.
    const long long wholeFrom = firstWholeTexture < 0 ? textureLines : firstWholeTexture;
    if (smallestTexture < wholeFrom)
        return "a face names a texture coordinate (vt) missing a value no line before it gives";
    if (normalFromFirst[2] || (normalFromFirst[0] && !setFirst[0]) || (normalFromFirst[1] && !setFirst[1]))
        return "a vn line holds a value that is not a number, and no line before it gives one";
    return {};
}
