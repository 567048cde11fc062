// The check of PLY files.
//
// VTK's PLY reader reads the vertex element and the face element behind it, if there is one
// (the read elements), and no other. What it takes from the file and uses as a count, size,
// index, offset, type or pointer, and the rule that bounds it here:
//
// value                        | what the reader does with it                 | rule
// -----------------------------+----------------------------------------------+---------------------------------
// a header or text line        | reads it into 4096 bytes (a longer line      | at most 4094 bytes after that
//                              | stops the stream); writes "vertex_indices"   |
//                              | over "vertex_index" and what follows it      |
// the words of a format,       | takes up to the fifth without counting them  | as many as the line needs
// element or property line     |                                              |
// an empty header line         | ends the header there                        | none
// the format                   | text or binary, the byte order               | one of the three
// the order of the elements    | reads each element named vertex or face on   | vertex first, then face; no
//                              | from where the last one read ended           | second of either
// the properties of an element | frees their list, unset when there is none   | at least one
// the count of a read element  | sizes the points, cells and data arrays,     | 0 to 2^31 - 1, every row there:
//                              | then reads that many rows                    | a text row on a line of its own
//                              |                                              | that ends in a line end
// the type of a property of a  | indexes its tables of types                  | a type it knows; list counts
// read element                 |                                              | of an integer type
// the kind of a property the   | stores a single value in a field of its      | the kind that field takes
// reader asks for (see below)  | vertex or face record, a list as a count and |
//                              | a pointer                                    |
// a list of a read element the | sizes its items by a type it never set       | none
// reader does not ask for, in  |                                              |
// a text file                  |                                              |
// the words of a text row      | takes one a value without counting them      | one a value, lists within the line
// a list count (in a text file | allocates and reads that many items; keeps a | not negative, the items within
// read as an int, whatever its | face's vertex count in a byte and copies its | the line or file; at most 255
// type)                        | indices into 256 places                      | face vertices
// a face index                 | the id of a point                            | below the vertex count, not negative
// face texture coordinates,    | points of a locator; the pair a vertex       | at most 128 points in a group
// each as its declared type    | keeps, and the points it goes through for a  | the locator cannot part; at
// gives it (a "-1" of a text   | vertex given another pair (see               | most 10^9 points gone through
// file is 4294967295 as uint)  | PLYFaceTextures)                             |
// elements behind those        | nothing: it never reads them                 | a full header line a property
//
// The reader asks for these properties, each the first of its name in its element:
// - vertex: x, y and z; u and v, or else texture_u and texture_v, when both are there; nx,
//   ny and nz when all are; red, green and blue, or else diffuse_red, diffuse_green and
//   diffuse_blue, when all three are, and with them alpha when it is there. All single values.
// - face: the list vertex_indices, of integers; intensity; red, green and blue when all are,
//   with alpha when it is there, single values; the list texcoord when the vertices have no
//   texture coordinates.
#include "ModelFileIO/ModelFileCheck.h"

#include "ModelFileIO/CLocaleForThisThread.h"
#include "ModelFileIO/PLYFaceTextures.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The reader takes header and text lines through a buffer of this size: a longer line
// is cut in two and the reader then reads past its words.
constexpr size_t plyLineLimit = 4094;
// The PLY reader keeps the vertex count of a face in a byte.
constexpr long long plyMostFaceVertices = 255;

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

std::optional<PlyType> plyType(std::string_view name)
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
        if (name == t.name)
            return t.type;
    }
    return std::nullopt;
}

// A value of a text file as the reader takes it by its declared type (the caller holds the
// C locale): a word of an integer type through atoi (strtol cut to an int), one of an
// unsigned 32-bit type through strtoul cut to an unsigned int, any other through atof. So
// "-1" is 4294967295 as a uint, "4294967296" is 0 as an int and "0.5" is 0 as either.
double plyTextValue(std::string_view word, const PlyType &type)
{
    const std::string text(word);
    if (!type.isInteger)
        return std::strtod(text.c_str(), nullptr);
    if (type.size == 4 && !type.isSigned)
        return static_cast<unsigned int>(std::strtoul(text.c_str(), nullptr, 10));
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

struct PlyProperty
{
    std::string name;
    bool isList = false;
    std::optional<PlyType> countType; // of a list; none for a type the reader does not know
    std::optional<PlyType> type;      // of the value or the list items
};

struct PlyElement
{
    std::string name;
    std::optional<long long> count; // none when the reader cannot take it
    std::vector<PlyProperty> properties;
    int indexList = -1;    // the face element's index list
    int textureList = -1;  // the face element's texture coordinate list, when the reader takes it

    // The position of the first property of a name, as the reader looks one up; -1 if none.
    int find(std::string_view name) const
    {
        for (size_t p = 0; p < properties.size(); ++p) {
            if (properties[p].name == name)
                return static_cast<int>(p);
        }
        return -1;
    }

    bool hasAll(std::initializer_list<const char *> names) const
    {
        return std::all_of(names.begin(), names.end(), [&](const char *name) { return find(name) >= 0; });
    }
};

// A property the reader asks for, and whether it takes it as a list.
struct Request
{
    const char *name;
    bool isList;
};

bool vertexTextureCoordinates(const PlyElement &vertex)
{
    return vertex.hasAll({"u", "v"}) || vertex.hasAll({"texture_u", "texture_v"});
}

// The properties the reader asks for, picked as it picks them.
std::vector<Request> vertexRequests(const PlyElement &vertex)
{
    std::vector<Request> requests;
    const auto add = [&](std::initializer_list<const char *> names) {
        for (const char *name : names)
            requests.push_back({name, false});
    };
    add({"x", "y", "z"});
    if (vertex.hasAll({"u", "v"}))
        add({"u", "v"});
    else if (vertex.hasAll({"texture_u", "texture_v"}))
        add({"texture_u", "texture_v"});
    if (vertex.hasAll({"nx", "ny", "nz"}))
        add({"nx", "ny", "nz"});
    bool colours = true;
    if (vertex.hasAll({"red", "green", "blue"}))
        add({"red", "green", "blue"});
    else if (vertex.hasAll({"diffuse_red", "diffuse_green", "diffuse_blue"}))
        add({"diffuse_red", "diffuse_green", "diffuse_blue"});
    else
        colours = false;
    if (colours && vertex.hasAll({"alpha"}))
        add({"alpha"});
    return requests;
}

std::vector<Request> faceRequests(const PlyElement &face, bool verticesHaveTextureCoordinates)
{
    std::vector<Request> requests = {{"vertex_indices", true}};
    if (face.hasAll({"intensity"}))
        requests.push_back({"intensity", false});
    if (face.hasAll({"red", "green", "blue"})) {
        for (const char *name : {"red", "green", "blue", "alpha"}) {
            if (face.hasAll({name}))
                requests.push_back({name, false});
        }
    }
    if (!verticesHaveTextureCoordinates && face.hasAll({"texcoord"}))
        requests.push_back({"texcoord", true});
    return requests;
}

// The rules on the properties of an element the reader reads, given what it asks for; the
// element learns where its index and texture coordinate lists are.
std::string readElementProblem(PlyElement &element, const std::vector<Request> &requests, bool text)
{
    const std::string &name = element.name;
    for (const auto &property : element.properties) {
        if (!property.type || (property.isList && !property.countType))
            return "a property of its " + name + " element has a type the reader does not know";
        if (property.isList && !property.countType->isInteger)
            return "a list count of its " + name + " element is not of an integer type";
    }
    for (const auto &request : requests) {
        const int p = element.find(request.name);
        if (p < 0)
            return "its " + name + " element has no " + request.name;
        const auto &property = element.properties[static_cast<size_t>(p)];
        if (property.isList != request.isList)
            return "its " + name + " property " + request.name +
                   (request.isList ? " is a single value where the reader takes a list"
                                   : " is a list where the reader takes a single value");
        if (request.name == std::string_view("vertex_indices")) {
            if (!property.type->isInteger)
                return "its face indices are not integers";
            element.indexList = p;
        } else if (request.name == std::string_view("texcoord")) {
            element.textureList = p;
        }
    }
    // In a text file the reader sizes the items of a list it was not asked for by a type
    // it never set.
    if (text) {
        for (size_t p = 0; p < element.properties.size(); ++p) {
            const int position = static_cast<int>(p);
            if (element.properties[p].isList && position != element.indexList && position != element.textureList)
                return "its " + name + " element holds a list (" + element.properties[p].name +
                       ") the reader cannot pass over in a text file";
        }
    }
    return {};
}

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

// The bits of a value of a binary file in its byte order, sign-extended for a signed
// integer type.
bool readBinaryBits(BinaryCursor &cursor, const PlyType &type, bool bigEndian, uint64_t &bits)
{
    unsigned char bytes[8];
    if (!cursor.read(reinterpret_cast<char *>(bytes), static_cast<size_t>(type.size)))
        return false;
    bits = 0;
    for (int i = 0; i < type.size; ++i) {
        const int b = bigEndian ? i : type.size - 1 - i;
        bits = (bits << 8) | bytes[b];
    }
    if (type.isInteger && type.isSigned && type.size < 8 && (bits >> (8 * type.size - 1)) != 0)
        bits |= ~uint64_t(0) << (8 * type.size);
    return true;
}

// An integer value of a binary file.
bool readBinaryInteger(BinaryCursor &cursor, const PlyType &type, bool bigEndian, long long &value)
{
    uint64_t bits = 0;
    if (!readBinaryBits(cursor, type, bigEndian, bits))
        return false;
    value = static_cast<long long>(bits);
    return true;
}

// A value of a binary file of any type, as the reader takes it.
bool readBinaryNumber(BinaryCursor &cursor, const PlyType &type, bool bigEndian, double &value)
{
    uint64_t bits = 0;
    if (!readBinaryBits(cursor, type, bigEndian, bits))
        return false;
    if (type.isInteger) {
        value = static_cast<double>(static_cast<long long>(bits));
    } else if (type.size == 4) {
        float single = 0;
        const auto narrow = static_cast<uint32_t>(bits);
        std::memcpy(&single, &narrow, sizeof single);
        value = single;
    } else {
        std::memcpy(&value, &bits, sizeof value);
    }
    return true;
}

// The body of a text file: the rows of the read elements.
std::string textBodyProblem(std::ifstream &in, const std::vector<PlyElement> &elements, size_t readElements)
{
    const long long vertexCount = *elements[0].count;
    std::optional<CLocaleForThisThread> cLocale;
    std::optional<PLYFaceTextures> textures;
    std::vector<long long> indices;
    std::vector<double> texture;
    std::string line;
    std::vector<std::string_view> words;
    for (size_t e = 0; e < readElements; ++e) {
        const auto &element = elements[e];
        if (element.textureList >= 0) {
            cLocale.emplace();
            textures.emplace(vertexCount);
        }
        for (long long row = 0; row < *element.count; ++row) {
            if (!std::getline(in, line))
                return "it ends before all of its " + element.name + " lines";
            if (in.eof())
                return "its last " + element.name + " line has no line end";
            if (!plyWords(line, words))
                return "a " + element.name + " line is too long";
            indices.clear();
            texture.clear();
            size_t word = 0;
            for (size_t p = 0; p < element.properties.size(); ++p) {
                if (word >= words.size())
                    return "a " + element.name + " line holds too few values";
                const auto &property = element.properties[p];
                if (!property.isList) {
                    ++word;
                    continue;
                }
                long long count = 0;
                if (!leadingInteger(words[word], count) || count < 0 ||
                    count > static_cast<long long>(words.size() - word - 1))
                    return "a " + element.name + " line holds a list longer than the line";
                const auto items = words.begin() + static_cast<std::ptrdiff_t>(word + 1);
                if (static_cast<int>(p) == element.indexList) {
                    if (count > plyMostFaceVertices)
                        return "a face has more than 255 vertices";
                    for (long long k = 0; k < count; ++k) {
                        long long index = 0;
                        if (!leadingInteger(items[k], index) || index < 0 || index >= vertexCount)
                            return "a face names a vertex that does not exist";
                        indices.push_back(index);
                    }
                } else if (static_cast<int>(p) == element.textureList) {
                    for (long long k = 0; k < (count & 0xFF) / 2 * 2; ++k)
                        texture.push_back(plyTextValue(items[k], *property.type));
                }
                word += 1 + static_cast<size_t>(count);
            }
            if (textures) {
                const std::string problem = textures->add(indices, texture);
                if (!problem.empty())
                    return problem;
            }
        }
    }
    return textures ? textures->problem() : std::string();
}

// The body of a binary file: the bytes of the read elements.
std::string binaryBodyProblem(BinaryCursor &cursor, bool bigEndian, const std::vector<PlyElement> &elements,
                              size_t readElements)
{
    const long long vertexCount = *elements[0].count;
    std::optional<PLYFaceTextures> textures;
    std::vector<long long> indices;
    std::vector<double> texture;
    for (size_t e = 0; e < readElements; ++e) {
        const auto &element = elements[e];
        const std::string cut = "it ends before all of its " + element.name + " data";
        const bool hasList = std::any_of(element.properties.begin(), element.properties.end(),
                                         [](const PlyProperty &p) { return p.isList; });
        if (!hasList) {
            uint64_t rowSize = 0;
            for (const auto &p : element.properties)
                rowSize += static_cast<uint64_t>(p.type->size);
            const auto rows = static_cast<uint64_t>(*element.count);
            if (rows > UINT64_MAX / rowSize || !cursor.skip(rowSize * rows))
                return cut;
            continue;
        }
        if (element.textureList >= 0)
            textures.emplace(vertexCount);
        for (long long row = 0; row < *element.count; ++row) {
            indices.clear();
            texture.clear();
            for (size_t p = 0; p < element.properties.size(); ++p) {
                const auto &property = element.properties[p];
                if (!property.isList) {
                    if (!cursor.skip(static_cast<uint64_t>(property.type->size)))
                        return cut;
                    continue;
                }
                long long count = 0;
                if (!readBinaryInteger(cursor, *property.countType, bigEndian, count))
                    return cut;
                // The reader counts the items in an int.
                if (count < 0 || count > INT32_MAX)
                    return "a " + element.name + " list has a length the reader cannot count";
                if (static_cast<int>(p) == element.indexList) {
                    if (count > plyMostFaceVertices)
                        return "a face has more than 255 vertices";
                    for (long long k = 0; k < count; ++k) {
                        long long index = 0;
                        if (!readBinaryInteger(cursor, *property.type, bigEndian, index))
                            return cut;
                        if (index < 0 || index >= vertexCount)
                            return "a face names a vertex that does not exist";
                        indices.push_back(index);
                    }
                } else if (static_cast<int>(p) == element.textureList) {
                    texture.resize(static_cast<size_t>(count & 0xFF) / 2 * 2);
                    for (double &value : texture) {
                        if (!readBinaryNumber(cursor, *property.type, bigEndian, value))
                            return cut;
                    }
                    if (!cursor.skip((static_cast<uint64_t>(count) - texture.size()) *
                                     static_cast<uint64_t>(property.type->size)))
                        return cut;
                } else if (!cursor.skip(static_cast<uint64_t>(count) * static_cast<uint64_t>(property.type->size))) {
                    return cut;
                }
            }
            if (textures) {
                const std::string problem = textures->add(indices, texture);
                if (!problem.empty())
                    return problem;
            }
        }
    }
    return textures ? textures->problem() : std::string();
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
            if (words.size() < 3)
                return "an element line has no count";
            PlyElement element;
            element.name = std::string(words[1]);
            long long count = 0;
            if (leadingInteger(words[2], count) && count >= 0 && count <= INT32_MAX)
                element.count = count;
            elements.push_back(element);
        } else if (words[0] == "property") {
            if (elements.empty())
                return "a property comes before any element";
            PlyProperty property;
            if (words.size() >= 2 && words[1] == "list") {
                if (words.size() < 5)
                    return "a list property is malformed";
                property.isList = true;
                property.countType = plyType(words[2]);
                property.type = plyType(words[3]);
                property.name = std::string(words[4]);
            } else {
                if (words.size() < 3)
                    return "a property is malformed";
                property.type = plyType(words[1]);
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
    const size_t readElements = elements.size() > 1 && elements[1].name == "face" ? 2 : 1;
    // The reader reads every element named "vertex" or "face" as the first one of the name.
    for (size_t e = 1; e < elements.size(); ++e) {
        if (elements[e].name == "vertex" || (elements[e].name == "face" && e > 1))
            return "its elements are in an order the reader cannot follow";
    }
    const bool text = format == Format::Ascii;
    for (size_t e = 0; e < readElements; ++e) {
        if (!elements[e].count)
            return "its " + elements[e].name + " element has no valid count";
        const auto requests = e == 0 ? vertexRequests(elements[0])
                                     : faceRequests(elements[1], vertexTextureCoordinates(elements[0]));
        const std::string problem = readElementProblem(elements[e], requests, text);
        if (!problem.empty())
            return problem;
    }

    // The body: the rows of the read elements, lists within their rows, indices in range.
    if (text)
        return textBodyProblem(in, elements, readElements);
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(path, error);
    const auto bodyStart = in.tellg();
    if (error || bodyStart < 0)
        return "it cannot be read";
    BinaryCursor cursor(in, static_cast<uint64_t>(bodyStart), static_cast<uint64_t>(fileSize));
    return binaryBodyProblem(cursor, format == Format::BigEndian, elements, readElements);
}
