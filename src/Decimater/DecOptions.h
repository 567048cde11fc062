#pragma once
// The options of the decimation driver: the collapse limit, the vertex-count suffix of
// the output name, and one option per decimation module, chosen by its short code.
#include "Decimater/CmdOption.h"

#include <locale>
#include <sstream>
#include <string>

class DecOptions
{
public:
    DecOptions();

    // Parses a module code, optionally followed by ':' and a value ("Q", "Q:0.5",
    // "PM:record.pm") into the option of that code. An unknown code or a value that
    // does not read as the option's type returns false and changes nothing.
    bool parse_argument(const std::string &argument);

    // Trims blanks and tabs in place and returns the same string. A trailing blank after
    // a one-character text stays, and a text of blanks only is left as it is.
    std::string &strip(std::string &line);

    // An empty value enables the option without a value; otherwise one value is read
    // from the text (in the C locale) and assigned. A failed read returns false and
    // leaves the option as it was.
    template <typename T>
    bool init(CmdOption<T> &option, const std::string &value)
    {
        if (value.empty()) {
            option.enable();
            return true;
        }
        std::istringstream input(value);
        input.imbue(std::locale::classic());
        T read{};
        input >> read;
        if (input.fail())
            return false;
        option = read;
        return true;
    }

    CmdOption<bool> vertex_count_suffix;
    CmdOption<float> collapse_limit;
    CmdOption<float> AR;
    CmdOption<float> EL;
    CmdOption<float> HD;
    CmdOption<bool> IS;
    CmdOption<float> ND;
    CmdOption<float> NF;
    CmdOption<std::string> PM;
    CmdOption<float> Q;
    CmdOption<float> R;
};
