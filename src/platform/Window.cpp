#include "platform/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QScreen>

#include <algorithm>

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

void Window::placeOver(QWidget *window, const QWidget *owner, Over where)
{
    if (!window || !owner)
        return;
    owner = owner->window();
    // The size it will show with: its layout may yet make it larger than it was given.
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    // Without a window manager a window nobody places opens at the screen's top left
    // corner. A window manager frames it: until it is shown its frame is not known, and
    // is taken to be as wide as the frame of the window it belongs to.
    const QRect area = owner->geometry();
    const QRect ownerFrame = owner->frameGeometry();
    const QMargins frame(area.left() - ownerFrame.left(), area.top() - ownerFrame.top(),
                         ownerFrame.right() - area.right(), ownerFrame.bottom() - area.bottom());
    const QSize size = window->isVisible() ? window->frameGeometry().size() : window->size().grownBy(frame);
    QPoint place(area.center().x() - size.width() / 2,
                 where == Over::Top ? area.top() : area.center().y() - size.height() / 2);
    if (const QScreen *screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        place.setX(std::max(available.left(), std::min(place.x(), available.right() + 1 - size.width())));
        place.setY(std::max(available.top(), std::min(place.y(), available.bottom() + 1 - size.height())));
    }
    window->move(place);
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
