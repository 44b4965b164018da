#pragma once

#include "platform/foundation/Range.h"
#include "platform/ui/TextSnapshot.h"

#include <QString>

// One undo snapshot of the editor: the whole text and the selection at a moment. A plain
// value that knows no view; the stack of them lives in the editor's document, and the
// screen takes them from its text view (TextViewSavePoint).
class TextEditSavePoint {
public:
    TextEditSavePoint() = default;
    TextEditSavePoint(const QString& text, ns::Range selection) : textContent_(text), selectRange_(selection) {}

    QString textContent() const { return textContent_.text(); }
    void setTextContent(const QString& text) { textContent_ = ui::TextSnapshot(text); }
    // The text as the view keeps it: shared with its later versions, not copied.
    void setTextSnapshot(const ui::TextSnapshot& text) { textContent_ = text; }
    ns::Range selectRange() const { return selectRange_; }
    void setSelectRange(ns::Range range) { selectRange_ = range; }

private:
    ui::TextSnapshot textContent_;
    ns::Range selectRange_;
};
