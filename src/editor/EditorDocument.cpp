#include "editor/EditorDocument.h"

#include "app/FileManage.h"
#include "editor/SideFileName.h"
#include "editor/SideFileRecord.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/TextSizeLimit.h"
#include "encoding/UniversalCharsetDetector.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/LargeBlocks.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"

void EditorDocument::open(const QString& path, const DecodedFile& file)
{
    path_ = path;
    fileTextCopy_.stop();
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
    using EncodeResult = PickEncodingOperation::EncodeResult;
    switch (PickEncodingOperation::encodeText(text, file_, path, written)) {
    case EncodeResult::Written:
        return SaveResult::Saved;
    case EncodeResult::DoesNotConvert:
        return SaveResult::DoesNotConvert;
    case EncodeResult::LinkAtPath:
        return SaveResult::LinkAtPath;
    case EncodeResult::DiskFull:
        return SaveResult::DiskFull;
    case EncodeResult::NotRegularFile:
    case EncodeResult::NotWritten:
        break;
    }
    return SaveResult::NotWritten;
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
    // Under its new name the document's side file is named after it.
    if (path != path_) {
        discardSideFile();
        sidePath_.clear();
    }
    path_ = path;
    file_ = written;
    keepFileTextApart();
    history_.reset(current);
    return result;
}

// The file's text as written is the editor's text: the editor's next key would copy it
// whole to keep the two apart, a pause in the typing of a large text. A worker makes that
// copy now, while the user has yet to type; a key before it ends makes its own as before.
void EditorDocument::keepFileTextApart()
{
    constexpr qsizetype quickToCopy = 1 << 20;
    if (file_.text.size() < quickToCopy) {
        fileTextCopy_.stop();
        return;
    }
    const QString shared = file_.text;
    auto copyOf = [shared](std::stop_token) {
        QString copy = ns::LargeBlocks::textWithRoomFor(shared.size());
        copy.append(shared);
        return copy;
    };
    auto keep = [this, kept = shared.constData()](QString copy) {
        if (file_.text.constData() == kept)
            file_.text = std::move(copy);
    };
    fileTextCopy_.start<QString>(std::move(copyOf), std::move(keep));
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
    writer_.write({EditedText(file_, text), path, path_}, std::move(finished));
    return true;
}

QString EditorDocument::autosaveNow(const QString& text)
{
    const QString path = claimSidePath();
    if (!path.isEmpty() && writer_.writeNow({EditedText(file_, text), path, path_}))
        return path;
    NSLOG(QStringLiteral("The unsaved changes could not be kept in the side file."));
    return QString();
}

// The side file this document wrote while the record still vouches for it; else a name
// an earlier editor reserved and never wrote; else "%@.temp" beside the file, unless that
// is the file itself or a file the app did not write, or holds an earlier editor's text:
// then the first free name of the unique-name rule.
QString EditorDocument::claimSidePath()
{
    if (ownsSideFile_ && !isStillOwnSideFile())
        ownsSideFile_ = false;
    if (!sidePath_.isEmpty() && ownsSideFile_)
        return sidePath_;
    if (path_.isEmpty())
        return QString();
    if (sidePath_.isEmpty()) {
        if (const std::optional<QString> reserved = reservedSideFile()) {
            sidePath_ = *reserved;
            ownsSideFile_ = true;
            return sidePath_;
        }
    }
    const QString wanted = sidePath_.isEmpty() ? SideFileName::wantedFor(path_) : sidePath_;
    // Recorded before anything is written, so that whatever a crash leaves is known as ours;
    // the first write makes the file.
    const QString claimed = FileManage::newFilePathForCreateFileAtPath(wanted);
    if (claimed.isEmpty() || !SideFileName::isSideFileOf(path_, claimed))
        return QString();
    SideFileRecord::reserve(path_, claimed);
    sidePath_ = claimed;
    ownsSideFile_ = true;
    return claimed;
}

std::optional<QString> EditorDocument::reservedSideFile() const
{
    for (const SideFileRecord::SideFile& side : SideFileRecord::sideFilesOf(path_)) {
        if (!side.holdsText)
            return side.path;
    }
    return std::nullopt;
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
        writer_.discard(path_, sidePath_);
    ownsSideFile_ = false;
}

bool EditorDocument::followMove(const QString& from, const QString& to, const QHash<QString, QString>& movedSideFiles)
{
    const std::optional<QString> moved = SideFileRecord::pathAfterMove(path_, from, to);
    if (!moved)
        return false;
    path_ = *moved;
    if (sidePath_.isEmpty())
        return true;
    sidePath_ = movedSideFiles.value(sidePath_, SideFileRecord::pathAfterMove(sidePath_, from, to).value_or(sidePath_));
    // A write that ended just as the app moved the folder could not take its file into the
    // record: what lies there is this document's last write.
    if (ownsSideFile_ && ns::FileAttributes::ofItemAtPath(sidePath_))
        SideFileRecord::vouch(path_, sidePath_);
    return true;
}

// The text an earlier editor kept.

QString EditorDocument::keptSideFile() const
{
    if (path_.isEmpty())
        return QString();
    for (const SideFileRecord::SideFile& side : SideFileRecord::sideFilesOf(path_)) {
        if (side.holdsText && !(ownsSideFile_ && side.path == sidePath_))
            return side.path;
    }
    return QString();
}

void EditorDocument::readKeptText(const QString& sidePath, EncodingReload::Loaded loaded)
{
    keptRead_.startReading([sidePath, encoding = file_.encoding] { return decodeKeptText(sidePath, encoding); },
                           std::move(loaded));
}

// The side file was written in the encoding of the editor that wrote it: the file's,
// unless that editor read it in another. A reading that leaves bytes over gives way to
// the detected one.
std::optional<DecodedFile> EditorDocument::decodeKeptText(const QString& sidePath,
                                                          const std::optional<EncodeObj>& encoding)
{
    const std::optional<QByteArray> bytes = ns::RegularFile::readAll(sidePath, TextSizeLimit::maximumTextBytes);
    if (!bytes)
        return std::nullopt;
    const std::optional<DecodedFile> inFileEncoding = PickEncodingOperation::decodeBytes(encoding, *bytes);
    if (inFileEncoding && inFileEncoding->droppedTail.isEmpty())
        return inFileEncoding;
    const std::optional<EncodeObj> detected = PickEncodingOperation::checkEncodeForBytes(*bytes, UniversalCharsetDetector());
    const std::optional<DecodedFile> asDetected = PickEncodingOperation::decodeBytes(detected, *bytes);
    return asDetected && asDetected->droppedTail.isEmpty() ? asDetected : inFileEncoding;
}

void EditorDocument::takeKeptText(const QString& sidePath, const TextEditSavePoint& shown)
{
    history_.recordReload(shown);
    adoptSideFile(sidePath);
}

void EditorDocument::adoptSideFile(const QString& sidePath)
{
    if (!SideFileName::isSideFileOf(path_, sidePath))
        return;
    sidePath_ = sidePath;
    ownsSideFile_ = true;
}

void EditorDocument::discardKeptText(const QString& sidePath)
{
    if (SideFileName::isSideFileOf(path_, sidePath))
        SideFileRecord::removeVouched(sidePath);
}

// The reload in another encoding.

void EditorDocument::reload(const EncodeObj& encode, EncodingReload::Loaded loaded)
{
    reload_.start(path_, encode, std::move(loaded));
}

void EditorDocument::takeReloaded(const DecodedFile& file, const TextEditSavePoint& shown)
{
    fileTextCopy_.stop();
    file_ = file;
    if (history_.isChanged())
        history_.recordReload(shown);
    else
        history_.reset(shown);
}
