#include "platform/Window.h"

#include <QApplication>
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
    if (event->type() == QEvent::WindowActivate && resignedKey) {
        resignedKey = false;
        becomeKeyWindow();
        emit didBecomeKey();
    } else if (event->type() == QEvent::WindowDeactivate) {
        activationLeft(false);
    }
    return QWidget::event(event);
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && isOwnWindow(watched))
        activationLeft(true);
    return QWidget::eventFilter(watched, event);
}

bool Window::isOwnWindow(const QObject *window) const
{
    const auto *widget = qobject_cast<const QWidget *>(window);
    if (!widget || !widget->isWindow() || widget == this)
        return false;
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (parent == this)
            return true;
    return false;
}

void Window::activationLeft(bool fromOwnWindow)
{
    // The application's active window is already the one the activation went to: the
    // window is told it was activated before the window it came from is told it left.
    QWidget *now = QApplication::activeWindow();
    if (now == this)
        return;
    if (isOwnWindow(now)) {
        // Followed there, to see where the activation goes next.
        now->installEventFilter(this);
        return;
    }
    // An own window closing hands the activation back through no window at all.
    if (now || !fromOwnWindow)
        resignedKey = true;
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
