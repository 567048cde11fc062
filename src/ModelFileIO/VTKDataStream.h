#pragma once
// The stream VTK's XML readers read binary data through, over the bytes of a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Whether the reader's base64 decoder takes c as base64 text (padding among it).
bool isBase64Character(char c);

// Whether the base64 text of the file from at on runs into white space that more base64
// text follows: the reader's decoder, which takes the text as one, stops there.
bool base64BrokenByWhiteSpace(std::string_view file, size_t at);

// The reader's stream over binary data in the file, raw or base64, read as the reader
// reads it: from a start position, seeking to byte offsets from there and reading a number
// of bytes, which can come out short. Base64 text is decoded four characters at a time;
// a group holding padding gives fewer than three bytes and ends the read, and a group
// holding any other character gives none.
class VTKDataStream
{
public:
    VTKDataStream(std::string_view file, bool base64) : file(file), base64(base64) {}

    void startReading(size_t at)
    {
        streamStart = at;
        pos = at;
        bufferLength = 0;
    }

    size_t position() const { return pos; }

    // Moves to a byte offset from the start, as the reader's Seek does.
    bool seek(uint64_t offset);

    // Reads up to length bytes into out (or drops them when out is null); gives how many.
    uint64_t read(unsigned char *out, uint64_t length);

    // Why the last read came out short, for the message: base64 text padded or broken
    // before its end, or else the reason given.
    std::string shortReadReason(const char *otherwise) const;

private:
    // Decodes the next four characters into bytes; gives how many bytes they hold.
    int decodeGroup(unsigned char bytes[3]);

    std::string_view file;
    bool base64;
    size_t streamStart = 0;
    size_t pos = 0;
    size_t lastGroup = 0;
    int bufferLength = 0;
    unsigned char buffer[2] = {0, 0};
};
