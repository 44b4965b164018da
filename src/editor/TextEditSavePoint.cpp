/*
 * Builds undo snapshots from a text view. savePointWithTextView takes the view's shared text
 * snapshot and its selection, and remembers the view. savePointToDiskWithTextView instead writes
 * the whole text to a file in the caches tmp folder, named by the current time, and keeps a
 * snapshot made from that file's path.
 */
#include "editor/TextEditSavePoint.h"

#include "app/FileManage.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/TextView.h"

#include <QDateTime>

ui::TextView* TextEditSavePoint::saveTextView() const
{
    return saveTextView_;
}

void TextEditSavePoint::setSaveTextView(ui::TextView* view)
{
    saveTextView_ = view;
}

TextEditSavePoint TextEditSavePoint::savePointWithTextView(ui::TextView* textView)
{
    TextEditSavePoint point;
    // With no view, the point stays default-built: no text, no selection and no remembered view.
    if (!textView)
        return point;
    point.initSavePointWithTextView(*textView);
    point.saveTextView_ = textView;
    return point;
}

void TextEditSavePoint::initSavePointWithTextView(const ui::TextView& textView)
{
    selectRange_ = textView.selectedRange();
    textContent_ = textView.textSnapshot();
}

TextEditSavePoint TextEditSavePoint::savePointToDiskWithTextView(const ui::TextView& textView)
{
    TextEditSavePoint point;
    point.selectRange_ = textView.selectedRange();
    // The folder is created if it is missing, so the atomic write has somewhere to go.
    const QString folder = FileManage::getCachesRootFilePath(QStringLiteral("tmp"));
    FileManage::createFolderIfNotExisting(folder);
    const QString path = ns::PathString::appendingPathComponent(folder, getCurrentFileName());
    // A failed write is only logged; the point is still returned and names the path.
    if (!ns::AtomicFile::write(path, textView.text().toUtf8()))
        NSLOG(QStringLiteral("Save point failed."));
    point.textContent_ = ui::TextSnapshot(path);
    return point;
}

QString TextEditSavePoint::getCurrentFileName()
{
    // The name is the local time down to the millisecond, so points written in different
    // milliseconds get different files.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}
