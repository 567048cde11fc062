/*
 * Replays how the reader's stream hands out the binary data in the file view. Raw data is copied
 * straight from the view. Base64 text is decoded one four-character group at a time, and any bytes
 * of a group that a read or seek left over wait in a two-byte buffer. A negative bufferLength
 * marks a stream that a padded or bad group has ended. lastGroup lets shortReadReason explain a
 * short read. startReading must come before any seek or read.
 */
#include "ModelFileIO/VTKDataStream.h"

#include "ModelFileIO/XMLElement.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t npos = std::string_view::npos;

// The value of each base64 character, as the reader's decoder takes it: padding counts as
// 0; -1 for any other character.
struct Base64Values
{
    signed char of[256];

    // Every byte starts at -1, and only the 64 alphabet characters and '=' get a value, so the
    // table is fixed at compile time.
    constexpr Base64Values() : of()
    {
        for (int c = 0; c < 256; ++c)
            of[c] = -1;
        for (int v = 0; v < 26; ++v) {
            of['A' + v] = static_cast<signed char>(v);
            of['a' + v] = static_cast<signed char>(v + 26);
        }
        for (int v = 0; v < 10; ++v)
            of['0' + v] = static_cast<signed char>(v + 52);
        of['+'] = 62;
        of['/'] = 63;
        // Padding decodes as zero bits; decodeGroup works out how many bytes a padded group holds
        // from where its '=' stands.
        of['='] = 0;
    }
};
constexpr Base64Values base64Values;

} // namespace

bool isBase64Character(char c)
{
    return base64Values.of[static_cast<unsigned char>(c)] >= 0;
}

// Example: in "QUJD  REVG" from 0, run stops at the first space and next skips both spaces to land
// on 'R', so the result is true; white space only at the file's end gives false.
bool base64BrokenByWhiteSpace(std::string_view file, size_t at)
{
    size_t run = at;
    while (run < file.size() && isBase64Character(file[run]))
        ++run;
    size_t next = run;
    while (next < file.size() && isXMLSpace(file[next]))
        ++next;
    return next > run && next < file.size() && isBase64Character(file[next]);
}

bool VTKDataStream::seek(uint64_t offset)
{
    if (!base64) {
        pos = streamStart + static_cast<size_t>(std::min<uint64_t>(offset, file.size()));
        bufferLength = 0;
        return true;
    }
    // Every 3 bytes take 4 characters: offset 10 puts pos 12 characters past the start, and skip 1
    // drops the group's first byte, leaving bytes 10 and 11 buffered.
    pos = streamStart + static_cast<size_t>(std::min<uint64_t>(offset / 3 * 4, file.size()));
    const int skip = static_cast<int>(offset % 3);
    bufferLength = 0;
    if (skip != 0) {
        unsigned char bytes[3];
        const int got = decodeGroup(bytes);
        // A group with fewer bytes than skip makes bufferLength negative, which ends the stream
        // and makes seek fail.
        bufferLength = got - skip;
        for (int i = 0; i < bufferLength; ++i)
            buffer[i] = bytes[skip + i];
    }
    return bufferLength >= 0;
}

uint64_t VTKDataStream::read(unsigned char *out, uint64_t length)
{
    if (!base64) {
        const uint64_t n = pos < file.size() ? std::min<uint64_t>(length, file.size() - pos) : 0;
        if (out && n > 0)
            std::memcpy(out, file.data() + pos, static_cast<size_t>(n));
        pos += static_cast<size_t>(n);
        return n;
    }
    if (bufferLength < 0)
        return 0;
    uint64_t done = 0;
    auto put = [&](unsigned char byte) {
        if (out)
            out[done] = byte;
        ++done;
    };
    // Buffered bytes go out first; moving buffer[1] down keeps the next one at the front.
    while (done < length && bufferLength > 0) {
        put(buffer[0]);
        buffer[0] = buffer[1];
        --bufferLength;
    }
    while (length - done >= 3) {
        unsigned char bytes[3];
        const int got = decodeGroup(bytes);
        for (int i = 0; i < got; ++i)
            put(bytes[i]);
        if (got < 3) {
            // Negative means the stream has ended, so later reads give 0.
            bufferLength = got - 3;
            return done;
        }
    }
    const uint64_t left = length - done;
    if (left > 0) {
        unsigned char bytes[3];
        const int got = decodeGroup(bytes);
        for (int i = 0; i < std::min<int>(got, static_cast<int>(left)); ++i)
            put(bytes[i]);
        // Example: left 1 and a full group give bufferLength 2, keeping bytes[1] and bytes[2] for
        // the next read.
        bufferLength = got - static_cast<int>(left);
        for (int i = 0; i < bufferLength; ++i)
            buffer[i] = bytes[left + static_cast<uint64_t>(i)];
    }
    return done;
}

std::string VTKDataStream::shortReadReason(const char *otherwise) const
{
    if (!base64)
        return otherwise;
    const size_t group = lastGroup;
    // A group holding '=' that more base64 text follows at once: the reader stops at that group.
    if (group + 4 < file.size() && file.substr(group, 4).find('=') != npos && isBase64Character(file[group + 4]))
        return "its base64 data is padded before its end, where the reader stops";
    if (base64BrokenByWhiteSpace(file, group))
        return "its base64 data is broken by white space";
    return otherwise;
}

int VTKDataStream::decodeGroup(unsigned char bytes[3])
{
    lastGroup = pos;
    if (pos + 4 > file.size()) {
        pos = file.size();
        return 0;
    }
    const auto *c = reinterpret_cast<const unsigned char *>(file.data() + pos);
    // The group is used up even when one of its characters turns out bad.
    pos += 4;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = base64Values.of[c[i]];
        if (v[i] < 0)
            return 0;
    }
    bytes[0] = static_cast<unsigned char>((v[0] << 2) | (v[1] >> 4));
    bytes[1] = static_cast<unsigned char>(((v[1] << 4) & 0xF0) | (v[2] >> 2));
    bytes[2] = static_cast<unsigned char>(((v[2] << 6) & 0xC0) | v[3]);
    return c[2] == '=' ? 1 : c[3] == '=' ? 2 : 3;
}
