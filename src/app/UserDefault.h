#pragma once
// The seven settings of the application, kept as strings in the user defaults.
// initData writes the default of every key that holds no value yet and reads all
// seven back, in two groups: the 3D-view group and the pattern group.
#include "platform/UserDefaults.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The keys of the settings, and their defaults.
namespace settingkeys
{
inline constexpr const char *backgroundColor = "3DViewBackgroundColor";
inline constexpr const char *sharpEdgeThreshold = "SharpEdgeThreshold";
inline constexpr const char *showFoldingEdge = "ShowFoldingEdge";
inline constexpr const char *showOriginalMesh = "ShowOriginalMesh";
inline constexpr const char *paintInColor = "PaintInColor";
inline constexpr const char *defaultNumberSize = "DefaultNumberSize";
inline constexpr const char *showRegionConnectionNumber = "ShowRegionConnectionNumber";

inline constexpr const char *backgroundColorDefault = "0.2 0.3 0.4 1.0";
inline constexpr const char *sharpEdgeThresholdDefault = "10";
inline constexpr const char *showFoldingEdgeDefault = "1";
inline constexpr const char *showOriginalMeshDefault = "0";
inline constexpr const char *paintInColorDefault = "1";
inline constexpr const char *defaultNumberSizeDefault = "10";
inline constexpr const char *showRegionConnectionNumberDefault = "0";
} // namespace settingkeys

class UserDefault
{
public:
    // The string stored under the key; when there is none, the default is stored
    // under the key and returned.
    std::string getInformationFromUserDafaultsUsingKey(const std::string &key, const std::string &defaultValue);
    void updateUserDefaultItem(const std::string &key, const std::string &value);

    // Writes every missing default, then reads the seven values into the two groups.
    void initData();
    // initData, then the 3D-view group: background colour, sharp-edge threshold,
    // show folding edge.
    std::vector<std::string> getModelViewDefaultValue();
    // initData, then the pattern group: show original mesh, paint in colour, default
    // number size, show region connection number.
    std::vector<std::string> getPatternModelViewDefaultValue();

    std::vector<std::string> modelViewDefault() const { return modelViewDefaultList; }
    void setModelViewDefault(const std::vector<std::string> &values) { modelViewDefaultList = values; }
    std::vector<std::string> patternViewDefault() const { return patternViewDefaultList; }
    void setPatternViewDefault(const std::vector<std::string> &values) { patternViewDefaultList = values; }

private:
    UserDefaults *prefs = nullptr;
    std::string backgroundColor;
    std::string sharpEdgeThreshold;
    std::string showFoldingEdgeValue;
    std::string showOriginalMeshValue;
    std::string paintInColorValue;
    std::string defaultNumberSizeValue;
    std::string showRegionConnectionNumberValue;
    std::vector<std::string> modelViewDefaultList;
    std::vector<std::string> patternViewDefaultList;
};

// The red, green, blue and alpha of a stored background colour ("0.2 0.3 0.4 1.0"):
// the items between single spaces read as floats. A missing or unreadable item
// counts as 0, so a short or damaged value never reads past its items.
std::array<float, 4> backgroundColorComponents(const std::string &text);

// A numbering size as typed or stored: the whole text (blanks around it aside) a number
// above 0, read in the C locale, such as "12" or " 9.5 "; nothing for any other text
// ("12pt", "0", "-1", "abc", ""). The one rule of the numbering-size alert, the settings
// window and the settings applied to a tab.
std::optional<float> numberSizeOf(const std::string &text);
