/*
 * Builds a QTextDocument from an attributed string and reads its laid-out lines. The constructor
 * steps must run in order: the wrap mode and width first, then the text run by run, then each
 * block's paragraph format, and only then the lines. exact_ maps offsets between the string's own
 * units and the document's positions, because the document holds the string's widget form.
 * linesWithin takes the lines that fit a height, and drawWithin paints only those.
 */
#include "viewer/AttributedTextDocument.h"

#include "platform/ui/TextView.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {

// Left, and any value outside the listed cases, falls through to left alignment.
Qt::Alignment alignment(ui::TextAlignment alignment)
{
    switch (alignment) {
    case ui::TextAlignment::Center:
        return Qt::AlignHCenter;
    case ui::TextAlignment::Right:
        return Qt::AlignRight;
    case ui::TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextBlockFormat blockFormat(const ui::ParagraphStyle& style)
{
    QTextBlockFormat format;
    format.setAlignment(alignment(style.alignment));
    format.setLeftMargin(style.headIndent);
    // Qt's text indent is measured from the left margin. Example: headIndent 20 and
    // firstLineHeadIndent 0 give a margin of 20 and an indent of -20, so the first line starts at
    // 0.
    format.setTextIndent(style.firstLineHeadIndent - style.headIndent);
    format.setTopMargin(style.paragraphSpacingBefore);
    format.setBottomMargin(style.paragraphSpacing);
    QList<QTextOption::Tab> tabs;
    for (const qreal stop : style.leftTabStops)
        tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
    format.setTabPositions(tabs);
    // Equal minimum and maximum heights (for example 18 and 18) fix each line at 18. A minimum
    // alone only raises short lines. Otherwise lineSpacing adds distance between lines. With none
    // of these set, the block keeps Qt's own line height.
    if (style.minimumLineHeight > 0 && style.minimumLineHeight == style.maximumLineHeight)
        format.setLineHeight(style.minimumLineHeight, QTextBlockFormat::FixedHeight);
    else if (style.minimumLineHeight > 0)
        format.setLineHeight(style.minimumLineHeight, QTextBlockFormat::MinimumHeight);
    else if (style.lineSpacing > 0)
        format.setLineHeight(style.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    return format;
}

QTextOption::WrapMode wrapMode(ui::ParagraphStyle::LineBreakMode mode)
{
    switch (mode) {
    case ui::ParagraphStyle::LineBreakMode::WordWrapping:
        // A word wider than the width is broken anywhere rather than overflowing.
        return QTextOption::WrapAtWordBoundaryOrAnywhere;
    case ui::ParagraphStyle::LineBreakMode::CharWrapping:
        return QTextOption::WrapAnywhere;
    // Every other break mode lays each paragraph out on one unwrapped line.
    default:
        return QTextOption::NoWrap;
    }
}

} // namespace

AttributedTextDocument::AttributedTextDocument(const ui::AttributedString& string, qreal width)
    : exact_(string.string())
{
    document_.setDocumentMargin(0);
    document_.setUndoRedoEnabled(false);
    applyWrapping(string, width);
    fill(string);
    applyParagraphStyles(string);
    lines_ = laidOutLines();
}

void AttributedTextDocument::applyWrapping(const ui::AttributedString& string, qreal width)
{
    QTextOption option = document_.defaultTextOption();
    // Only the paragraph style at unit 0 decides wrapping and the tab interval for the whole
    // document. With no style there, the document's default option stays.
    if (const std::optional<ui::ParagraphStyle> style = string.attributesAt(0).paragraphStyle) {
        option.setWrapMode(wrapMode(style->lineBreakMode));
        if (style->defaultTabInterval > 0)
            option.setTabStopDistance(style->defaultTabInterval);
    }
    document_.setDefaultTextOption(option);
    // The width is set before any text goes in, so the first layout already uses it.
    document_.setTextWidth(width);
}

void AttributedTextDocument::fill(const ui::AttributedString& string)
{
    const QString form = ui::ExactText::widgetForm(string.string());
    QTextCursor cursor(&document_);
    cursor.beginEditBlock();
    for (const ui::AttributedString::Run& run : string.runs()) {
        // Run ranges are in the string's units and are mapped to positions in the widget form
        // before slicing.
        const qsizetype from = exact_.toWidget(run.range.location);
        const qsizetype to = exact_.toWidget(run.range.end());
        // The cursor starts at the document's start and moves on after each insert, so the runs
        // land in order, each with its own character format.
        cursor.insertText(form.mid(from, to - from), ui::TextView::charFormat(run.attributes));
    }
    cursor.endEditBlock();
}

void AttributedTextDocument::applyParagraphStyles(const ui::AttributedString& string)
{
    QTextCursor cursor(&document_);
    // Each block takes the style at its first position, mapped back to the string's units. A block
    // without a style keeps the default format.
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const std::optional<ui::ParagraphStyle> style =
            string.attributesAt(exact_.toExact(block.position())).paragraphStyle;
        if (!style)
            continue;
        cursor.setPosition(block.position());
        cursor.setBlockFormat(blockFormat(*style));
    }
}

QList<AttributedTextDocument::Line> AttributedTextDocument::laidOutLines() const
{
    QList<Line> lines;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        // Line positions inside a layout are relative to their block, so the block's top is added
        // to each.
        const QPointF origin = document_.documentLayout()->blockBoundingRect(block).topLeft();
        const QTextBlockFormat format = block.blockFormat();
        const bool fixedHeight = format.lineHeightType() == QTextBlockFormat::FixedHeight;
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            // The end is mapped back to the string's units, so callers can compare it with the
            // string's offsets.
            const qsizetype end = exact_.toExact(block.position() + line.textStart() + line.textLength());
            // Qt sets a line of fixed height with its baseline at four fifths of that height.
            const qreal top = fixedHeight
                                  ? line.y() + line.ascent() + qMax<qreal>(line.leading(), 0) - format.lineHeight() * 4 / 5
                                  : line.rect().top();
            const qreal height = fixedHeight ? format.lineHeight() : line.rect().height();
            lines.append({origin.y() + top, origin.y() + top + height, line.naturalTextWidth(), end});
        }
    }
    return lines;
}

QList<AttributedTextDocument::Line> AttributedTextDocument::linesWithin(qreal height) const
{
    // The search stops at the first line whose bottom passes the height. Example: bottoms 15, 30
    // and 45 with a height of 40 keep the first two. An empty result comes back when even the
    // first line is too tall.
    const auto below = std::find_if(lines_.cbegin(), lines_.cend(),
                                    [height](const Line& line) { return line.bottom > height; });
    return lines_.first(below - lines_.cbegin());
}

void AttributedTextDocument::drawWithin(QPainter& painter, const QSizeF& size) const
{
    const QList<Line> fitting = linesWithin(size.height());
    if (fitting.isEmpty())
        return;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // Clipping at the last fitting line's bottom keeps a partly fitting line below it from
    // showing.
    context.clip = QRectF(0, 0, size.width(), fitting.last().bottom);
    painter.save();
    // Intersecting keeps any clip the caller already set, and save/restore gives the painter back
    // unchanged.
    painter.setClipRect(context.clip, Qt::IntersectClip);
    document_.documentLayout()->draw(&painter, context);
    painter.restore();
}
