/*
 * Checks the text search helpers against tables of cases: direct forward and backward lookup of a
 * literal key, a direction option, listing matches of an expression, and replace-all with a
 * template. The cases ignore case and use ß, surrogate pairs and several line breaks to show that
 * every answered range indexes the original UTF-16 text. Runaway and cancelled expressions are
 * checked to report tooLong and change nothing. A ten-mebibyte text shows that an ordinary search
 * still finds every match.
 */
#include "editor/TextSearch.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

struct FindCase {
    const char* label;
    const char16_t* text;
    const char16_t* key;
    qsizetype from;  // where next starts, or where previous must end
    bool backwards;
    // Expected range; {0, 0} stands for no match, as the empty-key and past-the-end cases show.
    ns::Range found;
};

class Find : public ::testing::TestWithParam<FindCase> {};

TEST_P(Find, AnswersARangeOfTheTextItself)
{
    const FindCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    const QString key = QString::fromUtf16(c.key);
    // findPrevious takes a match that ends at or before from, so "ab ab ab" from 7 gives {3, 2}:
    // the match at 6 would end at 8.
    const ns::Range found =
        c.backwards ? TextSearch::findPrevious(key, text, c.from) : TextSearch::findNext(key, text, c.from);
    EXPECT_EQ(found.location, c.found.location) << c.label;
    EXPECT_EQ(found.length, c.found.length) << c.label;
    // Checks the found slice of the original text against the key, ignoring case. A range taken
    // from a case-folded copy, where ß may widen, would land on other characters here.
    if (found.length) {
        EXPECT_EQ(text.mid(found.location, found.length).compare(key, Qt::CaseInsensitive), 0) << c.label;
    }
}

// Offsets are UTF-16 units. In "😀x😀X" the emoji take 0–1 and 3–4, so a search from 3 finds X at 5.
// In "ß abc ß abc" the second abc starts at 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Find,
    ::testing::Values(
        FindCase{"case is ignored", u"xABCx", u"abc", 0, false, {1, 3}},
        FindCase{"a range after sharp s is not shifted", u"Straße abc", u"ABC", 0, false, {7, 3}},
        FindCase{"sharp s finds itself", u"STRAßE", u"ß", 0, false, {4, 1}},
        FindCase{"capital sharp s folds to sharp s", u"Straße", u"\u1E9E", 0, false, {4, 1}},
        FindCase{"sharp s is no double s", u"STRASSE", u"ß", 0, false, {0, 0}},
        FindCase{"literal, not a pattern", u"abc a.c", u"A.C", 0, false, {4, 3}},
        FindCase{"from a later place", u"ab ab ab", u"ab", 1, false, {3, 2}},
        FindCase{"a match that starts at the place", u"ab ab", u"ab", 3, false, {3, 2}},
        FindCase{"at the very end of the text", u"xyz ab", u"AB", 4, false, {4, 2}},
        FindCase{"from the end finds nothing", u"ab", u"ab", 2, false, {0, 0}},
        FindCase{"beyond the end finds nothing", u"ab", u"ab", 3, false, {0, 0}},
        FindCase{"an empty key finds nothing", u"ab", u"", 0, false, {0, 0}},
        FindCase{"past a CRLF and a U+2028", u"a\r\nb\u2028Cd", u"cd", 0, false, {5, 2}},
        FindCase{"a surrogate pair is two units", u"\U0001F600x\U0001F600X", u"x", 3, false, {5, 1}},
        FindCase{"backwards: the last one before", u"ab ab ab", u"AB", 7, true, {3, 2}},
        FindCase{"backwards: one that ends at the place", u"ab ab", u"ab", 5, true, {3, 2}},
        FindCase{"backwards: none before the first", u"ab ab", u"ab", 1, true, {0, 0}},
        FindCase{"backwards: from beyond the end", u"ab", u"ab", 9, true, {0, 2}},
        FindCase{"backwards: after sharp s", u"ß abc ß abc", u"ABC", 11, true, {8, 3}}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return "case" + std::to_string(info.index); });

TEST(SearchTextOption, ForwardsTheFirstBackwardsTheLast)
{
    // In "bAbab" the a's sit at 1 and 3, so Forwards gives the first at 1 and Backwards gives the
    // last at 3.
    EXPECT_EQ(TextSearch::searchText(QStringLiteral("a"), u"bAbab", TextSearch::Forwards), (ns::Range{1, 1}));
    EXPECT_EQ(TextSearch::searchText(QStringLiteral("a"), u"bAbab", TextSearch::Backwards), (ns::Range{3, 1}));
}

struct CountCase {
    const char* label;
    const char16_t* text;
    const char16_t* pattern;
    // With -1 these cases expect every match; with 2 the list stops after two.
    qsizetype limit;
    QList<ns::Range> ranges;
};

class Count : public ::testing::TestWithParam<CountCase> {};

TEST_P(Count, MatchesAsAnExpressionThatIgnoresCase)
{
    const CountCase& c = GetParam();
    const QList<ns::Range> ranges =
        TextSearch::matchRanges(QString::fromUtf16(c.pattern), QString::fromUtf16(c.text), c.limit).ranges;
    // ASSERT rather than EXPECT, so the loop below never indexes past either list.
    ASSERT_EQ(ranges.size(), c.ranges.size()) << c.label;
    for (qsizetype index = 0; index < ranges.size(); ++index)
        EXPECT_EQ(ranges.at(index), c.ranges.at(index)) << c.label << " match " << index;
}

// The empty-match case lists {2, 0} as well, a match at the end of "ab" after the step over each
// unit. In "ßab ab" the ranges stay at 1 and 4 because ß takes one unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Count,
    ::testing::Values(CountCase{"a dot is any character", u"abc a.c", u"a.c", -1, {{0, 3}, {4, 3}}},
                      CountCase{"case is ignored", u"Foo foo FOO", u"foo", -1, {{0, 3}, {4, 3}, {8, 3}}},
                      CountCase{"an invalid pattern has none", u"a(b", u"a(", -1, {}},
                      CountCase{"empty matches step on", u"ab", u"x*", -1, {{0, 0}, {1, 0}, {2, 0}}},
                      CountCase{"the limit stops the list", u"aaaa", u"a", 2, {{0, 1}, {1, 1}}},
                      CountCase{"sharp s ranges stay the text's", u"ßab ab", u"AB", -1, {{1, 2}, {4, 2}}}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return "case" + std::to_string(info.index); });

struct ReplaceCase {
    const char* label;
    const char16_t* text;
    const char16_t* pattern;
    const char16_t* replacement;
    // Also the expected text after every match is replaced.
    const char16_t* result;  // nullptr: the pattern does not compile
};

class ReplaceAll : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAll, ExpandsTheTemplateForEveryMatch)
{
    const ReplaceCase& c = GetParam();
    // Only the optional text is checked here; tooLong is checked by the runaway tests.
    const std::optional<QString> result = TextSearch::replaceAll(
        QString::fromUtf16(c.pattern), QString::fromUtf16(c.text), QString::fromUtf16(c.replacement)).text;
    if (!c.result) {
        EXPECT_FALSE(result.has_value()) << c.label;
        return;
    }
    ASSERT_TRUE(result.has_value()) << c.label;
    EXPECT_EQ(*result, QString::fromUtf16(c.result)) << c.label;
}

// With two groups, "$10" reads group 1 and then a literal 0, giving "a0", and "$21" gives "b1". A
// backslash makes the next character literal, and a lone trailing backslash or a $ without a digit
// stays as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAll,
    ::testing::Values(
        ReplaceCase{"every match, any case", u"Foo foo FOO", u"foo", u"bar", u"bar bar bar"},
        ReplaceCase{"$0 doubles each match", u"ab Ab", u"ab", u"$0$0", u"abab AbAb"},
        ReplaceCase{"groups swap", u"john smith, ann lee", u"(\\w+) (\\w+)", u"$2 $1", u"smith john, lee ann"},
        ReplaceCase{"digits only while they name a group", u"ab", u"(a)(b)", u"$10|$21", u"a0|b1"},
        ReplaceCase{"a group that took no part is empty", u"b", u"(a)?b", u"[$1]", u"[]"},
        ReplaceCase{"a group that does not exist is empty", u"ab", u"a", u"<$7>", u"<>b"},
        ReplaceCase{"a backslash escapes", u"ab", u"a", u"\\$1\\\\", u"$1\\b"},
        ReplaceCase{"a dollar without a digit stands", u"ab", u"a", u"$x$", u"$x$b"},
        ReplaceCase{"a trailing backslash stands", u"ab", u"a", u"\\", u"\\b"},
        ReplaceCase{"empty matches insert between", u"ab", u"x*", u"-", u"-a-b-"},
        ReplaceCase{"a match at the very end", u"xx ab", u"ab$", u"Z", u"xx Z"},
        ReplaceCase{"line breaks around stay as they are", u"a\r\nfoo\rb\u2028foo", u"foo", u"X",
                    u"a\r\nX\rb\u2028X"},
        ReplaceCase{"an invalid pattern changes nothing", u"a(b", u"a(", u"x", nullptr}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return "case" + std::to_string(info.index); });

// A pattern that backtracks without end, over a short text and a long one, stops at the
// expression's limits: counting and replacing say so and change nothing.
TEST(RunawayPattern, StopsAtTheLimitsAndChangesNothing)
{
    // Each text ends in '!', so "(a+)+$" can never match and backtracks over every split of the
    // a's. Both the short text and the long one must stop with tooLong.
    for (const qsizetype as : {30, 100000}) {
        const QString text = QString(as, QLatin1Char('a')) + QLatin1Char('!');
        // Limit 101 caps the list, but tooLong must still leave the list empty rather than partly
        // filled.
        const TextSearch::Matches count = TextSearch::matchRanges(QStringLiteral("(a+)+$"), text, 101);
        EXPECT_TRUE(count.tooLong) << as;
        EXPECT_TRUE(count.ranges.isEmpty()) << as;
        const TextSearch::Replaced replaced = TextSearch::replaceAll(QStringLiteral("(a+)+$"), text, QStringLiteral("x"));
        EXPECT_TRUE(replaced.tooLong) << as;
        EXPECT_FALSE(replaced.text.has_value()) << as;
    }
}

TEST(RunawayPattern, ACancelledSearchStops)
{
    // The flag is set before the call, so the search must check it and return tooLong on a text
    // that otherwise takes a long time to fail.
    const std::atomic<bool> cancelled{true};
    const QString text = QString(30, QLatin1Char('a')) + QLatin1Char('!');
    EXPECT_TRUE(TextSearch::matchRanges(QStringLiteral("(a+)+$"), text, -1, &cancelled).tooLong);
}

// The limits leave room for a plain search of a large text: every match is found.
TEST(RunawayPattern, APlainSearchOfTenMebibytesFindsEveryMatch)
{
    const QString line = QStringLiteral("lorem ipsum dolor sit amet, consectetur adipiscing elit\n");
    // The line is 56 units, so integer division gives 187245 lines, 40 units short of ten
    // mebibytes.
    const QString text = line.repeated(10 * 1024 * 1024 / line.size());
    const qsizetype lines = text.size() / line.size();
    const TextSearch::Matches count = TextSearch::matchRanges(QStringLiteral("ELIT"), text);
    EXPECT_FALSE(count.tooLong);
    EXPECT_EQ(count.ranges.size(), lines);
    const TextSearch::Replaced replaced = TextSearch::replaceAll(QStringLiteral("elit"), text, QStringLiteral("est"));
    ASSERT_TRUE(replaced.text.has_value());
    // One "est\n" per line and no "elit" left shows that the replacement reached the last line.
    EXPECT_EQ(replaced.text->count(QStringLiteral("est\n")), lines);
    EXPECT_FALSE(replaced.text->contains(QStringLiteral("elit")));
}

} // namespace
