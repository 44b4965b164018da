/*
 * Checks the text statistics helpers: counts of characters that are not white space, counts of
 * paragraphs, a white-space test compared across all of Unicode with the "\s" of the platform
 * expression, and counts of wrapped lines for a font and width. The line count is compared with
 * laidOutLines, a full layout, over every prefix of a mixed line, random paragraphs in several
 * faces, and large repeated texts. The break cases show that \r\n, a lone \r, U+2028 and U+2029
 * each end a line but do not all start a paragraph.
 */
#include "editor/TextStatistics.h"

#include "platform/foundation/RegularExpression.h"
#include "platform/ui/FontRegistry.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRandomGenerator>
#include <QString>

namespace {

struct CountCase {
    const char* label;
    const char16_t* text;
    // Count of code points that are not white space: "ab cd\nef" gives 6, and a surrogate pair or
    // a lone surrogate each count once.
    quint64 characters;
    // Empty text and text of blank lines still give 1. A line that starts with white space starts
    // no new paragraph, nor does U+2028.
    quint64 paragraphs;
};

class Counts : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counts, CharactersAndParagraphs)
{
    const CountCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(TextStatistics::characters(text), c.characters) << c.label;
    EXPECT_EQ(TextStatistics::paragraphs(text), c.paragraphs) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Counts,
    ::testing::Values(CountCase{"two lines", u"ab cd\nef", 6, 2}, CountCase{"empty", u"", 0, 1},
                      CountCase{"blank lines only", u"\n\n  \n\t\n", 0, 1},
                      CountCase{"a bar and a letter", u"a|b\n|c", 5, 2},
                      CountCase{"CRLF counts once", u"a\r\nb\r\nc", 3, 3},
                      CountCase{"a lone CR starts one", u"a\rb", 2, 2},
                      CountCase{"an indented line starts none", u"a\n  b", 2, 1},
                      CountCase{"U+2028 is no paragraph break", u"a\u2028b", 2, 1},
                      CountCase{"no-break space, NEL and VT are white space", u"a\u00A0\u0085\u000Bb\u3000", 2, 1},
                      CountCase{"a surrogate pair is one character", u"\U0001F600\n\U0001F600", 2, 2},
                      CountCase{"a lone surrogate is one character", u"\xD800 x", 2, 1}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return "case" + std::to_string(info.index); });

// The white space is exactly what ICU's "\s" takes, over every code point.
TEST(WhiteSpace, IsWhatTheExpressionsTake)
{
    QString all;
    // Surrogate code points U+D800–U+DFFF, 0x800 of them, can't stand alone in a string and are
    // skipped in both loops.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF)
            all.append(QChar::fromUcs4(c));  // fromUcs4() of a string drops a U+FEFF
    }
    const ns::RegularExpression expression(QStringLiteral("\\s"));
    QList<char32_t> icu;
    for (const ns::RegularExpression::Match& match : expression.matchesInString(all))
        icu.append(all.mid(match.range.location, match.range.length).toUcs4().first());
    QList<char32_t> ours;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if ((c < 0xD800 || c > 0xDFFF) && TextStatistics::isWhiteSpace(c))
            ours.append(c);
    }
    EXPECT_EQ(ours, icu);
    // Every code point other than a surrogate is a character unless it is white space: 0x110000 −
    // 0x800 − the white-space count.
    EXPECT_EQ(TextStatistics::characters(all), 0x10FFFF + 1 - 0x800 - quint64(icu.size()));
}

class Lines : public ::testing::Test {
protected:
    QFont font = ui::FontRegistry::systemFont(17);
    // Advance of 'm', used to set widths as a multiple of character widths.
    qreal charWidth = QFontMetricsF(font).horizontalAdvance(QLatin1Char('m'));
};

TEST_F(Lines, EachBreakEndsALineButTheLastStartsNone)
{
    const qreal width = 300;
    EXPECT_EQ(TextStatistics::lines(QString(), font, width), 0u);
    EXPECT_EQ(TextStatistics::lines(QStringLiteral("a"), font, width), 1u);
    // A closing break starts no line, so "a\n" is one line and "\n" alone is one.
    EXPECT_EQ(TextStatistics::lines(QStringLiteral("a\n"), font, width), 1u);
    EXPECT_EQ(TextStatistics::lines(QStringLiteral("\n"), font, width), 1u);
    // Six breaks of five kinds split a…f into seven lines, the empty line between the two \n
    // included.
    EXPECT_EQ(TextStatistics::lines(QStringLiteral("a\r\nb\rc\u2028d\u2029e\n\nf"), font, width), 7u);
}

TEST_F(Lines, ALongLineWrapsAtWordsAndALongWordAnywhere)
{
    // Fits ten 'm's and a half. "mmmmm mmmmm" fits on a line, so six words take 3 lines, and 30
    // 'm's with no space break every ten for 3 lines.
    const qreal width = 10.5 * charWidth;
    const QString word = QString(5, QLatin1Char('m'));
    EXPECT_EQ(TextStatistics::lines(QStringList(6, word).join(QLatin1Char(' ')), font, width), 3u);
    EXPECT_EQ(TextStatistics::lines(QString(30, QLatin1Char('m')), font, width), 3u);
    // The break and the tab-led "x" add one line.
    EXPECT_EQ(TextStatistics::lines(QString(30, QLatin1Char('m')) + QStringLiteral("\n\tx"), font, width), 4u);
    const QString cjk = QString(40, QChar(0x6587));
    // Only checks that the CJK text wraps at all, since each ideograph may be a break point.
    EXPECT_GT(TextStatistics::lines(cjk, font, width), 1u);
}

// The short cut for lines that fit answers what a full layout does.
TEST_F(Lines, EveryLengthOfAMixedLineCountsAsItsLayout)
{
    const QString line = QString::fromUtf8("AVAWAY Straße, функция, 数据, été ff fi \tمرحبا שלום e\u0301 가나다 ｱｲｳ end");
    for (const qreal width : {120.0, 200.0, 367.0}) {
        // Every prefix length, so each point where a word boundary, mark, tab or change of script
        // falls at the end of the text is compared.
        for (qsizetype length = 1; length <= line.size(); ++length) {
            const QString prefix = line.left(length);
            EXPECT_EQ(TextStatistics::lines(prefix, font, width), TextStatistics::laidOutLines(prefix, font, width))
                << width << " " << prefix.toStdString();
        }
    }
}

// Paragraphs of words, signs, digits, kerning pairs, ligatures and CJK, in upright and
// slanted faces, count as their layouts do at every width.
TEST(WrappedLines, ParagraphsOfManyKindsCountAsTheirLayouts)
{
    const QStringList words = QString::fromUtf8(
        "The Editor keeps every byte: Straße, функция, 数据, été. AVAWAY To Ty 11 1234 (paren) [br] well-known "
        "a/b e-mail x! why? yes; no: 100% $5 #tag @me & * ΑΒΓ αβγ ffi ffl fi Wo Yo LT P. V. ½ © かな ａｂｃ 。 "
        "f) fj ff f \u00a0nbsp 　wide")
                                  .split(u' ');
    // A fixed seed makes each run build the same paragraphs, so a failing text can be rebuilt.
    QRandomGenerator random(20261217);
    for (const char* family : {"Helvetica", "Georgia", "Verdana", "Courier", "PingFangSC"}) {
        for (const int size : {12, 17, 23}) {
            // value() requires each named face to be found.
            QFont font = ui::FontRegistry::fontWithName(QString::fromLatin1(family), size).value();
            // The slanted face is only used at size 23.
            font.setItalic(size == 23);
            for (int paragraph = 0; paragraph < 300; ++paragraph) {
                QString text;
                for (int word = random.bounded(1, 25); word > 0; --word) {
                    text += words[random.bounded(words.size())];
                    if (random.bounded(6) == 0)
                        text += QString::number(random.bounded(100000));
                    text += random.bounded(10) == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
                }
                // Drops the final space half the time, so paragraphs both with and without
                // trailing white space are counted.
                text.chop(random.bounded(2));
                for (const qreal width : {120.0, 250.5, 367.0}) {
                    ASSERT_EQ(TextStatistics::lines(text, font, width),
                              qMax<quint64>(1, TextStatistics::laidOutLines(text, font, width)))
                        << family << " " << size << " " << width << " " << text.toStdString();
                }
            }
        }
    }
}

// A text far larger than a screenful counts, paragraph by paragraph, as its layout does,
// wherever its pieces are cut.
TEST_F(Lines, ALargeTextCountsAsTheLayoutOfEachParagraph)
{
    const qreal width = 10.5 * charWidth;
    const QStringList paragraphs = {
        QString(),
        QStringLiteral("mmmmmmmmmmmmmmmmmmmmmmmmmmmmmm mm"),
        QStringLiteral("mmmm mmmm mmmm                    "),
        QStringLiteral("\tm\tmm\tmmm\tmmmm\tmmmmm"),
        QString(25, QChar(0x6587)),
        QString::fromUtf8("e\u0301e\u0301e\u0301 a\u0308a\u0308 mmmm mmmm mmmm"),
        QString::fromUtf8("\u0645\u0631\u062D\u0628\u0627 \u05E9\u05DC\u05D5\u05DD mmmm \u0645\u0631\u062D\u0628\u0627"),
        QString::fromUtf8("\U0001F600\U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467 mmmm mmmm"),
        QStringLiteral("short"),
    };
    const QStringList breaks = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                                QStringLiteral("\u2028"), QStringLiteral("\u2029")};
    QString block;
    quint64 blockLines = 0;
    for (qsizetype index = 0; index < paragraphs.size(); ++index) {
        // Nine paragraphs cycle through five breaks, so each block mixes every break with other
        // paragraphs. The empty first paragraph still counts as one line.
        block += paragraphs[index] + breaks[index % breaks.size()];
        blockLines += qMax<quint64>(TextStatistics::laidOutLines(paragraphs[index], font, width), 1);
    }
    for (const qsizetype repeats : {1000, 1501}) {
        // Repeating the block makes a text far beyond one screenful; each block must add exactly
        // blockLines.
        const QString text = block.repeated(repeats);
        EXPECT_EQ(TextStatistics::lines(text, font, width), blockLines * repeats) << repeats;
    }
}

// Empty lines of every break, cut into pieces anywhere, even inside a CRLF.
TEST(LargeTextLines, EachBreakEndsOneLineWhereverThePiecesAreCut)
{
    const QFont font = ui::FontRegistry::systemFont(17);
    struct Case {
        const char16_t* unit;
        quint64 lines;
    };
    // "\r\n\r" holds a CRLF and a lone CR, two breaks. Repeated, a lone CR sits before the next
    // CRLF, so a split between them must not merge them into one break.
    for (const Case& unit : {Case{u"\r\n", 1}, Case{u"x\r\n", 1}, Case{u"\r\n\r", 2}, Case{u"ab\n\r\n", 2}}) {
        for (const qsizetype repeats : {100000, 100001, 100003}) {
            const QString text = QString::fromUtf16(unit.unit).repeated(repeats);
            // The last break starts no line, so each unit adds exactly its own count and the total
            // is lines × repeats.
            EXPECT_EQ(TextStatistics::lines(text, font, 300), unit.lines * repeats) << repeats;
        }
    }
}

} // namespace
