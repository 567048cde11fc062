#pragma once
// The main window as the program shows it after start-up, worked through its own
// buttons: the open panel and the alerts are answered by the test stand-ins, and a
// pattern run is waited for through the console line.
#include "GuiTest.h"
#include "ScriptedAlerts.h"
#include "ScriptedFilePanel.h"
#include "app/AppDelegate.h"
#include "app/BasicVTKView.h"
#include "app/CurrentTabViewContentView.h"
#include "platform/Application.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QTabWidget>
#include <QTest>
#include <QThreadPool>
#include <vtkActorCollection.h>
#include <vtkRenderer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace apptest
{
class MainWindowRoad : public testing::Test
{
protected:
    void SetUp() override
    {
        guitest::clearSettings();
        app = std::make_unique<AppDelegate>();
        app->applicationDidFinishLaunching();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->getWindow()));
    }
    void TearDown() override
    {
        // A run still computing finishes before its controller goes.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        app.reset();
    }

    std::string console() const { return app->getConsoleTextField()->text().toStdString(); }
    QTabWidget *tabs() const { return app->getCurrentTabView(); }
    CurrentTabViewContentView *selected() const { return app->selectedContentView(); }

    // Presses Open with the panel answering the path (cancelled without one).
    void open(std::optional<std::string> path)
    {
        panel.choose(std::move(path));
        QTest::mouseClick(app->getOpenFileButton(), Qt::LeftButton);
    }

    // Presses Generate and waits for the run's last word in the console line.
    ::testing::AssertionResult generate()
    {
        QTest::mouseClick(app->getGeneratePatternButton(), Qt::LeftButton);
        return waitForRunEnd();
    }
    ::testing::AssertionResult waitForRunEnd()
    {
        if (guitest::waitUntil([&] { return finished(); }, 60000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the run did not end; console line: " << console();
    }
    bool finished() const
    {
        return console() == "Pattern generated successfully." ||
               console() == "No pattern: the model has no faces to unfold.";
    }

    // The actors in a tab's 3D view.
    static int actorsShown(CurrentTabViewContentView *tab)
    {
        return tab->getLeftView()->getRenderer()->GetActors()->GetNumberOfItems();
    }

    ScriptedFilePanel panel;
    ScriptedAlerts alerts;
    std::unique_ptr<AppDelegate> app;
};

// Holds the background queue while it lives: work dispatched meanwhile waits until it
// is released (or the holder goes), so a test can look at the window while a run is
// under way, however fast the run would be.
class BackgroundQueueHold
{
public:
    BackgroundQueueHold() : pool(QThreadPool::globalInstance()), savedThreads(pool->maxThreadCount())
    {
        pool->waitForDone();
        pool->setMaxThreadCount(1);
        pool->start([this] {
            started.release();
            gate.acquire();
        });
        started.acquire();
    }
    ~BackgroundQueueHold()
    {
        release();
        pool->waitForDone();
        pool->setMaxThreadCount(savedThreads);
    }
    void release()
    {
        if (!released)
            gate.release();
        released = true;
    }

private:
    QThreadPool *pool;
    int savedThreads;
    QSemaphore started;
    QSemaphore gate;
    bool released = false;
};
} // namespace apptest
