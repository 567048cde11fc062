// The check of VTK XML poly data files. It walks the tags up to the appended data and
// looks at each data array the way the reader takes it: the size headers of binary data,
// which the reader allocates from before it reads; base64 text, which the reader decodes
// only up to the first character that is not base64; the number of strings in a string
// array, which must be the number of values the reader takes; and the names of cell data
// arrays, which must differ.
#include "ModelFileIO/ModelFileCheck.h"

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkDataCompressor.h>
#include <vtkLZ4DataCompressor.h>
#include <vtkLZMADataCompressor.h>
#include <vtkNew.h>
#include <vtkSmartPointer.h>
#include <vtkZLibDataCompressor.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t npos = std::string_view::npos;

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// White space as the C library's isspace takes it: the reader passes over it in front of
// the data of an array and of a number in an attribute.
bool isCSpace(char c)
{
    return isXmlSpace(c) || c == '\v' || c == '\f';
}

void appendUtf8(std::string &out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// An attribute value as the reader's XML parser hands it on: a line end (a carriage
// return, a line feed or the two together) and every other white space character become
// one space, and character references the characters they stand for.
std::string attributeText(std::string_view raw)
{
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        const size_t end = raw[i] == '&' ? raw.find(';', i) : npos;
        if (end == npos) {
            if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            out += isXmlSpace(raw[i]) ? ' ' : raw[i];
            continue;
        }
        const std::string_view reference = raw.substr(i + 1, end - i - 1);
        static const std::pair<std::string_view, char> named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto &[name, c] : named) {
            if (reference == name) {
                out += c;
                known = true;
            }
        }
        if (!known && reference.size() > 1 && reference[0] == '#') {
            const bool hex = reference[1] == 'x';
            const char *first = reference.data() + (hex ? 2 : 1);
            const char *last = reference.data() + reference.size();
            unsigned long code = 0;
            const auto result = std::from_chars(first, last, code, hex ? 16 : 10);
            known = first != last && result.ec == std::errc() && result.ptr == last && code <= 0x10FFFF;
            if (known)
                appendUtf8(out, code);
        }
        if (!known)
            out += raw.substr(i, end - i + 1);
        i = end;
    }
    return out;
}

// A number as the reader reads it with a stream's >>, from pos on: white space, a sign
// and the digits up to the first other character, where pos is left. False when no number
// starts there or it does not fit; value then holds what the stream leaves in it (0, or the
// largest or smallest value), which the reader goes on with in some places.
template <typename T>
bool streamInteger(std::string_view text, size_t &pos, T &value)
{
    while (pos < text.size() && isCSpace(text[pos]))
        ++pos;
    const bool negative = pos < text.size() && text[pos] == '-';
    const size_t sign = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const size_t digits = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    value = 0;
    if (pos == digits)
        return false;
    const char *first = text.data() + (negative ? sign : digits);
    if (std::from_chars(first, text.data() + pos, value).ec == std::errc::result_out_of_range) {
        value = negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
        return false;
    }
    return true;
}

template <typename T>
bool streamInteger(std::string_view text, T &value)
{
    size_t pos = 0;
    return streamInteger(text, pos, value);
}

// Whether the reader makes an array of a type of this name.
bool isArrayType(std::string_view type)
{
    static const std::string_view known[] = {"Float32", "Float64", "Int8",   "UInt8",  "Int16",  "UInt16",
                                             "Int32",   "UInt32",  "Int64",  "UInt64", "String", "Bit"};
    return std::find(std::begin(known), std::end(known), type) != std::end(known);
}

// The attributes of one start tag as XML reads them: a name, '=' with or without white
// space around it, and a value in double or single quotes, each attribute set apart by
// white space. The reading stops where the tag breaks these rules: the reader's XML parser
// refuses such a file, which is the reader's to judge.
class Attributes
{
public:
    explicit Attributes(std::string_view tag)
    {
        size_t p = 1;
        while (p < tag.size() && !isXmlSpace(tag[p]) && tag[p] != '/' && tag[p] != '>')
            ++p;
        const auto skipSpace = [&] {
            while (p < tag.size() && isXmlSpace(tag[p]))
                ++p;
        };
        while (p < tag.size() && isXmlSpace(tag[p])) {
            skipSpace();
            const size_t nameStart = p;
            while (p < tag.size() && !isXmlSpace(tag[p]) && tag[p] != '=' && tag[p] != '/' && tag[p] != '>')
                ++p;
            const std::string_view name = tag.substr(nameStart, p - nameStart);
            skipSpace();
            if (name.empty() || p >= tag.size() || tag[p] != '=')
                return;
            ++p;
            skipSpace();
            if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\''))
                return;
            const size_t close = tag.find(tag[p], p + 1);
            if (close == npos)
                return;
            list.emplace_back(name, tag.substr(p + 1, close - p - 1));
            p = close + 1;
        }
    }

    bool has(std::string_view name) const { return find(name) != nullptr; }

    // The value as the reader has it, or an empty text when the tag has no such attribute.
    std::string text(std::string_view name) const
    {
        const auto *found = find(name);
        return found ? attributeText(found->second) : std::string();
    }

    // The value read as a number the way the reader reads it; value stays as it is when
    // the tag has no such attribute.
    template <typename T>
    bool integer(std::string_view name, T &value) const
    {
        return has(name) && streamInteger(text(name), value);
    }

private:
    const std::pair<std::string_view, std::string_view> *find(std::string_view name) const
    {
        for (const auto &attribute : list) {
            if (attribute.first == name)
                return &attribute;
        }
        return nullptr;
    }

    std::vector<std::pair<std::string_view, std::string_view>> list;
};

struct Tag
{
    size_t start = 0; // at '<'
    std::string_view name;
    std::string_view text; // from '<' to '>'
    bool closing = false;
    bool empty = false; // <name ... />
    size_t end = 0;     // just past '>'
};

// The next start or end tag from pos on, past comments and declarations; false when
// there is none.
bool nextTag(std::string_view text, size_t pos, Tag &tag)
{
    while (true) {
        const size_t open = text.find('<', pos);
        if (open == npos || open + 1 >= text.size())
            return false;
        const char first = text[open + 1];
        if (first == '!' || first == '?') {
            const std::string_view closer = text.compare(open, 4, "<!--") == 0        ? "-->"
                                            : text.compare(open, 9, "<![CDATA[") == 0 ? "]]>"
                                                                                      : ">";
            const size_t close = text.find(closer, open + 2);
            if (close == npos)
                return false;
            pos = close + closer.size();
            continue;
        }
        // The tag ends at the first '>' outside a quoted attribute value.
        size_t p = open + 1;
        char quote = 0;
        for (; p < text.size(); ++p) {
            const char c = text[p];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (p >= text.size())
            return false;
        tag.closing = first == '/';
        const size_t nameStart = open + (tag.closing ? 2 : 1);
        size_t nameEnd = nameStart;
        while (nameEnd < p && !isXmlSpace(text[nameEnd]) && text[nameEnd] != '/')
            ++nameEnd;
        tag.start = open;
        tag.name = text.substr(nameStart, nameEnd - nameStart);
        tag.text = text.substr(open, p + 1 - open);
        tag.empty = text[p - 1] == '/';
        tag.end = p + 1;
        return true;
    }
}

// The value of each base64 character; -1 for padding, -2 for any other character.
struct Base64Values
{
    signed char of[256];

    constexpr Base64Values() : of()
    {
        for (int c = 0; c < 256; ++c)
            of[c] = -2;
        for (int v = 0; v < 26; ++v) {
            of['A' + v] = static_cast<signed char>(v);
            of['a' + v] = static_cast<signed char>(v + 26);
        }
        for (int v = 0; v < 10; ++v)
            of['0' + v] = static_cast<signed char>(v + 52);
        of['+'] = 62;
        of['/'] = 63;
        of['='] = -1;
    }
};
constexpr Base64Values base64Values;

int base64Value(char c)
{
    return base64Values.of[static_cast<unsigned char>(c)];
}

bool isBase64Text(char c)
{
    return base64Value(c) >= -1;
}

// The base64 text at the start of data: the reader decodes up to the first character
// that is not base64.
std::string_view base64Run(std::string_view data)
{
    size_t end = 0;
    while (end < data.size() && isBase64Text(data[end]))
        ++end;
    return data.substr(0, end);
}

// Whether base64 text goes on after white space that ends the run: the reader leaves
// what follows unread, and the array holds values it never read.
bool base64GoesOn(std::string_view data, size_t runEnd)
{
    size_t p = runEnd;
    while (p < data.size() && isXmlSpace(data[p]))
        ++p;
    return p > runEnd && p < data.size() && isBase64Text(data[p]);
}

// The bytes base64 text holds. The reader decodes it four characters at a time, each
// group with up to two padding characters, and goes on past the padding: a header and
// the data behind it may be padded apart.
uint64_t base64Bytes(std::string_view run)
{
    const auto padding = static_cast<uint64_t>(std::count(run.begin(), run.end(), '='));
    return std::max<uint64_t>(run.size() / 4 * 3, padding) - padding;
}

// The first bytes of a binary data block, stored raw or as base64 text; false when the
// block ends first.
bool blockBytes(std::string_view data, bool base64, uint64_t count, std::vector<unsigned char> &bytes)
{
    bytes.clear();
    if (!base64) {
        if (data.size() < count)
            return false;
        bytes.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(count));
        return true;
    }
    if (count > data.size())
        return false;
    bytes.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i + 4 <= data.size() && bytes.size() < count; i += 4) {
        unsigned bits = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int v = base64Value(data[i + k]);
            if (v < -1 || (v >= 0 && padding > 0))
                return false;
            padding += v < 0 ? 1 : 0;
            bits = (bits << 6) | static_cast<unsigned>(std::max(v, 0));
        }
        if (padding > 2)
            return false;
        for (int b = 0; b < 3 - padding && bytes.size() < count; ++b)
            bytes.push_back(static_cast<unsigned char>((bits >> (16 - 8 * b)) & 0xFF));
    }
    return bytes.size() == count;
}

// How the binary data of a file is stored.
struct Encoding
{
    bool bigEndian = false;
    size_t width = 4; // of a size in the header of a data array
    std::string compressor;
    uint64_t largestRatio = 0; // how far one block can grow when it is unpacked; 0 when not packed
};

uint64_t headerValue(const std::vector<unsigned char> &bytes, size_t index, const Encoding &encoding)
{
    uint64_t value = 0;
    for (size_t i = 0; i < encoding.width; ++i) {
        const size_t b = index * encoding.width + (encoding.bigEndian ? i : encoding.width - 1 - i);
        value = (value << 8) | bytes[b];
    }
    return value;
}

// The header of a packed data array: block count, block size, size of the last block,
// then the packed size of each block.
struct PackedHeader
{
    uint64_t blocks = 0;
    uint64_t blockSize = 0;
    uint64_t lastSize = 0;
    std::vector<uint64_t> sizes;
    uint64_t bytes = 0; // of the header itself

    uint64_t unpacked(uint64_t block) const { return block + 1 == blocks && lastSize != 0 ? lastSize : blockSize; }
};

// Checks the size header in front of one binary data array: the reader allocates what it
// says before it reads the data. data is the base64 run or the raw bytes from the
// array's start on.
std::string binaryHeaderProblem(std::string_view data, bool base64, const Encoding &encoding, PackedHeader &header)
{
    const size_t width = encoding.width;
    const uint64_t available = base64 ? base64Bytes(data) : data.size();
    std::vector<unsigned char> bytes;
    if (encoding.largestRatio == 0) {
        // Unpacked: the byte count of the data that follows, in the same base64 text.
        if (!blockBytes(data, base64, width, bytes) || available < width ||
            headerValue(bytes, 0, encoding) > available - width)
            return "a data array is shorter than it declares";
        return {};
    }
    if (!blockBytes(data, base64, 3 * width, bytes))
        return "a data array ends inside its header";
    header.blocks = headerValue(bytes, 0, encoding);
    header.blockSize = headerValue(bytes, 1, encoding);
    header.lastSize = headerValue(bytes, 2, encoding);
    if (header.blocks > available / width)
        return "a data array declares more blocks than it holds";
    header.bytes = (3 + header.blocks) * width;
    if (!blockBytes(data, base64, header.bytes, bytes))
        return "a data array declares more blocks than it holds";
    uint64_t packed = 0;
    header.sizes.clear();
    for (uint64_t b = 0; b < header.blocks; ++b) {
        const uint64_t size = headerValue(bytes, static_cast<size_t>(3 + b), encoding);
        packed += size;
        if (size > available || packed > available || header.unpacked(b) > encoding.largestRatio * size + 4096)
            return "a data array declares more data than it holds";
        header.sizes.push_back(size);
    }
    return {};
}

vtkSmartPointer<vtkDataCompressor> compressorNamed(const std::string &name)
{
    if (name == "vtkZLibDataCompressor")
        return vtkSmartPointer<vtkZLibDataCompressor>::New();
    if (name == "vtkLZ4DataCompressor")
        return vtkSmartPointer<vtkLZ4DataCompressor>::New();
    if (name == "vtkLZMADataCompressor")
        return vtkSmartPointer<vtkLZMADataCompressor>::New();
    return nullptr;
}

// The bytes one binary data array holds, unpacked; false when they cannot be had. The
// header has passed binaryHeaderProblem.
bool arrayBytes(std::string_view data, bool base64, const Encoding &encoding, const PackedHeader &header,
                std::vector<unsigned char> &values)
{
    const size_t width = encoding.width;
    if (encoding.largestRatio == 0) {
        std::vector<unsigned char> bytes;
        if (!blockBytes(data, base64, width, bytes) ||
            !blockBytes(data, base64, width + headerValue(bytes, 0, encoding), values))
            return false;
        values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(width));
        return true;
    }
    uint64_t packedBytes = 0;
    for (uint64_t size : header.sizes)
        packedBytes += size;
    std::vector<unsigned char> packed;
    auto compressor = compressorNamed(encoding.compressor);
    if (!compressor || !blockBytes(data, base64, header.bytes + packedBytes, packed))
        return false;
    // A block that does not unpack makes the compressor report an error: the check says why
    // the file is refused instead.
    bool failed = false;
    vtkNew<vtkCallbackCommand> onError;
    onError->SetClientData(&failed);
    onError->SetCallback([](vtkObject *, unsigned long, void *failed, void *) { *static_cast<bool *>(failed) = true; });
    compressor->AddObserver(vtkCommand::ErrorEvent, onError);
    values.clear();
    uint64_t at = 0;
    for (uint64_t b = 0; b < header.blocks && !failed; ++b) {
        const size_t size = static_cast<size_t>(header.unpacked(b));
        const size_t old = values.size();
        values.resize(old + size);
        if (compressor->Uncompress(packed.data() + header.bytes + at, static_cast<size_t>(header.sizes[b]),
                                   values.data() + old, size) != size)
            failed = true;
        at += header.sizes[b];
    }
    return !failed;
}

// The strings a binary string array holds: each ends with a zero byte. open tells
// whether text follows the last one.
uint64_t binaryStrings(const std::vector<unsigned char> &bytes, bool &open)
{
    uint64_t strings = 0;
    for (unsigned char b : bytes)
        strings += b == 0 ? 1 : 0;
    open = !bytes.empty() && bytes.back() != 0;
    return strings;
}

// The strings a text string array holds. The reader reads the characters as numbers with
// a stream, each into a short, up to the first that is no number or does not fit, and keeps
// the low byte of each: a string ends at a number whose low byte is 0.
uint64_t asciiStrings(std::string_view data, bool &open)
{
    uint64_t strings = 0;
    open = false;
    size_t pos = 0;
    short code = 0;
    while (streamInteger(data, pos, code)) {
        const bool ends = static_cast<char>(code) == 0;
        strings += ends ? 1 : 0;
        open = !ends;
    }
    return strings;
}

enum class Section { Other, PointData, CellData, FieldData };

const char *sectionName(Section section)
{
    switch (section) {
    case Section::PointData:
        return "point data";
    case Section::CellData:
        return "cell data";
    case Section::FieldData:
        return "field data";
    default:
        return "data";
    }
}

} // namespace

std::string ModelFileCheck::vtpProblem(const std::string &path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string file(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(file.data(), static_cast<std::streamsize>(file.size()));
    file.resize(static_cast<size_t>(in.gcount()));
    const std::string_view text(file);

    // What the reader cannot take as its kind of file is the reader's to judge.
    Tag tag;
    size_t pos = 0;
    while (nextTag(text, pos, tag) && tag.name != "VTKFile")
        pos = tag.end;
    if (tag.name != "VTKFile")
        return {};
    // The reader's XML parser puts the text of entities the file declares into attribute
    // values and data, where this walk would not see it.
    if (text.substr(0, tag.start).find("<!ENTITY") != npos)
        return "it declares XML entities of its own";
    const Attributes root(tag.text);
    Encoding encoding;
    encoding.bigEndian = root.text("byte_order") == "BigEndian";
    encoding.width = root.text("header_type") == "UInt64" ? 8 : 4;
    encoding.compressor = root.text("compressor");
    if (encoding.compressor == "vtkZLibDataCompressor")
        encoding.largestRatio = 1100;
    else if (encoding.compressor == "vtkLZ4DataCompressor")
        encoding.largestRatio = 300;
    else if (!encoding.compressor.empty())
        encoding.largestRatio = 1u << 20;
    pos = tag.end;

    // The appended data. The reader stops reading the file as XML at the first
    // "<AppendedData" it meets, wherever it stands, takes the start tag up to the first '>'
    // and the data from the first character after it that is not white space, past a '_'
    // there, to the end of the file.
    const size_t appendedTag = text.find("<AppendedData");
    size_t appendedStart = npos;
    bool appendedBase64 = true;
    if (appendedTag != npos) {
        const size_t tagEnd = text.find('>', appendedTag);
        appendedBase64 =
            tagEnd == npos || Attributes(text.substr(appendedTag, tagEnd - appendedTag)).text("encoding") != "raw";
        if (tagEnd != npos) {
            appendedStart = tagEnd + 1;
            while (appendedStart < text.size() && isCSpace(text[appendedStart]))
                ++appendedStart;
            if (appendedStart < text.size() && text[appendedStart] == '_')
                ++appendedStart;
        }
    }
    // Base64 appended data is one text, which the reader decodes up to its first character
    // that is not base64.
    std::string_view appended;
    if (appendedStart != npos) {
        appended = text.substr(appendedStart);
        if (appendedBase64) {
            const size_t run = base64Run(appended).size();
            if (base64GoesOn(appended, run))
                return "its base64 data is broken by white space";
            appended = appended.substr(0, run);
        }
    }

    long long points = 0, cells = 0;
    Section section = Section::Other;
    std::set<std::string> cellArrayNames;
    std::vector<unsigned char> values;
    for (; nextTag(text, pos, tag) && (appendedTag == npos || tag.end <= appendedTag); pos = tag.end) {
        const Section named = tag.name == "PointData"   ? Section::PointData
                              : tag.name == "CellData"  ? Section::CellData
                              : tag.name == "FieldData" ? Section::FieldData
                                                        : Section::Other;
        if (named != Section::Other) {
            section = tag.closing || tag.empty ? Section::Other : named;
            cellArrayNames.clear();
            continue;
        }
        if (tag.name == "Piece" && !tag.closing) {
            // A cell count that is not a number counts as none. The reader sizes its arrays
            // by a negative count too, and writes past them.
            const Attributes piece(tag.text);
            points = 0;
            piece.integer("NumberOfPoints", points);
            cells = 0;
            bool negative = points < 0;
            for (const char *kind : {"NumberOfVerts", "NumberOfLines", "NumberOfStrips", "NumberOfPolys"}) {
                long long count = 0;
                if (piece.integer(kind, count) && __builtin_add_overflow(cells, count, &cells))
                    cells = LLONG_MAX;
                negative = negative || count < 0;
            }
            if (negative)
                return "a piece declares a negative count";
            continue;
        }
        if (tag.closing)
            continue;
        // The reader makes an array of every named element of the field data, and goes on
        // with none when the element names no type it knows.
        if (section == Section::FieldData) {
            const Attributes element(tag.text);
            if (element.has("Name") && !isArrayType(element.text("type")))
                return "its field data holds an array of a type the reader does not know";
        }
        if (tag.name != "DataArray" && tag.name != "Array")
            continue;

        const Attributes array(tag.text);
        long long declaredTuples = 0, declaredComponents = 0;
        if ((array.integer("NumberOfTuples", declaredTuples) && declaredTuples < 0) ||
            (array.integer("NumberOfComponents", declaredComponents) && declaredComponents < 0))
            return "a data array declares a negative count";
        const std::string name = array.text("Name");
        if (section == Section::CellData && !cellArrayNames.insert(name).second)
            return "its cell data holds two arrays named \"" + name + "\"";

        // The array's data: a place in the appended data when the tag gives an offset,
        // otherwise inline base64 when its format is binary, or else inline text. The
        // reader takes inline data from the first '>' after the tag's start, even one
        // inside an attribute value, past white space.
        const bool binary = array.has("offset") || array.text("format") == "binary";
        std::string_view data;
        bool base64 = true;
        if (array.has("offset")) {
            long long offset = 0;
            array.integer("offset", offset); // the reader goes on with what the stream leaves
            if (appendedStart == npos || offset < 0 || static_cast<uint64_t>(offset) > appended.size())
                return "a data array lies outside the file";
            data = appended.substr(static_cast<size_t>(offset));
            base64 = appendedBase64;
        } else {
            size_t start = std::min(text.find('>', tag.start), text.size() - 1) + 1;
            while (start < text.size() && isCSpace(text[start]))
                ++start;
            if (binary) {
                data = base64Run(text.substr(start));
                if (base64GoesOn(text.substr(start), data.size()))
                    return "its base64 data is broken by white space";
            } else {
                data = text.substr(start, std::min(text.find('<', start), text.size()) - start);
            }
        }
        PackedHeader header;
        if (binary) {
            const std::string problem = binaryHeaderProblem(data, base64, encoding, header);
            if (!problem.empty())
                return problem;
        }

        // The reader takes as many strings as the array has values, and reads past its
        // memory when the file holds another number.
        if (array.text("type") != "String" || section == Section::Other)
            continue;
        // A component count that is not a number is one, as is one below one.
        int components = 1;
        if (!array.integer("NumberOfComponents", components) || components < 1)
            components = 1;
        long long tuples = -1;
        if (section == Section::PointData)
            tuples = points;
        else if (section == Section::CellData)
            tuples = cells;
        else if (!array.integer("NumberOfTuples", tuples))
            tuples = -1;
        if (tuples < 0)
            continue; // field data that says no count: the reader reads no strings
        const std::string strings = "the string array \"" + name + "\" of its " + sectionName(section);
        uint64_t held = 0;
        bool open = false;
        if (binary) {
            if (!arrayBytes(data, base64, encoding, header, values))
                return strings + " cannot be unpacked";
            held = binaryStrings(values, open);
        } else {
            held = asciiStrings(data, open);
        }
        if (open)
            return strings + " ends inside a string";
        if (tuples > LLONG_MAX / components)
            return strings + " declares more strings than a file can hold";
        if (held != static_cast<uint64_t>(tuples * components))
            return strings + " holds " + std::to_string(held) + " string(s), not " +
                   std::to_string(tuples * components);
    }
    return {};
}
