#pragma once

#include <QFontMetricsF>
#include <QString>

// Cuts one line of the PDF export into pieces that fit the page's text width. Lengths
// are in UTF-16 units and words are not kept together, but a cut never splits a
// character (a surrogate pair, a letter and its combining marks).
class ExportLineBreaker {
public:
    // The length of the piece that starts at the position: the rest of the line when it
    // is at most the width wide, else the shortest prefix that reaches the width. Only
    // prefixes up to about twice the piece are measured, never the whole rest, so one
    // long line costs time in proportion to its length.
    static qsizetype pieceLength(const QString& line, qsizetype position, const QFontMetricsF& metrics, qreal width);

private:
    static qreal widthOf(const QString& line, qsizetype position, qsizetype length, const QFontMetricsF& metrics);
    static qsizetype toCharacterEnd(const QString& line, qsizetype position, qsizetype length);
};
