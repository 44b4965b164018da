/*
 * Checks the ways a library file leaves the app. OutgoingCopy makes separate copies for other
 * programs; FreeNameFile copies under a name that is not yet taken; ActivitySheet and
 * DocumentInteraction offer menus; DocumentPreviewController shows a file. Each test has a
 * temporary folder holding a library document, a shown window with a root controller, and a
 * DesktopRecorder whose fields the tests set and read for the clipboard, chosen folder, installed
 * applications, opened files and launches. Sheets are presented on the root, and buttons are
 * clicked at their centre in window coordinates. Handlers and delegates log what they are told,
 * and the tests compare those logs with the files found on disk.
 */
#include "UiTestSupport.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/DocumentInteraction.h"
#include "platform/ui/DocumentInteractionDelegate.h"
#include "platform/ui/DocumentPreviewController.h"
#include "platform/ui/FreeNameFile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/OutgoingCopy.h"
#include "platform/ui/WebView.h"
#include "support/DesktopRecorder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using ui::ActivitySheet;
using ui::OutgoingCopy;

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file compares as empty
    // data.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data)
{
    // Creates any missing parent folders first, so callers can write into fresh subfolders such as
    // Documents/.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

bool isOutgoingCopy(const QString& path)
{
    // The trailing slash keeps a sibling whose name only starts with the folder path, such as
    // folderPath + "-old/x", from counting as an outgoing copy.
    return path.startsWith(OutgoingCopy::folderPath() + QLatin1Char('/'));
}

// A library file and a shown screen to present sheets over, with a recorder for the desktop.
class SheetTest : public ::testing::Test {
protected:
    // QTemporaryDir fills in the XXXXXX part and removes the folder when the fixture is destroyed.
    QTemporaryDir folder{QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("sheets-XXXXXX"))};
    DesktopRecorder desktop;
    std::unique_ptr<ui::Window> window = shownWindow();
    ui::ViewController* root = new ui::ViewController;
    QString document = folder.filePath(QStringLiteral("Documents/notes.txt"));

    void SetUp() override
    {
        writeFile(document, "the library's own notes");
        window->setRootViewController(root);
        // Empties the outgoing folder so copies left by an earlier test cannot satisfy this one.
        OutgoingCopy::prune();
    }

    void press(ui::ChoiceSheet* sheet, const QString& title)
    {
        // Advancing before the lookup lets the presentation finish so the button is laid out.
        // Advancing after the click lets the dismissal and the completion handlers run.
        ns::Scheduler::advance(1);
        ui::Button* button = sheet->buttonTitled(title);
        ASSERT_NE(button, nullptr) << title.toStdString();
        clickWindow(*window, button->convertRectToView(button->bounds(), nullptr).center());
        ns::Scheduler::advance(1);
    }
};

TEST_F(SheetTest, OutgoingCopiesAreTheirOwnFilesUnderTheirOwnNames)
{
    // Two copies of one file get different paths but the same file name, so each copy lives in a
    // place of its own.
    const QString first = OutgoingCopy::make(document);
    const QString second = OutgoingCopy::make(document);
    EXPECT_TRUE(isOutgoingCopy(first));
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("notes.txt"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("notes.txt"));
    EXPECT_EQ(contentsOf(first), "the library's own notes");
    // Writing to a copy must leave the library file as it was.
    writeFile(first, "changed by the other application");
    EXPECT_EQ(contentsOf(document), "the library's own notes");
    EXPECT_TRUE(OutgoingCopy::make(folder.path()).isEmpty()) << "a folder is not copied";
    EXPECT_TRUE(OutgoingCopy::make(folder.filePath(QStringLiteral("missing.txt"))).isEmpty());
}

TEST_F(SheetTest, PruneEmptiesTheOutgoingFolderWithoutFollowingLinks)
{
    const QString copy = OutgoingCopy::make(document);
    const QString outside = folder.filePath(QStringLiteral("outside"));
    writeFile(QDir(outside).filePath(QStringLiteral("keep.txt")), "not ours to remove");
    // Puts links to an outside folder both inside a copy's folder and at the top of the outgoing
    // folder, so prune must remove the links without descending through them.
    ASSERT_TRUE(QFile::link(outside, QFileInfo(copy).absolutePath() + QStringLiteral("/link")));
    ASSERT_TRUE(QFile::link(outside, QDir(OutgoingCopy::folderPath()).filePath(QStringLiteral("top-link"))));
    OutgoingCopy::prune();
    // The filter counts hidden and system entries too, so nothing at all may be left.
    EXPECT_TRUE(QDir(OutgoingCopy::folderPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    EXPECT_EQ(contentsOf(QDir(outside).filePath(QStringLiteral("keep.txt"))), "not ours to remove");
    EXPECT_EQ(contentsOf(document), "the library's own notes");
}

TEST_F(SheetTest, FreeNameCopyIsWholeAndLeavesNothingWhenItFails)
{
    // A little over 3 MiB, filled with a byte pattern that changes along the file, so a short or
    // misordered copy would not compare equal.
    QByteArray big(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 31);
    const QString source = folder.filePath(QStringLiteral("big.bin"));
    writeFile(source, big);
    const QString target = folder.filePath(QStringLiteral("copies"));
    const QString copied = ui::FreeNameFile::copy(source, target, QStringLiteral("big.bin"));
    EXPECT_EQ(contentsOf(copied), big);
    // A missing source gives an empty path, and the check below shows it leaves no partial or
    // hidden file in the target.
    EXPECT_TRUE(ui::FreeNameFile::copy(folder.filePath(QStringLiteral("none")), target, QStringLiteral("none")).isEmpty());
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), (QStringList{"big.bin"}));
}

// A share sheet of a library file and a message, answered into a log.
class ActivitySheetTest : public SheetTest {
protected:
    // One text message and one file URL to share.
    ActivitySheet* sheet = new ActivitySheet(QStringLiteral("Share by Quilmet"), {}, {QUrl::fromLocalFile(document)});
    QStringList answers;

    void SetUp() override
    {
        SheetTest::SetUp();
        // Folds each answer into one string: a null type becomes "cancelled" and the flag becomes
        // ":done" or ":not done", e.g. "ui.activity.copyToPasteboard:done".
        sheet->setCompletionWithItemsHandler([this](const QString& type, bool completed) {
            answers.append((type.isNull() ? QStringLiteral("cancelled") : type) + (completed ? QStringLiteral(":done") : QStringLiteral(":not done")));
        });
    }

    void show() { root->presentViewController(sheet, true); }
};

TEST_F(ActivitySheetTest, OffersWhatFitsAndLeavesThePresenterOnScreen)
{
    EXPECT_EQ(sheet->activityTypes(), (QStringList{ActivitySheet::activityTypeCopyToPasteboard, ActivitySheet::activityTypeSaveToFolder,
                                                   ActivitySheet::activityTypeOpenWithDefaultApplication}));
    // Excluding saving and clearing the default application's name leaves only copying, so the
    // open-with-default choice depends on that name being known.
    sheet->setExcludedActivityTypes({ActivitySheet::activityTypeSaveToFolder});
    desktop.defaultApplicationName.clear();
    EXPECT_EQ(sheet->activityTypes(), (QStringList{ActivitySheet::activityTypeCopyToPasteboard}));
    show();
    ns::Scheduler::advance(1);
    // The sheet is shown over the root without making the root disappear.
    EXPECT_EQ(root->appearState(), ui::ViewController::AppearState::Appeared) << "the screen beneath stays";
    // Only the offered activities are listed; the Cancel button that press finds elsewhere is not
    // among these titles.
    EXPECT_EQ(sheet->choiceTitles(), (QStringList{"Copy"}));
}

TEST_F(ActivitySheetTest, CopyPutsAnOutgoingCopyAndTheMessageOnTheClipboard)
{
    show();
    press(sheet, QStringLiteral("Copy"));
    EXPECT_EQ(answers, (QStringList{"ui.activity.copyToPasteboard:done"}));
    // The message goes to the clipboard as text and the file as the URL of an outgoing copy, never
    // the library file itself.
    EXPECT_EQ(desktop.clipboardText, QStringLiteral("Share by Quilmet"));
    ASSERT_EQ(desktop.clipboardUrls.size(), 1);
    EXPECT_TRUE(isOutgoingCopy(desktop.clipboardUrls.first().toLocalFile()));
    EXPECT_EQ(contentsOf(desktop.clipboardUrls.first().toLocalFile()), "the library's own notes");
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ActivitySheetTest, SaveToFolderNeverWritesOverAFile)
{
    const QString chosen = folder.filePath(QStringLiteral("chosen"));
    // A notes.txt already in the chosen folder forces the save onto the next free name.
    writeFile(QDir(chosen).filePath(QStringLiteral("notes.txt")), "already there");
    desktop.chosenFolder = chosen;
    show();
    press(sheet, QStringLiteral("Save to Folder…"));
    EXPECT_EQ(answers, (QStringList{"ui.activity.saveToFolder:done"}));
    EXPECT_EQ(desktop.folderDialogs.size(), 1);
    EXPECT_EQ(contentsOf(QDir(chosen).filePath(QStringLiteral("notes.txt"))), "already there");
    // The free name adds "(1)" before the extension, and the existing file keeps its contents.
    EXPECT_EQ(contentsOf(QDir(chosen).filePath(QStringLiteral("notes(1).txt"))), "the library's own notes");
}

TEST_F(ActivitySheetTest, CancelledFolderDialogSavesNothing)
{
    show();
    // desktop.chosenFolder is left as the fixture set it, which this test treats as a cancelled
    // dialog: the answer is "not done".
    press(sheet, QStringLiteral("Save to Folder…"));
    EXPECT_EQ(answers, (QStringList{"ui.activity.saveToFolder:not done"}));
}

TEST_F(ActivitySheetTest, DefaultApplicationGetsAnOutgoingCopy)
{
    show();
    press(sheet, QStringLiteral("Open with Default Application"));
    EXPECT_EQ(answers, (QStringList{"ui.activity.openWithDefaultApplication:done"}));
    ASSERT_EQ(desktop.openedFiles.size(), 1);
    EXPECT_TRUE(isOutgoingCopy(desktop.openedFiles.first()));
    // The outgoing copy is not under the container's temporary path.
    EXPECT_FALSE(desktop.openedFiles.first().startsWith(ns::Container::temporaryPath() + QLatin1Char('/')));
}

TEST_F(ActivitySheetTest, CancelAndATapBesideTheSheetBothCancel)
{
    show();
    press(sheet, QStringLiteral("Cancel"));
    EXPECT_EQ(answers, (QStringList{"cancelled:not done"}));

    // A second sheet with no items, whose handler logs only the type.
    auto* second = new ActivitySheet(QStringLiteral("again"), {}, {});
    second->setCompletionWithItemsHandler([this](const QString& type, bool) { answers.append(type.isNull() ? QStringLiteral("cancelled") : type); });
    root->presentViewController(second, true);
    ns::Scheduler::advance(1);
    // (187,60) lies on the window but beside the sheet; clicking there cancels just as the Cancel
    // button does.
    clickWindow(*window, QPointF(187, 60));
    ns::Scheduler::advance(1);
    EXPECT_EQ(answers.last(), QStringLiteral("cancelled"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(desktop.openedFiles.isEmpty());
}

// Writes down what an open-in menu tells, and presents previews from the screen.
class InteractionLog : public ui::DocumentInteractionDelegate {
public:
    QStringList events;
    // While this is null the interaction has nowhere to present a preview, so the menu offers no
    // Preview choice.
    ui::ViewController* presenter = nullptr;

    ui::ViewController* documentInteractionViewControllerForPreview(ui::DocumentInteraction&) override { return presenter; }
    void documentInteractionDidDismissOpenInMenu(ui::DocumentInteraction&) override { events.append(QStringLiteral("dismissed")); }
    void documentInteractionWillBeginSendingToApplication(ui::DocumentInteraction&, const QString& app) override
    {
        events.append(QStringLiteral("willBegin:") + app);
    }
    void documentInteractionDidEndSendingToApplication(ui::DocumentInteraction&, const QString& app) override
    {
        events.append(QStringLiteral("didEnd:") + app);
    }
    void documentInteractionDidEndPreview(ui::DocumentInteraction&) override { events.append(QStringLiteral("previewEnded")); }
};

class DocumentInteractionTest : public SheetTest {
protected:
    ui::DocumentInteraction interaction{QUrl::fromLocalFile(document)};
    InteractionLog log;

    void SetUp() override
    {
        SheetTest::SetUp();
        interaction.setDelegate(&log);
    }

    // Null when nothing is presented or the presented controller is not a ChoiceSheet.
    ui::ChoiceSheet* menu() { return qobject_cast<ui::ChoiceSheet*>(root->presentedViewController()); }
};

TEST_F(DocumentInteractionTest, OpenInGivesTheChosenApplicationAnOutgoingCopy)
{
    // An entry is a desktop id and a display name; "Viewer" comes first in the menu because the
    // recorder already lists it before this append.
    desktop.applications.append({QStringLiteral("org.example.Reader.desktop"), QStringLiteral("Reader")});
    ASSERT_TRUE(interaction.presentOpenInMenuFromRect(QRectF(0, 618, 375, 49), root->view(), true));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->choiceTitles(), (QStringList{"Open with Viewer", "Open with Reader"}))
        << "no preview without a presenter";
    press(menu(), QStringLiteral("Open with Reader"));
    // The menu's dismissal comes before the sending callbacks, and the application is named by its
    // desktop id.
    EXPECT_EQ(log.events, (QStringList{"dismissed", "willBegin:org.example.Reader.desktop", "didEnd:org.example.Reader.desktop"}));
    ASSERT_EQ(desktop.launches.size(), 1);
    // Each launch pairs the application id with the file path it was given.
    EXPECT_EQ(desktop.launches.first().first, QStringLiteral("org.example.Reader.desktop"));
    EXPECT_TRUE(isOutgoingCopy(desktop.launches.first().second));
    EXPECT_FALSE(interaction.isMenuShown());
}

TEST_F(DocumentInteractionTest, CancelledMenuOnlyTellsItsDismissal)
{
    // An empty source rectangle still presents the menu.
    ASSERT_TRUE(interaction.presentOpenInMenuFromRect(QRectF(), root->view(), true));
    press(menu(), QStringLiteral("Cancel"));
    EXPECT_EQ(log.events, (QStringList{"dismissed"}));
    EXPECT_TRUE(desktop.launches.isEmpty());
}

TEST_F(DocumentInteractionTest, NoApplicationMeansNoMenu)
{
    // The installed list is saved so it can be put back for the missing-file check below.
    const QList<ui::DesktopApplication> installed = desktop.applications;
    desktop.applications.clear();
    // With no applications there is nothing to offer, so no menu is presented and the call returns
    // false.
    EXPECT_FALSE(interaction.presentOpenInMenuFromRect(QRectF(), root->view(), true));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    ui::DocumentInteraction missing(QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.txt"))));
    desktop.applications = installed;
    // A file that does not exist gets no menu even though applications are installed.
    EXPECT_FALSE(missing.presentOpenInMenuFromRect(QRectF(), root->view(), true));
}

TEST_F(DocumentInteractionTest, PreviewShowsTheFileInAWebViewUntilDone)
{
    // With a presenter the menu also offers Preview.
    log.presenter = root;
    ASSERT_TRUE(interaction.presentOpenInMenuFromRect(QRectF(), root->view(), true));
    press(menu(), QStringLiteral("Preview"));
    auto* navigation = qobject_cast<ui::NavigationController*>(root->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    auto* preview = qobject_cast<ui::DocumentPreviewController*>(navigation->topViewController());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->title(), QStringLiteral("notes.txt"));
    EXPECT_EQ(preview->webView()->displayedText(), QStringLiteral("the library's own notes"));
    EXPECT_TRUE(preview->failureLabel()->isHidden());
    // The navigation bar's right button ends the preview; advancing lets the dismissal finish
    // before the log is read.
    preview->navigationItem()->rightBarButtonItem()->trigger();
    ns::Scheduler::advance(1);
    EXPECT_EQ(log.events, (QStringList{"dismissed", "previewEnded"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(DocumentInteractionTest, PreviewSaysWhatItCannotShow)
{
    log.presenter = root;
    writeFile(folder.filePath(QStringLiteral("report.docx")), "PK");
    ui::DocumentInteraction office(QUrl::fromLocalFile(folder.filePath(QStringLiteral("report.docx"))));
    office.setDelegate(&log);
    // A type the web view cannot show is refused before anything is presented.
    EXPECT_FALSE(office.presentPreviewAnimated(true)) << "a type the web view cannot show";

    writeFile(folder.filePath(QStringLiteral("broken.pdf")), "%PDF- nothing more");
    ui::DocumentPreviewController broken(QUrl::fromLocalFile(folder.filePath(QStringLiteral("broken.pdf"))), {});
    // Reading view() builds the controller's view; advancing by 0 runs the queued load, which
    // fails for this file and shows the failure label.
    broken.view();
    ns::Scheduler::advance(0);
    EXPECT_FALSE(broken.failureLabel()->isHidden());
}

} // namespace
