#include "viewer/HighlightingPatterns.h"

namespace {

const QChar quote = QLatin1Char('"');
const QChar lineFeed = QLatin1Char('\n');

} // namespace

bool HighlightingPatterns::isLineTerminator(QChar character)
{
    const char16_t unit = character.unicode();
    // LF, VT, FF and CR, plus NEL and the two Unicode line and paragraph separators.
    return (unit >= 0x0A && unit <= 0x0D) || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

qsizetype HighlightingPatterns::lineEndFrom(const QString& text, qsizetype position)
{
    const qsizetype length = text.size();
    while (position < length && !isLineTerminator(text.at(position)))
        ++position;
    return position;
}

QList<ns::Range> HighlightingPatterns::stringLiterals(const QString& text)
{
    QList<ns::Range> matches;
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype opening = text.indexOf(quote, searchFrom);
        if (opening < 0)
            break;
        const qsizetype closing = text.indexOf(quote, opening + 1);
        // An opening quote without a closing one ends the scan, as the lazy pattern has nothing to
        // match there.
        if (closing < 0)
            break;
        // The '@' joins the match only when the unit before the quote lies in the searched part.
        // At the text's start there is none, and right after a match that unit is the previous
        // closing quote. Example: "@\"x\"" gives one match from 0 of length 4.
        const bool withAt = opening > searchFrom && text.at(opening - 1) == QLatin1Char('@');
        const qsizetype start = withAt ? opening - 1 : opening;
        matches.append({start, closing + 1 - start});
        searchFrom = closing + 1;
    }
    return matches;
}

QList<ns::Range> HighlightingPatterns::commentsBeforeQuote(const QString& text)
{
    QList<ns::Range> matches;
    const qsizetype length = text.size();
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype start = text.indexOf(QLatin1String("//"), searchFrom);
        if (start < 0)
            break;
        qsizetype end = start + 2;
        // Only a double quote or a line feed stops the comment, so other line terminators are
        // taken in. The stopping quote stays outside, so the next search can find it.
        while (end < length && text.at(end) != quote && text.at(end) != lineFeed)
            ++end;
        matches.append({start, end - start});
        searchFrom = end;
    }
    return matches;
}

QList<ns::Range> HighlightingPatterns::angleBracketSpans(const QString& text)
{
    QList<ns::Range> matches;
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype opening = text.indexOf(QLatin1Char('<'), searchFrom);
        if (opening < 0)
            break;
        const qsizetype lineEnd = lineEndFrom(text, opening + 1);
        const qsizetype closing =
            QStringView(text).mid(opening + 1, lineEnd - opening - 1).lastIndexOf(QLatin1Char('>'));
        if (closing < 0) {
            // With no '>' left on the line, no later '<' on it can match either, so the scan jumps
            // to the line's end.
            searchFrom = lineEnd;
            continue;
        }
        // The found position is relative to the unit after '<', hence both offsets of one.
        const qsizetype end = opening + 1 + closing + 1;
        matches.append({opening, end - opening});
        searchFrom = end;
    }
    return matches;
}

QList<ns::Range> HighlightingPatterns::blockComments(const QString& text)
{
    QList<ns::Range> comments;
    qsizetype opening = text.indexOf(QLatin1String("/*"));
    while (opening >= 0) {
        const qsizetype closing = text.indexOf(QLatin1String("*/"), opening);
        if (closing < 0) {
            // An unclosed comment runs to the end of the text and ends the scan.
            comments.append({opening, text.size() - opening});
            break;
        }
        comments.append({opening, closing + 2 - opening});
        opening = text.indexOf(QLatin1String("/*"), closing);
    }
    return comments;
}

QList<ns::Range> HighlightingPatterns::lineComments(const QString& text)
{
    QList<ns::Range> comments;
    qsizetype opening = text.indexOf(QLatin1String("//"));
    while (opening >= 0) {
        const qsizetype lineFeedAt = text.indexOf(lineFeed, opening);
        // A "//" on the last line without a line feed runs to the end of the text.
        if (lineFeedAt < 0) {
            comments.append({opening, text.size() - opening});
            break;
        }
        comments.append({opening, lineFeedAt - opening});
        opening = text.indexOf(QLatin1String("//"), lineFeedAt);
    }
    return comments;
}
