/*
 * Tests RegularExpression's search over a whole string, its option flags, and how it treats empty
 * matches and patterns that fail to compile, including what it logs for them.
 */
#include "platform/foundation/RegularExpression.h"

#include <gtest/gtest.h>

namespace {

TEST(RegularExpressionTest, FindsMatchesOneAfterTheOtherWithTheirGroups)
{
    const ns::RegularExpression expression(QStringLiteral("(a)(x)?b"));
    // Three matches: ab at 0, axb at 3 and ab at 7. Ranges are {start, length} and group 0 is the
    // whole match. An optional group that took no part reports {-1, 0}, while in the second match
    // x sits at 4.
    const QList<ns::RegularExpression::Match> matches = expression.matchesInString(QStringLiteral("ab axb ab"));
    ASSERT_EQ(3, matches.size());
    EXPECT_EQ((ns::Range{3, 3}), matches.at(1).range);
    ASSERT_EQ(3, matches.at(0).groups.size());
    EXPECT_EQ((ns::Range{0, 1}), matches.at(0).groups.at(1));
    EXPECT_EQ((ns::Range{-1, 0}), matches.at(0).groups.at(2));
    EXPECT_EQ((ns::Range{4, 1}), matches.at(1).groups.at(2));
}

TEST(RegularExpressionTest, OptionsChangeWhatMatches)
{
    const QString text = QStringLiteral("A\nb");
    // Without options the capital A and the newline each stop a.b. With case folding and dot over
    // line separators it matches once, and with line anchors ^\w matches both A and b.
    EXPECT_TRUE(ns::RegularExpression(QStringLiteral("a.b")).matchesInString(text).isEmpty());
    EXPECT_EQ(1, ns::RegularExpression(QStringLiteral("a.b"), ns::RegularExpression::CaseInsensitive
                                                                 | ns::RegularExpression::DotMatchesLineSeparators)
                     .matchesInString(text)
                     .size());
    EXPECT_EQ(2, ns::RegularExpression(QStringLiteral("^\\w"), ns::RegularExpression::AnchorsMatchLines)
                     .matchesInString(text)
                     .size());
}

TEST(RegularExpressionTest, EmptyMatchesStepOnAndABadPatternMatchesNothing)
{
    // An empty match steps on one position, so x* in abc matches at 0, 1, 2 and 3.
    EXPECT_EQ(4, ns::RegularExpression(QStringLiteral("x*")).matchesInString(QStringLiteral("abc")).size());
    const ns::RegularExpression bad(QStringLiteral("(unclosed"));
    EXPECT_FALSE(bad.isValid());
    EXPECT_TRUE(bad.matchesInString(QStringLiteral("unclosed")).isEmpty());
}

TEST(RegularExpressionTest, ABadPatternIsLoggedByItsLengthNeverByItsText)
{
    testing::internal::CaptureStdout();
    const ns::RegularExpression bad(QStringLiteral("(secret diary"));
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_EQ(logged.find("secret"), std::string::npos) << logged;
    // The log must give the pattern's 13 UTF-16 units instead of its text: one parenthesis, six
    // letters, a space and five letters.
    EXPECT_NE(logged.find("13 units"), std::string::npos) << logged;
}

} // namespace
