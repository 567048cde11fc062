#pragma once
// Opens a settings window of its own; it goes away when its window is closed.
#include "platform/WindowController.h"

class SettingWindowController : public WindowController
{
    Q_OBJECT
public:
    SettingWindowController();
};
