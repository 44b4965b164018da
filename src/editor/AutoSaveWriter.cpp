/*
 * Queues autosave writes of a side file onto a worker thread, with one running and at most one
 * waiting. Tickets order the requests, so a write older than one already written is dropped. The
 * generation, raised by discard, makes queued and running writes stale. All writing happens in
 * writeIfCurrent under the shared mutex, called from the worker and from writeNow. The worker
 * reports through ended on the main thread, and ended starts the waiting request. The threads also
 * hold Shared, so it outlives the writer.
 */
#include "editor/AutoSaveWriter.h"

#include "editor/ExclusiveFile.h"
#include "editor/SideFileName.h"
#include "editor/SideFileRecord.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/FileRemoval.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"

#include <QMutexLocker>

AutoSaveWriter::AutoSaveWriter(Write write) : shared_(std::make_shared<Shared>())
{
    shared_->write = std::move(write);
}

AutoSaveWriter::~AutoSaveWriter()
{
    // Marks the writer gone, so ended neither reports nor starts anything; the thread is detached
    // rather than joined, so destruction does not wait for it.
    shared_->writerAlive = false;
    shared_->waiting.reset();
    if (shared_->thread.joinable())
        shared_->thread.detach();
}

void AutoSaveWriter::setWrite(Write write)
{
    Q_ASSERT(!isWriting());
    shared_->write = std::move(write);
}

// The first write makes the side file whole or not at all, and never over another file;
// later ones replace it atomically.
AutoSaveWriter::Write AutoSaveWriter::defaultWrite()
{
    return [](const EditedText& text, const QString& path) {
        const std::optional<ns::BytePieces> bytes = text.textBytes();
        if (!bytes) {
            NSLOG(QStringLiteral("The unsaved text cannot be written in the file's encoding."));
            return false;
        }
        if (ns::FileAttributes::itemExists(path))
            return ns::AtomicFile::writeFile(path, *bytes) == ns::AtomicFile::Result::Written;
        return ExclusiveFile::create(path, *bytes);
    };
}

// A first write that failed made nothing: its name goes back; a side file that holds an
// earlier text, and anything that is not the app's, stay.
void AutoSaveWriter::releaseReservation(const QString& path)
{
    if (!ns::FileAttributes::itemExists(path) && SideFileRecord::vouchesFor(path))
        SideFileRecord::forget(path);
}

bool AutoSaveWriter::writeIfCurrent(Shared& shared, quint64 ticket, quint64 generation, const Job& job, bool* stale)
{
    const QMutexLocker lock(&shared.mutex);
    *stale = shared.generation != generation || ticket < shared.writtenTicket;
    if (*stale || !SideFileName::isSideFileOf(job.document, job.path))
        return false;
    const bool written = shared.write(job.text, job.path);
    // Recorded even when the write fails, so older requests still count as stale.
    shared.writtenTicket = ticket;
    if (shared.generation != generation) {
        // Discarded while it was written: what it made goes too.
        ns::FileRemoval::removeFile(job.path);
        SideFileRecord::forget(job.path);
        *stale = true;
    } else if (written) {
        SideFileRecord::vouch(job.document, job.path);
    } else {
        releaseReservation(job.path);
    }
    return written;
}

void AutoSaveWriter::write(Job job, Finished finished)
{
    // Only the newest waiting request is kept; a request it replaces never runs, and its finished
    // never fires.
    Request request{std::move(job), std::move(finished), ++shared_->lastTicket};
    if (shared_->running) {
        shared_->waiting = std::move(request);
        return;
    }
    start(shared_, std::move(request));
}

void AutoSaveWriter::start(const std::shared_ptr<Shared>& shared, Request request)
{
    shared->running = true;
    const quint64 generation = shared->generation;
    // The thread holds its own shared_ptr, so Shared lives until the thread ends even if the
    // writer is gone.
    shared->thread = std::thread([shared, generation, request = std::move(request)] {
        bool stale = false;
        const bool written = writeIfCurrent(*shared, request.ticket, generation, request.job, &stale);
        ns::onMainThread([shared, request, written, stale] { ended(shared, request, written, stale); });
    });
}

// On the main thread, once the write's thread has nothing left to do but end.
void AutoSaveWriter::ended(const std::shared_ptr<Shared>& shared, const Request& request, bool written, bool stale)
{
    if (shared->thread.joinable())
        shared->thread.join();
    shared->running = false;
    // Stale writes report nothing, just as for a discard or a newer text.
    if (!stale && shared->writerAlive && request.finished)
        request.finished(written);
    if (shared->waiting && shared->writerAlive) {
        Request next = std::move(*shared->waiting);
        shared->waiting.reset();
        start(shared, std::move(next));
    }
}

bool AutoSaveWriter::writeNow(const Job& job)
{
    bool stale = false;
    // A fresh ticket makes any request with an earlier one stale; the mutex makes this call wait
    // for a running write.
    return writeIfCurrent(*shared_, ++shared_->lastTicket, shared_->generation, job, &stale);
}

void AutoSaveWriter::discard(const QString& document, const QString& path)
{
    // Raised before the removal, so a write running now finds the changed generation afterwards
    // and removes its own file.
    ++shared_->generation;
    shared_->waiting.reset();
    if (!SideFileName::isSideFileOf(document, path))
        return;
    ns::FileRemoval::removeFile(path);
    SideFileRecord::forget(path);
}

bool AutoSaveWriter::isWriting() const
{
    return shared_->running || shared_->waiting;
}

void AutoSaveWriter::waitForWrites()
{
    // Waits on the main thread until isWriting turns false, which happens only after each posted
    // ended call has run.
    ns::MainThread::waitUntil([this] { return !isWriting(); });
}
