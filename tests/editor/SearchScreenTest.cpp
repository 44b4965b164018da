/*
 * Runs searching, replacing and statistics inside the editor end to end, once on a phone and once
 * on a tablet through the bool parameter. Each test writes a file and opens it as UTF-8. It then
 * taps the title view's search button to slide in the search bar, types into its field, and waits
 * in settleSearch for the scheduled steps and the counting thread. A match brings up a replace bar
 * over the text. Helpers find the no-result label by tag and toolbar items by title. The last
 * tests check the exact text, the snapshot count and the saved bytes after replacements.
 */
#include "EditorTestSupport.h"

#include "app/AppDelegateBiz.h"
#include "app/StaticObjects.h"
#include "editor/ReplaceTextViewController.h"
#include "editor/SearchViewController.h"
#include "editor/ShowSubViewController.h"
#include "kit/ORVALoadingView.h"
#include "kit/ORVAToolBarItem.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "support/InputMethodTyping.h"

#include <QLineEdit>
#include <QTest>

namespace {

using ns::StringEncoding;

// Converting to a null view gives window coordinates, so views under different parents can be
// compared.
QRectF onScreen(ui::View* view)
{
    return view->convertRectToView(view->bounds(), nullptr);
}

// The editor on a phone (false) or a tablet (true), searched through its bars.
class SearchScreen : public EditorTest, public ::testing::WithParamInterface<bool> {
protected:
    // The test parameter decides the device profile EditorTest sets up.
    bool onTablet() const override { return GetParam(); }

    void openWith(const QString& text)
    {
        open(writeFile(QStringLiteral("notes.txt"), text.toUtf8()), encodeObjOf(StringEncoding::UTF8));
    }

    // Suffix for the names of grabbed screenshots.
    QString device() const { return onTablet() ? QStringLiteral("tablet") : QStringLiteral("phone"); }

    // The title view's first button is the search button.
    SearchViewController* tapSearchButton()
    {
        // Only the first button among the title view's subviews is tapped; the break stops further
        // buttons being tapped.
        for (ui::View* view : editor()->viewTitle()->subviews()) {
            if (auto* button = qobject_cast<ui::Button*>(view)) {
                tap(button);
                break;
            }
        }
        settle();
        return editor()->searchViewController();
    }

    QLineEdit* searchField() const
    {
        return editor()->searchViewController()->searchBarView()->searchTextField()->lineEdit();
    }

    // Types the text into the bar's field and presses the search key; the counting and
    // the first match follow.
    void searchFor(const QString& text)
    {
        QTest::keyClicks(searchField(), text);
        QTest::keyClick(searchField(), Qt::Key_Return);
        settleSearch();
    }

    // The delayed steps run and the counting or the replacement on its thread ends.
    void settleSearch()
    {
        // The first advance lets the delayed search start. waitUntil then spins the main thread
        // until no search runs, and its result is checked so a search that never ends fails the
        // test. The second advance runs the steps scheduled after the end.
        ns::Scheduler::advance(0.1);
        EXPECT_TRUE(ns::MainThread::waitUntil([this] { return !editor()->isSearchRunning(); }));
        ns::Scheduler::advance(0.1);
    }

    // Cuts the text with the selection's location and length, the units ns::Range uses for this
    // QString.
    QString selected() const
    {
        const ns::Range selection = editor()->editTextView()->selectedRange();
        return editor()->editTextView()->text().mid(selection.location, selection.length);
    }

    ns::Range selection() const { return editor()->editTextView()->selectedRange(); }

    // Returns an empty string when no label with that tag is on the editor's view, which is how
    // tests see that the label has gone.
    QString noResultText() const
    {
        auto* label = qobject_cast<ui::Label*>(editor()->view()->viewWithTag(TextEditViewController::noResultLabelTag));
        return label ? label->text() : QString();
    }

    // Finds the item by its localized bottom title rather than its position, and taps every item
    // that matches.
    void tapStatistics()
    {
        for (ui::View* view : editor()->orvaToolBar()->subviews()) {
            auto* item = qobject_cast<ORVAToolBarItem*>(view);
            if (item && item->labelBottomTitle()->text() == localized("Statistics"))
                tap(item->buttonClickable());
        }
    }

    // The ASSERT only returns from this helper; the test goes on but is marked failed. The
    // replacement is set directly in the field, and settleSearch waits, since a replacement can
    // run on the search thread.
    void replaceWith(const QString& replacement, bool all)
    {
        ReplaceTextViewController* bar = editor()->replaceViewController();
        ASSERT_NE(bar, nullptr);
        bar->replaceTextFeild()->setText(replacement);
        tap(all ? bar->replaceAllButton() : bar->replaceButton());
        settleSearch();
    }
};

// The bar is registered in StaticObjects, uses the nib for the device and hangs on the navigation
// view at y 20. It sits at x 384 and is 640 wide on a tablet, and takes the full 375 width on a
// phone. Its bottom never covers the text. Only the tablet bar has the extra search button. Done
// removes the bar and clears the search state.
TEST_P(SearchScreen, TheSearchButtonSlidesTheBarInUnderTheStatusBar)
{
    openWith(QStringLiteral("text"));
    SearchViewController* bar = tapSearchButton();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(editor()->isSearchText());
    EXPECT_TRUE(editor()->isSearching());
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->searchVC(), bar);
    EXPECT_EQ(bar->nibName(), onTablet() ? QStringLiteral("SearchViewController_edit_iPad")
                                         : QStringLiteral("SearchViewController_edit"));
    EXPECT_EQ(bar->view()->superview(), navigation()->view());
    EXPECT_EQ(onScreen(bar->view()), onTablet() ? QRectF(384, 20, 640, 44) : QRectF(0, 20, 375, 44));
    EXPECT_LE(onScreen(bar->view()).bottom(), onScreen(editor()->editTextView()).top())
        << "the bar covers the navigation bar, not the text";
    EXPECT_TRUE(bar->searchBarView()->isFirstResponder());
    EXPECT_EQ(bar->searchBarView()->placeholder(), localized("Search"));
    EXPECT_EQ(bar->view()->viewWithTag(SearchViewController::searchButtonTag) != nullptr, onTablet());
    tap(bar->buttonDone());
    settle();
    EXPECT_EQ(editor()->searchViewController(), nullptr);
    EXPECT_FALSE(editor()->isSearchText());
    EXPECT_EQ(bar ? bar->view()->superview() : nullptr, nullptr);
}

// The three case-insensitive matches lie at 0, 11 and 23, and the first is selected. The replace
// bar takes the top 44 points of the text's former place and the text view moves down by 44;
// closing the search restores the text's top.
TEST_P(SearchScreen, AMatchOpensTheReplaceBarOverTheText)
{
    openWith(QStringLiteral("Alpha beta ALPHA gamma alpha"));
    const QRectF textBefore = onScreen(editor()->editTextView());
    tapSearchButton();
    searchFor(QStringLiteral("alpha"));
    EXPECT_EQ(selection(), (ns::Range{0, 5}));
    EXPECT_EQ(TextEditViewController::searchStep(), 5);
    ReplaceTextViewController* replaceBar = editor()->replaceViewController();
    ASSERT_NE(replaceBar, nullptr);
    settle();
    EXPECT_TRUE(replaceBar->isShow());
    EXPECT_TRUE(editor()->isSearchReplaceText());
    const QRectF barOnScreen = onScreen(replaceBar->view());
    EXPECT_EQ(barOnScreen, QRectF(textBefore.left(), textBefore.top(), textBefore.width(), 44)) << "on the text's top";
    EXPECT_EQ(onScreen(editor()->editTextView()).top(), textBefore.top() + 44);
    EXPECT_EQ(replaceBar->replaceTextFeild()->placeholder(), localized("Replace Text"));
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr) << "the counting's overlay went";
    grab(QStringLiteral("search-and-replace-bars-") + device());

    tap(editor()->searchViewController()->buttonDone());
    settle();
    EXPECT_EQ(editor()->replaceViewController(), nullptr);
    EXPECT_TRUE(!replaceBar || !replaceBar->view()->superview()) << "removed once slid out";
    EXPECT_EQ(onScreen(editor()->editTextView()).top(), textBefore.top());
}

// Next stops at the last match, 23, showing "No Search Next", and the label goes after 1.1 seconds
// of scheduler time. Previous likewise stops at 0 and shows "No Search Previous".
TEST_P(SearchScreen, NextAndPreviousStepWithoutWrapping)
{
    openWith(QStringLiteral("Alpha beta ALPHA gamma alpha"));
    SearchViewController* bar = tapSearchButton();
    searchFor(QStringLiteral("alpha"));
    tap(bar->nextButton());
    EXPECT_EQ(selection(), (ns::Range{11, 5}));
    EXPECT_EQ(selected(), QStringLiteral("ALPHA"));
    tap(bar->nextButton());
    EXPECT_EQ(selection(), (ns::Range{23, 5}));
    tap(bar->nextButton());
    EXPECT_EQ(selection(), (ns::Range{23, 5})) << "no wrap to the start";
    EXPECT_EQ(noResultText(), localized("No Search Next"));
    ns::Scheduler::advance(1.1);
    EXPECT_EQ(noResultText(), QString()) << "the label goes after a second";
    tap(bar->lastButton());
    EXPECT_EQ(selection(), (ns::Range{11, 5}));
    tap(bar->lastButton());
    tap(bar->lastButton());
    EXPECT_EQ(selection(), (ns::Range{0, 5}));
    EXPECT_EQ(noResultText(), localized("No Search Previous"));
}

// With no match the label shows, the field empties, the current search text becomes null rather
// than merely empty, and no replace bar appears.
TEST_P(SearchScreen, NothingFoundEmptiesTheField)
{
    openWith(QStringLiteral("Alpha"));
    SearchViewController* bar = tapSearchButton();
    searchFor(QStringLiteral("zeta"));
    EXPECT_EQ(noResultText(), localized("No Search Result"));
    EXPECT_EQ(bar->searchBarView()->text(), QString());
    EXPECT_TRUE(TextEditViewController::currentSearchText().isNull());
    EXPECT_EQ(editor()->replaceViewController(), nullptr);
}

// The input method composes "けんさく" and commits "検索", which becomes the search string. In
// "前の検索と後の検索" the matches start at 2 and 7, each two characters long. A single 0.1 second advance
// is enough for the first match.
TEST_P(SearchScreen, TypingThroughAnInputMethodSearches)
{
    openWith(QStringLiteral("前の検索と後の検索"));
    SearchViewController* bar = tapSearchButton();
    typeThroughInputMethod(searchField(), QStringLiteral("けんさく"), QStringLiteral("検索"));
    EXPECT_EQ(bar->searchString(), QStringLiteral("検索"));
    QTest::keyClick(searchField(), Qt::Key_Return);
    ns::Scheduler::advance(0.1);
    EXPECT_EQ(selection(), (ns::Range{2, 2}));
    tap(bar->nextButton());
    EXPECT_EQ(selection(), (ns::Range{7, 2}));
}

// "ab " repeated gives exactly count matches of "AB". 100 passes with no alert and keeps the
// search text, the field and the replace bar. 101 raises ResultTooMuch and clears all three. The
// file is reopened and the bar closed on each round.
TEST_P(SearchScreen, MoreThanAHundredMatchesAreTooMany)
{
    for (const int count : {100, 101}) {
        openWith(QStringLiteral("ab ").repeated(count));
        SearchViewController* bar = tapSearchButton();
        searchFor(QStringLiteral("AB"));
        ui::AlertView* alert = showingAlert(localized("ResultTooMuch"));
        EXPECT_EQ(alert != nullptr, count == 101) << count;
        EXPECT_EQ(TextEditViewController::currentSearchText().isEmpty(), count == 101) << count;
        EXPECT_EQ(bar->searchBarView()->text().isEmpty(), count == 101) << count;
        settle();
        EXPECT_EQ(editor()->replaceViewController() == nullptr, count == 101) << count;
        EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr) << count;
        if (alert)
            alert->dismissWithClickedButtonIndex(0, false);
        tap(bar->buttonDone());
        settle();
    }
}

// A pattern that backtracks without end is counted on its own thread behind the
// overlay while the screen keeps answering; it stops at its limit, says so, and the
// text stays as it was.
TEST_P(SearchScreen, ARunawayPatternStopsAndSaysSoWhileTheScreenAnswers)
{
    // The text starts with the pattern itself, followed by thirty a's and a '!', so "(a+)+$" tries
    // many ways to split the run before failing.
    const QString text = QStringLiteral("(a+)+$ ") + QString(30, QLatin1Char('a')) + QLatin1Char('!');
    openWith(text);
    SearchViewController* bar = tapSearchButton();
    QTest::keyClicks(searchField(), QStringLiteral("(a+)+$"));
    QTest::keyClick(searchField(), Qt::Key_Return);
    // 0.02 seconds starts the counting but is checked to end before it finishes, so the overlay
    // can be seen.
    ns::Scheduler::advance(0.02);
    ASSERT_TRUE(editor()->isSearchRunning());
    EXPECT_NE(ORVALoadingView::currentLoadingView(), nullptr);
    // drain returning true shows the main thread handling its events while the counting runs on
    // another thread.
    EXPECT_TRUE(ns::MainThread::drain()) << "the main thread runs its events meanwhile";
    settleSearch();
    ui::AlertView* alert = showingAlert(localized("SearchTookTooLong"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(editor()->editTextView()->text(), text);
    settle();
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
    EXPECT_TRUE(TextEditViewController::currentSearchText().isEmpty());
    EXPECT_TRUE(bar->searchBarView()->text().isEmpty());
    alert->dismissWithClickedButtonIndex(0, false);
}

// Of the 8 characters in "ab cd\nef", 6 are not whitespace, and the text has 2 lines and 2
// paragraphs. A loading overlay shows first and the page appears after 0.06 seconds. The
// navigation bar ignores touches while the page is up. On a tablet the page sits in a wrapper, and
// its box is centred on the 1024×768 screen. Back re-enables the bar and detaches the page and its
// wrapper.
TEST_P(SearchScreen, StatisticsOpenThePopUpWithTheCounts)
{
    openWith(QStringLiteral("ab cd\nef"));
    tapStatistics();
    EXPECT_NE(ORVALoadingView::currentLoadingView(), nullptr) << "please wait while counting";
    ns::Scheduler::advance(0.06);
    ShowSubViewController* page = editor()->showStatisticsView();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->staticStatisticsPage(), page);
    EXPECT_EQ(page->charlesNumberLabel()->text(), QStringLiteral("6"));
    EXPECT_EQ(page->lineNumberLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(page->paragraghNumberLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(page->titleLabel()->text(), localized("Statistics"));
    EXPECT_EQ(page->charlesLabel()->text(), localized("charsNumberKey"));
    EXPECT_FALSE(navigation()->navigationBar()->isUserInteractionEnabled());
    EXPECT_EQ(page->view()->superview() == editor()->view(), !onTablet()) << "a tablet's is in a wrapper";
    EXPECT_EQ(onScreen(page->statisticsView()).center(), onTablet() ? QPointF(512, 384) : QPointF(187.5, 333.5));
    settle();
    grab(QStringLiteral("statistics-") + device());
    tap(page->backButton());
    EXPECT_EQ(editor()->showStatisticsView(), nullptr);
    EXPECT_TRUE(navigation()->navigationBar()->isUserInteractionEnabled());
    EXPECT_FALSE(page && page->view()->superview() && page->view()->superview()->superview());
}

// dismissFrontViews closes the page, clears its StaticObjects entry and re-enables the navigation
// bar.
TEST_P(SearchScreen, TheStatisticsPopUpClosesWhenTheAppGoesToTheBackground)
{
    openWith(QStringLiteral("text"));
    tapStatistics();
    ns::Scheduler::advance(0.06);
    ASSERT_NE(editor()->showStatisticsView(), nullptr);
    AppDelegateBiz::dismissFrontViews();
    EXPECT_EQ(editor()->showStatisticsView(), nullptr);
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->staticStatisticsPage(), nullptr);
    EXPECT_TRUE(navigation()->navigationBar()->isUserInteractionEnabled());
}

// Replacing edits the exact text: after Save every byte around the replaced ranges is
// the file's own, and Replace All is one snapshot.
TEST_P(SearchScreen, ReplaceAndReplaceAllKeepTheFilesOtherBytes)
{
    // The file mixes CRLF, a lone CR, U+2028 and a no-break space, and the first "foo" starts at
    // 4. Replace All puts "[$0]" around each remaining match, FOO and Foo, and adds one snapshot.
    // The expected {4,5} starts at the first counted match and spans the length of "[FOO]", ending
    // after the CRLF at 7–8. Undo and redo step between the two states, and the saved bytes equal
    // the shown text in UTF-8.
    const QString path = writeFile(QStringLiteral("notes.txt"),
                                   QStringLiteral("one foo\r\ntwo FOO\rthree\u2028Foo four\u00A0end\r\n").toUtf8());
    open(path, encodeObjOf(StringEncoding::UTF8));
    tapSearchButton();
    searchFor(QStringLiteral("foo"));
    ASSERT_EQ(selection(), (ns::Range{4, 3}));
    replaceWith(QStringLiteral("bar"), false);
    const QString afterOne = QStringLiteral("one bar\r\ntwo FOO\rthree\u2028Foo four\u00A0end\r\n");
    EXPECT_EQ(editor()->editTextView()->text(), afterOne);
    EXPECT_EQ(selection(), (ns::Range{4, 3}));
    const qint64 points = editor()->numberOfSavePoints();
    replaceWith(QStringLiteral("[$0]"), true);
    const QString afterAll = QStringLiteral("one bar\r\ntwo [FOO]\rthree\u2028[Foo] four\u00A0end\r\n");
    EXPECT_EQ(editor()->editTextView()->text(), afterAll);
    EXPECT_EQ(editor()->numberOfSavePoints(), points + 1) << "one snapshot for the whole replacement";
    EXPECT_TRUE(TextEditViewController::currentSearchText().isNull());
    EXPECT_EQ(selection(), (ns::Range{4, 5}))
        << "the first counted match, as long as the replacement, but never ending between CR and LF";
    undo();
    EXPECT_EQ(editor()->editTextView()->text(), afterOne);
    redo();
    EXPECT_EQ(editor()->editTextView()->text(), afterAll);
    tapToolBarItem(TextEditViewController::saveItemTag);
    settleWrites();
    EXPECT_EQ(readFile(path), afterAll.toUtf8());
}

// The matches are at 0 and 8. Replacing while "Bar" is selected does nothing. Neither the
// same-text replace nor the Replace All adds a snapshot. Then "Qux" replaces the selected "Foo"
// and the selection stays on it.
TEST_P(SearchScreen, ReplaceActsOnlyOnASelectedMatch)
{
    openWith(QStringLiteral("Foo Bar foo"));
    tapSearchButton();
    searchFor(QStringLiteral("foo"));
    const qint64 points = editor()->numberOfSavePoints();
    editor()->editTextView()->setSelectedRange({4, 3});
    replaceWith(QStringLiteral("x"), false);
    EXPECT_EQ(editor()->editTextView()->text(), QStringLiteral("Foo Bar foo")) << "Bar is no match";
    editor()->editTextView()->setSelectedRange({0, 3});
    replaceWith(QStringLiteral("Foo"), false);
    replaceWith(QStringLiteral("foo"), true);
    EXPECT_EQ(editor()->numberOfSavePoints(), points) << "a replacement equal to the text changes nothing";
    replaceWith(QStringLiteral("Qux"), false);
    EXPECT_EQ(editor()->editTextView()->text(), QStringLiteral("Qux Bar foo"));
    EXPECT_EQ(selection(), (ns::Range{0, 3})) << "the selection does not move on";
}

// "\\x" replaces the match with a single x, giving "ab x" of length 4; the selection starts at the
// match, 3, and is 1 long, so it stays inside the text.
TEST_P(SearchScreen, ReplaceAllClampsTheSelectionToTheText)
{
    openWith(QStringLiteral("ab foo"));
    tapSearchButton();
    searchFor(QStringLiteral("foo"));
    replaceWith(QStringLiteral("\\x"), true);
    EXPECT_EQ(editor()->editTextView()->text(), QStringLiteral("ab x"));
    EXPECT_EQ(selection(), (ns::Range{3, 1}));
}

// "a.c" is taken as an expression, so it matches "abc" at 0 and "a.c" at 4, and "$0$0" doubles
// both.
TEST_P(SearchScreen, ReplaceAllTakesTheSearchAsAnExpression)
{
    openWith(QStringLiteral("abc a.c"));
    tapSearchButton();
    searchFor(QStringLiteral("a.c"));
    EXPECT_EQ(selection(), (ns::Range{0, 3})) << "the counting's first match, not the literal one";
    replaceWith(QStringLiteral("$0$0"), true);
    EXPECT_EQ(editor()->editTextView()->text(), QStringLiteral("abcabc a.ca.c"));
}

// A character typed over the match the search selected replaces it in one recorded
// change: the snapshot before the keystroke is there, and one undo brings the match back.
TEST_P(SearchScreen, OneUndoBringsBackTheMatchATypedCharacterReplaced)
{
    openWith(QStringLiteral("Alpha beta gamma"));
    // The text view becomes first responder so that the caret and the typed "!" go to it before
    // the search bar exists.
    editor()->editTextView()->becomeFirstResponder();
    placeCaret(16);
    type(QStringLiteral("!"));
    ASSERT_EQ(editor()->numberOfSavePoints(), 2);
    tapSearchButton();
    searchFor(QStringLiteral("beta"));
    ASSERT_EQ(selected(), QStringLiteral("beta"));
    ASSERT_TRUE(editor()->editTextView()->isFirstResponder()) << "the keys go to the text";
    // X typed over the selected "beta" both removes the match and inserts the character, recorded
    // as one change.
    type(QStringLiteral("X"));
    ASSERT_EQ(editor()->editTextView()->text(), QStringLiteral("Alpha X gamma!"));
    EXPECT_EQ(editor()->numberOfSavePoints(), 3) << "one change, one snapshot";
    grab(QStringLiteral("match-replaced-by-typing-") + device());
    undo();
    EXPECT_EQ(editor()->editTextView()->text(), QStringLiteral("Alpha beta gamma!"));
    undo();
    EXPECT_EQ(editor()->editTextView()->text(), QStringLiteral("Alpha beta gamma")) << "then the change before";
}

// Names the two instances Phone and Tablet in place of gtest's default index suffixes.
INSTANTIATE_TEST_SUITE_P(Devices, SearchScreen, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Tablet") : std::string("Phone");
                         });

} // namespace
