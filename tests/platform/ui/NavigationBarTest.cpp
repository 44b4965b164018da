/*
 * Tests a navigation bar 375 points wide that lays out a top item and the item below it. Each test
 * fills the fixture's two items, hands them to the bar with setItems, then reads back frames,
 * views, titles or painted pixels. The bar's own 8-point margins and gaps appear in the expected
 * numbers below. The tests cover how item views and the title share the width, how a done item and
 * tints look, where the back button's title comes from, when an action reaches its target, and
 * which background wins. A last test ties an activity indicator's phase to the scheduler's clock.
 */
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/NavigationItem.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using ui::BarButtonItem;
using ui::NavigationBar;
using ui::NavigationItem;

// The items are plain members passed to the bar as pointers, so each test fills them before or
// after setItems and the bar is expected to follow.
class NavigationBarTest : public ::testing::Test {
protected:
    NavigationBar bar{375};
    NavigationItem top;
    NavigationItem below;
};

TEST_F(NavigationBarTest, CustomViewsKeepTheirSizeAndTheTitleViewSitsInTheMiddle)
{
    auto* more = new ui::View(QRectF(20, 0, 30, 30));
    auto* title = new ui::View(QRectF(0, 0, 100, 30));
    top.setLeftBarButtonItems({BarButtonItem::fixedSpace(7), new BarButtonItem(more)});
    top.setTitleView(title);
    bar.setItems(&top, nullptr);
    EXPECT_EQ(more->superview(), &bar);
    // The view's own x of 20 is dropped and its 30 by 30 size kept; x is the 8-point margin, the
    // 7-point fixed space and an 8-point gap, so 23.
    EXPECT_EQ(more->frame(), QRectF(8 + 7 + 8, 7, 30, 30));
    // Centred on the whole bar, not on the free room: 375 / 2 - 100 / 2 = 137.5.
    EXPECT_EQ(title->frame(), QRectF(137.5, 7, 100, 30));
    EXPECT_TRUE(bar.titleLabel()->isHidden());
    bar.setItems(nullptr, nullptr);
    EXPECT_EQ(more->superview(), nullptr) << "a view off the bar stays with its item";
}

struct TitleCase {
    const char* name;
    // True puts a label made by the test in the title view, whose text is set directly.
    bool asTitleView;  // a label of the screen's own, else the bar's title
    // Widths of the custom views used as the single left and right items.
    qreal leftWidth;
    qreal rightWidth;
    const char* title;
};

class NavigationBarTitle : public NavigationBarTest, public ::testing::WithParamInterface<TitleCase> {};

// Whole where it fits, centred on the bar where the room allows, cut in the middle only
// where the room between the items is too small.
TEST_P(NavigationBarTitle, TakesTheRoomBetweenTheItems)
{
    const TitleCase& test = GetParam();
    top.setLeftBarButtonItem(new BarButtonItem(new ui::View(QRectF(0, 0, test.leftWidth, 30))));
    top.setRightBarButtonItem(new BarButtonItem(new ui::View(QRectF(0, 0, test.rightWidth, 30))));
    ui::Label* label = bar.titleLabel();
    if (test.asTitleView) {
        label = new ui::Label(QRectF(0, 0, 100, 30));
        label->setText(QString::fromUtf8(test.title));
        top.setTitleView(label);
    } else {
        top.setTitle(QString::fromUtf8(test.title));
    }
    bar.setItems(&top, nullptr);

    // The free room runs from the left item's end plus a gap to the right item's start minus a
    // gap; for the 150 and 30 case that is 166 to 329, 163 points.
    const qreal leftEnd = 8 + test.leftWidth + 8;
    const qreal rightStart = 375 - 8 - test.rightWidth - 8;
    // The label's natural width for its whole text, with no size limit given.
    const qreal needed = label->sizeThatFits(QSizeF()).width();
    const QRectF frame = label->frame();
    EXPECT_GE(frame.left(), leftEnd);
    EXPECT_LE(frame.right(), rightStart);
    if (needed <= rightStart - leftEnd) {
        EXPECT_EQ(label->displayedText(), QString::fromUtf8(test.title));
        EXPECT_EQ(frame.width(), needed);
        // The centre is only checked when the label touches neither bound, since a label pushed
        // against a wide item sits off the bar's centre.
        if (frame.left() > leftEnd && frame.right() < rightStart) {
            EXPECT_EQ(frame.center().x(), 187.5);
        }
    } else {
        const QString shown = label->displayedText();
        // Too narrow: the label fills the whole room and shows exactly one ellipsis, neither first
        // nor last, so the text is cut in its middle.
        EXPECT_EQ(frame.width(), rightStart - leftEnd);
        EXPECT_EQ(shown.count(QChar(0x2026)), 1);
        EXPECT_FALSE(shown.startsWith(QChar(0x2026)));
        EXPECT_FALSE(shown.endsWith(QChar(0x2026)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Titles, NavigationBarTitle,
    ::testing::Values(TitleCase{"ShortOwnLabel", true, 60, 60, "Quilmet"},
                      TitleCase{"LongerThanTheOldLabelFits", true, 60, 60, "Quilmet Pro Example.txt"},
                      TitleCase{"OffCentreWhereTheLeftItemsAreWide", true, 150, 30, "japanese-sample.txt"},
                      TitleCase{"CutInTheMiddle", true, 100, 100, "a very long file name that cannot fit.txt"},
                      TitleCase{"TheBarsOwnTitle", false, 100, 100, "a very long file name that cannot fit.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationBarTest, ADoneItemIsBoldAndItsOwnTintTakesThePlaceOfTheBars)
{
    auto* done = new BarButtonItem(QStringLiteral("Done"), nullptr, {});
    auto* plain = new BarButtonItem(QStringLiteral("Edit"), nullptr, {});
    done->setStyle(BarButtonItem::Style::Done);
    done->setTintColor(Qt::white);
    top.setLeftBarButtonItem(plain);
    top.setRightBarButtonItem(done);
    bar.setTintColor(Qt::red);
    bar.setItems(&top, nullptr);

    // viewForItem gives the view the bar made for an item; titled items are expected to be
    // buttons, and the assert stops before a null cast is dereferenced.
    auto* doneButton = qobject_cast<ui::Button*>(bar.viewForItem(done));
    auto* plainButton = qobject_cast<ui::Button*>(bar.viewForItem(plain));
    ASSERT_TRUE(doneButton && plainButton);
    EXPECT_TRUE(doneButton->titleLabel()->font().bold());
    EXPECT_FALSE(plainButton->titleLabel()->font().bold());
    // The done item's own white beats the bar's red, which only the plain item takes.
    EXPECT_EQ(doneButton->tintColor(), QColor(Qt::white));
    EXPECT_EQ(plainButton->tintColor(), QColor(Qt::red));
}

TEST_F(NavigationBarTest, BackButtonTakesTheTitleOfTheItemBelow)
{
    below.setTitle(QStringLiteral("Documents"));
    bar.setItems(&top, &below);
    ASSERT_NE(bar.backButton(), nullptr);
    EXPECT_EQ(bar.backButton()->currentTitle(), QStringLiteral("Documents"));
    // A back item's title is shown as given, leading spaces included.
    below.setBackBarButtonItem(new BarButtonItem(QStringLiteral("  Back"), nullptr, {}));
    EXPECT_EQ(bar.backButton()->currentTitle(), QStringLiteral("  Back"));
    // An empty but non-null title differs from the null title below: the empty one shows no text,
    // while the null one falls back to the title of the item below.
    below.setBackBarButtonItem(new BarButtonItem(QString(QLatin1String("")), nullptr, {}));
    EXPECT_EQ(bar.backButton()->currentTitle(), QString()) << "an empty back title leaves the chevron alone";
    below.setBackBarButtonItem(new BarButtonItem(QString(), nullptr, {}));
    EXPECT_EQ(bar.backButton()->currentTitle(), QStringLiteral("Documents"));
    below.setBackBarButtonItem(nullptr);
    below.setTitle(QStringLiteral("A folder with a name far too long for a back button"));
    // A title of the item below that is too long is replaced by the word Back.
    EXPECT_EQ(bar.backButton()->currentTitle(), QStringLiteral("Back"));
    top.setHidesBackButton(true);
    EXPECT_EQ(bar.backButton(), nullptr);
    top.setHidesBackButton(false);
    top.setLeftBarButtonItem(new BarButtonItem(QStringLiteral("Close"), nullptr, {}));
    EXPECT_EQ(bar.backButton(), nullptr) << "a left item takes the back button's place";
}

TEST_F(NavigationBarTest, TitledItemSendsItsActionWhileItsTargetLives)
{
    int taps = 0;
    auto target = std::make_unique<QObject>();
    auto* edit = new BarButtonItem(QStringLiteral("Edit"), target.get(), [&taps](BarButtonItem*) { ++taps; });
    top.setRightBarButtonItem(edit);
    bar.setItems(&top, nullptr);
    auto* button = qobject_cast<ui::Button*>(bar.viewForItem(edit));
    ASSERT_NE(button, nullptr);
    // A right item ends 8 points from the bar's right edge; the tolerance allows for
    // floating-point layout.
    EXPECT_NEAR(button->frame().right(), 375 - 8, 1e-9);
    button->sendActionsForControlEvents(ui::Control::TouchUpInside);
    // The target is destroyed before the second trigger, so only the tap before it may count.
    target.reset();
    edit->trigger();
    EXPECT_EQ(taps, 1);
}

TEST_F(NavigationBarTest, BackgroundIsItsPictureElseItsTintElseTheGlobalColour)
{
    // Samples one pixel near the corner of a fresh grab, so each change is read from what the bar
    // actually paints.
    const auto colourAt = [this] { return bar.grab().toImage().pixelColor(5, 5); };
    ui::NavigationBarAppearance grey = ui::NavigationBarAppearance::opaqueBackground();
    grey.setBackgroundColor(QColor(68, 68, 68));
    ui::NavigationBarAppearance::setGlobal(grey);
    EXPECT_EQ(colourAt(), QColor(68, 68, 68));
    bar.setBarTintColor(Qt::red);
    EXPECT_EQ(colourAt(), QColor(Qt::red));
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    bar.setBackgroundImage(ui::Image(picture));
    EXPECT_EQ(colourAt(), QColor(Qt::blue));
    // The global appearance outlives this test, so it is put back for the tests that follow.
    ui::NavigationBarAppearance::setGlobal(ui::NavigationBarAppearance::opaqueBackground());
}

TEST(ActivityIndicator, TurnsWithTheClockAndHidesWhenStopped)
{
    ui::ActivityIndicatorView spinner(ui::ActivityIndicatorView::Style::WhiteLarge);
    // The WhiteLarge style sets its own 37 by 37 frame.
    EXPECT_EQ(spinner.frame().size(), QSizeF(37, 37));
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_FALSE(spinner.isHidden());
    ns::Scheduler::advance(0.26);
    EXPECT_EQ(spinner.phase(), 3);
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
    ns::Scheduler::advance(1.0);
    // The phase is unchanged a second after stopping, so a stopped indicator no longer follows the
    // clock.
    EXPECT_EQ(spinner.phase(), 3);
}

} // namespace
