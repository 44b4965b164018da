#pragma once

#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

#include <QFont>
#include <QString>

namespace ui {

// A read-only text. One line by default, truncated at its tail; more lines wrap at
// words. The text is centred vertically. Like the platform's label it takes no
// touches unless user interaction is turned on.
class Label : public View {
    Q_OBJECT
public:
    enum class LineBreakMode { WordWrapping, CharWrapping, Clipping, TruncatingHead, TruncatingTail, TruncatingMiddle };

    explicit Label(const QRectF& frame = QRectF());

    QString text() const { return text_; }
    void setText(const QString& text);
    QFont font() const { return font_; }  // the system font of 17 by default
    void setFont(const QFont& font);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return numberOfLines_; }  // 0: as many as needed
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);

    QSizeF sizeThatFits(const QSizeF& size) const override;
    // The text as drawn on one line in the present width (elided as the mode says).
    QString displayedText() const;

    static int qtAlignment(TextAlignment alignment);

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    QRectF textRect(const QRectF& rect, int lines) const;

    // What the last drawing showed: every frame of an animation over a label draws it
    // again, and eliding measures each character.
    struct ElidedText {
        QString text;
        QFont font;
        qreal width = -1;
        Qt::TextElideMode mode = Qt::ElideNone;
        QString shown;
    };

    QString text_;
    QFont font_;
    QColor textColor_ = Qt::black;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncatingTail;
    mutable ElidedText elided_;
};

} // namespace ui
