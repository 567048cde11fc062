/*
 * Checks UserDefault against the shared UserDefaults store. initData writes a first-run value for
 * each key only where the store has none, and the getters return the stored texts in a fixed
 * order. backgroundColorComponents turns stored colour text into four floats. Each test clears the
 * store first, so results do not depend on earlier tests.
 */
#include "GuiTest.h"
#include "app/UserDefault.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

namespace
{
// The seven keys and texts that initData writes into an empty store.
const std::vector<std::pair<std::string, std::string>> firstRunValues = {
    {"3DViewBackgroundColor", "0.2 0.3 0.4 1.0"}, {"SharpEdgeThreshold", "10"}, {"ShowFoldingEdge", "1"},
    {"ShowOriginalMesh", "0"},                    {"PaintInColor", "1"},        {"DefaultNumberSize", "10"},
    {"ShowRegionConnectionNumber", "0"},
};
}

TEST(UserDefault, FirstRunWritesEveryDefault)
{
    guitest::clearSettings();
    UserDefault settings;
    settings.initData();
    for (const auto &[key, value] : firstRunValues) {
        SCOPED_TRACE(key);
        EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(key), std::optional<std::string>(value));
    }
    using Items = std::vector<std::string>;
    // The getters answer the stored texts in a fixed order; the model view's three start with the
    // background colour.
    EXPECT_EQ(settings.getModelViewDefaultValue(), (Items{"0.2 0.3 0.4 1.0", "10", "1"}));
    EXPECT_EQ(settings.getPatternModelViewDefaultValue(), (Items{"0", "1", "10", "0"}));
}

TEST(UserDefault, StoredValuesAreLeftAlone)
{
    guitest::clearSettings();
    UserDefaults &store = UserDefaults::standardUserDefaults();
    store.setString("3DViewBackgroundColor", "1.000000 0.000000 0.000000 1.000000");
    // An empty stored value counts as present: initData leaves it empty rather than writing the
    // first-run 10.
    store.setString("SharpEdgeThreshold", "");
    store.setString("DefaultNumberSize", "14");

    UserDefault settings;
    // The lookup answers the stored 14, not the fallback 10, even before initData has run.
    EXPECT_EQ(settings.getInformationFromUserDafaultsUsingKey("DefaultNumberSize", "10"), "14");
    settings.initData();
    EXPECT_EQ(store.stringForKey("3DViewBackgroundColor"), std::optional<std::string>("1.000000 0.000000 0.000000 1.000000"));
    EXPECT_EQ(store.stringForKey("SharpEdgeThreshold"), std::optional<std::string>(""));
    EXPECT_EQ(store.stringForKey("DefaultNumberSize"), std::optional<std::string>("14"));
    EXPECT_EQ(store.stringForKey("PaintInColor"), std::optional<std::string>("1"));
    // The cached lists hold the stored values rather than the first-run ones: index 0 of the model
    // view is the stored red, and index 2 of the pattern view is the stored 14.
    EXPECT_EQ(settings.modelViewDefault()[0], "1.000000 0.000000 0.000000 1.000000");
    EXPECT_EQ(settings.patternViewDefault()[2], "14");

    // updateUserDefaultItem writes straight through to the store.
    settings.updateUserDefaultItem("PaintInColor", "0");
    EXPECT_EQ(store.stringForKey("PaintInColor"), std::optional<std::string>("0"));
}

TEST(UserDefault, BackgroundComponentsNeverReadPastTheStoredItems)
{
    struct Case
    {
        const char *text;
        std::array<float, 4> rgba;
    };
    // Items are split on single spaces. An item that is not a number becomes 0 but keeps its
    // place, so two spaces in a row give an empty item and 0.1  0.2 0.3 reads as 0.1, 0, 0.2, 0.3.
    // Missing items stay 0, and a fifth item is ignored.
    const Case cases[] = {
        {"0.2 0.3 0.4 1.0", {0.2f, 0.3f, 0.4f, 1.0f}},
        {"1.000000 0.000000 0.000000 1.000000", {1, 0, 0, 1}},
        {"0.5 0.25", {0.5f, 0.25f, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"red green blue alpha", {0, 0, 0, 0}},
        {"0.1 x 0.3", {0.1f, 0, 0.3f, 0}},
        {"0.1  0.2 0.3", {0.1f, 0, 0.2f, 0.3f}},
        {"0.1 0.2 0.3 0.4 0.5", {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(backgroundColorComponents(c.text), c.rgba);
    }
}
