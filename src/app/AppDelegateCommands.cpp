// The commands on the selected tab: how the model and the pattern are shown, the
// selection linked between the two views, the settings window, printing, saving,
// closing a tab and help.
#include "app/AppDelegate.h"
#include "app/SettingWindowController.h"

void AppDelegate::setModelViewOption(QObject *sender)
{
    // Filled in with the view commands.
}

void AppDelegate::setModelViewDirection(QObject *sender)
{
    // Filled in with the view commands.
}

void AppDelegate::showNumberingButtonPressed(QObject *sender)
{
    // Filled in with the view commands.
}

void AppDelegate::changeNumberingSizeButtonPressed(QObject *sender)
{
    // Filled in with the view commands.
}

void AppDelegate::zoominButtonPressed(QObject *sender)
{
    // Filled in with the view commands.
}

void AppDelegate::zoomOutButtonPressed(QObject *sender)
{
    // Filled in with the view commands.
}

void AppDelegate::fitWindowButtonPressed(QObject *sender)
{
    // Filled in with the view commands.
}

void AppDelegate::connection3DAnd2DButtonPressed(QObject *sender)
{
    // Filled in with the selection commands.
}

void AppDelegate::makeConnectionsBetweenModelViewAndPatternView(long long cellId)
{
    // Filled in with the selection commands.
}

void AppDelegate::clearMarkOnModelViewAndPatternView()
{
    // Filled in with the selection commands.
}

void AppDelegate::settingButtonPressed(QObject *sender)
{
    // A new window on every press; it goes away with its controller when closed.
    auto *controller = new SettingWindowController();
    controller->showWindow();
}

void AppDelegate::printerButtonPressed(QObject *sender)
{
    // Filled in with the print command.
}

void AppDelegate::saveButtonPressed(QObject *sender)
{
    // Filled in with the save command.
}

void AppDelegate::closeTabButtonPressed(QObject *sender)
{
    // Filled in with the close command.
}

void AppDelegate::helpButtonPressed(QObject *sender)
{
    // Filled in with the help command.
}
