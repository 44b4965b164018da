/*
 * Checks CUITextView and the TXTLabel it draws into. The view holds a text, turns each tab into
 * four blanks, builds a black attributed version in its font and shows it in a label sized to the
 * content. Several cases grab the label or the view as an ARGB32 image and look for any pixel with
 * alpha in a band of rows, which works because the label's background is clear. A subclass that
 * overrides highlightingText checks that its colouring reaches the label, and the static setColor
 * is checked on its own for how it finds occurrences.
 */
#include "platform/ui/FontRegistry.h"
#include "viewer/CUITextView.h"
#include "viewer/MutableAttributedStringAdditions.h"
#include "viewer/TXTLabel.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>

#include <memory>

namespace {

const QColor highlightRed(200, 0, 0);

QFont arialHebrew14()
{
    // Dereferenced without a check, so ArialHebrew must be in the registry.
    return *ui::FontRegistry::fontWithName(QStringLiteral("ArialHebrew"), 14);
}

QString numberedLines(int count)
{
    // Numbered from 1 and joined by line feeds with none after the last line; a count of 0 gives
    // an empty string.
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines.append(QStringLiteral("Line %1 of the text").arg(line));
    return lines.join(QLatin1Char('\n'));
}

// Only a view inside another takes its frame's size on screen.
TXTLabel* hostedLabel(ui::View& host, const QRectF& frame, const ui::AttributedString& text)
{
    auto* label = new TXTLabel(frame);
    label->setAttributedText(text);
    host.addSubview(label);
    return label;
}

QImage grabbed(ui::View& view)
{
    // Converting to ARGB32 lets qAlpha and pixelColor read the alpha the same way whatever format
    // the grab came in.
    return view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether a row band [from, to) of the picture, in points, has a pixel that is not clear.
bool hasInk(const QImage& image, qreal from, qreal to, qreal scale)
{
    // Points become pixel rows through the scale and are clamped to the image, then every column
    // of each row is read; at scale 2 the band from 10 to 15 points reads rows 20 to 29.
    for (int y = qMax(0, int(from * scale)); y < qMin(image.height(), int(to * scale)); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

QList<TXTLabel*> labelsIn(const ui::View& view)
{
    QList<TXTLabel*> labels;
    for (ui::View* subview : view.subviews()) {
        // qobject_cast keeps only TXTLabel subviews and skips any other kind.
        if (auto* label = qobject_cast<TXTLabel*>(subview))
            labels.append(label);
    }
    return labels;
}

bool hasReddish(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The thresholds accept anti-aliased red text: mostly opaque, red above 120, green and
            // blue under 80. highlightRed (200, 0, 0) passes, while black and blue fail.
            if (pixel.alpha() > 128 && pixel.red() > 120 && pixel.green() < 80 && pixel.blue() < 80)
                return true;
        }
    }
    return false;
}

// The units the colour covers, as a mask: "x" coloured, "." not.
QString colourMask(const ui::AttributedString& text, const QColor& color)
{
    QString mask;
    for (qsizetype index = 0; index < text.length(); ++index)
        mask += text.attributesAt(index).foregroundColor == color ? QLatin1Char('x') : QLatin1Char('.');
    return mask;
}

// Colours the word "red" in the text it is given.
class RedWordTextView : public CUITextView {
public:
    using CUITextView::CUITextView;

protected:
    void highlightingText(ui::AttributedString& text) override
    {
        // Uses the inherited static setColor, so each occurrence of "red" takes highlightRed over
        // what the base view built.
        setColor(highlightRed, {QStringLiteral("red")}, text);
    }
};

TEST(CUITextViewText, EveryTabBecomesFourBlanksInTextDrawingAndLabel)
{
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {{"a\tb", "a    b"}, {"\t\t", "        "}, {"no tab", "no tab"}, {"x\t", "x    "}};
    for (const auto& one : cases) {
        CUITextView view(QRectF(0, 0, 200, 100));
        view.setText(QString::fromUtf8(one.given));
        const QString shown = QString::fromUtf8(one.shown);
        EXPECT_EQ(shown, view.text()) << one.given;
        EXPECT_EQ(shown, view.attributedText().string()) << one.given;
        ASSERT_TRUE(view.label_contents()->attributedText()) << one.given;
        EXPECT_EQ(shown, view.label_contents()->attributedText()->string()) << one.given;
    }
}

TEST(CUITextViewText, ARebuildSetsTheTextBlackInItsFontAndStartsFromThePlainText)
{
    CUITextView view(QRectF(0, 0, 200, 100));
    EXPECT_EQ(QString(), view.attributedText().string()) << "built on first ask";
    EXPECT_EQ(arialHebrew14(), view.font());

    view.setText(QStringLiteral("one two"));
    ui::AttributedString::Attributes first = view.attributedText().attributesAt(0);
    EXPECT_EQ(QColor(Qt::black), first.foregroundColor);
    EXPECT_EQ(arialHebrew14(), first.font);
    ASSERT_TRUE(first.paragraphStyle);
    // The paragraph style fixes the maximum line height at the font's line spacing.
    EXPECT_EQ(QFontMetricsF(arialHebrew14()).lineSpacing(), first.paragraphStyle->maximumLineHeight);

    ui::AttributedString other(QStringLiteral("other"));
    view.setAttributedText(other);
    view.setTextAlignment(2);
    // The rebuild drops the attributed text set from outside, starts again from the plain text
    // given to setText and puts the alignment back to 0.
    view.refreshHighlightStatus();
    EXPECT_EQ(QStringLiteral("one two"), view.attributedText().string());
    EXPECT_EQ(0, view.textAlignment());

    const QFont chosen = *ui::FontRegistry::fontWithName(QStringLiteral("Courier"), 20);
    view.setFont(chosen);
    // A new frame is what triggers the rebuild, which picks up the new font, and the label takes
    // the new width of 300.
    view.setFrame(QRectF(0, 0, 300, 100));
    EXPECT_EQ(chosen, view.attributedText().attributesAt(0).font) << "a new frame rebuilds";
    EXPECT_EQ(300, view.label_contents()->frame().width());
}

TEST(CUITextViewText, AZeroSizedViewBuildsTheTextButLeavesTheLabelUnsizedAndEmpty)
{
    // With an empty frame the attributed text is still built, tabs expanded and black, but the
    // label keeps an empty frame and no text, and the content size stays empty.
    CUITextView view{QRectF()};
    view.setText(QStringLiteral("kept\tall the same"));
    EXPECT_EQ(QStringLiteral("kept    all the same"), view.attributedText().string());
    EXPECT_EQ(QColor(Qt::black), view.attributedText().attributesAt(0).foregroundColor);
    ASSERT_TRUE(view.label_contents());
    EXPECT_EQ(QRectF(), view.label_contents()->frame());
    EXPECT_FALSE(view.label_contents()->attributedText());
    EXPECT_EQ(QSizeF(), view.contentSize());
}

TEST(CUITextViewText, AViewFromTheInterfaceFileHasNoLabelUntilOneIsSet)
{
    // A view made as from an interface file starts with no label, size 14, drawing on, a
    // transparent text colour and Menlo at 14, unlike the ArialHebrew default of the frame
    // constructor.
    const std::unique_ptr<CUITextView> view(CUITextView::fromInterfaceFile(QRectF(0, 0, 200, 100)));
    EXPECT_EQ(nullptr, view->label_contents());
    EXPECT_TRUE(labelsIn(*view).isEmpty());
    EXPECT_EQ(14, view->fontSize());
    EXPECT_TRUE(view->draw());
    EXPECT_EQ(QColor(Qt::transparent), view->textColor());
    const std::optional<QFont> menlo = ui::FontRegistry::fontWithName(QStringLiteral("Menlo"), 14);
    EXPECT_EQ(menlo, view->font());

    view->setText(QStringLiteral("shown later"));
    EXPECT_EQ(menlo, view->attributedText().attributesAt(0).font);
    EXPECT_TRUE(labelsIn(*view).isEmpty()) << "the text alone makes no label";

    auto* label = new TXTLabel;
    view->setLabel_contents(label);
    // After a label is set and refreshed, it is the view's single TXTLabel subview, it holds the
    // text set earlier and it takes the view's width of 200.
    view->refreshHighlightStatus();
    EXPECT_EQ(QList<TXTLabel*>{label}, labelsIn(*view));
    ASSERT_TRUE(label->attributedText());
    EXPECT_EQ(QStringLiteral("shown later"), label->attributedText()->string());
    EXPECT_EQ(200, label->frame().width());
}

TEST(CUITextViewSizing, TheContentIsTheTextHeightAndTwentyButAtLeastTheView)
{
    // Qt's own measure of the plain text word-wrapped in the font.
    const qreal fortyLines = QFontMetricsF(arialHebrew14())
                                 .boundingRect(QRectF(0, 0, 300, 1e6), Qt::TextWordWrap, numberedLines(40))
                                 .height();
    // The content height is the wrapped text's height plus 20, or the view's height when that is
    // larger: two lines in a 400 view give 400, forty lines give their height plus 20, and an
    // empty text keeps 50. In each case the width is the view's, and the label fills the content
    // from the origin, not from the view's (10, 30).
    const struct {
        const char* name;
        int lines;
        QSizeF viewSize;
        qreal expectedHeight;
    } cases[] = {
        {"short text in a tall view", 2, {300, 400}, 400},
        {"long text in a short view", 40, {300, 100}, fortyLines + 20},
        {"empty text", 0, {300, 50}, 50},
    };
    for (const auto& one : cases) {
        CUITextView view(QRectF(QPointF(10, 30), one.viewSize));
        view.setText(numberedLines(one.lines));
        EXPECT_NEAR(one.expectedHeight, view.contentSize().height(), 2) << one.name;
        EXPECT_EQ(one.viewSize.width(), view.contentSize().width()) << one.name;
        EXPECT_EQ(QRectF(QPointF(0, 0), view.contentSize()), view.label_contents()->frame()) << one.name;
    }
}

TEST(CUITextViewSizing, ANarrowerViewWrapsIntoATallerContent)
{
    const QString paragraph = QStringLiteral("words ").repeated(200);
    CUITextView view(QRectF(0, 0, 600, 50));
    view.setText(paragraph);
    const qreal wide = view.contentSize().height();
    view.setFrame(QRectF(0, 0, 200, 50));
    // At a third of the width the text wraps into about three times as many lines; the bound, 2.5
    // times the wide height less 60, leaves room for the 20 added to each height and for uneven
    // breaks.
    EXPECT_GT(view.contentSize().height(), 2.5 * wide - 60);
}

TEST(TXTLabelDrawing, ATextLongerThanTheLabelIsCutAtTheLastWholeLine)
{
    const qreal lineHeight = QFontMetricsF(arialHebrew14()).lineSpacing();
    ui::AttributedString text(numberedLines(12));
    MutableAttributedStringAdditions::setFont(text, arialHebrew14());
    ui::View host(QRectF(0, 0, 400, 400));
    const QImage whole = grabbed(*hostedLabel(host, QRectF(0, 0, 220, 14 * lineHeight), text));
    // The fourteen-line grab holds all twelve lines, and its pixel height divided by its height in
    // points gives the device scale used to read every other grab.
    const qreal scale = whole.height() / (14 * lineHeight);

    for (const qreal lines : {3.5, 1.6, 5.9}) {
        const int fitting = int(lines);
        const qreal height = lines * lineHeight;
        const QImage image = grabbed(*hostedLabel(host, QRectF(0, 0, 220, height), text));
        ASSERT_TRUE(hasInk(whole, fitting * lineHeight + 1, height, scale)) << "there is text to cut at " << lines;
        EXPECT_FALSE(hasInk(image, fitting * lineHeight + 1, height, scale)) << "no part line at " << lines;
        for (int line = 0; line < fitting; ++line)
            EXPECT_TRUE(hasInk(image, line * lineHeight, (line + 1) * lineHeight, scale)) << line << " of " << lines;
    }

    // At 0.8 of a line there is no room even for the first line, so nothing is drawn.
    const QImage none = grabbed(*hostedLabel(host, QRectF(0, 0, 220, 0.8 * lineHeight), text));
    EXPECT_FALSE(hasInk(none, 0, lineHeight, scale)) << "not one line fits";
}

TEST(TXTLabelDrawing, ANewTextReplacesTheOldOverAClearBackground)
{
    const qreal lineHeight = QFontMetricsF(arialHebrew14()).lineSpacing();
    ui::AttributedString twoLines(numberedLines(2));
    ui::AttributedString oneLine(numberedLines(1));
    MutableAttributedStringAdditions::setFont(twoLines, arialHebrew14());
    MutableAttributedStringAdditions::setFont(oneLine, arialHebrew14());
    ui::View host(QRectF(0, 0, 200, 60));
    TXTLabel* label = hostedLabel(host, QRectF(0, 0, 200, 60), twoLines);
    // A background with zero alpha is what lets the alpha test see only the text's ink.
    EXPECT_EQ(0, label->backgroundColor().alpha());
    EXPECT_TRUE(hasInk(grabbed(*label), lineHeight, 2 * lineHeight, 1));

    label->setAttributedText(oneLine);
    const QImage shorter = grabbed(*label);
    EXPECT_TRUE(hasInk(shorter, 0, lineHeight, 1));
    // After one line replaces two, the second line's band must be empty, so the old text is not
    // left behind.
    EXPECT_FALSE(hasInk(shorter, lineHeight + 1, 60, 1));

    // Setting no text leaves the label with no ink at all.
    label->setAttributedText(std::nullopt);
    EXPECT_FALSE(hasInk(grabbed(*label), 0, 60, 1));
}

TEST(CUITextViewColouring, ASubclassColoursShowInTheLabel)
{
    const QString text = QStringLiteral("a red word and a blue one");
    CUITextView plain(QRectF(0, 0, 300, 60));
    RedWordTextView coloured(QRectF(0, 0, 300, 60));
    plain.setText(text);
    coloured.setText(text);
    // "a red word and a blue one" is 25 units with "red" at units 2 to 4, so the mask is two dots,
    // three x's and twenty dots.
    EXPECT_EQ(QStringLiteral("..xxx") + QString(20, QLatin1Char('.')), colourMask(coloured.attributedText(), highlightRed));
    EXPECT_FALSE(hasReddish(grabbed(*plain.label_contents())));
    EXPECT_TRUE(hasReddish(grabbed(*coloured.label_contents())));
}

TEST(CUITextViewColouring, EveryOccurrenceAfterThePreviousTakesTheColour)
{
    const struct {
        const char* text;
        QStringList words;
        const char* mask;
    } cases[] = {
        {"aaa", {QStringLiteral("aa")}, "xx."},
        {"aaaa", {QStringLiteral("aa")}, "xxxx"},
        {"abcabc", {QStringLiteral("bc")}, ".xx.xx"},
        {"forest for", {QStringLiteral("for")}, "xxx....xxx"},
        {"Case case", {QStringLiteral("case")}, ".....xxxx"},
        {"abab", {QStringLiteral("ab"), QStringLiteral("b")}, "xxxx"},
        {"a b", {QString(), QStringLiteral("b"), QStringLiteral("")}, "..x"},
        {"plain", {QStringLiteral("xyz"), QString()}, "....."},
    };
    // Each word is searched for from just after its previous match, so matches never overlap: "aa"
    // colours two units of "aaa" and all four of "aaaa". Matching is case-sensitive and also finds
    // words inside other words, as in "forest", while null and empty words colour nothing.
    // setColor returns the string it was given.
    for (const auto& one : cases) {
        ui::AttributedString text(QString::fromUtf8(one.text), {QColor(Qt::black), std::nullopt});
        ui::AttributedString& result = CUITextView::setColor(Qt::blue, one.words, text);
        EXPECT_EQ(&text, &result);
        EXPECT_EQ(QString::fromUtf8(one.mask), colourMask(text, Qt::blue)) << one.text;
        // Every unit that is not blue must still be black, so setColor changes only its matches.
        EXPECT_EQ(QString::fromUtf8(one.mask).count(QLatin1Char('.')), colourMask(text, Qt::black).count(QLatin1Char('x')))
            << "the rest keeps its colour: " << one.text;
    }
}

TEST(CUITextViewPicture, AFewParagraphsGrabbedForALook)
{
    ui::View host(QRectF(0, 0, 375, 300));
    // Writes a picture of the red-word view to a grabs folder beside the test executable for a
    // person to look at; the only checks are that red shows and that the file saves.
    auto* view = new RedWordTextView(QRectF(0, 0, 375, 300));
    host.addSubview(view);
    view->setBackgroundColor(Qt::white);
    view->setText(QStringLiteral("A first paragraph, long enough to wrap over more than one line of the view, with a red "
                                "word in it.\n\n\tAn indented second paragraph: its tab shows as four blanks.\n"
                                "A third, short one.\n") +
                 numberedLines(20));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage picture = grabbed(*view);
    EXPECT_TRUE(hasReddish(picture));
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/cui-text-view.png")));
}

} // namespace
