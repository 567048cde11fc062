#pragma once
// The two queues of work: a background queue (Qt's global thread pool) for long
// computations, and the main queue, where results go back to the views.
#include <QObject>
#include <QPointer>

#include <functional>

class Dispatch
{
public:
    // Runs the block on a thread of the background queue.
    static void async(std::function<void()> block);
    // Runs the block later on the main thread, after the events already queued.
    static void asyncOnMain(std::function<void()> block);
    // The same, but the block is dropped when the context object is gone by then (a
    // closed tab's view, say). Take the QPointer on the main thread, before the
    // background work starts, and hand it on.
    static void asyncOnMain(std::function<void()> block, const QPointer<QObject> &context);
};
