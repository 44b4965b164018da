/*
 * Looks up text in two ways. The literal finders slice the text with QStringView, search it with
 * case ignored, and shift the result back into the whole text's positions. The expression paths
 * run one case-ignoring ns::RegularExpression search. matchRanges keeps only each match's range.
 * replaceAll rebuilds the text from the gaps between matches and, for each match, the output of
 * expandTemplate, which reads group numbers with groupNumberAt and copies groups with appendGroup.
 */
#include "editor/TextSearch.h"

namespace {

// A negative index is how indexOf and lastIndexOf report no occurrence; it becomes the empty
// range, whose length of 0 means not found.
ns::Range foundAt(qsizetype index, qsizetype length)
{
    return index < 0 ? ns::Range{} : ns::Range{index, length};
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The group number that starts at `position`, taking digits while they name a group;
// `position` ends after the digits taken.
qsizetype groupNumberAt(const QString& replacement, qsizetype& position, qsizetype groupCount)
{
    // The position must be on a digit. With 12 groups, "$123" takes 1, then 12, and stops before
    // 123 because 123 exceeds 12, so group 12 is inserted and "3" is left as plain text.
    qsizetype number = replacement.at(position).digitValue();
    ++position;
    while (position < replacement.size() && isDigit(replacement.at(position))) {
        const qsizetype longer = number * 10 + replacement.at(position).digitValue();
        if (longer > groupCount)
            break;
        number = longer;
        ++position;
    }
    return number;
}

void appendGroup(QString& out, const QString& text, const ns::RegularExpression::Match& match, qsizetype group)
{
    // A number past the match's groups inserts nothing, and a negative location marks a group that
    // took no part.
    if (group >= match.groups.size())
        return;
    const ns::Range range = match.groups.at(group);
    if (range.location >= 0)
        out.append(QStringView(text).mid(range.location, range.length));
}

} // namespace

ns::Range TextSearch::searchText(const QString& key, QStringView source, Option option)
{
    if (key.isEmpty())
        return {};
    // With -1, lastIndexOf starts from the last character, so the whole source is searched.
    const qsizetype index = option == Backwards ? source.lastIndexOf(key, -1, Qt::CaseInsensitive)
                                                : source.indexOf(key, 0, Qt::CaseInsensitive);
    return foundAt(index, key.size());
}

ns::Range TextSearch::findNext(const QString& key, const QString& text, qsizetype from)
{
    // A `from` equal to the size is accepted and searches an empty view, which finds nothing.
    if (from < 0 || from > text.size())
        return {};
    const ns::Range found = searchText(key, QStringView(text).mid(from), Forwards);
    // The hit is shifted by `from` so that it is a range of the whole text; a miss is passed on as
    // it is.
    return found.length ? ns::Range{from + found.location, found.length} : found;
}

ns::Range TextSearch::findPrevious(const QString& key, const QString& text, qsizetype before)
{
    // Searching only the prefix up to `before`, clamped to 0 through the size, keeps every hit
    // ending at or before it.
    return searchText(key, QStringView(text).left(qBound(qsizetype(0), before, text.size())), Backwards);
}

TextSearch::Matches TextSearch::matchRanges(const QString& pattern, const QString& text, qsizetype limit,
                                            const std::atomic<bool>* cancelled)
{
    const ns::RegularExpression expression(pattern, ns::RegularExpression::CaseInsensitive);
    const ns::RegularExpression::Search search = expression.search(text, limit, cancelled);
    Matches matches{{}, search.stopped};
    if (search.stopped)
        return matches;
    for (const ns::RegularExpression::Match& match : search.matches)
        matches.ranges.append(match.range);
    return matches;
}

TextSearch::Replaced TextSearch::replaceAll(const QString& pattern, const QString& text, const QString& replacement,
                                            const std::atomic<bool>* cancelled)
{
    const ns::RegularExpression expression(pattern, ns::RegularExpression::CaseInsensitive);
    // An invalid pattern answers with no text and tooLong false.
    if (!expression.isValid())
        return {};
    const ns::RegularExpression::Search search = expression.search(text, -1, cancelled);
    if (search.stopped)
        return {std::nullopt, true};
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (const ns::RegularExpression::Match& match : search.matches) {
        // `copied` is the end of the previous match; for "abcabc" with pattern "b" and "X", the
        // gaps "a", "ca" and the tail "c" give "aXcaXc".
        out.append(QStringView(text).mid(copied, match.range.location - copied));
        out.append(expandTemplate(replacement, text, match));
        copied = match.range.end();
    }
    out.append(QStringView(text).mid(copied));
    return {out, false};
}

QString TextSearch::expandTemplate(const QString& replacement, const QString& text,
                                   const ns::RegularExpression::Match& match)
{
    QString out;
    // Group 0 is the whole match, so this is the count of capture groups.
    const qsizetype groupCount = match.groups.size() - 1;
    qsizetype position = 0;
    while (position < replacement.size()) {
        const QChar c = replacement.at(position);
        const bool hasNext = position + 1 < replacement.size();
        // A backslash or "$" that is the last character falls through to the plain branch and is
        // copied as itself.
        if (c == QLatin1Char('\\') && hasNext) {
            out.append(replacement.at(position + 1));
            position += 2;
        } else if (c == QLatin1Char('$') && hasNext && isDigit(replacement.at(position + 1))) {
            ++position;
            appendGroup(out, text, match, groupNumberAt(replacement, position, groupCount));
        } else {
            out.append(c);
            ++position;
        }
    }
    return out;
}
