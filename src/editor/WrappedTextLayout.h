#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

// A text laid out as a label draws it: a new line at every line break (LF, CR, CRLF,
// U+2028, U+2029), wrapped at words within the width and inside a word only when the
// word alone is wider, from the top-left corner. Laying out stops once the lines are
// taller than the height limit, so a huge text is refused without laying it all out.
class WrappedTextLayout {
public:
    WrappedTextLayout(const QString& text, const QFont& font, qreal width, qreal heightLimit);
    WrappedTextLayout(const WrappedTextLayout&) = delete;
    WrappedTextLayout& operator=(const WrappedTextLayout&) = delete;

    bool isTallerThanLimit() const { return tallerThanLimit_; }
    // The widest line (at most the width) by the height of all lines; empty for no text.
    QSizeF size() const { return size_; }
    void draw(QPainter& painter, const QPointF& origin) const;

private:
    void layOutParagraph(const QString& paragraph, const QFont& font, qreal width, qreal heightLimit);

    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    QSizeF size_;
    bool tallerThanLimit_ = false;
};
