// The check of VTK XML poly data files. It reads the XML part of the file as the reader's
// XML parser does, refusing whatever that parser could take otherwise than this reading
// (another encoding, a document type declaration, entity references of the file's own,
// markup VTK's writers never write), then follows the reader through the elements it takes
// and holds every value it takes from the file against the data the file holds.
//
// What the reader takes from the file, what it does with it, and the rule each is held to:
//
// | value                        | the reader uses it as          | rule                                         |
// |------------------------------|--------------------------------|----------------------------------------------|
// | encoding, DOCTYPE, entity    | how the XML reads              | UTF-8 or US-ASCII; no DOCTYPE, no CDATA; no  |
// | and character references     |                                | entities but XML's five                      |
// | nesting of the elements      | its element tree, gone through | at most 64 levels                            |
// |                              | and freed a call a level       |                                              |
// | first "<AppendedData" bytes  | the end of the XML part        | that tag, right inside VTKFile               |
// | byte_order, header_type,     | byte order, size-word width,   | a value the reader knows                     |
// | compressor                   | block decoder                  |                                              |
// | TimeValues, TimeStep         | time steps                     | none (refused)                               |
// | NumberOfPoints of a piece    | point count, array sizes       | plain integer >= 0, held by the points' data |
// |                              |                                | (text: one value a non-space character)      |
// | NumberOfVerts/Lines/Strips/  | cell counts, array sizes       | plain integer >= 0, held by the offsets      |
// | Polys of a piece             |                                |                                              |
// | NumberOfTuples (field data)  | array size                     | plain integer >= 0, held by the data         |
// | NumberOfComponents           | tuple size; a loop per         | plain integer >= 1, at most the values held  |
// |                              | component                      | and the bytes the data takes in the file (or |
// |                              |                                | fewComponents for an array holding fewer)    |
// | type of an array             | value type and size            | known; points numbers (no bits); offsets and |
// |                              |                                | connectivity integers; bits of one component |
// |                              |                                | in point and cell data read in parts         |
// | last of a piece's offsets    | connectivity size              | at most the connectivity values held         |
// | offset into appended data    | a seek                         | plain integer >= 0 within the appended data; |
// |                              |                                | no two arrays reading the same bytes         |
// | size word of unpacked data   | bytes to read                  | every byte present, read as the reader reads;|
// |                              |                                | base64 text padded before its end not read   |
// |                              |                                | from past its start (later pieces of strings,|
// |                              |                                | cell data of several kinds): the reader's    |
// |                              |                                | seeks count 4 characters for 3 bytes         |
// | block count, block size,     | allocations of the header and  | count held by the bytes present; block size  |
// | last block size, packed      | of each block; block reads;    | > 0 and >= the last; no last block without   |
// | block sizes                  | the size of the data           | blocks; each packed block present; unpacked  |
// |                              |                                | sizes within the packer's reach (LZMA blocks |
// |                              |                                | unpacked here), at most 256 MiB              |
// | strings of a string array    | one value each, all written    | exactly the values the reader takes          |
// | InformationKey length        | a loop, each value looked for  | not negative; at most fewComponents values;  |
// |                              | among all nested elements; the | at least one for a key of numbers            |
// |                              | address of the first value     |                                              |
// | arrays of point and cell     | arrays made from the first     | named, named apart, and named as the first   |
// | data, points, of each piece  | piece, every piece read into   | piece's in the same order                    |
// |                              | them by order                  |                                              |
// | all of the above together:   | memory and work: values        | at most mostWorkPerByte times the file's     |
// | what the reader makes of the | unpacked; a string object each;| bytes, and 256 MiB more                      |
// | data                         | string data read 1024 bytes at |                                              |
// |                              | a time, packed blocks unpacked |                                              |
// |                              | again and a long string copied |                                              |
// |                              | again for each piece           |                                              |
//
// Every element the reader takes as an array (each child of FieldData, PointData and
// CellData, the array of Points, the offsets and connectivity of Verts, Lines, Strips and
// Polys) goes through the same array rules, whatever its tag name.
#include "ModelFileIO/ModelFileCheck.h"
#include "ModelFileIO/CLocaleForThisThread.h"
#include "ModelFileIO/VTKBinaryData.h"
#include "ModelFileIO/VTKDataStream.h"
#include "ModelFileIO/XMLElement.h"

#include <vtkInformationDoubleVectorKey.h>
#include <vtkInformationIntegerVectorKey.h>
#include <vtkInformationKeyLookup.h>
#include <vtkLZ4DataCompressor.h>
#include <vtkLZMADataCompressor.h>
#include <vtkSmartPointer.h>
#include <vtkZLibDataCompressor.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t npos = std::string_view::npos;

// An array holding fewer values than this may still declare this many components: the
// reader's loop over the components stays short.
constexpr int64_t fewComponents = 1024;

// The most the reader may make of one byte of the file, in bytes it holds or goes over: what
// zlib's deflate, the packer reaching furthest in blocks of VTK's writers, makes of a byte at
// best (about 1032), and a small file may make 256 MiB.
constexpr uint64_t mostWorkPerByte = 1100;
constexpr uint64_t workAllowance = uint64_t(1) << 28;

// The reader reads the data of a string array 1024 bytes at a time, each time from the start
// of its data; a std::string takes 32 bytes.
constexpr uint64_t stringPiece = 1024;
constexpr uint64_t stringObject = 32;

// A number as the reader reads it with a stream's >>, from pos on: white space, a sign
// and the digits up to the first other character, where pos is left. False when no number
// starts there or it does not fit the type.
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
    if (pos == digits || (negative && !std::numeric_limits<T>::is_signed))
        return false;
    const char *first = text.data() + (negative ? sign : digits);
    return std::from_chars(first, text.data() + pos, value).ec == std::errc();
}

// A count in an attribute: a plain integer, white space around it allowed, and nothing
// else, so that it reads the same however the reader's stream would take the rest.
template <typename T>
bool plainInteger(std::string_view text, T &value)
{
    size_t pos = 0;
    if (!streamInteger(text, pos, value))
        return false;
    while (pos < text.size() && isCSpace(text[pos]))
        ++pos;
    return pos == text.size();
}

// Amounts of work, which stop growing at 2^62.
uint64_t product(uint64_t a, uint64_t b)
{
    constexpr uint64_t most = uint64_t(1) << 62;
    return a != 0 && b > most / a ? most : std::min(a * b, most);
}

// The file and what the reader takes from its root and appended data, with what the arrays
// read so far take of it.
struct File
{
    std::string_view text;
    VTKBinaryData::Encoding encoding;
    size_t appendedStart = npos; // the first byte of the appended data
    bool appendedBase64 = true;
    std::map<size_t, size_t> appendedRead; // the appended bytes each array reads: start, end
    uint64_t work = 0;                     // what the reader makes of the data, in bytes

    // Adds to the work; false when it goes past what a file of this size may make.
    bool addWork(uint64_t bytes)
    {
        work = std::min(work + std::min(bytes, uint64_t(1) << 62), uint64_t(1) << 62);
        return work <= mostWorkPerByte * static_cast<uint64_t>(text.size()) + workAllowance;
    }
};

// The value types the reader makes arrays of, with their sizes in the file.
struct ValueType
{
    std::string_view name;
    size_t size;
    bool integer, isSigned;
};

const ValueType *valueType(std::string_view name)
{
    static const ValueType types[] = {
        {"Float32", 4, false, true}, {"Float64", 8, false, true}, {"Int8", 1, true, true},
        {"UInt8", 1, true, false},   {"Int16", 2, true, true},    {"UInt16", 2, true, false},
        {"Int32", 4, true, true},    {"UInt32", 4, true, false},  {"Int64", 8, true, true},
        {"UInt64", 8, true, false},  {"String", 1, false, false}, {"Bit", 1, false, false}};
    for (const ValueType &type : types) {
        if (type.name == name)
            return &type;
    }
    return nullptr;
}

// The first wanted inline text values of an integer array, read as the reader's stream
// reads them into the array's type (8-bit values through a short), up to the first that is
// no number or does not fit; gives how many there are.
template <typename T>
uint64_t textIntegers(std::string_view data, uint64_t wanted, std::vector<int64_t> &values)
{
    size_t pos = 0;
    T value = 0;
    while (values.size() < wanted && streamInteger(data, pos, value))
        values.push_back(static_cast<int64_t>(value));
    return values.size();
}

uint64_t textIntegers(const ValueType &type, std::string_view data, uint64_t wanted, std::vector<int64_t> &values)
{
    if (type.size == 1 || type.name == "Int16")
        return textIntegers<short>(data, wanted, values);
    if (type.name == "UInt16")
        return textIntegers<unsigned short>(data, wanted, values);
    if (type.name == "Int32")
        return textIntegers<int>(data, wanted, values);
    if (type.name == "UInt32")
        return textIntegers<unsigned>(data, wanted, values);
    if (type.name == "Int64")
        return textIntegers<long long>(data, wanted, values);
    return textIntegers<unsigned long long>(data, wanted, values);
}

// One element the reader takes as an array, with what its data holds.
struct Array
{
    const ValueType *type = nullptr;
    std::string name;
    int components = 1;
    bool binary = false;
    VTKBinaryData data;
    std::string_view text; // inline text data
    uint64_t values = 0;   // values the data holds (for floating-point text, at most)
};

// Reads what the reader takes of one array element: a tag of a data array, a type it
// knows, a component count, information keys it can follow and data that reads whole.
// The type and component count are those of model: the reader reads the arrays of later
// pieces into those it made from the first.
std::string readArray(File &file, const std::vector<XMLElement> &elements, const XMLElement &element, Array &array,
                      const XMLElement *model = nullptr)
{
    model = model ? model : &element;
    array.name = element.text("Name");
    const std::string label = element.has("Name") ? "the data array \"" + array.name + "\"" : "a data array";
    if (element.name != "DataArray" && element.name != "Array")
        return "it holds a " + std::string(element.name) + " element where the reader takes a data array";
    array.type = valueType(model->text("type"));
    if (!array.type)
        return label + " has a type the reader does not know";
    if (element.has("TimeStep"))
        return "it holds time steps, which are not read here";
    // The reader loops once per declared component, and fails on a count below one.
    if (model->has("NumberOfComponents") &&
        (!plainInteger(model->text("NumberOfComponents"), array.components) || array.components < 1))
        return label + " declares a component count that is not a positive number";
    for (size_t child : element.children) {
        const XMLElement &key = elements[child];
        if (key.name != "InformationKey")
            continue;
        if (key.text("location") == "vtkQuadratureSchemeDefinition")
            return label + " holds a quadrature scheme, which is not read here";
        // The reader looks for each value among all nested elements; for a key of numbers it
        // takes the address of the first value, which a length of 0 does not have.
        int length = 0;
        size_t at = 0;
        const bool counted = streamInteger(key.text("length"), at, length);
        vtkInformationKey *known = vtkInformationKeyLookup::Find(key.text("name"), key.text("location"));
        const bool numbers = vtkInformationDoubleVectorKey::SafeDownCast(known) != nullptr ||
                             vtkInformationIntegerVectorKey::SafeDownCast(known) != nullptr;
        if ((counted && (length < 0 || (length == 0 && numbers))) || key.children.size() > fewComponents)
            return label + " holds information it cannot read";
    }

    // The data: a place in the appended data when the tag gives an offset, otherwise
    // inline base64 when its format is binary, or else inline text. The reader takes
    // inline data from the first '>' after the tag's start, even one inside an attribute
    // value, past white space. Packed blocks count towards what the file may make the
    // reader do.
    const auto mayUnpack = [&file](uint64_t bytes) { return file.addWork(bytes); };
    std::string problem;
    if (element.has("offset")) {
        int64_t offset = 0;
        if (!plainInteger(element.text("offset"), offset) || offset < 0 || file.appendedStart == npos ||
            static_cast<uint64_t>(offset) > file.text.size() - file.appendedStart)
            return label + " lies outside the file";
        // The reader reads and keeps the appended bytes of every array on its own: bytes read for
        // two arrays are allocated and unpacked twice, so each array reads bytes of its own.
        const size_t start = file.appendedStart + static_cast<size_t>(offset);
        const auto after = file.appendedRead.upper_bound(start);
        const std::string shared = label + " reads appended data another array reads";
        if (after != file.appendedRead.begin() && std::prev(after)->second > start)
            return shared;
        array.binary = true;
        problem = array.data.read(file.text, file.encoding, start, file.appendedBase64, mayUnpack);
        if (problem.empty() && after != file.appendedRead.end() && after->first < array.data.end)
            return shared;
        file.appendedRead.emplace(start, std::max(array.data.end, start + 1));
    } else {
        size_t start = std::min(file.text.find('>', element.start), file.text.size() - 1) + 1;
        while (start < file.text.size() && isCSpace(file.text[start]))
            ++start;
        array.binary = element.text("format") == "binary";
        if (array.binary) {
            problem = array.data.read(file.text, file.encoding, start, true, mayUnpack);
        } else {
            array.text = file.text.substr(start, std::min(file.text.find('<', start), file.text.size()) - start);
        }
    }
    if (!problem.empty())
        return problem;
    // Text holds at most one value a character that is not white space: a bound on what the
    // reader allocates, which fails on fewer values than it reads.
    if (array.binary)
        array.values = array.type->name == "Bit" ? array.data.bytes * 8 : array.data.bytes / array.type->size;
    else
        array.values = static_cast<uint64_t>(
            std::count_if(array.text.begin(), array.text.end(), [](char c) { return !isCSpace(c); }));
    // The reader loops once per component each time it makes the array: packed data, which
    // holds far more values than bytes, bounds that loop by its bytes in the file.
    const uint64_t held = array.binary && file.encoding.compressor
                              ? std::min<uint64_t>(array.values, array.data.end - array.data.start)
                              : array.values;
    if (static_cast<uint64_t>(array.components) > std::max<uint64_t>(held, fewComponents))
        return label + " declares more components than it holds values";
    return {};
}

// The strings of a string array as the reader takes them from their bytes: it ends a string
// at a zero byte, and, reading the data 1024 bytes at a time, copies a string that runs on
// over several pieces whole again at each.
struct Strings
{
    uint64_t count = 0;
    uint64_t bytes = 0;  // of the data
    uint64_t copied = 0; // bytes the reader copies
    uint64_t open = 0;   // bytes of a string not yet ended

    void add(const unsigned char *data, size_t size)
    {
        bytes += size;
        for (const unsigned char *end = data + size; data < end;) {
            const auto *zero = static_cast<const unsigned char *>(std::memchr(data, 0, static_cast<size_t>(end - data)));
            open += static_cast<uint64_t>((zero ? zero : end) - data);
            if (!zero)
                break;
            ++count;
            copied = std::min(copied + product(open + 1, (open + 1) / stringPiece + 1), uint64_t(1) << 62);
            open = 0;
            data = zero + 1;
        }
    }
};

// The strings a text string array holds. The reader reads the characters as numbers with
// a stream, each into a short, up to the first that is no number or does not fit, and keeps
// the low byte of each.
Strings textStrings(std::string_view data)
{
    Strings strings;
    size_t pos = 0;
    short code = 0;
    while (streamInteger(data, pos, code)) {
        const auto byte = static_cast<unsigned char>(code);
        strings.add(&byte, 1);
    }
    return strings;
}

// Holds an array against the values the reader takes from it: the count must be held by
// the data, and a string array must hold one string a value, since the reader writes every
// string it finds. The reader reads a string array reads times, each from the start of its
// data, 1024 bytes at a time, unpacking the blocks of packed data around each piece again;
// that work and its string objects count towards what the file may make the reader do.
// where names the array's place for the message.
std::string valuesProblem(File &file, const Array &array, int64_t tuples, const std::string &where,
                          uint64_t reads = 1)
{
    int64_t wanted = 0;
    if (__builtin_mul_overflow(tuples, static_cast<int64_t>(array.components), &wanted))
        return "the data array \"" + array.name + "\" of its " + where + " declares more values than a file can hold";
    if (array.type->name != "String") {
        if (static_cast<uint64_t>(wanted) > array.values)
            return "the data array \"" + array.name + "\" of its " + where + " holds fewer values than it declares";
        return {};
    }
    if (wanted == 0)
        return {};
    const std::string label = "the string array \"" + array.name + "\" of its " + where;
    Strings strings;
    if (array.binary) {
        const bool whole = array.data.visitBytes(
            file.text, file.encoding, [&](const unsigned char *bytes, size_t size) { strings.add(bytes, size); });
        if (!whole)
            return label + " cannot be unpacked";
    } else {
        strings = textStrings(array.text);
    }
    if (strings.open > 0)
        return label + " ends inside a string";
    // The reader reads the strings 1024 bytes at a time, each piece from where it counts 4
    // characters of base64 for every 3 bytes: in text padded before its end that lands
    // elsewhere, where it may find more strings than the array holds.
    if (array.data.paddedInside && strings.bytes > stringPiece)
        return label + " is padded inside its base64 text, where the reader reads it from elsewhere";
    if (strings.count != static_cast<uint64_t>(wanted))
        return label + " holds " + std::to_string(strings.count) + " string(s), not " + std::to_string(wanted);
    const VTKBinaryData &data = array.data;
    const uint64_t pieces = (strings.bytes + stringPiece - 1) / stringPiece;
    // Each piece reads the size header and unpacks the blocks it touches: one or two, or as
    // many as 1024 bytes take, and no more than all of them.
    const uint64_t perPiece =
        array.binary && file.encoding.compressor
            ? (3 + data.blocks) * file.encoding.width + std::min(stringPiece + 2 * data.blockSize, data.bytes)
            : 0;
    if (!file.addWork(product(stringObject, strings.count)) || !file.addWork(product(reads, strings.copied)) ||
        !file.addWork(product(reads, product(pieces, perPiece))))
        return label + " would take the reader far more work than a file of its size allows";
    return {};
}

// The last of the first count values of an integer array (count > 0), as the reader reads
// it; false when the array holds fewer or the value is negative or past what a count holds.
bool lastInteger(const File &file, const Array &array, int64_t count, int64_t &last)
{
    const ValueType &type = *array.type;
    if (!array.binary) {
        std::vector<int64_t> values;
        if (textIntegers(type, array.text, static_cast<uint64_t>(count), values) < static_cast<uint64_t>(count))
            return false;
        // An 8-bit value is read through a short and keeps its low byte.
        last = type.size != 1  ? values.back()
               : type.isSigned ? static_cast<signed char>(values.back())
                               : static_cast<unsigned char>(values.back());
        return last >= 0;
    }
    if (array.data.bytes / type.size < static_cast<uint64_t>(count))
        return false;
    // The bytes of the value, picked from the pieces they come in.
    const uint64_t first = static_cast<uint64_t>(count - 1) * type.size;
    unsigned char word[8] = {};
    uint64_t at = 0;
    const bool whole = array.data.visitBytes(file.text, file.encoding, [&](const unsigned char *bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            if (at + i >= first && at + i < first + type.size)
                word[at + i - first] = bytes[i];
        }
        at += size;
    });
    if (!whole)
        return false;
    const uint64_t raw = VTKBinaryData::wordValue(word, type.size, file.encoding.bigEndian);
    const unsigned bits = static_cast<unsigned>(8 * type.size);
    const bool negative = type.isSigned && (raw >> (bits - 1)) != 0;
    last = static_cast<int64_t>(raw);
    return !negative && raw <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
}

// A count attribute of a piece: absent is none; otherwise a plain integer, not negative.
std::string pieceCount(const XMLElement &piece, std::string_view name, int64_t &count)
{
    count = 0;
    if (!piece.has(name))
        return {};
    if (!plainInteger(piece.text(name), count))
        return "a piece declares a " + std::string(name) + " that is not a number";
    if (count < 0)
        return "a piece declares a negative count";
    return {};
}

// The only child of an element with the given name; problem is set when there are more.
const XMLElement *onlyChild(const std::vector<XMLElement> &elements, const XMLElement &parent, std::string_view name,
                            std::string &problem)
{
    const XMLElement *found = nullptr;
    for (size_t child : parent.children) {
        if (elements[child].name != name)
            continue;
        if (found)
            problem = "a piece holds two " + std::string(name) + " elements";
        found = &elements[child];
    }
    return found;
}

// The point or cell data of one piece: every array named and named apart, and named as
// those of the first piece in the same order, since the reader makes its arrays from the
// first piece and reads every piece into them by their order (with their type and
// component count); each holding the values of its piece's tuples. The reader reads each
// array reads times (cell data once for each kind of cell), from past its start too when
// fromWithin.
std::string attributeDataProblem(File &file, const std::vector<XMLElement> &elements, const XMLElement *data,
                                 const XMLElement *first, int64_t tuples, bool readInParts, uint64_t reads,
                                 bool fromWithin, const char *where)
{
    const size_t count = data ? data->children.size() : 0;
    if (count != (first ? first->children.size() : 0))
        return std::string("its pieces hold different ") + where + " arrays";
    std::set<std::string> names;
    for (size_t i = 0; i < count; ++i) {
        const XMLElement &element = elements[data->children[i]];
        const XMLElement &model = elements[first->children[i]];
        Array array;
        std::string problem = readArray(file, elements, element, array, &model);
        if (!problem.empty())
            return problem;
        if (!element.has("Name"))
            return std::string("its ") + where + " holds an array without a name";
        if (!names.insert(array.name).second)
            return std::string("its ") + where + " holds two arrays named \"" + array.name + "\"";
        if (array.name != model.text("Name"))
            return std::string("its pieces hold different ") + where + " arrays";
        // The reader places the bits of a later piece or cell kind at a tuple counted in
        // values, which is out of place when a tuple holds more than one bit.
        if (array.type->name == "Bit" && array.components > 1 && readInParts)
            return std::string("its ") + where + " holds a bit array of more than one component";
        // The reader seeks to the values of a later kind of cell counting 4 characters of base64
        // for every 3 bytes, which lands elsewhere in text padded before its end.
        if (fromWithin && array.data.paddedInside)
            return "the data array \"" + array.name + "\" of its " + where +
                   " is padded inside its base64 text, where the reader reads it from elsewhere";
        problem = valuesProblem(file, array, tuples, where, reads);
        if (!problem.empty())
            return problem;
    }
    return {};
}

// The offsets and connectivity of one kind of cell in a piece, when the reader reads them:
// offsets of one integer component for each cell, the last of which sizes the connectivity.
std::string cellsProblem(File &file, const std::vector<XMLElement> &elements, const XMLElement &cells,
                         int64_t count)
{
    auto named = [&](std::string_view name) -> const XMLElement * {
        for (size_t child : cells.children) {
            if (elements[child].name == "DataArray" && elements[child].text("Name") == name)
                return &elements[child];
        }
        return nullptr;
    };
    const std::string kind(cells.name);
    const XMLElement *offsetsElement = named("offsets");
    const XMLElement *connectivityElement = named("connectivity");
    if (!offsetsElement || !connectivityElement)
        return "its " + kind + " lack offsets or connectivity";
    Array offsets, connectivity;
    std::string problem = readArray(file, elements, *offsetsElement, offsets);
    if (problem.empty())
        problem = readArray(file, elements, *connectivityElement, connectivity);
    if (!problem.empty())
        return problem;
    if (!offsets.type->integer || !connectivity.type->integer || offsets.components != 1 ||
        connectivity.components != 1)
        return "the offsets and connectivity of its " + kind + " are not integers of one component";
    int64_t last = 0;
    if (!lastInteger(file, offsets, count, last))
        return "the offsets of its " + kind + " do not hold one sound value a cell";
    if (static_cast<uint64_t>(last) > connectivity.values)
        return "the connectivity of its " + kind + " holds fewer values than its offsets declare";
    return {};
}

} // namespace

std::string ModelFileCheck::vtpProblem(const std::string &path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string contents(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    contents.resize(static_cast<size_t>(in.gcount()));
    File file;
    file.text = contents;
    const std::string_view text = file.text;

    // The reader's parser stops at the first "<AppendedData" in the bytes, wherever it stands.
    const size_t appendedTag = std::min(text.find("<AppendedData"), text.size());
    std::vector<XMLElement> elements;
    std::string problem = readXMLElements(text, appendedTag, elements);
    if (!problem.empty())
        return problem;
    const XMLElement &root = elements.front();
    if (root.name != "VTKFile")
        return "it is not a VTK XML file";

    const std::string byteOrder = root.text("byte_order");
    const std::string headerType = root.text("header_type");
    const std::string compressor = root.text("compressor");
    if (root.has("byte_order") && byteOrder != "BigEndian" && byteOrder != "LittleEndian")
        return "it declares a byte order the reader does not know";
    if (root.has("header_type") && headerType != "UInt32" && headerType != "UInt64")
        return "it declares a header type the reader does not know";
    VTKBinaryData::Encoding &encoding = file.encoding;
    encoding.bigEndian = byteOrder == "BigEndian";
    encoding.width = headerType == "UInt64" ? 8 : 4;
    // How far a block can grow when it is unpacked: zlib's deflate reaches about 1032 to 1,
    // LZ4 about 255 to 1; LZMA further, so its blocks are unpacked here.
    if (compressor == "vtkZLibDataCompressor") {
        encoding.compressor = vtkSmartPointer<vtkZLibDataCompressor>::New();
        encoding.largestRatio = 1100;
    } else if (compressor == "vtkLZ4DataCompressor") {
        encoding.compressor = vtkSmartPointer<vtkLZ4DataCompressor>::New();
        encoding.largestRatio = 300;
    } else if (compressor == "vtkLZMADataCompressor") {
        encoding.compressor = vtkSmartPointer<vtkLZMADataCompressor>::New();
        encoding.lzma = true;
        encoding.largestRatio = 1u << 14;
    } else if (root.has("compressor")) {
        return "it declares a compressor the reader does not know";
    }

    // The appended data: the reader takes the data from the first character after the
    // tag's '>' that is not white space, past a '_' there, to the end of the file.
    if (appendedTag < text.size()) {
        const XMLElement &appended = elements.back();
        file.appendedBase64 = appended.text("encoding") != "raw";
        size_t start = appended.end;
        while (start < text.size() && isCSpace(text[start]))
            ++start;
        if (start < text.size() && text[start] == '_')
            ++start;
        file.appendedStart = std::min(start, text.size());
        // Base64 appended data is one text, which the reader decodes without passing over
        // white space.
        if (file.appendedBase64 && base64BrokenByWhiteSpace(text, file.appendedStart))
            return "its base64 data is broken by white space";
    }

    const XMLElement *polyData = nullptr;
    for (size_t child : root.children) {
        if (!polyData && elements[child].name == "PolyData")
            polyData = &elements[child];
    }
    if (!polyData)
        return "it holds no poly data";
    if (polyData->has("TimeValues"))
        return "it holds time steps, which are not read here";

    // Field data: the first FieldData element; the reader makes an array of every element
    // nested in it and reads as many tuples as each declares.
    for (size_t child : polyData->children) {
        if (elements[child].name != "FieldData")
            continue;
        for (size_t nested : elements[child].children) {
            const XMLElement &element = elements[nested];
            Array array;
            problem = readArray(file, elements, element, array);
            if (!problem.empty())
                return problem;
            int64_t tuples = 0;
            if (element.has("NumberOfTuples") && !plainInteger(element.text("NumberOfTuples"), tuples))
                return "the field data array \"" + array.name + "\" declares a tuple count that is not a number";
            if (tuples < 0)
                return "the field data array \"" + array.name + "\" declares a negative count";
            problem = valuesProblem(file, array, tuples, "field data");
            if (!problem.empty())
                return problem;
        }
        break;
    }

    // The pieces: each Piece element, or the poly data element itself when it holds none.
    std::vector<const XMLElement *> pieces;
    for (size_t child : polyData->children) {
        if (elements[child].name == "Piece")
            pieces.push_back(&elements[child]);
    }
    if (pieces.empty())
        pieces.push_back(polyData);
    // The counts of each piece: points, and cells of each kind.
    const char *kinds[] = {"Verts", "Lines", "Strips", "Polys"};
    std::vector<std::array<int64_t, 5>> counts(pieces.size());
    bool kindsUsed[4] = {false, false, false, false};
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (!pieces[p]->has("NumberOfPoints"))
            return "a piece declares no number of points";
        problem = pieceCount(*pieces[p], "NumberOfPoints", counts[p][4]);
        for (int k = 0; k < 4 && problem.empty(); ++k) {
            problem = pieceCount(*pieces[p], "NumberOf" + std::string(kinds[k]), counts[p][k]);
            kindsUsed[k] = kindsUsed[k] || counts[p][k] > 0;
        }
        if (!problem.empty())
            return problem;
    }
    // Whether the reader reads point or cell data in parts placed apart: those of several
    // pieces, and the cells of each kind.
    const bool piecesApart = pieces.size() > 1;
    const bool kindsApart = std::count(std::begin(kindsUsed), std::end(kindsUsed), true) > 1;

    const XMLElement *firstPoints = nullptr, *firstPointData = nullptr, *firstCellData = nullptr;
    for (size_t p = 0; p < pieces.size(); ++p) {
        const XMLElement &piece = *pieces[p];
        const int64_t points = counts[p][4];
        int64_t cells = 0;
        for (int k = 0; k < 4; ++k) {
            if (__builtin_add_overflow(cells, counts[p][k], &cells))
                return "a piece declares more cells than a file can hold";
        }

        // The points: the array of a Points element holding just one, read into the array the
        // reader makes from the first piece's.
        const XMLElement *pointsElement = onlyChild(elements, piece, "Points", problem);
        const XMLElement *pointData = onlyChild(elements, piece, "PointData", problem);
        const XMLElement *cellData = onlyChild(elements, piece, "CellData", problem);
        if (!problem.empty())
            return problem;
        const XMLElement *pointsArray =
            pointsElement && pointsElement->children.size() == 1 ? &elements[pointsElement->children[0]] : nullptr;
        if (p == 0) {
            firstPoints = pointsArray;
            firstPointData = pointData;
            firstCellData = cellData;
        }
        if (points > 0 && (!pointsArray || !firstPoints))
            return "a piece with points holds no Points element of one data array";
        if (pointsArray) {
            Array array;
            problem = readArray(file, elements, *pointsArray, array, firstPoints);
            if (!problem.empty())
                return problem;
            if (array.type->name == "String" || array.type->name == "Bit")
                return "its points are not numbers";
            problem = valuesProblem(file, array, points, "points");
            if (!problem.empty())
                return problem;
        }
        problem = attributeDataProblem(file, elements, pointData, firstPointData, points, piecesApart, 1, false,
                                       "point data");
        if (problem.empty())
            problem = attributeDataProblem(file, elements, cellData, firstCellData, cells, piecesApart || kindsApart,
                                           std::size(kinds), kindsApart, "cell data");
        if (!problem.empty())
            return problem;

        // The cells of each kind: the reader reads the element of that name holding more
        // than one array, when the piece declares cells of the kind.
        for (int k = 0; k < 4; ++k) {
            const XMLElement *kind = onlyChild(elements, piece, kinds[k], problem);
            if (!problem.empty())
                return problem;
            if (counts[p][k] > 0 && kind && kind->children.size() > 1) {
                problem = cellsProblem(file, elements, *kind, counts[p][k]);
                if (!problem.empty())
                    return problem;
            }
        }
    }
    return {};
}
