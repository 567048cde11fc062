#pragma once
// Helpers of the GUI test programs, whose main makes the application (see
// GuiTestMain.cpp) and points the settings store at a temporary file.
#include <functional>
#include <string>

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
} // namespace guitest
