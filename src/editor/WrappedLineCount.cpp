#include "editor/WrappedLineCount.h"

#include <QTextBoundaryFinder>

namespace {

// Sums of advances in 64ths; a decision this close to the width is left to the layout.
constexpr qint32 doubtMargin = 8;
constexpr qsizetype longestCachedWord = 64;
// Wider than any line: Qt breaks such a word anywhere.
constexpr qsizetype longestWord = 4096;

} // namespace

WrappedLineCount::WrappedLineCount(const QFont& font, qreal width)
    : glyphs_(font), width_(GlyphAdvanceCache::toFixed(width))
{
}

// Letters and digits of the alphabets hold together, and so does an opening sign or
// quote before them and a closing one after them: only other signs open a break.
bool WrappedLineCount::hasNoInnerBreaks(QStringView word)
{
    static constexpr QStringView opening = u"([{\"'";
    static constexpr QStringView closing = u",.:;!?)]}\"'%";
    if (word.size() > 1 && opening.contains(word.front()))
        word = word.sliced(1);
    if (word.size() > 1 && closing.contains(word.back()))
        word.chop(1);
    for (const QChar c : word) {
        if (!glyphs_.measured(c.unicode()).holdsTogether)
            return false;
    }
    return true;
}

const std::vector<quint16>& WrappedLineCount::breaksInside(QStringView word)
{
    if (hasNoInnerBreaks(word))
        return noBreaks_;
    const QString key = QString::fromRawData(word.data(), word.size());
    const auto known = breaksOfWords_.constFind(key);
    if (known != breaksOfWords_.cend())
        return *known;
    std::vector<quint16> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, word.data(), word.size());
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < word.size(); at = finder.toNextBoundary())
        breaks.push_back(quint16(at));
    if (word.size() > longestCachedWord) {
        longWordBreaks_ = std::move(breaks);
        return longWordBreaks_;
    }
    return *breaksOfWords_.insert(word.toString(), std::move(breaks));
}

// Kerning joins neighbours of one run: a script change starts a new run, while common
// signs go on with the run before them (those in front take the first script's).
bool WrappedLineCount::measure(QStringView paragraph)
{
    const qsizetype length = paragraph.size();
    advances_.resize(length);
    int runScript = 0;
    for (qsizetype index = 0; index < length; ++index) {
        const GlyphAdvanceCache::Measured& unit = glyphs_.measured(paragraph[index].unicode());
        if (unit.advance == GlyphAdvanceCache::noAdvance)
            return false;
        advances_[index] = unit.advance;
        if (!runScript)
            runScript = unit.runScript;
    }
    for (qsizetype index = 0; index + 1 < length; ++index) {
        const char16_t next = paragraph[index + 1].unicode();
        const int script = glyphs_.measured(next).runScript;
        if (script != 0 && script != runScript) {
            runScript = script;
            continue;
        }
        const qint32 kerning = glyphs_.kerningOf(paragraph[index].unicode(), next);
        if (kerning == GlyphAdvanceCache::ligature)
            return false;
        advances_[index] += kerning;
    }
    return true;
}

std::optional<quint64> WrappedLineCount::linesOf(QStringView paragraph)
{
    if (paragraph.isEmpty())
        return 1;
    if (!measure(paragraph))
        return std::nullopt;
    const qsizetype length = paragraph.size();
    quint64 lines = 1;
    qint64 lineWidth = 0;  // what the line holds, without the spaces after it
    qint64 spaces = 0;     // the spaces after it, which count once a segment follows
    bool lineEmpty = true;
    qsizetype index = 0;
    while (index < length) {
        if (isSpace(paragraph[index].unicode())) {
            qint64 run = 0;
            for (; index < length && isSpace(paragraph[index].unicode()); ++index)
                run += advances_[index];
            if (run * 4 > width_)
                return std::nullopt;
            spaces += run;
            continue;
        }
        qsizetype wordEnd = index;
        while (wordEnd < length && !isSpace(paragraph[wordEnd].unicode()))
            ++wordEnd;
        if (wordEnd - index > longestWord)
            return std::nullopt;
        const std::vector<quint16>& breaks = breaksInside(paragraph.mid(index, wordEnd - index));
        qsizetype segmentStart = index;
        for (std::size_t cut = 0; cut <= breaks.size(); ++cut) {
            const qsizetype segmentEnd = cut < breaks.size() ? index + breaks[cut] : wordEnd;
            qint64 segment = 0;
            for (qsizetype unit = segmentStart; unit < segmentEnd; ++unit)
                segment += advances_[unit];
            const qint64 overhang = glyphs_.measured(paragraph[segmentEnd - 1].unicode()).overhang;
            const qint64 widened = lineWidth + spaces + segment + overhang;
            if (!lineEmpty && qAbs(widened - width_) <= doubtMargin)
                return std::nullopt;
            if (!lineEmpty && widened > width_) {
                ++lines;
                lineWidth = 0;
                spaces = 0;
            }
            if (lineWidth + spaces + segment + overhang > width_ - doubtMargin)
                return std::nullopt;
            lineWidth += spaces + segment;
            spaces = 0;
            lineEmpty = false;
            segmentStart = segmentEnd;
        }
        index = wordEnd;
    }
    if (spaces && lineWidth + spaces > width_ - doubtMargin)
        return std::nullopt;
    return lines;
}
