#include "ModelFileIO/LegacyVTKStream.h"

#include "ModelFileIO/CLocaleForThisThread.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr uint64_t noEnd = UINT64_MAX;

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

// The reader compares its buffers as C strings: they end at the first zero byte.
void asCString(std::string &text)
{
    text.resize(std::min(text.size(), text.find('\0')));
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

} // namespace

LegacyVTKStream::LegacyVTKStream(const std::string &path) : in(path, std::ios::binary)
{
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    total = end > 0 ? static_cast<uint64_t>(end) : 0;
}

int LegacyVTKStream::at(uint64_t p)
{
    if (p >= total)
        return -1;
    if (p < start || p >= start + window.size()) {
        window.resize(static_cast<size_t>(std::min<uint64_t>(total - p, 1 << 20)));
        in.clear();
        in.seekg(static_cast<std::streamoff>(p));
        in.read(window.data(), static_cast<std::streamsize>(window.size()));
        start = p;
        if (static_cast<size_t>(in.gcount()) < window.size()) {
            // The file is shorter than it was: it ends here.
            window.resize(static_cast<size_t>(in.gcount()));
            total = p + window.size();
            if (window.empty())
                return -1;
        }
    }
    return static_cast<unsigned char>(window[static_cast<size_t>(p - start)]);
}

void LegacyVTKStream::skipSpace()
{
    while (isCSpace(at(pos)))
        ++pos;
}

bool LegacyVTKStream::word(std::string &text, size_t longest)
{
    skipSpace();
    text.clear();
    for (int c = at(pos); c >= 0 && !isCSpace(c) && text.size() < longest; c = at(++pos))
        text.push_back(static_cast<char>(c));
    const bool read = !text.empty();
    asCString(text);
    return read;
}

bool LegacyVTKStream::line(std::string &text, bool *cut)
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

bool LegacyVTKStream::integer(long long &value, long long largest)
{
    skipSpace();
    bool fits = false;
    const auto source = [this](uint64_t p) { return at(p); };
    const uint64_t end = scanInteger(source, pos, static_cast<unsigned long long>(largest), true, &value, &fits);
    if (end == noEnd || !fits)
        return false;
    pos = end;
    return true;
}

void LegacyVTKStream::number(uint64_t realBytes, unsigned long long most, bool isSigned, const char *section)
{
    skipSpace();
    const auto source = [this](uint64_t p) { return at(p); };
    bool fits = true, large = false;
    const uint64_t end =
        realBytes != 0 ? scanReal(source, pos, &large) : scanInteger(source, pos, most, isSigned, nullptr, &fits);
    if (end == noEnd)
        throw Refusal{std::string("its ") + section + " section holds fewer values than it declares"};
    if (large) {
        // The stream reads a real as strtof or strtod does, in the C locale, and fails where
        // that overflows.
        const CLocaleForThisThread cLocale;
        std::string text;
        for (uint64_t p = pos; p < end; ++p)
            text.push_back(static_cast<char>(at(p)));
        fits = realBytes == 4 ? std::isfinite(std::strtof(text.c_str(), nullptr))
                              : std::isfinite(std::strtod(text.c_str(), nullptr));
    }
    if (!fits)
        throw Refusal{std::string("its ") + section + " section holds a value past the range of its type"};
    pos = end;
}

void LegacyVTKStream::endHeaderLine(const char *section)
{
    uint64_t chars = 0;
    int c = at(pos);
    for (; c >= 0 && c != '\n'; c = at(++pos)) {
        if (chars++ == bufferChars)
            throw Refusal{std::string("a header line of its ") + section + " section is too long"};
    }
    if (c < 0)
        throw Refusal{std::string("it ends inside its ") + section + " section"};
    ++pos;
}

void LegacyVTKStream::restOfLineMustBeBlank(const char *section)
{
    for (uint64_t p = pos;; ++p) {
        const int c = at(p);
        if (c < 0 || c == '\n')
            return;
        if (!isCSpace(c))
            throw Refusal{std::string("a header line of its ") + section + " section holds more than it should"};
    }
}

void LegacyVTKStream::skipBytes(uint64_t count, const char *section)
{
    if (count > bytesLeft())
        throw Refusal{std::string("its ") + section + " section holds less data than it declares"};
    pos += count;
}

uint64_t LegacyVTKStream::bigEndian(int size, const char *section)
{
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        const int c = at(pos++);
        if (c < 0)
            throw Refusal{std::string("its ") + section + " section holds less data than it declares"};
        value = (value << 8) | static_cast<unsigned>(c);
    }
    return value;
}

bool LegacyVTKStream::isRealText(std::string_view text)
{
    double value = 0;
    const char *first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    return scanReal(textAt(text), 0) == text.size() && result.ec == std::errc() &&
           result.ptr == text.data() + text.size();
}

bool LegacyVTKStream::isIntegerText(std::string_view text, long long largest, long long *value)
{
    bool fits = false;
    return scanInteger(textAt(text), 0, static_cast<unsigned long long>(largest), true, value, &fits) == text.size() &&
           fits;
}
