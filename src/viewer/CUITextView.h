#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/ScrollView.h"
#include "viewer/TXTLabel.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

// A scrolling text drawn by a TXTLabel instead of a text view: the text in one font, black,
// in the paragraph style that goes with the font, coloured by a subclass's
// highlightingText(), and a content as tall as the text. A view made with a frame makes
// its label; one made from an interface file has none until one is set. Main thread only.
class CUITextView : public ui::ScrollView {
    Q_OBJECT
public:
    static constexpr qreal defaultFontSize = 14;
    // Room under the text at the end of the content.
    static constexpr qreal contentBottomRoom = 20;

    // Makes the label, at (0, 0) with the frame's size.
    explicit CUITextView(const QRectF& frame = QRectF());
    // A view as an interface file makes it: no label, set up by awakeFromNib().
    static CUITextView* fromInterfaceFile(const QRectF& frame);

    TXTLabel* label_contents() const { return label_contents_; }
    // Takes the label into the view.
    void setLabel_contents(TXTLabel* label);
    const std::optional<QColor>& textColor() const { return textColor_; }
    void setTextColor(const std::optional<QColor>& color) { textColor_ = color; }
    QString text() const { return text_; }
    // Every tab becomes four blanks; rebuilds the drawing.
    void setText(const QString& text);
    // Built first when there is none.
    ui::AttributedString attributedText();
    // Keeps a copy and draws anew; the label keeps what it shows until the next rebuild.
    void setAttributedText(const std::optional<ui::AttributedString>& text);
    bool draw() const { return draw_; }
    void setDraw(bool draw) { draw_ = draw; }
    qint16 fontSize() const { return fontSize_; }
    void setFontSize(qint16 size) { fontSize_ = size; }
    bool editable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    const std::optional<QFont>& font() const { return font_; }
    void setFont(const std::optional<QFont>& font) { font_ = font; }
    qint64 textAlignment() const { return textAlignment_; }
    void setTextAlignment(qint64 alignment) { textAlignment_ = alignment; }

    // Rebuilds the drawing as setText() does.
    void setFrame(const QRectF& frame);
    void refreshHighlightStatus();

    // Gives the colour to every occurrence of every word (plain substring search), each
    // search going on after the occurrence before; an empty word has none.
    static ui::AttributedString& setColor(const QColor& color, const QStringList& words, ui::AttributedString& text);

protected:
    struct InterfaceFile {};
    CUITextView(InterfaceFile, const QRectF& frame);

    // The interface file's set-up.
    virtual void awakeFromNib();
    // Colours the text before it is shown; nothing here.
    virtual void highlightingText(ui::AttributedString& text);

private:
    void resetAttributedText();
    void sizeToText();

    QPointer<TXTLabel> label_contents_;
    std::optional<QColor> textColor_;
    QString text_;
    std::optional<ui::AttributedString> attributedText_;
    bool draw_ = false;
    qint16 fontSize_ = 0;
    bool editable_ = false;
    std::optional<QFont> font_;
    qint64 textAlignment_ = 0;
};
