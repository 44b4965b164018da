#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

// The editor's title in the navigation bar: the file's name, with the buttons kept to
// the right end. The name sits at the middle, as the bar puts a title, as far as the
// buttons leave room; a name too long for that room is cut in the middle.
class EditorTitleView : public ui::View {
public:
    // The label becomes a subview; the buttons take `buttonsWidth` at the right end.
    EditorTitleView(const QRectF& frame, ui::Label* label, qreal buttonsWidth);

    ui::Label* label() const { return label_; }

protected:
    void layoutSubviews() override;

private:
    QPointer<ui::Label> label_;
    qreal buttonsWidth_;
};
