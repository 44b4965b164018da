/*
 * Sets up and lays out the title label of a section header or footer. Grouped kinds use a small
 * grey font, show headers in upper case on one line, let footers wrap, and place the label against
 * the rows. Plain kinds paint a light grey band and stretch a bold title over its full height.
 * setTextInset sets both side margins and lays out again at once.
 */
#include "platform/ui/TableViewHeaderFooterView.h"

#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"

#include <QFontMetricsF>

#include <cmath>

namespace ui {

namespace {

constexpr qreal groupedTextGap = 7;

bool isGrouped(TableViewHeaderFooterView::Kind kind)
{
    return kind == TableViewHeaderFooterView::Kind::GroupedHeader
        || kind == TableViewHeaderFooterView::Kind::GroupedFooter;
}

} // namespace

TableViewHeaderFooterView::TableViewHeaderFooterView(Kind kind, const QString& title)
    : kind_(kind), title_(title), textLabel_(new Label)
{
    addSubview(textLabel_);
    if (isGrouped(kind)) {
        textLabel_->setFont(FontRegistry::systemFont(13));
        textLabel_->setTextColor(QColor(109, 109, 114));
        textLabel_->setNumberOfLines(kind == Kind::GroupedFooter ? 0 : 1);
        textLabel_->setText(kind == Kind::GroupedHeader ? title.toUpper() : title);
    } else {
        setBackgroundColor(QColor(247, 247, 247));
        textLabel_->setFont(FontRegistry::boldSystemFont(15));
        textLabel_->setTextColor(QColor(51, 51, 51));
        textLabel_->setText(title);
    }
}

void TableViewHeaderFooterView::setTextInset(qreal inset)
{
    textInset_ = inset;
    layoutSubviews();
}

void TableViewHeaderFooterView::layoutSubviews()
{
    const QRectF area = bounds();
    const qreal width = qMax<qreal>(0, area.width() - 2 * textInset_);
    if (!isGrouped(kind_)) {
        textLabel_->setFrame(QRectF(textInset_, 0, width, area.height()));
        return;
    }
    const qreal lineHeight = std::ceil(QFontMetricsF(textLabel_->font()).height());
    // The label is always at least one line tall, even with empty text, and never taller than the
    // view.
    const qreal height = qMin(area.height(), qMax(lineHeight, textLabel_->sizeThatFits(QSizeF(width, 0)).height()));
    // A header sits just above its rows, a footer just below them.
    const qreal top = kind_ == Kind::GroupedHeader ? area.height() - groupedTextGap - height : groupedTextGap;
    // Clamping the top at 0 keeps the label inside the view when the view is shorter than the text
    // plus the gap.
    textLabel_->setFrame(QRectF(textInset_, qMax<qreal>(0, top), width, height));
}

} // namespace ui
