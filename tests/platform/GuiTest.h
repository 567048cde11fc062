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

// The path of the settings store the tests use.
std::string settingsStorePath();
// Empties that store.
void clearSettings();
} // namespace guitest
