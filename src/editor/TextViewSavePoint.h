#pragma once

#include "editor/TextEditSavePoint.h"

#include <QPointer>
#include <QString>

namespace ui {
class TextView;
}

// A snapshot taken from a text view, with the view it was taken from: the screen's side
// of a snapshot. What the document keeps of it is the TextEditSavePoint alone, so no
// view reaches the document.
class TextViewSavePoint : public TextEditSavePoint {
public:
    ui::TextView* saveTextView() const;
    void setSaveTextView(ui::TextView* view);

    // A snapshot of the view's text and selection, keeping the view.
    static TextViewSavePoint savePointWithTextView(ui::TextView* textView);
    // Fills the text and the selection from the view (the view is not kept).
    void initSavePointWithTextView(const ui::TextView& textView);
    // Writes the view's text as UTF-8 to a new file of the caches' "tmp" folder, named
    // after the current time; the snapshot holds that file's path as its text.
    static TextViewSavePoint savePointToDiskWithTextView(const ui::TextView& textView);
    // The current time as "yyyy-MM-dd HH:mm:ss.SSS".
    static QString getCurrentFileName();

private:
    QPointer<ui::TextView> saveTextView_;
};
