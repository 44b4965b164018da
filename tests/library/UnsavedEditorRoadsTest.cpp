// Every road but the quit that takes an editor with unsaved changes away goes through the
// editor's one guard: where a person can answer it asks the editor's question; in the
// background it keeps the text in the side file, or keeps the editor and says so when
// that cannot be written. The whole app, list, viewer and editor, on either device.
#include "LibraryAppFixture.h"

#include "app/LeftMenuBiz.h"
#include "app/LeftViewBiz.h"
#include "app/StaticObjects.h"
#include "app/UnsavedTextNotice.h"
#include "app/hooks/AppHooks.h"
#include "editor/SideFileRecord.h"
#include "editor/TextEditViewController.h"
#include "editor/TextEditViewControllerHooks.h"
#include "library/FilesSortViewController.h"
#include "library/MoveFileViewController.h"
#include "library/SettingsViewController.h"
#include "library/SettingsViewControllerHooks.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "services/HelpViewController.h"
#include "services/HelpViewControllerHooks.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Every test compares the editor's text, its side file or the saved file with loaded + typed, so
// these six characters are what marks the unsaved change.
const QString typed = QStringLiteral(" typed");

// A file that cannot be opened reads as an empty array, so a missing side file fails the
// comparison with loaded + typed instead of failing here.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UnsavedEditorRoads : public LibraryAppFixture {
protected:
    // Waits for any autosave write of the editor to end before the remembered side files are
    // cleared and the app is torn down, so the next test starts with no record left.
    void TearDown() override
    {
        waitForWrites();
        ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(UnsavedTextNotice::sideFilesKey));
        LibraryAppFixture::TearDown();
    }

    // Starts from an empty list of remembered side files, since the background test expects
    // exactly one path in it afterwards; the hooks go in before launch, which comes last.
    void start(const ui::DeviceProfile& device)
    {
        ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(UnsavedTextNotice::sideFilesKey));
        installViewer();
        TextEditViewControllerHooks::install();
        SettingsViewControllerHooks::install();
        HelpViewControllerHooks::install();
        launch(device);
    }

    // Taps the rows of the names one list after the other, Edit on the viewer of the last,
    // and types at the end of its text.
    void editAndType(const QStringList& names)
    {
        // Each name must be a row of the list on top at that moment; indexOf gives -1 for a name
        // that is not shown, and the assert then prints that name.
        for (const QString& name : names) {
            ListViewController* list = topList();
            const int row = int(rowNames(list).indexOf(name));
            ASSERT_GE(row, 0) << name.toStdString();
            list->didSelectRowAtIndexPath(*list->tableViewCenter(), ui::IndexPath(row, 0));
            settle();
        }
        // After the last tap the viewer of that file is the top of this navigation, and the Edit
        // item sits on its right.
        ui::NavigationController* shown = contentsNavigation();
        ASSERT_NE(shown, nullptr);
        ui::BarButtonItem* edit = shown->topViewController()->navigationItem()->rightBarButtonItem();
        ASSERT_NE(edit, nullptr);
        // The Edit item may carry a button as its custom view; then the button's TouchUpInside
        // action is sent, else the item itself is triggered.
        if (auto* button = qobject_cast<ui::Button*>(edit->customView()))
            button->sendActionsForControlEvents(ui::Control::TouchUpInside);
        else
            edit->trigger();
        settle();
        // Edit pushes the editor onto the same navigation, so after settling it is the top
        // controller there.
        editor = qobject_cast<TextEditViewController*>(shown->topViewController());
        ASSERT_NE(editor, nullptr);
        // The text as it was read, before anything is typed; the tests compare against loaded +
        // typed.
        loaded = editor->editTextView()->text();
        // A range starting at the text's length with length zero puts the caret at the end, so for
        // a loaded "abc" the result is "abc typed".
        editor->editTextView()->setSelectedRange({loaded.size(), 0});
        // One click per character goes to the text widget with the character as its text and no
        // key code, as typing would.
        for (const QChar character : typed)
            QTest::sendKeyEvent(QTest::Click, editor->editTextView()->textWidget(), Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        // The typing must leave the document changed, or no road would have anything to ask about.
        ASSERT_TRUE(editor->document().isChanged());
        // Typing may start an autosave; the test waits for it so that later checks of the side
        // file see a finished write.
        waitForWrites();
    }

    // The pane's navigation on a tablet, the list's on a phone.
    ui::NavigationController* contentsNavigation() const
    {
        if (ui::DeviceProfile::current().isPhone())
            return delegate->navigationController();
        return qobject_cast<ui::NavigationController*>(AppHooks::mainScreen().getCurrentContentsView());
    }
    // The QPointer turns null once the editor is deleted, so this is false after a road destroys
    // it, as well as when something else is on top.
    bool editorShows() const
    {
        ui::NavigationController* shown = contentsNavigation();
        return editor && shown && shown->topViewController() == editor;
    }
    void waitForWrites()
    {
        // Returns at once when there is no editor; otherwise waits until its autosave write has
        // ended, then runs what the main thread still has queued.
        ns::MainThread::waitUntil([this] { return !editor || !editor->isAutoSaveWriting(); });
        ns::MainThread::drain();
    }
    // The next autosave, which writes all that was typed.
    void autosave()
    {
        // Moves the scheduler's clock one unit past the autosave interval so that the autosave
        // timer fires, then waits for the write it starts.
        ns::Scheduler::advance(TextEditViewController::autoSaveInterval + 1);
        waitForWrites();
    }

    // Returns the first showing panel with the tag, or null when none shows; the tests use the
    // null to check that nobody was asked.
    static ui::ModalPanel* alertWithTag(qint64 tag)
    {
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
            if (panel->tag() == tag)
                return panel;
        }
        return nullptr;
    }
    // In the editor's question, button 0 keeps the editor with its text and button 1 lets the
    // changes go and lets the road go on; draining and settling let the work the answer queued run
    // to its end.
    void answer(qint64 button)
    {
        ui::ModalPanel* question = alertWithTag(TextEditViewController::goingOnAlertTag);
        ASSERT_NE(question, nullptr) << "the editor's question shows";
        question->pressButtonAtIndex(button);
        ns::MainThread::drain();
        settle();
    }

    // A file handed over by another app.
    void handOver()
    {
        // The file is written into the temporary folder outside and opened through the app
        // delegate by its file URL; the assert checks that all 6 bytes were written.
        const QString path = outside.filePath(QStringLiteral("handed.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("handed") == 6);
        file.close();
        delegate->openURL(ui::Application::shared(), QUrl::fromLocalFile(path).toString(), {});
        settle();
    }

    // A path that cannot work: the editor's folder is now a file.
    void breakTheFilesFolder()
    {
        // The folder is renamed to folder + ".away", with the file still in it, and an empty file
        // takes the folder's old name, so any path under that name can no longer be opened or
        // written.
        const QString folder = QFileInfo(editor->filePath()).path();
        ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".away")));
        QFile file(folder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Set by editAndType; a QPointer, so it reads null once the editor has been deleted.
    QPointer<TextEditViewController> editor;
    QString loaded;
    // A folder of its own under the container's home, with the XXXXXX replaced by QTemporaryDir to
    // make the name unique, removed when the fixture ends.
    QTemporaryDir outside{ns::Container::home() + QStringLiteral("/outsideXXXXXX")};
};

// Declared ahead because the road's take function names this class, which is defined after Road.
class TabletRoads;

// A road on the tablet that takes the pane's editor away, with the file it was opened on.
struct Road {
    // Becomes the name of the test instance through roadName, so each entry needs its own.
    const char* name;
    QStringList opened;
    // Performs the road on the running app through the fixture's exposed helpers.
    std::function<void(TabletRoads&)> take;
    // Whether the road's own change stands while the editor stays (Remove All waits for the answer).
    bool changesFilesFirst = true;
    // Whether the file is where the editor now has it (a change from outside is not followed).
    bool fileFollowed = true;
};

class TabletRoads : public UnsavedEditorRoads, public ::testing::WithParamInterface<Road> {
public:
    // Exposed to the road table.
    ListViewController* root() const { return rootList(); }
    ListViewController* top() const { return topList(); }
    // Ticks the row of that name and unticks every other element of the list, so that a following
    // rename, move or delete acts on that one row only.
    void tickRow(ListViewController* list, const QString& name) const
    {
        for (const DirectoryElementPtr& element : list->arrayOfSearch())
            element->selected = element->name == name;
    }
    void backToRoot() const
    {
        // The editor was opened from inside Projects, so the list navigation must go back to the
        // root before a road can reach the Projects row there.
        delegate->navigationController()->popToRootViewControllerAnimated(false);
        settle();
    }
    void tapRow(ListViewController* list, const QString& name) const
    {
        const int row = int(rowNames(list).indexOf(name));
        ASSERT_GE(row, 0);
        list->didSelectRowAtIndexPath(*list->tableViewCenter(), ui::IndexPath(row, 0));
    }
    // Public and static so that road functions which ignore their fixture argument can still let
    // the app settle between their steps.
    static void settleAll() { settle(); }
};

// Taps the Projects folder in the root list, then inner.txt in the list that opens.
const QStringList inProjects{QStringLiteral("Projects"), QStringLiteral("inner.txt")};

// Each road opens its file, is taken, and leaves changesFilesFirst and fileFollowed true unless
// the entry names them.
const Road tabletRoads[] = {
    {"RenameOfItsFolder", inProjects,
     [](TabletRoads& roads) {
         // The Projects row lives in the root list, so the list goes back there before the folder
         // is ticked and renamed.
         roads.backToRoot();
         roads.tickRow(roads.root(), QStringLiteral("Projects"));
         roads.root()->doReNameFile(QStringLiteral("Renamed"));
     }},
    {"RenameOfTheFile", inProjects,
     [](TabletRoads& roads) {
         roads.tickRow(roads.top(), QStringLiteral("inner.txt"));
         roads.top()->doReNameFile(QStringLiteral("renamed.txt"));
     }},
    {"MoveOfTheFile", inProjects,
     [](TabletRoads& roads) {
         roads.tickRow(roads.top(), QStringLiteral("inner.txt"));
         // Moving opens a modal sheet whose top is the folder picker; the picker gets the Empty
         // folder as its target and then moves.
         roads.top()->moveFile();
         auto* sheet = qobject_cast<ui::NavigationController*>(
             StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController());
         ASSERT_NE(sheet, nullptr);
         auto* picker = qobject_cast<MoveFileViewController*>(sheet->topViewController());
         ASSERT_NE(picker, nullptr);
         picker->setFolderPath(ListFixtures::pathOf(QStringLiteral("Empty")));
         picker->moveFile();
     }},
    {"DeleteOfItsFolder", inProjects,
     [](TabletRoads& roads) {
         roads.backToRoot();
         roads.tickRow(roads.root(), QStringLiteral("Projects"));
         // Deletes what was ticked, which is the Projects folder holding the open file.
         roads.root()->deleteFiles(roads.root()->getSelectElements());
     }},
    {"TapOnAFolder", inProjects,
     [](TabletRoads& roads) {
         // Tapping another folder in the Projects list would show that folder in place of the
         // editor.
         roads.tapRow(roads.top(), QStringLiteral("Deep"));
     }},
    {"NewSortOrder", {QStringLiteral("notes.txt")},
     [](TabletRoads& roads) {
         // Opens the sort choice of the root list, then picks sorting by size with no sender.
         roads.root()->sortFiles();
         roads.root()->fileSort()->sortBySize(nullptr);
     }},
    {"RemoveAll", {QStringLiteral("notes.txt")},
     [](TabletRoads&) {
         LeftViewBiz::setting();
         TabletRoads::settleAll();
         auto* settings = qobject_cast<SettingsViewController*>(
             StaticObjects::shareCurrentStaticObjects()->viewControllerSetting());
         ASSERT_NE(settings, nullptr);
         // Answers the settings' own confirmation ahead with button 1, so removeAllData goes on
         // until the editor's question stops it; changesFilesFirst is false because nothing is
         // removed before that answer.
         ui::AlertView::setTestAnswer(SettingsViewController::removeAllDataTag, 1);
         settings->removeAllData();
     },
     false},
    {"HomeAfterTheFileWentFromOutside", {QStringLiteral("notes.txt")},
     [](TabletRoads&) {
         // The file is renamed behind the app's back, so the editor keeps the old path;
         // fileFollowed is false because nothing exists at that path any more.
         ASSERT_TRUE(QFile::rename(ListFixtures::pathOf(QStringLiteral("notes.txt")),
                                   ListFixtures::pathOf(QStringLiteral("elsewhere.txt"))));
         LeftMenuBiz::switchToHomeGroup();
     },
     true, false},
    {"ClosingInfo", {QStringLiteral("notes.txt")},
     [](TabletRoads&) {
         // Opens the info sheet, then closes the help view on top of it.
         LeftViewBiz::info();
         TabletRoads::settleAll();
         auto* sheet = qobject_cast<ui::NavigationController*>(
             StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController());
         ASSERT_NE(sheet, nullptr);
         auto* info = qobject_cast<HelpViewController*>(sheet->topViewController());
         ASSERT_NE(info, nullptr);
         info->close();
     }},
};

// The road's name becomes the suffix of each test name, which googletest requires to be unique and
// made of letters, digits and underscores.
std::string roadName(const ::testing::TestParamInfo<Road>& info)
{
    return info.param.name;
}

TEST_P(TabletRoads, AskTheEditorsQuestionAndNoKeepsTheEditorWithItsTextOnDisk)
{
    start(ui::DeviceProfile::tablet());
    editAndType(GetParam().opened);
    GetParam().take(*this);
    settle();
    // After the road and settling, the question must be showing while the editor is still on top
    // of the navigation.
    ASSERT_NE(alertWithTag(TextEditViewController::goingOnAlertTag), nullptr) << "the editor's question shows";
    EXPECT_TRUE(editorShows()) << "nothing is taken away before the answer";

    // No keeps the editor: its text and changed state must be just as they were before the road.
    answer(0);
    ASSERT_TRUE(editorShows());
    EXPECT_EQ(editor->editTextView()->text(), loaded + typed);
    EXPECT_TRUE(editor->document().isChanged());
    autosave();
    // The side file is looked up through the editor after the road, so after a rename or move it
    // is the one beside the file's new place.
    EXPECT_EQ(QString::fromUtf8(contentsOf(editor->tempFilePath())), loaded + typed)
        << "the side file beside the file, wherever it went: " << editor->tempFilePath().toStdString();
    // For HomeAfterTheFileWentFromOutside the editor still names notes.txt, which was renamed
    // away, so nothing is expected there.
    EXPECT_EQ(QFile::exists(editor->filePath()), GetParam().fileFollowed) << editor->filePath().toStdString();
    // Only the Remove All road has changesFilesFirst false; photo.png must still exist after No.
    if (!GetParam().changesFilesFirst) {
        EXPECT_TRUE(QFile::exists(ListFixtures::pathOf(QStringLiteral("photo.png")))) << "NO removes nothing";
    }
}

TEST_P(TabletRoads, YesLetsTheChangesGoAndTheRoadGoesOn)
{
    start(ui::DeviceProfile::tablet());
    editAndType(GetParam().opened);
    // Taken before the road, because after Yes the editor may be deleted and its path could no
    // longer be asked for.
    const QString sideFile = editor->tempFilePath();
    ASSERT_TRUE(QFile::exists(sideFile));
    GetParam().take(*this);
    settle();
    answer(1);
    EXPECT_FALSE(editorShows());
    // When the editor still lives its current side file is checked, else the one taken before the
    // road; either must be gone.
    EXPECT_FALSE(QFile::exists(editor ? editor->tempFilePath() : sideFile)) << "the user chose to discard";
    if (!GetParam().changesFilesFirst) {
        // After Yes the removal that waited for the answer goes on and takes photo.png too.
        EXPECT_FALSE(QFile::exists(ListFixtures::pathOf(QStringLiteral("photo.png")))) << "then everything goes";
    }
}

INSTANTIATE_TEST_SUITE_P(Tablet, TabletRoads, ::testing::ValuesIn(tabletRoads), roadName);

// A rename or move carries the side file along, and the editor's path follows, so that
// Save writes where the file now is.
TEST_F(UnsavedEditorRoads, TheSideFileAndTheEditorFollowARenameOfTheFile)
{
    start(ui::DeviceProfile::tablet());
    editAndType(inProjects);
    const QString oldSide = editor->tempFilePath();
    ListViewController* list = topList();
    for (const DirectoryElementPtr& element : list->arrayOfSearch())
        element->selected = element->name == QLatin1String("inner.txt");
    list->doReNameFile(QStringLiteral("renamed.txt"));
    settle();
    answer(0);
    const QString renamed = ListFixtures::pathOf(QStringLiteral("Projects/renamed.txt"));
    EXPECT_EQ(editor->filePath(), renamed);
    // The side file is named after the file with a .temp suffix, so renamed.txt gets renamed.temp
    // in the same folder.
    EXPECT_EQ(editor->tempFilePath(), ListFixtures::pathOf(QStringLiteral("Projects/renamed.temp")));
    EXPECT_FALSE(QFile::exists(oldSide)) << "the side file moved, not copied";
    // The record of side files is kept under the file's new path and lists the editor's side file
    // first.
    const QList<SideFileRecord::SideFile> renamedSides = SideFileRecord::sideFilesOf(renamed);
    ASSERT_FALSE(renamedSides.isEmpty());
    EXPECT_EQ(renamedSides.first().path, editor->tempFilePath());
    // Saving writes to the renamed path, and inner.txt must not come back under its old name.
    editor->save(nullptr);
    EXPECT_EQ(QString::fromUtf8(contentsOf(renamed)), loaded + typed);
    EXPECT_FALSE(QFile::exists(ListFixtures::pathOf(QStringLiteral("Projects/inner.txt"))));
}

// Where nobody can answer, the guard writes the text first; when that cannot be done the
// editor stays and says so.
struct BackgroundRoad {
    const char* name;
    // Runs on a phone when true, else on a tablet.
    bool phone;
    // When false, the file's folder is replaced by a file before the app goes to the background,
    // so the side file cannot be written.
    bool writable;
    // A hand-over, else a reload that loses the file's entry (the file went from outside).
    bool handOver;
};

class BackgroundRoads : public UnsavedEditorRoads, public ::testing::WithParamInterface<BackgroundRoad> {};

TEST_P(BackgroundRoads, KeepTheTextInTheSideFileOrKeepTheEditor)
{
    start(GetParam().phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    editAndType(inProjects);
    // Taken before the folder is broken or the file removed, while the editor's path still exists.
    const QString sideFile = editor->tempFilePath();
    if (!GetParam().writable) {
        // An unwritable reload needs no removal: with its folder moved away the file is gone from
        // the list as well.
        breakTheFilesFolder();
    } else if (!GetParam().handOver) {
        // A writable reload loses the file's entry because the file itself is deleted.
        ASSERT_TRUE(QFile::remove(editor->filePath()));
    }
    // The app goes to the background before the road, so no question may be shown.
    ui::Application::shared().enterBackground();
    if (GetParam().handOver) {
        handOver();
    } else {
        // Reloading the list on top, inside Projects, drops the entry of the file the editor was
        // opened on.
        topList()->reloadFolderContents();
        settle();
    }
    EXPECT_EQ(alertWithTag(TextEditViewController::goingOnAlertTag), nullptr) << "nobody is asked";
    // When the text could be written, the side file holds it, it is the only one remembered for
    // the notice, the editor is gone and no failure is reported.
    if (GetParam().writable) {
        EXPECT_EQ(QString::fromUtf8(contentsOf(sideFile)), loaded + typed);
        EXPECT_EQ(UnsavedTextNotice::remembered(), QStringList{sideFile});
        EXPECT_FALSE(editorShows());
        EXPECT_EQ(alertWithTag(TextEditViewController::textNotKeptAlertTag), nullptr);
        return;
    }
    // When it could not, a notice tells so, nothing is remembered, and the editor lives on with
    // its text still changed.
    ASSERT_NE(alertWithTag(TextEditViewController::textNotKeptAlertTag), nullptr) << "it says so";
    EXPECT_TRUE(UnsavedTextNotice::remembered().isEmpty());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->editTextView()->text(), loaded + typed);
    EXPECT_TRUE(editor->document().isChanged());
    // On the phone, or on a tablet reload, the editor stays on top; a tablet hand-over leaves the
    // list's own question waiting for the user.
    if (GetParam().phone || !GetParam().handOver) {
        EXPECT_TRUE(editorShows());
    } else {
        EXPECT_NE(alertWithTag(ListViewController::unsavedEditorAlertTag), nullptr)
            << "the list's question waits for the user";
    }
}

// Fields in order are phone, writable and handOver; the phone is run only with hand-overs.
const BackgroundRoad backgroundRoads[] = {
    {"PhoneHandOverWritable", true, true, true},
    {"PhoneHandOverUnwritable", true, false, true},
    {"TabletHandOverWritable", false, true, true},
    {"TabletHandOverUnwritable", false, false, true},
    {"TabletReloadWritable", false, true, false},
    {"TabletReloadUnwritable", false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Background, BackgroundRoads, ::testing::ValuesIn(backgroundRoads),
                         [](const ::testing::TestParamInfo<BackgroundRoad>& info) { return info.param.name; });

// In the foreground a hand-over asks the editor's question: No keeps the editor and its text, and
// a second hand-over answered Yes lets it go, after which handed.txt is found in the library's
// folder.
TEST_F(UnsavedEditorRoads, OnThePhoneAHandOverAsksAndNoKeepsTheEditor)
{
    start(ui::DeviceProfile::phone());
    editAndType(inProjects);
    handOver();
    answer(0);
    EXPECT_TRUE(editorShows());
    EXPECT_EQ(editor->editTextView()->text(), loaded + typed);
    handOver();
    answer(1);
    EXPECT_FALSE(editorShows());
    EXPECT_TRUE(QFile::exists(ListFixtures::pathOf(QStringLiteral("handed.txt"))));
}

} // namespace
