#pragma once
// Numbers and items read from stored or typed text the way the settings expect:
// leading white space is skipped, the longest number at the start is read in the C
// locale, and text that does not start with a number (or whose number does not fit
// the type, for floats) reads as 0.
#include <string>
#include <vector>

class StringValue
{
public:
    static int intValue(const std::string &text);
    static float floatValue(const std::string &text);
    static double doubleValue(const std::string &text);

    // The items between single separators: "a  b" gives "a", "" and "b".
    static std::vector<std::string> components(const std::string &text, char separator);

    // printf's "%f": six decimals, in the C locale whatever the user's locale is.
    static std::string fixed(double value);
};
