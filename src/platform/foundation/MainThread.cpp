/*
 * Runs work on the application's main thread and lets callers wait until posted work and
 * background jobs have finished. A startup hook settles the time zone and creates the receiver,
 * parented to the application, through which post delivers closures. postedNotYetRun counts
 * closures from post to the end of their run, and drain spins the event loop until that count and
 * BackgroundJob::runningCount both reach zero.
 */
#include "platform/foundation/MainThread.h"

#include "platform/foundation/BackgroundJob.h"
#include "platform/foundation/LocalTimeZone.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThreadReceiver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>

namespace ns {

namespace {

std::atomic<int> postedNotYetRun{0};

// Runs inside the construction of every application, on the main thread, once its event
// dispatcher exists and before any worker can post to it or read a local time.
void prepareMainThread()
{
    LocalTimeZone::settle();
    new MainThreadReceiver(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(prepareMainThread)

bool MainThread::isCurrent()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void MainThread::post(std::function<void()> work)
{
    MainThreadReceiver* receiver = MainThreadReceiver::current();
    if (!receiver) {
        NSLOG(QStringLiteral("MainThread: no application, work dropped"));
        return;
    }
    // Counted before posting, so drain never sees zero while this closure is still queued.
    ++postedNotYetRun;
    receiver->post([work = std::move(work)] {
        work();
        --postedNotYetRun;
    });
}

bool MainThread::waitUntil(const std::function<bool()>& condition, int boundMilliseconds)
{
    const QDeadlineTimer deadline(boundMilliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!condition())
            QThread::msleep(1);
    }
    return true;
}

bool MainThread::drain(int boundMilliseconds)
{
    return waitUntil([] { return postedNotYetRun.load() == 0 && BackgroundJob::runningCount() == 0; },
                     boundMilliseconds);
}

void onMainThread(std::function<void()> work)
{
    MainThread::post(std::move(work));
}

} // namespace ns
