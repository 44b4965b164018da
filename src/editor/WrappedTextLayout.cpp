/*
 * Lays out text for drawing by splitting it at paragraph breaks and giving each paragraph its own
 * QTextLayout, stacked top to bottom. Each paragraph's lines wrap to the width, are placed below
 * the height so far, and grow size_. The first paragraph to pass the height limit sets
 * tallerThanLimit_, and the paragraphs after it are not laid out.
 */
#include "editor/WrappedTextLayout.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextLine>
#include <QTextOption>

WrappedTextLayout::WrappedTextLayout(const QString& text, const QFont& font, qreal width, qreal heightLimit)
{
    if (text.isEmpty())
        return;
    static const QRegularExpression paragraphBreak(QStringLiteral("\\r\\n|[\\r\\n\\x{2029}]"));
    for (const QString& paragraph : text.split(paragraphBreak)) {
        layOutParagraph(paragraph, font, width, heightLimit);
        if (tallerThanLimit_)
            return;
    }
}

void WrappedTextLayout::layOutParagraph(const QString& paragraph, const QFont& font, qreal width, qreal heightLimit)
{
    auto layout = std::make_unique<QTextLayout>(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal height = size_.height();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        // A word wider than the width can report a wider natural width, so the width is capped at
        // the wrap width.
        size_.setWidth(qMax(size_.width(), qMin(width, line.naturalTextWidth())));
        if (height > heightLimit) {
            tallerThanLimit_ = true;
            break;
        }
    }
    layout->endLayout();
    // The height includes the line that crossed the limit.
    size_.setHeight(height);
    paragraphs_.push_back(std::move(layout));
}

void WrappedTextLayout::draw(QPainter& painter, const QPointF& origin) const
{
    for (const auto& paragraph : paragraphs_)
        paragraph->draw(&painter, origin);
}
