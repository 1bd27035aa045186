/*
 * Both functions go through the application object: without one, no thread counts as the
 * user-interface thread and a queued function is dropped.
 */
#include "platform/ui/UiThread.h"

#include <QCoreApplication>
#include <QThread>

bool IsUiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void RunOnUiThread(std::function<void()> fn)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}
