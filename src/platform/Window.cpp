#include "platform/Window.h"

#include <QCloseEvent>
#include <QEvent>

Window::Window(QWidget *parent) : QWidget(parent, Qt::Window) {}

void Window::setMinSize(int width, int height)
{
    setMinimumSize(width, height);
}

void Window::makeKeyAndOrderFront()
{
    show();
    raise();
    activateWindow();
}

void Window::orderOut()
{
    hide();
}

void Window::becomeKeyWindow() {}

bool Window::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        becomeKeyWindow();
        emit didBecomeKey();
    }
    return QWidget::event(event);
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit didResize();
}

void Window::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit willClose();
}
