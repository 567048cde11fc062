/*
 * Collects a line's text in a string and hands it to an ostream or a C stream in one call, on
 * write or when the line goes away. The constructors decide once whether numbers may go by
 * std::to_chars, so later changes to the stream's format or the C locale are not seen. Otherwise
 * numbers go through an ostringstream with the stream's format, or through snprintf.
 */
#include "Projection/TextLine.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstring>
#include <locale>
#include <sstream>

namespace {

bool cPrintsAPoint()
{
    const char *point = std::localeconv()->decimal_point;
    return point && point[0] == '.' && point[1] == '\0';
}

bool defaultFormat(const std::ostream &out)
{
    // Only the stream's untouched format counts as plain; any other flags, precision, width or
    // locale send numbers through the stream's own formatting.
    return out.flags() == (std::ios_base::skipws | std::ios_base::dec) && out.precision() == 6 && out.width() == 0 &&
           out.getloc() == std::locale::classic();
}

} // namespace

TextLine::TextLine(std::ostream &out) : stream(&out), plainStream(defaultFormat(out)), plainFixed(cPrintsAPoint()) {}

TextLine::TextLine(std::FILE *out) : file(out), plainFixed(cPrintsAPoint()) {}

TextLine::~TextLine()
{
    write();
}

void TextLine::write()
{
    if (text.empty())
        return;
    if (stream)
        stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    else if (file)
        std::fwrite(text.data(), 1, text.size(), file);
    // Emptying the text lets the destructor write only what came after the last write.
    text.clear();
}

TextLine &TextLine::operator<<(const char *value)
{
    text += value;
    return *this;
}

TextLine &TextLine::operator<<(char c)
{
    text += c;
    return *this;
}

TextLine &TextLine::operator<<(long long value)
{
    appendInteger(value);
    return *this;
}

TextLine &TextLine::operator<<(unsigned long value)
{
    appendInteger(value);
    return *this;
}

template <typename Integer>
void TextLine::appendInteger(Integer value)
{
    // A C stream always takes std::to_chars for integers, as %d writes them.
    if (stream && !plainStream) {
        std::ostringstream formatted;
        formatted.copyfmt(*stream);
        formatted << value;
        text += formatted.str();
        return;
    }
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

TextLine &TextLine::operator<<(double value)
{
    // A C stream's double goes through a default ostringstream, which gives six significant
    // digits.
    if (!stream || !plainStream) {
        std::ostringstream formatted;
        if (stream)
            formatted.copyfmt(*stream);
        formatted << value;
        text += formatted.str();
        return *this;
    }
    // Six significant digits, as %g: what the stream writes by default.
    char digits[32];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr);
    return *this;
}

TextLine &TextLine::fixed(double value)
{
    // Six decimals; a number with 300 digits before the point still fits.
    char digits[400];
    if (plainFixed) {
        text.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6).ptr);
    } else {
        // snprintf returns the full length even when it cut the text short, so no more than fits
        // the buffer is appended.
        const int n = std::snprintf(digits, sizeof digits, "%f", value);
        if (n > 0)
            text.append(digits, static_cast<size_t>(std::min<int>(n, sizeof digits - 1)));
    }
    return *this;
}
