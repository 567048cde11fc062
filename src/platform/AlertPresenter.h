#pragma once
// Shows alerts. The program uses a window-modal dialog; a test installs a stand-in
// that plays back scripted answers and records what was asked.
#include "platform/Alert.h"

class AlertPresenter
{
public:
    virtual ~AlertPresenter();

    // Shows the alert, modal for the window, and answers the button pressed.
    virtual Alert::Response present(Alert &alert, QWidget *window) = 0;

    // The presenter alerts go to: the installed one, or the dialog.
    static AlertPresenter &current();
    // Installs a presenter (not owned); null puts the dialog back.
    static void install(AlertPresenter *presenter);
};
