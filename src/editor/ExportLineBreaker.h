#pragma once

#include <QFontMetricsF>
#include <QString>

// Cuts the lines of the PDF export into pieces that fit the page's text width. Lengths
// are in UTF-16 units and words are not kept together, but a cut never splits a
// character (a surrogate pair, a letter and its combining marks).
class ExportLineBreaker {
public:
    explicit ExportLineBreaker(const QFontMetricsF& metrics) : metrics_(metrics) {}

    // The length of the piece that starts at the position: the rest of the line when it
    // is at most the width wide, else the shortest prefix that reaches the width. The
    // search starts from the last piece's length and measures only prefixes near the
    // cut, never the whole rest, so one long line costs time in proportion to its length.
    qsizetype pieceLength(const QString& line, qsizetype position, qreal width);

private:
    qreal widthOf(const QString& line, qsizetype position, qsizetype length) const;
    static qsizetype toCharacterEnd(const QString& line, qsizetype position, qsizetype length);

    QFontMetricsF metrics_;
    qsizetype lastLength_ = 0;
};
