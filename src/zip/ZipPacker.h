#pragma once

#include "platform/foundation/PoolResult.h"
#include "zip/ZipArchive.h"
#include "zip/ZipDeflate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <deque>
#include <optional>

// Fills an archive with entries, working on every core: small files are read and
// compressed whole, in batches, on a pool of threads; a long file is read in chunks
// on the calling thread and its chunks compressed on the pool; the results are written
// to the archive in entry order as they are done. A bounded number of bytes waits at
// any time, so memory stays small whatever the files' size. Only regular files and
// folders are read, never through a symbolic link; the first entry that cannot be
// read stops the work.
class ZipPacker {
public:
    // What stopped the work: the entry that could not be read (its full path), or the
    // archive that could not be written (a null path).
    struct Failure {
        QString unreadablePath;
    };

    ZipPacker(ZipArchive& archive, const QByteArray& password);
    ~ZipPacker();
    ZipPacker(const ZipPacker&) = delete;
    ZipPacker& operator=(const ZipPacker&) = delete;

    // Adds each entry (a folder's name ends in "/") from `folder` joined with its name.
    std::optional<Failure> pack(const QString& folder, const QStringList& entryNames);

    // The whole archive: the entries packed into the freshly created, empty file at
    // `archivePath` (its descriptor taken over), the archive closed. On any failure
    // the partial archive is removed, so that none is left behind, and the answer says why.
    [[nodiscard]] static std::optional<Failure> writeArchive(int descriptor, const QString& archivePath,
                                                             const QByteArray& password, const QString& folder,
                                                             const QStringList& entryNames);

private:
    // An entry written in one piece: a folder, or a file read whole.
    struct WholeEntry {
        QString path;
        QByteArray name;
        std::optional<ZipArchive::Entry> header;  // known up front for a folder
        ZipDeflate::Piece piece;
    };
    // One write to the archive, in order: a batch of whole entries, or one chunk of a
    // long file (the first with the entry's header, the last only ending the entry).
    struct Step {
        ns::PoolResult<QList<WholeEntry>> batch;
        std::optional<ZipArchive::Entry> header;
        ns::PoolResult<ZipDeflate::Piece> chunk;
        bool endsEntry = false;
        qint64 waitingBytes = 0;
    };

    // Reads and compresses the batch; it ends early at an entry that cannot be read,
    // which is returned without a header.
    static QList<WholeEntry> packWhole(QList<WholeEntry> batch);
    std::optional<Failure> addChunks(int descriptor, const QString& path, ZipArchive::Entry header);
    void enqueueBatch();
    void enqueue(Step step);
    // Writes what waits until the limits hold again (everything with `all`).
    std::optional<Failure> writeWaiting(bool all);
    std::optional<Failure> writeStep(Step& step);
    [[nodiscard]] bool writeWhole(WholeEntry& entry);
    [[nodiscard]] bool writeChunk(Step& step);

    ZipArchive& archive_;
    QByteArray password_;
    QThreadPool pool_;
    QList<WholeEntry> batch_;
    qint64 batchBytes_ = 0;
    std::deque<Step> waiting_;
    qint64 waitingBytes_ = 0;
    // The long entry being written.
    quint64 entrySize_ = 0;
    quint32 entryCrc_ = 0;
    bool entryZip64_ = false;
};
