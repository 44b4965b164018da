/*
 * Keeps a plain text and rebuilds a black attributed copy of it in the view's font whenever the
 * text or the frame changes. A subclass can colour that copy through highlightingText(). The
 * result goes to the label, with a content size fitted to the text's height. resetAttributedText
 * is the one rebuild path, and it sizes the content unless both sides of the bounds are zero.
 */
#include "viewer/CUITextView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/FontRegistry.h"
#include "viewer/AttributedStringAdditions.h"
#include "viewer/MutableAttributedStringAdditions.h"
#include "viewer/TXTLabel.h"

#include <limits>

CUITextView::CUITextView(const QRectF& frame) : ui::ScrollView(frame)
{
    setLabel_contents(new TXTLabel(QRectF(QPointF(0, 0), frame.size())));
}

CUITextView::CUITextView(InterfaceFile, const QRectF& frame) : ui::ScrollView(frame) {}

CUITextView* CUITextView::fromInterfaceFile(const QRectF& frame)
{
    auto* view = new CUITextView(InterfaceFile{}, frame);
    view->awakeFromNib();
    return view;
}

void CUITextView::awakeFromNib()
{
    // These are only stored here; resetAttributedText still colours the text black, and textColor_
    // is not read by it.
    fontSize_ = 14;
    draw_ = true;
    textColor_ = QColor(Qt::transparent);
    font_ = ui::FontRegistry::fontWithName(QStringLiteral("Menlo"), fontSize_);
}

void CUITextView::setLabel_contents(TXTLabel* label)
{
    label_contents_ = label;
    if (label && label->superview() != this)
        addSubview(label);
}

void CUITextView::setText(const QString& text)
{
    text_ = text;
    // Example: "a\tb" becomes "a    b", so text() never returns a tab.
    text_.replace(QLatin1Char('\t'), QStringLiteral("    "));
    resetAttributedText();
}

ui::AttributedString CUITextView::attributedText()
{
    // A view that has never rebuilt is built now, so the dereference below has a value.
    if (!attributedText_)
        resetAttributedText();
    return *attributedText_;
}

void CUITextView::setAttributedText(const std::optional<ui::AttributedString>& text)
{
    attributedText_ = text;
    setNeedsDisplay();
}

void CUITextView::setFrame(const QRectF& frame)
{
    // The base frame is set first, so the rebuild measures the new bounds.
    ui::ScrollView::setFrame(frame);
    resetAttributedText();
}

void CUITextView::refreshHighlightStatus()
{
    resetAttributedText();
}

void CUITextView::highlightingText(ui::AttributedString&) {}

void CUITextView::resetAttributedText()
{
    // A null text becomes empty, so attributedStringWithString returns a value and the dereference
    // below holds.
    if (text_.isNull())
        text_ = QStringLiteral("");
    ui::AttributedString text = *AttributedStringAdditions::attributedStringWithString(text_);
    MutableAttributedStringAdditions::setTextColor(text, Qt::black);
    // The fallback font is looked up only when none is set. If the lookup also fails, the text
    // keeps no font.
    if (!font_)
        font_ = ui::FontRegistry::fontWithName(QStringLiteral("ArialHebrew"), defaultFontSize);
    if (font_)
        MutableAttributedStringAdditions::setFont(text, *font_);
    highlightingText(text);
    setAttributedText(text);
    textAlignment_ = 0;
    // QSizeF::isNull is true only when both sides are zero, so a view with any size is resized to
    // its text.
    if (!bounds().size().isNull())
        sizeToText();
}

void CUITextView::sizeToText()
{
    const qreal width = bounds().width();
    // The height is measured from the plain text in the view's font, not from the coloured copy,
    // at an unbounded height so every line counts.
    const ui::AttributedString plain(text_, {std::nullopt, font_});
    const qreal textHeight = AttributedStringAdditions::sizeConstrainedToSize(
                                 plain, QSizeF(width, std::numeric_limits<qreal>::max()))
                                 .height();
    // Example: a text 300 high in a view 500 high keeps 500. A text 600 high gives 620.
    const qreal height = qMax(textHeight + contentBottomRoom, bounds().height());
    if (label_contents_)
        label_contents_->setFrame(QRectF(0, 0, width, height));
    setContentSize(QSizeF(width, height));
    // The text is the user's document: the log gives only its length.
    NSLOG(QStringLiteral("attributedText: %1 units").arg(attributedText_->length()));
    if (label_contents_)
        label_contents_->setAttributedText(attributedText_);
}

ui::AttributedString& CUITextView::setColor(const QColor& color, const QStringList& words, ui::AttributedString& text)
{
    for (const QString& word : words) {
        if (word.isEmpty())
            continue;
        // Each search resumes after the previous match, so overlaps are skipped. Example: "aa" in
        // "aaa" is coloured only at 0.
        for (qsizetype found = text.string().indexOf(word); found >= 0;
             found = text.string().indexOf(word, found + word.size()))
            MutableAttributedStringAdditions::setTextColor(text, color, {found, word.size()});
    }
    return text;
}
