/*
 * Posts blocks either to Qt's global thread pool or, queued on the application object, to the main
 * thread. An empty block, or no application, drops the call.
 */
#include "platform/Dispatch.h"

#include <QCoreApplication>
#include <QThreadPool>

void Dispatch::async(std::function<void()> block)
{
    if (block)
        QThreadPool::globalInstance()->start(std::move(block));
}

void Dispatch::asyncOnMain(std::function<void()> block)
{
    QObject *application = QCoreApplication::instance();
    if (!block || !application)
        return;
    // A queued call on the application object runs on the main thread.
    QMetaObject::invokeMethod(application, std::move(block), Qt::QueuedConnection);
}

void Dispatch::asyncOnMain(std::function<void()> block, const QPointer<QObject> &context)
{
    if (!block)
        return;
    // The context is checked on the main thread when the block runs, not when it is posted.
    asyncOnMain([block = std::move(block), context] {
        if (context)
            block();
    });
}
