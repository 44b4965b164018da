/*
 * Turns a text into a Source: an attributed string in the view's font and colour, coloured by
 * syntax type, plus its ExactText mapping. It then gives that Source to the text view.
 * lookForSource copies the view's settings into a Look, filling in missing defaults, so
 * prepareSource can work from that copy away from the view and honour a stop token between its
 * steps. The static helpers each ask SyntaxColouring for colour runs and apply them through
 * applyRuns.
 */
#include "viewer/CUITextViewHighlighting.h"

#include "platform/foundation/Log.h"
#include "platform/ui/FontRegistry.h"

CUITextViewHighlighting::CUITextViewHighlighting(const QRectF& frame) : ui::TextView(frame) {}

void CUITextViewHighlighting::setPFont(const std::optional<QFont>& font)
{
    pFont_ = font;
    if (font)
        pFontSize_ = font->pixelSize() > 0 ? font->pixelSize() : font->pointSizeF();
}

void CUITextViewHighlighting::setPString_source(const QString& text)
{
    // An empty text skips lookForSource, so the view's font and colour are left unset. With the
    // default stop token prepareSource never stops, so a Source always comes back here.
    if (std::optional<Source> source = prepareSource(text, text.isEmpty() ? Look() : lookForSource()))
        setPString_source(std::move(*source));
}

CUITextViewHighlighting::Look CUITextViewHighlighting::lookForSource()
{
    // The defaults are written into the view itself, so later texts reuse them.
    if (!pFont_)
        setPFont(ui::FontRegistry::fontWithName(QStringLiteral("ArialHebrew"), defaultFontSize));
    if (!pColor_)
        pColor_ = QColor(Qt::black);
    return Look{pFont_, pColor_, editFileType_, isSearchResult_};
}

std::optional<CUITextViewHighlighting::Source> CUITextViewHighlighting::prepareSource(const QString& text,
                                                                                    const Look& look,
                                                                                    std::stop_token stop)
{
    if (text.isEmpty())
        return Source{text, ui::AttributedString(), ui::ExactText()};
    ui::AttributedString coloured(text, {look.color, look.font});
    colour(coloured, look.editFileType, look.isSearchResult, stop);
    // The stop is checked after colouring and after mapping; a stopped preparation drops the work
    // done so far.
    if (stop.stop_requested())
        return std::nullopt;
    ui::ExactText exact(text);
    if (stop.stop_requested())
        return std::nullopt;
    return Source{text, std::move(coloured), std::move(exact)};
}

void CUITextViewHighlighting::setPString_source(Source source)
{
    pString_source_ = source.text;
    // An empty text clears the view and leaves its editable setting unchanged.
    if (source.text.isEmpty()) {
        setText(QString());
        return;
    }
    // The mapping made beforehand is handed over with the coloured text.
    setAttributedText(source.coloured, std::move(source.exact));
    setEditable(false);
}

void CUITextViewHighlighting::highlightingText(ui::AttributedString& text) const
{
    // The default stop token never stops, so colouring always runs to the end.
    colour(text, editFileType_, isSearchResult_, {});
}

void CUITextViewHighlighting::colour(ui::AttributedString& text, qint32 editFileType, bool isSearchResult,
                                     std::stop_token stop)
{
    // Search results keep their single colour; nothing is coloured, and only a log line is
    // written.
    if (isSearchResult) {
        NSLOG(QStringLiteral("isSearchResult = YES ................................................."));
        return;
    }
    // The stop token goes into SyntaxColouring so long texts can be stopped partway.
    applyRuns(SyntaxColouring::colouredRuns(text.string(), editFileType, stop), text);
}

void CUITextViewHighlighting::applyRuns(const QList<SyntaxColouring::Run>& runs, ui::AttributedString& text)
{
    QList<ui::AttributedString::ColorRun> colored;
    colored.reserve(runs.size());
    for (const SyntaxColouring::Run& run : runs)
        colored.append({run.range, run.color});
    // All runs are set in one call, after the list is built.
    text.setForegroundColors(colored);
}

void CUITextViewHighlighting::setKeywordsArray(const QStringList& words, const QColor& color,
                                               ui::AttributedString& text)
{
    applyRuns(SyntaxColouring::keywordRuns({{words, color}}, text.string()), text);
}

void CUITextViewHighlighting::objectCHighlight(ui::AttributedString& text)
{
    // The four helpers below differ only in which type's keyword lists they read.
    applyRuns(SyntaxColouring::keywordRuns(*SyntaxColouring::keywordListsForType(ObjectiveC), text.string()), text);
}

void CUITextViewHighlighting::javaHighlight(ui::AttributedString& text)
{
    applyRuns(SyntaxColouring::keywordRuns(*SyntaxColouring::keywordListsForType(Java), text.string()), text);
}

void CUITextViewHighlighting::hHighlight(ui::AttributedString& text)
{
    applyRuns(SyntaxColouring::keywordRuns(*SyntaxColouring::keywordListsForType(CHeader), text.string()), text);
}

void CUITextViewHighlighting::cHighlight(ui::AttributedString& text)
{
    applyRuns(SyntaxColouring::keywordRuns(*SyntaxColouring::keywordListsForType(C), text.string()), text);
}

QStringList CUITextViewHighlighting::htmlElements()
{
    return SyntaxColouring::htmlElements();
}

void CUITextViewHighlighting::htmlHighlight(ui::AttributedString& text)
{
    setHtmlKeyWordsArray(htmlElements(), text);
    // Element runs are applied first, then the runs for the text between tags.
    setHtmlNormalWordColor(htmlTextColor, text);
}

void CUITextViewHighlighting::setHtmlKeyWordsArray(const QStringList& elements, ui::AttributedString& text)
{
    applyRuns(SyntaxColouring::htmlElementRuns(elements, text.string()), text);
}

void CUITextViewHighlighting::setHtmlKeyword(ui::AttributedString& text, const QString& element)
{
    applyRuns(SyntaxColouring::htmlElementRuns({element}, text.string()), text);
}

// The text between a '>' and the next '<'.
void CUITextViewHighlighting::setHtmlNormalWordColor(const QColor& color, ui::AttributedString& text)
{
    applyRuns(SyntaxColouring::htmlTextRuns(color, text.string()), text);
}
