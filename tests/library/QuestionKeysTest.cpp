// Return and escape at every question of the app that would discard, delete or replace
// something: each answers the safe button, on either device, and nothing is lost.
#include "EditingAppFixture.h"

#include "ListTestSupport.h"

#include "app/LeftViewBiz.h"
#include "app/StaticObjects.h"
#include "editor/QuilmetAlertViews.h"
#include "editor/TextEditViewController.h"
#include "kit/ORVAToolBarItem.h"
#include "library/ListViewController.h"
#include "library/SettingsTableViewCell.h"
#include "library/SettingsViewController.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

namespace {

// The questions that would discard, delete or replace something. ask() maps each one to the alert
// tag it expects.
enum class Question { LeaveEditor, CloseWindow, HandOver, TapAnotherRow, RemoveAll, DeleteTicked, DeleteSwiped, SaveAsReplace };

struct QuestionCase {
    const char* name;
    Question question;
    bool inEditor;  // asked over an editor that holds typed text
};

// The eight cases. Those marked inEditor first open notes.txt and type into it, so the question is
// asked over unsaved text.
const QuestionCase questions[] = {
    {"LeaveEditor", Question::LeaveEditor, true},
    {"CloseWindow", Question::CloseWindow, true},
    {"HandOver", Question::HandOver, true},
    {"TapAnotherRow", Question::TapAnotherRow, true},
    {"RemoveAll", Question::RemoveAll, false},
    {"DeleteTicked", Question::DeleteTicked, false},
    {"DeleteSwiped", Question::DeleteSwiped, false},
    {"SaveAsReplace", Question::SaveAsReplace, true},
};

// Appended to the editor's text. The check at the end looks for it with endsWith, so the typed
// text must survive the answer.
const QString typed = QStringLiteral(" typed");

// Every file below the Documents folder, the Trash's too, with its bytes; not the
// temporary file of an atomic write that a worker may have in hand.
QMap<QString, QByteArray> libraryFiles()
{
    QMap<QString, QByteArray> files;
    // Hidden and System are included, so dot files and the Trash are snapshotted too. The walk
    // goes into every subfolder.
    QDirIterator walk(ListFixtures::root(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        QFile file(walk.next());
        if (walk.fileName().startsWith(QLatin1String(".quilmet-save-")))
            continue;
        // Keys are full paths, because QFile keeps the path it was built with. A file that cannot
        // be opened is stored as a marker, so the comparison still covers it.
        files.insert(file.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

using KeysCase = std::tuple<ui::DeviceProfile, QuestionCase, Qt::Key>;

class QuestionKeys : public EditingAppFixture, public ::testing::WithParamInterface<KeysCase> {
protected:
    // The parameter tuple holds the device profile, the question case and the key, in that order.
    const QuestionCase& question() const { return std::get<1>(GetParam()); }
    Qt::Key key() const { return std::get<2>(GetParam()); }

    void SetUp() override
    {
        start(std::get<0>(GetParam()));
        // HandOver writes into this temporary folder, so it must exist.
        ASSERT_TRUE(handed.isValid());
        // other.txt is the file that Save As tries to replace. It is in the snapshot, so any
        // overwrite shows as a changed value.
        ListFixtures::write(QStringLiteral("other.txt"), "other's own");
    }

    static ui::AlertView* showingQuestion()
    {
        const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
        return panels.isEmpty() ? nullptr : qobject_cast<ui::AlertView*>(panels.last());
    }

    // Brings the question up as a user does; answers the tag it has.
    qint64 ask()
    {
        // Each branch brings its question up and returns the tag the showing alert must carry. The
        // final -1 is reached only for a value outside the enum.
        switch (question().question) {
        case Question::LeaveEditor:
            clickLeave();
            return TextEditViewController::modifiedAlertTag;
        case Question::CloseWindow:
            delegate->window()->close();
            settle();
            return TextEditViewController::goingOnAlertTag;
        case Question::HandOver:
            return handOver();
        case Question::TapAnotherRow:
            open(QStringLiteral("Text.md"));
            return ListViewController::unsavedEditorAlertTag;
        case Question::RemoveAll:
            removeAll();
            return SettingsViewController::removeAllDataTag;
        case Question::DeleteTicked:
            rootList()->edit();
            settle();
            tick(QStringLiteral("notes.txt"));
            click(barItem("Delete", true));
            settle();
            return ListViewController::deleteFilesAlertTag;
        case Question::DeleteSwiped:
            // Commits a delete on the notes.txt row, found by name, as a swipe would, without any
            // touch.
            rootList()->commitEditingStyle(*rootList()->tableViewCenter(), ui::TableViewCell::EditingStyle::Delete,
                                           ui::IndexPath(int(rowNames(rootList()).indexOf(QStringLiteral("notes.txt"))), 0));
            settle();
            return ListViewController::deleteOneFileAlertTag;
        case Question::SaveAsReplace:
            saveAsOntoAnotherFile();
            return TextEditViewController::overwriteAlertTag;
        }
        return -1;
    }

    // A phone asks before its editor goes; a tablet shows the file handed over, and its
    // list asks before the contents pane changes.
    qint64 handOver()
    {
        const QString path = handed.filePath(QStringLiteral("handed.txt"));
        QFile file(path);
        // write() must report 12 bytes, the length of "from outside".
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("from outside") == 12);
        file.close();
        EXPECT_TRUE(ui::Application::shared().openFile(path));
        settle();
        // The expected tag depends on the device, as the comment above this method describes.
        return onPhone() ? TextEditViewController::goingOnAlertTag : ListViewController::unsavedEditorAlertTag;
    }

    void removeAll()
    {
        // A phone opens settings from the list's menu, a tablet from LeftViewBiz, and both are
        // then read back from StaticObjects.
        if (onPhone())
            rootList()->settings();
        else
            LeftViewBiz::setting();
        settle();
        auto* settings =
            qobject_cast<SettingsViewController*>(StaticObjects::shareCurrentStaticObjects()->viewControllerSetting());
        ASSERT_NE(settings, nullptr);
        ui::TableView* table = settings->tableForSettings();
        // Scans the rows for the Remove All title and selects that row through the table delegate
        // call. If no row has that title, it records a failure.
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto* cell = qobject_cast<SettingsTableViewCell*>(table->cellForRowAtIndexPath(ui::IndexPath(row, 0)));
            if (cell && cell->labelTitle()->text() == QStringLiteral("Remove All Local Files")) {
                settings->didSelectRowAtIndexPath(*table, ui::IndexPath(row, 0));
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no Remove All row";
    }

    // Save As with the name of another file of the folder, confirmed with return.
    void saveAsOntoAnotherFile()
    {
        // Opens Save As from the editor's toolbar, empties the dialog's name field, types other
        // and confirms with Return, which brings up the replace question.
        clickEditorToolBarItem(TextEditViewController::saveAsItemTag);
        QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
        ASSERT_NE(dialog, nullptr);
        QLineEdit* field = dialog->fileNameTextField()->lineEdit();
        field->clear();
        QTest::keyClicks(field, QStringLiteral("other"));
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

    QTemporaryDir handed;
};

TEST_P(QuestionKeys, AnswerTheSafeButtonAndLoseNothing)
{
    // This question needs a list beside the editor, so it is skipped on a phone.
    if (question().question == Question::TapAnotherRow && onPhone())
        GTEST_SKIP() << "a phone shows no list beside its editor";
    if (question().inEditor) {
        ASSERT_NE(edit(QStringLiteral("notes.txt")), nullptr);
        typeInEditor(typed);
        // Pending writes are settled before the snapshot, so an autosave already under way does
        // not count as a change caused by the key.
        settleWrites();
    }
    const QMap<QString, QByteArray> before = libraryFiles();

    const qint64 tag = ask();
    ui::AlertView* alert = showingQuestion();
    ASSERT_NE(alert, nullptr) << "the question shows";
    ASSERT_EQ(alert->tag(), tag);
    ASSERT_GE(alert->cancelButtonIndex(), 0);
    // A cancel button must exist and be the default, so both Return and Escape are expected to
    // land on the same safe button.
    EXPECT_EQ(alert->defaultButtonIndex(), alert->cancelButtonIndex()) << "the safe answer is the bold one";
    press(key());
    // The main thread's queue is drained and writes settled, so whatever the answer started has
    // finished before the files are compared.
    ns::MainThread::drain();
    settleWrites();

    EXPECT_EQ(showingQuestion(), nullptr) << "the key answered the question";
    // The editor's side file may have been written again since, with all that was typed.
    const QByteArray sideText = editor() ? editor()->editTextView()->text().toUtf8() : QByteArray();
    const QMap<QString, QByteArray> after = libraryFiles();
    for (auto file = before.cbegin(); file != before.cend(); ++file) {
        // A file that vanished reads as "<gone>", so it fails the equality check. Only files
        // present before are checked; new files are not.
        const QByteArray now = after.value(file.key(), "<gone>");
        // A changed .temp file passes only when its bytes are exactly the editor's current text.
        if (file.key().endsWith(QLatin1String(".temp")) && now == sideText)
            continue;
        EXPECT_EQ(now, file.value()) << file.key().toStdString() << " (the editor holds " << sideText.toStdString() << ")";
    }
    // Answering, the CloseWindow case included, must not make the app quit.
    EXPECT_FALSE(exited);
    if (question().inEditor) {
        ASSERT_NE(editor(), nullptr) << "the editor is still there";
        EXPECT_EQ(contentsNavigation()->topViewController(), editor()) << "and still shows";
        EXPECT_TRUE(editor()->editTextView()->text().endsWith(typed)) << "with what was typed";
        // More than one save point means the typed change is still waiting to be saved.
        EXPECT_GT(editor()->numberOfSavePoints(), 1) << "still a change to save";
    }
}

std::string caseName(const ::testing::TestParamInfo<KeysCase>& info)
{
    // Joins device, question and key into a case name such as phone_DeleteTicked_Escape.
    return std::get<0>(info.param).name().toStdString() + "_" + std::get<1>(info.param).name + "_"
        + (std::get<2>(info.param) == Qt::Key_Escape ? "Escape" : "Return");
}

// Every device profile is crossed with all eight questions and both keys.
INSTANTIATE_TEST_SUITE_P(Questions, QuestionKeys,
                         ::testing::Combine(LibraryAppFixture::bothDevices(), ::testing::ValuesIn(questions),
                                            ::testing::Values(Qt::Key_Return, Qt::Key_Escape)),
                         caseName);

} // namespace
