/*
 * Checks how AttributedTextDocument splits a styled string into lines at a given width. It covers
 * where each line ends in string units, how a fixed line height places the line bottoms, and how
 * indents and the clipping break mode change the line count. Every document is built from the
 * 14-point system font with one paragraph style over the whole string.
 */
#include "platform/ui/FontRegistry.h"
#include "viewer/AttributedTextDocument.h"
#include "viewer/MutableAttributedStringAdditions.h"

#include <gtest/gtest.h>

namespace {

ui::AttributedString styled(const QString& string, const ui::ParagraphStyle& style)
{
    ui::AttributedString text(string, {std::nullopt, ui::FontRegistry::systemFont(14)});
    text.setParagraphStyle(style, {0, text.length()});
    return text;
}

QList<qsizetype> lineEnds(const AttributedTextDocument& document)
{
    QList<qsizetype> ends;
    for (const AttributedTextDocument::Line& line : document.lines())
        ends.append(line.end);
    return ends;
}

TEST(AttributedTextDocumentLines, EachLineBreakEndsOneLineInUnitsOfTheString)
{
    // Each end is the index just past the line's last character, the break itself left out. In
    // "a\r\nb\rc" the first line ends at 1 and the CRLF pair counts as one break, so the next line
    // starts at 3 and ends at 4. An empty text still has one line, ending at 0.
    const struct {
        const char* text;
        QList<qsizetype> ends;
    } cases[] = {
        {"a\nb\nc", {1, 3, 5}},
        {"a\r\nb\rc", {1, 4, 6}},
        {"ab\n\ncd", {2, 3, 6}},
        {"", {0}},
    };
    for (const auto& one : cases) {
        const AttributedTextDocument document(styled(QString::fromUtf8(one.text), {}), 300);
        EXPECT_EQ(one.ends, lineEnds(document)) << one.text;
    }
}

TEST(AttributedTextDocumentLines, AFixedLineHeightSpacesTheLines)
{
    ui::ParagraphStyle style;
    style.minimumLineHeight = style.maximumLineHeight = 30;
    const AttributedTextDocument document(styled(QStringLiteral("one\ntwo\nthree"), style), 300);
    ASSERT_EQ(3, document.lines().size());
    // With 30 as both minimum and maximum line height, the bottoms sit near 30, 60 and 90, so the
    // third bottom lies just past 89 and only two lines are within it.
    for (int line = 0; line < 3; ++line)
        EXPECT_NEAR(30 * (line + 1), document.lines().at(line).bottom, 1) << line;
    EXPECT_EQ(2, document.linesWithin(89).size());
}

TEST(AttributedTextDocumentLines, IndentsNarrowTheLinesAndWrapMore)
{
    const QString paragraph = QStringLiteral("word ").repeated(40);
    ui::ParagraphStyle indented;
    indented.firstLineHeadIndent = indented.headIndent = 100;
    const qsizetype plainLines = AttributedTextDocument(styled(paragraph, {}), 200).lines().size();
    // A 100 indent in a 200 width leaves half the room, so the indented text must take more than
    // one and a half times as many lines.
    const qsizetype indentedLines = AttributedTextDocument(styled(paragraph, indented), 200).lines().size();
    EXPECT_GT(indentedLines, plainLines * 3 / 2);

    ui::ParagraphStyle clipping;
    clipping.lineBreakMode = ui::ParagraphStyle::LineBreakMode::Clipping;
    // Under clipping, the paragraph, which has no line feed, stays on a single line.
    EXPECT_EQ(1, AttributedTextDocument(styled(paragraph, clipping), 200).lines().size());
}

} // namespace
