/*
 * Turns a text into coloured runs for a few source languages and HTML. A static table maps file
 * extensions to types and types to keyword lists, and HTML has no lists. Each painter paints
 * ranges in a colour onto a HighlightingCanvas the length of the text, in a fixed order: for
 * languages, keywords first and then strings, comments and angle-bracket spans; for HTML, elements
 * and tag names first and then the text between tags. The canvas is turned into runs at the end.
 * The stop token is checked between steps, and once a stop has been asked for, the result is no
 * runs rather than partial ones.
 */
#include "viewer/SyntaxColouring.h"

#include "platform/foundation/RegularExpression.h"
#include "viewer/HighlightingKeywordIndex.h"
#include "viewer/HighlightingPatterns.h"

#include <algorithm>
#include <functional>

namespace {

// Returns 2 when a surrogate pair starts at position, otherwise 1, including at the last
// character.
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
    // For example, in "a if b" a match at 1 with length 4 (" if ") gives start 2 and end 4, which
    // is "if". A match "if " at 0 keeps its start, giving {0,2}.
    qsizetype start = match.location;
    qsizetype end = match.end();
    if (start > 0 && start < text.size())
        start += codePointLengthAt(text, start);
    if (end < text.size() && end > 0)
        end -= codePointLengthBefore(text, end);
    // A match too short to lose both boundary characters shrinks to zero length.
    return {start, qMax<qsizetype>(0, end - start)};
}

QStringList allWords(const SyntaxColouring::KeywordLists& lists)
{
    // All words go into one list so that one index is built for every list.
    QStringList words;
    for (const HighlightingKeywordTables::KeywordList& list : lists)
        words += list.words;
    return words;
}

// Whether the position lies inside one of the ranges (after its start, before its end);
// the ranges are in order and apart.
bool startsInside(const QList<ns::Range>& ranges, qsizetype position)
{
    // This finds the first range whose start is at or after position, so the one before it is the
    // last range that starts strictly before position. With the single range {5,3}, position 5
    // gives false, 6 gives true and 8 gives false.
    const auto after = std::upper_bound(ranges.cbegin(), ranges.cend(), position,
                                        [](qsizetype at, const ns::Range& range) { return at <= range.location; });
    if (after == ranges.cbegin())
        return false;
    return position < std::prev(after)->end();
}

} // namespace

const QList<SyntaxColouring::SyntaxType>& SyntaxColouring::syntaxTypes()
{
    // Built once. Order is search order, and HTML has no keyword lists.
    static const QList<SyntaxType> types = {
        {ObjectiveC, {QStringLiteral("m")}, &HighlightingKeywordTables::objectiveC()},
        {Java, {QStringLiteral("java"), QStringLiteral("jav")}, &HighlightingKeywordTables::java()},
        {Html, {QStringLiteral("html"), QStringLiteral("htm")}, nullptr},
        {CHeader, {QStringLiteral("h")}, &HighlightingKeywordTables::cHeader()},
        {C, {QStringLiteral("c")}, &HighlightingKeywordTables::c()},
    };
    return types;
}

std::optional<SyntaxColouring::Type> SyntaxColouring::typeForExtension(const QString& extension)
{
    for (const SyntaxType& syntax : syntaxTypes()) {
        // Matching is case-sensitive, so "HTML" or "M" finds no type.
        if (syntax.extensions.contains(extension, Qt::CaseSensitive))
            return syntax.type;
    }
    return std::nullopt;
}

const SyntaxColouring::KeywordLists* SyntaxColouring::keywordListsForType(qint32 type)
{
    for (const SyntaxType& syntax : syntaxTypes()) {
        if (syntax.type == type)
            return syntax.keywordLists;
    }
    return nullptr;
}

QList<SyntaxColouring::Run> SyntaxColouring::colouredRuns(const QString& text, qint32 type, std::stop_token stop)
{
    // A text longer than longestColouredText gets no colouring at all.
    if (text.size() > longestColouredText)
        return {};
    if (type == Html) {
        HighlightingCanvas canvas(text.size());
        for (const QString& element : htmlElements()) {
            if (stop.stop_requested())
                return {};
            paintHtmlElement(element, text, canvas);
        }
        paintHtmlText(htmlTextColor, text, canvas);
        return stop.stop_requested() ? QList<Run>() : canvas.runs();
    }
    // A canvas takes four bytes a unit: a type with nothing to colour makes none.
    const KeywordLists* lists = keywordListsForType(type);
    if (!lists)
        return {};
    HighlightingCanvas canvas(text.size());
    paintKeywords(*lists, text, canvas, stop);
    paintCommonRules(text, canvas, stop);
    return stop.stop_requested() ? QList<Run>() : canvas.runs();
}

QList<SyntaxColouring::Run> SyntaxColouring::keywordRuns(const KeywordLists& lists, const QString& text)
{
    HighlightingCanvas canvas(text.size());
    paintKeywords(lists, text, canvas);
    return canvas.runs();
}

QList<SyntaxColouring::Run> SyntaxColouring::htmlElementRuns(const QStringList& elements, const QString& text)
{
    HighlightingCanvas canvas(text.size());
    for (const QString& element : elements)
        paintHtmlElement(element, text, canvas);
    return canvas.runs();
}

QList<SyntaxColouring::Run> SyntaxColouring::htmlTextRuns(const QColor& color, const QString& text)
{
    HighlightingCanvas canvas(text.size());
    paintHtmlText(color, text, canvas);
    return canvas.runs();
}

QStringList SyntaxColouring::htmlElements()
{
    return {QStringLiteral("html"), QStringLiteral("body"), QStringLiteral("div"), QStringLiteral("h[1-6]"),
            QStringLiteral("p"),    QStringLiteral("ol"),   QStringLiteral("ul"),  QStringLiteral("li"),
            QStringLiteral("a"),    QStringLiteral("style"), QStringLiteral("span"), QStringLiteral("font")};
}

void SyntaxColouring::paintKeywords(const KeywordLists& lists, const QString& text, HighlightingCanvas& canvas,
                                    const std::stop_token& stop)
{
    // The index is built once over all the lists' words and then queried word by word, with the
    // stop checked before each word.
    const HighlightingKeywordIndex index(text, allWords(lists), stop);
    for (const HighlightingKeywordTables::KeywordList& list : lists) {
        for (const QString& word : list.words) {
            if (stop.stop_requested())
                return;
            for (const ns::Range& match : index.matchesOfWord(word))
                canvas.paint(wordOfMatch(text, match), list.color);
        }
    }
}

// Pass by pass, so that a stop asked for is seen between them.
void SyntaxColouring::paintCommonRules(const QString& text, HighlightingCanvas& canvas, const std::stop_token& stop)
{
    const auto paintAll = [&canvas](const QList<ns::Range>& ranges, const QColor& color) {
        for (const ns::Range& range : ranges)
            canvas.paint(range, color);
    };
    // String literals are kept so that the next pass can skip comments that start inside one.
    QList<ns::Range> strings;
    // The order matters: the second pass reads the strings that the first one found.
    const std::function<void()> passes[] = {
        [&] {
            strings = HighlightingPatterns::stringLiterals(text);
            paintAll(strings, stringColor);
        },
        [&] {
            for (const ns::Range& comment : HighlightingPatterns::commentsBeforeQuote(text)) {
                // A comment whose start lies inside a string literal, such as the "//" in "a//b",
                // is not painted.
                if (!startsInside(strings, comment.location))
                    canvas.paint(comment, commentColor);
            }
        },
        [&] { paintAll(HighlightingPatterns::angleBracketSpans(text), angleBracketColor); },
        [&] { paintAll(HighlightingPatterns::blockComments(text), commentColor); },
        [&] { paintAll(HighlightingPatterns::lineComments(text), commentColor); },
    };
    for (const std::function<void()>& pass : passes) {
        if (stop.stop_requested())
            return;
        pass();
    }
}

// The element in one colour, the name in its opening and closing tags in another; the
// name's length is counted as written in the list.
void SyntaxColouring::paintHtmlElement(const QString& element, const QString& text, HighlightingCanvas& canvas)
{
    // Matches lazily from "<name" to the first ">" and then to the nearest "</name>". The element
    // is inserted as a pattern, so "h[1-6]" matches h1 to h6.
    const ns::RegularExpression pattern(QStringLiteral("<%1.*?(?=>)(.|\\n)*?</%1>").arg(element),
                                        ns::RegularExpression::DotMatchesLineSeparators);
    const qsizetype nameLength = element.size();
    for (const ns::RegularExpression::Match& match : pattern.matchesInString(text)) {
        const ns::Range found = match.range;
        canvas.paint(found, htmlElementColor);
        // In "<div>x</div>", a match at 0 with length 12 paints {1,3}, which is "div" in the
        // opening tag.
        canvas.paint({found.location + 1, nameLength}, htmlTagNameColor);
        // For the same match, 12 - (3 + 2) = 7, and the length 4 covers "/div" in the closing tag.
        canvas.paint({found.end() - (nameLength + 2), nameLength + 1}, htmlTagNameColor);
    }
}

void SyntaxColouring::paintHtmlText(const QColor& color, const QString& text, HighlightingCanvas& canvas)
{
    const ns::RegularExpression pattern(QStringLiteral(">.*?<"), ns::RegularExpression::DotMatchesLineSeparators);
    for (const ns::RegularExpression::Match& match : pattern.matchesInString(text))
        canvas.paint({match.range.location + 1, match.range.length - 2}, color);
}
