// The check of legacy VTK files. It follows the legacy reader through the file step by
// step, the way the reader's stream takes words, numbers and lines (LegacyVTKStream), so
// that both stand at the same place of the file; wherever the two could part, the file is
// refused.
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
#include "ModelFileIO/LegacyVTKStream.h"

#include <vtkInformationDoubleKey.h>
#include <vtkInformationDoubleVectorKey.h>
#include <vtkInformationIdTypeKey.h>
#include <vtkInformationIntegerKey.h>
#include <vtkInformationIntegerVectorKey.h>
#include <vtkInformationKeyLookup.h>
#include <vtkInformationStringKey.h>
#include <vtkInformationStringVectorKey.h>
#include <vtkInformationUnsignedLongKey.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Each POINT_DATA or CELL_DATA section that follows one of the other kind is read one call
// deeper: some thousands of them exhaust the reader's stack.
constexpr int mostDataSections = 100;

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

// The reader decodes "%xx" in the names and strings it keeps. In a text of one or two
// characters it takes a '%' for the start of such a code all the same, and reads on past the
// end of the text, and writes what it read past the end of its buffer.
bool decodable(std::string_view text)
{
    return text.size() >= 3 || text.find('%') == std::string_view::npos;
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

[[noreturn]] void refuse(const std::string &why)
{
    throw LegacyVTKStream::Refusal{why};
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
    explicit LegacyScan(const std::string &path) : stream(path) {}

    // Empty when the reader can be given the file.
    std::string problem()
    {
        try {
            scan();
        } catch (const LegacyVTKStream::Refusal &refusal) {
            return refusal.why;
        }
        return {};
    }

private:
    std::string keyword(const char *section)
    {
        std::string text;
        if (!stream.word(text))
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
        if (!stream.word(text))
            refuse(std::string("it ends inside its ") + section + " section");
        mustDecode(text, section);
    }

    // A count of a section header, read into an integer of the reader's type.
    long long count(const char *section, long long largest = LLONG_MAX)
    {
        long long value = 0;
        if (!stream.integer(value, largest))
            refuse(std::string("its ") + section + " section has no valid count");
        if (value < 0)
            refuse(std::string("its ") + section + " section has a negative count");
        return value;
    }

    // A line as the reader's ReadLine hands it on: without a carriage return at its end.
    static std::string_view withoutCarriageReturn(std::string_view text)
    {
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        return text;
    }

    void scan()
    {
        std::string text;
        if (!stream.line(text) || !startsWith(text, "# vtk DataFile Version"))
            return;
        int major = 0, minor = 0;
        offsetsAndConnectivity = std::sscanf(text.c_str() + 22, "%d.%d", &major, &minor) == 2 && major >= 5;
        if (!stream.line(text) || !stream.word(text))
            return;
        text = lowered(text);
        if (startsWith(text, "ascii"))
            binary = false;
        else if (startsWith(text, "binary"))
            binary = true;
        else
            return;
        if (!stream.word(text) || !startsWith(lowered(text), "dataset") || !stream.word(text) ||
            !startsWith(lowered(text), "polydata"))
            return; // not poly data: nothing the poly data reader reads

        while (stream.word(text)) {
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
                stream.restOfLineMustBeBlank(section);
            stream.endHeaderLine(section);
            if (static_cast<uint64_t>(size) > stream.bytesLeft() / 4)
                refuse(std::string("its ") + section + " section holds less data than it declares");
            for (long long i = 0; i < size; ++i)
                take(static_cast<int32_t>(static_cast<uint32_t>(stream.bigEndian(4, section))));
        } else {
            for (long long i = 0; i < size; ++i) {
                long long value = 0;
                if (!stream.integer(value, INT_MAX))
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
            while (!switched && stream.word(text)) {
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
            if (!LegacyVTKStream::isIntegerText(std::string_view(key).substr(0, key.find_first_not_of("+-0123456789")), INT_MAX,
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
                stream.restOfLineMustBeBlank("LOOKUP_TABLE");
                return;
            }
            stream.endHeaderLine("LOOKUP_TABLE");
            stream.skipBytes(4 * static_cast<uint64_t>(entries), "LOOKUP_TABLE");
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
            if (!stream.word(name))
                refuse("it ends before all arrays of its FIELD section");
            if (name == "NULL_ARRAY")
                continue;
            mustDecode(name, "FIELD");
            const long long components = count("FIELD", INT_MAX);
            const long long tuples = count("FIELD", INT_MAX);
            dataArray(keyword("FIELD"), tuples, components, ArrayUse::Field, "FIELD");
        }
    }

    // A text value as the reader's stream reads it into a value of the given type.
    void number(const ValueType &type, const char *section)
    {
        stream.number(type.kind == ValueKind::Real ? type.bytes : 0, type.textMost, type.textSigned, section);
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
        const uint64_t left = stream.bytesLeft();

        switch (type->kind) {
        case ValueKind::Text:
            stream.endHeaderLine(section);
            if (values > left)
                refuse(std::string("its ") + section + " section holds fewer strings than it declares");
            for (uint64_t v = 0; v < values; ++v) {
                if (binary) {
                    // A length in 1, 2, 4 or 8 bytes, told by the top two bits of the first.
                    const int first = stream.peek();
                    const int size = first < 0 ? 1 : 8 >> (first >> 6);
                    uint64_t length = stream.bigEndian(size, section) & (~uint64_t(0) >> (64 - (8 * size - 2)));
                    // Of a UTF-8 string, the reader turns only the first four of eight bytes
                    // around: it takes the length for 2^32 times its last four bytes read the
                    // other way round, and more.
                    if (size == 8 && std::strcmp(type->name, "utf8_string") == 0) {
                        const auto byte = [length](int i) { return (length >> (8 * (7 - i))) & 0xFF; };
                        length = byte(3) | byte(2) << 8 | byte(1) << 16 | byte(0) << 24 | byte(4) << 32 |
                                 byte(5) << 40 | byte(6) << 48 | byte(7) << 56;
                    }
                    stream.skipBytes(length, section);
                } else {
                    // The reader takes the whole line, up to its first NUL byte, and decodes it.
                    std::string text;
                    if (!stream.line(text))
                        refuse(std::string("its ") + section + " section holds fewer strings than it declares");
                    mustDecode(text, section);
                }
            }
            break;
        case ValueKind::Variant:
            stream.restOfLineMustBeBlank(section);
            if (values > left)
                refuse(std::string("its ") + section + " section holds fewer values than it declares");
            for (uint64_t v = 0; v < values; ++v) {
                std::string text;
                number(*valueType("int"), section); // the value's type
                if (!stream.word(text, std::string::npos))
                    refuse(std::string("its ") + section + " section holds fewer values than it declares");
                mustDecode(text, section);
            }
            break;
        default:
            if (values == 0) {
                // Nothing is read.
                if (binary)
                    stream.restOfLineMustBeBlank(section);
                break;
            }
            if (binary) {
                stream.endHeaderLine(section);
                if (type->kind != ValueKind::Bit && values > left / type->bytes)
                    refuse(std::string("its ") + section + " section holds less data than it declares");
                stream.skipBytes(type->kind == ValueKind::Bit ? (values + 7) / 8 : values * type->bytes, section);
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
        const uint64_t dataEnd = stream.position();
        std::string text;
        while (true) {
            bool cut = false;
            if (!stream.line(text, &cut)) {
                stream.moveTo(dataEnd);
                return;
            }
            const bool blank = text.find_first_not_of(" \r") == std::string::npos;
            if (blank && cut)
                refuse(std::string("a blank line after its ") + section + " data is too long for the reader");
            if (!blank)
                break;
        }
        if (!startsWith(lowered(text), "metadata")) {
            stream.moveTo(dataEnd);
            return;
        }
        while (stream.line(text) && !text.empty() && text != "\r") {
            const std::string key = lowered(text);
            if (startsWith(key, "component_names")) {
                // The array keeps at least one component, whatever its header says.
                if (components < 1)
                    refuse(std::string("its ") + section + " metadata names components the array does not have");
                for (long long c = 0; c < components; ++c) {
                    if (!stream.line(text))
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
            !LegacyVTKStream::isIntegerText(headerWords[1], INT_MAX, &entries) || entries < 0)
            refuse(malformed);
        std::string text, data;
        for (long long e = 0; e < entries; ++e) {
            do {
                if (!stream.line(text))
                    refuse(malformed);
            } while (text.empty() || text == "\r");
            char name[LegacyVTKStream::bufferChars + 1] = {}, location[LegacyVTKStream::bufferChars + 1] = {};
            if (!startsWith(text, "NAME ") ||
                std::sscanf(text.c_str(), "NAME %255s LOCATION %255s", name, location) != 2)
                continue;
            vtkInformationKey *key = vtkInformationKeyLookup::Find(name, location);
            if (!key)
                continue;
            if (!stream.line(data) || !startsWith(data, "DATA "))
                refuse(malformed);
            const auto values = wordsOf(data);
            if (values.size() < 2)
                refuse(malformed);
            const bool single = values.size() == 2;
            long long length = 0;
            const bool listed = LegacyVTKStream::isIntegerText(values[1], INT_MAX, &length) && length >= 0 &&
                                static_cast<size_t>(length) == values.size() - 2;
            auto allOf = [&](auto isValue) {
                for (size_t v = 2; v < values.size(); ++v) {
                    if (!isValue(values[v]))
                        return false;
                }
                return true;
            };
            const auto isInt = [](std::string_view v) { return LegacyVTKStream::isIntegerText(v, INT_MAX); };
            bool sound = false;
            if (vtkInformationDoubleKey::SafeDownCast(key)) {
                sound = single && LegacyVTKStream::isRealText(values[1]);
            } else if (vtkInformationDoubleVectorKey::SafeDownCast(key)) {
                sound = listed && allOf(LegacyVTKStream::isRealText);
            } else if (vtkInformationIdTypeKey::SafeDownCast(key)) {
                sound = single && LegacyVTKStream::isIntegerText(values[1], LLONG_MAX);
            } else if (vtkInformationIntegerKey::SafeDownCast(key)) {
                sound = single && isInt(values[1]);
            } else if (vtkInformationIntegerVectorKey::SafeDownCast(key)) {
                sound = listed && allOf(isInt);
            } else if (vtkInformationStringKey::SafeDownCast(key)) {
                sound = single && decodable(values[1]);
            } else if (vtkInformationStringVectorKey::SafeDownCast(key)) {
                sound = single && LegacyVTKStream::isIntegerText(values[1], INT_MAX, &length) && length >= 1;
                for (long long s = 0; sound && s < length; ++s)
                    sound = stream.line(text) && decodable(withoutCarriageReturn(text));
            } else if (vtkInformationUnsignedLongKey::SafeDownCast(key)) {
                sound = single && values[1].find_first_not_of("0123456789") == std::string_view::npos &&
                        LegacyVTKStream::isIntegerText(values[1], LLONG_MAX);
            }
            if (!sound)
                refuse(malformed);
        }
    }

    LegacyVTKStream stream;
    bool binary = false;
    bool offsetsAndConnectivity = false; // the cell form of version 5 files
};

} // namespace

std::string ModelFileCheck::vtkProblem(const std::string &path)
{
    return LegacyScan(path).problem();
}
