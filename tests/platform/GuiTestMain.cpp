// The main of the GUI test programs: the application (with its OpenGL format and C
// numbers) exists before any test, connected to a display that has taken it, and the
// settings go to a temporary store, never to the user's own.
#include "GuiTest.h"
#include "platform/Application.h"
#include "platform/UserDefaults.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
QTemporaryDir *storeFolder = nullptr;

// A connection to the X server that the server has taken: it counts the client as
// long as the connection stays open. A virtual X server resets (or, started for one
// test program, ends) when its last client leaves, and drops whoever connects
// meanwhile; the application would abort then. While this connection is open the
// server stays, so the application's own connection is taken. Null without a
// display, or when none is taken in ten seconds.
xcb_connection_t *holdDisplay()
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(connection))
            return connection;
        xcb_disconnect(connection);
        if (std::chrono::steady_clock::now() > deadline)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
} // namespace

namespace guitest
{
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

void settle()
{
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

std::string settingsStorePath()
{
    return storeFolder->filePath("settings.ini").toStdString();
}

void clearSettings()
{
    UserDefaults::standardUserDefaults().removeAllKeys();
}

bool accessibleAction(QWidget *control, const QString &action)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    QAccessibleActionInterface *actions = face ? face->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

std::string accessibleName(QWidget *control)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name).toStdString() : std::string();
}

::testing::AssertionResult liesOver(QWidget *small, QWidget *window, bool atTop)
{
    const QRect outer = window->frameGeometry(), inner = small->frameGeometry(), area = window->geometry();
    // Without a window manager to the pixel; under one, within what its frames add.
    const int slack = 1 + (outer.width() - area.width()) + (outer.height() - area.height());
    const bool across = std::abs(inner.center().x() - area.center().x()) <= slack;
    const bool down = atTop ? std::abs(inner.top() - area.top()) <= slack - 1
                            : std::abs(inner.center().y() - area.center().y()) <= slack;
    if (outer.contains(inner) && across && down)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << inner.x() << ", " << inner.y() << " size " << inner.width()
                                         << " x " << inner.height() << " over " << area.x() << ", " << area.y()
                                         << " size " << area.width() << " x " << area.height();
}
} // namespace guitest

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    xcb_connection_t *held = holdDisplay();
    Application application(argc, argv);
    if (held)
        xcb_disconnect(held);
    QTemporaryDir folder;
    storeFolder = &folder;
    UserDefaults::useStore(QString::fromStdString(guitest::settingsStorePath()));
    int result = RUN_ALL_TESTS();
    return result;
}
