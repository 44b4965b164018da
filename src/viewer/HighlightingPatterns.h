#pragma once

#include "platform/foundation/Range.h"

#include <QList>
#include <QString>

// The highlighter's searches over a whole text, each giving its matches in order. The
// first three give exactly the matches of ICU's regex for their pattern, found one after
// the other; the last two are plain substring searches.
class HighlightingPatterns {
public:
    HighlightingPatterns() = delete;

    // ((@"|").*?(")) with dot matching line separators: an optional '@', a double quote,
    // and the shortest run up to the next double quote.
    static QList<ns::Range> stringLiterals(const QString& text);
    // //[^"\n]* : two slashes and what follows up to a double quote or a line feed.
    static QList<ns::Range> commentsBeforeQuote(const QString& text);
    // ((<).*(>)) : from a '<' to the last '>' of its line.
    static QList<ns::Range> angleBracketSpans(const QString& text);
    // From each "/*" through the next "*/" looked for from the "/*" itself (so "/*/"
    // is a whole comment), or to the end of the text; the next "/*" is looked for from
    // that "*/".
    static QList<ns::Range> blockComments(const QString& text);
    // From each "//" up to its line feed, or to the end of the text; the next "//" is
    // looked for from that line feed.
    static QList<ns::Range> lineComments(const QString& text);

    // What ICU's '.' does not match without the dot-all option.
    static bool isLineTerminator(QChar character);

private:
    static qsizetype lineEndFrom(const QString& text, qsizetype position);
};
