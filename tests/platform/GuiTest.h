#pragma once
// Helpers of the GUI test programs, whose main makes the application (see
// GuiTestMain.cpp) and points the settings store at a temporary file.
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>

class QWidget;

namespace guitest
{
// Runs the event loop until the condition holds; false when it has not come within
// the time (ten seconds by default).
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);

// Delivers what the application and the window system have pending now: posted events
// and queued calls, then everything the X server holds for the application after a
// round trip (exposes, resizes, the paints they cause). A test that checks something
// did NOT happen settles first, instead of waiting a while.
void settle();

// The path of the settings store the tests use.
std::string settingsStorePath();
// Empties that store.
void clearSettings();

// Works a control through the accessibility interface, as assistive technology does:
// runs the named action (QAccessibleActionInterface::toggleAction(), pressAction(), ...)
// of its action interface; false when the control offers no such action.
bool accessibleAction(QWidget *control, const QString &action);
// What the accessibility interface reads as a control's name (for a label, what it
// shows unless it was given a name of its own).
std::string accessibleName(QWidget *control);

// Whether a smaller window shows over the window it belongs to: inside its frame, the
// middles of the two at most a pixel apart across, and down the middle too or, for a
// sheet, at the window's top. Under a window manager, within what its frames add.
::testing::AssertionResult liesOver(QWidget *small, QWidget *window, bool atTop);
} // namespace guitest
