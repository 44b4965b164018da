#include "editor/EditorDocument.h"

#include "app/FileManage.h"
#include "editor/SideFileRecord.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"
#include "viewer/encoding/PickEncodingOperation.h"

void EditorDocument::open(const QString& path, const DecodedFile& file)
{
    path_ = path;
    file_ = file;
    history_.setCap(SnapshotHistory::capForFileSize(FileManage::getFileSize(path)));
}

// Snapshots.

void EditorDocument::resetSnapshots(const TextEditSavePoint& current)
{
    history_.reset(current);
}

bool EditorDocument::change(const TextEditSavePoint& changed)
{
    return history_.record(changed);
}

std::optional<TextEditSavePoint> EditorDocument::undo()
{
    return history_.undo();
}

std::optional<TextEditSavePoint> EditorDocument::redo()
{
    return history_.redo();
}

void EditorDocument::restored()
{
    history_.restored();
}

// Saving.

QString EditorDocument::writableText(const QString& text)
{
    return text.isNull() ? QString(0, QChar()) : text;
}

// Always in the encoding the text was read with, so that the file comes back as it was
// read; `written` receives the file as now on disk, for the next save to start from.
EditorDocument::SaveResult EditorDocument::write(const QString& path, const QString& text, DecodedFile* written) const
{
    if (!file_.encoding || path.isEmpty())
        return SaveResult::NoEncoding;
    if (PickEncodingOperation::encodeText(text, file_, path, written))
        return SaveResult::Saved;
    const std::optional<ns::FileAttributes> there = ns::FileAttributes::ofItemAtPath(path);
    return there && there->isSymbolicLink() ? SaveResult::LinkAtPath : SaveResult::NotWritten;
}

EditorDocument::SaveResult EditorDocument::save(const TextEditSavePoint& current)
{
    return saveAs(path_, current);
}

EditorDocument::SaveResult EditorDocument::saveAs(const QString& path, const TextEditSavePoint& current)
{
    DecodedFile written;
    const SaveResult result = write(path, writableText(current.textContent()), &written);
    if (result != SaveResult::Saved)
        return result;
    path_ = path;
    file_ = written;
    history_.reset(current);
    return result;
}

EditorDocument::SaveResult EditorDocument::saveCopy(const QString& path, const TextEditSavePoint& current)
{
    const SaveResult result = write(path, writableText(current.textContent()), nullptr);
    if (result == SaveResult::Saved)
        history_.reset(current);
    return result;
}

// A name that would leave the folder, or that the list would hide, is refused; without an
// extension it takes the file's own; with one it must be a type the editor writes.
EditorDocument::SaveAsTarget EditorDocument::saveAsTarget(const QString& typed) const
{
    SaveAsTarget target;
    target.refusal = ns::TypedName::check(typed, ns::TypedName::Slash::Refused);
    if (target.refusal != TypedPath::Refusal::None)
        return target;
    target.name = typed;
    if (ns::PathString::pathExtension(typed).isEmpty()) {
        target.name = typed + QLatin1Char('.') + ns::PathString::pathExtension(path_);
    } else if (!FileManage::isDocumentFile(typed) && !FileManage::isSupportEdit(typed)) {
        target.status = SaveAsTarget::Status::NotEditable;
        return target;
    }
    const TypedPath::Resolution resolved =
        TypedPath::resolve(ns::PathString::deletingLastPathComponent(path_), target.name, TypedPath::Slash::Refused);
    if (!resolved) {
        target.refusal = resolved.refusal;
        return target;
    }
    target.path = *resolved;
    target.status = FileManage::isFileExists(target.path) ? SaveAsTarget::Status::Taken : SaveAsTarget::Status::Free;
    return target;
}

// The side file.

bool EditorDocument::autosave(const QString& text, AutoSaveWriter::Finished finished)
{
    const QString path = claimSidePath();
    if (path.isEmpty())
        return false;
    writer_.write({text, path, path_, file_.encoding}, std::move(finished));
    return true;
}

QString EditorDocument::autosaveNow(const QString& text)
{
    const QString path = claimSidePath();
    if (!path.isEmpty() && writer_.writeNow({text, path, path_, file_.encoding}))
        return path;
    NSLOG(QStringLiteral("The unsaved changes could not be kept in the side file."));
    return QString();
}

// The side file this document, or an earlier one, wrote for the file while the record
// still vouches for it; else "%@.temp" beside the file, unless that is the file itself or
// a file the app did not write: then the first free name of the unique-name rule.
QString EditorDocument::claimSidePath()
{
    if (ownsSideFile_ && !isStillOwnSideFile())
        ownsSideFile_ = false;
    if (!sidePath_.isEmpty() && ownsSideFile_)
        return sidePath_;
    if (path_.isEmpty())
        return QString();
    if (sidePath_.isEmpty()) {
        if (const std::optional<QString> earlier = SideFileRecord::sideFileOf(path_)) {
            sidePath_ = *earlier;
            ownsSideFile_ = true;
            return sidePath_;
        }
    }
    const QString wanted = sidePath_.isEmpty()
                             ? ns::StringFormat::with(QStringLiteral("%@.temp"), ns::PathString::deletingPathExtension(path_))
                             : sidePath_;
    // Recorded before anything is written, so that whatever a crash leaves is known as ours;
    // the first write makes the file.
    const QString claimed = FileManage::newFilePathForCreateFileAtPath(wanted);
    if (claimed.isEmpty())
        return QString();
    SideFileRecord::reserve(path_, claimed);
    sidePath_ = claimed;
    ownsSideFile_ = true;
    return claimed;
}

// A file put in the side file's place since the last write is someone else's. While a
// write runs, the record catches up only when it ends.
bool EditorDocument::isStillOwnSideFile() const
{
    return writer_.isWriting() || SideFileRecord::vouchesFor(sidePath_);
}

void EditorDocument::discardSideFile()
{
    if (ownsSideFile_ && !sidePath_.isEmpty() && isStillOwnSideFile())
        writer_.discard(sidePath_);
    ownsSideFile_ = false;
}

bool EditorDocument::followMove(const QString& from, const QString& to, const QHash<QString, QString>& movedSideFiles)
{
    const std::optional<QString> moved = SideFileRecord::pathAfterMove(path_, from, to);
    if (!moved)
        return false;
    path_ = *moved;
    if (!sidePath_.isEmpty())
        sidePath_ = movedSideFiles.value(sidePath_, SideFileRecord::pathAfterMove(sidePath_, from, to).value_or(sidePath_));
    return true;
}

// The reload in another encoding.

void EditorDocument::reload(const EncodeObj& encode, EncodingReload::Loaded loaded)
{
    reload_.start(path_, encode, std::move(loaded));
}

void EditorDocument::takeReloaded(const DecodedFile& file, const TextEditSavePoint& shown)
{
    file_ = file;
    if (history_.isChanged())
        history_.recordReload(shown);
    else
        history_.reset(shown);
}
