#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

#include <QRectF>

#include <memory>
#include <optional>

class AttributedTextDocument;

// A view that draws an attributed text from its top left, word-wrapped in its width, over
// a clear background. Only the lines that fit wholly in its height are drawn: the text
// below the last of them is not. Main thread only.
class TXTLabel : public ui::View {
    Q_OBJECT
public:
    explicit TXTLabel(const QRectF& frame = QRectF());
    ~TXTLabel() override;

    const std::optional<ui::AttributedString>& attributedText() const { return attributedText_; }
    // Keeps a copy and draws it anew.
    void setAttributedText(const std::optional<ui::AttributedString>& text);

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    std::optional<ui::AttributedString> attributedText_;
    // The text laid out in the width it was last drawn in.
    std::unique_ptr<AttributedTextDocument> layout_;
    qreal layoutWidth_ = 0;
};
