/*
 * Builds the autosave notice in loadText. It has a half-transparent black backdrop filling the
 * view and a centred white label. Both are made once and set up again on every call, so loadText
 * can run again for a new size or new text.
 */
#include "editor/AutoSaveView.h"

#include "platform/ui/FontRegistry.h"

namespace {

constexpr qreal backgroundAlpha = 0.5;
constexpr qreal textSize = 12;
constexpr qreal noticeCornerRadius = 6;

} // namespace

AutoSaveView::AutoSaveView(const QRectF& frame) : View(frame) {}

void AutoSaveView::loadText(const QString& text)
{
    setBackgroundColor(Qt::transparent);
    const qreal width = frame().width();
    const qreal height = frame().height();
    if (!backgroundView_) {
        backgroundView_ = new ui::View;
        addSubview(backgroundView_);
    }
    backgroundView_->setFrame(QRectF(0, 0, width, height));
    backgroundView_->setBackgroundColor(Qt::black);
    backgroundView_->setAlpha(backgroundAlpha);
    if (!resultLabel_) {
        resultLabel_ = new ui::Label;
        addSubview(resultLabel_);
    }
    // For a notice 60 high, the label spans y 20 to 60, the lower two thirds.
    const qreal third = height / 3;
    resultLabel_->setFrame(QRectF(0, third, width, 2 * third));
    resultLabel_->setBackgroundColor(Qt::transparent);
    resultLabel_->setTextAlignment(ui::TextAlignment::Center);
    resultLabel_->setTextColor(Qt::white);
    resultLabel_->setFont(ui::FontRegistry::systemFont(textSize));
    setCornerRadius(noticeCornerRadius);
    resultLabel_->setText(text);
}
