#include "platform/StringValue.h"

#include <charconv>
#include <climits>

namespace
{
// The text from its first non-blank character on, with a leading '+' passed over
// (from_chars takes no '+').
const char *numberStart(const std::string &text)
{
    const char *c = text.c_str();
    while (*c == ' ' || *c == '\t' || *c == '\n' || *c == '\r' || *c == '\f' || *c == '\v')
        ++c;
    if (*c == '+' && c[1] != '-')
        ++c;
    return c;
}

template <typename T>
T realValue(const std::string &text)
{
    const char *begin = numberStart(text);
    const char *end = text.c_str() + text.size();
    // Only digits make a number: "inf" and "nan" read as 0 like any other word.
    const char *digits = begin[0] == '-' ? begin + 1 : begin;
    if (!((*digits >= '0' && *digits <= '9') || (*digits == '.' && digits[1] >= '0' && digits[1] <= '9')))
        return 0;
    T value = 0;
    auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // A number too large or too small for the type is as unreadable as a word.
    if (result.ec != std::errc())
        return 0;
    return value;
}
} // namespace

int StringValue::intValue(const std::string &text)
{
    const char *begin = numberStart(text);
    const char *end = text.c_str() + text.size();
    long long value = 0;
    auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range)
        return begin[0] == '-' ? INT_MIN : INT_MAX;
    if (result.ec != std::errc())
        return 0;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float StringValue::floatValue(const std::string &text)
{
    return realValue<float>(text);
}

double StringValue::doubleValue(const std::string &text)
{
    return realValue<double>(text);
}

std::vector<std::string> StringValue::components(const std::string &text, char separator)
{
    std::vector<std::string> items;
    std::string::size_type start = 0;
    while (true) {
        auto at = text.find(separator, start);
        if (at == std::string::npos) {
            items.push_back(text.substr(start));
            return items;
        }
        items.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string StringValue::fixed(double value)
{
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return "0.000000";
    return std::string(buffer, result.ptr);
}
