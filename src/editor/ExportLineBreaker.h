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
    // is at most the width wide, else the shortest prefix that reaches the width.
    // Adding up the characters' advances one by one from the position guesses the cut;
    // measuring the prefixes around the guess then settles it. Neither looks far past
    // the cut, so one long line costs time in proportion to its length.
    qsizetype pieceLength(const QString& line, qsizetype position, qreal width) const;

private:
    qsizetype guessedLength(const QString& line, qsizetype position, qreal width) const;
    qreal widthOf(const QString& line, qsizetype position, qsizetype length) const;
    static qsizetype toCharacterEnd(const QString& line, qsizetype position, qsizetype length);

    QFontMetricsF metrics_;
};
