/*
 * Static helpers that set colour, font, underline, bold, alignment and paragraph style on a
 * ui::AttributedString. Each setter comes in a whole-string form and a range form. The font
 * setters go through addFontAttributes, which also sets the text colour and a paragraph style
 * fixed to the given line height. setFontFamily changes only the font, and setTextAlignment sets a
 * paragraph style with just alignment and line breaking.
 */
#include "viewer/MutableAttributedStringAdditions.h"

#include "platform/ui/FontRegistry.h"

#include <QFontMetricsF>

ns::Range MutableAttributedStringAdditions::whole(const ui::AttributedString& text)
{
    // The whole string runs from 0 for its full length, so an empty string gives an empty range.
    return {0, text.length()};
}

void MutableAttributedStringAdditions::setTextColor(ui::AttributedString& text, const QColor& color, ns::Range range)
{
    // The old colour is removed before the new one is set over the same range.
    text.removeForegroundColor(range);
    text.setForegroundColor(color, range);
}

void MutableAttributedStringAdditions::setTextColor(ui::AttributedString& text, const QColor& color)
{
    setTextColor(text, color, whole(text));
}

void MutableAttributedStringAdditions::setFont(ui::AttributedString& text, const QFont& font)
{
    setFont(text, font, whole(text));
}

void MutableAttributedStringAdditions::setFont(ui::AttributedString& text, const QFont& font, ns::Range range)
{
    // The font's own line spacing becomes both the minimum and the maximum line height.
    addFontAttributes(text, font, range, QFontMetricsF(font).lineSpacing());
}

void MutableAttributedStringAdditions::setFontName(ui::AttributedString& text, const QString& name, qreal size,
                                                   qreal lineHeight)
{
    setFontName(text, name, size, whole(text), lineHeight);
}

void MutableAttributedStringAdditions::setFontName(ui::AttributedString& text, const QString& name, qreal size,
                                                   ns::Range range, qreal lineHeight)
{
    // A name that gives no font leaves the text untouched.
    if (const std::optional<QFont> font = ui::FontRegistry::fontWithName(name, size))
        addFontAttributes(text, *font, range, lineHeight);
}

void MutableAttributedStringAdditions::addFontAttributes(ui::AttributedString& text, const QFont& font,
                                                         ns::Range range, qreal lineHeight)
{
    text.setFont(font, range);
    // Setting a font always makes the range black as well, so any earlier colour in that range is
    // replaced.
    text.setForegroundColor(userEditTextColor(), range);
    text.setParagraphStyle(paragraphStyleForLineHeight(lineHeight), range);
}

ui::ParagraphStyle MutableAttributedStringAdditions::paragraphStyleForLineHeight(qreal lineHeight)
{
    ui::ParagraphStyle style;
    style.lineBreakMode = ui::ParagraphStyle::LineBreakMode::WordWrapping;
    style.defaultTabInterval = defaultTabInterval;
    // One left tab stop at the indent, plus both first-line and other-line indents of 8, line
    // every line up at 8 points. Further tabs fall every 67.4 points.
    style.leftTabStops = {indent};
    style.firstLineHeadIndent = indent;
    style.headIndent = indent;
    // Equal minimum and maximum pin every line to exactly this height.
    style.minimumLineHeight = lineHeight;
    style.maximumLineHeight = lineHeight;
    return style;
}

void MutableAttributedStringAdditions::setFontFamily(ui::AttributedString& text, const QString& family, qreal size,
                                                     bool bold, bool italic, ns::Range range)
{
    // Unlike setFont, this sets only the font, leaving the colour and paragraph style as they
    // were.
    std::optional<QFont> font = ui::FontRegistry::fontWithName(family, size);
    if (!font)
        return;
    font->setBold(bold);
    font->setItalic(italic);
    text.setFont(*font, range);
}

void MutableAttributedStringAdditions::setTextIsUnderlined(ui::AttributedString& text, bool underlined)
{
    setTextIsUnderlined(text, underlined, whole(text));
}

void MutableAttributedStringAdditions::setTextIsUnderlined(ui::AttributedString& text, bool underlined,
                                                           ns::Range range)
{
    // true becomes underline style 1 and false becomes 0.
    setTextUnderlineStyle(text, underlined ? 1 : 0, range);
}

void MutableAttributedStringAdditions::setTextUnderlineStyle(ui::AttributedString& text, int style, ns::Range range)
{
    text.setUnderlineStyle(style, range);
}

void MutableAttributedStringAdditions::setTextBold(ui::AttributedString& text, bool bold, ns::Range range)
{
    // The range is clamped to the string and a negative length counts as 0. For example, with a
    // length of 10 and a range of (8, 5), from is 8 and to is 10.
    const qsizetype from = qBound<qsizetype>(0, range.location, text.length());
    const qsizetype to = qBound<qsizetype>(from, range.location + qMax<qsizetype>(0, range.length), text.length());
    for (const ui::AttributedString::Run& run : text.runs()) {
        // Only the overlap with each run changes. With from 8 and to 10, a run covering 5 to 9
        // becomes bold over (8, 1).
        const qsizetype start = qMax(from, run.range.location);
        const qsizetype end = qMin(to, run.range.end());
        // Runs with no font keep having none, so no bold is added there.
        if (start >= end || !run.attributes.font)
            continue;
        QFont font = *run.attributes.font;
        font.setBold(bold);
        text.setFont(font, {start, end - start});
    }
}

void MutableAttributedStringAdditions::setTextAlignment(ui::AttributedString& text, ui::TextAlignment alignment,
                                                        ui::ParagraphStyle::LineBreakMode lineBreakMode)
{
    setTextAlignment(text, alignment, lineBreakMode, whole(text));
}

void MutableAttributedStringAdditions::setTextAlignment(ui::AttributedString& text, ui::TextAlignment alignment,
                                                        ui::ParagraphStyle::LineBreakMode lineBreakMode,
                                                        ns::Range range)
{
    // A fresh style is used, so its fields other than alignment and line breaking are at their
    // defaults rather than the indents and line height that setFont applied.
    ui::ParagraphStyle style;
    style.alignment = alignment;
    style.lineBreakMode = lineBreakMode;
    text.setParagraphStyle(style, range);
}

QColor MutableAttributedStringAdditions::userEditTextColor()
{
    return QColor(Qt::black);
}
