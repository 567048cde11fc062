#pragma once
// Looks after one window: shows it, and goes away together with it
// when the window is closed (the window is deleted on close). A controller made for
// a window the user opens needs no other owner.
#include "platform/Window.h"

#include <QObject>
#include <QPointer>

class WindowController : public QObject
{
    Q_OBJECT
public:
    // Takes charge of the window: closing the window deletes both.
    explicit WindowController(Window *window);
    ~WindowController() override;

    Window *window() const { return managedWindow; }
    // Shows the window in front as the active window; opened from another window, the
    // first time centred over that one.
    void showWindow(QWidget *over = nullptr);

private:
    QPointer<Window> managedWindow;
};
