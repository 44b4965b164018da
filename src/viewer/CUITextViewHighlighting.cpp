#include "viewer/CUITextViewHighlighting.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/ui/FontRegistry.h"
#include "viewer/HighlightingCanvas.h"
#include "viewer/HighlightingKeywordIndex.h"
#include "viewer/HighlightingPatterns.h"

#include <algorithm>

namespace {

qsizetype codePointLengthAt(const QString& text, qsizetype position)
{
    return position + 1 < text.size() && text.at(position).isHighSurrogate() && text.at(position + 1).isLowSurrogate()
               ? 2
               : 1;
}

qsizetype codePointLengthBefore(const QString& text, qsizetype position)
{
    return position >= 2 && text.at(position - 1).isLowSurrogate() && text.at(position - 2).isHighSurrogate() ? 2 : 1;
}

// A keyword match without the character it took on either side, except at the ends of
// the text, where the match keeps it.
ns::Range wordOfMatch(const QString& text, ns::Range match)
{
    qsizetype start = match.location;
    qsizetype end = match.end();
    if (start > 0 && start < text.size())
        start += codePointLengthAt(text, start);
    if (end < text.size() && end > 0)
        end -= codePointLengthBefore(text, end);
    return {start, qMax<qsizetype>(0, end - start)};
}

QStringList allWords(const QList<HighlightingKeywordTables::KeywordList>& lists)
{
    QStringList words;
    for (const HighlightingKeywordTables::KeywordList& list : lists)
        words += list.words;
    return words;
}

// Whether the position lies inside one of the ranges (after its start, before its end);
// the ranges are in order and apart.
bool startsInside(const QList<ns::Range>& ranges, qsizetype position)
{
    const auto after = std::upper_bound(ranges.cbegin(), ranges.cend(), position,
                                        [](qsizetype at, const ns::Range& range) { return at <= range.location; });
    if (after == ranges.cbegin())
        return false;
    return position < std::prev(after)->end();
}

} // namespace

CUITextViewHighlighting::CUITextViewHighlighting(const QRectF& frame) : ui::TextView(frame) {}

void CUITextViewHighlighting::setPFont(const std::optional<QFont>& font)
{
    pFont_ = font;
    if (font)
        pFontSize_ = font->pixelSize() > 0 ? font->pixelSize() : font->pointSizeF();
}

void CUITextViewHighlighting::setPString_source(const QString& text)
{
    pString_source_ = text;
    if (text.isEmpty()) {
        setText(QString());
        return;
    }
    if (!pFont_)
        setPFont(ui::FontRegistry::fontWithName(QStringLiteral("ArialHebrew"), defaultFontSize));
    if (!pColor_)
        pColor_ = QColor(Qt::black);
    ui::AttributedString coloured(text, {pColor_, pFont_});
    highlightingText(coloured);
    setAttributedText(coloured);
    setEditable(false);
}

const CUITextViewHighlighting::KeywordLists* CUITextViewHighlighting::keywordListsForType(qint32 type)
{
    switch (type) {
    case ObjectiveC:
        return &HighlightingKeywordTables::objectiveC();
    case Java:
        return &HighlightingKeywordTables::java();
    case CHeader:
        return &HighlightingKeywordTables::cHeader();
    case C:
        return &HighlightingKeywordTables::c();
    default:
        return nullptr;
    }
}

void CUITextViewHighlighting::highlightingText(ui::AttributedString& text) const
{
    if (isSearchResult_) {
        NSLOG(QStringLiteral("isSearchResult = YES ................................................."));
        return;
    }
    if (editFileType_ == Html) {
        htmlHighlight(text);
        return;
    }
    const KeywordLists* lists = keywordListsForType(editFileType_);
    if (!lists)
        return;
    HighlightingCanvas canvas(text.length());
    applyKeywordLists(*lists, text.string(), canvas);
    applyCommonRules(text.string(), canvas);
    canvas.paintOnto(text);
}

void CUITextViewHighlighting::applyKeywordLists(const KeywordLists& lists, const QString& text,
                                                HighlightingCanvas& canvas)
{
    const HighlightingKeywordIndex index(text, allWords(lists));
    for (const HighlightingKeywordTables::KeywordList& list : lists) {
        for (const QString& word : list.words) {
            for (const ns::Range& match : index.matchesOfWord(word))
                canvas.paint(wordOfMatch(text, match), list.color);
        }
    }
}

void CUITextViewHighlighting::applyCommonRules(const QString& text, HighlightingCanvas& canvas)
{
    const QList<ns::Range> strings = HighlightingPatterns::stringLiterals(text);
    for (const ns::Range& string : strings)
        canvas.paint(string, stringColor);
    for (const ns::Range& comment : HighlightingPatterns::commentsBeforeQuote(text)) {
        if (!startsInside(strings, comment.location))
            canvas.paint(comment, commentColor);
    }
    for (const ns::Range& span : HighlightingPatterns::angleBracketSpans(text))
        canvas.paint(span, angleBracketColor);
    for (const ns::Range& comment : HighlightingPatterns::blockComments(text))
        canvas.paint(comment, commentColor);
    for (const ns::Range& comment : HighlightingPatterns::lineComments(text))
        canvas.paint(comment, commentColor);
}

void CUITextViewHighlighting::setKeywordsArray(const QStringList& words, const QColor& color,
                                               ui::AttributedString& text)
{
    applyKeywords({{words, color}}, text);
}

void CUITextViewHighlighting::applyKeywords(const KeywordLists& lists, ui::AttributedString& text)
{
    HighlightingCanvas canvas(text.length());
    applyKeywordLists(lists, text.string(), canvas);
    canvas.paintOnto(text);
}

void CUITextViewHighlighting::objectCHighlight(ui::AttributedString& text)
{
    applyKeywords(HighlightingKeywordTables::objectiveC(), text);
}

void CUITextViewHighlighting::javaHighlight(ui::AttributedString& text)
{
    applyKeywords(HighlightingKeywordTables::java(), text);
}

void CUITextViewHighlighting::hHighlight(ui::AttributedString& text)
{
    applyKeywords(HighlightingKeywordTables::cHeader(), text);
}

void CUITextViewHighlighting::cHighlight(ui::AttributedString& text)
{
    applyKeywords(HighlightingKeywordTables::c(), text);
}

QStringList CUITextViewHighlighting::htmlElements()
{
    return {QStringLiteral("html"), QStringLiteral("body"), QStringLiteral("div"), QStringLiteral("h[1-6]"),
            QStringLiteral("p"),    QStringLiteral("ol"),   QStringLiteral("ul"),  QStringLiteral("li"),
            QStringLiteral("a"),    QStringLiteral("style"), QStringLiteral("span"), QStringLiteral("font")};
}

void CUITextViewHighlighting::htmlHighlight(ui::AttributedString& text)
{
    setHtmlKeyWordsArray(htmlElements(), text);
    setHtmlNormalWordColor(htmlTextColor, text);
}

void CUITextViewHighlighting::setHtmlKeyWordsArray(const QStringList& elements, ui::AttributedString& text)
{
    for (const QString& element : elements)
        setHtmlKeyword(text, element);
}

// The element in one colour, the name in its opening and closing tags in another; the
// name's length is counted as written in the list.
void CUITextViewHighlighting::setHtmlKeyword(ui::AttributedString& text, const QString& element)
{
    const ns::RegularExpression pattern(QStringLiteral("<%1.*?(?=>)(.|\\n)*?</%1>").arg(element),
                                        ns::RegularExpression::DotMatchesLineSeparators);
    const qsizetype nameLength = element.size();
    HighlightingCanvas canvas(text.length());
    for (const ns::RegularExpression::Match& match : pattern.matchesInString(text.string())) {
        const ns::Range found = match.range;
        canvas.paint(found, htmlElementColor);
        canvas.paint({found.location + 1, nameLength}, htmlTagNameColor);
        canvas.paint({found.end() - (nameLength + 2), nameLength + 1}, htmlTagNameColor);
    }
    canvas.paintOnto(text);
}

// The text between a '>' and the next '<'.
void CUITextViewHighlighting::setHtmlNormalWordColor(const QColor& color, ui::AttributedString& text)
{
    const ns::RegularExpression pattern(QStringLiteral(">.*?<"), ns::RegularExpression::DotMatchesLineSeparators);
    HighlightingCanvas canvas(text.length());
    for (const ns::RegularExpression::Match& match : pattern.matchesInString(text.string()))
        canvas.paint({match.range.location + 1, match.range.length - 2}, color);
    canvas.paintOnto(text);
}
