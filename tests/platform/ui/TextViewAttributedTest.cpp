/*
 * Checks an attributed string of colour and font runs, and a read-only text view that shows such a
 * string. The runs cover the whole string. Setting or removing an attribute on a range clips the
 * range to the string, splits runs at its ends and merges neighbours that end up equal. The view
 * keeps the exact source text, CRLF pairs included, while its Qt widget holds one unit per CRLF,
 * so shownFormat converts positions before reading the widget's formats. An edit in an editable
 * view drops the runs and leaves plain text.
 */
#include "TextViewTestSupport.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/FontRegistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

using ui::AttributedString;

const QColor red(203, 46, 31);
const QColor green(0, 100, 0);
const QColor blue(65, 105, 225);

class AttributedStringTest : public ::testing::Test {
protected:
    const QFont base = ui::FontRegistry::systemFont(14);
    // The string is fourteen characters, all black in the base font.
    AttributedString string{QStringLiteral("int x; // note"), {Qt::black, base}};

    // A unit without a foreground colour gives an invalid QColor.
    QColor colorAt(qsizetype index) const { return string.attributesAt(index).foregroundColor.value_or(QColor()); }
};

TEST_F(AttributedStringTest, AFreshStringIsOneRunOfItsAttributes)
{
    ASSERT_EQ(string.runs().size(), 1);
    EXPECT_EQ(string.runs().first().range, (ns::Range{0, 14}));
    EXPECT_EQ(string.runs().first().attributes.font, base);
    // An empty attributed string has no runs at all.
    EXPECT_TRUE(AttributedString().runs().isEmpty());
}

TEST_F(AttributedStringTest, ALaterColourWinsWhereRangesOverlap)
{
    // Green covers 7 to 13, then blue covers 0 to 2, then red covers 2 to 7 and overrides both
    // where they overlap.
    string.setForegroundColor(green, {7, 7});
    string.setForegroundColor(blue, {0, 3});
    string.setForegroundColor(red, {2, 6});
    EXPECT_EQ(colorAt(0), blue);
    EXPECT_EQ(colorAt(2), red);
    EXPECT_EQ(colorAt(7), red);
    EXPECT_EQ(colorAt(8), green);
    EXPECT_EQ(colorAt(13), green);
    EXPECT_EQ(string.attributesAt(5).font, base);
    ns::Range run;
    // The second argument receives the run holding index 9, which is the green stretch of six
    // units from 8 to the end.
    string.attributesAt(9, &run);
    EXPECT_EQ(run, (ns::Range{8, 6}));
}

TEST_F(AttributedStringTest, RunsCoverTheStringAndEqualNeighboursMerge)
{
    // Red on units 4 and 5 splits the single run into black, red and black.
    string.setForegroundColor(red, {4, 2});
    ASSERT_EQ(string.runs().size(), 3);
    EXPECT_EQ(string.runs().at(1).range, (ns::Range{4, 2}));
    // Black over units 3 to 6 makes every unit equal again, so the three runs merge back into one.
    string.setForegroundColor(Qt::black, {3, 4});
    EXPECT_EQ(string.runs().size(), 1);
}

TEST_F(AttributedStringTest, RangesAreCutToTheString)
{
    // Red from 10 is cut to the last four units, and green from -5 for six units keeps only index
    // 0. Blue at 20 lies past the end, and a length of zero colours nothing, so those two calls
    // change nothing.
    string.setForegroundColor(red, {10, 100});
    string.setForegroundColor(green, {-5, 6});
    string.setForegroundColor(blue, {20, 3});
    string.setForegroundColor(blue, {3, 0});
    EXPECT_EQ(colorAt(0), green);
    EXPECT_EQ(colorAt(1), Qt::black);
    EXPECT_EQ(colorAt(13), red);
    EXPECT_EQ(string.runs().size(), 3);
    EXPECT_EQ(string.runs().last().range, (ns::Range{10, 4}));
}

TEST_F(AttributedStringTest, RemovingOneAttributeKeepsTheOther)
{
    const QFont bold = ui::FontRegistry::boldSystemFont(14);
    string.setFont(bold, {0, 3});
    // Removing the colour from units 0 to 4 leaves the bold font that was set on units 0 to 2.
    string.removeForegroundColor({0, 5});
    EXPECT_FALSE(string.attributesAt(1).foregroundColor.has_value());
    EXPECT_EQ(string.attributesAt(1).font, bold);
    EXPECT_EQ(string.attributesAt(4).font, base);
    // After the font is removed from every unit, the colours remain.
    string.removeFont({0, 14});
    EXPECT_FALSE(string.attributesAt(1).font.has_value());
    EXPECT_EQ(colorAt(6), Qt::black);
}

// Many ranges at once give what one range after the other gives, fonts kept.
TEST_F(AttributedStringTest, ManyColouredRangesInOnePassMatchOneAtATime)
{
    const QFont bold = ui::FontRegistry::boldSystemFont(14);
    string.setFont(bold, {2, 5});
    AttributedString oneByOne = string;
    const QList<AttributedString::ColorRun> ranges{
        {{0, 3}, blue}, {{3, 1}, blue}, {{5, 1}, red}, {{6, 4}, green}, {{12, 50}, red}};
    for (const AttributedString::ColorRun& range : ranges)
        oneByOne.setForegroundColor(range.color, range.range);
    string.setForegroundColors(ranges);
    // Comparing whole run lists checks that the one-pass call splits and merges exactly as the
    // one-at-a-time calls do.
    EXPECT_EQ(string.runs(), oneByOne.runs());
    EXPECT_EQ(string.attributesAt(5).foregroundColor, red);
    EXPECT_EQ(string.attributesAt(6).font, bold);
    EXPECT_EQ(string.attributesAt(11).foregroundColor, Qt::black);
}

// A read-only view of coloured program text whose exact text differs from Qt's form.
class ColouredTextViewTest : public TextViewTest {
protected:
    // The source holds a no-break space, two CRLFs and a paragraph separator, so its exact text
    // differs from what a Qt text document keeps.
    const QString source = QStringLiteral("int\u00A0a;\r\n// note\u2029\"s\"\r\nend");
    const QFont font = ui::FontRegistry::systemFont(16);

    void SetUp() override
    {
        TextViewTest::SetUp();
        view->setEditable(false);
        AttributedString coloured(source, {Qt::black, font});
        // Blue covers "int".
        coloured.setForegroundColor(blue, {0, 3});
        coloured.setForegroundColor(green, {8, 7});  // "// note"
        coloured.setForegroundColor(red, {16, 3});   // "\"s\""
        view->setAttributedText(coloured);
    }

    // The format Qt shows the exact unit at the position in (each CRLF is one unit there).
    QTextCharFormat shownFormat(qsizetype position) const
    {
        // Each CRLF before the position is one unit fewer in the widget. Exact position 21, the e
        // of end, follows two CRLFs and so maps to 19.
        const qsizetype widgetPosition = position - view->text().left(position).count(QStringLiteral("\r\n"));
        QTextCursor cursor(view->textWidget()->document());
        // QTextCursor::charFormat gives the format of the character before the cursor, so the
        // cursor is placed one past the unit.
        cursor.setPosition(int(widgetPosition + 1));
        return cursor.charFormat();
    }
};

TEST_F(ColouredTextViewTest, KeepsTheExactTextAndItsRuns)
{
    EXPECT_EQ(view->text(), source);
    EXPECT_EQ(view->attributedText().string(), source);
    EXPECT_EQ(view->attributedText().attributesAt(17).foregroundColor, red);
    // Setting attributed text by code reports no change to the delegate.
    EXPECT_EQ(delegate.changes, 0);
}

TEST_F(ColouredTextViewTest, TheWidgetShowsEachRunInItsColourAndFont)
{
    EXPECT_EQ(shownFormat(0).foreground().color(), blue);
    // Index 4 is the a after the no-break space, which lies outside every coloured run.
    EXPECT_EQ(shownFormat(4).foreground().color(), Qt::black);
    EXPECT_EQ(shownFormat(8).foreground().color(), green);
    EXPECT_EQ(shownFormat(14).foreground().color(), green);
    EXPECT_EQ(shownFormat(16).foreground().color(), red);
    EXPECT_EQ(shownFormat(18).foreground().color(), red);
    // Index 21, the start of end, takes the base black and the run's font.
    EXPECT_EQ(shownFormat(21).foreground().color(), Qt::black);
    EXPECT_EQ(shownFormat(21).font().pixelSize(), font.pixelSize());
    EXPECT_EQ(shownFormat(21).font().family(), font.family());
}

// The formats made for the runs are kept while more are made: many kinds of run, each
// shown in its own colour.
TEST_F(ColouredTextViewTest, ManyKindsOfRunEachShowInTheirOwnColour)
{
    // Two hundred runs, each with its own colour, need two hundred distinct formats. Each earlier
    // format must still be right once the later ones exist.
    constexpr int kinds = 200;
    AttributedString coloured(QStringLiteral("ab").repeated(kinds), {Qt::black, font});
    for (int kind = 0; kind < kinds; ++kind)
        coloured.setForegroundColor(QColor(kind, 255 - kind, 7), {qsizetype(2 * kind), 2});
    view->setAttributedText(coloured);
    for (int kind = 0; kind < kinds; ++kind)
        ASSERT_EQ(shownFormat(2 * kind).foreground().color(), QColor(kind, 255 - kind, 7)) << "run " << kind;
}

TEST_F(ColouredTextViewTest, UnitsWithoutAttributesTakeTheViewsFontAndColour)
{
    view->setFont(ui::FontRegistry::systemFont(20));
    view->setTextColor(Qt::darkMagenta);
    view->setAttributedText(AttributedString(QStringLiteral("plain\r\ntext")));
    EXPECT_EQ(view->textWidget()->font().pixelSize(), 20);
    EXPECT_EQ(view->textWidget()->palette().color(QPalette::Text), QColor(Qt::darkMagenta));
    // Units without attributes carry no foreground in their format, which lets the widget's
    // palette colour show.
    EXPECT_FALSE(shownFormat(2).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(view->attributedText().string(), QStringLiteral("plain\r\ntext"));
}

TEST_F(ColouredTextViewTest, ItSelectsAndCopiesButTakesNoTyping)
{
    view->becomeFirstResponder();
    // This selects the two slashes at 8 and 9.
    view->setSelectedRange({8, 2});
    press(Qt::Key_Delete);
    type(QStringLiteral("x"));
    EXPECT_EQ(view->text(), source);
    // The ignored key presses leave the selection as it was.
    EXPECT_EQ(view->selectedRange(), (ns::Range{8, 2}));
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("//"));
}

TEST_F(ColouredTextViewTest, AClearBackgroundShowsThePictureBehindAndTheColoursOverIt)
{
    // A view with the same frame and a solid colour goes below the text view, so a clear
    // background lets it show through.
    auto* picture = new ui::View(view->frame());
    picture->setBackgroundColor(QColor(250, 200, 0));
    window->insertSubviewBelow(picture, view);
    view->setBackgroundColor(Qt::transparent);
    AttributedString big(QStringLiteral("WWWW"), {blue, ui::FontRegistry::boldSystemFont(40)});
    view->setAttributedText(big);

    const QImage shown = window->grab(view->frame().toRect()).toImage();
    // A point 20 in from the bottom-right corner lies beyond the four letters, so it shows the
    // picture's colour.
    EXPECT_EQ(shown.pixelColor(shown.width() - 20, shown.height() - 20), QColor(250, 200, 0));
    int bluePixels = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            // Only pixels that are clearly blue are counted, meaning those where the blue glyphs
            // are drawn.
            bluePixels += pixel.blue() > 180 && pixel.red() < 120 && pixel.green() < 160;
        }
    }
    // More than 100 such pixels in the top-left 200 by 60 show that the glyphs are drawn over the
    // picture.
    EXPECT_GT(bluePixels, 100);
}

TEST_F(ColouredTextViewTest, AnEditTurnsTheTextPlain)
{
    view->setEditable(true);
    view->becomeFirstResponder();
    view->setSelectedRange({0, 0});
    type(QStringLiteral("x"));
    // The typed x goes in before the exact source, and the CRLFs are left untouched.
    EXPECT_EQ(view->text(), QStringLiteral("x") + source);
    // The runs collapse to one, so the colours are gone.
    EXPECT_EQ(view->attributedText().runs().size(), 1);
}

} // namespace
