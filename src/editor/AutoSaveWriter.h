#pragma once

#include "encoding/EditedText.h"

#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// Writes the autosave side file on a thread of its own, one write at a time. A write asked
// for while one runs waits and starts as soon as that one ends; a newer text asked for
// meanwhile takes its place. A discard bumps the generation: a write still running when
// the side file is discarded removes what it wrote, and one that has not started writes
// nothing, so a deleted side file stays deleted. Each written side file is vouched for in
// the side-file record; the first write makes the file whole or not at all, and when it
// fails its reserved name goes back. Nothing is written or removed but a side file of
// the job's document (SideFileName). The writes outlive the writer; their reports come
// back on the main thread only while it lives. Called on the main thread.
class AutoSaveWriter {
public:
    struct Job {
        EditedText text;   // in the document's encoding
        QString path;      // the side file
        QString document;  // the file it keeps the text of
    };
    using Finished = std::function<void(bool written)>;
    using Write = std::function<bool(const EditedText& text, const QString& path)>;

    explicit AutoSaveWriter(Write write = defaultWrite());
    ~AutoSaveWriter();
    AutoSaveWriter(const AutoSaveWriter&) = delete;
    AutoSaveWriter& operator=(const AutoSaveWriter&) = delete;

    // Now or once the running write ends; `finished` runs on the main thread unless the
    // text was outdated or the side file discarded first.
    void write(Job job, Finished finished);
    // At once, after any write still running.
    [[nodiscard]] bool writeNow(const Job& job);
    // Removes the document's side file now and whatever a running write makes of it.
    void discard(const QString& document, const QString& path);

    // How the text is written; before the first write.
    void setWrite(Write write);

    // A write runs or waits.
    bool isWriting() const;
    // Until every write asked for has ended and reported (the threads are joined).
    void waitForWrites();

    static Write defaultWrite();

private:
    struct Request {
        Job job;
        Finished finished;
        quint64 ticket = 0;
    };
    struct Shared {
        Write write;
        QMutex mutex;                        // one write at a time
        std::atomic<quint64> generation = 0;  // raised by every discard
        quint64 writtenTicket = 0;           // under the mutex
        // Main thread only:
        quint64 lastTicket = 0;
        std::thread thread;
        bool running = false;
        std::optional<Request> waiting;
        bool writerAlive = true;
    };

    static void start(const std::shared_ptr<Shared>& shared, Request request);
    static void ended(const std::shared_ptr<Shared>& shared, const Request& request, bool written, bool stale);
    // Under the mutex: writes unless a newer text was written or the file was discarded.
    [[nodiscard]] static bool writeIfCurrent(Shared& shared, quint64 ticket, quint64 generation, const Job& job, bool* stale);
    static void releaseReservation(const QString& path);

    std::shared_ptr<Shared> shared_;
};
