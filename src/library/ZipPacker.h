#pragma once

#include "library/ZipArchive.h"
#include "library/ZipDeflate.h"

#include <QFile>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <deque>
#include <optional>

// Fills an archive with entries, compressing on every core: the files are read in
// order on the calling thread, their data (a small file whole, a long one in chunks)
// is compressed on a pool of threads, and the results are written to the archive in
// entry order as they are done. A bounded number of bytes waits at any time, so memory
// stays small whatever the files' size. Only regular files and folders are read,
// never through a symbolic link; the first file that cannot be read stops the work.
class ZipPacker {
public:
    // What stopped the work: the file that could not be read (its full path), or the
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

private:
    // One write to the archive, in order: an entry's header with its first data, more
    // data, and the end of the entry.
    struct Step {
        std::optional<ZipArchive::Entry> header;
        QFuture<ZipDeflate::Piece> piece;  // none for the step that only ends a chunked entry
        bool endsEntry = false;
        bool chunked = false;
        qint64 waitingBytes = 0;
    };

    std::optional<Failure> addFolder(const QString& path, const QByteArray& name);
    std::optional<Failure> addFile(const QString& path, const QByteArray& name);
    std::optional<Failure> addChunks(QFile& file, const QString& path, ZipArchive::Entry header);
    void enqueue(Step step);
    // Writes what waits until the limits hold again (everything with `all`).
    [[nodiscard]] bool writeWaiting(bool all);
    [[nodiscard]] bool writeStep(Step& step);

    ZipArchive& archive_;
    QByteArray password_;
    QThreadPool pool_;
    std::deque<Step> waiting_;
    qint64 waitingBytes_ = 0;
    // The chunked entry being written.
    quint64 entrySize_ = 0;
    quint32 entryCrc_ = 0;
    bool entryZip64_ = false;
};
