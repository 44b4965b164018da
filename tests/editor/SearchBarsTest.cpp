/*
 * Tests the search bar, the replace bar, the statistics page and the match-rectangle helpers on
 * their own, without an editor. A Recorder implements all three delegate interfaces and appends
 * one string per callback, so each test compares the ordered list of calls. The SearchBars fixture
 * puts a 375×667 parent view into the test window. makeBar creates a bar, wires the delegate,
 * shows it and settles the animations before returning it.
 */
#include "EditorTestSupport.h"
#include "editor/ReplaceTextViewController.h"
#include "editor/ReplaceTextViewControllerDelegate.h"
#include "editor/SearchResultRect.h"
#include "editor/SearchViewController.h"
#include "editor/SearchViewControllerDelegate.h"
#include "editor/ShowSubViewController.h"
#include "editor/ShowSubViewDelegate.h"
#include "editor/ViewSearch.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/TextField.h"
#include "support/ScreenTestSupport.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

// What the bars told, one line a call.
class Recorder : public SearchViewControllerDelegate,
                 public ReplaceTextViewControllerDelegate,
                 public ShowSubViewDelegate {
public:
    // The flag is what implementsSearchText returns; with false, the Return key closes the bar
    // instead of searching.
    explicit Recorder(bool answersSearchText = true) : answersSearchText_(answersSearchText) {}

    // One entry per delegate callback in call order, with the text the bar passed appended after
    // the verb.
    QStringList calls;

    void didSearchText(const QString& text) override { calls.append(QStringLiteral("typed ") + text); }
    void didFinishSearch() override { calls.append(QStringLiteral("finished")); }
    void searchNext(const QString& text) override { calls.append(QStringLiteral("next ") + text); }
    void searchPrevious(const QString& text) override { calls.append(QStringLiteral("previous ") + text); }
    void searchText(const QString& text) override { calls.append(QStringLiteral("search ") + text); }
    bool implementsSearchText() const override { return answersSearchText_; }
    void doReplaceFunction() override { calls.append(QStringLiteral("replace bar")); }
    void replaceAllSelectedResults(const QString& text) override { calls.append(QStringLiteral("all ") + text); }
    void replaceCurrentSelectedResult(const QString& text) override { calls.append(QStringLiteral("one ") + text); }
    void replaceSelectedResultDidFinish() override { calls.append(QStringLiteral("done")); }
    void hideShowSubView() override { calls.append(QStringLiteral("hide")); }

private:
    bool answersSearchText_;
};

class SearchBars : public ScreenTest {
protected:
    std::unique_ptr<ui::View> parent = std::make_unique<ui::View>(QRectF(0, 0, 375, 667));

    void SetUp() override
    {
        ScreenTest::SetUp();
        window().addSubview(parent.get());
    }

    void TearDown() override
    {
        parent.reset();
        ScreenTest::TearDown();
    }

    // Settling lets the slide-in finish, so tests see the final frame and the field as first
    // responder.
    std::unique_ptr<SearchViewController> makeBar(const QString& nibName, Recorder& recorder, bool textSearch = true)
    {
        auto bar = std::make_unique<SearchViewController>(nibName, parent.get());
        bar->setDelegate(&recorder);
        bar->setIsTextSearch(textSearch);
        bar->showSearchBar();
        settle();
        return bar;
    }

    // The line edit inside the bar's text field; QTest sends keys to this widget.
    static QLineEdit* field(SearchViewController& bar) { return bar.searchBarView()->searchTextField()->lineEdit(); }
};

// With an empty field, next and previous report nothing, and text set from code is neither
// reported nor taken as the search string. Typing "ab" reports each keystroke. Then next and
// previous pass the typed text, the replace button asks for the replace bar, and Return searches.
TEST_F(SearchBars, TypingAndTheButtonsReachTheDelegateWithTheTypedText)
{
    Recorder recorder;
    auto bar = makeBar(QStringLiteral("SearchViewController_edit"), recorder);
    tap(bar->nextButton());
    tap(bar->lastButton());
    EXPECT_TRUE(recorder.calls.isEmpty()) << "nothing typed yet";
    bar->searchBarView()->setText(QStringLiteral("set"));
    EXPECT_TRUE(recorder.calls.isEmpty()) << "a text set from code is no typing";
    EXPECT_EQ(bar->searchString(), QString());
    // Clears the text set from code so that the key clicks start from an empty field.
    bar->searchBarView()->setText(QString());
    QTest::keyClicks(field(*bar), QStringLiteral("ab"));
    tap(bar->nextButton());
    tap(bar->lastButton());
    tap(bar->replaceButton());
    QTest::keyClick(field(*bar), Qt::Key_Return);
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("typed a"), QStringLiteral("typed ab"),
                                           QStringLiteral("next ab"), QStringLiteral("previous ab"),
                                           QStringLiteral("replace bar"), QStringLiteral("search ab")}));
}

// The plain nib has no replace button and uses the placeholder "Name". Its delegate answers false,
// so Return yields only didFinishSearch, and after settling the bar has left its superview.
TEST_F(SearchBars, ADelegateThatDoesNotSearchHasTheSearchKeyCloseTheBar)
{
    Recorder recorder(false);
    auto bar = makeBar(QStringLiteral("SearchViewController"), recorder, false);
    EXPECT_EQ(bar->replaceButton(), nullptr);
    EXPECT_EQ(bar->searchBarView()->placeholder(), QStringLiteral("Name"));
    QTest::keyClick(field(*bar), Qt::Key_Return);
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("finished")});
    settle();
    EXPECT_EQ(bar->view()->superview(), nullptr);
}

// The bar sits at the parent's safe-area top, full width and 44 high. Done informs the delegate at
// once and resigns the field, while the view stays in the parent until the slide ends. A further
// didFinishedSearch informs the delegate again. After settling, the bar is detached and parked at
// y -64, above the top.
TEST_F(SearchBars, TheDelegateHearsOfTheCloseWhileTheBarSlidesOut)
{
    Recorder recorder;
    auto bar = makeBar(QStringLiteral("SearchViewController_edit"), recorder);
    const qreal top = ui::SafeArea::insetsOf(parent.get()).top();
    EXPECT_EQ(bar->view()->frame(), QRectF(0, top, 375, 44));
    EXPECT_TRUE(bar->searchBarView()->isFirstResponder());
    tap(bar->buttonDone());
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("finished")});
    EXPECT_EQ(bar->view()->superview(), parent.get()) << "still sliding";
    EXPECT_FALSE(bar->searchBarView()->isFirstResponder());
    bar->didFinishedSearch();
    EXPECT_EQ(recorder.calls.size(), 2) << "closed twice, told twice";
    settle();
    EXPECT_EQ(bar->view()->superview(), nullptr);
    EXPECT_EQ(bar->view()->frame(), QRectF(0, -64, 375, 44));
}

// One tablet layout: the nib, whether the bar searches text, whether the editor is full screen,
// and the width the bar should take.
struct WidthCase {
    const char* nibName;
    bool textSearch;
    bool fullScreen;
    qreal width;
};

class TabletSearchBarWidth : public SearchBars, public ::testing::WithParamInterface<WidthCase> {
protected:
    // Skips SearchBars::SetUp. It shows a tablet-profile window and replaces the phone-size parent
    // with a 640-wide pane at y 20, standing in for the editor's pane beside the list.
    void SetUp() override
    {
        showWindow(ui::DeviceProfile::tablet());
        parent = std::make_unique<ui::View>(QRectF(0, 20, 640, 748));
        window().addSubview(parent.get());
    }
};

// In every case the bar sits at the pane's origin and is 44 high. The edit iPad nib fits the
// 640-point pane, while the full-screen nib and the plain one span the 1024-point screen.
TEST_P(TabletSearchBarWidth, BesideTheListOrAcrossTheScreenAtThePanesTop)
{
    const WidthCase& c = GetParam();
    Recorder recorder;
    auto bar = std::make_unique<SearchViewController>(QString::fromLatin1(c.nibName), parent.get());
    bar->setDelegate(&recorder);
    bar->setIsTextSearch(c.textSearch);
    bar->setIsFullScreen(c.fullScreen);
    bar->showSearchBar();
    settle();
    EXPECT_EQ(bar->view()->frame(), QRectF(0, 0, c.width, 44));
}

INSTANTIATE_TEST_SUITE_P(Cases, TabletSearchBarWidth,
                         ::testing::Values(WidthCase{"SearchViewController_edit_iPad", true, false, 640},
                                           WidthCase{"SearchViewController_edit_iPad_Full", true, true, 1024},
                                           WidthCase{"SearchViewController", false, false, 1024}));

// The replace bar is 375×44 from its nib. An empty field still goes out as "" to replace and
// replace all, Done reports "done", and "$1" is passed on exactly as typed.
TEST_F(SearchBars, TheReplaceBarSendsAnEmptyFieldToo)
{
    Recorder recorder;
    ReplaceTextViewController bar(QStringLiteral("ReplaceTextViewController"));
    bar.setDelegate(&recorder);
    parent->addSubview(bar.view());
    EXPECT_EQ(bar.view()->frame().size(), QSizeF(375, 44));
    tap(bar.replaceButton());
    tap(bar.replaceAllButton());
    tap(bar.replaceDoneButton());
    bar.replaceTextFeild()->setText(QStringLiteral("$1"));
    tap(bar.replaceAllButton());
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("one "), QStringLiteral("all "), QStringLiteral("done"),
                                           QStringLiteral("all $1")}));
}

// Without a type set, the page shows each count as a decimal string, including an 11-digit count
// beyond 32 bits and a zero. It fills the 375×667 screen with the box centred at (187.5, 333.5).
// Back and dismissSelf each report "hide". With type 1, the view takes the box constants as its
// size and leaves the title and count labels empty.
TEST_F(SearchBars, TheStatisticsPageShowsDecimalCountsOnlyForItsType)
{
    Recorder recorder;
    ShowSubViewController statistics;
    statistics.setNumber_char(12345678901);
    statistics.setNumber_line(7);
    statistics.setNumber_paragragh(0);
    statistics.setDelegate(&recorder);
    EXPECT_EQ(statistics.view()->frame(), QRectF(0, 0, 375, 667));
    EXPECT_EQ(statistics.charlesNumberLabel()->text(), QStringLiteral("12345678901"));
    EXPECT_EQ(statistics.lineNumberLabel()->text(), QStringLiteral("7"));
    EXPECT_EQ(statistics.paragraghNumberLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(statistics.statisticsView()->center(), QPointF(187.5, 333.5));
    tap(statistics.backButton());
    statistics.dismissSelf();
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("hide"), QStringLiteral("hide")}));

    ShowSubViewController other;
    other.setSubViewType(1);
    EXPECT_EQ(other.view()->frame(), QRectF(0, 0, ShowSubViewController::boxWidth, ShowSubViewController::boxHeight));
    EXPECT_EQ(other.titleLabel()->text(), QString());
    EXPECT_EQ(other.charlesNumberLabel()->text(), QString());
}

// With the scroller's offset at 0, a rectangle whose top is at 100 is visible. With the offset at
// 100, the top equals the offset and the rectangle is not visible. With the offset at -468, the
// top lies 568 points below the offset and the rectangle is not visible either.
TEST_F(SearchBars, MatchRectangles)
{
    const SearchResultRect rect(QRectF(1.5, 100, 20, 10));
    EXPECT_EQ(rect.resultRect(), QRectF(1.5, 100, 20, 10));
    EXPECT_EQ(rect.heigth(), 10.0f);
    ui::View scroller(QRectF(0, 0, 375, 400));
    EXPECT_TRUE(rect.inVisiableRect(scroller));
    scroller.setBounds(QRectF(0, 100, 375, 400));
    EXPECT_FALSE(rect.inVisiableRect(scroller)) << "the top must lie below the offset";
    scroller.setBounds(QRectF(0, -468, 375, 400));
    EXPECT_FALSE(rect.inVisiableRect(scroller)) << "568 points on a phone";
    // containtRect accepts a rectangle matching the scroller's 375×400 at the origin and rejects
    // one a point taller.
    EXPECT_TRUE(ViewSearch::containtRect(scroller, QRectF(0, 0, 375, 400)));
    EXPECT_FALSE(ViewSearch::containtRect(scroller, QRectF(0, 0, 375, 401)));
}

} // namespace
