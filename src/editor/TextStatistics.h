#pragma once

#include <QFont>
#include <QString>
#include <QtGlobal>

// The editor's counts of a text. White space is what ICU's "\s" takes (the Unicode
// White_Space property: the separators, TAB to CR and NEL); a surrogate pair is one
// character, a lone surrogate one as well. A large text is counted in pieces on the global
// thread pool.
class TextStatistics {
public:
    static bool isWhiteSpace(char32_t c);

    // The characters that are not white space.
    static quint64 characters(QStringView text);
    // The places where a line feed or a carriage return is directly followed by a
    // character that is not white space, plus one.
    static quint64 paragraphs(QStringView text);
    // The lines the text takes laid out in the font, word-wrapped at the width: each
    // line break (CR, LF, CRLF, U+2028, U+2029) ends a line, and a break at the very end
    // starts none. Only the paragraphs whose wrapping the advances leave in doubt are
    // laid out.
    static quint64 lines(const QString& text, const QFont& font, qreal width);
    // The lines of one paragraph laid out in full, without the short cut for short lines.
    static quint64 laidOutLines(const QString& paragraph, const QFont& font, qreal width);

private:
    // The lines of the paragraphs from begin, a paragraph's start, to end, the text's end
    // or a paragraph's start.
    static quint64 linesBetween(const QString& text, qsizetype begin, qsizetype end, const QFont& font, qreal width);
};
