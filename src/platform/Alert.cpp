/*
 * Shows the alert through the current presenter, adding OK when the alert has no buttons.
 */
#include "platform/Alert.h"
#include "platform/AlertPresenter.h"

Alert::Response Alert::runModal(QWidget *window)
{
    if (buttons.empty())
        buttons.push_back("OK");
    return AlertPresenter::current().present(*this, window);
}
