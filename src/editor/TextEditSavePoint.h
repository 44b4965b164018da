#pragma once

#include "platform/foundation/Range.h"
#include "platform/ui/TextSnapshot.h"

#include <QPointer>
#include <QString>

namespace ui {
class TextView;
}

// One undo snapshot of the editor: the whole text and the selection at a moment, and the
// text view they were taken from. A plain value; the stack of them lives in the editor's document.
class TextEditSavePoint {
public:
    QString textContent() const { return textContent_.text(); }
    void setTextContent(const QString& text) { textContent_ = ui::TextSnapshot(text); }
    ui::TextView* saveTextView() const;
    void setSaveTextView(ui::TextView* view);
    ns::Range selectRange() const { return selectRange_; }
    void setSelectRange(ns::Range range) { selectRange_ = range; }

    // A snapshot of the view's text and selection, keeping the view.
    static TextEditSavePoint savePointWithTextView(ui::TextView* textView);
    // Fills the text and the selection from the view (the view is not kept).
    void initSavePointWithTextView(const ui::TextView& textView);
    // Writes the view's text as UTF-8 to a new file of the caches' "tmp" folder, named
    // after the current time; the snapshot holds that file's path as its text.
    static TextEditSavePoint savePointToDiskWithTextView(const ui::TextView& textView);
    // The current time as "yyyy-MM-dd HH:mm:ss.SSS".
    static QString getCurrentFileName();

private:
    ui::TextSnapshot textContent_;
    QPointer<ui::TextView> saveTextView_;
    ns::Range selectRange_;
};
