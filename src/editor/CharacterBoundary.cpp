/*
 * Finds grapheme boundaries with QTextBoundaryFinder run over a slice of the text near the
 * position, never the whole text. windowStart moves the slice's start back so the finder's
 * boundary at the slice start is a real one. before and after both clamp the position into the
 * text first, and atOrBefore is built from the two.
 */
#include "editor/CharacterBoundary.h"

#include <QTextBoundaryFinder>

namespace {

// Far more than any cluster the editor meets is long.
constexpr qsizetype windowReach = 64;

bool isLowSurrogate(QChar unit)
{
    return unit.isLowSurrogate();
}

} // namespace

// A start that does not cut a pair or a CRLF, so the window's first boundary is real.
qsizetype CharacterBoundary::windowStart(const QString& text, qsizetype position)
{
    qsizetype start = qMax<qsizetype>(0, position - windowReach);
    // Steps back while the unit at start would join the one before it: a low surrogate, a
    // non-spacing mark or the LF of a CRLF.
    while (start > 0 && (isLowSurrogate(text.at(start)) || text.at(start).category() == QChar::Mark_NonSpacing
                         || (text.at(start) == u'\n' && text.at(start - 1) == u'\r')))
        --start;
    return start;
}

qsizetype CharacterBoundary::before(const QString& text, qsizetype position)
{
    position = qBound<qsizetype>(0, position, text.size());
    if (position == 0)
        return 0;
    // The start is taken from position - 1, so the slice always holds the unit just before the
    // position.
    const qsizetype start = windowStart(text, position - 1);
    const QStringView window = QStringView(text).mid(start, position - start);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window.data(), window.size());
    finder.setPosition(window.size());
    const qsizetype previous = finder.toPreviousBoundary();
    // With no boundary inside the slice, its start is taken, which windowStart made a boundary.
    return previous < 0 ? start : start + previous;
}

qsizetype CharacterBoundary::after(const QString& text, qsizetype position)
{
    position = qBound<qsizetype>(0, position, text.size());
    if (position == text.size())
        return position;
    const qsizetype start = windowStart(text, position);
    const qsizetype end = qMin(text.size(), position + windowReach);
    const QStringView window = QStringView(text).mid(start, end - start);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window.data(), window.size());
    finder.setPosition(position - start);
    const qsizetype next = finder.toNextBoundary();
    // With no boundary found ahead, the slice's end is returned.
    return next < 0 ? end : start + next;
}

qsizetype CharacterBoundary::atOrBefore(const QString& text, qsizetype position)
{
    position = qBound<qsizetype>(0, position, text.size());
    if (position == 0 || position == text.size())
        return position;
    const qsizetype previous = before(text, position);
    return after(text, previous) == position ? position : previous;
}
