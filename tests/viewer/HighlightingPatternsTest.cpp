// The highlighter's own searches against ICU's regex running the patterns they stand for.
#include "platform/foundation/RegularExpression.h"
#include "viewer/HighlightingKeywordIndex.h"
#include "viewer/HighlightingKeywordTables.h"
#include "viewer/HighlightingPatterns.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>

namespace {

// Collects each match's whole range in order; an invalid pattern records a failure and yields no
// ranges.
QList<ns::Range> icuMatches(const QString& pattern, int options, const QString& text)
{
    const ns::RegularExpression expression(pattern, options);
    EXPECT_TRUE(expression.isValid()) << pattern.toStdString();
    QList<ns::Range> ranges;
    for (const ns::RegularExpression::Match& match : expression.matchesInString(text))
        ranges.append(match.range);
    return ranges;
}

// Writes the ranges as "(location,length)" pairs so a failed comparison prints both lists
// readably; an empty list gives "".
std::string describe(const QList<ns::Range>& ranges)
{
    std::string text;
    for (const ns::Range& range : ranges)
        text += "(" + std::to_string(range.location) + "," + std::to_string(range.length) + ")";
    return text;
}

// Pieces that meet every rule's edges: quotes, slashes, stars, brackets, '@' and '#',
// each kind of line end, word characters of other scripts and planes, and a lone
// surrogate.
const QStringList& pieces()
{
    static const QStringList list{
        QStringLiteral("if"),     QStringLiteral("int"),   QStringLiteral("@end"),  QStringLiteral("#if"),
        QStringLiteral("#import"), QStringLiteral("YES"),  QStringLiteral("_cmd"),  QStringLiteral("@"),
        QStringLiteral("#"),      QStringLiteral("\""),    QStringLiteral("/"),     QStringLiteral("*"),
        QStringLiteral("<"),      QStringLiteral(">"),     QStringLiteral(" "),     QStringLiteral("\n"),
        QStringLiteral("\r"),     QStringLiteral("\r\n"),  QStringLiteral("\v"),    QStringLiteral("\f"),
        QString(QChar(0x85)),     QString(QChar(0x2028)),  QString(QChar(0x2029)), QString(QChar(0xA0)),
        QStringLiteral("é"),      QStringLiteral("e\u0301"), QStringLiteral("_"),   QStringLiteral("1"),
        QStringLiteral("x"),      QString(QChar(0x200D)),  QString(QChar(0x0663)), QString(QChar(0x203F)),
        QStringLiteral("😀"),     QString::fromUcs4(U"\U0001D400"), QString(QChar(0xDC00)), QStringLiteral("("),
    };
    return list;
}

QList<QString> randomTexts()
{
    // A fixed seed gives the same 600 texts on every run, so a failure can be reproduced.
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<qsizetype> piece(0, pieces().size() - 1);
    // From 0 to 40 pieces, so some texts are empty; a piece can be more than one unit long.
    std::uniform_int_distribution<int> length(0, 40);
    QList<QString> texts;
    for (int count = 0; count < 600; ++count) {
        QString text;
        for (int at = length(generator); at > 0; --at)
            text += pieces().at(piece(generator));
        texts.append(text);
    }
    return texts;
}

QStringList everyKeyword()
{
    QStringList words;
    for (const auto* lists : {&HighlightingKeywordTables::objectiveC(), &HighlightingKeywordTables::java(),
                              &HighlightingKeywordTables::cHeader(), &HighlightingKeywordTables::c()}) {
        for (const HighlightingKeywordTables::KeywordList& list : *lists)
            words += list.words;
    }
    // Duplicates are removed so each word is checked once per text.
    words.removeDuplicates();
    return words;
}

TEST(HighlightingPatternsTest, KeywordMatchesAreIcusForEveryTableWord)
{
    // "x" and "1" are also among the pieces, so they occur often in the random texts.
    const QStringList words = everyKeyword() + QStringList{QStringLiteral("x"), QStringLiteral("1")};
    for (const QString& text : randomTexts()) {
        // The ICU pattern's match takes in the non-word character on each side, so the index's
        // ranges must include those neighbours too. The word is inserted without escaping, so
        // regex signs within it keep their meaning.
        const HighlightingKeywordIndex index(text, words);
        for (const QString& word : words) {
            const QList<ns::Range> icu = icuMatches(QStringLiteral("(\\W|^)%1(\\W|$)").arg(word),
                                                    ns::RegularExpression::DotMatchesLineSeparators, text);
            ASSERT_EQ(describe(icu), describe(index.matchesOfWord(word)))
                << "word " << word.toStdString() << " in " << text.toStdString();
        }
    }
}

TEST(HighlightingPatternsTest, WordsThatMeanSomethingToTheRegexRunThroughIcu)
{
    const QString text = QStringLiteral("a.b; axb; a+b; aab");
    for (const QString& word : {QStringLiteral("a.b"), QStringLiteral("a+b")}) {
        const HighlightingKeywordIndex index(text, {word});
        EXPECT_EQ(describe(icuMatches(QStringLiteral("(\\W|^)%1(\\W|$)").arg(word),
                                      ns::RegularExpression::DotMatchesLineSeparators, text)),
                  describe(index.matchesOfWord(word)));
    }
    // "a.b" is a pattern here, so it matches "a.b", "axb", "a+b" and "aab": 4 matches. "a+b"
    // matches only "aab".
    EXPECT_EQ(4, HighlightingKeywordIndex(text, {QStringLiteral("a.b")}).matchesOfWord(QStringLiteral("a.b")).size());
}

struct PatternCase {
    const char* name;
    const char* pattern;
    int options;
    QList<ns::Range> (*search)(const QString&);
};

class HighlightingPatternMatchTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(HighlightingPatternMatchTest, MatchesAreIcus)
{
    const PatternCase& pattern = GetParam();
    for (const QString& text : randomTexts()) {
        ASSERT_EQ(describe(icuMatches(QString::fromUtf8(pattern.pattern), pattern.options, text)),
                  describe(pattern.search(text)))
            << text.toStdString();
    }
}

// The string pattern is lazy with dot matching line separators, so it runs from "@\"" or a quote
// to the next quote, across lines. The comment pattern stops before a quote or line feed. The
// angle span is greedy, reaching the last '>' before a line end.
INSTANTIATE_TEST_SUITE_P(
    Patterns, HighlightingPatternMatchTest,
    ::testing::Values(PatternCase{"StringLiteral", R"(((@"|").*?(")))", ns::RegularExpression::DotMatchesLineSeparators,
                                  &HighlightingPatterns::stringLiterals},
                      PatternCase{"CommentBeforeQuote", R"(//[^"\n]*)", ns::RegularExpression::NoOptions,
                                  &HighlightingPatterns::commentsBeforeQuote},
                      PatternCase{"AngleBracketSpan", R"(((<).*(>)))", ns::RegularExpression::NoOptions,
                                  &HighlightingPatterns::angleBracketSpans}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

TEST(HighlightingPatternsTest, WordCharactersAreIcusWordCharacters)
{
    const ns::RegularExpression word(QStringLiteral("\\w"));
    // Every BMP code point is checked, but above U+FFFF only every 97th one is; the surrogate
    // range is skipped.
    for (char32_t character = 0; character <= 0x10FFFF; character += character < 0x10000 ? 1 : 97) {
        if (character >= 0xD800 && character <= 0xDFFF)
            continue;
        const bool icu = !word.matchesInString(QString::fromUcs4(&character, 1)).isEmpty();
        ASSERT_EQ(icu, HighlightingKeywordIndex::isWordCharacter(character)) << std::hex << "U+" << uint32_t(character);
    }
}

struct CommentCase {
    const char* text;
    QList<ns::Range> comments;
};

class BlockCommentTest : public ::testing::TestWithParam<CommentCase> {};

// An unclosed comment runs to the end of the text, e.g. (2, 21) reaches the end of the 23-unit
// text; a closing with no opening is no comment.
TEST_P(BlockCommentTest, RunsFromEachOpeningToTheNextClosing)
{
    EXPECT_EQ(describe(GetParam().comments),
              describe(HighlightingPatterns::blockComments(QString::fromUtf8(GetParam().text))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockCommentTest,
    ::testing::Values(CommentCase{"a /* b */ c", {{2, 7}}},
                      // A slash, a star, a slash is a whole comment.
                      CommentCase{"/*/ x */ y", {{0, 3}}},
                      CommentCase{"x /* never closed\nstill", {{2, 21}}},
                      // The next opening is looked for from the closing, whose slash may open again.
                      CommentCase{"/* a */* b */", {{0, 7}, {6, 7}}},
                      CommentCase{"/* a */ /* b */", {{0, 7}, {8, 7}}},
                      CommentCase{"no comment */", {}}));

class LineCommentTest : public ::testing::TestWithParam<CommentCase> {};

// A quote does not stop a comment, and a second "//" within one does not start another. Each range
// ends before the line feed; the last one ends at the end of the text.
TEST_P(LineCommentTest, RunsFromEachDoubleSlashToItsLineFeed)
{
    EXPECT_EQ(describe(GetParam().comments),
              describe(HighlightingPatterns::lineComments(QString::fromUtf8(GetParam().text))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineCommentTest,
    ::testing::Values(CommentCase{"a // b\nc // d", {{2, 4}, {9, 4}}},
                      CommentCase{"\"x // y\" z\n", {{3, 7}}},
                      CommentCase{"a // b // c\n// d", {{2, 9}, {12, 4}}},
                      CommentCase{"a / / b", {}},
                      // A carriage return does not end the comment; only a line feed does.
                      CommentCase{"// a\r\nb", {{0, 5}}}));

} // namespace
