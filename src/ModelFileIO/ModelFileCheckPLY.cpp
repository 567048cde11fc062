// The check of PLY files.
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

// The reader takes header and text lines through a buffer of this size: a longer line
// is cut in two and the reader then reads past its words.
constexpr size_t plyLineLimit = 4094;
// The PLY reader keeps the vertex count of a face in a byte.
constexpr long long plyMostFaceVertices = 255;

// White space as isspace takes it in the C locale the reader runs in: atoi passes over it
// in front of a number.
bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The words of a PLY header or text line as the reader splits them (the line has no line
// feed): the line ends at its first zero byte, "vertex_indices" is written over the first
// "vertex_index" and all that follows it, and words are set apart by spaces, tabs and
// carriage returns. False when the line does not fit the reader's buffer, before or after.
// words keeps its room from line to line.
bool plyWords(std::string &line, std::vector<std::string_view> &words)
{
    if (line.size() > plyLineLimit)
        return false;
    line.resize(std::min(line.size(), line.find('\0')));
    const size_t index = line.find("vertex_index");
    if (index != std::string::npos)
        line.replace(index, std::string::npos, "vertex_indices");
    if (line.size() > plyLineLimit)
        return false;
    const auto separates = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    words.clear();
    for (auto p = line.begin(); p != line.end();) {
        const auto start = std::find_if_not(p, line.end(), separates);
        p = std::find_if(start, line.end(), separates);
        if (p != start)
            words.emplace_back(&*start, static_cast<size_t>(p - start));
    }
    return true;
}

// An integer from the start of a word, as the reader's atoi takes it ("3.0" is 3, "x" is
// 0, white space in front passed over: a PLY word may start with a vertical tab or a form
// feed). False when it does not fit.
bool leadingInteger(std::string_view word, long long &value)
{
    size_t start = 0;
    while (start < word.size() && isCSpace(word[start]))
        ++start;
    if (start + 1 < word.size() && word[start] == '+' && word[start + 1] != '-')
        ++start;
    value = 0;
    const auto result = std::from_chars(word.data() + start, word.data() + word.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return false;
    if (result.ec != std::errc())
        value = 0;
    return true;
}

struct PlyType
{
    int size = 0;
    bool isSigned = false;
    bool isInteger = false;
};

bool plyType(std::string_view name, PlyType &type)
{
    struct Named
    {
        const char *name;
        PlyType type;
    };
    static const Named types[] = {
        {"char", {1, true, true}},     {"int8", {1, true, true}},      {"uchar", {1, false, true}},
        {"uint8", {1, false, true}},   {"short", {2, true, true}},     {"int16", {2, true, true}},
        {"ushort", {2, false, true}},  {"uint16", {2, false, true}},   {"int", {4, true, true}},
        {"int32", {4, true, true}},    {"uint", {4, false, true}},     {"uint32", {4, false, true}},
        {"float", {4, true, false}},   {"float32", {4, true, false}},  {"double", {8, true, false}},
        {"float64", {8, true, false}},
    };
    for (const auto &t : types) {
        if (name == t.name) {
            type = t.type;
            return true;
        }
    }
    return false;
}

long long largestValue(const PlyType &type)
{
    const int bits = 8 * type.size - (type.isSigned ? 1 : 0);
    return bits >= 63 ? INT64_MAX : (1LL << bits) - 1;
}

struct PlyProperty
{
    std::string name;
    bool isList = false;
    PlyType countType;
    PlyType type;
};

struct PlyElement
{
    std::string name;
    long long count = 0;
    std::vector<PlyProperty> properties;
    int indexList = -1; // position of the face element's index list
};

// Reads the body of a binary file through a buffer of its own.
class BinaryCursor
{
public:
    BinaryCursor(std::ifstream &in, uint64_t start, uint64_t size) : in(in), pos(start), size(size) {}

    bool skip(uint64_t bytes)
    {
        if (bytes > size - pos)
            return false;
        pos += bytes;
        return true;
    }

    bool read(char *out, size_t bytes)
    {
        if (bytes > size - pos)
            return false;
        if (pos < bufferStart || pos + bytes > bufferStart + buffer.size()) {
            buffer.resize(static_cast<size_t>(std::min<uint64_t>(size - pos, std::max<size_t>(bytes, 1 << 16))));
            in.clear();
            in.seekg(static_cast<std::streamoff>(pos));
            if (!in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())))
                return false;
            bufferStart = pos;
        }
        std::memcpy(out, buffer.data() + (pos - bufferStart), bytes);
        pos += bytes;
        return true;
    }

private:
    std::ifstream &in;
    uint64_t pos;
    uint64_t size;
    std::vector<char> buffer;
    uint64_t bufferStart = 0;
};

// An integer value of a binary file in its byte order.
bool readBinaryInteger(BinaryCursor &cursor, const PlyType &type, bool bigEndian, long long &value)
{
    unsigned char bytes[8];
    if (!cursor.read(reinterpret_cast<char *>(bytes), static_cast<size_t>(type.size)))
        return false;
    uint64_t bits = 0;
    for (int i = 0; i < type.size; ++i) {
        const int b = bigEndian ? i : type.size - 1 - i;
        bits = (bits << 8) | bytes[b];
    }
    if (type.isSigned && type.size < 8 && (bits >> (8 * type.size - 1)) != 0)
        bits |= ~uint64_t(0) << (8 * type.size);
    value = static_cast<long long>(bits);
    return true;
}

} // namespace

std::string ModelFileCheck::plyProblem(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::vector<std::string_view> words;
    if (!std::getline(in, line) || !plyWords(line, words) || words.empty() || words[0] != "ply")
        return "it does not start with \"ply\"";

    // The header.
    enum class Format { None, Ascii, LittleEndian, BigEndian } format = Format::None;
    std::vector<PlyElement> elements;
    bool ended = false;
    while (!ended && std::getline(in, line)) {
        if (!plyWords(line, words))
            return "a header line is too long";
        // The reader ends the header at an empty line and reads what follows as data.
        if (words.empty())
            return "its header holds an empty line";
        if (words[0] == "end_header") {
            ended = true;
        } else if (words[0] == "format") {
            if (words.size() != 3)
                return "its format line is not \"format\", a format and a version";
            if (words[1] == "ascii")
                format = Format::Ascii;
            else if (words[1] == "binary_little_endian")
                format = Format::LittleEndian;
            else if (words[1] == "binary_big_endian")
                format = Format::BigEndian;
            else
                return "its format is unknown";
        } else if (words[0] == "element") {
            PlyElement element;
            if (words.size() < 3 || !leadingInteger(words[2], element.count) || element.count < 0 ||
                element.count > INT32_MAX)
                return "an element line has no valid count";
            element.name = std::string(words[1]);
            elements.push_back(element);
        } else if (words[0] == "property") {
            if (elements.empty())
                return "a property comes before any element";
            PlyProperty property;
            if (words.size() >= 2 && words[1] == "list") {
                property.isList = true;
                if (words.size() < 5 || !plyType(words[2], property.countType) || !plyType(words[3], property.type))
                    return "a list property is malformed";
                if (!property.countType.isInteger)
                    return "a list count is not an integer type";
                property.name = std::string(words[4]);
            } else {
                if (words.size() < 3 || !plyType(words[1], property.type))
                    return "a property is malformed";
                property.name = std::string(words[2]);
            }
            elements.back().properties.push_back(property);
        }
        // The reader passes over comments and any other line.
    }
    if (!ended)
        return "its header has no end";
    if (format == Format::None)
        return "its header names no format";
    // The reader leaves the property list of an element without properties unset, and
    // frees it when it closes the file.
    for (const auto &element : elements) {
        if (element.properties.empty())
            return "its " + element.name + " element has no properties";
    }

    // The reader reads the vertices first and then the faces, and cannot skip an
    // element of another kind in front of them; behind them, or behind the vertices of
    // a file without faces, it passes over any other element.
    if (elements.empty() || elements[0].name != "vertex")
        return "its first element is not the vertex element";
    // The reader takes the first property of a name.
    const auto firstNamed = [](const PlyElement &element, const char *name) {
        const auto &props = element.properties;
        return static_cast<int>(std::find_if(props.begin(), props.end(),
                                             [&](const PlyProperty &p) { return p.name == name; }) -
                                props.begin());
    };
    for (const char *axis : {"x", "y", "z"}) {
        const auto &props = elements[0].properties;
        const auto p = static_cast<size_t>(firstNamed(elements[0], axis));
        if (p == props.size() || props[p].isList)
            return std::string("its vertices have no scalar ") + axis;
    }
    const long long vertexCount = elements[0].count;
    if (elements.size() > 1 && elements[1].name == "face") {
        auto &props = elements[1].properties;
        elements[1].indexList = firstNamed(elements[1], "vertex_indices");
        if (static_cast<size_t>(elements[1].indexList) == props.size() ||
            !props[static_cast<size_t>(elements[1].indexList)].isList)
            return "its faces have no vertex index list";
        if (!props[static_cast<size_t>(elements[1].indexList)].type.isInteger)
            return "its face indices are not integers";
    }
    const bool hasFaces = elements.size() > 1 && elements[1].name == "face";
    // The reader reads every element named "face" as faces of the first one's layout.
    for (size_t e = 1; e < elements.size(); ++e) {
        if (elements[e].name == "vertex" || (elements[e].name == "face" && e > 1))
            return "its elements are in an order the reader cannot follow";
    }
    if (format == Format::Ascii) {
        // In a text file the reader loses its place on any list it does not know.
        for (size_t e = 0; e < (hasFaces ? 2u : 1u); ++e) {
            const auto &props = elements[e].properties;
            for (size_t p = 0; p < props.size(); ++p) {
                if (props[p].isList && static_cast<int>(p) != elements[e].indexList && props[p].name != "texcoord")
                    return "its " + elements[e].name + " element holds a list the reader cannot read";
            }
        }
    }

    // The body: every declared element, lists within their lines, indices in range.
    const auto badIndex = [&](long long index) { return index < 0 || index >= vertexCount; };
    if (format == Format::Ascii) {
        for (const auto &element : elements) {
            for (long long row = 0; row < element.count; ++row) {
                if (!std::getline(in, line))
                    return "it ends before all of its " + element.name + " lines";
                if (in.eof())
                    return "its last line has no line end";
                if (!plyWords(line, words))
                    return "a " + element.name + " line is too long";
                size_t word = 0;
                for (size_t p = 0; p < element.properties.size(); ++p) {
                    if (word >= words.size())
                        return "a " + element.name + " line holds too few values";
                    if (!element.properties[p].isList) {
                        ++word;
                        continue;
                    }
                    long long count = 0;
                    if (!leadingInteger(words[word], count) || count < 0 ||
                        count > largestValue(element.properties[p].countType) ||
                        count > static_cast<long long>(words.size() - word - 1))
                        return "a " + element.name + " line holds a list longer than the line";
                    if (static_cast<int>(p) == element.indexList) {
                        if (count > plyMostFaceVertices)
                            return "a face has more than 255 vertices";
                        for (long long k = 0; k < count; ++k) {
                            long long index = 0;
                            if (!leadingInteger(words[word + 1 + static_cast<size_t>(k)], index) || badIndex(index))
                                return "a face names a vertex that does not exist";
                        }
                    }
                    word += 1 + static_cast<size_t>(count);
                }
            }
        }
        return {};
    }

    std::error_code error;
    const auto fileSize = std::filesystem::file_size(path, error);
    const auto bodyStart = in.tellg();
    if (error || bodyStart < 0)
        return "it cannot be read";
    BinaryCursor cursor(in, static_cast<uint64_t>(bodyStart), static_cast<uint64_t>(fileSize));
    const bool bigEndian = format == Format::BigEndian;
    for (const auto &element : elements) {
        const bool hasList = std::any_of(element.properties.begin(), element.properties.end(),
                                         [](const PlyProperty &p) { return p.isList; });
        if (!hasList) {
            uint64_t rowSize = 0;
            for (const auto &p : element.properties)
                rowSize += static_cast<uint64_t>(p.type.size);
            if (!cursor.skip(rowSize * static_cast<uint64_t>(element.count)))
                return "it ends before all of its " + element.name + " data";
            continue;
        }
        for (long long row = 0; row < element.count; ++row) {
            for (size_t p = 0; p < element.properties.size(); ++p) {
                const auto &property = element.properties[p];
                if (!property.isList) {
                    if (!cursor.skip(static_cast<uint64_t>(property.type.size)))
                        return "it ends before all of its " + element.name + " data";
                    continue;
                }
                long long count = 0;
                if (!readBinaryInteger(cursor, property.countType, bigEndian, count))
                    return "it ends before all of its " + element.name + " data";
                if (count < 0)
                    return "a " + element.name + " list has a negative length";
                if (static_cast<int>(p) == element.indexList && count > plyMostFaceVertices)
                    return "a face has more than 255 vertices";
                if (static_cast<int>(p) != element.indexList) {
                    if (static_cast<uint64_t>(count) > UINT64_MAX / 8 ||
                        !cursor.skip(static_cast<uint64_t>(count) * static_cast<uint64_t>(property.type.size)))
                        return "it ends before all of its " + element.name + " data";
                    continue;
                }
                for (long long k = 0; k < count; ++k) {
                    long long index = 0;
                    if (!readBinaryInteger(cursor, property.type, bigEndian, index))
                        return "it ends before all of its " + element.name + " data";
                    if (badIndex(index))
                        return "a face names a vertex that does not exist";
                }
            }
        }
    }
    return {};
}
