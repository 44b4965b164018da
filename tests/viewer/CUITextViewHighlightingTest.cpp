/*
 * Checks CUITextViewHighlighting, the text view that colours source text by file type, and the
 * SyntaxColouring calls beneath it. The parameterised cases pass one text through highlightingText
 * and compare its non-black runs, written "text=#rrggbb" and joined by "|", with a list built by
 * run(), so each case shows both the coloured text and its colour. The other cases cover the
 * view's source and shown text, its defaults, preparing a source on a worker thread, cancelling
 * through a stop token, the length bound past which nothing is coloured, and the memory colouring
 * takes.
 */
#include "platform/ui/AttributedString.h"
#include "support/PeakMemory.h"
#include "support/QtPrinters.h"
#include "platform/ui/FontRegistry.h"
#include "viewer/CUITextViewHighlighting.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <stop_token>
#include <thread>

namespace {

// The colours the expectations compare against; the cases show which element takes which, such as
// blue for C keywords, purple for Java's "int", red for strings and green for comments.
const QColor blue(65, 105, 225);
const QColor purple(110, 50, 170);
const QColor red(203, 46, 31);
const QColor green(0, 100, 0);
const QColor brown(160, 82, 45);

// The coloured runs as "text=colour", the text's own colour (black) left out.
QString colouredRuns(const ui::AttributedString& text)
{
    QStringList runs;
    for (const ui::AttributedString::Run& run : text.runs()) {
        // A run with no colour becomes an invalid QColor, which differs from black and so is
        // listed rather than skipped.
        const QColor color = run.attributes.foregroundColor.value_or(QColor());
        if (color != QColor(Qt::black))
            runs.append(text.string().mid(run.range.location, run.range.length) + QLatin1Char('=') + color.name());
    }
    return runs.join(QLatin1Char('|'));
}

QString highlighted(qint32 type, const QString& text)
{
    // A fresh view for each call, so no file type or search mode carries over between cases; the
    // text starts all black with no font.
    CUITextViewHighlighting view;
    view.setEditFileType(type);
    ui::AttributedString coloured(text, {QColor(Qt::black), std::nullopt});
    view.highlightingText(coloured);
    return colouredRuns(coloured);
}

QString run(const char* text, const QColor& color)
{
    return QString::fromUtf8(text) + QLatin1Char('=') + color.name();
}

struct ColouringCase {
    const char* name;
    qint32 type;
    const char* text;
    QStringList runs;
};

class HighlightingRulesTest : public ::testing::TestWithParam<ColouringCase> {};

TEST_P(HighlightingRulesTest, ColoursAsTheRulesSay)
{
    // The expected runs are joined the same way colouredRuns joins them, so an empty list matches
    // a text with nothing coloured.
    EXPECT_EQ(GetParam().runs.join(QLatin1Char('|')), highlighted(GetParam().type, QString::fromUtf8(GetParam().text)));
}

// The lambda at the end makes each case's name field its test name, so each name must be unique
// and made only of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightingRulesTest,
    ::testing::Values(
        ColouringCase{"PlainTextStaysPlain", CUITextViewHighlighting::NoSyntax, "if (x) { return \"y\"; } // z", {}},
        ColouringCase{"AWholeTextKeyword", CUITextViewHighlighting::C, "if", {run("if", blue)}},
        // The blank between the two is taken by the first match, so the second has none before it.
        ColouringCase{"TwoKeywordsOneBlankApart", CUITextViewHighlighting::C, "x if if y", {run("if", blue)}},
        ColouringCase{"TwoKeywordsTwoBlanksApart", CUITextViewHighlighting::C, "x if  if y",
                      {run("if", blue), run("if", blue)}},
        ColouringCase{"NoKeywordInsideAWord", CUITextViewHighlighting::C, "elif iffy _if if_", {}},
        // At the ends of the text a match keeps the character it took there.
        ColouringCase{"KeywordMatchAtBothEnds", CUITextViewHighlighting::C, "(int)", {run("(int)", blue)}},
        ColouringCase{"KeywordInAString", CUITextViewHighlighting::Java, "a = \"for while\";",
                      {run("\"for while\"", red)}},
        ColouringCase{"ObjectiveCStringWithAt", CUITextViewHighlighting::ObjectiveC, "x = @\"nil\";",
                      {run("@\"nil\"", red)}},
        ColouringCase{"AQuotePairsWithTheNextAcrossLines", CUITextViewHighlighting::C, "a \"b\nc\" d",
                      {run("\"b\nc\"", red)}},
        ColouringCase{"ALoneQuoteIsNoString", CUITextViewHighlighting::C, "a \"b c", {}},
        ColouringCase{"UnterminatedBlockComment", CUITextViewHighlighting::C, "a /* b\nint c;",
                      {run("/* b\nint c;", green)}},
        ColouringCase{"SlashStarSlashIsAComment", CUITextViewHighlighting::C, "/*/ int */",
                      {run("/*/", green), run("int", blue)}},
        // The line-comment scan comes last and colours "//" in a string to the line's end.
        ColouringCase{"DoubleSlashInAString", CUITextViewHighlighting::C, "s = \"a//b\"; x\ny",
                      {run("\"a", red), run("//b\"; x", green)}},
        ColouringCase{"CommentEndsAtTheLineFeed", CUITextViewHighlighting::Java, "a; // x\nint b;",
                      {run("// x", green), run("int", purple)}},
        ColouringCase{"AngleSpanToTheLastOnTheLine", CUITextViewHighlighting::C, "a < b > c > d\ne > f",
                      {run("< b > c >", red)}},
        ColouringCase{"HeaderIncludeInBrackets", CUITextViewHighlighting::CHeader, "#include <a.h>\n",
                      {run("#include", brown), run("<a.h>", red)}},
        // A later list wins: "double" is a type and a keyword of C.
        ColouringCase{"LaterListWins", CUITextViewHighlighting::C, "x double y", {run("double", blue)}},
        ColouringCase{"HtmlElementAndTagNames", CUITextViewHighlighting::Html, "<p>Hi</p>",
                      {run("<", blue), run("p", brown), run(">", blue), run("<", blue), run("/p", brown),
                       run(">", blue)}}),
    [](const ::testing::TestParamInfo<ColouringCase>& info) { return std::string(info.param.name); });

TEST(CUITextViewHighlightingTest, SearchResultModeColoursNothing)
{
    CUITextViewHighlighting view;
    view.setEditFileType(CUITextViewHighlighting::C);
    // In search-result mode even a C keyword and a line comment stay black.
    view.setIsSearchResult(true);
    ui::AttributedString coloured(QStringLiteral("int x; // y"), {QColor(Qt::black), std::nullopt});
    view.highlightingText(coloured);
    EXPECT_EQ(QString(), colouredRuns(coloured));
}

TEST(CUITextViewHighlightingTest, ShownTextKeepsItsCharactersAndIsReadOnly)
{
    CUITextViewHighlighting view;
    view.setEditFileType(CUITextViewHighlighting::C);
    // The text mixes CRLF, a lone CR, a no-break space and a line separator; both text() and
    // pString_source() must give back exactly these characters, unnormalised, while "int" at unit
    // 0 is still coloured blue.
    const QString text = QStringLiteral("int a;\r\n\u00A0// b\u2028c\rd");
    view.setPString_source(text);
    EXPECT_EQ(text, view.text());
    EXPECT_EQ(text, view.pString_source());
    EXPECT_FALSE(view.isEditable());
    EXPECT_EQ(blue, view.attributedText().attributesAt(0).foregroundColor);
}

TEST(CUITextViewHighlightingTest, UnsetFontAndColourBecomeTheDefaults)
{
    CUITextViewHighlighting view;
    // With no font or colour set, the view falls back to ArialHebrew at 14 and black, and the
    // shown text is a single run in that font.
    view.setPString_source(QStringLiteral("plain"));
    ASSERT_TRUE(view.pFont());
    EXPECT_EQ(*ui::FontRegistry::fontWithName(QStringLiteral("ArialHebrew"), 14), *view.pFont());
    EXPECT_EQ(14, view.pFontSize());
    EXPECT_EQ(QColor(Qt::black), view.pColor());
    const ui::AttributedString shown = view.attributedText();
    ASSERT_EQ(1, shown.runs().size());
    EXPECT_EQ(*view.pFont(), shown.runs().first().attributes.font);
}

TEST(CUITextViewHighlightingTest, ANewTextStartsFromItsOwnColours)
{
    CUITextViewHighlighting view;
    view.setEditFileType(CUITextViewHighlighting::C);
    view.setPColor(QColor(Qt::darkGray));
    // The first text has a keyword and a comment to colour; the second has neither, and it must
    // come out as one dark grey run, so no colouring from the first text is kept.
    view.setPString_source(QStringLiteral("int x; /* long comment */"));
    view.setPString_source(QStringLiteral("x = 1; y = 2; z = 3; w"));
    const QList<ui::AttributedString::Run> runs = view.attributedText().runs();
    ASSERT_EQ(1, runs.size());
    EXPECT_EQ(QColor(Qt::darkGray), runs.first().attributes.foregroundColor);
}

// What a worker makes of a text shows as the text given to the view shows.
TEST(CUITextViewHighlightingTest, ASourceMadeOnAnotherThreadShowsAsTheTextItself)
{
    // Fifty copies of a line holding each kind of line break, a string and a block comment, so
    // both paths have real colouring to do.
    const QString text = QStringLiteral("int a;\r\n\u00A0// b\u2028c\rd \"s\" /* c */\n").repeated(50);
    CUITextViewHighlighting direct;
    direct.setEditFileType(CUITextViewHighlighting::C);
    direct.setPString_source(text);
    CUITextViewHighlighting prepared;
    prepared.setEditFileType(CUITextViewHighlighting::C);
    // The look is read from the view on this thread and given to the worker, which calls only the
    // static prepareSource. The result is then moved into the view, and its text, source,
    // colouring and widget text must match those of a view given the text directly.
    const CUITextViewHighlighting::Look look = prepared.lookForSource();
    std::optional<CUITextViewHighlighting::Source> source;
    std::thread([&] { source = CUITextViewHighlighting::prepareSource(text, look); }).join();
    ASSERT_TRUE(source);
    prepared.setPString_source(std::move(*source));
    EXPECT_EQ(prepared.text(), text);
    EXPECT_EQ(prepared.pString_source(), text);
    EXPECT_EQ(prepared.attributedText(), direct.attributedText());
    EXPECT_EQ(prepared.textWidget()->toPlainText(), direct.textWidget()->toPlainText());
    EXPECT_FALSE(prepared.isEditable());
}

TEST(CUITextViewHighlightingTest, AStopAskedForMakesNoSourceAndNoColouring)
{
    // Within the colouring bound, so that without the stop it is coloured.
    const QString text = QStringLiteral("int a; // b\n").repeated(int(SyntaxColouring::longestColouredText / 12));
    std::stop_source stop;
    // The stop is requested before either call, so the prepared source is empty and colouredRuns
    // returns no runs; the same call without the token does colour, which shows the empty result
    // comes from the stop.
    stop.request_stop();
    CUITextViewHighlighting view;
    view.setEditFileType(CUITextViewHighlighting::C);
    EXPECT_FALSE(CUITextViewHighlighting::prepareSource(text, view.lookForSource(), stop.get_token()));
    EXPECT_TRUE(SyntaxColouring::colouredRuns(text, CUITextViewHighlighting::C, stop.get_token()).isEmpty());
    EXPECT_FALSE(SyntaxColouring::colouredRuns(text, CUITextViewHighlighting::C).isEmpty());
}

TEST(CUITextViewHighlightingTest, ATextWithNothingToColourTakesNoMemoryOfItsSize)
{
    const QString text(64 * 1024 * 1024, QLatin1Char('a'));  // 128 MB, all of it touched
    // reset gives a mark that growthSince measures from; 16 MB is an eighth of the text's size, so
    // staying under it rules out any buffer with one entry per character.
    const qint64 before = PeakMemory::reset();
    EXPECT_TRUE(SyntaxColouring::colouredRuns(text, CUITextViewHighlighting::NoSyntax).isEmpty());
    EXPECT_LT(PeakMemory::growthSince(before), 16 * 1024 * 1024) << "a canvas of the text's size was made";
}

// A C text up to the bound is coloured; one past it shows plain, and making it ready to
// show takes no more memory than the same text without a syntax.
TEST(CUITextViewHighlightingTest, ATextPastTheColouringBoundShowsPlainInThePlainTextsMemory)
{
    const QString line = QStringLiteral("if (a < b) { return \"s\"; } /* c */ // d\n");
    // The line is 40 units; integer division plus one more copy makes past longer than the bound
    // by between 1 and 40 units.
    const QString past = line.repeated(SyntaxColouring::longestColouredText / line.size() + 1);
    ASSERT_GT(past.size(), SyntaxColouring::longestColouredText);
    // A text cut to exactly the bound is still coloured while the whole one is not, so the bound
    // itself is included.
    EXPECT_FALSE(SyntaxColouring::colouredRuns(past.left(SyntaxColouring::longestColouredText),
                                               CUITextViewHighlighting::C).isEmpty());
    EXPECT_TRUE(SyntaxColouring::colouredRuns(past, CUITextViewHighlighting::C).isEmpty());

    CUITextViewHighlighting view;
    CUITextViewHighlighting::Look look = view.lookForSource();
    const qint64 plainStart = PeakMemory::reset();
    std::optional<CUITextViewHighlighting::Source> plain = CUITextViewHighlighting::prepareSource(past, look);
    const qint64 plainGrowth = PeakMemory::growthSince(plainStart);
    // The plain source is freed before the second mark, so its memory is not counted toward the
    // coloured one.
    plain.reset();
    look.editFileType = CUITextViewHighlighting::C;
    const qint64 colouredStart = PeakMemory::reset();
    const std::optional<CUITextViewHighlighting::Source> coloured = CUITextViewHighlighting::prepareSource(past, look);
    const qint64 colouredGrowth = PeakMemory::growthSince(colouredStart);
    ASSERT_TRUE(coloured);
    EXPECT_EQ(coloured->coloured.runs().size(), 1) << "shown in one colour";
    // A C text past the bound must come out as a single run and grow memory by less than one and a
    // half times the plain growth plus 16 MB.
    EXPECT_LT(colouredGrowth, plainGrowth * 3 / 2 + (qint64(16) << 20));
}

TEST(CUITextViewHighlightingTest, AnEmptyTextClearsTheView)
{
    CUITextViewHighlighting view;
    view.setPString_source(QStringLiteral("something"));
    // A null text after a non-empty one empties what is shown, and the source then reads back
    // null, not just empty.
    view.setPString_source(QString());
    EXPECT_EQ(QString(), view.text());
    EXPECT_TRUE(view.pString_source().isNull());
}

TEST(CUITextViewHighlightingTest, KeywordListColoursWholeWordsOnly)
{
    ui::AttributedString text(QStringLiteral("foo food foo"), {QColor(Qt::black), std::nullopt});
    // setKeywordsArray is static and works on any attributed string; the "foo" inside "food" stays
    // black because only whole words match.
    CUITextViewHighlighting::setKeywordsArray({QStringLiteral("foo")}, brown, text);
    EXPECT_EQ(run("foo", brown) + QLatin1Char('|') + run("foo", brown), colouredRuns(text));
}

} // namespace
