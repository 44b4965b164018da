#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/ExactText.h"

#include <QList>
#include <QSizeF>
#include <QTextDocument>

class QPainter;

// An attributed string laid out in a width as the app draws and measures it: its fonts,
// colours and underlines run by run, each paragraph in the paragraph style of its first
// unit (alignment, indents, tab stops, line height, spacing), wrapped as the first
// paragraph style says (by words when none). Line breaks stand as in ui::TextView.
// Units without a colour are black.
class AttributedTextDocument {
public:
    struct Line {
        qreal top = 0;
        qreal bottom = 0;
        qreal naturalWidth = 0;
        qsizetype end = 0;  // in units of the string, the line's break not included
    };

    AttributedTextDocument(const ui::AttributedString& string, qreal width);

    const QList<Line>& lines() const { return lines_; }
    // The lines from the top that lie wholly within the height.
    QList<Line> linesWithin(qreal height) const;
    // Draws the lines that lie wholly within the size, nothing of those below them.
    void drawWithin(QPainter& painter, const QSizeF& size) const;

private:
    void fill(const ui::AttributedString& string);
    void applyParagraphStyles(const ui::AttributedString& string);
    void applyWrapping(const ui::AttributedString& string, qreal width);
    QList<Line> laidOutLines() const;

    ui::ExactText exact_;
    QTextDocument document_;
    QList<Line> lines_;
};
