/*
 * Parses one decimation-module argument into its code and value, then hands the value to the
 * templated init of the matching option. Blanks around both halves are trimmed first, so " Q : 0.5
 * " selects Q with the value "0.5".
 */
#include "Decimater/DecOptions.h"

DecOptions::DecOptions() : collapse_limit(0.0f)
{
}

bool DecOptions::parse_argument(const std::string &argument)
{
    // Without a colon, substr(0, npos) takes the whole argument as the code and the value stays
    // empty, so "IS" only enables its option. Only the first colon splits, so "PM:a:b" gives the
    // file name "a:b".
    const std::string::size_type colon = argument.find(':');
    std::string code = argument.substr(0, colon);
    std::string value = colon == std::string::npos ? std::string() : argument.substr(colon + 1);
    strip(code);
    strip(value);

    // Codes are matched exactly and case-sensitively; "q" is unknown and returns false.
    if (code == "AR")
        return init(AR, value);
    if (code == "EL")
        return init(EL, value);
    if (code == "HD")
        return init(HD, value);
    if (code == "IS")
        return init(IS, value);
    if (code == "ND")
        return init(ND, value);
    if (code == "NF")
        return init(NF, value);
    if (code == "PM")
        return init(PM, value);
    if (code == "Q")
        return init(Q, value);
    if (code == "R")
        return init(R, value);
    return false;
}

std::string &DecOptions::strip(std::string &line)
{
    std::string::size_type pos = line.find_last_not_of(" \t");
    if (pos != std::string::npos && pos != 0)
        line.erase(pos + 1);
    pos = line.find_first_not_of(" \t");
    if (pos != std::string::npos && pos != 0)
        line.erase(0, pos);
    return line;
}
