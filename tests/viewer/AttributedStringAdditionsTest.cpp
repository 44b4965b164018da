/*
 * Checks the static helpers that change or make attributed strings: the mutable ones that set
 * colour, font, boldness, underline and alignment over a range, and the ones that make and measure
 * a string. Most cases start from the fixture's text and read attributes back at chosen unit
 * indices to see where a change begins and ends. Ranges are written {location, length}, so {4, 3}
 * covers units 4 to 6, the word "two".
 */
#include "platform/ui/FontRegistry.h"
#include "viewer/AttributedStringAdditions.h"
#include "viewer/MutableAttributedStringAdditions.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

namespace {

using Additions = MutableAttributedStringAdditions;

class AttributedStringAdditionsTest : public ::testing::Test {
protected:
    const QFont base = ui::FontRegistry::systemFont(14);
    // "one two three" is 13 units in a single red run in the base font; gtest builds the fixture
    // anew for each test, so every case starts from this one run.
    ui::AttributedString text{QStringLiteral("one two three"), {QColor(Qt::red), base}};
};

TEST_F(AttributedStringAdditionsTest, AColourReplacesTheOneBefore)
{
    // Unit 4 starts "two" and turns blue, while unit 3, the blank before it, stays red, so the
    // range starts exactly at its location.
    Additions::setTextColor(text, Qt::blue, {4, 3});
    EXPECT_EQ(QColor(Qt::blue), text.attributesAt(4).foregroundColor);
    EXPECT_EQ(QColor(Qt::red), text.attributesAt(3).foregroundColor);
    // With no range the colour covers the whole text, so the red, blue and red runs collapse into
    // a single green run.
    Additions::setTextColor(text, Qt::green);
    EXPECT_EQ(1, text.runs().size());
}

TEST_F(AttributedStringAdditionsTest, ANamedFontBringsBlackAndItsParagraphStyle)
{
    // The trailing 24 shows up below as both the minimum and the maximum line height; black and a
    // fixed tab layout are set over the same {0, 3} range.
    Additions::setFontName(text, QStringLiteral("Helvetica-Bold"), 20, {0, 3}, 24);
    const ui::AttributedString::Attributes first = text.attributesAt(0);
    EXPECT_EQ(ui::FontRegistry::fontWithName(QStringLiteral("Helvetica-Bold"), 20), first.font);
    EXPECT_EQ(QColor(Qt::black), first.foregroundColor);
    ASSERT_TRUE(first.paragraphStyle);
    EXPECT_EQ(24, first.paragraphStyle->minimumLineHeight);
    EXPECT_EQ(24, first.paragraphStyle->maximumLineHeight);
    EXPECT_EQ(QList<qreal>{8}, first.paragraphStyle->leftTabStops);
    EXPECT_EQ(67.4, first.paragraphStyle->defaultTabInterval);
    EXPECT_EQ(8, first.paragraphStyle->firstLineHeadIndent);
    // Unit 3 lies just past {0, 3}, so it has no paragraph style: the style covers only the range
    // given.
    EXPECT_FALSE(text.attributesAt(3).paragraphStyle);

    const ui::AttributedString before = text;
    // A name the registry does not resolve must leave the string equal to the copy taken just
    // before.
    Additions::setFontName(text, QStringLiteral("NoSuchFont"), 12, 14);
    EXPECT_EQ(before, text) << "no font, no change";
}

TEST_F(AttributedStringAdditionsTest, AFontTakesItsOwnLineHeight)
{
    // Given only a font, the minimum line height becomes that font's own line spacing; unit 5,
    // inside "two", is checked.
    Additions::setFont(text, base);
    EXPECT_EQ(QFontMetricsF(base).lineSpacing(), text.attributesAt(5).paragraphStyle->minimumLineHeight);
}

TEST_F(AttributedStringAdditionsTest, BoldTurnsEachFontRunOverTheRangeOnly)
{
    const QFont serif = *ui::FontRegistry::fontWithName(QStringLiteral("Times"), 14);
    // {4, 9} is units 4 to 12, so "two three" turns serif while "one " keeps the base font.
    text.setFont(serif, {4, 9});
    // {2, 6} is units 2 to 7, crossing from the base-font run (units 2 and 3) into the serif run
    // (units 4 to 7). Each run keeps its own family and only gains boldness, while units 1 and 8
    // lie outside and stay regular.
    Additions::setTextBold(text, true, {2, 6});
    EXPECT_FALSE(text.attributesAt(1).font->bold());
    EXPECT_TRUE(text.attributesAt(2).font->bold());
    EXPECT_EQ(base.family(), text.attributesAt(3).font->family());
    EXPECT_TRUE(text.attributesAt(5).font->bold());
    EXPECT_EQ(serif.family(), text.attributesAt(5).font->family());
    EXPECT_FALSE(text.attributesAt(8).font->bold());
}

TEST_F(AttributedStringAdditionsTest, UnderlineFamilyAndAlignmentReplaceTheirAttribute)
{
    Additions::setTextIsUnderlined(text, true, {0, 3});
    EXPECT_EQ(1, text.attributesAt(0).underlineStyle);
    // Turning the underline off over the whole text leaves a style of 0, not a missing value.
    Additions::setTextIsUnderlined(text, false);
    EXPECT_EQ(0, text.attributesAt(0).underlineStyle);
    Additions::setFontFamily(text, QStringLiteral("Courier"), 10, true, true, {4, 3});
    EXPECT_TRUE(text.attributesAt(4).font->bold());
    EXPECT_TRUE(text.attributesAt(4).font->italic());
    // The alignment call takes no range, so unit 9 is compared with a default style that has only
    // alignment and line break mode set; every other style field must stay at its default.
    Additions::setTextAlignment(text, ui::TextAlignment::Center, ui::ParagraphStyle::LineBreakMode::TruncatingTail);
    ui::ParagraphStyle expected;
    expected.alignment = ui::TextAlignment::Center;
    expected.lineBreakMode = ui::ParagraphStyle::LineBreakMode::TruncatingTail;
    EXPECT_EQ(expected, text.attributesAt(9).paragraphStyle);
}

// A null QString and a null pointer give an empty optional, while a one-character string and a
// copy of an existing string come back equal to their input.
TEST(AttributedStringMaking, NilGivesNothing)
{
    EXPECT_FALSE(AttributedStringAdditions::attributedStringWithString(QString()));
    EXPECT_EQ(QStringLiteral("x"), AttributedStringAdditions::attributedStringWithString(QStringLiteral("x"))->string());
    EXPECT_FALSE(AttributedStringAdditions::attributedStringWithAttributedString(nullptr));
    const ui::AttributedString source(QStringLiteral("y"), {QColor(Qt::red), std::nullopt});
    EXPECT_EQ(source, AttributedStringAdditions::attributedStringWithAttributedString(&source));
}

TEST(AttributedStringMeasuring, ALineTakesItsWidthAndTheHeightCutsWhatFits)
{
    const QFont font = ui::FontRegistry::systemFont(20);
    const QFontMetricsF metrics(font);
    const ui::AttributedString line(QStringLiteral("short"), {std::nullopt, font});
    // In a large box one line measures its advance plus one, floored, in width, so an advance of
    // 40.3 gives floor(41.3) = 41; the height is about one line height plus one.
    const QSizeF one = AttributedStringAdditions::sizeConstrainedToSize(line, QSizeF(500, 500));
    EXPECT_EQ(std::floor(metrics.horizontalAdvance(QStringLiteral("short")) + 1), one.width());
    EXPECT_NEAR(metrics.height() + 1, one.height(), 1.5);

    const ui::AttributedString paragraph(QStringLiteral("one two three four five six seven eight nine ten"), {std::nullopt, font});
    ns::Range fit;
    // A box 120 wide with 1000 of height forces wrapping: the width stays within 121, the height
    // passes three lines, and fit reports the whole string.
    const QSizeF narrow = AttributedStringAdditions::sizeConstrainedToSize(paragraph, QSizeF(120, 1000), &fit);
    EXPECT_LE(narrow.width(), 121);
    EXPECT_GT(narrow.height(), 3 * metrics.height());
    EXPECT_EQ(paragraph.length(), fit.length);
    // With room for one and a half lines only one line fits, so the height equals the one-line
    // height and fit is a non-empty prefix shorter than the text, starting with "one".
    const QSizeF cut = AttributedStringAdditions::sizeConstrainedToSize(paragraph, QSizeF(120, metrics.height() * 1.5), &fit);
    EXPECT_EQ(one.height(), cut.height()) << "one line fits";
    EXPECT_GT(fit.length, 0);
    EXPECT_LT(fit.length, paragraph.length());
    EXPECT_TRUE(paragraph.string().left(fit.length).startsWith(QStringLiteral("one")));
}

} // namespace
