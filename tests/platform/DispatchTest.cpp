/*
 * Checks that Dispatch::async runs work off the main thread and that asyncOnMain brings a block
 * back to it, dropping a block whose context object is gone.
 */
#include "GuiTest.h"
#include "platform/Dispatch.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

TEST(Dispatch, BackgroundWorkHandsItsResultToTheMainThread)
{
    std::atomic<bool> ranInBackground{false};
    bool applied = false;
    bool appliedOnMain = false;
    Dispatch::async([&] {
        ranInBackground = QThread::currentThread() != QCoreApplication::instance()->thread();
        Dispatch::asyncOnMain([&] {
            applied = true;
            appliedOnMain = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
    });
    // The main-queue block can run only when the main event loop turns, which waitUntil provides.
    ASSERT_TRUE(guitest::waitUntil([&] { return applied; })) << "the main-queue block never ran";
    EXPECT_TRUE(ranInBackground);
    EXPECT_TRUE(appliedOnMain);
}

TEST(Dispatch, ResultsForAGoneContextAreDropped)
{
    auto *tab = new QObject;
    QPointer<QObject> context(tab);
    QObject kept;
    bool droppedRan = false;
    bool keptRan = false;
    Dispatch::asyncOnMain([&] { droppedRan = true; }, context);
    Dispatch::asyncOnMain([&] { keptRan = true; }, QPointer<QObject>(&kept));
    // The tab is deleted before any event loop runs, so its context is null when its block comes
    // up.
    delete tab;
    ASSERT_TRUE(guitest::waitUntil([&] { return keptRan; }));
    EXPECT_FALSE(droppedRan);
}
