#include "editor/TextStatistics.h"

#include "editor/GlyphAdvanceCache.h"

#include <QChar>
#include <QTextLayout>
#include <QTextOption>


namespace {

// The code point at the index and the units it takes.
char32_t codePointAt(QStringView text, qsizetype index, qsizetype& units)
{
    const QChar c = text.at(index);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text.at(index + 1));
    }
    units = 1;
    return c.unicode();
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

bool TextStatistics::isWhiteSpace(char32_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    if (c == 0x85)
        return true;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

quint64 TextStatistics::characters(QStringView text)
{
    quint64 count = 0;
    qsizetype units = 1;
    for (qsizetype index = 0; index < text.size(); index += units) {
        if (!isWhiteSpace(codePointAt(text, index, units)))
            ++count;
    }
    return count;
}

quint64 TextStatistics::paragraphs(QStringView text)
{
    quint64 count = 1;
    for (qsizetype index = 0; index + 1 < text.size(); ++index) {
        const QChar c = text.at(index);
        if (c != u'\n' && c != u'\r')
            continue;
        qsizetype units = 1;
        if (!isWhiteSpace(codePointAt(text, index + 1, units)))
            ++count;
    }
    return count;
}

quint64 TextStatistics::lines(const QString& text, const QFont& font, qreal width)
{
    GlyphAdvanceCache advances(font);
    quint64 count = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineBreak(text.at(end)))
            ++end;
        count += wrappedLines(text.mid(start, end - start), font, width, advances);
        if (end + 1 < text.size() && text.at(end) == u'\r' && text.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
    }
    return count;
}

// A line of simple glyphs that fits with room to spare needs no layout.
quint64 TextStatistics::wrappedLines(const QString& paragraph, const QFont& font, qreal width,
                                     GlyphAdvanceCache& advances)
{
    const std::optional<qreal> unwrapped = advances.widthOf(paragraph);
    if (unwrapped && *unwrapped + advances.slack() <= width)
        return 1;
    return qMax<quint64>(laidOutLines(paragraph, font, width), 1);
}

quint64 TextStatistics::laidOutLines(const QString& paragraph, const QFont& font, qreal width)
{
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    quint64 count = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++count;
    }
    layout.endLayout();
    return count;
}
