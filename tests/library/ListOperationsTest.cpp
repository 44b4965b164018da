/*
 * Drives the library list screen end to end, on a phone and a tablet profile, through its file
 * operations: new files and folders, re-asked names, rename, delete to the trash, share,
 * recommendation, zip-and-share and files handed over from outside. Each ListOperations test
 * starts from a fixture library trimmed to a few rows, plus a non-UTF-8 name, a look-alike of it
 * and two links that lead to an outside folder. Checks then read the disk byte by byte with open,
 * read and lstat, so names and links are seen as they are. Prompts are answered ahead of time by
 * tag, clicks go through real mouse events or control actions, and drain and settle let
 * main-thread work and animations finish before checking. HandOver tests instead show the shared
 * navigation stack and feed files through copyFileFromInbox.
 */
#include "ListHookFakes.h"
#include "ListTestSupport.h"

#include "app/StaticObjects.h"
#include "kit/ORVALoadingView.h"
#include "kit/ORVASharing.h"
#include "kit/ORVAToolBar.h"
#include "kit/ORVAToolBarItem.h"
#include "library/CellForList.h"
#include "library/EntryMove.h"
#include "library/ModalAlert.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/FileCopy.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ChoiceSheet.h"
#include "platform/ui/ComposeViewController.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutgoingCopy.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/TextField.h"
#include "support/ChildProcess.h"
#include "support/DesktopRecorder.h"

#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ns::PathString;

// Byte-level looks at the library, so that names that are no UTF-8 are seen as they are.
QByteArray bytesOf(const QByteArray& path)
{
    QByteArray content;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return "<none>";
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, n);
    ::close(fd);
    return content;
}

// True only for an entry that is itself a symbolic link: lstat looks at the link, not at what it
// leads to, and a failed lstat (no entry) gives false.
bool isLink(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// True when any entry has this name, a dangling link included, since lstat does not follow the
// link.
bool exists(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

QByteArray rootBytes(const QByteArray& relative)
{
    // Byte path of an entry under the library root: the root's file-system bytes, a slash, then
    // the relative bytes unchanged, so a name that is no UTF-8 keeps its exact bytes.
    return PathString::fileSystemPath(ListFixtures::root()) + '/' + relative;
}

// Qt's own removal cannot reach names that are no UTF-8: the library and the outside
// folder go byte by byte, links themselves.
void removeOddEntries()
{
    // Removes the outside folder and Documents from the home through a directory handle, then
    // makes the fixture root path again so the next test's setup finds it.
    const ns::DirectoryHandle home = ns::DirectoryHandle::open(ns::Container::home());
    EXPECT_TRUE(home.removeEntry("outside"));
    EXPECT_TRUE(home.removeEntry("Documents"));
    QDir().mkpath(ListFixtures::root());
}

// The messages of the alerts that show.
QStringList shownMessages()
{
    // Collects, in showing order, the message of each showing panel that is an alert view; sheets
    // and other panels are skipped, so an empty list means no alert shows.
    QStringList messages;
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        if (auto* alert = qobject_cast<ui::AlertView*>(panel))
            messages.append(alert->message());
    }
    return messages;
}

// Outside the library, in the home: what a link leads to.
QByteArray outsideBytes(const QByteArray& relative)
{
    // Built from the home path encoded to local bytes, so it can be compared with and passed to
    // POSIX calls the same way as rootBytes.
    return QFile::encodeName(ns::Container::home()) + "/outside/" + relative;
}

// Tests tick, rename, delete and share the first of these and then check that the second still
// holds its own content, namesake.
const QByteArray latinName = "caf\xE9.txt";             // not UTF-8
const QByteArray namesakeName = "caf\xEF\xBF\xBD.txt";  // the same name as shown

// One parameter of the suites: the device word that names the test instance and a function that
// makes the device profile used to show the screen.
struct DeviceCase {
    const char* device;
    ui::DeviceProfile (*profile)();
};

// Fixture for the list operations: each test gets the library root shown on the given device, fake
// hooks writing to log, the odd entries in place and a listing short enough that each row has a
// cell. Helpers find rows by byte path, tick or open them with clicks, press tool bar items and
// preset alert answers.
class ListOperations : public ListScreenTest, public ::testing::WithParamInterface<DeviceCase> {
protected:
    void SetUp() override
    {
        // Base setup first, then the fakes, then the entries, so that the first listing shown
        // already holds the odd entries and links; keepFewRows then removes fixture files and
        // reloads.
        ListScreenTest::SetUp();
        ListHookFakes::registerAll(log);
        makeOddEntries();
        showRoot(GetParam().profile());
        keepFewRows();
    }
    void TearDown() override
    {
        // The recommendation tests set canSendMail to true; clearing it here keeps a later test
        // from finding mail set up.
        ns::AppSettings::setValue(QStringLiteral("canSendMail"), QJsonValue(QJsonValue::Undefined));
        ListScreenTest::TearDown();
        removeOddEntries();
    }

    // A name that is no UTF-8 beside a file whose name shows the same, and links to a
    // file and a folder outside the library.
    static void makeOddEntries()
    {
        // The targets come first, so both links made below lead to existing entries; ASSERT_EQ on
        // symlink ends setup if a link cannot be made, as when an entry of that name is still
        // there.
        QDir().mkpath(QString::fromLocal8Bit(outsideBytes("folder")));
        writeBytes(outsideBytes("target.txt"), "outside");
        writeBytes(rootBytes(latinName), "latin");
        writeBytes(rootBytes(namesakeName), "namesake");
        ASSERT_EQ(::symlink(outsideBytes("target.txt").constData(), rootBytes("link.txt").constData()), 0);
        ASSERT_EQ(::symlink(outsideBytes("folder").constData(), rootBytes("linkdir").constData()), 0);
    }
    static void writeBytes(const QByteArray& path, const QByteArray& content)
    {
        // Writes exact bytes to a byte path, creating or truncating with mode 0644; the ASSERTs
        // record a fatal failure and return from this helper if the open fails or fewer bytes than
        // given are written.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << path.constData();
        ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
        ::close(fd);
    }

    // Few enough rows that every one of them is on screen, and its cell there.
    void keepFewRows()
    {
        // Seven fixture files are removed and the list reloaded, then the workers are waited for
        // so the shorter listing is in place before any row is looked up; cellAt and clickRow need
        // the row's cell on screen.
        for (const char* name : {"photo.png", "tall.jpg", "turned.jpg", "scan.tif", ".hidden", "archive.zip", "clip.mp4"})
            QFile::remove(ListFixtures::pathOf(QLatin1String(name)));
        list()->reloadFolderContents();
        waitForWorkers();
    }
    void expectBlinks(int row)
    {
        // Checks the mark given to a new or found row: right after the operation its cell's alpha
        // is 0, and once settle has run the animation it is back to 1. The caller must not settle
        // first, which is why the new-file checks drain the main thread only.
        ASSERT_NE(cellAt(row), nullptr) << row;
        EXPECT_EQ(cellAt(row)->alpha(), 0) << "row " << row << " blinks";
        settle();
        EXPECT_EQ(cellAt(row)->alpha(), 1);
    }

    int rowOfPath(const QByteArray& path) const
    {
        // Searches the rows the list shows (arrayOfSearch) for the entry whose path, as
        // file-system bytes, equals path; -1 means no row, and passing -1 to tick fails its
        // ASSERT.
        const DirectoryElementList& rows = list()->arrayOfSearch();
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (PathString::fileSystemPath(rows.at(row)->path) == path)
                return int(row);
        }
        return -1;
    }
    int rowOf(const char* name) const { return rowOfPath(rootBytes(name)); }

    void tick(int row)
    {
        // A click 25 points into the row, at its left part, ticks it; a click further right, as
        // the folder test does at x 200, opens the entry instead.
        ASSERT_GE(row, 0);
        clickRow(row, QPointF(25, 25));
    }
    void enterEditMode()
    {
        // Edit mode is entered through the Edit button's own action and settled, so the edit tool
        // bar is laid out before pressItem looks for its items.
        list()->buttonEdit()->sendActionsForControlEvents(ui::Control::TouchUpInside);
        settle();
    }
    // A real click on the bar item with that title.
    void pressItem(ORVAToolBar* bar, const char* title)
    {
        // Looks through the bar's direct subviews for the item whose bottom label reads title; its
        // center is converted to window coordinates (nullptr target), clicked with a real mouse
        // event, and the main thread is drained once. FAIL marks the test failed when no item
        // matches.
        ASSERT_NE(bar, nullptr);
        for (ui::View* view : bar->subviews()) {
            auto* item = qobject_cast<ORVAToolBarItem*>(view);
            if (!item || item->labelBottomTitle()->text() != QLatin1String(title))
                continue;
            const QPointF center = item->convertPointToView(item->bounds().center(), nullptr);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, center.toPoint());
            ns::MainThread::drain();
            return;
        }
        FAIL() << "no item " << title;
    }
    void pressEditItem(const char* title)
    {
        // Every call enters edit mode first; tests that are already editing press on the edit tool
        // bar directly instead.
        enterEditMode();
        pressItem(list()->editToolBar(), title);
    }
    // The main bar's Share, and the sheet once it is in place.
    ui::ActivitySheet* share();
    // Finds the showing alert with this tag, or nullptr, so a test can tell which prompt or notice
    // is up when several could be.
    static ui::AlertView* showingAlert(qint64 tag)
    {
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
            auto* alert = qobject_cast<ui::AlertView*>(panel);
            if (alert && alert->tag() == tag)
                return alert;
        }
        return nullptr;
    }
    static void answer(qint64 tag, qint64 button, std::optional<QString> text = std::nullopt)
    {
        // Presets the answer of the next alert with this tag: the button index and, for a prompt,
        // the typed text. Several answers for one tag are used in the order given, as the re-ask
        // test with two rename answers relies on.
        ui::AlertView::setTestAnswer(tag, button, std::move(text));
    }
    static void drain()
    {
        // Drain, settle, then drain again: settling can finish animations whose completions post
        // more main-thread work, such as the alert that asks again.
        ns::MainThread::drain();
        settle();
        ns::MainThread::drain();
    }
    ui::ViewController* presented() const { return list()->presentedViewController(); }
    QStringList trashNames() const
    {
        // Entries of the trash, hidden and system ones included, less any gone.txt, so the checks
        // see only what the test itself moved there.
        QStringList names = QDir(EntryMove::trashPath()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("gone.txt"));
        return names;
    }

    // Handed to the fake hooks at setup; the HandOver tests read the viewer last opened from it.
    ListHookFakes::Log log;
    // Records what the app asked of the desktop: opened files, clipboard URLs and opened URLs,
    // which the share and recommendation tests read.
    DesktopRecorder desktop;
};

// ---- New file ----

TEST_P(ListOperations, NewFileNamesTakeTxtAndAFreeNameAndTheNewRowIsMarked)
{
    // Each case: the typed name, the bytes expected on disk and the row to mark. Traced: draft has
    // no extension and becomes draft.txt; notes collides with notes.txt and becomes notes(0).txt;
    // notes.md and a.b.c keep their names; the namesake's shown name collides and takes (0);
    // Projects/inside is made in the Projects folder, so the last row blinks instead.
    const struct {
        const char* typed;
        QByteArray made;
        const char* marked;  // nullptr: the new file is no row of this list
    } cases[] = {{"draft", "draft.txt", "draft.txt"},
                 {"notes", "notes(0).txt", "notes(0).txt"},
                 {"notes.md", "notes.md", "notes.md"},
                 {"a.b.c", "a.b.c", "a.b.c"},
                 {"caf\xEF\xBF\xBD.txt", "caf\xEF\xBF\xBD(0).txt", "caf\xEF\xBF\xBD(0).txt"},
                 {"Projects/inside", "Projects/inside.txt", nullptr}};
    for (const auto& each : cases) {
        // Preset before the press, so the Add File prompt is answered with button 1 and the typed
        // name as soon as it shows.
        answer(ModalAlert::addFileTag, 1, QString::fromUtf8(each.typed));
        pressItem(list()->orvaToolBar(), "Add File");
        // Main thread only, no settle, so the blink checked below is still under way.
        ns::MainThread::drain();
        EXPECT_EQ(bytesOf(rootBytes(each.made)), QByteArray()) << each.typed;
        EXPECT_FALSE(list()->isRegisteredForPrompt(ModalAlert::addFileTag));
        expectBlinks(each.marked ? rowOf(each.marked) : int(list()->arrayOfSearch().size()) - 1);
        // Each new file is removed and the list reloaded, so a later case does not collide with an
        // earlier case's file.
        QFile::remove(QFile::decodeName(rootBytes(each.made)));
        list()->reloadFolderContents();
    }
    EXPECT_EQ(bytesOf(rootBytes(latinName)), "latin") << "the name that shows the same is another file";
    EXPECT_EQ(bytesOf(rootBytes(namesakeName)), "namesake");
    EXPECT_EQ(bytesOf(rootBytes("notes.txt")), "Some notes\n");
}

TEST_P(ListOperations, ANewFileThatCannotBeWrittenSaysSoAndLeavesNothing)
{
    // A folder that is not there cannot take the file.
    answer(ModalAlert::addFileTag, 1, QStringLiteral("Missing/new"));
    pressItem(list()->orvaToolBar(), "Add File");
    drain();
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("The file could not be created. Nothing was changed.")));
    // The failed create leaves no Missing folder behind, and the prompt is no longer waiting for
    // an answer.
    EXPECT_FALSE(exists(rootBytes("Missing")));
    EXPECT_FALSE(list()->isRegisteredForPrompt(ModalAlert::addFileTag));
}

// A folder whose name is no UTF-8 opens on its own bytes, beside a look-alike whose
// name shows the same, and what is made in it lands in it.
TEST_P(ListOperations, AFolderWhoseNameIsNoUtf8OpensWithItsItemsAndTakesANewFile)
{
    // d followed by a byte that is no UTF-8, and its look-alike whose UTF-8 bytes show the same;
    // only the first gets files.
    ASSERT_EQ(::mkdir(rootBytes("d\xE9").constData(), 0755), 0);
    ASSERT_EQ(::mkdir(rootBytes("d\xEF\xBF\xBD").constData(), 0755), 0);
    writeBytes(rootBytes("d\xE9/a.txt"), "a");
    writeBytes(rootBytes("d\xE9/b.txt"), "b");
    list()->reloadFolderContents();
    waitForWorkers();
    settle();
    // Clicked at x 200, beyond the tick area, so the folder opens as a new list.
    clickRow(rowOfPath(rootBytes("d\xE9")), QPointF(200, 25));
    settle();
    ListViewController* opened = topList();
    ASSERT_NE(opened, list());
    // The opened list works on the original bytes while its title shows the replacement character.
    EXPECT_EQ(PathString::fileSystemPath(opened->folderPath()), rootBytes("d\xE9"));
    EXPECT_EQ(opened->title(), QStringLiteral("d\uFFFD"));
    QStringList names = rowNames(opened);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    answer(ModalAlert::addFileTag, 1, QStringLiteral("new"));
    pressItem(opened->orvaToolBar(), "Add File");
    drain();
    EXPECT_EQ(bytesOf(rootBytes("d\xE9/new.txt")), QByteArray());
    EXPECT_FALSE(exists(rootBytes("d\xEF\xBF\xBD/new.txt"))) << "never in the look-alike";
}

TEST_P(ListOperations, ANameOnDiskThatHidesCharactersShowsThemInItsRow)
{
    // Per the expectations, the row names show each hidden character as <U+...>, while rowOfPath
    // still finds the row by the unchanged bytes.
    writeBytes(rootBytes("bidi\xE2\x80\xAEtxt.exe"), "not what it looks like");
    writeBytes(rootBytes("next\xC2\x85line.txt"), "c1");
    list()->reloadFolderContents();
    waitForWorkers();
    settle();
    const QStringList names = rowNames();
    EXPECT_TRUE(names.contains(QStringLiteral("bidi<U+202E>txt.exe"))) << names.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("next<U+0085>line.txt"))) << names.join(QLatin1Char('|')).toStdString();
    EXPECT_GE(rowOfPath(rootBytes("bidi\xE2\x80\xAEtxt.exe")), 0) << "the row stands for the file itself";
}

// ---- Re-asking ----

struct ReaskCase {
    // One re-ask case: the tag of the prompt, how to open it, the name typed, and the message the
    // prompt must show the second time.
    qint64 tag;
    const char* item;  // the bar item; nullptr: the zip action
    QString typed;
    const char* why;   // the message of the prompt that asks again
};

// The exact messages a prompt shows when it asks again; each case names the one it expects.
const char* const emptyName = "The name is empty. Type a name.";
const char* const takenName = "That name is taken. Type another name.";
const char* const slashInName = "A name cannot hold a slash (/). Type another name.";
const char* const controlInName = "A name cannot hold a control character. Type another name.";
const char* const directionInName = "A name cannot hold a character that turns the direction of the text. Type another name.";
const char* const invisibleInName = "A name cannot hold an invisible character. Type another name.";
const char* const longName = "That name is too long. Type a shorter name.";
const char* const refusedName = "That name is not allowed here. Type another name.";

TEST_P(ListOperations, ATakenEmptyOrUnsafeNameIsAskedAgainWithWhatWasTypedAndWhy)
{
    // With no Inbox yet: the name is taken because the list hides it, not because it is there.
    ASSERT_TRUE(ns::DirectoryHandle::open(ListFixtures::root()).removeEntry("Inbox"));
    // 256 n characters, over the limit for a name; with .txt added it is 260 for the rename case.
    const QString tooLong(256, QLatin1Char('n'));
    // Grouped by prompt: Add File, Add Folder, Rename and the zip prompt, which has no bar item
    // and is opened by zipFiles. Names that climb out through .., reach through linkdir or hold //
    // are refused; names of the trash, Inbox or an existing entry are taken; for rename any slash
    // gets the slash message.
    const ReaskCase cases[] = {
        {ModalAlert::addFileTag, "Add File", QString(), emptyName},
        {ModalAlert::addFileTag, "Add File", QStringLiteral("../escape"), refusedName},
        {ModalAlert::addFileTag, "Add File", QStringLiteral("linkdir/in"), refusedName},
        {ModalAlert::addFileTag, "Add File", QStringLiteral("a//b"), refusedName},
        {ModalAlert::addFileTag, "Add File", QStringLiteral(".Trash"), takenName},
        {ModalAlert::addFileTag, "Add File", QStringLiteral("x/.Trash/in"), takenName},
        {ModalAlert::addFileTag, "Add File", QStringLiteral("bad\x1B[2J"), controlInName},
        {ModalAlert::addFileTag, "Add File", tooLong, longName},
        {ModalAlert::addFolderTag, "Add Folder", QStringLiteral("Projects"), takenName},
        {ModalAlert::addFolderTag, "Add Folder", QString(), emptyName},
        {ModalAlert::addFolderTag, "Add Folder", QStringLiteral("x/../.."), refusedName},
        {ModalAlert::addFolderTag, "Add Folder", QStringLiteral("link.txt"), takenName},
        {ModalAlert::addFolderTag, "Add Folder", QStringLiteral("linkdir/sub"), refusedName},
        {ModalAlert::addFolderTag, "Add Folder", QStringLiteral("Inbox"), takenName},
        {ModalAlert::addFolderTag, "Add Folder", QStringLiteral(".Trash"), takenName},
        {ModalAlert::addFolderTag, "Add Folder", QStringLiteral("line\nfeed"), controlInName},
        {ModalAlert::renameTag, "Rename", QStringLiteral("Projects/inner.txt"), slashInName},
        {ModalAlert::renameTag, "Rename", QStringLiteral("x/y.txt"), slashInName},
        {ModalAlert::renameTag, "Rename", QString(), emptyName},
        {ModalAlert::renameTag, "Rename", QStringLiteral("../out.txt"), slashInName},
        {ModalAlert::renameTag, "Rename", QStringLiteral("."), refusedName},
        {ModalAlert::renameTag, "Rename", QStringLiteral("Text.md"), takenName},
        {ModalAlert::renameTag, "Rename", QStringLiteral("Inbox"), takenName},
        {ModalAlert::renameTag, "Rename", QStringLiteral(".Trash"), takenName},
        {ModalAlert::renameTag, "Rename", QStringLiteral("del\x7F.txt"), controlInName},
        {ModalAlert::renameTag, "Rename", tooLong + QStringLiteral(".txt"), longName},
        {ModalAlert::zipFileTag, nullptr, QString(), emptyName},
        {ModalAlert::zipFileTag, nullptr, QStringLiteral("linkdir/evil"), refusedName},
        {ModalAlert::zipFileTag, nullptr, QStringLiteral(".Trash/hidden"), takenName},
        {ModalAlert::zipFileTag, nullptr, QStringLiteral("a\x01b"), controlInName},
        // Names that would show as something they are not.
        {ModalAlert::addFileTag, "Add File", QStringLiteral("next\u0085line"), controlInName},
        {ModalAlert::addFileTag, "Add File", QStringLiteral("bidi\u202Etxt.exe"), directionInName},
        {ModalAlert::addFolderTag, "Add Folder", QStringLiteral("\u2067Projects"), directionInName},
        {ModalAlert::addFolderTag, "Add Folder", QStringLiteral("Pro\u200Bjects"), invisibleInName},
        {ModalAlert::renameTag, "Rename", QStringLiteral("notes\u202Dtxt.sh"), directionInName},
        {ModalAlert::renameTag, "Rename", QStringLiteral("\uFEFFnotes.txt"), invisibleInName},
        {ModalAlert::zipFileTag, nullptr, QStringLiteral("pack\u0085"), controlInName},
        {ModalAlert::zipFileTag, nullptr, QStringLiteral("pack\u202Epiz"), directionInName},
    };
    // The rows before, compared at the end: no case may add, remove or rename anything.
    const QStringList before = rowNames();
    for (const ReaskCase& each : cases) {
        SCOPED_TRACE(each.typed.toStdString());
        // Rename and zip act on ticked entries; notes.txt is ticked once and the tick then carries
        // over to later cases.
        if ((each.tag == ModalAlert::renameTag || each.tag == ModalAlert::zipFileTag)
            && !list()->getSelectElements().size())
            tick(rowOf("notes.txt"));
        answer(each.tag, 1, each.typed);
        // Add File is on the main bar, the other items on the edit bar, and a case with no item
        // opens the zip prompt straight away.
        if (each.tag == ModalAlert::addFileTag)
            pressItem(list()->orvaToolBar(), each.item);
        else if (each.item)
            pressEditItem(each.item);
        else
            list()->zipFiles();
        drain();
        ui::AlertView* again = showingAlert(each.tag);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->textFieldAtIndex(0)->text(), each.typed) << "what was typed stays";
        EXPECT_EQ(again->message(), QString::fromUtf8(each.why));
        EXPECT_TRUE(list()->isRegisteredForPrompt(each.tag));
        // Button 0 cancels the re-asked prompt; afterwards nothing may be waiting for it, and edit
        // mode is left so the next case starts from the plain list.
        again->pressButtonAtIndex(0);
        drain();
        EXPECT_FALSE(list()->isRegisteredForPrompt(each.tag));
        if (list()->isEditing())
            list()->edit();
        settle();
    }
    EXPECT_EQ(rowNames(), before);
    // The links were never followed: the outside folder is still empty, and nothing climbed out to
    // the home.
    EXPECT_EQ(QDir(QString::fromLocal8Bit(outsideBytes("folder"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
    EXPECT_FALSE(exists(QFile::encodeName(ns::Container::home()) + "/escape.txt"));
    EXPECT_FALSE(exists(QFile::encodeName(ns::Container::home()) + "/out.txt"));
    EXPECT_FALSE(exists(rootBytes(".Trash/hidden.zip")));
    EXPECT_FALSE(exists(rootBytes("Inbox")));
    EXPECT_EQ(bytesOf(rootBytes("notes.txt")), "Some notes\n");
}

TEST_P(ListOperations, ATakenNameAskedAgainIsHandledLikeTheFirstAnswer)
{
    // Two rename answers queued: the first holds a slash and is asked again, the second is then
    // used exactly as a first answer would be.
    tick(rowOf("notes.txt"));
    answer(ModalAlert::renameTag, 1, QStringLiteral("Projects/inner.txt"));
    answer(ModalAlert::renameTag, 1, QStringLiteral("renamed.txt"));
    pressEditItem("Rename");
    drain();
    EXPECT_EQ(bytesOf(rootBytes("renamed.txt")), "Some notes\n");
    // Projects/inner.txt is untouched by the refused answer.
    EXPECT_EQ(bytesOf(rootBytes("Projects/inner.txt")), "inside");
    EXPECT_FALSE(list()->isRegisteredForPrompt(ModalAlert::renameTag));

    // The same for Add Folder: the first answer is asked again, and the second makes x and its
    // subfolder y at once.
    answer(ModalAlert::addFolderTag, 1, QStringLiteral("Empty"));
    answer(ModalAlert::addFolderTag, 1, QStringLiteral("x/y"));
    pressItem(list()->editToolBar(), "Add Folder");
    // Main thread only, so the blink is still on for expectBlinks.
    ns::MainThread::drain();
    struct stat info {};
    EXPECT_EQ(::lstat(rootBytes("x/y").constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    expectBlinks(int(list()->arrayOfSearch().size()) - 1);  // y is no row of this list
}

// ---- Rename ----

TEST_P(ListOperations, ANewExtensionIsConfirmedFirst)
{
    // NO on the change-of-extension alert keeps the old name, drops the pending new name and, with
    // no reload, keeps the tick; YES then renames.
    tick(rowOf("notes.txt"));
    answer(ModalAlert::renameTag, 1, QStringLiteral("notes.md"));
    answer(ListViewController::changeExtensionAlertTag, 0);
    pressEditItem("Rename");
    drain();
    EXPECT_EQ(bytesOf(rootBytes("notes.txt")), "Some notes\n") << "NO keeps the name";
    EXPECT_TRUE(list()->nameForReName().isNull());
    ASSERT_EQ(list()->getSelectElements().size(), 1) << "nothing was reloaded: the tick stays";

    answer(ModalAlert::renameTag, 1, QStringLiteral("notes.md"));
    answer(ListViewController::changeExtensionAlertTag, 1);
    pressItem(list()->editToolBar(), "Rename");
    drain();
    EXPECT_EQ(bytesOf(rootBytes("notes.md")), "Some notes\n");

    // A folder renamed to c.d gets no extension alert, and its content moves with it.
    tick(rowOf("Projects"));
    answer(ModalAlert::renameTag, 1, QStringLiteral("c.d"));
    pressItem(list()->editToolBar(), "Rename");
    drain();
    EXPECT_EQ(showingAlert(ListViewController::changeExtensionAlertTag), nullptr) << "a folder has no extension to keep";
    EXPECT_EQ(bytesOf(rootBytes("c.d/inner.txt")), "inside");
}

TEST_P(ListOperations, RenameWantsExactlyOneTickedEntry)
{
    // With nothing ticked, the renameNone notice is answered with button 0 and no rename prompt
    // follows.
    answer(ListViewController::renameNoneAlertTag, 0);
    pressEditItem("Rename");
    drain();
    EXPECT_EQ(showingAlert(ModalAlert::renameTag), nullptr);
    tick(rowOf("notes.txt"));
    tick(rowOf("Text.md"));
    pressItem(list()->editToolBar(), "Rename");
    ns::MainThread::drain();
    ui::AlertView* notice = showingAlert(ListViewController::renameMoreThanOneAlertTag);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), QStringLiteral("Select only one file or folder to rename."));
    EXPECT_EQ(showingAlert(ModalAlert::renameTag), nullptr);
}

// An entry name with a label, printed when a check on that entry fails.
struct EntryCase {
    const char* what;
    QByteArray name;
};

// The entry itself is renamed: the bytes of its name, the link rather than its target.
TEST_P(ListOperations, RenameActsOnTheEntryItself)
{
    // The new names are renamed-1.txt then renamed-2.txt, from the pre-incremented index.
    const EntryCase cases[] = {{"a name that is no UTF-8", latinName}, {"a link", "link.txt"}};
    int index = 0;
    for (const EntryCase& each : cases) {
        const QByteArray renamed = "renamed-" + QByteArray::number(++index) + ".txt";
        tick(rowOfPath(rootBytes(each.name)));
        answer(ModalAlert::renameTag, 1, QString::fromLatin1(renamed));
        // Edit mode is entered only when the list is not editing already.
        if (!list()->isEditing())
            enterEditMode();
        pressItem(list()->editToolBar(), "Rename");
        drain();
        EXPECT_FALSE(exists(rootBytes(each.name))) << each.what;
        EXPECT_TRUE(exists(rootBytes(renamed))) << each.what;
    }
    EXPECT_EQ(bytesOf(rootBytes("renamed-1.txt")), "latin");
    EXPECT_TRUE(isLink(rootBytes("renamed-2.txt")));
    EXPECT_EQ(bytesOf(rootBytes("renamed-2.txt")), "<none>") << "still a link, never opened";
    EXPECT_EQ(bytesOf(rootBytes(namesakeName)), "namesake");
    EXPECT_EQ(bytesOf(outsideBytes("target.txt")), "outside");
}

// ---- Delete ----

TEST_P(ListOperations, DeleteMovesTheTickedEntriesIntoTheLibrarysTrash)
{
    // Three entries ticked: a plain file, the name that is no UTF-8 and a link.
    tick(rowOf("notes.txt"));
    tick(rowOfPath(rootBytes(latinName)));
    tick(rowOf("link.txt"));
    answer(ListViewController::deleteFilesAlertTag, 0);
    pressEditItem("Delete");
    drain();
    EXPECT_EQ(list()->getSelectElements().size(), 3) << "Cancel keeps the ticks";
    EXPECT_TRUE(trashNames().isEmpty());

    answer(ListViewController::deleteFilesAlertTag, 1);
    pressItem(list()->editToolBar(), "Delete");
    drain();
    EXPECT_EQ(rowOf("notes.txt"), -1);
    EXPECT_EQ(rowOfPath(rootBytes(latinName)), -1);
    EXPECT_EQ(rowOf("link.txt"), -1);
    // The trash is checked by bytes: the file's content, the exact non-UTF-8 name, and the link
    // moved as a link while its target stays outside.
    const QByteArray trash = PathString::fileSystemPath(EntryMove::trashPath());
    EXPECT_EQ(bytesOf(trash + "/notes.txt"), "Some notes\n");
    EXPECT_EQ(bytesOf(trash + '/' + latinName), "latin");
    EXPECT_TRUE(isLink(trash + "/link.txt"));
    EXPECT_EQ(bytesOf(rootBytes(namesakeName)), "namesake");
    EXPECT_EQ(bytesOf(outsideBytes("target.txt")), "outside");

    // A second entry of a name the trash holds takes a free name beside it.
    ListFixtures::write(QStringLiteral("notes.txt"), "again");
    // Reloaded so the new notes.txt has a row to tick; in the trash it becomes notes(1).txt and
    // the first one stays.
    list()->reloadFolderContents();
    tick(rowOf("notes.txt"));
    answer(ListViewController::deleteFilesAlertTag, 1);
    pressItem(list()->editToolBar(), "Delete");
    drain();
    EXPECT_EQ(bytesOf(trash + "/notes(1).txt"), "again");
    EXPECT_EQ(bytesOf(trash + "/notes.txt"), "Some notes\n");
}

TEST_P(ListOperations, ASwipeDeleteAsksForItsOneEntry)
{
    // A swipe delete goes through commitEditingStyle with the row's index path in section 0; its
    // own alert, answered NO first, keeps the row and clears the element held for deletion.
    const int row = rowOf("Text.md");
    answer(ListViewController::deleteOneFileAlertTag, 0);
    list()->commitEditingStyle(*table(), ui::TableViewCell::EditingStyle::Delete, ui::IndexPath(row, 0));
    drain();
    EXPECT_EQ(rowOf("Text.md"), row) << "NO keeps it";
    EXPECT_EQ(list()->elementDelete(), nullptr);
    answer(ListViewController::deleteOneFileAlertTag, 1);
    list()->commitEditingStyle(*table(), ui::TableViewCell::EditingStyle::Delete, ui::IndexPath(row, 0));
    drain();
    EXPECT_EQ(rowOf("Text.md"), -1);
    EXPECT_EQ(trashNames(), QStringList{QStringLiteral("Text.md")});
}

TEST_P(ListOperations, ATrashThatIsALinkIsNeverUsed)
{
    // The trash is replaced by a link to the outside folder; the delete must refuse it, keep the
    // file and say so, leaving the outside folder empty.
    QDir(EntryMove::trashPath()).removeRecursively();
    const int linked = ::symlink(outsideBytes("folder").constData(), PathString::fileSystemPath(EntryMove::trashPath()).constData());
    ASSERT_EQ(linked, 0) << std::strerror(errno) << " " << EntryMove::trashPath().toStdString();
    tick(rowOf("notes.txt"));
    answer(ListViewController::deleteFilesAlertTag, 1);
    pressEditItem("Delete");
    drain();
    EXPECT_EQ(bytesOf(rootBytes("notes.txt")), "Some notes\n");
    EXPECT_TRUE(shownMessages().contains(
        QStringLiteral("Some items could not be moved to the Trash. They are still in the list.")));
    EXPECT_EQ(QDir(QString::fromLocal8Bit(outsideBytes("folder"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

TEST_P(ListOperations, NothingTickedGetsANoticeInsteadOfTheOperation)
{
    // The notice is dismissed by hand so the Delete check below sees only its own notice.
    pressItem(list()->orvaToolBar(), "Share");
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("Select the files to share.")});
    ui::ModalPanel::showingPanels().first()->dismissWithClickedButtonIndex(0, false);
    pressEditItem("Delete");
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("Select the files to delete.")});
    EXPECT_EQ(showingAlert(ListViewController::deleteFilesAlertTag), nullptr);
}

// ---- Share ----

// The sheet showing: presented by the list on a phone, in a popover from the top middle
// of the list's tool bar on a tablet, and recorded for the app to close.
ui::ActivitySheet* showingShareSheet(ListViewController* list, bool phone)
{
    // Checks where the sheet shows and returns it, or nullptr when none is there so the caller's
    // ASSERT fails. The shared state must hold the same sheet; on a phone the list presents it
    // with no popover frame, on a tablet a visible popover holds it with its arrow at the top
    // center of the tool bar, in window coordinates.
    ui::ActivitySheet* sheet = list->shareSheet();
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    EXPECT_EQ(state->staticSharing(), sheet);
    if (!sheet)
        return nullptr;
    if (phone) {
        EXPECT_EQ(list->presentedViewController(), sheet);
        EXPECT_TRUE(sheet->popoverFrame().isNull());
        return sheet;
    }
    ui::PopoverController* popover = ORVASharing::currentPopover();
    EXPECT_EQ(state->staticPopover(), popover);
    if (!popover)
        return nullptr;
    EXPECT_EQ(popover->contentViewController(), sheet);
    EXPECT_TRUE(popover->isPopoverVisible());
    ORVAToolBar* bar = list->orvaToolBar();
    const QRectF barFrame = bar->convertRectToView(bar->bounds(), nullptr);
    EXPECT_EQ(popover->arrowPoint(), QPointF(barFrame.center().x(), barFrame.top()));
    return sheet;
}

ui::ActivitySheet* ListOperations::share()
{
    // Settles after the placement checks, so the sheet's buttons are ready for the caller.
    pressItem(list()->orvaToolBar(), "Share");
    ui::ActivitySheet* sheet = showingShareSheet(list(), ui::DeviceProfile::current().isPhone());
    settle();
    return sheet;
}

bool isOutgoingCopy(const QUrl& url)
{
    // The trailing slash keeps a path that only begins with the folder's name from counting.
    return url.toLocalFile().startsWith(ui::OutgoingCopy::folderPath() + QLatin1Char('/'));
}

TEST_P(ListOperations, ShareHandsOnACopyOfTheEntryItself)
{
    // Three entries ticked, yet only one file is opened: the folder and the link are left out, and
    // the copy holds the non-UTF-8 file's bytes.
    tick(rowOfPath(rootBytes(latinName)));
    tick(rowOf("link.txt"));
    tick(rowOf("Projects"));
    ui::ActivitySheet* sheet = share();
    ASSERT_NE(sheet, nullptr);
    sheet->buttonTitled(QStringLiteral("Open with Default Application"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    ASSERT_EQ(desktop.openedFiles.size(), 1);
    EXPECT_TRUE(isOutgoingCopy(QUrl::fromLocalFile(desktop.openedFiles.first())));
    QFile opened(desktop.openedFiles.first());
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), "latin");
    // Once used, the sheet is gone and nothing is presented.
    EXPECT_EQ(list()->shareSheet(), nullptr);
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
}

TEST_P(ListOperations, TheSheetOffersEveryTickedFileThatIsStillThere)
{
    tick(rowOf("notes.txt"));
    tick(rowOfPath(rootBytes(latinName)));
    tick(rowOfPath(rootBytes(namesakeName)));
    // The namesake is removed after ticking, so it must drop out of the sheet; the clipboard gets
    // copies of the other two only.
    ASSERT_EQ(::unlink(rootBytes(namesakeName).constData()), 0);
    ui::ActivitySheet* sheet = share();
    ASSERT_NE(sheet, nullptr);
    sheet->buttonTitled(QStringLiteral("Copy"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    QList<QByteArray> copied;
    for (const QUrl& url : desktop.clipboardUrls) {
        EXPECT_TRUE(isOutgoingCopy(url)) << url.toString().toStdString();
        QFile copy(url.toLocalFile());
        EXPECT_TRUE(copy.open(QIODevice::ReadOnly)) << url.toString().toStdString();
        copied.append(copy.readAll());
    }
    // Sorted because the order of the copies is not part of the check.
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (QList<QByteArray>{"Some notes\n", "latin"}));
}

TEST_P(ListOperations, CancellingTheSheetStillPostsTheCompletion)
{
    int finished = 0;
    QObject observer;
    // Counts each share-completion notification while the observer is registered; it is removed
    // before the count is read and before the local observer ends.
    ns::NotificationCenter::defaultCenter().addObserver(&observer, ORVASharing::didClickShareNotification, nullptr,
                                                        [&finished](const ns::Notification&) { ++finished; });
    tick(rowOf("notes.txt"));
    ui::ActivitySheet* sheet = share();
    ASSERT_NE(sheet, nullptr);
    // Beside the sheet on either device: above it on a phone, left of the popover on a tablet.
    const QPoint beside(4, 40);
    EXPECT_FALSE(sheet->popoverFrame().contains(beside));
    // A click outside the sheet cancels it; the completion is posted exactly once and nothing is
    // copied or opened.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, beside);
    drain();
    ns::NotificationCenter::defaultCenter().removeObserver(&observer);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(list()->shareSheet(), nullptr);
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
    EXPECT_TRUE(desktop.clipboardUrls.isEmpty());
    EXPECT_TRUE(desktop.openedFiles.isEmpty());
}

TEST_P(ListOperations, ALinkAloneIsNotShared)
{
    // A link alone leaves nothing to share: no sheet is presented, only the notice.
    tick(rowOf("link.txt"));
    pressItem(list()->orvaToolBar(), "Share");
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("Only files can be shared: folders and links were left out.")});
}

// ---- Recommendation ----

TEST_P(ListOperations, TheRecommendationOpensTheStorePageOrAMail)
{
    // Three rounds: the store choice opens the store link; mail with canSendMail unset shows the
    // no-account notice; with canSendMail true the composer comes up with the store link in its
    // body, and cancelling it leaves nothing presented.
    list()->recommend();
    auto* sheet = qobject_cast<ui::ChoiceSheet*>(presented());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->sheetTitle(), QStringLiteral("Recommend Quilmet"));
    EXPECT_EQ(sheet->choiceTitles(), (QStringList{QStringLiteral("In Email"), QStringLiteral("On the Store")}));
    settle();
    sheet->buttonTitled(QStringLiteral("On the Store"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    EXPECT_EQ(desktop.openedURLs,
              QStringList{QStringLiteral("https://store.quilmet.example/app/quilmet/id900000100?mt=8")});

    list()->recommend();
    settle();
    qobject_cast<ui::ChoiceSheet*>(presented())->buttonTitled(QStringLiteral("In Email"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    ui::AlertView* notice = showingAlert(ListViewController::unconfiguredMailAlertTag);
    ASSERT_NE(notice, nullptr) << "no mail account";
    EXPECT_EQ(notice->message(),
              QStringLiteral("No mail account is set up. Set one up to recommend the app by mail.")) << "no file is sent";
    notice->pressButtonAtIndex(0);
    settle();

    ns::AppSettings::setValue(QStringLiteral("canSendMail"), true);
    list()->recommend();
    settle();
    qobject_cast<ui::ChoiceSheet*>(presented())->buttonTitled(QStringLiteral("In Email"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    auto* composer = qobject_cast<ui::MailComposer*>(presented());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->message().subject, QStringLiteral("Recommend Quilmet"));
    EXPECT_TRUE(composer->message().body.contains(QStringLiteral("https://store.quilmet.example/app/quilmet/id900000100")));
    composer->cancelItem()->trigger();
    settle();
    EXPECT_EQ(presented(), nullptr);
}

// The recommendation as a sheet of buttons: mail, the store page and the two posts.
TEST_P(ListOperations, TheRecommendationSheetsButtonsMailOpenTheStoreAndPostWhereAServiceIsSetUp)
{
    // Builds the recommendation action sheet by hand, tagged so the list handles its buttons, and
    // presses one by its index constant.
    const auto pressRecommendation = [this](qint64 button) {
        auto* sheet = new ui::ActionSheet(QStringLiteral("Recommend Quilmet"), list(), QStringLiteral("Cancel"), QString(),
                                          {QStringLiteral("In Email"), QStringLiteral("On the Store"),
                                           QStringLiteral("Facebook"), QStringLiteral("Twitter")});
        sheet->setTag(ListViewController::recommendSheetTag);
        sheet->showInView(list()->view());
        settle();
        sheet->pressButtonAtIndex(button);
        settle();
    };
    pressRecommendation(ListViewController::recommendOnStore);
    EXPECT_EQ(desktop.openedURLs,
              QStringList{QStringLiteral("https://store.quilmet.example/app/quilmet/id900000100?mt=8")});

    // Mail now counts as set up, so the mail button presents the composer.
    ns::AppSettings::setValue(QStringLiteral("canSendMail"), true);
    pressRecommendation(ListViewController::recommendByMail);
    auto* composer = qobject_cast<ui::MailComposer*>(presented());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->message().subject, QStringLiteral("Recommend Quilmet"));
    composer->cancelItem()->trigger();
    settle();

    // Each post button makes a compose view of the matching service, recorded in the shared state;
    // with no account it stays empty and unpresented.
    for (const auto& [button, service] :
         {std::pair{ListViewController::recommendOnFacebook, ui::ComposeViewController::ServiceType::Facebook},
          std::pair{ListViewController::recommendOnTwitter, ui::ComposeViewController::ServiceType::Twitter}}) {
        pressRecommendation(button);
        ui::ComposeViewController* compose = ORVASharing::currentCompose();
        ASSERT_NE(compose, nullptr);
        EXPECT_EQ(compose->serviceType(), service);
        EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->staticCompose(), compose);
        EXPECT_TRUE(compose->initialText().isEmpty()) << "no account of the service: nothing is filled";
        EXPECT_EQ(presented(), nullptr) << "nor shown";
    }
    // Over the whole test only the store press opened a URL.
    EXPECT_EQ(desktop.openedURLs.size(), 1);
}

// YES packs the ticked entries into a scratch archive off the main thread, under the
// overlay, and offers the archive in the share sheet; NO does nothing.
TEST_P(ListOperations, ZipAndShareOffersATemporaryArchiveOfTheTickedEntries)
{
    // Archive.zip in the temporary folder is removed first, so the NO round can show that no
    // archive is made.
    const QString archive = ns::PathString::appendingPathComponent(ns::Container::temporaryPath(),
                                                                   QStringLiteral("Archive.zip"));
    QFile::remove(archive);
    // No main screen here to freeze: an app launched earlier in this run may have left its hooks.
    ORVALoadingView::setHooks(nullptr);
    tick(rowOf("notes.txt"));
    // Presets the answer, then shows a zip-and-share alert with the list as delegate; button 0 is
    // NO and 1 is YES.
    const auto askZipAndShare = [this](qint64 button) {
        answer(ListViewController::zipAndShareAlertTag, button);
        auto* alert = new ui::AlertView(QString(), QStringLiteral("Zip and share?"), list(), QStringLiteral("NO"),
                                        {QStringLiteral("YES")});
        alert->setTag(ListViewController::zipAndShareAlertTag);
        alert->show();
    };
    askZipAndShare(0);
    drain();
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_EQ(list()->shareSheet(), nullptr);

    askZipAndShare(1);
    // The archive is packed off the main thread, so the test waits for the sheet instead of
    // settling once.
    ASSERT_TRUE(ns::MainThread::waitUntil([this] { return list()->shareSheet() != nullptr; }));
    ui::ActivitySheet* sheet = showingShareSheet(list(), ui::DeviceProfile::current().isPhone());
    ASSERT_NE(sheet, nullptr);
    settle();
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr) << "the overlay has gone";
    // unzip -Z1 prints one name per line: the archive holds notes.txt alone.
    EXPECT_EQ(ChildProcess::run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}).output,
              QByteArray("notes.txt\n"));
    sheet->buttonTitled(QStringLiteral("Open with Default Application"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    ASSERT_EQ(desktop.openedFiles.size(), 1);
    EXPECT_TRUE(desktop.openedFiles.first().endsWith(QStringLiteral("Archive.zip")));
    EXPECT_TRUE(bytesOf(rootBytes("notes.txt")) == QByteArray("Some notes\n"));
}

TEST_P(ListOperations, TheNavigationBarTakesTouchesAgain)
{
    // The bar's touches are turned off first, so the check shows enableNavigationBar turning them
    // on again.
    ui::NavigationBar* bar = list()->navigationController()->navigationBar();
    bar->setUserInteractionEnabled(false);
    list()->enableNavigationBar();
    EXPECT_TRUE(bar->isUserInteractionEnabled());
}

// Each ListOperations test runs once per device; the lambda names the instance by the device word.
INSTANTIATE_TEST_SUITE_P(Devices, ListOperations,
                         ::testing::Values(DeviceCase{"phone", &ui::DeviceProfile::phone},
                                           DeviceCase{"tablet", &ui::DeviceProfile::tablet}),
                         [](const auto& info) { return std::string(info.param.device); });

// ---- Hand-over ----

// The library's own navigation stack, as a file handed over finds it.
class HandOver : public ListScreenTest, public ::testing::WithParamInterface<DeviceCase> {
protected:
    // The device profile is set before the window is made, and the shared list navigation
    // controller becomes the window's root; the outside folder is made for the source files.
    void SetUp() override
    {
        ListScreenTest::SetUp();
        ListHookFakes::registerAll(log);
        ui::DeviceProfile::setCurrent(GetParam().profile());
        window = std::make_unique<ui::Window>();
        navigation = ListViewController::shareListViewController();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        waitForWorkers();
        QDir().mkpath(ns::Container::home() + QStringLiteral("/outside"));
    }
    static QString outside(const char* name)
    {
        // A source path in the outside folder; TearDown removes it with the other odd entries.
        return ns::Container::home() + QStringLiteral("/outside/") + QLatin1String(name);
    }
    // The copy starts once "Please wait" has faded in and ends on a worker.
    void handOver(const QString& path)
    {
        // Two rounds of settle, drain and worker wait: the first lets the copy start and run, the
        // second lets its result reach the main thread and the viewer open.
        ListViewController::copyFileFromInbox(QUrl::fromLocalFile(path));
        for (int round = 0; round < 2; ++round) {
            settle();
            ns::MainThread::drain();
            waitForWorkers();
        }
        settle();
    }
    static QStringList rootEntries()
    {
        // Hidden and system entries are included, so a temporary left by a copy would show up.
        return QDir(ListFixtures::root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    void TearDown() override
    {
        ListScreenTest::TearDown();
        removeOddEntries();
    }
    // Name of the entry last opened in a viewer, or empty when nothing was opened.
    QString opened() const { return log.lastViewer ? log.lastViewer->element->name : QString(); }

    ListHookFakes::Log log;
};

TEST_P(HandOver, AFileHandedOverTwiceIsCopiedUnderAFreeNameAndOpenedEachTime)
{
    QFile file(outside("report.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("handed over");
    file.close();
    // A filter that hides every row; the hand-over must clear it so the new row can be found and
    // opened.
    list()->searchBar()->setText(QStringLiteral("zzz"));
    list()->didSearchText(QStringLiteral("zzz"));
    handOver(outside("report.txt"));
    EXPECT_EQ(bytesOf(rootBytes("report.txt")), "handed over");
    EXPECT_TRUE(list()->tmpSearchString().isEmpty()) << "the filter is cleared";
    EXPECT_EQ(list()->searchBar()->text(), QString());
    EXPECT_EQ(opened(), QStringLiteral("report.txt"));
    // The row being loaded is the new file's row in the cleared list.
    EXPECT_EQ(list()->loadingRowIndex(), rowNames().indexOf(QStringLiteral("report.txt")));
    // The same source again finds report.txt taken and becomes report(0).txt; the source itself
    // stays.
    handOver(outside("report.txt"));
    EXPECT_EQ(bytesOf(rootBytes("report(0).txt")), "handed over");
    EXPECT_EQ(opened(), QStringLiteral("report(0).txt"));
    EXPECT_EQ(bytesOf(QFile::encodeName(outside("report.txt"))), "handed over");
}

// A large file is copied on a worker behind "Please wait" while the main thread answers;
// a quit stops the copy at once and leaves no part of it in the library.
TEST_P(HandOver, ALargeFileCopiesBehindPleaseWaitAndAQuitLeavesNothing)
{
    const QString source = outside("large.bin");
    HeldCopy copy(source);
    // The root entries are listed before the hand-over, so after the quit the check sees any
    // leftover, temporaries included.
    const QStringList before = rootEntries();
    ListViewController::copyFileFromInbox(QUrl::fromLocalFile(source));
    copy.quitWhileHeld();
    EXPECT_FALSE(exists(rootBytes("large.bin")));
    EXPECT_EQ(rootEntries(), before) << "no temporary is left either";
    EXPECT_TRUE(opened().isEmpty());
}

// Files handed over one after another, as a second start hands several, each get
// their copy in turn; the last is opened.
TEST_P(HandOver, FilesHandedOverWhileOneCopiesWaitTheirTurn)
{
    // Each source holds its own name as content, so the checks below tell which copy landed where.
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
        QFile file(outside(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    // Two hand-overs start without waiting; the third goes through handOver, and three more rounds
    // let the queued copies finish.
    ListViewController::copyFileFromInbox(QUrl::fromLocalFile(outside("one.txt")));
    ListViewController::copyFileFromInbox(QUrl::fromLocalFile(outside("two.txt")));
    handOver(outside("three.txt"));
    for (int round = 0; round < 3; ++round) {
        settle();
        ns::MainThread::drain();
    }
    EXPECT_EQ(bytesOf(rootBytes("one.txt")), "one.txt");
    EXPECT_EQ(bytesOf(rootBytes("two.txt")), "two.txt");
    EXPECT_EQ(bytesOf(rootBytes("three.txt")), "three.txt");
    EXPECT_EQ(opened(), QStringLiteral("three.txt"));
    EXPECT_EQ(nullptr, ORVALoadingView::currentLoadingView());
}

TEST_P(HandOver, ALinkHandedOverStandsForItsFileWhichStaysAsItWas)
{
    QFile file(outside("target.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the target");
    file.close();
    // pointer.txt is a link to target.txt; the library must get a plain file with the target's
    // bytes.
    ASSERT_EQ(::symlink(QFile::encodeName(outside("target.txt")).constData(),
                        QFile::encodeName(outside("pointer.txt")).constData()),
              0);
    handOver(outside("pointer.txt"));
    EXPECT_FALSE(isLink(rootBytes("pointer.txt"))) << "the library holds a file of its own";
    EXPECT_EQ(bytesOf(rootBytes("pointer.txt")), "the target");
    EXPECT_EQ(bytesOf(QFile::encodeName(outside("target.txt"))), "the target");
}

TEST_P(HandOver, AFileThatCannotBeCopiedSaysSoAndLeavesNothing)
{
    // The FIFO is a source the copy fails on, as the checks expect: no entry, no new row, no
    // viewer and one message.
    ASSERT_EQ(::mkfifo(QFile::encodeName(outside("pipe.txt")).constData(), 0600), 0);
    const QStringList before = rowNames();
    handOver(outside("pipe.txt"));
    EXPECT_FALSE(exists(rootBytes("pipe.txt")));
    EXPECT_EQ(rowNames(), before);
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("The file could not be copied into the library.")});
}

TEST_P(HandOver, AFileNamedAsAHiddenEntryTakesTheNextFreeNameAndOnlyItsRowOpens)
{
    // Inbox is removed first, so the name is free on disk yet still hidden by the list; the
    // handed-over file must take another name.
    ASSERT_TRUE(ns::DirectoryHandle::open(ListFixtures::root()).removeEntry("Inbox"));
    QFile file(outside("Inbox"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not hidden");
    file.close();
    handOver(outside("Inbox"));
    EXPECT_FALSE(exists(rootBytes("Inbox"))) << "the list would hide it";
    EXPECT_EQ(bytesOf(rootBytes("Inbox(0).")), "not hidden");
    EXPECT_EQ(opened(), QStringLiteral("Inbox(0)."));

    // lastViewer is cleared so the next check sees only what showFileForName opens.
    log.lastViewer.clear();
    list()->showFileForName(QStringLiteral("no such file"));
    EXPECT_TRUE(opened().isEmpty()) << "no row has the name: nothing opens, not the last row";
}

TEST_P(HandOver, AFileThatChangesWhileItIsCopiedIsAFailedCopy)
{
    const QString source = outside("growing.txt");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3 << 20 is 3,145,728 bytes of x.
    file.write(QByteArray(3 << 20, 'x'));
    file.close();
    // After each piece the hook cuts the source to 1000 bytes, so the file changes while it is
    // copied; the hook is reset right after so later copies run unchanged.
    ns::FileCopy::setPieceCopiedForTesting(
        [source](qint64, const std::stop_token&) { ::truncate(QFile::encodeName(source).constData(), 1000); });
    const QStringList before = rowNames();
    handOver(source);
    ns::FileCopy::setPieceCopiedForTesting(nullptr);
    EXPECT_FALSE(exists(rootBytes("growing.txt")));
    EXPECT_EQ(rowNames(), before) << "no temporary is left either";
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("The file could not be copied into the library.")});
}

// The hand-over tests run once per device as well, named the same way.
INSTANTIATE_TEST_SUITE_P(Devices, HandOver,
                         ::testing::Values(DeviceCase{"phone", &ui::DeviceProfile::phone},
                                           DeviceCase{"tablet", &ui::DeviceProfile::tablet}),
                         [](const auto& info) { return std::string(info.param.device); });

} // namespace
