#pragma once
// A legacy VTK file as the legacy reader's stream takes it, from a place kept here: words
// and lines through buffers of 256 characters, integers and text values as its >> extracts
// them, binary values after the rest of a header line. Where the reader and this reading
// could part, or the file holds less than the reader reads, a Refusal says why the file is
// not given to the reader; section names the part of the file for its message.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

class LegacyVTKStream
{
public:
    // Why the file is not given to the reader, thrown where the reading stops.
    struct Refusal
    {
        std::string why;
    };

    // The reader takes words and lines through buffers of 256 characters.
    static constexpr size_t bufferChars = 255;

    explicit LegacyVTKStream(const std::string &path);

    uint64_t position() const { return pos; }
    void moveTo(uint64_t position) { pos = position; }
    // The bytes of the file from the position on.
    uint64_t bytesLeft() const { return total - std::min(pos, total); }
    // The byte at the position; -1 at the end of the file.
    int peek() { return at(pos); }

    void skipSpace();

    // A word as the reader's ReadString takes it: at most 255 characters (a word it reads
    // into a string of its own has no limit).
    bool word(std::string &text, size_t longest = bufferChars);

    // A line as the reader's ReadLine takes it: at most 255 characters, the rest of a longer
    // line passed over. False at the end of the file.
    bool line(std::string &text, bool *cut = nullptr);

    // An integer as the reader's stream reads it into a type whose largest value is given:
    // false when the stream fails.
    bool integer(long long &value, long long largest);

    // A text value as the reader's stream reads it into a value of a type: a real one of
    // realBytes (4 a float, 8 a double), or else, when realBytes is 0, an integer one whose
    // largest magnitude is most, signed or not. One past the range of the type makes the
    // stream fail: the reader leaves the rest of the array unset and reads on from inside it.
    void number(uint64_t realBytes, unsigned long long most, bool isSigned, const char *section);

    // Before binary data and text strings the reader passes over the rest of the header
    // line; a rest longer than its buffer leaves its stream failed and the data unread.
    void endHeaderLine(const char *section);

    // Where it is not known whether the reader passes over the rest of a header line, the
    // rest must be blank: then it does not matter.
    void restOfLineMustBeBlank(const char *section);

    void skipBytes(uint64_t count, const char *section);

    // A binary value of size bytes, most significant first.
    uint64_t bigEndian(int size, const char *section);

    // Whole texts as the reader's stream reads them: a number that fits a double, an integer
    // that fits a signed type whose largest value is given (its value set then).
    static bool isRealText(std::string_view text);
    static bool isIntegerText(std::string_view text, long long largest, long long *value = nullptr);

private:
    // The byte at p, read through a window of the file; -1 past its end.
    int at(uint64_t p);

    std::ifstream in;
    uint64_t total = 0;
    std::vector<char> window;
    uint64_t start = 0;
    uint64_t pos = 0;
};
