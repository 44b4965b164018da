#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

// A dark rounded box for the text's counts: lines and characters side by side, and a
// centred paragraph label.
class CharlesStatisticsView : public ui::View {
    Q_OBJECT
public:
    static constexpr qreal boxCornerRadius = 6;

    explicit CharlesStatisticsView(const QRectF& frame = QRectF());

    ui::Label* lineNumberLabel() const { return lineNumberLabel_; }
    ui::Label* charlesNumberLabel() const { return charlesNumberLabel_; }
    ui::Label* paragraghNumberLabel() const { return paragraghNumberLabel_; }
    ui::View* backView() const { return backView_; }

    // The rectangle's size at its y, centred across the superview; the two counts
    // share the top row.
    void configureView(const QRectF& rect);
    void configureNewView();

private:
    static ui::Label* makeLabel();

    QPointer<ui::Label> lineNumberLabel_;
    QPointer<ui::Label> charlesNumberLabel_;
    QPointer<ui::Label> paragraghNumberLabel_;
    QPointer<ui::View> backView_;
};
