#pragma once

#include "app/TypedPath.h"
#include "editor/AutoSaveWriter.h"
#include "editor/EncodingReload.h"
#include "editor/SnapshotHistory.h"
#include "editor/TextEditSavePoint.h"
#include "encoding/DecodedFile.h"
#include "encoding/EncodeObj.h"
#include "platform/foundation/BackgroundJob.h"

#include <QHash>
#include <QString>

#include <optional>

// The file an editor edits, apart from any screen: its path; its text as it was decoded,
// kept whole with what a save needs to give the file back as it was read (the encoding,
// the byte-order mark, the line breaks, the bytes read); the undo snapshots; the autosave
// side file with its record; and the reload in another encoding. Every write goes through
// the encoding layer in the encoding the text was read with, atomically and never through
// a link. The screen hands it snapshots of the text as edited and shows what comes back.
// Main thread only.
class EditorDocument {
public:
    enum class SaveResult {
        Saved,
        NoEncoding,      // nothing can be written without one, nor without a path
        DoesNotConvert,  // the encoding cannot hold every character of the text
        LinkAtPath,      // a symbolic link is never written through
        DiskFull,
        NotWritten,  // any other failure of the write (no folder there, not a regular file...)
    };

    // Where a Save As of a typed name would write.
    struct SaveAsTarget {
        enum class Status { Free, Taken, Refused, NotEditable };
        Status status = Status::Refused;
        QString name;  // as typed, with the file's own extension when it had none
        QString path;  // when Free or Taken
        TypedPath::Refusal refusal = TypedPath::Refusal::None;
    };

    EditorDocument() = default;
    EditorDocument(const EditorDocument&) = delete;
    EditorDocument& operator=(const EditorDocument&) = delete;

    // The file as the hand-over gives it; the snapshot limit follows the file's size.
    void open(const QString& path, const DecodedFile& file);
    QString filePath() const { return path_; }
    const DecodedFile& file() const { return file_; }

    // The snapshots: more than one means changes that are not saved.
    const SnapshotHistory& snapshots() const { return history_; }
    bool isChanged() const { return history_.isChanged(); }
    // Loaded or saved: the one snapshot of the text as it now stands.
    void resetSnapshots(const TextEditSavePoint& current);
    // The text as edited; false when it was a restore's echo and is not recorded.
    bool change(const TextEditSavePoint& changed);
    [[nodiscard]] std::optional<TextEditSavePoint> undo();
    [[nodiscard]] std::optional<TextEditSavePoint> redo();
    // The snapshot undo or redo chose is now shown.
    void restored();

    // On success the text is the file's, and the one snapshot.
    SaveResult save(const TextEditSavePoint& current);
    SaveAsTarget saveAsTarget(const QString& typed) const;
    // The document goes on as the file at the path.
    SaveResult saveAs(const QString& path, const TextEditSavePoint& current);
    // Over another file, which takes the text; the document stays the file it was.
    SaveResult saveCopy(const QString& path, const TextEditSavePoint& current);

    // The side file: written on the writer's thread, `finished` on the main thread; false
    // at once when no side file can be claimed.
    bool autosave(const QString& text, AutoSaveWriter::Finished finished);
    // Written now: the side file's path, or empty when it could not be written.
    QString autosaveNow(const QString& text);
    // The side file goes, when it is still this document's.
    void discardSideFile();
    // The library moved the entry at `from` to `to`: when the file is at or below it, its
    // path follows, and so does the side file's, to where `movedSideFiles` (old path, new
    // path) says it went, else along with a moved folder. True when the file was there.
    bool followMove(const QString& from, const QString& to, const QHash<QString, QString>& movedSideFiles);
    QString sideFilePath() const { return sidePath_; }
    // The side file is this document's and the autosave writes it.
    bool ownsSideFile() const { return ownsSideFile_; }

    // Text an earlier editor of the file left in a side file (at a quit, in a crash, or
    // on a road that closed it): the side file of it written last, else empty. It is
    // never written over or removed without the user's word.
    QString keptSideFile() const;
    // Its text, read on a thread of its own and decoded in the file's encoding (else as
    // detected); `loaded` gets it, or nothing, on the main thread.
    void readKeptText(const QString& sidePath, EncodingReload::Loaded loaded);
    // Taken back and now shown: a change one undo away from the file's own text, and
    // its side file this document's own.
    void takeKeptText(const QString& sidePath, const TextEditSavePoint& shown);
    // A kept side file that holds nothing but the file's own text is taken as it is.
    void adoptSideFile(const QString& sidePath);
    // Discarded by the user: the side file goes, unless another file took its place.
    void discardKeptText(const QString& sidePath);
    bool isAutosaving() const { return writer_.isWriting(); }
    AutoSaveWriter& autoSaveWriter() { return writer_; }

    // The file read again in the encoding on a thread of its own; `loaded` gets it (or
    // nothing when it cannot be read or decoded) on the main thread.
    void reload(const EncodeObj& encode, EncodingReload::Loaded loaded);
    bool isReloading() const { return reload_.isRunning(); }
    // The reloaded file, now shown: unsaved edits stay one undo away, the reloaded text
    // being a change of its own; without them the file is as good as opened afresh.
    void takeReloaded(const DecodedFile& file, const TextEditSavePoint& shown);

    // The text as it is written: a null text is an empty file.
    static QString writableText(const QString& text);

private:
    SaveResult write(const QString& path, const QString& text, DecodedFile* written) const;
    QString claimSidePath();
    bool isStillOwnSideFile() const;
    // A name an earlier editor reserved and never wrote: nothing in it to keep.
    std::optional<QString> reservedSideFile() const;
    static std::optional<DecodedFile> decodeKeptText(const QString& sidePath, const std::optional<EncodeObj>& encoding);
    void keepFileTextApart();

    QString path_;
    DecodedFile file_;
    SnapshotHistory history_;
    // The side file: whether the file at sidePath_ is this document's, and its writer.
    QString sidePath_;
    bool ownsSideFile_ = false;
    AutoSaveWriter writer_;
    EncodingReload reload_;
    EncodingReload keptRead_;
    // After a save the file's text is the editor's own; the copy that keeps them apart.
    ns::BackgroundJob fileTextCopy_;
};
