// The main of the GUI test programs: the application (with its OpenGL format and C
// numbers) exists before any test, and the settings go to a temporary store, never
// to the user's own.
#include "GuiTest.h"
#include "platform/Application.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
QTemporaryDir *storeFolder = nullptr;
}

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

std::string settingsStorePath()
{
    return storeFolder->filePath("settings.ini").toStdString();
}

void clearSettings()
{
    UserDefaults::standardUserDefaults().removeAllKeys();
}
} // namespace guitest

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    Application application(argc, argv);
    QTemporaryDir folder;
    storeFolder = &folder;
    UserDefaults::useStore(QString::fromStdString(guitest::settingsStorePath()));
    int result = RUN_ALL_TESTS();
    return result;
}
