/*
 * Tests the list screen with a tablet profile, where a tapped file opens in a side pane (log.pane)
 * next to the list instead of being pushed. The fixture builds the library, registers fake hooks
 * that write what happens into log, shows the root list and then clears the log. Each test taps
 * rows by name and reads which entry the pane's top viewer shows. Where an editor with changes is
 * in the pane, the test answers the unsaved-editor alert by its tag. The checks follow
 * loadingRowIndex, the row the list treats as open, through closing, highlights, reloads, filters
 * and a clearing notification.
 */
#include "ListHookFakes.h"
#include "ListTestSupport.h"

#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

#include <QFile>

namespace {

// On a tablet a tapped file goes to the contents pane beside the list.
class ListTablet : public ListScreenTest {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        // The fakes report into log, so each test can read which viewers, editors and pane changes
        // happened.
        ListHookFakes::registerAll(log);
        showRoot(ui::DeviceProfile::tablet());
        // Cleared after showRoot so a test's expectations on log.lines see only what that test
        // did, not the lines from showing the root.
        log.lines.clear();
    }

    // QStringList::indexOf gives -1 for a name that is not among the current rows, so a missing
    // entry turns into row -1.
    int rowOf(const char* name) const { return int(rowNames().indexOf(QString::fromLatin1(name))); }
    // Gives an empty text when the pane is closed, when it is not a navigation controller, or when
    // its top is not a FakeViewer, for example when an editor is on top.
    QString paneShows() const
    {
        auto* navigation = qobject_cast<ui::NavigationController*>(log.pane.data());
        auto* viewer = navigation ? qobject_cast<ListHookFakes::FakeViewer*>(navigation->topViewController()) : nullptr;
        return viewer ? viewer->element->name : QString();
    }
    // Presses the button at the given index on the panel tagged unsavedEditorAlertTag and drains
    // the main thread so the answer's queued work runs before the checks; in these tests 0 keeps
    // the editor and 1 drops its text and opens the tapped entry. Without that panel it records a
    // failure but lets the test go on.
    void answerUnsavedQuestion(qint64 button)
    {
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
            if (panel->tag() == ListViewController::unsavedEditorAlertTag) {
                panel->pressButtonAtIndex(button);
                ns::MainThread::drain();
                return;
            }
        }
        ADD_FAILURE() << "the unsaved-editor question does not show";
    }

    // Shared with the fakes; pane holds the pane's controller, or null once the pane has closed.
    ListHookFakes::Log log;
};

// Tapping the row already shown closes the pane and resets loadingRowIndex to noOpenRow, so the
// third tap opens it as a new one.
TEST_F(ListTablet, ATapOnTheShownRowClosesThePaneAndTheNextTapOpensItAgain)
{
    tap(rowOf("notes.txt"));
    EXPECT_EQ(paneShows(), QStringLiteral("notes.txt"));
    tap(rowOf("notes.txt"));
    EXPECT_EQ(log.pane, nullptr);
    EXPECT_EQ(list()->loadingRowIndex(), ListViewController::noOpenRow);
    tap(rowOf("notes.txt"));
    EXPECT_EQ(paneShows(), QStringLiteral("notes.txt"));
}

// Filtering on "photo" moves photo.png to row 0; the pane still closes, because the open entry is
// matched by entry, not by row number.
TEST_F(ListTablet, TheShownRowIsKnownByItsEntryAfterTheRowsMove)
{
    tap(rowOf("photo.png"));
    list()->textDidChange(*list()->searchBar(), QStringLiteral("photo"));
    ns::MainThread::drain();
    tap(0);
    EXPECT_EQ(log.pane, nullptr) << "the same entry at another row still closes the pane";
}

// One highlight case: the row opened first is always notes.txt, then a name is highlighted, then a
// name is tapped.
struct OpenRowCase {
    const char* highlighted;  // the name an operation highlights after the first tap
    const char* tapped;
    const char* paneShowsAfter;  // empty: the pane closed
};

class ListTabletOpenRow : public ListTablet, public ::testing::WithParamInterface<OpenRowCase> {};

// A highlight moves the open row, but a tap closes the pane only on the entry it shows.
TEST_P(ListTabletOpenRow, ATapClosesThePaneOnlyOnTheEntryItShows)
{
    // Worked case {"Text.md", "notes.txt", ""}: the highlight moves the open row to Text.md, but
    // the pane still shows notes.txt, so tapping notes.txt closes it and paneShows is empty.
    const OpenRowCase& c = GetParam();
    tap(rowOf("notes.txt"));
    list()->highlightSpeciaCell(QString::fromLatin1(c.highlighted));
    tap(rowOf(c.tapped));
    EXPECT_EQ(paneShows(), QString::fromLatin1(c.paneShowsAfter));
}

// With {"notes.txt", "archive.zip", "archive.zip"} the tapped entry differs from the one shown, so
// it opens in the pane in place of notes.txt.
INSTANTIATE_TEST_SUITE_P(Highlights, ListTabletOpenRow,
                         ::testing::Values(OpenRowCase{"Text.md", "Text.md", "Text.md"},
                                           OpenRowCase{"Text.md", "notes.txt", ""},
                                           OpenRowCase{"notes.txt", "notes.txt", ""},
                                           OpenRowCase{"notes.txt", "archive.zip", "archive.zip"}));

// The editor put in the pane here makes the list ask before leaving it; answering 0 keeps the
// editor on top and still marks notes.txt as the open row.
TEST_F(ListTablet, AChangedEditorAsksFirstAndNoLeavesItWithTheRowMarked)
{
    ListHookFakes::FakeEditor* editor = ListHookFakes::showEditorInPane(log, 2);
    tap(rowOf("notes.txt"));
    EXPECT_EQ(log.lines, QStringList{}) << "nothing opens before the answer";
    answerUnsavedQuestion(0);
    EXPECT_EQ(qobject_cast<ui::NavigationController*>(log.pane.data())->topViewController(), editor);
    EXPECT_EQ(list()->loadingRowIndex(), rowOf("notes.txt"));
}

// Between the tap and the answer a new file is written, the sort setting is changed and the list
// reloads, so the rows move; Yes must then open scan.tif by entry and mark whatever row it has
// now.
TEST_F(ListTablet, YesDropsTheEditorsTextAndOpensTheTappedEntryWhereverItNowIs)
{
    ListHookFakes::showEditorInPane(log, 2);
    int unsavedPosts = 0;
    // The lambda captures a local by reference, so the observer is removed before the test
    // returns; the count must be exactly one post.
    ns::NotificationCenter::defaultCenter().addObserver(&unsavedPosts, QStringLiteral("Notification_unsave_4_txt"),
                                                        nullptr, [&](const ns::Notification&) { ++unsavedPosts; });
    tap(rowOf("scan.tif"));
    ListFixtures::write(QStringLiteral("0-first.txt"), "x");
    ns::UserDefaults::standardUserDefaults().setObject(QStringLiteral("upperName"), QStringLiteral("filesSortMethod"));
    list()->reloadFolderContents();
    answerUnsavedQuestion(1);
    ns::NotificationCenter::defaultCenter().removeObserver(&unsavedPosts);
    EXPECT_EQ(unsavedPosts, 1);
    EXPECT_EQ(paneShows(), QStringLiteral("scan.tif"));
    EXPECT_EQ(list()->loadingRowIndex(), rowOf("scan.tif"));
}

// The tapped file is deleted and the list reloaded before Yes, so there is nothing left to open
// and the pane shows no viewer.
TEST_F(ListTablet, YesOpensNothingWhenTheTappedEntryIsGone)
{
    ListHookFakes::showEditorInPane(log, 2);
    tap(rowOf("notes.txt"));
    QFile::remove(ListFixtures::pathOf(QStringLiteral("notes.txt")));
    list()->reloadFolderContents();
    answerUnsavedQuestion(1);
    EXPECT_FALSE(log.lines.contains(QStringLiteral("viewer:notes.txt")));
    EXPECT_EQ(paneShows(), QString());
}

// The editor's operation dialog answered to the list: closing takes the dialog away,
// the other answer also opens the entry that waits for the unsaved-editor question.
TEST_F(ListTablet, TheOperationDialogsAnswersCloseItAndOneOpensTheWaitingEntry)
{
    ListHookFakes::FakeEditor* editor = ListHookFakes::showEditorInPane(log, 2);
    tap(rowOf("notes.txt"));
    ui::Button other;
    // A tag that is neither of the list's operation tags.
    other.setTag(3545628);
    list()->operation(&other, QString());
    EXPECT_EQ(log.lines, QStringList{}) << "another button is not the list's";

    ui::Button close;
    close.setTag(ListViewController::operationCloseTag);
    list()->operation(&close, QString());
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("removeOperationView")});
    EXPECT_EQ(qobject_cast<ui::NavigationController*>(log.pane.data())->topViewController(), editor);

    ui::Button open;
    open.setTag(ListViewController::operationOpenKeptRowTag);
    list()->operation(&open, QString());
    // Index 1, because the close answer already put a removeOperationView line at index 0.
    EXPECT_EQ(log.lines.value(1), QStringLiteral("removeOperationView"));
    EXPECT_EQ(paneShows(), QStringLiteral("notes.txt"));
    EXPECT_EQ(list()->loadingRowIndex(), rowOf("notes.txt"));
}

// The editors shown here do not make the list ask: the file opens at once, and the tapped folder
// is pushed as a new list once settle has run the scheduler.
TEST_F(ListTablet, AnUnchangedEditorOrAFolderNeverAsks)
{
    ListHookFakes::showEditorInPane(log, 1);
    tap(rowOf("notes.txt"));
    EXPECT_EQ(paneShows(), QStringLiteral("notes.txt"));
    ListHookFakes::showEditorInPane(log, 5);
    tap(rowOf("Projects"));
    settle();
    EXPECT_EQ(topList()->folderPath(), ListFixtures::pathOf(QStringLiteral("Projects")));
}

// From the autosave line on, the log must read exactly autosave then pane closed, so the editor
// saves before the pane goes away.
TEST_F(ListTablet, AReloadThatLosesTheShownEntryClosesThePaneAfterTheEditorSavesItsSideFile)
{
    tap(rowOf("notes.txt"));
    QFile::remove(ListFixtures::pathOf(QStringLiteral("notes.txt")));
    list()->reloadFolderContents();
    ns::MainThread::drain();
    EXPECT_EQ(log.lines.mid(log.lines.indexOf(QStringLiteral("autosave"))),
              (QStringList{QStringLiteral("autosave"), QStringLiteral("pane closed")}));
    EXPECT_EQ(log.pane, nullptr);
    EXPECT_EQ(list()->loadingRowIndex(), ListViewController::noOpenRow);
}

// The filter hides notes.txt; after the reload the shown entry is no longer among the rows and the
// pane closes.
TEST_F(ListTablet, AFilterThatHidesTheShownEntryClosesThePane)
{
    tap(rowOf("notes.txt"));
    list()->textDidChange(*list()->searchBar(), QStringLiteral("photo"));
    list()->reloadFolderContents();
    ns::MainThread::drain();
    EXPECT_EQ(log.pane, nullptr);
}

// The notification leaves openRowCleared, a value the tests keep apart from the noOpenRow that
// closing the pane gives.
TEST_F(ListTablet, TheSortSheetsClearNotificationLeavesNoRowOpen)
{
    tap(rowOf("notes.txt"));
    ns::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("NotificationName_sortlist_playingPhotos_Clear"));
    EXPECT_EQ(list()->loadingRowIndex(), ListViewController::openRowCleared);
}

} // namespace
