/*
 * Builds save points from a text view: one holds the view's selection and text snapshot in memory,
 * the other writes the text to a file in the caches' "tmp" folder and keeps that file's path.
 */
#include "editor/TextViewSavePoint.h"

#include "app/FileManage.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/TextView.h"

#include <QDateTime>

ui::TextView* TextViewSavePoint::saveTextView() const
{
    return saveTextView_;
}

void TextViewSavePoint::setSaveTextView(ui::TextView* view)
{
    saveTextView_ = view;
}

TextViewSavePoint TextViewSavePoint::savePointWithTextView(ui::TextView* textView)
{
    TextViewSavePoint point;
    // A null view gives an empty point with no view.
    if (!textView)
        return point;
    point.initSavePointWithTextView(*textView);
    // The view is set after filling, because initSavePointWithTextView does not keep it.
    point.saveTextView_ = textView;
    return point;
}

void TextViewSavePoint::initSavePointWithTextView(const ui::TextView& textView)
{
    setSelectRange(textView.selectedRange());
    setTextSnapshot(textView.textSnapshot());
}

TextViewSavePoint TextViewSavePoint::savePointToDiskWithTextView(const ui::TextView& textView)
{
    TextViewSavePoint point;
    point.setSelectRange(textView.selectedRange());
    const QString folder = FileManage::getCachesRootFilePath(QStringLiteral("tmp"));
    FileManage::createFolderIfNotExisting(folder);
    const QString path = ns::PathString::appendingPathComponent(folder, getCurrentFileName());
    // A failed write is only logged; the point still holds the path.
    if (!ns::AtomicFile::write(path, textView.text().toUtf8()))
        NSLOG(QStringLiteral("Save point failed."));
    point.setTextContent(path);
    return point;
}

QString TextViewSavePoint::getCurrentFileName()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}
