/*
 * Checks the editor's Export action: the dialog it opens, the PDF and JPG exports that run on a
 * worker behind a "Please wait" overlay, the alert and list highlight that report the result, and
 * what is left on disk. openNotes opens a UTF-8 file, openDialog taps the Export item, and
 * exportAs taps a kind and advances the scheduler by the overlay's fade before waiting for the
 * export to end. Further tests cover free names for repeated exports, names that are not UTF-8,
 * exports that write nothing, an editor deleted mid-export and a full disk.
 */
#include "EditorTestSupport.h"

#include "editor/QuilmetAlertViews.h"
#include "editor/TextExporter.h"
#include "kit/ORVALoadingView.h"
#include "kit/ORVAToolBarItem.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "support/FullFileSystem.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

using ns::StringEncoding;

class ExportTest : public EditorTest {
protected:
    TextEditViewController* openNotes(const QString& text)
    {
        // notes.txt in the test folder, opened with the given text as UTF-8.
        return openText(pathOf(QStringLiteral("notes.txt")), text, encodeObjOf(StringEncoding::UTF8));
    }

    // The items of Export and Statistics carry no tag: found by their caption.
    void tapExport()
    {
        // The first item whose bottom caption equals the localized "Export" is tapped and the
        // helper returns; with none, FAIL ends the test.
        for (ORVAToolBarItem* item : editor()->orvaToolBar()->findChildren<ORVAToolBarItem*>()) {
            if (item->labelBottomTitle()->text() == localized("Export"))
                return tap(item->buttonClickable());
        }
        FAIL() << "no Export item";
    }

    QuilmetAlertViews* openDialog()
    {
        tapExport();
        settle();
        // Null when no operation dialog is current after the tap has settled.
        return QuilmetAlertViews::currentOperationDialog();
    }

    // Chooses the kind in the dialog and lets the export run once the overlay shows.
    void exportAs(qint64 buttonTag)
    {
        QuilmetAlertViews* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        // Only the PDF tag picks the PDF button; any other tag picks JPG.
        tap(buttonTag == QuilmetAlertViews::exportToPdfTag ? dialog->buttonExport2PDF() : dialog->buttonExport2JPG());
        // The export starts only once the overlay has faded in, so the clock is moved on by the
        // whole fade.
        ns::Scheduler::advance(ORVALoadingView::fadeSeconds);
        // Pumps the main loop until the editor reports no export running; a false return fails the
        // test.
        ASSERT_TRUE(ns::MainThread::waitUntil([this] { return !editor()->isExporting(); }));
    }

    // Hidden files are included and the list is sorted by name, so it compares stably against an
    // expected list.
    QStringList filesOfFolder() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    static QString successMessage(const QString& fileName)
    {
        // The localized success text with its "%@" placeholder replaced by the file name, such as
        // notes.pdf.
        return localized("ExportSuccess").replace(QStringLiteral("%@"), fileName);
    }
};

TEST_F(ExportTest, ExportOpensItsDialogOverTheScreen)
{
    openNotes(QStringLiteral("some text"));
    QuilmetAlertViews* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog sits on the navigation controller's view, showing its export part and not its
    // save-as part.
    EXPECT_EQ(dialog->view()->superview(), navigation()->view());
    EXPECT_EQ(dialog->view()->tag(), QuilmetAlertViews::viewTag);
    EXPECT_EQ(dialog->viewForExport2()->superview(), dialog->view());
    EXPECT_EQ(dialog->viewForSaveAs()->superview(), nullptr);
    EXPECT_EQ(dialog->labelTitle_export()->text(), localized("OperationExportTitleKey"));
    EXPECT_EQ(dialog->buttonExport2PDF()->currentTitle(), localized("Export To PDF"));
    EXPECT_EQ(dialog->buttonExport2JPG()->currentTitle(), localized("Export To JPG"));
    EXPECT_FALSE(editor()->editTextView()->isFirstResponder()) << "the keyboard would cover the dialog";
    grab(QStringLiteral("editor-phone-export"));
    // Cancel removes the dialog at once and nothing is written to the folder.
    tap(dialog->buttonCancel_export());
    EXPECT_EQ(navigation()->view()->viewWithTag(QuilmetAlertViews::viewTag), nullptr);
    settle();
    EXPECT_EQ(filesOfFolder(), QStringList());
}

// The export waits for "Please wait" to show, is written off the main thread, and is
// told once the main loop takes its result: the screen answers meanwhile.
TEST_F(ExportTest, TheExportRunsOnAWorkerBehindPleaseWait)
{
    // Both kinds run in one test; each pass opens the notes again and ends with its alert
    // dismissed, so the next pass starts with none showing.
    for (const qint64 button : {QuilmetAlertViews::exportToPdfTag, QuilmetAlertViews::exportToJpgTag}) {
        const QString name = button == QuilmetAlertViews::exportToPdfTag ? QStringLiteral("notes.pdf")
                                                                         : QStringLiteral("notes.jpg");
        openNotes(QStringLiteral("some text"));
        QuilmetAlertViews* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        tap(button == QuilmetAlertViews::exportToPdfTag ? dialog->buttonExport2PDF() : dialog->buttonExport2JPG());
        // Tapping a kind removes the dialog at once, and the overlay appears on the editor's view.
        EXPECT_EQ(navigation()->view()->viewWithTag(QuilmetAlertViews::viewTag), nullptr);
        ui::View* overlay = ORVALoadingView::currentLoadingView();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->superview(), editor()->view());
        EXPECT_EQ(qobject_cast<ui::Label*>(overlay->viewWithTag(ORVALoadingView::titleTag))->text(),
                  localized("Please wait"));
        // Half the fade: the file must not exist yet.
        ns::Scheduler::advance(ORVALoadingView::fadeSeconds / 2);
        EXPECT_FALSE(QFile::exists(pathOf(name))) << "nothing is written before the overlay shows";

        // After the full fade the export is running, yet the success alert waits until the main
        // loop takes the result.
        ns::Scheduler::advance(ORVALoadingView::fadeSeconds / 2);
        EXPECT_TRUE(editor()->isExporting());
        EXPECT_EQ(showingAlert(successMessage(name)), nullptr) << "the result waits for the main loop";
        EXPECT_NE(ORVALoadingView::currentLoadingView(), nullptr);

        // Once the wait ends the file exists, the alert shows and the file list highlights the
        // written name.
        ASSERT_TRUE(ns::MainThread::waitUntil([this] { return !editor()->isExporting(); }));
        EXPECT_TRUE(QFile::exists(pathOf(name)));
        ui::AlertView* alert = showingAlert(successMessage(name));
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(calls().highlights.last(), name);
        settle();
        grab(QStringLiteral("editor-phone-export-done"));
        // The overlay is gone after the alert appears and the screen settles.
        EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
        alert->dismissWithClickedButtonIndex(0, false);
        settle();
    }
}

// An editor that goes while its export runs takes the worker down with it: nothing is
// told afterwards.
TEST_F(ExportTest, AnEditorClosedDuringTheExportTellsNothing)
{
    // 3000 lines give the worker enough to write that the export is still running at the assertion
    // below.
    openNotes(QStringList(3000, QStringLiteral("a line of the notes")).join(u'\n'));
    QuilmetAlertViews* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    tap(dialog->buttonExport2PDF());
    ns::Scheduler::advance(ORVALoadingView::fadeSeconds);
    ASSERT_TRUE(editor()->isExporting());
    // Deleting the editor mid-export and then draining the main thread must produce neither an
    // alert nor a highlight.
    delete editor();
    ns::MainThread::drain();
    EXPECT_EQ(showingAlert(successMessage(QStringLiteral("notes.pdf"))), nullptr);
    EXPECT_TRUE(calls().highlights.isEmpty());
}

// Each export takes the next free name, and the list highlights the file it wrote.
TEST_F(ExportTest, ExportsWriteBesideTheFileUnderFreeNames)
{
    // For each kind: the three names expected in turn and the leading bytes each file must start
    // with.
    const struct {
        qint64 button;
        QStringList names;
        QByteArray magic;
    } kinds[] = {
        {QuilmetAlertViews::exportToPdfTag,
         {QStringLiteral("notes.pdf"), QStringLiteral("notes(0).pdf"), QStringLiteral("notes(1).pdf")},
         "%PDF-"},
        {QuilmetAlertViews::exportToJpgTag,
         {QStringLiteral("notes.jpg"), QStringLiteral("notes(0).jpg"), QStringLiteral("notes(1).jpg")},
         "\x89PNG\r\n\x1a\n"},
    };
    openNotes(QStringLiteral("one line\nand another"));
    for (const auto& kind : kinds) {
        for (const QString& name : kind.names) {
            // Each export takes the next free name: with notes.pdf present the next is
            // notes(0).pdf, then notes(1).pdf.
            exportAs(kind.button);
            ui::AlertView* alert = showingAlert(successMessage(name));
            ASSERT_NE(alert, nullptr) << name.toStdString();
            alert->dismissWithClickedButtonIndex(0, false);
            EXPECT_TRUE(readFile(pathOf(name)).startsWith(kind.magic)) << name.toStdString();
            EXPECT_EQ(calls().highlights.last(), name);
            // The editor's operation index is back at its ended value after each export.
            EXPECT_EQ(editor()->operationTypeIndex(), TextEditViewController::operationEndedIndex);
            settle();
        }
    }
    // Six reloads in all: one per export, two kinds times three names.
    EXPECT_EQ(calls().reloads.size(), 6);
}

// A name that is not UTF-8 keeps its bytes: the export sits beside it under the same bytes.
TEST_F(ExportTest, ANameThatIsNotUtf8KeepsItsBytes)
{
    // The folder as bytes, so a name holding a lone 0xE9 byte, invalid as UTF-8, can be built from
    // them.
    const QByteArray folderBytes = ns::PathString::fileSystemPath(folder());
    openText(ns::PathString::fromFileSystemPath(folderBytes + "/caf\xe9.txt"), QStringLiteral("text"),
             encodeObjOf(StringEncoding::UTF8));
    exportAs(QuilmetAlertViews::exportToPdfTag);
    struct stat info {};
    // stat at the raw bytes proves a regular file exists beside the text file under the same byte
    // name.
    EXPECT_EQ(::stat((folderBytes + "/caf\xe9.pdf").constData(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // The highlighted name, turned back into bytes, must be the PDF's raw name.
    EXPECT_EQ(ns::PathString::fileSystemPath(calls().highlights.value(0)), QByteArray("caf\xe9.pdf"));
    // The alert names the file by PathString::displayName of its QString form, not by its raw
    // bytes.
    EXPECT_NE(showingAlert(successMessage(ns::PathString::displayName(QStringLiteral("caf") + QChar(0xDCE9)
                                                                     + QStringLiteral(".pdf")))),
              nullptr);
}

// Nothing written is told as such, and nothing is highlighted.
TEST_F(ExportTest, AnExportThatWritesNothingSaysSo)
{
    // 2000 lines make an image too tall to export; the text below ends in an unpaired UTF-16
    // surrogate, which cannot be encoded, so the PDF export fails.
    const QString tooTall = QStringList(2000, QStringLiteral("line")).join(u'\n');
    const struct {
        QString text;
        qint64 button;
        const char* message;
    } cases[] = {
        {QStringLiteral("broken ") + QChar(0xD800), QuilmetAlertViews::exportToPdfTag, "ExportFailed"},
        {tooTall, QuilmetAlertViews::exportToJpgTag, "ExportImageFailed"},
    };
    for (const auto& entry : cases) {
        openNotes(entry.text);
        exportAs(entry.button);
        ui::AlertView* alert = showingAlert(localized(entry.message));
        ASSERT_NE(alert, nullptr) << entry.message;
        // The failure shows exactly one modal panel.
        EXPECT_EQ(ui::ModalPanel::showingPanels().size(), 1) << "one alert only";
        alert->dismissWithClickedButtonIndex(0, false);
        // No file remains in the folder and nothing is highlighted.
        EXPECT_EQ(filesOfFolder(), QStringList());
        EXPECT_TRUE(calls().highlights.isEmpty());
        settle();
    }
}

TEST_F(ExportTest, AFullDiskIsAFailedExportWithNothingLeftBehind)
{
    // A temporary folder under the container's temporary path serves as the mount point; the test
    // is skipped, with the reason given, when the disk cannot be mounted.
    QTemporaryDir mountPoint(ns::Container::temporaryPath() + QStringLiteral("/fullXXXXXX"));
    const FullFileSystem disk(mountPoint.path());
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    openText(disk.path() + QStringLiteral("/notes.txt"), QStringList(500, QStringLiteral("some text")).join(u'\n'),
             encodeObjOf(StringEncoding::UTF8));
    // The disk is filled only after the notes are open, so both exports then run out of space.
    disk.fill();
    for (qint64 button : {QuilmetAlertViews::exportToPdfTag, QuilmetAlertViews::exportToJpgTag}) {
        exportAs(button);
        ui::AlertView* alert = showingAlert(localized("ExportFailed"));
        ASSERT_NE(alert, nullptr);
        alert->dismissWithClickedButtonIndex(0, false);
        settle();
    }
    // Only the entry named filler may remain: no export file and no hidden temporary.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
    EXPECT_TRUE(calls().highlights.isEmpty());
}

} // namespace
