#include "editor/TextStatistics.h"

#include "editor/WrappedLineCount.h"
#include "platform/foundation/PoolResult.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QTextLayout>
#include <QTextOption>
#include <QThread>
#include <QThreadPool>

#include <optional>
#include <vector>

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

// Past the line break at the index, a CRLF being one; the text's end stays.
qsizetype afterBreak(QStringView text, qsizetype index)
{
    if (index + 1 < text.size() && text.at(index) == u'\r' && text.at(index + 1) == u'\n')
        ++index;
    return qMin(index + 1, text.size());
}

// The start of the paragraph after the one holding the index, or the text's end.
qsizetype nextParagraphStart(QStringView text, qsizetype index)
{
    while (index < text.size() && !isLineBreak(text.at(index)))
        ++index;
    return afterBreak(text, index);
}

// A copy of the font with a private part of its own: copies share a cache of font
// engines that each thread would otherwise fill at once.
QFont ownCopyOf(const QFont& font)
{
    QFont copy = font;
    copy.setKerning(!font.kerning());
    copy.setKerning(font.kerning());
    copy.setResolveMask(font.resolveMask());
    return copy;
}

QTextOption wrappingOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

quint64 lineCount(QTextLayout& layout, qreal width)
{
    layout.beginLayout();
    quint64 count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++count;
    }
    layout.endLayout();
    return count;
}

// Paragraph after paragraph: counted from the advances where that is sure, else laid
// out in one reused layout.
class ParagraphLayout {
public:
    ParagraphLayout(const QFont& font, qreal width) : wrapped_(font, width), layout_(QString(), font), width_(width)
    {
        layout_.setTextOption(wrappingOption());
    }

    quint64 linesOf(const QString& paragraph)
    {
        const bool rememberable = paragraph.size() <= longestRemembered && remembering();
        if (rememberable) {
            ++lookups_;
            const auto known = counted_.constFind(paragraph);
            if (known != counted_.cend()) {
                ++hits_;
                return *known;
            }
        }
        const quint64 lines = count(paragraph);
        if (rememberable && counted_.size() < mostRemembered)
            counted_.insert(QString(paragraph.constData(), paragraph.size()), lines);
        return lines;
    }

private:
    // Texts repeat lines (logs, tables, blank-padded blocks); a line counted once
    // takes as many lines again.
    static constexpr qsizetype longestRemembered = 512;
    static constexpr qsizetype mostRemembered = 1 << 14;
    static constexpr quint64 trialLookups = 2048;

    // A text whose lines hardly repeat is not worth the hashing.
    bool remembering() const { return lookups_ < trialLookups || hits_ * 8 >= lookups_; }

    quint64 count(const QString& paragraph)
    {
        if (const std::optional<quint64> counted = wrapped_.linesOf(paragraph))
            return *counted;
        layout_.setText(paragraph);
        return qMax<quint64>(lineCount(layout_, width_), 1);
    }

    WrappedLineCount wrapped_;
    QTextLayout layout_;
    qreal width_;
    QHash<QString, quint64> counted_;
    quint64 lookups_ = 0;
    quint64 hits_ = 0;
};

constexpr qsizetype smallestPiece = 64 * 1024;
constexpr int piecesPerThread = 2;

// Counts a text of the size in pieces on the global thread pool and adds them up. Each
// cut is moved by cutAt to where a piece may start; pieceCount(begin, end), called here,
// gives the count of a piece to run there.
template <typename Cut, typename PieceCount>
quint64 countInPieces(qsizetype size, Cut cutAt, PieceCount pieceCount)
{
    const qsizetype pieces =
        qBound<qsizetype>(1, size / smallestPiece, qsizetype(QThread::idealThreadCount()) * piecesPerThread);
    if (pieces == 1)
        return pieceCount(0, size)();
    std::vector<ns::PoolResult<quint64>> counts;
    qsizetype begin = 0;
    for (qsizetype piece = 1; piece <= pieces; ++piece) {
        const qsizetype end = piece == pieces ? size : qMax(begin, cutAt(size / pieces * piece));
        counts.push_back(ns::PoolResult<quint64>::start(*QThreadPool::globalInstance(), pieceCount(begin, end)));
        begin = end;
    }
    quint64 count = 0;
    for (ns::PoolResult<quint64>& piece : counts)
        count += piece.result();
    return count;
}

// A cut between the halves of a surrogate pair goes past it.
qsizetype characterStart(QStringView text, qsizetype index)
{
    const bool insidePair = index > 0 && index < text.size() && text.at(index).isLowSurrogate()
                         && text.at(index - 1).isHighSurrogate();
    return insidePair ? index + 1 : index;
}

quint64 charactersBetween(QStringView text, qsizetype begin, qsizetype end)
{
    quint64 count = 0;
    qsizetype units = 1;
    for (qsizetype index = begin; index < end; index += units) {
        const char16_t unit = text.at(index).unicode();
        if (unit < 0x80) {
            units = 1;
            count += unit != u' ' && (unit < u'\t' || unit > u'\r');
        } else if (!TextStatistics::isWhiteSpace(codePointAt(text, index, units))) {
            ++count;
        }
    }
    return count;
}

// The line feeds and carriage returns in [begin, end) that a character other than white
// space follows.
quint64 paragraphStartsBetween(QStringView text, qsizetype begin, qsizetype end)
{
    quint64 count = 0;
    for (qsizetype index = begin; index < end && index + 1 < text.size(); ++index) {
        const QChar c = text.at(index);
        if (c != u'\n' && c != u'\r')
            continue;
        qsizetype units = 1;
        if (!TextStatistics::isWhiteSpace(codePointAt(text, index + 1, units)))
            ++count;
    }
    return count;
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
    return countInPieces(
        text.size(), [text](qsizetype index) { return characterStart(text, index); },
        [text](qsizetype begin, qsizetype end) { return [text, begin, end] { return charactersBetween(text, begin, end); }; });
}

quint64 TextStatistics::paragraphs(QStringView text)
{
    return 1 + countInPieces(
                   text.size(), [](qsizetype index) { return index; },
                   [text](qsizetype begin, qsizetype end) {
                       return [text, begin, end] { return paragraphStartsBetween(text, begin, end); };
                   });
}

quint64 TextStatistics::lines(const QString& text, const QFont& font, qreal width)
{
    return countInPieces(
        text.size(), [&text](qsizetype index) { return nextParagraphStart(text, index); },
        [&text, &font, width](qsizetype begin, qsizetype end) {
            return [&text, begin, end, font = ownCopyOf(font), width] { return linesBetween(text, begin, end, font, width); };
        });
}

quint64 TextStatistics::linesBetween(const QString& text, qsizetype begin, qsizetype end, const QFont& font, qreal width)
{
    ParagraphLayout layout(font, width);
    quint64 count = 0;
    for (qsizetype start = begin; start < end;) {
        qsizetype stop = start;
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        while (stop < end && ((units[stop] > u'\r' && units[stop] < 0x2028) || !isLineBreak(QChar(units[stop]))))
            ++stop;
        count += layout.linesOf(QString::fromRawData(text.constData() + start, stop - start));
        start = afterBreak(text, stop);
    }
    return count;
}

quint64 TextStatistics::laidOutLines(const QString& paragraph, const QFont& font, qreal width)
{
    QTextLayout layout(paragraph, font);
    layout.setTextOption(wrappingOption());
    return lineCount(layout, width);
}
