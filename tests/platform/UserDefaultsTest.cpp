#include "GuiTest.h"
#include "platform/UserDefaults.h"

#include <QSettings>

#include <gtest/gtest.h>

TEST(UserDefaults, StringsAreStoredAndKeptInTheStore)
{
    guitest::clearSettings();
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    EXPECT_FALSE(defaults.stringForKey("ShowFoldingEdge").has_value());
    defaults.setString("ShowFoldingEdge", "1");
    defaults.setString("SharpEdgeThreshold", "");
    EXPECT_EQ(defaults.stringForKey("ShowFoldingEdge"), std::optional<std::string>("1"));
    // An empty string is a stored value, not a missing one.
    EXPECT_EQ(defaults.stringForKey("SharpEdgeThreshold"), std::optional<std::string>(""));

    // What another reader of the store file sees: the value is written through.
    QSettings file(QString::fromStdString(guitest::settingsStorePath()), QSettings::IniFormat);
    EXPECT_EQ(file.value("ShowFoldingEdge").toString(), "1");
    EXPECT_EQ(&UserDefaults::standardUserDefaults(), &defaults);

    defaults.removeAllKeys();
    EXPECT_FALSE(defaults.stringForKey("ShowFoldingEdge").has_value());
}
