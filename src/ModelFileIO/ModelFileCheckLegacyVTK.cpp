// The check of legacy VTK files. It follows the legacy reader through the file step by
// step, the way the reader's stream takes words, numbers and lines, so that both stand at
// the same place of the file; wherever the two could part, the file is refused.
//
// What the reader takes from the file and uses as a count, size, index, offset or type, and
// the rule the check holds it to:
// | value                                   | the reader's use                      | rule                                   |
// |-----------------------------------------|---------------------------------------|----------------------------------------|
// | version                                 | version 5 and later: cells as OFFSETS | read as the reader reads it            |
// |                                         | and CONNECTIVITY arrays               |                                        |
// | ASCII or BINARY                         | how every value is read               | one of the two                         |
// | words, lines                            | buffers of 256 characters             | read as the reader reads them; a       |
// |                                         |                                       | header line before binary data or      |
// |                                         |                                       | strings, and a blank line after data,  |
// |                                         |                                       | within 255 characters                  |
// | section keywords                        | which section follows                 | only those the reader knows there      |
// | POINTS count, data type                 | array of count x 3 values             | a number type; every value present     |
// | cell sections, older form: cells, size  | an int array of size values, walked   | every value present; cell sizes not    |
// |                                         | cell by cell by the sizes in it; in a | negative, adding up to the size, as    |
// |                                         | binary file the header line's end is  | many cells as declared; binary: the    |
// |                                         | read first, even for no values (at    | header line ends in a line end         |
// |                                         | the end of the file the reader closes |                                        |
// |                                         | the file and reads on from none)      |                                        |
// | cell sections, version 5: counts, types | OFFSETS and CONNECTIVITY arrays       | a number type; every value present     |
// |                                         | (their values are checked on reading) |                                        |
// | POINT_DATA, CELL_DATA counts            | tuples of every attribute array; one  | every value present; at most 100       |
// |                                         | call deeper at each switch            | switches                               |
// | attribute counts: SCALARS components,   | components of the array               | 1 or more; texture dimension 1 to 3;   |
// | TEXTURE_COORDINATES dimension,          |                                       | every value present                    |
// | COLOR_SCALARS components                |                                       |                                        |
// | attribute data types                    | the array's type (ASCII color scalars | a type the reader takes there, named   |
// |                                         | as float, binary as bytes)            | in full                                |
// | LOOKUP_TABLE size                       | a table of size x 4 values            | fits an int; every value present       |
// | FIELD arrays, components, tuples, type  | room for the arrays; each array       | every array present; counts fit an     |
// |                                         |                                       | int; every value present               |
// | text values of data arrays, lookup      | read by a stream into the array's     | of the form the stream reads, within   |
// | tables, variant types                   | type (8-bit values and variant types  | the range of that type                 |
// |                                         | into an int), which fails past its    |                                        |
// |                                         | range and leaves the rest unset       |                                        |
// | binary string lengths (1, 2, 4 or 8     | the bytes of one string; a UTF-8      | the length as the reader takes it      |
// | bytes, by the top bits of the first)    | string of 8 bytes read askew          | within the file                        |
// | text strings, variants                  | a line, a word of any length          | present                                |
// | names of arrays, string values,         | decoded ("%xx") into a buffer of      | no '%' in a text of one or two         |
// | component names, information strings    | their length or 256                   | characters                             |
// | METADATA: COMPONENT_NAMES, INFORMATION  | a name per component; keys read by    | as many names as components; entries   |
// | entries                                 | their type                            | of known keys in the writer's form     |
#include "ModelFileIO/ModelFileCheck.h"

#include "ModelFileIO/CLocaleForThisThread.h"

#include <vtkInformationDoubleKey.h>
#include <vtkInformationDoubleVectorKey.h>
#include <vtkInformationIdTypeKey.h>
#include <vtkInformationIntegerKey.h>
#include <vtkInformationIntegerVectorKey.h>
#include <vtkInformationKeyLookup.h>
#include <vtkInformationStringKey.h>
#include <vtkInformationStringVectorKey.h>
#include <vtkInformationUnsignedLongKey.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The reader takes words and lines through buffers of 256 characters.
constexpr size_t bufferChars = 255;
// Each POINT_DATA or CELL_DATA section that follows one of the other kind is read one call
// deeper: some thousands of them exhaust the reader's stack.
constexpr int mostDataSections = 100;
constexpr uint64_t noEnd = UINT64_MAX;

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

std::string lowered(std::string text)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool startsWith(const std::string &text, const char *prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The reader compares its buffers as C strings: they end at the first zero byte.
void asCString(std::string &text)
{
    text.resize(std::min(text.size(), text.find('\0')));
}

// The reader decodes "%xx" in the names and strings it keeps. In a text of one or two
// characters it takes a '%' for the start of such a code all the same, and reads on past the
// end of the text, and writes what it read past the end of its buffer.
bool decodable(std::string_view text)
{
    return text.size() >= 3 || text.find('%') == std::string_view::npos;
}

// Numbers as the reader's stream extracts them, from at(p) on (at gives -1 past the end):
// the end of what the stream takes, or noEnd when it fails. large is set when the number
// may lie past 10^30 (its digits before the point and its exponent add up to 30 or more).
template <typename At>
uint64_t scanReal(const At &at, uint64_t p, bool *large = nullptr)
{
    if (at(p) == '+' || at(p) == '-')
        ++p;
    uint64_t digits = 0;
    for (; isDigit(at(p)); ++p)
        ++digits;
    const uint64_t whole = digits;
    if (at(p) == '.') {
        for (++p; isDigit(at(p)); ++p)
            ++digits;
    }
    if (digits == 0)
        return noEnd;
    int64_t power = 0;
    if (at(p) == 'e' || at(p) == 'E') {
        ++p;
        const bool negative = at(p) == '-';
        if (at(p) == '+' || at(p) == '-')
            ++p;
        uint64_t exponent = 0;
        for (; isDigit(at(p)); ++p, ++exponent)
            power = std::min<int64_t>(power * 10 + (at(p) - '0'), 1 << 20);
        if (exponent == 0)
            return noEnd;
        power = negative ? -power : power;
    }
    if (large)
        *large = static_cast<int64_t>(std::min<uint64_t>(whole, 1 << 20)) + power >= 30;
    return p;
}

// An integer as the reader's stream reads it into a type whose largest magnitude is most: a
// sign, then digits. A signed type takes -most - 1 to most, an unsigned one a magnitude up to
// most with either sign (a minus sign wraps it round); fits says which. The value is set for
// a signed type it fits.
template <typename At>
uint64_t scanInteger(const At &at, uint64_t p, unsigned long long most, bool isSigned, long long *value, bool *fits)
{
    bool negative = false;
    if (at(p) == '+' || at(p) == '-')
        negative = at(p++) == '-';
    if (!isDigit(at(p)))
        return noEnd;
    unsigned long long magnitude = 0;
    bool over = false;
    for (; isDigit(at(p)); ++p) {
        const unsigned digit = static_cast<unsigned>(at(p) - '0');
        over = over || magnitude > (ULLONG_MAX - digit) / 10;
        if (!over)
            magnitude = magnitude * 10 + digit;
    }
    const bool inRange = !over && (magnitude <= most || (isSigned && negative && magnitude - 1 <= most));
    if (fits)
        *fits = inRange;
    if (inRange && isSigned && value)
        *value = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    return p;
}

auto textAt(std::string_view text)
{
    return [text](uint64_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : -1; };
}

// A number the reader's stream reads into a double: one that overflows makes it fail.
bool isRealText(std::string_view text)
{
    double value = 0;
    const char *first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    return scanReal(textAt(text), 0) == text.size() && result.ec == std::errc() &&
           result.ptr == text.data() + text.size();
}

bool isIntegerText(std::string_view text, long long largest, long long *value = nullptr)
{
    bool fits = false;
    return scanInteger(textAt(text), 0, static_cast<unsigned long long>(largest), true, value, &fits) == text.size() &&
           fits;
}

std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && isCSpace(text[p]))
            ++p;
        size_t end = p;
        while (end < text.size() && !isCSpace(text[end]))
            ++end;
        if (end > p)
            words.emplace_back(text.substr(p, end - p));
        p = end;
    }
    return words;
}

// The bytes of the file, read through a window of their own.
class FileBytes
{
public:
    explicit FileBytes(const std::string &path) : in(path, std::ios::binary)
    {
        in.seekg(0, std::ios::end);
        const auto end = in.tellg();
        total = end > 0 ? static_cast<uint64_t>(end) : 0;
    }

    uint64_t size() const { return total; }

    int at(uint64_t pos)
    {
        if (pos >= total)
            return -1;
        if (pos < start || pos >= start + window.size()) {
            window.resize(static_cast<size_t>(std::min<uint64_t>(total - pos, 1 << 20)));
            in.clear();
            in.seekg(static_cast<std::streamoff>(pos));
            in.read(window.data(), static_cast<std::streamsize>(window.size()));
            start = pos;
            if (static_cast<size_t>(in.gcount()) < window.size()) {
                // The file is shorter than it was: it ends here.
                window.resize(static_cast<size_t>(in.gcount()));
                total = pos + window.size();
                if (window.empty())
                    return -1;
            }
        }
        return static_cast<unsigned char>(window[static_cast<size_t>(pos - start)]);
    }

private:
    std::ifstream in;
    uint64_t total = 0;
    std::vector<char> window;
    uint64_t start = 0;
};

struct Refusal
{
    std::string why;
};

[[noreturn]] void refuse(const std::string &why)
{
    throw Refusal{why};
}

// How the reader stores the values of one data type.
enum class ValueKind { Bit, Integer, Real, Text, Variant };

struct ValueType
{
    const char *name;
    ValueKind kind;
    uint64_t bytes; // of one value in a binary file
    // In a text file the reader's stream reads an integer value into a type of this largest
    // magnitude and sign (8-bit values through an int), a real one into a float or a double
    // as bytes says.
    unsigned long long textMost = 0;
    bool textSigned = true;
};

const ValueType *valueType(const std::string &name)
{
    static const ValueType types[] = {
        {"bit", ValueKind::Bit, 0, LLONG_MAX},
        {"char", ValueKind::Integer, 1, INT_MAX},
        {"signed_char", ValueKind::Integer, 1, INT_MAX},
        {"unsigned_char", ValueKind::Integer, 1, INT_MAX},
        {"short", ValueKind::Integer, 2, SHRT_MAX},
        {"unsigned_short", ValueKind::Integer, 2, USHRT_MAX, false},
        {"vtkidtype", ValueKind::Integer, 4, INT_MAX}, // written as int
        {"int", ValueKind::Integer, 4, INT_MAX},
        {"unsigned_int", ValueKind::Integer, 4, UINT_MAX, false},
        {"long", ValueKind::Integer, sizeof(long), LONG_MAX},
        {"unsigned_long", ValueKind::Integer, sizeof(long), ULONG_MAX, false},
        {"vtktypeint64", ValueKind::Integer, 8, LLONG_MAX},
        {"vtktypeuint64", ValueKind::Integer, 8, ULLONG_MAX, false},
        {"float", ValueKind::Real, 4},
        {"double", ValueKind::Real, 8},
        {"string", ValueKind::Text, 0},
        {"utf8_string", ValueKind::Text, 0},
        {"variant", ValueKind::Variant, 0},
    };
    for (const auto &type : types) {
        if (name == type.name)
            return &type;
    }
    return nullptr;
}

// Where a data array stands: points and cells need plain numbers, attributes any numbers,
// field arrays anything.
enum class ArrayUse { Geometry, Attribute, Field };

class LegacyScan
{
public:
    explicit LegacyScan(const std::string &path) : bytes(path) {}

    // Empty when the reader can be given the file.
    std::string problem()
    {
        // Numbers are read as the reader reads them, in the C locale.
        const CLocaleForThisThread cLocale;
        try {
            scan();
        } catch (const Refusal &refusal) {
            return refusal.why;
        }
        return {};
    }

private:
    int at(uint64_t p) { return bytes.at(p); }

    void skipSpace()
    {
        while (isCSpace(at(pos)))
            ++pos;
    }

    // A word as the reader's ReadString takes it: at most 255 characters (a word it reads
    // into a string of its own has no limit).
    bool word(std::string &text, size_t longest = bufferChars)
    {
        skipSpace();
        text.clear();
        for (int c = at(pos); c >= 0 && !isCSpace(c) && text.size() < longest; c = at(++pos))
            text.push_back(static_cast<char>(c));
        const bool read = !text.empty();
        asCString(text);
        return read;
    }

    std::string keyword(const char *section)
    {
        std::string text;
        if (!word(text))
            refuse(std::string("it ends inside its ") + section + " section");
        return lowered(text);
    }

    // A text the reader decodes: the name of an array, a string value.
    void mustDecode(std::string_view text, const char *section)
    {
        if (!decodable(text))
            refuse(std::string("a name or string of its ") + section + " section is a '%' code cut short");
    }

    // The name of an array, which the reader decodes.
    void arrayName(const char *section)
    {
        std::string text;
        if (!word(text))
            refuse(std::string("it ends inside its ") + section + " section");
        mustDecode(text, section);
    }

    // An integer as the reader's stream reads it into a type whose largest value is given:
    // false when the stream fails.
    bool integer(long long &value, long long largest)
    {
        skipSpace();
        bool fits = false;
        const uint64_t end = scanInteger([this](uint64_t i) { return at(i); }, pos,
                                         static_cast<unsigned long long>(largest), true, &value, &fits);
        if (end == noEnd || !fits)
            return false;
        pos = end;
        return true;
    }

    // A count of a section header, read into an integer of the reader's type.
    long long count(const char *section, long long largest = LLONG_MAX)
    {
        long long value = 0;
        if (!integer(value, largest))
            refuse(std::string("its ") + section + " section has no valid count");
        if (value < 0)
            refuse(std::string("its ") + section + " section has a negative count");
        return value;
    }

    // A line as the reader's ReadLine takes it: at most 255 characters, the rest of a longer
    // line passed over. False at the end of the file.
    bool line(std::string &text, bool *cut = nullptr)
    {
        if (at(pos) < 0)
            return false;
        text.clear();
        bool longer = false;
        int c = at(pos);
        for (; c >= 0 && c != '\n'; c = at(++pos)) {
            if (text.size() < bufferChars)
                text.push_back(static_cast<char>(c));
            else
                longer = true;
        }
        if (c == '\n')
            ++pos;
        asCString(text);
        if (cut)
            *cut = longer;
        return true;
    }

    // A line as the reader's ReadLine hands it on: without a carriage return at its end.
    static std::string_view withoutCarriageReturn(std::string_view text)
    {
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        return text;
    }

    // Before binary data and text strings the reader passes over the rest of the header
    // line; a rest longer than its buffer leaves its stream failed and the data unread.
    void endHeaderLine(const char *section)
    {
        uint64_t chars = 0;
        int c = at(pos);
        for (; c >= 0 && c != '\n'; c = at(++pos)) {
            if (chars++ == bufferChars)
                refuse(std::string("a header line of its ") + section + " section is too long");
        }
        if (c < 0)
            refuse(std::string("it ends inside its ") + section + " section");
        ++pos;
    }

    // Where it is not known whether the reader passes over the rest of a header line, the
    // rest must be blank: then it does not matter.
    void restOfLineMustBeBlank(const char *section)
    {
        for (uint64_t p = pos;; ++p) {
            const int c = at(p);
            if (c < 0 || c == '\n')
                return;
            if (!isCSpace(c))
                refuse(std::string("a header line of its ") + section + " section holds more than it should");
        }
    }

    void skipBytes(uint64_t count, const char *section)
    {
        if (count > bytes.size() - std::min(pos, bytes.size()))
            refuse(std::string("its ") + section + " section holds less data than it declares");
        pos += count;
    }

    uint64_t bigEndian(int size, const char *section)
    {
        uint64_t value = 0;
        for (int i = 0; i < size; ++i) {
            const int c = at(pos++);
            if (c < 0)
                refuse(std::string("its ") + section + " section holds less data than it declares");
            value = (value << 8) | static_cast<unsigned>(c);
        }
        return value;
    }

    void scan()
    {
        std::string text;
        if (!line(text) || !startsWith(text, "# vtk DataFile Version"))
            return;
        int major = 0, minor = 0;
        offsetsAndConnectivity = std::sscanf(text.c_str() + 22, "%d.%d", &major, &minor) == 2 && major >= 5;
        if (!line(text) || !word(text))
            return;
        text = lowered(text);
        if (startsWith(text, "ascii"))
            binary = false;
        else if (startsWith(text, "binary"))
            binary = true;
        else
            return;
        if (!word(text) || !startsWith(lowered(text), "dataset") || !word(text) ||
            !startsWith(lowered(text), "polydata"))
            return; // not poly data: nothing the poly data reader reads

        while (word(text)) {
            text = lowered(text);
            if (startsWith(text, "field")) {
                fieldData();
            } else if (startsWith(text, "points")) {
                const long long points = count("POINTS");
                dataArray(keyword("POINTS"), points, 3, ArrayUse::Geometry, "POINTS");
            } else if (startsWith(text, "vertices")) {
                cells("VERTICES");
            } else if (startsWith(text, "lines")) {
                cells("LINES");
            } else if (startsWith(text, "polygons")) {
                cells("POLYGONS");
            } else if (startsWith(text, "triangle_strips")) {
                cells("TRIANGLE_STRIPS");
            } else if (startsWith(text, "cell_data")) {
                attributes(false, count("CELL_DATA"));
                return;
            } else if (startsWith(text, "point_data")) {
                attributes(true, count("POINT_DATA"));
                return;
            } else {
                refuse("it holds an unknown section \"" + text + "\"");
            }
        }
    }

    void cells(const char *section)
    {
        if (offsetsAndConnectivity) {
            const long long offsets = count(section);
            const long long ids = count(section);
            if (offsets == 0)
                return; // the reader reads no arrays then
            if (keyword(section) != "offsets")
                refuse(std::string("its ") + section + " section has no OFFSETS");
            dataArray(keyword(section), offsets, 1, ArrayUse::Geometry, section);
            if (keyword(section) != "connectivity")
                refuse(std::string("its ") + section + " section has no CONNECTIVITY");
            dataArray(keyword(section), ids, 1, ArrayUse::Geometry, section);
            return;
        }
        // The older form: each cell is its size followed by its point ids. The reader walks
        // the cells by the sizes it reads, whether or not they fit the declared size.
        const long long declaredCells = count(section);
        const long long size = count(section);
        long long cellsFound = 0, idsLeft = 0;
        auto take = [&](long long value) {
            if (idsLeft > 0) {
                --idsLeft;
                return;
            }
            if (value < 0)
                refuse(std::string("a cell of its ") + section + " section has a negative size");
            idsLeft = value;
            ++cellsFound;
        };
        if (binary) {
            // The reader reads the rest of the header line and its end even for no values; at
            // the end of the file it fails, closes the file and reads on from no file.
            if (size == 0)
                restOfLineMustBeBlank(section);
            endHeaderLine(section);
            if (static_cast<uint64_t>(size) > (bytes.size() - std::min(pos, bytes.size())) / 4)
                refuse(std::string("its ") + section + " section holds less data than it declares");
            for (long long i = 0; i < size; ++i)
                take(static_cast<int32_t>(static_cast<uint32_t>(bigEndian(4, section))));
        } else {
            for (long long i = 0; i < size; ++i) {
                long long value = 0;
                if (!integer(value, INT_MAX))
                    refuse(std::string("its ") + section + " section holds fewer values than it declares");
                take(value);
            }
        }
        if (idsLeft > 0)
            refuse(std::string("the cell sizes of its ") + section + " section add up to more than it declares");
        if (cellsFound != declaredCells)
            refuse(std::string("its ") + section + " section holds another number of cells than it declares");
    }

    // The sections of point or cell data, up to the end of the file: each switch to the
    // other kind starts a new section.
    void attributes(bool pointData, long long tuples)
    {
        for (int sections = 1;; ++sections) {
            if (sections > mostDataSections)
                refuse("it switches between point and cell data too often");
            const char *other = pointData ? "cell_data" : "point_data";
            bool switched = false;
            std::string text;
            while (!switched && word(text)) {
                text = lowered(text);
                if (startsWith(text, "scalars")) {
                    scalars(tuples);
                } else if (startsWith(text, "vectors")) {
                    namedArray(tuples, 3, "VECTORS");
                } else if (startsWith(text, "tensors6")) {
                    namedArray(tuples, 6, "TENSORS6");
                } else if (startsWith(text, "tensors")) {
                    namedArray(tuples, 9, "TENSORS");
                } else if (startsWith(text, "normals")) {
                    namedArray(tuples, 3, "NORMALS");
                } else if (startsWith(text, "texture_coordinates")) {
                    arrayName("TEXTURE_COORDINATES");
                    const long long dimension = count("TEXTURE_COORDINATES", INT_MAX);
                    if (dimension < 1 || dimension > 3)
                        refuse("its texture coordinates have an unknown dimension");
                    dataArray(keyword("TEXTURE_COORDINATES"), tuples, dimension, ArrayUse::Attribute,
                              "TEXTURE_COORDINATES");
                } else if (startsWith(text, "global_ids")) {
                    namedArray(tuples, 1, "GLOBAL_IDS");
                } else if (startsWith(text, "pedigree_ids")) {
                    arrayName("PEDIGREE_IDS");
                    dataArray(keyword("PEDIGREE_IDS"), tuples, 1, ArrayUse::Field, "PEDIGREE_IDS");
                } else if (startsWith(text, "edge_flags")) {
                    namedArray(tuples, 1, "EDGE_FLAGS");
                } else if (startsWith(text, "color_scalars")) {
                    arrayName("COLOR_SCALARS");
                    const long long components = count("COLOR_SCALARS", INT_MAX);
                    if (components < 1)
                        refuse("its COLOR_SCALARS section has no components");
                    dataArray(binary ? "unsigned_char" : "float", tuples, components, ArrayUse::Attribute,
                              "COLOR_SCALARS");
                } else if (startsWith(text, "lookup_table")) {
                    lookupTable();
                } else if (startsWith(text, "field")) {
                    fieldData();
                } else if (startsWith(text, other)) {
                    tuples = count(pointData ? "CELL_DATA" : "POINT_DATA");
                    pointData = !pointData;
                    switched = true;
                } else {
                    refuse("its " + std::string(pointData ? "point" : "cell") + " data holds an unknown section \"" +
                           text + "\"");
                }
            }
            if (!switched)
                return;
        }
    }

    void namedArray(long long tuples, long long components, const char *section)
    {
        arrayName(section);
        dataArray(keyword(section), tuples, components, ArrayUse::Attribute, section);
    }

    void scalars(long long tuples)
    {
        arrayName("SCALARS");
        const std::string type = keyword("SCALARS");
        std::string key = keyword("SCALARS");
        long long components = 1;
        if (key != "lookup_table") {
            // atoi of the word
            if (!isIntegerText(std::string_view(key).substr(0, key.find_first_not_of("+-0123456789")), INT_MAX,
                               &components) ||
                components < 1)
                refuse("its SCALARS section has no valid number of components");
            key = keyword("SCALARS");
        }
        if (key != "lookup_table")
            refuse("its SCALARS section names no LOOKUP_TABLE");
        keyword("SCALARS");
        dataArray(type, tuples, components, ArrayUse::Attribute, "SCALARS");
    }

    void lookupTable()
    {
        keyword("LOOKUP_TABLE");
        const long long entries = count("LOOKUP_TABLE", INT_MAX);
        if (binary) {
            if (entries == 0) {
                restOfLineMustBeBlank("LOOKUP_TABLE");
                return;
            }
            endHeaderLine("LOOKUP_TABLE");
            skipBytes(4 * static_cast<uint64_t>(entries), "LOOKUP_TABLE");
            return;
        }
        for (long long i = 0; i < 4 * entries; ++i)
            number(*valueType("float"), "LOOKUP_TABLE");
    }

    void fieldData()
    {
        keyword("FIELD");
        const long long arrays = count("FIELD", INT_MAX);
        for (long long a = 0; a < arrays; ++a) {
            // The reader does not look whether these reads succeed.
            std::string name;
            if (!word(name))
                refuse("it ends before all arrays of its FIELD section");
            if (name == "NULL_ARRAY")
                continue;
            mustDecode(name, "FIELD");
            const long long components = count("FIELD", INT_MAX);
            const long long tuples = count("FIELD", INT_MAX);
            dataArray(keyword("FIELD"), tuples, components, ArrayUse::Field, "FIELD");
        }
    }

    // A text value as the reader's stream reads it into a value of the given type. One past
    // the range of the type makes the stream fail: the reader leaves the rest of the array
    // unset and reads on from inside it.
    void number(const ValueType &type, const char *section)
    {
        skipSpace();
        const auto source = [this](uint64_t p) { return at(p); };
        bool fits = true, large = false;
        const uint64_t end = type.kind == ValueKind::Real
                                 ? scanReal(source, pos, &large)
                                 : scanInteger(source, pos, type.textMost, type.textSigned, nullptr, &fits);
        if (end == noEnd)
            refuse(std::string("its ") + section + " section holds fewer values than it declares");
        if (large) {
            // The stream reads a real as strtof or strtod does, and fails where that overflows.
            std::string text;
            for (uint64_t p = pos; p < end; ++p)
                text.push_back(static_cast<char>(at(p)));
            fits = type.bytes == 4 ? std::isfinite(std::strtof(text.c_str(), nullptr))
                                   : std::isfinite(std::strtod(text.c_str(), nullptr));
        }
        if (!fits)
            refuse(std::string("its ") + section + " section holds a value past the range of its type");
        pos = end;
    }

    void dataArray(const std::string &typeName, long long tuples, long long components, ArrayUse use,
                   const char *section)
    {
        const ValueType *type = valueType(lowered(typeName));
        if (!type)
            refuse(std::string("its ") + section + " section has an unknown data type");
        const bool plainNumbers = type->kind == ValueKind::Integer || type->kind == ValueKind::Real;
        if ((use == ArrayUse::Geometry && !plainNumbers) ||
            (use == ArrayUse::Attribute && !plainNumbers && type->kind != ValueKind::Bit))
            refuse(std::string("its ") + section + " section has a data type the reader cannot use there");
        if (tuples < 0 || components < 0)
            refuse(std::string("its ") + section + " section has a negative count");
        if (components > 0 && tuples > LLONG_MAX / components)
            refuse(std::string("its ") + section + " section declares more values than a file can hold");
        const uint64_t values = static_cast<uint64_t>(tuples * components);
        const uint64_t left = bytes.size() - std::min(pos, bytes.size());

        switch (type->kind) {
        case ValueKind::Text:
            endHeaderLine(section);
            if (values > left)
                refuse(std::string("its ") + section + " section holds fewer strings than it declares");
            for (uint64_t v = 0; v < values; ++v) {
                if (binary) {
                    // A length in 1, 2, 4 or 8 bytes, told by the top two bits of the first.
                    const int first = at(pos);
                    const int size = first < 0 ? 1 : 8 >> (first >> 6);
                    uint64_t length = bigEndian(size, section) & (~uint64_t(0) >> (64 - (8 * size - 2)));
                    // Of a UTF-8 string, the reader turns only the first four of eight bytes
                    // around: it takes the length for 2^32 times its last four bytes read the
                    // other way round, and more.
                    if (size == 8 && std::strcmp(type->name, "utf8_string") == 0) {
                        const auto byte = [length](int i) { return (length >> (8 * (7 - i))) & 0xFF; };
                        length = byte(3) | byte(2) << 8 | byte(1) << 16 | byte(0) << 24 | byte(4) << 32 |
                                 byte(5) << 40 | byte(6) << 48 | byte(7) << 56;
                    }
                    skipBytes(length, section);
                } else {
                    // The reader takes the whole line, up to its first NUL byte, and decodes it.
                    std::string text;
                    if (!line(text))
                        refuse(std::string("its ") + section + " section holds fewer strings than it declares");
                    mustDecode(text, section);
                }
            }
            break;
        case ValueKind::Variant:
            restOfLineMustBeBlank(section);
            if (values > left)
                refuse(std::string("its ") + section + " section holds fewer values than it declares");
            for (uint64_t v = 0; v < values; ++v) {
                std::string text;
                number(*valueType("int"), section); // the value's type
                if (!word(text, std::string::npos))
                    refuse(std::string("its ") + section + " section holds fewer values than it declares");
                mustDecode(text, section);
            }
            break;
        default:
            if (values == 0) {
                // Nothing is read.
                if (binary)
                    restOfLineMustBeBlank(section);
                break;
            }
            if (binary) {
                endHeaderLine(section);
                if (type->kind != ValueKind::Bit && values > left / type->bytes)
                    refuse(std::string("its ") + section + " section holds less data than it declares");
                skipBytes(type->kind == ValueKind::Bit ? (values + 7) / 8 : values * type->bytes, section);
            } else {
                if (values > left)
                    refuse(std::string("its ") + section + " section holds fewer values than it declares");
                for (uint64_t v = 0; v < values; ++v)
                    number(*type, section);
            }
            break;
        }
        metadata(components, section);
    }

    // After each data array the reader looks past blank lines for a METADATA block, which
    // runs to an empty line; when there is none it goes back to where the data ended.
    void metadata(long long components, const char *section)
    {
        const uint64_t dataEnd = pos;
        std::string text;
        while (true) {
            bool cut = false;
            if (!line(text, &cut)) {
                pos = dataEnd;
                return;
            }
            const bool blank = text.find_first_not_of(" \r") == std::string::npos;
            if (blank && cut)
                refuse(std::string("a blank line after its ") + section + " data is too long for the reader");
            if (!blank)
                break;
        }
        if (!startsWith(lowered(text), "metadata")) {
            pos = dataEnd;
            return;
        }
        while (line(text) && !text.empty() && text != "\r") {
            const std::string key = lowered(text);
            if (startsWith(key, "component_names")) {
                // The array keeps at least one component, whatever its header says.
                if (components < 1)
                    refuse(std::string("its ") + section + " metadata names components the array does not have");
                for (long long c = 0; c < components; ++c) {
                    if (!line(text))
                        refuse(std::string("its ") + section + " metadata ends before all component names");
                    mustDecode(withoutCarriageReturn(text), section);
                }
            } else if (startsWith(key, "information")) {
                information(key, section);
            }
            // The reader passes over other lines.
        }
    }

    // Entries of an INFORMATION block. The reader passes over empty lines, and, with a
    // warning, over a line that names no key or a key it does not know: a line after
    // such a line counts as the next entry. A key it knows must come in the form the
    // writer gives it: the reader hangs on some malformed ones, so any other form is
    // refused.
    void information(const std::string &header, const char *section)
    {
        const std::string malformed = std::string("the metadata of its ") + section + " section is malformed";
        const auto headerWords = wordsOf(header);
        long long entries = 0;
        if (headerWords.size() != 2 || headerWords[0] != "information" ||
            !isIntegerText(headerWords[1], INT_MAX, &entries) || entries < 0)
            refuse(malformed);
        std::string text, data;
        for (long long e = 0; e < entries; ++e) {
            do {
                if (!line(text))
                    refuse(malformed);
            } while (text.empty() || text == "\r");
            char name[bufferChars + 1] = {}, location[bufferChars + 1] = {};
            if (!startsWith(text, "NAME ") ||
                std::sscanf(text.c_str(), "NAME %255s LOCATION %255s", name, location) != 2)
                continue;
            vtkInformationKey *key = vtkInformationKeyLookup::Find(name, location);
            if (!key)
                continue;
            if (!line(data) || !startsWith(data, "DATA "))
                refuse(malformed);
            const auto values = wordsOf(data);
            if (values.size() < 2)
                refuse(malformed);
            const bool single = values.size() == 2;
            long long length = 0;
            const bool listed = isIntegerText(values[1], INT_MAX, &length) && length >= 0 &&
                                static_cast<size_t>(length) == values.size() - 2;
            auto allOf = [&](auto isValue) {
                for (size_t v = 2; v < values.size(); ++v) {
                    if (!isValue(values[v]))
                        return false;
                }
                return true;
            };
            const auto isInt = [](std::string_view v) { return isIntegerText(v, INT_MAX); };
            bool sound = false;
            if (vtkInformationDoubleKey::SafeDownCast(key)) {
                sound = single && isRealText(values[1]);
            } else if (vtkInformationDoubleVectorKey::SafeDownCast(key)) {
                sound = listed && allOf(isRealText);
            } else if (vtkInformationIdTypeKey::SafeDownCast(key)) {
                sound = single && isIntegerText(values[1], LLONG_MAX);
            } else if (vtkInformationIntegerKey::SafeDownCast(key)) {
                sound = single && isInt(values[1]);
            } else if (vtkInformationIntegerVectorKey::SafeDownCast(key)) {
                sound = listed && allOf(isInt);
            } else if (vtkInformationStringKey::SafeDownCast(key)) {
                sound = single && decodable(values[1]);
            } else if (vtkInformationStringVectorKey::SafeDownCast(key)) {
                sound = single && isIntegerText(values[1], INT_MAX, &length) && length >= 1;
                for (long long s = 0; sound && s < length; ++s)
                    sound = line(text) && decodable(withoutCarriageReturn(text));
            } else if (vtkInformationUnsignedLongKey::SafeDownCast(key)) {
                sound = single && values[1].find_first_not_of("0123456789") == std::string_view::npos &&
                        isIntegerText(values[1], LLONG_MAX);
            }
            if (!sound)
                refuse(malformed);
        }
    }

    FileBytes bytes;
    uint64_t pos = 0;
    bool binary = false;
    bool offsetsAndConnectivity = false; // the cell form of version 5 files
};

} // namespace

std::string ModelFileCheck::vtkProblem(const std::string &path)
{
    return LegacyScan(path).problem();
}
