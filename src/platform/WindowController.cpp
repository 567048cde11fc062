/*
 * Keeps a controller alive exactly as long as its window, and brings that window to the front when
 * shown.
 */
#include "platform/WindowController.h"

WindowController::WindowController(Window *window) : QObject(nullptr), managedWindow(window)
{
    if (window) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        // A child of its window, so it is deleted with it.
        setParent(window);
    }
}

WindowController::~WindowController() = default;

void WindowController::showWindow(QWidget *over)
{
    if (!managedWindow)
        return;
    // Qt sets this flag once the window has been shown or hidden explicitly, so it is placed over
    // the other window only before its first show.
    if (over && !managedWindow->testAttribute(Qt::WA_WState_ExplicitShowHide))
        Window::placeOver(managedWindow, over, Window::Over::Centre);
    managedWindow->makeKeyAndOrderFront();
}
