/*
 * Drives the library list's sort sheet through the running app on each device profile. The tests
 * check which button carries the check mark, what lands under the filesSortMethod default, the
 * resulting row order, the notifications posted and when the sheet closes. Each test writes four
 * files and then launches the app. It watches the two sort notifications through observers
 * registered under the posts list, which TearDown removes. A sheet is opened by calling edit(),
 * settling and pressing the sort button, and each loop case calls edit() again before the next
 * opening.
 */
#include "LibraryAppFixture.h"

#include "app/AppDelegateBiz.h"
#include "app/MainViewBiz.h"
#include "app/hooks/AppHooks.h"
#include "library/FilesSortViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/TypingBlocker.h"
#include "platform/ui/Window.h"

#include <QTest>

namespace {

const QString sortKey = QStringLiteral("filesSortMethod");

// Four files whose four orders all differ, and differ again from the orders that a
// case-sensitive comparison of names or extensions would give.
const QStringList byCreation = {QStringLiteral("delta.txt"), QStringLiteral("alpha.zip"), QStringLiteral("charlie.MD"),
                                QStringLiteral("Bravo.c")};
// Byte counts in creation order: delta 20, alpha 30, charlie 10, Bravo 40, so ascending size gives
// charlie, delta, alpha, Bravo.
const QList<int> sizes = {20, 30, 10, 40};

// Starts from an empty library and writes in byCreation order, so creation order matches that
// list.
void makeSortLibrary()
{
    ListFixtures::emptyLibrary();
    for (qsizetype i = 0; i < byCreation.size(); ++i)
        ListFixtures::write(byCreation.at(i), QByteArray(sizes.at(i), 'x'));
}

enum class Choice { CreatedTime, Size, FileType, FileName };

// The switch covers all four choices; the trailing nullptr is reached only with a value outside
// them.
ui::Button* buttonFor(const FilesSortViewController& sheet, Choice choice)
{
    switch (choice) {
    case Choice::CreatedTime: return sheet.sortByCreatedTime();
    case Choice::Size: return sheet.sortBySize();
    case Choice::FileType: return sheet.sortByFileType();
    case Choice::FileName: return sheet.sortByFileName();
    }
    return nullptr;
}

class SortSheet : public LibraryAppFixture, public ::testing::WithParamInterface<ui::DeviceProfile> {
protected:
    void SetUp() override
    {
        makeSortLibrary();
        // The files are written before launch so the first listing already holds them.
        launch(GetParam(), false);
        ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
        // Both names are observed with &posts as the observer token, so TearDown can remove them
        // by that pointer; the lambda captures this and must not outlive the fixture.
        for (const char* name :
             {FilesSortViewController::sortChangedNotification, FilesSortViewController::sortClearedNotification})
            center.addObserver(&posts, QString::fromLatin1(name), nullptr,
                               [this](const ns::Notification& n) { posts.append(n.name()); });
    }
    void TearDown() override
    {
        // Observers go before the base teardown so no post reaches a fixture that is being torn
        // down.
        ns::NotificationCenter::defaultCenter().removeObserver(&posts);
        LibraryAppFixture::TearDown();
    }

    // The list's rows among the four files (the first launch adds the sample).
    QStringList sortedRows() const
    {
        QStringList rows = rowNames(rootList());
        // Drops any row not among the four files, such as the sample, so comparisons see only
        // these.
        rows.removeIf([](const QString& name) { return !byCreation.contains(name); });
        return rows;
    }
    void store(const char* value) const
    {
        ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
        // A null value removes the key, which differs from storing an empty string; the mark test
        // uses both.
        if (value)
            EXPECT_TRUE(defaults.setObject(QString::fromLatin1(value), sortKey));
        else
            defaults.removeObject(sortKey);
    }
    FilesSortViewController* openSheet()
    {
        // The sort button is pressed only after edit() has settled, and fileSort() then returns
        // the sheet that press created.
        rootList()->edit();
        settle();
        rootList()->touchButtonSort(nullptr);
        return rootList()->fileSort();
    }
    // The buttons that carry a check mark.
    static QList<ui::Button*> markedButtons(FilesSortViewController& sheet)
    {
        QList<ui::Button*> marked;
        // Cancel is included so a stray mark on it also fails the single-mark checks.
        for (ui::Button* button : {sheet.sortByCreatedTime(), sheet.sortBySize(), sheet.sortByFileType(),
                                   sheet.sortByFileName(), sheet.sortCancel()}) {
            if (button->viewWithTag(FilesSortViewController::checkMarkTag))
                marked.append(button);
        }
        return marked;
    }
    bool sheetShows(FilesSortViewController& sheet) const
    {
        // Both conditions must hold, so either detaching from the app's window or hiding counts as
        // closed.
        return sheet.view()->window() == delegate->window() && !sheet.view()->isHidden();
    }

    QStringList posts;
};

struct MarkCase {
    const char* stored;  // nullptr: absent
    Choice marked;
};

TEST_P(SortSheet, TheStoredOrderCarriesTheOneCheckMark)
{
    // Absent and empty values both mark creation time, and an unrecognised value marks file type,
    // as these expectations state.
    const MarkCase cases[] = {{nullptr, Choice::CreatedTime}, {"", Choice::CreatedTime},
                              {"date", Choice::CreatedTime},  {"fileSize", Choice::Size},
                              {"upperfileExtension", Choice::FileType}, {"upperName", Choice::FileName},
                              {"somethingElse", Choice::FileType}};
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        store(c.stored);
        FilesSortViewController* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheetShows(*sheet));
        // The marked list must hold exactly one button, the expected one.
        EXPECT_EQ(markedButtons(*sheet), QList<ui::Button*>{buttonFor(*sheet, c.marked)});
        EXPECT_EQ(FilesSortViewController::markedButton(), buttonFor(*sheet, c.marked));
        EXPECT_EQ(buttonFor(*sheet, c.marked)->titleColorForState(ui::Control::Normal),
                  FilesSortViewController::markedTitleColor);
        EXPECT_EQ(sheet->labelSortMethods()->text(), QStringLiteral("Sort Methods"));
        EXPECT_EQ(sheet->sortCancel()->titleForState(ui::Control::Normal), QStringLiteral("Cancel"));
        // One screenshot per device, taken in the absent case only.
        if (!c.stored)
            grab(QStringLiteral("sort-sheet-") + GetParam().name());
        click(sheet->sortCancel());
        EXPECT_FALSE(sheetShows(*sheet)) << "Cancel closes at once";
        EXPECT_EQ(posts, QStringList{}) << "Cancel changes no order";
        // Calls edit() again and settles so the next case's openSheet starts from the same list
        // state.
        rootList()->edit();
        settle();
    }
}

struct ChoiceCase {
    const char* storedBefore;  // nullptr: absent
    Choice pressed;
    const char* storedAfter;
    bool tellsOfTheChange;
    QStringList rows;
};

TEST_P(SortSheet, AChoiceStoresItsKeyReordersTheListAndClosesHalfASecondLater)
{
    // Rows follow from the data: by size 10, 20, 30, 40; by type the extensions c, MD, txt, zip
    // compared without case; by name alpha, Bravo, charlie, delta. Pressing the order already
    // stored keeps the key and posts nothing.
    const ChoiceCase cases[] = {
        {nullptr, Choice::CreatedTime, "date", true, byCreation},
        {"date", Choice::CreatedTime, "date", false, byCreation},
        {"date", Choice::Size, "fileSize", true,
         {QStringLiteral("charlie.MD"), QStringLiteral("delta.txt"), QStringLiteral("alpha.zip"),
          QStringLiteral("Bravo.c")}},
        {"fileSize", Choice::FileType, "upperfileExtension", true,
         {QStringLiteral("Bravo.c"), QStringLiteral("charlie.MD"), QStringLiteral("delta.txt"),
          QStringLiteral("alpha.zip")}},
        {"upperfileExtension", Choice::FileName, "upperName", true,
         {QStringLiteral("alpha.zip"), QStringLiteral("Bravo.c"), QStringLiteral("charlie.MD"),
          QStringLiteral("delta.txt")}},
        {"upperName", Choice::FileName, "upperName", false,
         {QStringLiteral("alpha.zip"), QStringLiteral("Bravo.c"), QStringLiteral("charlie.MD"),
          QStringLiteral("delta.txt")}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 then %2").arg(QLatin1String(c.storedBefore ? c.storedBefore : "(absent)"),
                                                      QLatin1String(c.storedAfter)).toStdString());
        store(c.storedBefore);
        // Reloading makes the list use the stored order before the sheet opens, and clearing posts
        // counts only this press's notifications.
        rootList()->reloadFolderContents();
        posts.clear();
        FilesSortViewController* sheet = openSheet();
        ui::Button* pressed = buttonFor(*sheet, c.pressed);
        click(pressed);
        EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(sortKey), QLatin1String(c.storedAfter));
        EXPECT_EQ(sortedRows(), c.rows);
        EXPECT_EQ(markedButtons(*sheet), QList<ui::Button*>{pressed});
        const QStringList bothPosts = {QString::fromLatin1(FilesSortViewController::sortChangedNotification),
                                       QString::fromLatin1(FilesSortViewController::sortClearedNotification)};
        // A change posts the changed notification, then the cleared one, in that order.
        EXPECT_EQ(posts, c.tellsOfTheChange ? bothPosts : QStringList());
        // Brackets the close: still showing 0.01 before closeDelay, gone 0.01 after it.
        ns::Scheduler::advance(FilesSortViewController::closeDelay - 0.01);
        EXPECT_TRUE(sheetShows(*sheet)) << "still showing just before half a second";
        ns::Scheduler::advance(0.02);
        EXPECT_FALSE(sheetShows(*sheet));
        rootList()->edit();
        settle();
    }
}

TEST_P(SortSheet, TwoQuickChoicesMoveTheMarkTwiceAndStoreTheSecond)
{
    FilesSortViewController* sheet = openSheet();
    click(sheet->sortBySize());
    // The second press comes 0.2 seconds after the first, while the sheet still shows; the mark,
    // key and order follow the second press, and the sheet is gone once settle() runs.
    ns::Scheduler::advance(0.2);
    click(sheet->sortByFileName());
    EXPECT_EQ(markedButtons(*sheet), QList<ui::Button*>{sheet->sortByFileName()});
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(sortKey), QStringLiteral("upperName"));
    EXPECT_EQ(sortedRows().first(), QStringLiteral("alpha.zip"));
    settle();
    EXPECT_FALSE(sheetShows(*sheet));
}

// A tablet shows the sheet in a clear container over the main screen; closing takes
// both away, so nothing is left to take the screen's touches and keys. While it shows,
// the list's search field behind it gets no keys.
TEST_P(SortSheet, WhileItShowsItHoldsTheKeysAndClosingLeavesNothingOverTheScreen)
{
    // On a phone the sheet is expected under the navigation controller's view; otherwise it is
    // expected under the main view controller's view.
    ui::View* host = AppDelegateBiz::isRunningOniPhone() ? delegate->navigationController()->view()
                                                         : MainViewBiz::shareMainViewController()->view();
    // Compared after closing: equal subview lists mean the sheet and its container were both
    // removed.
    const QList<ui::View*> before = host->subviews();
    ui::SearchBar* field = rootList()->searchBar();
    EXPECT_FALSE(ui::TypingBlocker::blocks(field));
    FilesSortViewController* sheet = openSheet();
    EXPECT_TRUE(ui::TypingBlocker::blocks(field));
    EXPECT_EQ(sheet->view()->frame().size(), ui::DeviceProfile::current().bounds().size());
    EXPECT_TRUE(sheet->view()->isDescendantOfView(host));
    // The panel's frame is converted with a null view and compared with the screen's centre, so it
    // must be centred on screen, not just in its parent.
    EXPECT_EQ(sheet->view()->convertRectToView(sheet->viewContents()->frame(), nullptr).center(),
              ui::DeviceProfile::current().bounds().center())
        << "the panel sits in the middle of the screen";
    click(sheet->sortByFileType());
    settle();
    EXPECT_EQ(host->subviews(), before);
    EXPECT_FALSE(ui::TypingBlocker::blocks(field));
}

// Escape cancels: the order and the list stay as they were. Return chooses no order.
TEST_P(SortSheet, EscapeCancelsAndReturnChoosesNothing)
{
    store("fileSize");
    const QStringList before = sortedRows();
    FilesSortViewController* sheet = openSheet();
    // Return comes first and must leave the sheet showing; Escape then closes it with the key,
    // rows and posts unchanged.
    QTest::keyClick(delegate->window(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(sheetShows(*sheet));
    QTest::keyClick(delegate->window(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(sheetShows(*sheet));
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(sortKey), QStringLiteral("fileSize"));
    EXPECT_EQ(sortedRows(), before);
    EXPECT_TRUE(posts.isEmpty());
}

using SortSheetOnATablet = LibraryAppFixture;

TEST_F(SortSheetOnATablet, ANewOrderClosesTheShownFileAndLeavesNoRowOpen)
{
    // The viewer is installed before launch so that opening notes.txt shows a contents view, which
    // the assertion requires.
    installViewer();
    launch(ui::DeviceProfile::tablet());
    open(QStringLiteral("notes.txt"));
    ASSERT_NE(AppHooks::mainScreen().getCurrentContentsView(), nullptr);
    rootList()->edit();
    settle();
    rootList()->touchButtonSort(nullptr);
    click(rootList()->fileSort()->sortByFileName());
    settle();
    EXPECT_EQ(AppHooks::mainScreen().getCurrentContentsView(), nullptr);
    // openRowCleared means the list marks no row as open.
    EXPECT_EQ(rootList()->loadingRowIndex(), BasicViewController::openRowCleared);
}

// Runs every SortSheet test once per profile from bothDevices, named through deviceName.
INSTANTIATE_TEST_SUITE_P(Devices, SortSheet, LibraryAppFixture::bothDevices(), LibraryAppFixture::deviceName);

} // namespace
