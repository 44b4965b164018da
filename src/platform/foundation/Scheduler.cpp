/*
 * Keeps one process-wide queue of delayed work, keyed by due time and then by scheduling sequence,
 * with a clock that reads either an elapsed timer plus an offset or a virtual time moved only by
 * advance(). Calls made on other threads are posted again to the main thread. After each change to
 * the queue or the clock mode, armWakeUp sets one single-shot Qt timer for the earliest entry,
 * whose timeout runs runDueWork; in virtual time the timer is stopped and advance() runs the work
 * itself. Handles hold weak pointers to entries, and `queued` tells whether an entry can still
 * run.
 */
#include "platform/foundation/Scheduler.h"

#include "platform/foundation/MainThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace ns {

struct ScheduledEntry {
    // `due` and `sequence` together form the entry's queue key, so cancel() can erase it by key;
    // `queued` turns false once the entry is taken to run, cancelled or dropped.
    double due = 0;
    quint64 sequence = 0;
    Scheduler::Work work;
    Scheduler::Work dropped;
    bool queued = true;
};

namespace {

// advance() runs work due up to this much past its end, so rounding in summed seconds does not
// leave work that falls due at the end waiting.
constexpr double dueTolerance = 1e-9;

using QueueKey = std::pair<double, quint64>;

struct SchedulerState {
    bool virtualTime = false;
    double virtualNow = 0;
    QElapsedTimer realClock;
    double realOffset = 0;
    // Keys compare by time and then by sequence, so work due at the same time runs in the order it
    // was scheduled, and no two keys are equal.
    std::map<QueueKey, std::shared_ptr<ScheduledEntry>> queue;
    quint64 nextSequence = 0;
    QPointer<QTimer> wakeTimer;
};

SchedulerState& state()
{
    static SchedulerState instance;
    return instance;
}

double realNow(SchedulerState& s)
{
    // The real clock starts on its first reading, so real time counts from then, plus the offset.
    if (!s.realClock.isValid())
        s.realClock.start();
    return s.realOffset + double(s.realClock.nsecsElapsed()) / 1e9;
}

// The earliest entry due by `until` among those scheduled before `sequenceLimit`,
// taken out of the queue.
std::shared_ptr<ScheduledEntry> takeDue(double until, quint64 sequenceLimit)
{
    auto& queue = state().queue;
    // The entry found is returned right after erasing, so the invalidated iterator is never used
    // again.
    for (auto it = queue.begin(); it != queue.end() && it->first.first <= until; ++it) {
        // Entries with a sequence at or above the limit were scheduled after the turn began and
        // wait for a later turn.
        if (it->first.second >= sequenceLimit)
            continue;
        std::shared_ptr<ScheduledEntry> entry = it->second;
        queue.erase(it);
        entry->queued = false;
        return entry;
    }
    return nullptr;
}

// The one Qt timer of real time, owned by the application so that it goes with it.
QTimer* wakeTimer(void (*onTimeout)())
{
    SchedulerState& s = state();
    // Without a QCoreApplication no timer is made, and armWakeUp leaves real-time work unarmed.
    if (!s.wakeTimer && QCoreApplication::instance()) {
        s.wakeTimer = new QTimer(QCoreApplication::instance());
        s.wakeTimer->setSingleShot(true);
        s.wakeTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(s.wakeTimer, &QTimer::timeout, s.wakeTimer, onTimeout);
    }
    return s.wakeTimer;
}

} // namespace

double Scheduler::now()
{
    SchedulerState& s = state();
    return s.virtualTime ? s.virtualNow : realNow(s);
}

ScheduledCall Scheduler::performAfterDelay(double seconds, Work work)
{
    if (!MainThread::isCurrent()) {
        // The work is posted to the main thread and the caller gets an empty handle that cancel()
        // and isPending() ignore.
        MainThread::post([seconds, work = std::move(work)] { performAfterDelay(seconds, work); });
        return {};
    }
    // A negative delay counts as zero: the entry is due now, and armWakeUp starts the timer at 0
    // ms, so the work runs on a later turn of the loop.
    return schedule(now() + std::max(0.0, seconds), std::move(work), nullptr);
}

ScheduledCall Scheduler::performAt(double time, Work work)
{
    if (!MainThread::isCurrent()) {
        MainThread::post([time, work = std::move(work)] { performAt(time, work); });
        return {};
    }
    return schedule(std::max(now(), time), std::move(work), nullptr);
}

ScheduledCall Scheduler::schedule(double time, Work work, Work dropped)
{
    if (!MainThread::isCurrent()) {
        MainThread::post([time, work = std::move(work), dropped = std::move(dropped)] {
            schedule(time, work, dropped);
        });
        return {};
    }
    SchedulerState& s = state();
    auto entry = std::make_shared<ScheduledEntry>();
    entry->due = time;
    // The sequence is never reset, reset() included, so keys stay unique across resets.
    entry->sequence = s.nextSequence++;
    entry->work = std::move(work);
    entry->dropped = std::move(dropped);
    s.queue.emplace(QueueKey(entry->due, entry->sequence), entry);
    armWakeUp();
    return ScheduledCall(entry);
}

void Scheduler::cancel(const std::weak_ptr<ScheduledEntry>& weakEntry)
{
    if (!MainThread::isCurrent()) {
        MainThread::post([weakEntry] { cancel(weakEntry); });
        return;
    }
    const std::shared_ptr<ScheduledEntry> entry = weakEntry.lock();
    // Work that already ran, was cancelled or was dropped is left alone.
    if (!entry || !entry->queued)
        return;
    entry->queued = false;
    // The wake-up timer is not re-armed here; if it fires with nothing due, runDueWork only arms
    // it again.
    state().queue.erase(QueueKey(entry->due, entry->sequence));
}

bool Scheduler::isQueued(const std::weak_ptr<ScheduledEntry>& weakEntry)
{
    const std::shared_ptr<ScheduledEntry> entry = weakEntry.lock();
    return entry && entry->queued;
}

void Scheduler::useVirtualTime()
{
    SchedulerState& s = state();
    if (s.virtualTime)
        return;
    // Virtual time starts at the current real reading, so due times already set keep their
    // meaning.
    s.virtualNow = realNow(s);
    s.virtualTime = true;
    armWakeUp();
}

void Scheduler::useRealTime()
{
    SchedulerState& s = state();
    if (!s.virtualTime)
        return;
    // Real time resumes from the virtual clock: at virtual 12.5 the real clock then reads 12.5
    // plus the time elapsed since.
    s.realOffset = s.virtualNow;
    s.realClock.start();
    s.virtualTime = false;
    armWakeUp();
}

bool Scheduler::isVirtualTime()
{
    return state().virtualTime;
}

void Scheduler::advance(double seconds)
{
    SchedulerState& s = state();
    if (!s.virtualTime)
        return;
    const double end = s.virtualNow + std::max(0.0, seconds);
    // No sequence limit applies here, so work scheduled by a work that runs in this call also runs
    // if it falls due by the end.
    while (const std::shared_ptr<ScheduledEntry> entry = takeDue(end + dueTolerance,
                                                                 std::numeric_limits<quint64>::max())) {
        // The clock never goes back: from 10 with advance(5) and work due at 11 and 13, it reads
        // 11, then 13, then 15 at the end.
        s.virtualNow = std::max(s.virtualNow, entry->due);
        entry->work();
    }
    s.virtualNow = std::max(s.virtualNow, end);
}

void Scheduler::reset()
{
    SchedulerState& s = state();
    // The queue is moved out and emptied, and every entry is marked unqueued before any dropped
    // callback runs, so callbacks see all of them gone and may schedule new work into the empty
    // queue.
    auto dropped = std::move(s.queue);
    s.queue.clear();
    for (auto& [key, entry] : dropped)
        entry->queued = false;
    for (auto& [key, entry] : dropped) {
        if (entry->dropped)
            entry->dropped();
    }
    // The clock restarts at 0 in either mode; the choice of virtual or real time stays as it was.
    s.virtualNow = 0;
    s.realOffset = 0;
    s.realClock.start();
    armWakeUp();
}

// One turn of the real-time loop: what was due and queued when the turn began. The
// wake-up is armed before each work, so that a nested loop inside it (a blocking
// alert) still serves what falls due meanwhile.
void Scheduler::runDueWork()
{
    // Both the time and the sequence are taken once, so work scheduled during the turn, even with
    // zero delay, waits for the next turn and a work that reschedules itself cannot hold the loop.
    const double turn = now();
    const quint64 queuedBefore = state().nextSequence;
    while (const std::shared_ptr<ScheduledEntry> entry = takeDue(turn, queuedBefore)) {
        armWakeUp();
        entry->work();
    }
    armWakeUp();
}

void Scheduler::armWakeUp()
{
    SchedulerState& s = state();
    if (s.virtualTime || s.queue.empty()) {
        if (s.wakeTimer)
            s.wakeTimer->stop();
        return;
    }
    QTimer* timer = wakeTimer(&Scheduler::runDueWork);
    if (!timer)
        return;
    // The wait to the earliest key is rounded up to whole milliseconds and clamped to the int
    // range: 1.2 ms gives 2, and a past due time gives 0.
    const double wait = s.queue.begin()->first.first - realNow(s);
    timer->start(int(std::clamp(std::ceil(wait * 1000.0), 0.0, double(std::numeric_limits<int>::max()))));
}

} // namespace ns
