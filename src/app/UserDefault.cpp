/*
 * Keeps the settings as strings in the standard user-defaults store and parses two of them. The
 * store is bound on first use, so reads and writes work before initData. Reading a missing key
 * writes its default, so after initData every key holds a value. backgroundColorComponents and
 * numberSizeOf turn stored or typed text into numbers for the settings window and its callers.
 */
#include "app/UserDefault.h"
#include "platform/StringValue.h"

#include <charconv>
#include <cmath>
#include <system_error>

std::string UserDefault::getInformationFromUserDafaultsUsingKey(const std::string &key, const std::string &defaultValue)
{
    if (!prefs)
        prefs = &UserDefaults::standardUserDefaults();
    // A value that is present wins, even an empty one. Only an absent key gets the default written
    // and returned.
    if (auto stored = prefs->stringForKey(key))
        return *stored;
    prefs->setString(key, defaultValue);
    return defaultValue;
}

void UserDefault::updateUserDefaultItem(const std::string &key, const std::string &value)
{
    if (!prefs)
        prefs = &UserDefaults::standardUserDefaults();
    prefs->setString(key, value);
}

void UserDefault::initData()
{
    using namespace settingkeys;
    // The lists are rebuilt on each call, so the group getters always reflect the current store.
    modelViewDefaultList.clear();
    patternViewDefaultList.clear();
    prefs = &UserDefaults::standardUserDefaults();

    // These keys are qualified because the members of the same names would otherwise hide them.
    // showFoldingEdge and the later keys have no clashing member.
    backgroundColor = getInformationFromUserDafaultsUsingKey(settingkeys::backgroundColor, backgroundColorDefault);
    sharpEdgeThreshold = getInformationFromUserDafaultsUsingKey(settingkeys::sharpEdgeThreshold, sharpEdgeThresholdDefault);
    showFoldingEdgeValue = getInformationFromUserDafaultsUsingKey(showFoldingEdge, showFoldingEdgeDefault);
    modelViewDefaultList = {backgroundColor, sharpEdgeThreshold, showFoldingEdgeValue};

    showOriginalMeshValue = getInformationFromUserDafaultsUsingKey(showOriginalMesh, showOriginalMeshDefault);
    paintInColorValue = getInformationFromUserDafaultsUsingKey(paintInColor, paintInColorDefault);
    defaultNumberSizeValue = getInformationFromUserDafaultsUsingKey(defaultNumberSize, defaultNumberSizeDefault);
    showRegionConnectionNumberValue =
        getInformationFromUserDafaultsUsingKey(showRegionConnectionNumber, showRegionConnectionNumberDefault);
    patternViewDefaultList = {showOriginalMeshValue, paintInColorValue, defaultNumberSizeValue,
                          showRegionConnectionNumberValue};
}

std::vector<std::string> UserDefault::getModelViewDefaultValue()
{
    initData();
    return modelViewDefaultList;
}

std::vector<std::string> UserDefault::getPatternModelViewDefaultValue()
{
    initData();
    return patternViewDefaultList;
}

std::array<float, 4> backgroundColorComponents(const std::string &text)
{
    std::array<float, 4> rgba{0, 0, 0, 0};
    // For "0.5 0.6" this gives {0.5, 0.6, 0, 0}. Items past the fourth are ignored.
    std::vector<std::string> items = StringValue::components(text, ' ');
    for (size_t i = 0; i < rgba.size() && i < items.size(); ++i)
        rgba[i] = StringValue::floatValue(items[i]);
    return rgba;
}

std::optional<float> numberSizeOf(const std::string &text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::nullopt;
    const size_t last = text.find_last_not_of(" \t\r\n");
    const char *begin = text.data() + first;
    const char *end = text.data() + last + 1;
    // std::from_chars rejects a leading '+', so it is stepped over here. "+-1" then parses as -1
    // and is refused below.
    if (*begin == '+')
        ++begin;
    // from_chars reads in the C locale whatever the user's locale is.
    float size = 0;
    const auto result = std::from_chars(begin, end, size);
    // The check on ptr refuses trailing text such as "12pt", and the isfinite check refuses "inf"
    // and "nan", which from_chars accepts. For " 9.5 " the span is "9.5", so the result is 9.5.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(size) || size <= 0)
        return std::nullopt;
    return size;
}
