/*
 * Tests the move picker. With entries ticked in the root list's edit mode, the move button
 * presents a navigation stack of MoveFileViewController levels. Tapping a folder row pushes
 * another level, Done moves the ticked entries into the shown level's folder, and Cancel closes
 * the whole stack. The MovePicker fixture launches the app once per device profile, counts posts
 * of moveFileNotification, and drives the picker through helpers that settle after each step.
 * Results are read back from the file system by raw path bytes with open, read, lstat and readlink
 * rather than through the list.
 */
#include "LibraryAppFixture.h"

#include "app/StaticObjects.h"
#include "library/CellForMove.h"
#include "library/MoveFileViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "support/FullFileSystem.h"
#include "support/SpecialFiles.h"

#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ns::PathString;

// Read by the name's own bytes.
QByteArray bytesAt(const QString& relative)
{
    // The path is converted to file-system bytes; at most 4096 bytes are read, so larger contents
    // are cut off.
    const int fd = ::open(PathString::fileSystemPath(ListFixtures::pathOf(relative)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<missing>";
    QByteArray bytes(4096, '\0');
    const ssize_t count = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    // A failed read leaves an empty array instead of 4096 zero bytes.
    bytes.resize(count < 0 ? 0 : qsizetype(count));
    return bytes;
}

bool existsAt(const QString& relative)
{
    struct stat status {};
    // lstat, not stat: a link counts as present by itself, even if its target is gone.
    return ::lstat(PathString::fileSystemPath(ListFixtures::pathOf(relative)).constData(), &status) == 0;
}

class MovePicker : public LibraryAppFixture, public ::testing::WithParamInterface<ui::DeviceProfile> {
protected:
    void SetUp() override
    {
        // The observer is keyed on &movePosts, and TearDown removes it by that same key.
        launch(GetParam());
        ns::NotificationCenter::defaultCenter().addObserver(
            &movePosts, QString::fromLatin1(MoveFileViewController::moveFileNotification), nullptr,
            [this](const ns::Notification&) { ++movePosts; });
    }
    void TearDown() override
    {
        ns::NotificationCenter::defaultCenter().removeObserver(&movePosts);
        LibraryAppFixture::TearDown();
    }

    // Ticks by full path rather than by shown name, for entries whose names display alike; it
    // searches arrayOfSearch and fails the test when no entry matches.
    void tickPath(const QString& path) const
    {
        for (const DirectoryElementPtr& element : rootList()->arrayOfSearch()) {
            if (element->path == path) {
                element->selected = true;
                return;
            }
        }
        ADD_FAILURE() << "no row at " << PathString::displayName(path).toStdString();
    }
    void openPicker(const QStringList& ticked)
    {
        // Reload first so the ticks land on the elements the list now holds.
        rootList()->reloadFolderContents();
        for (const QString& name : ticked)
            tick(name);
        openPickerOnTheTicks();
    }
    void openPickerOnTheTicks()
    {
        rootList()->edit();
        settle();
        // Edit mode must be on before the move button is touched; the sender is null.
        rootList()->touchButtonMoveTo(nullptr);
        settle();
    }
    ui::NavigationController* stack() const
    {
        // The picker is whatever StaticObjects holds as the current modal controller; null when
        // that is not a navigation stack.
        return qobject_cast<ui::NavigationController*>(
            StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController());
    }
    // True only while the stack's view is in the app's own window.
    bool pickerShows() const { return stack() && stack()->view()->window() == delegate->window(); }
    // The shown level is the top of the stack.
    MoveFileViewController* level() const
    {
        return stack() ? qobject_cast<MoveFileViewController*>(stack()->topViewController()) : nullptr;
    }
    QStringList levelRows() const
    {
        QStringList names;
        for (const DirectoryElementPtr& element : level()->arrayOfElements())
            names.append(element->name);
        return names;
    }
    void tapRow(const QString& name)
    {
        // A fatal assertion here returns from this helper only, and the test goes on.
        const int row = int(levelRows().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        // Calls the selection handler directly, without a click; the next test clicks for real.
        level()->didSelectRowAtIndexPath(*level()->tableViewFolder(), ui::IndexPath(row, 0));
        settle();
    }
    void openFolders(const QStringList& path)
    {
        for (const QString& folder : path)
            tapRow(folder);
    }
    // Titles are matched after localizing; a missing item fails the test and presses nothing.
    void press(const char* title)
    {
        for (ui::BarButtonItem* item : level()->navigationItem()->rightBarButtonItems()) {
            if (item->title() == ns::localized(title)) {
                item->trigger();
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no bar item " << title;
    }

    int movePosts = 0;
};

// A library small enough for every row to show.
TEST_P(MovePicker, TheRootLevelListsTheLibraryAndOnlyAFolderRowOpensTheNextLevel)
{
    ListFixtures::emptyLibrary();
    ListFixtures::makeFolder(QStringLiteral("Projects"));
    ListFixtures::write(QStringLiteral("Projects/inner.txt"), "inside");
    ListFixtures::makeFolder(QStringLiteral("Projects/Deep"));
    ListFixtures::write(QStringLiteral("notes.txt"), "notes");
    // Shortcut is a link to the folder Projects, for checking that a link does not open a level.
    ASSERT_EQ(::symlink(PathString::fileSystemPath(ListFixtures::pathOf(QStringLiteral("Projects"))).constData(),
                        PathString::fileSystemPath(ListFixtures::pathOf(QStringLiteral("Shortcut"))).constData()),
              0);
    openPicker({QStringLiteral("notes.txt")});
    ASSERT_TRUE(pickerShows());
    EXPECT_EQ(level()->folderPath(), ListFixtures::root());
    QStringList rows = levelRows();
    QStringList listRows = rowNames(rootList());
    rows.sort();
    listRows.sort();
    // Both lists are sorted first, so only the entries are compared, not their order.
    EXPECT_EQ(rows, listRows) << "the root's entries";
    EXPECT_EQ(level()->title(), QStringLiteral("Move To:"));
    QStringList items;
    for (ui::BarButtonItem* item : level()->navigationItem()->rightBarButtonItems()) {
        items.append(item->title());
        EXPECT_EQ(item->style(), ui::BarButtonItem::Style::Done);
        EXPECT_EQ(item->tintColor(), QColor(Qt::white));
    }
    EXPECT_EQ(items, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Done")})) << "from the right edge";
    const int notesRow = int(levelRows().indexOf(QStringLiteral("notes.txt")));
    auto* notes = qobject_cast<CellForMove*>(level()->tableViewFolder()->cellForRowAtIndexPath(ui::IndexPath(notesRow, 0)));
    ASSERT_NE(notes, nullptr);
    // Row height is 60 on a phone profile and 90 otherwise.
    EXPECT_EQ(level()->tableViewFolder()->rectForRowAtIndexPath(ui::IndexPath(notesRow, 0)).height(),
              GetParam().isPhone() ? 60 : 90);
    EXPECT_EQ(notes->labelTitle()->text(), QStringLiteral("notes.txt"));

    tapRow(QStringLiteral("notes.txt"));
    // Neither a file nor a link to a folder pushes a level; the loading row follows the last tap
    // and the notes row loses its highlight.
    tapRow(QStringLiteral("Shortcut"));
    EXPECT_EQ(stack()->viewControllers().size(), 1) << "a file row and a link to a folder open nothing";
    EXPECT_EQ(level()->loadingRowIndex(), levelRows().indexOf(QStringLiteral("Shortcut")));
    EXPECT_FALSE(notes->imageViewBackground()->isHighlighted()) << "the highlight moved on";

    tapRow(QStringLiteral("Projects"));
    ASSERT_EQ(stack()->viewControllers().size(), 2);
    EXPECT_EQ(level()->folderPath(), ListFixtures::pathOf(QStringLiteral("Projects")));
    QStringList inner = levelRows();
    inner.sort();
    EXPECT_EQ(inner, (QStringList{QStringLiteral("Deep"), QStringLiteral("inner.txt")}));
    // The inner level still carries the one ticked entry, notes.txt.
    EXPECT_EQ(level()->arrayOfMoveFile().size(), 1);
    grab(QStringLiteral("move-picker-") + GetParam().name());
}

// A real click on a folder row opens the next level, whose back button shows only its
// chevron beside the title "Move To:"; clicking it goes back to the level before.
TEST_P(MovePicker, TheBackButtonOfAnInnerLevelRepeatsNoTitle)
{
    openPicker({QStringLiteral("notes.txt")});
    ASSERT_TRUE(pickerShows());
    const int row = int(levelRows().indexOf(QStringLiteral("Projects")));
    ASSERT_GE(row, 0);
    ui::TableView* table = level()->tableViewFolder();
    // The row's rect is converted out of the table with a null view, so the click lands on the
    // row's center in the window.
    const QRectF rowFrame = table->convertRectToView(table->rectForRowAtIndexPath(ui::IndexPath(row, 0)), nullptr);
    QTest::mouseClick(delegate->window()->windowHandle(), Qt::LeftButton, {}, rowFrame.center().toPoint());
    settle();
    ASSERT_EQ(stack()->viewControllers().size(), 2);
    ui::Button* back = stack()->navigationBar()->backButton();
    ASSERT_NE(back, nullptr);
    // The back button shows no title of its own.
    EXPECT_EQ(back->titleForState(ui::Control::Normal), QString());
    EXPECT_EQ(level()->title(), QStringLiteral("Move To:"));
    grab(QStringLiteral("move-picker-inner-") + GetParam().name());
    click(back);
    settle();
    EXPECT_EQ(stack()->viewControllers().size(), 1);
}

struct MoveCase {
    QStringList ticked;
    // Folder names opened from the root in order, joined with "/" to form the target.
    QStringList openedFolders;  // the level where Done is pressed; empty: the root
    QStringList moved;
    bool fails;
};

// The root also holds "inner.txt", whose name the folder Projects already holds.
TEST_P(MovePicker, DoneMovesTheTickedEntriesIntoTheShownFolderAndOnlyThose)
{
    // Traced: both files move into Projects; inner.txt clashes with Projects/inner.txt, so that
    // move fails while the other two still move; Done at the root fails and moves nothing;
    // Projects fails to move into itself or into its own Deep; Empty and notes.txt move into
    // Projects/Deep.
    const MoveCase cases[] = {
        {{QStringLiteral("notes.txt"), QStringLiteral("Text.md")}, {QStringLiteral("Projects")},
         {QStringLiteral("notes.txt"), QStringLiteral("Text.md")}, false},
        {{QStringLiteral("notes.txt"), QStringLiteral("inner.txt"), QStringLiteral("Text.md")},
         {QStringLiteral("Projects")}, {QStringLiteral("notes.txt"), QStringLiteral("Text.md")}, true},
        {{QStringLiteral("notes.txt")}, {}, {}, true},
        {{QStringLiteral("Projects")}, {QStringLiteral("Projects")}, {}, true},
        {{QStringLiteral("Projects")}, {QStringLiteral("Projects"), QStringLiteral("Deep")}, {}, true},
        {{QStringLiteral("Empty"), QStringLiteral("notes.txt")}, {QStringLiteral("Projects"), QStringLiteral("Deep")},
         {QStringLiteral("Empty"), QStringLiteral("notes.txt")}, false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE((c.ticked.join(QLatin1Char(',')) + QStringLiteral(" into /") + c.openedFolders.join(QLatin1Char('/')))
                         .toStdString());
        // Each case starts from a fresh library plus a root inner.txt that clashes with
        // Projects/inner.txt.
        ListFixtures::makeLibrary();
        ListFixtures::write(QStringLiteral("inner.txt"), "the root's own");
        movePosts = 0;
        openPicker(c.ticked);
        openFolders(c.openedFolders);
        const QString target = c.openedFolders.join(QLatin1Char('/'));
        press("Done");
        EXPECT_FALSE(pickerShows());
        // Done posts once per press, whether the move fails or not.
        EXPECT_EQ(movePosts, 1);
        // A failure shows exactly one alert; a success shows none.
        EXPECT_EQ(alertMessages(), c.fails ? QStringList{ns::localized("MoveFileFaild")} : QStringList{});
        for (const QString& name : c.ticked) {
            const bool moved = c.moved.contains(name);
            // A moved entry leaves the root and its row, and shows up in the target; every other
            // ticked entry stays.
            EXPECT_EQ(existsAt(name), !moved) << name.toStdString();
            EXPECT_EQ(rowNames(rootList()).contains(name), !moved) << "the list reloaded: " << name.toStdString();
            if (moved) {
                EXPECT_TRUE(existsAt(target + QLatin1Char('/') + name)) << name.toStdString();
            }
        }
        // Neither inner.txt is overwritten in any case.
        EXPECT_EQ(bytesAt(QStringLiteral("inner.txt")), "the root's own");
        EXPECT_EQ(bytesAt(QStringLiteral("Projects/inner.txt")), "inside");
        EXPECT_TRUE(existsAt(QStringLiteral("Projects/Deep")));
        // Dismisses any alert and calls edit again so the next case starts with no panel showing.
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
            panel->dismissWithClickedButtonIndex(0, false);
        rootList()->edit();
        settle();
    }
}

// Two entries that show as the same name, and a link: each moves as itself.
TEST_P(MovePicker, ANameThatIsNotUtf8AndALinkMoveAsThemselves)
{
    // The two names are given as bytes; raw is the returned path, needed by tickPath because both
    // show alike.
    const QString raw = SpecialFiles::writeRawName(ListFixtures::root(), "caf\xe9.txt", "raw bytes");
    SpecialFiles::writeRawName(ListFixtures::root(), "caf\xef\xbf\xbd.txt", "namesake");
    const QByteArray notes = PathString::fileSystemPath(ListFixtures::pathOf(QStringLiteral("notes.txt")));
    const QByteArray link = PathString::fileSystemPath(ListFixtures::pathOf(QStringLiteral("link.txt")));
    ASSERT_EQ(::symlink(notes.constData(), link.constData()), 0);
    rootList()->reloadFolderContents();
    tickPath(raw);
    tick(QStringLiteral("link.txt"));
    openPickerOnTheTicks();
    tapRow(QStringLiteral("Empty"));
    press("Done");
    EXPECT_EQ(alertMessages(), QStringList{});

    QStringList moved;
    // Names are read as bytes and compared in hex, so the exact bytes are checked.
    for (const QByteArray& name : ns::DirectoryHandle::open(ListFixtures::pathOf(QStringLiteral("Empty"))).names())
        moved.append(QString::fromLatin1(name.toHex()));
    moved.sort();
    EXPECT_EQ(moved, (QStringList{QString::fromLatin1(QByteArray("caf\xe9.txt").toHex()),
                                  QString::fromLatin1(QByteArray("link.txt").toHex())}));
    EXPECT_EQ(bytesAt(QStringLiteral("Empty/") + PathString::lastPathComponent(raw)), "raw bytes");
    // The namesake was not ticked and must stay in the root.
    EXPECT_EQ(bytesAt(QString::fromUtf8("caf\xef\xbf\xbd.txt")), "namesake") << "the namesake stays";
    // readlink does not add a terminator; the zeroed buffer and the size minus one keep the result
    // terminated.
    char target[4096] = {};
    const QByteArray movedLink = PathString::fileSystemPath(ListFixtures::pathOf(QStringLiteral("Empty/link.txt")));
    ASSERT_GT(::readlink(movedLink.constData(), target, sizeof target - 1), 0) << "still a link";
    EXPECT_EQ(QByteArray(target), notes);
    // "Some notes\n" is the notes.txt that the fixture's library starts with.
    EXPECT_EQ(bytesAt(QStringLiteral("notes.txt")), "Some notes\n") << "the link's target stays where it was";
}

// A PDF's side file follows it over a stale one; without a side file, or when the
// PDF stays, the side files stay too.
TEST_P(MovePicker, APdfTakesItsCompanionAlong)
{
    // Traced: doc.pdf moves and doc.arch replaces the stale Projects/doc.arch; lone.PDF moves but
    // the root has no lone.arch, so Projects/lone.arch keeps its text; clash.pdf fails because
    // Projects/clash.pdf exists, so clash.arch stays.
    ListFixtures::write(QStringLiteral("doc.pdf"), "pdf");
    ListFixtures::write(QStringLiteral("doc.arch"), "companion");
    ListFixtures::write(QStringLiteral("Projects/doc.arch"), "stale");
    ListFixtures::write(QStringLiteral("lone.PDF"), "pdf");
    ListFixtures::write(QStringLiteral("Projects/lone.arch"), "keep");
    ListFixtures::write(QStringLiteral("clash.pdf"), "pdf");
    ListFixtures::write(QStringLiteral("clash.arch"), "stays");
    ListFixtures::write(QStringLiteral("Projects/clash.pdf"), "taken");
    openPicker({QStringLiteral("doc.pdf"), QStringLiteral("lone.PDF"), QStringLiteral("clash.pdf")});
    tapRow(QStringLiteral("Projects"));
    press("Done");
    // One failed entry gives a single alert for the whole press.
    EXPECT_EQ(alertMessages(), QStringList{ns::localized("MoveFileFaild")});
    EXPECT_EQ(bytesAt(QStringLiteral("Projects/doc.pdf")), "pdf");
    EXPECT_EQ(bytesAt(QStringLiteral("Projects/doc.arch")), "companion");
    EXPECT_FALSE(existsAt(QStringLiteral("doc.arch")));
    EXPECT_EQ(bytesAt(QStringLiteral("Projects/lone.PDF")), "pdf");
    EXPECT_EQ(bytesAt(QStringLiteral("Projects/lone.arch")), "keep");
    EXPECT_EQ(bytesAt(QStringLiteral("clash.arch")), "stays");
    EXPECT_EQ(bytesAt(QStringLiteral("Projects/clash.pdf")), "taken");
}

TEST_P(MovePicker, CancelDeepDownClosesTheWholeStackAndMovesNothing)
{
    ListFixtures::makeFolder(QStringLiteral("Projects/Deep/Deeper"));
    openPicker({QStringLiteral("notes.txt")});
    openFolders({QStringLiteral("Projects"), QStringLiteral("Deep"), QStringLiteral("Deeper")});
    // The root level plus three opened folders make four levels.
    ASSERT_EQ(stack()->viewControllers().size(), 4);
    press("Cancel");
    EXPECT_FALSE(pickerShows());
    // Cancel posts no move notification.
    EXPECT_EQ(movePosts, 0);
    EXPECT_TRUE(existsAt(QStringLiteral("notes.txt")));
}

TEST_P(MovePicker, NothingTickedShowsTheNoticeInstead)
{
    // With nothing ticked no picker opens; a notice shows instead.
    openPicker({});
    EXPECT_FALSE(pickerShows());
    EXPECT_EQ(alertMessages(), QStringList{ns::localized("SelectFileToMove")});
}

TEST_P(MovePicker, NothingMovesOntoAnotherFileSystem)
{
    ListFixtures::makeFolder(QStringLiteral("Mounted"));
    // The test is skipped when no file system can be mounted on Mounted.
    const FullFileSystem other(ListFixtures::pathOf(QStringLiteral("Mounted")));
    if (!other.isMounted())
        GTEST_SKIP() << other.whyNotMounted().toStdString();
    openPicker({QStringLiteral("notes.txt")});
    tapRow(QStringLiteral("Mounted"));
    press("Done");
    // The move fails and notes.txt keeps its contents in the root.
    EXPECT_EQ(alertMessages(), QStringList{ns::localized("MoveFileFaild")});
    EXPECT_EQ(bytesAt(QStringLiteral("notes.txt")), "Some notes\n");
    EXPECT_FALSE(existsAt(QStringLiteral("Mounted/notes.txt")));
}

// Each test runs on both device profiles, named by deviceName.
INSTANTIATE_TEST_SUITE_P(Devices, MovePicker, LibraryAppFixture::bothDevices(), LibraryAppFixture::deviceName);

} // namespace
