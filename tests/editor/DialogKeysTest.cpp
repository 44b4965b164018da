// Return and escape at the editor's own dialogs, on either device.
#include "DeviceEditorTestSupport.h"

#include "editor/QuilmetAlertViews.h"
#include "editor/ShowSubViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QPlainTextEdit>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

using ns::StringEncoding;

// An editor on "notes.txt" with one typed character that is not saved.
class EditorDialogKeys : public DeviceEditorTest, public ::testing::WithParamInterface<bool> {
protected:
    // Path of notes.txt as written in SetUp; siblingPath resolves names in the same folder, where
    // Save As and Export would put their files.
    QString path;

    // Each test starts from the text "text!" whose "!" is unsaved, so a save or a cancel can be
    // told apart from nothing happening.
    void SetUp() override
    {
        // The bool parameter picks the device: true runs on the phone profile and false on the
        // tablet, matching the names given at instantiation.
        start(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
        path = writeFile(QStringLiteral("notes.txt"), QByteArray("text"));
        open(path, StringEncoding::UTF8);
        // Caret after the fourth character, the end of "text", so the typed "!" is appended.
        editor->editTextView()->setSelectedRange({4, 0});
        QTest::sendKeyEvent(QTest::Click, textWidget(), Qt::Key_unknown, QStringLiteral("!"), Qt::NoModifier);
        ASSERT_EQ(editor->editTextView()->text(), QStringLiteral("text!"));
    }

    QWidget* textWidget() const { return editor->editTextView()->textWidget(); }
    QString siblingPath(const QString& name) const { return QFileInfo(path).dir().filePath(name); }

    // The Save As dialog with the name typed into its emptied field.
    QuilmetAlertViews* saveAsTyping(const QString& name)
    {
        tapToolBarItem(TextEditViewController::saveAsItemTag);
        // Moves the scheduler's clock on so the dialog opened by the tap exists before it is
        // looked up.
        ns::Scheduler::advance(0.2);
        QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
        if (!dialog)
            return nullptr;
        QLineEdit* field = dialog->fileNameTextField()->lineEdit();
        // The field is cleared first so the typed name replaces whatever name the dialog proposes.
        field->clear();
        QTest::keyClicks(field, name);
        return dialog;
    }

    // A view counts as shown only while it still exists and sits in a window; the QPointer goes
    // null once the view is deleted, so a closed dialog fails either way.
    static bool shows(const QPointer<ui::View>& view) { return view && view->window(); }
};

TEST_P(EditorDialogKeys, ReturnInTheSaveAsDialogSavesUnderTheTypedName)
{
    QuilmetAlertViews* dialog = saveAsTyping(QStringLiteral("copy"));
    ASSERT_NE(dialog, nullptr);
    const QPointer<ui::View> shown = dialog->view();
    ASSERT_TRUE(shows(shown));
    // The key goes to the name field itself, as for a user typing in the dialog.
    QTest::keyClick(dialog->fileNameTextField()->lineEdit(), Qt::Key_Return);
    ns::MainThread::drain();
    settle();
    EXPECT_FALSE(shows(shown));
    // The typed "copy" is expected to come out as copy.txt beside notes.txt, holding the unsaved
    // text.
    QFile copy(siblingPath(QStringLiteral("copy.txt")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << "Return confirmed the name as OK does";
    EXPECT_EQ(copy.readAll(), QByteArray("text!"));
}

TEST_P(EditorDialogKeys, EscapeInTheSaveAsDialogCancelsIt)
{
    QuilmetAlertViews* dialog = saveAsTyping(QStringLiteral("copy"));
    ASSERT_NE(dialog, nullptr);
    const QPointer<ui::View> shown = dialog->view();
    QTest::keyClick(dialog->fileNameTextField()->lineEdit(), Qt::Key_Escape);
    ns::MainThread::drain();
    settle();
    EXPECT_FALSE(shows(shown));
    EXPECT_FALSE(QFile::exists(siblingPath(QStringLiteral("copy.txt"))));
    EXPECT_EQ(editor->editTextView()->text(), QStringLiteral("text!"));
    // Two save points: the text as opened and the typed "!".
    EXPECT_EQ(editor->numberOfSavePoints(), 2) << "still a change to save";
}

// Two ways to export and neither is the obvious one: return chooses none, escape cancels.
TEST_P(EditorDialogKeys, EscapeCancelsTheExportDialogAndReturnChoosesNothing)
{
    tapToolBarItemTitled(ns::localized("Export"));
    settle();
    QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
    ASSERT_NE(dialog, nullptr);
    const QPointer<ui::View> shown = dialog->view();
    ASSERT_TRUE(shows(shown));
    // Keys here go to the text widget behind the dialog; Return must neither close it nor put a
    // line break into the text.
    QTest::keyClick(textWidget(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(shows(shown));
    EXPECT_EQ(editor->editTextView()->text(), QStringLiteral("text!")) << "the key went no further";
    QTest::keyClick(textWidget(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(shows(shown));
    // Neither export format wrote a file beside notes.txt.
    EXPECT_FALSE(QFile::exists(siblingPath(QStringLiteral("notes.pdf"))));
    EXPECT_FALSE(QFile::exists(siblingPath(QStringLiteral("notes.jpg"))));
}

// The statistics pop-up has only OK: return and escape both close it, and neither
// reaches the text behind it.
TEST_P(EditorDialogKeys, ReturnAndEscapeCloseTheStatistics)
{
    // The pop-up is opened afresh for each key, since the first pass is expected to close it.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "return" : "escape");
        tapToolBarItemTitled(ns::localized("Statistics"));
        settle();
        ShowSubViewController* page = editor->showStatisticsView();
        ASSERT_NE(page, nullptr);
        const QPointer<ui::View> shown = page->view();
        ASSERT_TRUE(shows(shown));
        QTest::keyClick(textWidget(), key);
        ns::MainThread::drain();
        settle();
        EXPECT_FALSE(shows(shown));
        // Closing also clears the editor's reference to the statistics page.
        EXPECT_EQ(editor->showStatisticsView(), nullptr);
        EXPECT_EQ(editor->editTextView()->text(), QStringLiteral("text!"));
    }
}

// Test names end in Phone or Tablet after the parameter instead of an index.
INSTANTIATE_TEST_SUITE_P(Devices, EditorDialogKeys, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
