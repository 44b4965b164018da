/*
 * Finds keyword matches in a text, answering indexable words from a one-pass index and every other
 * word through the regex. The constructor keeps each distinct indexable word once and keys it by
 * its body, the part after any '@' or '#' prefix. indexWordRuns then walks the maximal runs of
 * word characters. recordRun looks each run up by body and checks the word's prefix and the unit
 * before it. matchesOfIndexed turns those occurrences into regex-shaped matches by widening each
 * by the non-word characters around it.
 */
#include "viewer/HighlightingKeywordIndex.h"

#include "platform/foundation/RegularExpression.h"

#include <unicode/uchar.h>

#include <array>

namespace {

// General categories that count as word characters besides the alphabetic property: the three mark
// categories, decimal digits and connector punctuation.
constexpr uint32_t markOrDigitOrConnector =
    U_GC_MN_MASK | U_GC_MC_MASK | U_GC_ME_MASK | U_GC_ND_MASK | U_GC_PC_MASK;

const std::array<bool, 128>& asciiWordCharacters()
{
    // Made once, on first use, for the 128 ASCII code points: letters, digits and the underscore.
    static const std::array<bool, 128> table = [] {
        std::array<bool, 128> words{};
        for (char32_t character = 0; character < 128; ++character)
            words[character] = u_isalpha(UChar32(character)) || u_isdigit(UChar32(character)) || character == '_';
        return words;
    }();
    return table;
}

bool isIndexablePrefix(QChar character)
{
    return character == QLatin1Char('@') || character == QLatin1Char('#');
}

bool isAsciiWordCharacter(QChar character)
{
    // Any unit at or above 128 fails, so a word holding one is never indexed and goes to the
    // regex.
    return character.unicode() < 128 && asciiWordCharacters()[character.unicode()];
}

} // namespace

bool HighlightingKeywordIndex::isWordCharacter(char32_t character)
{
    if (character < 128)
        return asciiWordCharacters()[character];
    // ZWNJ and ZWJ count as word characters even though they fall outside the categories above.
    if (character == 0x200C || character == 0x200D)
        return true;
    const UChar32 codePoint = UChar32(character);
    return u_hasBinaryProperty(codePoint, UCHAR_ALPHABETIC) || (U_GET_GC_MASK(codePoint) & markOrDigitOrConnector);
}

// A word of ASCII word characters after at most a few '@' or '#': nothing in it means
// anything to the regex, so the pattern matches it literally.
bool HighlightingKeywordIndex::isIndexable(const QString& word, qsizetype* prefixLength)
{
    qsizetype prefix = 0;
    while (prefix < word.size() && isIndexablePrefix(word.at(prefix)))
        ++prefix;
    // A word of prefixes only, or an empty word, is refused, so every indexed body has at least
    // one unit.
    if (prefix == word.size())
        return false;
    for (qsizetype at = prefix; at < word.size(); ++at) {
        if (!isAsciiWordCharacter(word.at(at)))
            return false;
    }
    *prefixLength = prefix;
    return true;
}

HighlightingKeywordIndex::HighlightingKeywordIndex(const QString& text, const QStringList& words,
                                                   const std::stop_token& stop)
    : text_(text)
{
    for (const QString& word : words) {
        qsizetype prefixLength = 0;
        const bool known = std::any_of(indexed_.cbegin(), indexed_.cend(),
                                       [&word](const IndexedWord& indexed) { return indexed.word == word; });
        // The linear scan keeps the first of two equal words only, so each word owns at most one
        // entry and one list of occurrences.
        if (!known && isIndexable(word, &prefixLength))
            indexed_.append({word, prefixLength, {}});
    }
    for (qsizetype entry = 0; entry < indexed_.size(); ++entry) {
        const IndexedWord& indexed = indexed_.at(entry);
        const QStringView body = QStringView(indexed.word).mid(indexed.prefixLength);
        // Several words can share a body: "#if" and "if" both sit under "if", and one run then
        // serves both.
        wordsByBody_[body].append(entry);
        // The body's first unit is ASCII, since isIndexable admitted only ASCII word characters.
        bodyStarts_[body.front().unicode()] = true;
        // The first entry sets the shortest length, so the initial 0 never stays the minimum.
        shortestBody_ = entry == 0 ? body.size() : qMin(shortestBody_, body.size());
        longestBody_ = qMax(longestBody_, body.size());
    }
    // With nothing indexable the pass over the text is skipped, and every word then goes to the
    // regex.
    if (!indexed_.isEmpty())
        indexWordRuns(stop);
}

qsizetype HighlightingKeywordIndex::codePointLengthAt(qsizetype position) const
{
    // A high surrogate followed by a low one is one code point of two units; a lone surrogate
    // counts as one unit.
    return position + 1 < text_.size() && text_.at(position).isHighSurrogate() && text_.at(position + 1).isLowSurrogate()
               ? 2
               : 1;
}

qsizetype HighlightingKeywordIndex::codePointLengthBefore(qsizetype position) const
{
    return position >= 2 && text_.at(position - 1).isLowSurrogate() && text_.at(position - 2).isHighSurrogate() ? 2 : 1;
}

bool HighlightingKeywordIndex::isWordAt(qsizetype position) const
{
    const QChar unit = text_.at(position);
    if (unit.unicode() < 128)
        return asciiWordCharacters()[unit.unicode()];
    if (codePointLengthAt(position) == 2)
        return isWordCharacter(QChar::surrogateToUcs4(unit, text_.at(position + 1)));
    // A lone surrogate is judged by its own value.
    return isWordCharacter(unit.unicode());
}

void HighlightingKeywordIndex::indexWordRuns(const std::stop_token& stop)
{
    // The stop is looked at once every 2^20 units, keeping the check out of the per-unit loop. A
    // stop returns with only the occurrences found so far.
    constexpr qsizetype unitsBetweenStopChecks = qsizetype(1) << 20;
    const qsizetype length = text_.size();
    qsizetype position = 0;
    qsizetype nextStopCheck = unitsBetweenStopChecks;
    while (position < length) {
        if (position >= nextStopCheck) {
            if (stop.stop_requested())
                return;
            nextStopCheck = position + unitsBetweenStopChecks;
        }
        if (!isWordAt(position)) {
            position += codePointLengthAt(position);
            continue;
        }
        const qsizetype start = position;
        // Each run is maximal, so the unit after it is a non-word character or the end of the
        // text.
        while (position < length && isWordAt(position))
            position += codePointLengthAt(position);
        recordRun(start, position);
    }
}

void HighlightingKeywordIndex::recordRun(qsizetype start, qsizetype end)
{
    const qsizetype length = end - start;
    const char16_t first = text_.at(start).unicode();
    // These cheap filters avoid hashing most runs. With bodies "if" and "while" the lengths span 2
    // to 5, so runs of 1 or 6 units are skipped, as is any run starting with a non-ASCII unit.
    if (length < shortestBody_ || length > longestBody_ || first >= 128 || !bodyStarts_[first])
        return;
    const auto entries = wordsByBody_.constFind(QStringView(text_).mid(start, end - start));
    if (entries == wordsByBody_.cend())
        return;
    for (qsizetype entry : *entries) {
        IndexedWord& indexed = indexed_[entry];
        // The word begins before the run by its prefix length. For "#if" with the run "if" at 5,
        // the word starts at 4, and unit 4 must be '#'.
        const qsizetype wordStart = start - indexed.prefixLength;
        if (wordStart < 0
            || QStringView(text_).mid(wordStart, indexed.prefixLength) != QStringView(indexed.word).left(indexed.prefixLength))
            continue;
        // Before the word: the start of the text or one non-word character.
        if (wordStart > 0 && isWordAt(wordStart - codePointLengthBefore(wordStart)))
            continue;
        // Runs are walked from the left, so each word's occurrences are stored in text order.
        indexed.occurrences.append({wordStart, end});
    }
}

QList<ns::Range> HighlightingKeywordIndex::matchesOfIndexed(const IndexedWord& indexed) const
{
    QList<ns::Range> matches;
    const qsizetype length = text_.size();
    qsizetype searchFrom = 0;
    for (const Occurrence& occurrence : indexed.occurrences) {
        const qsizetype matchStart =
            occurrence.start == 0 ? 0 : occurrence.start - codePointLengthBefore(occurrence.start);
        if (matchStart < searchFrom)
            continue;
        const qsizetype matchEnd =
            occurrence.end == length ? length : occurrence.end + codePointLengthAt(occurrence.end);
        matches.append({matchStart, matchEnd - matchStart});
        searchFrom = matchEnd;
    }
    return matches;
}

QList<ns::Range> HighlightingKeywordIndex::matchesOfWord(const QString& word) const
{
    for (const IndexedWord& indexed : indexed_) {
        if (indexed.word == word)
            return matchesOfIndexed(indexed);
    }
    // The word goes into the pattern as written, so its characters keep their regex meaning.
    const ns::RegularExpression pattern(QStringLiteral("(\\W|^)%1(\\W|$)").arg(word),
                                        ns::RegularExpression::DotMatchesLineSeparators);
    QList<ns::Range> matches;
    for (const ns::RegularExpression::Match& match : pattern.matchesInString(text_))
        matches.append(match.range);
    return matches;
}
