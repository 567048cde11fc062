/*
 * Drives the settings window through its named controls and checks what reaches the shared
 * UserDefaults store and the application delegate. Each test starts from a cleared store holding
 * the first-run defaults and installs a RecordingDelegate so applied Saves can be counted. It then
 * builds the window through SettingWindowController and loads the stored values into it. Save is
 * checked to store every control, to refuse a bad number size without storing anything, and to
 * report on the status label. Cancel must put the stored values back, and the window must reload
 * the store when it becomes active, but not when activation comes straight back from the colour
 * well's own panel.
 */
#include "GuiTest.h"
#include "app/SettingWindow.h"
#include "app/SettingWindowController.h"
#include "platform/Application.h"
#include "platform/ColorWell.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Counts how often a Save asks the application to apply the user settings, so a test can tell a
// stored Save (count rises) from a refused Save or a Cancel (count stays).
class RecordingDelegate : public ApplicationDelegate
{
public:
    int settingsApplied = 0;
    void updateAccordingToUserSettings() override { ++settingsApplied; }
};

// A missing key reads as the marker text rather than an empty string, so an absent key and a key
// stored empty, such as SharpEdgeThreshold, stay apart in failures.
std::string stored(const char *key)
{
    return UserDefaults::standardUserDefaults().stringForKey(key).value_or("(missing)");
}

// A settings window opened as the settings button opens it, on a store that holds
// the first-run defaults; its controls are found by their names.
class SettingWindowTest : public testing::Test
{
protected:
    // Order matters: the store is cleared and given the first-run defaults before the window
    // exists, and the delegate is set before any Save can call it, so loadUserDefault reads a
    // known store.
    void SetUp() override
    {
        guitest::clearSettings();
        UserDefault().initData();
        Application::shared()->setDelegate(&delegate);
        controller = new SettingWindowController();
        window = static_cast<SettingWindow *>(controller->window());
        window->loadUserDefault();
    }
    // The delegate is unset before the window goes, so the shared Application keeps no pointer to
    // this fixture's delegate into the next test.
    void TearDown() override
    {
        Application::shared()->setDelegate(nullptr);
        delete window;
    }
    template <typename T>
    T *control(const char *name)
    {
        // A missing control records a failure naming it but is still returned as null to the
        // caller.
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void press(const char *button)
    {
        // The window is shown before the click, so the button is pressed on a shown window as a
        // user would press it.
        window->show();
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

    RecordingDelegate delegate;
    SettingWindowController *controller = nullptr;
    SettingWindow *window = nullptr;
};
} // namespace

TEST_F(SettingWindowTest, ShowsTheStoredSettings)
{
    // Both number fields start empty with the stored value as placeholder, so an untouched field
    // can be told apart from one the user typed into.
    EXPECT_EQ(control<QLineEdit>("sharpEdgeThreshold")->text(), "");
    EXPECT_EQ(control<QLineEdit>("sharpEdgeThreshold")->placeholderText(), "10");
    EXPECT_EQ(control<QLineEdit>("defaultNumberSize")->text(), "");
    EXPECT_EQ(control<QLineEdit>("defaultNumberSize")->placeholderText(), "10");
    EXPECT_TRUE(control<QCheckBox>("showFoldingEdge")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("showOriginalMesh")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("paintInColor")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("showRegionConnectionNumbers")->isChecked());
    ColorWell::Color color = control<ColorWell>("backgroundColorWell")->color();
    EXPECT_FLOAT_EQ(color.red, 0.2f);
    EXPECT_FLOAT_EQ(color.green, 0.3f);
    EXPECT_FLOAT_EQ(color.blue, 0.4f);
    EXPECT_FLOAT_EQ(color.alpha, 1.0f);
    EXPECT_FALSE(control<ColorWell>("backgroundColorWell")->accessibleName().isEmpty());
}

TEST_F(SettingWindowTest, SaveStoresTheControlsAndAppliesTheSettings)
{
    SystemLog::Capture log;
    press("saveButton");
    // Colours are stored as four components with six decimals, so the first-run text 0.2 0.3 0.4
    // 1.0 comes back as 0.200000 0.300000 0.400000 1.000000 after one Save.
    EXPECT_EQ(stored("3DViewBackgroundColor"), "0.200000 0.300000 0.400000 1.000000");
    // The untouched threshold field is stored empty, unlike the untouched number size below, which
    // keeps its stored 10.
    EXPECT_EQ(stored("SharpEdgeThreshold"), "");
    EXPECT_EQ(stored("ShowFoldingEdge"), "1");
    EXPECT_EQ(stored("ShowOriginalMesh"), "0");
    EXPECT_EQ(stored("PaintInColor"), "1");
    // An untouched number-size field keeps the stored size.
    EXPECT_EQ(stored("DefaultNumberSize"), "10");
    EXPECT_EQ(stored("ShowRegionConnectionNumber"), "0");
    EXPECT_EQ(control<QLabel>("infoTextField")->text(), "Setting Saved");
    // Assistive technology reads what the status line says.
    EXPECT_EQ(guitest::accessibleName(control<QLabel>("infoTextField")), "Setting Saved");
    EXPECT_EQ(delegate.settingsApplied, 1);

    // keyClicks appends to the empty fields, so their texts become exactly 14 and 25.
    QTest::keyClicks(control<QLineEdit>("defaultNumberSize"), "14");
    QTest::keyClicks(control<QLineEdit>("sharpEdgeThreshold"), "25");
    control<QCheckBox>("showOriginalMesh")->click();
    control<ColorWell>("backgroundColorWell")->setColor({1, 0, 0, 1});
    press("saveButton");
    EXPECT_EQ(stored("DefaultNumberSize"), "14");
    EXPECT_EQ(stored("SharpEdgeThreshold"), "25");
    EXPECT_EQ(stored("ShowOriginalMesh"), "1");
    EXPECT_EQ(stored("3DViewBackgroundColor"), "1.000000 0.000000 0.000000 1.000000");
    EXPECT_EQ(delegate.settingsApplied, 2);
}

// The number size follows the rule of the numbering-size alert: wholly a number above
// 0 in the C locale. Anything else is refused with the window's message, which the
// status line says to assistive technology too, and nothing is stored.
TEST_F(SettingWindowTest, SaveRefusesANumberSizeNotWhollyANumberAboveZero)
{
    const std::string refusal = "The number size must be a number above 0; nothing was saved.";
    // The refused sizes are zero, a negative, letters, a trailing unit, a comma decimal and nan.
    // paintInColor is unchecked each time to show that the whole Save is refused, not just the
    // size field.
    for (const char *size : {"0", "-3", "abc", "12pt", "1,5", "nan"}) {
        SCOPED_TRACE(size);
        control<QLineEdit>("defaultNumberSize")->setText(size);
        control<QCheckBox>("paintInColor")->setChecked(false);
        press("saveButton");
        EXPECT_EQ(stored("DefaultNumberSize"), "10");
        EXPECT_EQ(stored("PaintInColor"), "1");
        EXPECT_EQ(control<QLabel>("infoTextField")->text().toStdString(), refusal);
        EXPECT_EQ(guitest::accessibleName(control<QLabel>("infoTextField")), refusal);
    }
    // None of the six refused Saves reached the delegate.
    EXPECT_EQ(delegate.settingsApplied, 0);
    // Spaces around a valid number are accepted, and the text is stored as typed, spaces included.
    control<QLineEdit>("defaultNumberSize")->setText(" 9.5 ");
    press("saveButton");
    EXPECT_EQ(stored("DefaultNumberSize"), " 9.5 ");
    EXPECT_EQ(delegate.settingsApplied, 1);
}

TEST_F(SettingWindowTest, CancelPutsTheStoredValuesBack)
{
    // Cancel must reload the changed checkboxes and colour well from the store, while storing and
    // applying nothing.
    control<QCheckBox>("showFoldingEdge")->setChecked(false);
    control<QCheckBox>("showRegionConnectionNumbers")->setChecked(true);
    control<ColorWell>("backgroundColorWell")->setColor({1, 1, 1, 1});
    press("cancelButton");
    EXPECT_TRUE(control<QCheckBox>("showFoldingEdge")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("showRegionConnectionNumbers")->isChecked());
    EXPECT_FLOAT_EQ(control<ColorWell>("backgroundColorWell")->color().red, 0.2f);
    EXPECT_EQ(stored("ShowFoldingEdge"), "1");
    EXPECT_EQ(delegate.settingsApplied, 0);
}

TEST_F(SettingWindowTest, ReloadsWhenItBecomesTheActiveWindow)
{
    // The store changes behind the window, so the new values can only appear through the reload on
    // activation.
    UserDefaults::standardUserDefaults().setString("ShowOriginalMesh", "1");
    UserDefaults::standardUserDefaults().setString("DefaultNumberSize", "12");
    SystemLog::Capture log;
    controller->showWindow();
    // Activation is asynchronous, so the test polls for the line the window logs when it becomes
    // key.
    ASSERT_TRUE(guitest::waitUntil([&] { return log.contains("Setting window become key window."); }))
        << "the window never became active";
    EXPECT_TRUE(control<QCheckBox>("showOriginalMesh")->isChecked());
    EXPECT_EQ(control<QLineEdit>("defaultNumberSize")->placeholderText(), "12");
    // The logged line lists the reloaded values, among them ShowOriginalMesh 1 and number size 12
    // taken from the store.
    EXPECT_TRUE(log.contains(" 0.2 0.3 0.4 1.0 10 1 1 1 12 0"));
}

// A colour picked in the well's own panel survives the return to the window, and so
// does a checkbox changed before: Save stores both. Activation that goes on from the
// panel to another window is a real return, which shows the stored values again.
TEST_F(SettingWindowTest, KeepsAColourPickedInItsPanelUntilSave)
{
    // Asks the window system to activate a window, then waits until Qt reports it active, and
    // answers whether that happened in time.
    auto activate = [](QWidget *window) {
        window->activateWindow();
        return guitest::waitUntil([&] { return QApplication::activeWindow() == window; });
    };
    SystemLog::Capture log;
    // Each become-key log line is one reload of the window from the store, so this counts reloads
    // so far.
    auto timesBecameKey = [&] {
        std::vector<std::string> lines = log.lines();
        return std::count(lines.begin(), lines.end(), "Setting window become key window.");
    };
    controller->showWindow();
    ASSERT_TRUE(guitest::waitUntil([&] { return QApplication::activeWindow() == window; }))
        << "the window never became active";
    // A change made before the panel opens, which a reload on return would undo.
    control<QCheckBox>("showOriginalMesh")->click();

    ColorWell *well = control<ColorWell>("backgroundColorWell");
    // Clicking the well opens its colour panel as a window of its own, which takes activation away
    // from the settings window.
    QTest::mouseClick(well, Qt::LeftButton);
    QColorDialog *panel = well->colorPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(guitest::waitUntil([&] { return QApplication::activeWindow() == panel; }))
        << "the colour panel never became active";
    panel->setCurrentColor(QColor(255, 0, 0));
    // Coming straight back from the panel must not count as becoming key: the picked red and the
    // clicked checkbox survive, and the count is still 1 after Save.
    ASSERT_TRUE(activate(window)) << "the window never became active again";
    EXPECT_DOUBLE_EQ(well->color().red, 1.0);
    EXPECT_TRUE(control<QCheckBox>("showOriginalMesh")->isChecked());
    press("saveButton");
    EXPECT_EQ(stored("3DViewBackgroundColor"), "1.000000 0.000000 0.000000 1.000000");
    EXPECT_EQ(stored("ShowOriginalMesh"), "1");
    EXPECT_EQ(timesBecameKey(), 1);

    // Second round: the checkbox is unchecked against the stored 1, and blue is picked. Activating
    // another window before returning counts as a real return (count 2), so the stored red and
    // checked box come back and the blue and the unchecked box are dropped.
    control<QCheckBox>("showOriginalMesh")->click();
    QTest::mouseClick(well, Qt::LeftButton);
    ASSERT_TRUE(guitest::waitUntil([&] { return QApplication::activeWindow() == panel; }));
    panel->setCurrentColor(QColor(0, 0, 255));
    QWidget other;
    other.show();
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(activate(window));
    EXPECT_EQ(timesBecameKey(), 2);
    EXPECT_DOUBLE_EQ(well->color().red, 1.0);
    EXPECT_DOUBLE_EQ(well->color().blue, 0.0);
    EXPECT_TRUE(control<QCheckBox>("showOriginalMesh")->isChecked());
}
