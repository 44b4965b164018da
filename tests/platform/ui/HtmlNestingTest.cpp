#include "platform/ui/HtmlNesting.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using ui::HtmlNesting;

QString repeated(const char* piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

QString nested(const char* open, const char* close, int depth)
{
    return repeated(open, depth) + QStringLiteral("x") + repeated(close, depth);
}

struct DepthCase {
    const char* name;
    QString html;
    int deepest;
};

// The depth as the engine builds its tree, a text counting one below its element:
// elements that close themselves, or that the engine closes when the next one comes,
// do not nest.
TEST(HtmlNestingTest, MeasuresTheDepthTheEngineBuilds)
{
    const DepthCase cases[] = {
        {"a plain page", QStringLiteral("<html><body><p>Hello <b>you</b></p></body></html>"), 5},
        {"nested blocks", nested("<div>", "</div>", 100), 101},
        {"unclosed inline elements", repeated("<span>x", 100), 101},
        {"unknown elements", repeated("<input>", 100), 100},
        {"paragraphs left open", repeated("<p>x", 1000), 2},
        {"a paragraph closes the inline elements in it", repeated("<p><b><i>x", 1000), 4},
        {"list items left open", QStringLiteral("<ul>") + repeated("<li>x", 1000), 3},
        {"rows and cells left open", QStringLiteral("<table>") + repeated("<tr><td>x<td>y", 1000), 4},
        {"definitions left open", QStringLiteral("<dl>") + repeated("<dt>x<dd>y", 1000), 4},
        {"empty elements", repeated("x<br><img src=a.png><hr><meta>", 1000), 1},
        {"elements closed in their tag", repeated("<div/><span />", 1000), 1},
        {"end tags that match nothing", repeated("</div>", 1000) + QStringLiteral("<b>x</b>"), 2},
        {"an end tag closes what it holds", repeated("<div><b><i>x</div>", 1000), 4},
        {"tags in a comment", QStringLiteral("<!--") + repeated("<div>", 1000) + QStringLiteral("-->x"), 1},
        {"a > inside a quoted value", repeated("<a title=\"1 > 0\">x</a>", 1000), 2},
        {"upper-case names", nested("<DIV>", "</div>", 10), 11},
    };
    for (const DepthCase& page : cases)
        EXPECT_EQ(HtmlNesting::measure(page.html).deepest, page.deepest) << page.name;
}

TEST(HtmlNestingTest, RefusesPagesPastEitherBound)
{
    const int bound = HtmlNesting::maximumDepth;
    EXPECT_TRUE(HtmlNesting::refusalOf(nested("<div>", "</div>", bound - 1)).isEmpty());
    EXPECT_FALSE(HtmlNesting::refusalOf(nested("<div>", "</div>", bound + 1)).isEmpty());
    EXPECT_FALSE(HtmlNesting::refusalOf(repeated("<font color=red>x", 20000)).isEmpty());
    // Many blocks, each within the bound, that add up past the budget.
    const QString deepBlock = nested("<div>", "</div>", bound - 12);
    EXPECT_FALSE(HtmlNesting::refusalOf(deepBlock.repeated(100)).isEmpty());
    // A long flat page is no deep one.
    EXPECT_TRUE(HtmlNesting::refusalOf(repeated("<p>A line of <b>text</b>.</p>\n", 200000)).isEmpty());
}

// The measure stops once past a bound, so a page of millions of levels costs no more
// than one at the bound.
TEST(HtmlNestingTest, StopsCountingPastTheBound)
{
    const HtmlNesting::Measure measure = HtmlNesting::measure(repeated("<div>", 3'000'000));
    EXPECT_EQ(measure.deepest, HtmlNesting::maximumDepth + 1);
}

} // namespace
