#include "editor/AutoSaveWriter.h"

#include "platform/foundation/MainThread.h"
#include "viewer/PickEncodingOperation.h"

#include <QFile>
#include <QMutexLocker>

#include <thread>

AutoSaveWriter::AutoSaveWriter() : shared_(std::make_shared<Shared>()) {}

AutoSaveWriter::~AutoSaveWriter()
{
    shared_->writerAlive = false;
}

bool AutoSaveWriter::writeIfCurrent(Shared& shared, quint64 ticket, quint64 generation, const QString& text,
                                    const QString& path, const std::optional<EncodeObj>& encoding, bool* stale)
{
    const QMutexLocker lock(&shared.mutex);
    *stale = shared.generation != generation || ticket < shared.writtenTicket;
    if (*stale)
        return false;
    const bool written = PickEncodingOperation::encodeText(text, encoding, path);
    shared.writtenTicket = ticket;
    if (shared.generation != generation) {
        // Discarded while it was written: what it made goes too.
        QFile::remove(path);
        *stale = true;
    }
    return written;
}

void AutoSaveWriter::write(const QString& text, const QString& path, const std::optional<EncodeObj>& encoding,
                           Finished finished)
{
    const std::shared_ptr<Shared> shared = shared_;
    const quint64 ticket = ++shared->lastTicket;
    const quint64 generation = shared->generation;
    ++shared->running;
    std::thread([shared, ticket, generation, text, path, encoding, finished = std::move(finished)] {
        bool stale = false;
        const bool written = writeIfCurrent(*shared, ticket, generation, text, path, encoding, &stale);
        ns::onMainThread([shared, written, stale, finished] {
            --shared->running;
            if (!stale && shared->writerAlive && finished)
                finished(written);
        });
    }).detach();
}

bool AutoSaveWriter::writeNow(const QString& text, const QString& path, const std::optional<EncodeObj>& encoding)
{
    bool stale = false;
    return writeIfCurrent(*shared_, ++shared_->lastTicket, shared_->generation, text, path, encoding, &stale);
}

void AutoSaveWriter::discard(const QString& path)
{
    ++shared_->generation;
    QFile::remove(path);
}

bool AutoSaveWriter::isWriting() const
{
    return shared_->running > 0;
}
