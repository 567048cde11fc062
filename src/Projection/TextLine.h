#pragma once
// Lines of standard output built in memory and written at once, with numbers written
// exactly as the stream itself (or printf's %d and %f) would write them: by std::to_chars
// when the stream has its default format and the C library writes a '.' before decimals,
// else through the stream's own formatting. The unfolding writes hundreds of thousands of
// such lines for a large part.
#include <cstdio>
#include <ostream>
#include <string>

class TextLine
{
public:
    // Text for the stream; written to it when the line is written or goes away.
    explicit TextLine(std::ostream &out);
    // Text for a C stream, for lines written with printf.
    explicit TextLine(std::FILE *out);
    ~TextLine();
    TextLine(const TextLine &) = delete;
    TextLine &operator=(const TextLine &) = delete;

    TextLine &operator<<(const char *text);
    TextLine &operator<<(char c);
    TextLine &operator<<(long long value);
    TextLine &operator<<(int value) { return *this << static_cast<long long>(value); }
    TextLine &operator<<(long value) { return *this << static_cast<long long>(value); }
    TextLine &operator<<(unsigned long value);
    // As the stream writes a double (with its format: by default six significant digits).
    TextLine &operator<<(double value);
    // As printf's %f writes it.
    TextLine &fixed(double value);

    // Writes what the line holds and empties it.
    void write();

private:
    template <typename Integer>
    void appendInteger(Integer value);

    std::ostream *stream = nullptr;
    std::FILE *file = nullptr;
    // Numbers by std::to_chars: the stream has its default format, and the C library
    // writes a '.' before decimals.
    bool plainStream = false;
    bool plainFixed = false;
    std::string text;
};
