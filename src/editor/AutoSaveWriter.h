#pragma once

#include "viewer/EncodeObj.h"

#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Writes the autosave side file on one-off threads, one write at a time, the newest
// text last. Everything a write needs is given to it by value. A discard bumps the
// generation: a write still running when the side file is discarded removes what it
// wrote, and one that has not started yet writes nothing, so a deleted side file stays
// deleted. The writes outlive the writer; their reports come back on the main thread
// only while it lives. Called on the main thread.
class AutoSaveWriter {
public:
    using Finished = std::function<void(bool written)>;

    AutoSaveWriter();
    ~AutoSaveWriter();
    AutoSaveWriter(const AutoSaveWriter&) = delete;
    AutoSaveWriter& operator=(const AutoSaveWriter&) = delete;

    // On a thread of its own; `finished` runs on the main thread unless the side file was
    // discarded meanwhile.
    void write(const QString& text, const QString& path, const std::optional<EncodeObj>& encoding, Finished finished);
    // At once, after any write still running.
    bool writeNow(const QString& text, const QString& path, const std::optional<EncodeObj>& encoding);
    // Removes the side file now and whatever a running write makes of it.
    void discard(const QString& path);

    bool isWriting() const;

private:
    struct Shared {
        QMutex mutex;                        // one write at a time
        std::atomic<quint64> generation = 0;  // raised by every discard
        quint64 lastTicket = 0;              // main thread only
        quint64 writtenTicket = 0;           // under the mutex
        std::atomic<int> running = 0;
        std::atomic<bool> writerAlive = true;
    };

    // Under the mutex: writes unless a newer text was written or the file was discarded.
    static bool writeIfCurrent(Shared& shared, quint64 ticket, quint64 generation, const QString& text,
                               const QString& path, const std::optional<EncodeObj>& encoding, bool* stale);

    std::shared_ptr<Shared> shared_;
};
