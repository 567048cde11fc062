/*
 * Creates the controller with a new settings window.
 */
#include "app/SettingWindowController.h"
#include "app/SettingWindow.h"

SettingWindowController::SettingWindowController() : WindowController(new SettingWindow) {}
