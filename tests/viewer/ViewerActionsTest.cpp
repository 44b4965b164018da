// The viewer's bars and what their buttons do: the tool bar's layouts, print, mail,
// the photo album, the temporary copies, the encodings, Edit's presence and the
// tablet's full screen.
#include "ViewerTestSupport.h"

#include "app/FileManage.h"
#include "app/MainViewBiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "app/hooks/ReviewHooks.h"
#include "encoding/PickEncodingOperation.h"
#include "kit/ORVALoadingView.h"
#include "kit/ORVAOpenIn.h"
#include "kit/ORVASharing.h"
#include "kit/ORVAToolBarItem.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ChoiceSheet.h"
#include "platform/ui/DocumentInteraction.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/PrintController.h"
#include "platform/ui/SystemDesktop.h"
#include "support/DesktopRecorder.h"
#include "support/FullFileSystem.h"
#include "support/SpecialFiles.h"
#include "viewer/EncodingsViewController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

// Shared fixture for the viewer's bar actions. DesktopRecorder records print jobs, opened files,
// launches and saved pictures. output is a temporary folder under the container's home for printed
// PDFs and saved pictures.
class ViewerActionsTest : public ViewerScreenTest {
protected:
    DesktopRecorder desktop;
    QTemporaryDir output{QDir(ns::Container::home()).filePath(QStringLiteral("out-XXXXXX"))};

    // Tool bar items in subview order, which is the left-to-right order the layout test compares
    // titles against.
    QList<ORVAToolBarItem*> toolBarItems() const
    {
        QList<ORVAToolBarItem*> items;
        for (ui::View* view : viewer->orvaToolBar()->subviews()) {
            if (auto* item = qobject_cast<ORVAToolBarItem*>(view))
                items.append(item);
        }
        return items;
    }
    // Finds an item by the title under its icon. Returns the first match, or null when no item has
    // that title.
    ORVAToolBarItem* item(const QString& title) const
    {
        for (ORVAToolBarItem* candidate : toolBarItems()) {
            if (candidate->labelBottomTitle()->text() == title)
                return candidate;
        }
        return nullptr;
    }
    // Sends the touch-up event straight to the item's button, skipping hit testing, then settles.
    // A failed ASSERT here returns only from this helper.
    void tapItem(const QString& title)
    {
        ORVAToolBarItem* found = item(title);
        ASSERT_TRUE(found) << title.toStdString();
        found->buttonClickable()->sendActionsForControlEvents(ui::Control::TouchUpInside);
        settle();
    }
    // Finds a button anywhere in the viewer's view by its tag.
    void tapButton(qint64 tag)
    {
        auto* button = qobject_cast<ui::Button*>(viewer->view()->viewWithTag(tag));
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(ui::Control::TouchUpInside);
        settle();
    }
    // Where Share and Open in put their temporary copy of a file with this name.
    QString tmpCopyOf(const QString& name) const { return QDir(ns::Container::temporaryPath()).filePath(name); }
};

struct ToolBarCase {
    bool phone;
    const char* file;
    QStringList titles;
};

class ViewerToolBarTest : public ViewerActionsTest, public ::testing::WithParamInterface<ToolBarCase> {};

// Each item gets an equal share of the bar, 49 points high. A 375-point phone bar with four items
// gives 93.75 each. The tablet bar is the screen width less 384 for the list pane, 640 on a
// 1024-point screen, so three items get about 213.3 each.
TEST_P(ViewerToolBarTest, ItemsShareTheBarEqually)
{
    start(GetParam().phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    openFile(QString::fromLatin1(GetParam().file), "<p>words</p>");
    const QList<ORVAToolBarItem*> items = toolBarItems();
    ASSERT_EQ(GetParam().titles.size(), items.size());
    const QRectF bar = viewer->orvaToolBar()->frame();
    const qreal width = bar.width() / qreal(items.size());
    for (qsizetype index = 0; index < items.size(); ++index) {
        EXPECT_EQ(GetParam().titles.at(index), items.at(index)->labelBottomTitle()->text());
        EXPECT_EQ(QRectF(qreal(index) * width, 0, width, 49), items.at(index)->frame());
    }
    const QRectF screen = ui::DeviceProfile::current().bounds();
    // Converting to window coordinates (a null target view) shows where the bar's bottom edge
    // really lies.
    EXPECT_EQ(screen.height(), viewer->orvaToolBar()->convertRectToView(viewer->orvaToolBar()->bounds(), nullptr).bottom())
        << "the bar lies along the bottom of the screen";
    EXPECT_EQ(GetParam().phone ? screen.width() : screen.width() - 384, bar.width());
}

// HTML files get no Encodings item, only text files do.
INSTANTIATE_TEST_SUITE_P(Layouts, ViewerToolBarTest,
                         ::testing::Values(ToolBarCase{true, "a.txt", {"Open in", "Encodings", "Share", "Print"}},
                                           ToolBarCase{false, "a.txt", {"Open in", "Encodings", "Share", "Print"}},
                                           ToolBarCase{true, "a.html", {"Open in", "Share", "Print"}},
                                           ToolBarCase{false, "a.html", {"Open in", "Share", "Print"}}));

TEST_F(ViewerActionsTest, EditShowsForEditableFilesOnBothDevices)
{
    // Runs on both devices in one test, with TearDown and SetUp between runs so the second start
    // begins from a fresh fixture.
    for (const bool phone : {true, false}) {
        start(phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
        openFile(QStringLiteral("a.txt"), "text");
        const ui::BarButtonItem* edit = viewer->navigationItem()->rightBarButtonItem();
        ASSERT_NE(nullptr, edit);
        if (!phone) {
            EXPECT_EQ(edit->style(), ui::BarButtonItem::Style::Done);
            EXPECT_EQ(edit->tintColor(), QColor(Qt::white));
        }
        // Opening a PDF in the same viewer checks that Edit goes away for a file that cannot be
        // edited.
        openFile(QStringLiteral("b.pdf"), "%PDF-1.4");
        EXPECT_EQ(nullptr, viewer->navigationItem()->rightBarButtonItem()) << "no Edit for a PDF";
        TearDown();
        SetUp();
    }
}

TEST_F(ViewerActionsTest, PrintWritesTheTextToAPdf)
{
    start(ui::DeviceProfile::phone());
    // The recorder writes the printed pages to this PDF, and QPdfDocument reads back the text of
    // page 0.
    desktop.printPdfPath = output.filePath(QStringLiteral("printed.pdf"));
    openFile(QStringLiteral("letter.txt"), "Dear reader,\nthis is printed.\n");
    tapItem(QStringLiteral("Print"));
    EXPECT_EQ(QStringList{"letter.txt"}, desktop.printJobs);
    QPdfDocument printed;
    ASSERT_EQ(QPdfDocument::Error::None, printed.load(desktop.printPdfPath));
    EXPECT_TRUE(printed.getAllText(0).text().contains(QStringLiteral("this is printed.")));
    EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_F(ViewerActionsTest, PrintingAPicturePrintsThePictureItself)
{
    start(ui::DeviceProfile::tablet());
    desktop.printPdfPath = output.filePath(QStringLiteral("picture.pdf"));
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(writeFile(QStringLiteral("photo.png"), QByteArray()));
    open(QStringLiteral("photo.png"));
    // The photo bar carries no Print: the print road is asked for directly.
    viewer->printFile();
    settle();
    // A picture is handed over as the print item with no formatter, so it prints as an image on a
    // single page rather than as text.
    EXPECT_FALSE(ui::PrintController::sharedPrintController()->printingItem().isNull());
    EXPECT_EQ(nullptr, ui::PrintController::sharedPrintController()->printFormatter());
    QPdfDocument printed;
    ASSERT_EQ(QPdfDocument::Error::None, printed.load(desktop.printPdfPath));
    EXPECT_EQ(1, printed.pageCount());
}

// The desktop's own print dialog comes within the phone's screen, and stays there when it
// shows its options: the frame grows with it as far as the screen, what does not fit
// scrolls, and Print stays in reach.
TEST_F(ViewerActionsTest, ThePrintDialogFitsThePhonesScreen)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "print me");
    // A real desktop makes the real print dialog come up. The timer below answers it, since the
    // dialog runs modally inside the tap.
    ui::SystemDesktop system;
    ui::Desktop::setCurrent(&system);
    QList<QRect> frames;  // as it opens, then with its options
    bool printInReach = false;
    QTimer answer;
    // Every 20 ms, looks for the active modal dialog. On its first sighting it records the frame
    // and clicks Options. On the next it records the frame again, checks that Print can be
    // reached, and rejects the dialog. The screenshots go to a screens folder beside the
    // executable.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* frame = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!frame)
            return;
        frames.append(frame->geometry());
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
        QDir().mkpath(folder);
        frame->grab().save(folder + (frames.size() == 1 ? QStringLiteral("/phone-print-dialog.png")
                                                         : QStringLiteral("/phone-print-dialog-options.png")));
        QPushButton* options = nullptr;
        for (QPushButton* button : frame->findChildren<QPushButton*>()) {
            if (button->text().startsWith(QStringLiteral("&Options")))
                options = button;
        }
        if (frames.size() == 1 && options) {
            options->click();
            return;
        }
        auto* buttons = frame->findChild<QDialogButtonBox*>();
        QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        // Its near end shows, to be clicked; the rest of a row wider than the phone scrolls.
        printInReach = print && print->isVisible()
            && frame->rect().contains(print->mapTo(frame, QPoint(4, print->height() / 2)));
        frame->reject();
    });
    answer.start(20);
    tapItem(QStringLiteral("Print"));
    answer.stop();
    // Puts the recorder back as the desktop before any ASSERT can return early.
    ui::Desktop::setCurrent(&desktop);
    ASSERT_EQ(frames.size(), 2) << "the print dialog and its options showed";
    const QRect screen = delegate->window()->geometry();
    for (const QRect& frame : frames) {
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
    }
    EXPECT_GT(frames.last().height(), frames.first().height()) << "the frame grows with the options";
    EXPECT_TRUE(printInReach);
    // The dialog was rejected, so nothing was printed.
    EXPECT_TRUE(desktop.printJobs.isEmpty());
}

TEST_F(ViewerActionsTest, WithoutPrintingTheAlertSaysSo)
{
    start(ui::DeviceProfile::phone());
    // With printing off, tapping Print shows only the alert and records no job.
    desktop.printingAvailable = false;
    openFile(QStringLiteral("letter.txt"), "text");
    tapItem(QStringLiteral("Print"));
    EXPECT_EQ(QStringList{"Printing is not available."}, alertMessages());
    EXPECT_TRUE(desktop.printJobs.isEmpty());
}

TEST_F(ViewerActionsTest, MailSendsTheFileAsAnAttachmentIntoTheOutbox)
{
    // Mail is reported as available and a real desktop is used, so a real composer appears. Both
    // are restored after sending, before any assertion that could end the test early.
    ns::AppSettings::setValue(QStringLiteral("canSendMail"), true);
    ui::SystemDesktop system;
    ui::Desktop* previous = &ui::Desktop::current();
    ui::Desktop::setCurrent(&system);
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "mail me\n");
    tapButton(FileContentsViewController_New::mailButtonTag);
    auto* composer = qobject_cast<ui::MailComposer*>(presented());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer, StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController());
    composer->setToRecipients({QStringLiteral("ann@example.org")});
    // Lists the outbox before sending so the one new message can be found by difference
    // afterwards.
    const QStringList before = QDir(ns::Container::outboxPath()).entryList(QDir::Files);
    composer->sendItem()->trigger();
    settle();
    ui::Desktop::setCurrent(previous);
    ns::AppSettings::setValue(QStringLiteral("canSendMail"), QJsonValue(QJsonValue::Undefined));
    QStringList written = QDir(ns::Container::outboxPath()).entryList(QDir::Files);
    for (const QString& old : before)
        written.removeAll(old);
    ASSERT_EQ(1, written.size());
    QFile message(QDir(ns::Container::outboxPath()).filePath(written.first()));
    ASSERT_TRUE(message.open(QIODevice::ReadOnly));
    const QByteArray mail = message.readAll();
    EXPECT_TRUE(mail.contains("Subject: A file from Quilmet"));
    EXPECT_TRUE(mail.contains("text/plain"));
    EXPECT_TRUE(mail.contains("notes.txt"));
    // The attachment is base64 encoded, so the file's bytes are searched for in that form.
    EXPECT_TRUE(mail.contains(QByteArray("mail me\n").toBase64()));
    EXPECT_EQ(nullptr, presented()) << "the sheet is dismissed when it is done";
}

TEST_F(ViewerActionsTest, MailWithoutAnAccountSaysSo)
{
    // canSendMail is not set here, so the mail button shows the alert instead of a composer.
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "text");
    tapButton(FileContentsViewController_New::mailButtonTag);
    EXPECT_EQ(QStringList{"No mail account is set up. Set one up to send this file by mail."}, alertMessages());
    EXPECT_EQ(nullptr, presented());
}

TEST_F(ViewerActionsTest, APictureIsSavedToThePhotoAlbum)
{
    start(ui::DeviceProfile::phone());
    // Saved pictures are written into the output folder rather than the user's own Pictures
    // folder.
    desktop.picturesFolder = output.filePath(QStringLiteral("Pictures"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.save(writeFile(QStringLiteral("photo.png"), QByteArray()));
    open(QStringLiteral("photo.png"));
    tapButton(FileContentsViewController_New::saveButtonTag);
    ASSERT_EQ(1, desktop.savedPictures.size());
    EXPECT_EQ(QStringLiteral("photo.png"), desktop.savedPictures.first().first);
    EXPECT_EQ(QStringList{"The picture was saved to your Pictures folder."}, alertMessages());
}

// The picture is read and written on a worker behind "Please wait", so that a large one
// holds neither the screen nor a quit.
TEST_F(ViewerActionsTest, APictureIsSavedOnAWorker)
{
    // Notes the thread that saveToPictures runs on. The field is atomic because the worker writes
    // it while the test thread reads it.
    struct ThreadNoting : DesktopRecorder {
        QString saveToPictures(const QByteArray& data, const QString& fileName) override
        {
            savingThread = QThread::currentThread();
            return DesktopRecorder::saveToPictures(data, fileName);
        }
        std::atomic<QThread*> savingThread{nullptr};
    } noting;
    start(ui::DeviceProfile::phone());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.save(writeFile(QStringLiteral("photo.png"), QByteArray()));
    open(QStringLiteral("photo.png"));
    tapButton(FileContentsViewController_New::saveButtonTag);
    ASSERT_EQ(1, noting.savedPictures.size());
    EXPECT_NE(nullptr, noting.savingThread.load());
    // Saving ran on a thread other than the test's, and the loading view was gone by the end of
    // the tap.
    EXPECT_NE(QThread::currentThread(), noting.savingThread.load());
    EXPECT_EQ(QStringList{"The picture was saved to your Pictures folder."}, alertMessages());
    EXPECT_EQ(nullptr, ORVALoadingView::currentLoadingView());
}

TEST_F(ViewerActionsTest, OnlyPicturesHaveTheAlbumButton)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "text");
    // A text file has no album button but still has mail.
    EXPECT_EQ(nullptr, viewer->view()->viewWithTag(FileContentsViewController_New::saveButtonTag));
    EXPECT_NE(nullptr, viewer->view()->viewWithTag(FileContentsViewController_New::mailButtonTag));
}

TEST_F(ViewerActionsTest, ShareHandsOnATemporaryCopyNeverTheLibrarysFile)
{
    start(ui::DeviceProfile::phone());
    const QString library = writeFile(QStringLiteral("notes.txt"), "share me");
    open(QStringLiteral("notes.txt"));
    tapItem(QStringLiteral("Share"));
    auto* sheet = qobject_cast<ui::ActivitySheet*>(presented());
    ASSERT_TRUE(sheet);
    // The copy exists as soon as the sheet shows, before any application is chosen.
    EXPECT_TRUE(QFile::exists(tmpCopyOf(QStringLiteral("notes.txt"))));
    sheet->buttonTitled(QStringLiteral("Open with Default Application"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    ASSERT_EQ(1, desktop.openedFiles.size());
    // The application receives the copy's path, never the library's, with the same bytes.
    EXPECT_NE(library, desktop.openedFiles.first());
    QFile opened(desktop.openedFiles.first());
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("share me"), opened.readAll());
}

TEST_F(ViewerActionsTest, OpenInFromTheToolBarHandsOverATemporaryCopy)
{
    start(ui::DeviceProfile::tablet());
    openFile(QStringLiteral("notes.txt"), "open me");
    tapItem(QStringLiteral("Open in"));
    auto* orvaOpenIn = qobject_cast<ORVAOpenIn*>(viewer->orvaOpenIn());
    ASSERT_TRUE(orvaOpenIn);
    ui::DocumentInteraction* openIn = orvaOpenIn->pDocInteractCtrl();
    ASSERT_TRUE(openIn);
    // Open in points its document interaction at the temporary copy and shows its menu at once.
    EXPECT_EQ(tmpCopyOf(QStringLiteral("notes.txt")), openIn->url().toLocalFile());
    EXPECT_TRUE(openIn->isMenuShown());
}

// A device, a file name and its contents for the test where no application opens the file.
struct NothingOpensCase {
    bool phone;
    const char* file;
    const char* bytes;
};

class OpenInWithNoApplication : public ViewerActionsTest, public ::testing::WithParamInterface<NothingOpensCase> {};

// A real click on Open in when no application of the desktop opens the file: the user
// is told so and the temporary copy goes again; the library's file stays.
TEST_P(OpenInWithNoApplication, SaysSoAndRemovesTheCopy)
{
    start(GetParam().phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    const QString name = QString::fromLatin1(GetParam().file);
    openFile(name, GetParam().bytes);
    // With no desktop applications, Open in has nothing to offer.
    desktop.applications.clear();
    ORVAToolBarItem* openIn = item(QStringLiteral("Open in"));
    ASSERT_TRUE(openIn);
    ui::Button* button = openIn->buttonClickable();
    // The click goes to the centre of the item's button in window coordinates and passes through
    // real mouse handling, not a direct action.
    const QPointF middle = button->convertPointToView(button->bounds().center(), nullptr);
    QTest::mouseClick(delegate->window()->windowHandle(), Qt::LeftButton, {}, middle.toPoint());
    settle();
    EXPECT_EQ(alertMessages(), QStringList{ns::localized("AlertMessage_NoOtherApp")});
    // The copy made for Open in is removed again, while the file in the library root stays.
    EXPECT_FALSE(QFile::exists(tmpCopyOf(name)));
    EXPECT_TRUE(QFile::exists(QDir(FileManage::getRootQuilFilePath()).filePath(name)));
    EXPECT_TRUE(desktop.openedFiles.isEmpty());
    ASSERT_NE(topAlert(), nullptr);
    topAlert()->pressButtonAtIndex(0);
    settle();
    // After the alert is dismissed, the viewer is still on top of its navigation stack.
    EXPECT_EQ(viewer->navigationController() ? viewer->navigationController()->topViewController() : nullptr,
              viewer.data())
        << "the viewer stays";
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenInWithNoApplication,
                         ::testing::Values(NothingOpensCase{true, "notes.txt", "text"},
                                           NothingOpensCase{false, "notes.txt", "text"},
                                           NothingOpensCase{true, "page.html", "<p>page</p>"},
                                           NothingOpensCase{false, "page.html", "<p>page</p>"}));

// Open in and Share by real clicks, on a phone (false) or a tablet (true).
class HandOverTest : public ViewerActionsTest, public ::testing::WithParamInterface<bool> {
protected:
    // Every test in this suite starts on the device its parameter picks.
    void SetUp() override
    {
        ViewerActionsTest::SetUp();
        start(GetParam() ? ui::DeviceProfile::tablet() : ui::DeviceProfile::phone());
    }
    QString device() const { return GetParam() ? QStringLiteral("tablet") : QStringLiteral("phone"); }
    void clickItem(const QString& title)
    {
        ORVAToolBarItem* found = item(title);
        ASSERT_TRUE(found) << title.toStdString();
        ui::Button* button = found->buttonClickable();
        const QPointF middle = button->convertPointToView(button->bounds().center(), nullptr);
        QTest::mouseClick(delegate->window()->windowHandle(), Qt::LeftButton, {}, middle.toPoint());
        settle();
    }
    // The sheet on top of everything: the open-in menu or the share sheet.
    ui::ChoiceSheet* topSheet() const
    {
        ui::ViewController* top = delegate->window()->topPresentedViewController();
        if (auto* sheet = qobject_cast<ui::ChoiceSheet*>(top))
            return sheet;
        ui::PopoverController* popover = ORVASharing::currentPopover();
        return popover && popover->isPopoverVisible() ? popover->contentViewController() : nullptr;
    }
    void choose(const QString& title)
    {
        ui::ChoiceSheet* sheet = topSheet();
        ASSERT_TRUE(sheet) << "no sheet shows for " << title.toStdString();
        ui::Button* button = sheet->buttonTitled(title);
        ASSERT_TRUE(button) << title.toStdString() << " among " << sheet->choiceTitles().join(u',').toStdString();
        button->sendActionsForControlEvents(ui::Control::TouchUpInside);
        settle();
    }
    // An unreadable file gives a marker text, so a comparison fails with a message instead of an
    // empty optional.
    static QByteArray contentsOf(const QString& path)
    {
        const std::optional<QByteArray> bytes = ns::RegularFile::readAll(path);
        return bytes.value_or(QByteArray("(unreadable)"));
    }
    // Lists the temporary folder by raw file-system names turned into display names, so names that
    // are not UTF-8 are listed too.
    static QStringList tmpEntries()
    {
        QStringList names;
        for (const QByteArray& name : ns::DirectoryHandle::open(ns::Container::temporaryPath()).names())
            names.append(ns::PathString::displayName(ns::PathString::fromFileSystemPath(name)));
        return names;
    }
};

// A name that is no UTF-8 reaches the applications of the desktop by its bytes.
TEST_P(HandOverTest, OpenInAndShareTakeAFileWhoseNameIsNoUtf8)
{
    // The byte 0xE9 after "caf" is not valid UTF-8, so the name exists only as bytes, written
    // through SpecialFiles.
    const QByteArray rawName("caf\xe9 notes.txt");
    const QString path = SpecialFiles::writeRawName(FileManage::getRootQuilFilePath(), rawName, "not utf-8 named");
    // The element is built by hand from the raw path rather than through a name typed as text.
    auto element = std::make_shared<DirectoryElement>();
    element->path = path;
    element->name = ns::PathString::displayName(ns::PathString::lastPathComponent(path));
    open(element);
    ASSERT_TRUE(viewer);

    clickItem(QStringLiteral("Open in"));
    EXPECT_EQ(alertMessages(), QStringList()) << "the desktop's application is offered";
    grab(QStringLiteral("open-in-raw-name-") + device());
    choose(QStringLiteral("Open with Viewer"));
    ASSERT_EQ(desktop.launches.size(), 1);
    EXPECT_EQ(desktop.launches.first().first, QStringLiteral("org.example.Viewer.desktop"));
    EXPECT_EQ(contentsOf(desktop.launches.first().second), QByteArray("not utf-8 named"));

    clickItem(QStringLiteral("Share"));
    grab(QStringLiteral("share-raw-name-") + device());
    choose(QStringLiteral("Open with Default Application"));
    ASSERT_EQ(desktop.openedFiles.size(), 1);
    EXPECT_EQ(contentsOf(desktop.openedFiles.first()), QByteArray("not utf-8 named"));
    EXPECT_EQ(contentsOf(path), QByteArray("not utf-8 named")) << "the library's file stays";
}

// With no room for the temporary copy, Open in and Share say so and leave nothing behind.
TEST_P(HandOverTest, OnAFullDiskOpenInAndShareSayTheCopyCouldNotBeMade)
{
    // A 64 KiB file, so its copy cannot fit once the small file system is filled. Without a mount,
    // the test is skipped with the reason.
    openFile(QStringLiteral("notes.txt"), QByteArray(64 * 1024, 'n'));
    const FullFileSystem disk(ns::Container::temporaryPath());
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    disk.fill();
    for (const QString& action : {QStringLiteral("Open in"), QStringLiteral("Share")}) {
        clickItem(action);
        EXPECT_EQ(alertMessages(), QStringList{ns::localized("AlertMessage_TemporaryCopyFailed")})
            << action.toStdString();
        grab(QStringLiteral("copy-failed-") + device());
        // After each failure the temporary folder holds only the filler entry: no partial copy.
        EXPECT_EQ(tmpEntries(), QStringList{QStringLiteral("filler")}) << "no empty copy is left";
        EXPECT_EQ(topSheet(), nullptr) << "nothing is offered";
        ASSERT_NE(topAlert(), nullptr);
        topAlert()->pressButtonAtIndex(0);
        settle();
    }
    EXPECT_TRUE(desktop.launches.isEmpty());
    EXPECT_TRUE(desktop.openedFiles.isEmpty());
}

// Instances are named Phone and Tablet after the bool.
INSTANTIATE_TEST_SUITE_P(Devices, HandOverTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tablet" : "Phone"; });

class SharePopover : public ViewerActionsTest, public ::testing::WithParamInterface<const char*> {};

// On a tablet a real click on Share brings a popover as tall as its rows, its arrow at
// the Share item, the panel beside it.
TEST_P(SharePopover, TakesItsRowsHeightAndPointsAtTheShareItem)
{
    // Clicks the centre of the Share item in window coordinates, then checks the popover's
    // geometry against the item. The panel is exactly rows * rowHeight tall, its arrow sits at the
    // item's top centre, the panel lies wholly above the item, and it spans the item's centre
    // horizontally.
    start(ui::DeviceProfile::tablet());
    openFile(QString::fromLatin1(GetParam()), "<p>share</p>");
    ORVAToolBarItem* share = item(QStringLiteral("Share"));
    ASSERT_TRUE(share);
    const QRectF itemFrame = share->convertRectToView(share->bounds(), nullptr);
    QTest::mouseClick(delegate->window()->windowHandle(), Qt::LeftButton, {}, itemFrame.center().toPoint());
    settle();
    ui::PopoverController* popover = ORVASharing::currentPopover();
    ASSERT_TRUE(popover);
    ASSERT_TRUE(popover->isPopoverVisible());
    ui::ChoiceSheet* sheet = popover->contentViewController();
    const QRectF panel = sheet->popoverFrame();
    const qsizetype rows = sheet->choiceTitles().size();
    ASSERT_GT(rows, 0);
    EXPECT_DOUBLE_EQ(panel.height(), rows * ui::ChoiceSheet::rowHeight);
    EXPECT_DOUBLE_EQ(popover->arrowPoint().x(), itemFrame.center().x());
    EXPECT_DOUBLE_EQ(popover->arrowPoint().y(), itemFrame.top());
    EXPECT_LE(panel.bottom(), itemFrame.top());
    EXPECT_TRUE(panel.left() <= itemFrame.center().x() && itemFrame.center().x() <= panel.right());
    grab(QStringLiteral("share-popover-%1").arg(QString::fromLatin1(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SharePopover, ::testing::Values("notes.txt", "page.html"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Names each instance after the file's extension, txt or html.
                             return QString::fromLatin1(info.param).section(QLatin1Char('.'), 1).toStdString();
                         });

TEST_F(ViewerActionsTest, EmptyingTheTemporaryFolderAtResignActiveRemovesTheCopies)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "copy me");
    tapItem(QStringLiteral("Share"));
    ASSERT_TRUE(QFile::exists(tmpCopyOf(QStringLiteral("notes.txt"))));
    // Resigning active empties the temporary folder, removing the shared copy but not the
    // library's file.
    delegate->applicationWillResignActive(ui::Application::shared());
    EXPECT_FALSE(QFile::exists(tmpCopyOf(QStringLiteral("notes.txt"))));
    EXPECT_TRUE(QFile::exists(QDir(FileManage::getRootQuilFilePath()).filePath(QStringLiteral("notes.txt"))));
}

TEST_F(ViewerActionsTest, TheEncodingsButtonOffersEveryEncodingAndAChoiceReadsTheFileAgain)
{
    start(ui::DeviceProfile::phone());
    // The UTF-8 bytes of this text are read again as ISO-8859-1. The expected text comes from the
    // same decode, so any byte the viewer handles differently shows up.
    const QString text = QStringLiteral("Příliš žluťoučký kůň");
    openFile(QStringLiteral("czech.txt"), ns::StringEncoding::encode(text, ns::StringEncoding::UTF8).value());
    tapItem(QStringLiteral("Encodings"));
    auto* navigation = qobject_cast<ui::NavigationController*>(presented());
    ASSERT_TRUE(navigation);
    auto* picker = qobject_cast<EncodingsViewController*>(navigation->topViewController());
    ASSERT_TRUE(picker);
    const QList<AvilableEncode> rows = picker->avilableEncodes();
    // The picker lists exactly the encodings PickEncodingOperation finds for this file.
    EXPECT_EQ(PickEncodingOperation::avilableEncodesList(viewer->stringForFileFullPath()).size(), rows.size());
    // Position of the ISO-8859-1 row, used as the row index to select.
    const qsizetype latin1 = std::find_if(rows.cbegin(), rows.cend(), [](const AvilableEncode& row) {
                                 return row.encode().encoding() == ns::StringEncoding::ISO8859_1;
                             }) - rows.cbegin();
    picker->didSelectRowAtIndexPath(*picker->encodingsTableView(), ui::IndexPath::indexPathForRow(int(latin1), 0));
    settle();
    EXPECT_EQ(ns::StringEncoding::ISO8859_1, viewer->encoding()->encoding());
    EXPECT_EQ(ns::StringEncoding::decode(ns::StringEncoding::encode(text, ns::StringEncoding::UTF8).value(),
                                         ns::StringEncoding::ISO8859_1)
                  .value(),
              viewer->fileTextView()->text());
    // Closing it while an encoding is known changes nothing.
    tapItem(QStringLiteral("Encodings"));
    navigation = qobject_cast<ui::NavigationController*>(presented());
    ASSERT_TRUE(navigation);
    // Closing the picker without choosing keeps the encoding already chosen.
    qobject_cast<EncodingsViewController*>(navigation->topViewController())->close();
    settle();
    EXPECT_EQ(ns::StringEncoding::ISO8859_1, viewer->encoding()->encoding());
}

class ViewerFullScreenTest : public ViewerActionsTest {
protected:
    // The first left bar item's custom button, which is the Full/Back toggle on a tablet.
    ui::Button* leftButton() const
    {
        ui::BarButtonItem* item = viewer->navigationItem()->leftBarButtonItems().value(0);
        return item ? qobject_cast<ui::Button*>(item->customView()) : nullptr;
    }
};

TEST_F(ViewerFullScreenTest, FullGrowsThePaneToTheWholeWidthAndBackReturnsIt)
{
    start(ui::DeviceProfile::tablet());
    openFile(QStringLiteral("notes.txt"), "a text to read in full screen");
    ui::Button* full = leftButton();
    ASSERT_TRUE(full);
    EXPECT_EQ(FileContentsViewController_New::fullButtonTag, full->tag());
    EXPECT_EQ(QStringLiteral("Full"), full->currentTitle());
    ui::View* pane = viewerNavigation()->view();
    // On a 1024 x 768 tablet the viewer pane starts right of the 384-point list, below a 20-point
    // status bar.
    EXPECT_EQ(QRectF(384, 20, 640, 748), pane->frame());

    // The tag and title change at once. Settling lets the pane grow to the full 1024 width, taking
    // the web view and tool bar with it.
    full->sendActionsForControlEvents(ui::Control::TouchUpInside);
    EXPECT_TRUE(viewer->isFullScreen());
    EXPECT_EQ(FileContentsViewController_New::backButtonTag, full->tag());
    EXPECT_EQ(QStringLiteral("Back"), full->currentTitle());
    settle();
    EXPECT_EQ(QRectF(0, 20, 1024, 748), pane->frame());
    EXPECT_EQ(1024, viewer->orvaWebView()->frame().width());
    EXPECT_EQ(1024, viewer->orvaToolBar()->frame().width());
    EXPECT_TRUE(viewer->orvaWebView()->isFullScreenForiPad());
    grab(QStringLiteral("tablet-full-screen"));

    full->sendActionsForControlEvents(ui::Control::TouchUpInside);
    EXPECT_FALSE(viewer->isFullScreen());
    // Leaving full screen turns the button back only after a delay: still Back at 0.4 s, Full once
    // the scheduled work has run.
    ns::Scheduler::advance(0.4);
    EXPECT_EQ(QStringLiteral("Back"), full->currentTitle()) << "the button turns back half a second later";
    settle();
    EXPECT_EQ(QStringLiteral("Full"), full->currentTitle());
    EXPECT_EQ(FileContentsViewController_New::fullButtonTag, full->tag());
    EXPECT_EQ(QRectF(384, 20, 640, 748), pane->frame());
    EXPECT_EQ(640, viewer->orvaWebView()->frame().width());
    EXPECT_EQ(640, viewer->orvaToolBar()->frame().width());
    grab(QStringLiteral("tablet-back-from-full-screen"));
}

TEST_F(ViewerFullScreenTest, ATapInTabletFullScreenHidesTheBarsAndTheNextShowsThem)
{
    start(ui::DeviceProfile::tablet());
    openFile(QStringLiteral("page.html"), "<p>tap me</p>");
    // Outside full screen the first tap must change nothing. Inside it, taps hide and then show
    // the bars in turn.
    viewer->orvaWebView()->didTapORVAWebViewContents();
    settle();
    EXPECT_FALSE(viewerNavigation()->isNavigationBarHidden()) << "outside full screen a tap changes nothing";
    leftButton()->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    viewer->orvaWebView()->didTapORVAWebViewContents();
    settle();
    EXPECT_TRUE(viewerNavigation()->isNavigationBarHidden());
    EXPECT_TRUE(viewer->orvaToolBar()->isHidden());
    viewer->orvaWebView()->didTapORVAWebViewContents();
    settle();
    EXPECT_FALSE(viewerNavigation()->isNavigationBarHidden());
    EXPECT_FALSE(viewer->orvaToolBar()->isHidden());
}

TEST_F(ViewerFullScreenTest, ATapOnAPhoneHidesTheBarsAndTheStatusBar)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "tap the text");
    // On a phone a tap hides the bars even outside full screen, and the web view then fills the
    // whole 375 x 667 screen.
    viewer->orvaWebView()->didTapORVAWebViewContents();
    settle();
    EXPECT_TRUE(viewerNavigation()->isNavigationBarHidden());
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
    EXPECT_TRUE(viewer->orvaToolBar()->isHidden());
    EXPECT_TRUE(viewer->view()->viewWithTag(FileContentsViewController_New::mailButtonTag)->isHidden())
        << "the mail button goes with the bar";
    EXPECT_EQ(QRectF(0, 0, 375, 667), viewer->orvaWebView()->convertRectToView(viewer->orvaWebView()->bounds(), nullptr));
    grab(QStringLiteral("phone-full-screen"));
    viewer->orvaWebView()->didTapORVAWebViewContents();
    settle();
    EXPECT_FALSE(viewerNavigation()->isNavigationBarHidden());
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
}

// Whether the pane still showed when the older loader's notice was asked for.
class ReviewNoticeRecorder : public ReviewHooks {
public:
    explicit ReviewNoticeRecorder(QStringList& calls) : calls_(calls) {}
    void showReviewAlert() override
    {
        const bool paneShows = StaticObjects::shareCurrentStaticObjects()->currentContentsViewController();
        calls_.append(paneShows ? QStringLiteral("notice, pane shown") : QStringLiteral("notice, pane gone"));
    }

private:
    // Refers to the test's list, which must outlive the hooks that own this recorder.
    QStringList& calls_;
};

TEST_F(ViewerFullScreenTest, CloseEmptiesTheTabletsPane)
{
    start(ui::DeviceProfile::tablet());
    QStringList reviewCalls;
    AppHooks::setReview(std::make_unique<ReviewNoticeRecorder>(reviewCalls));
    openFile(QStringLiteral("notes.txt"), "text");
    // Close is the second left bar item, after Full.
    ui::BarButtonItem* closeItem = viewer->navigationItem()->leftBarButtonItems().value(1);
    ASSERT_TRUE(closeItem);
    auto* close = qobject_cast<ui::Button*>(closeItem->customView());
    EXPECT_EQ(FileContentsViewController_New::closeButtonTag, close->tag());
    close->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    EXPECT_EQ(nullptr, StaticObjects::shareCurrentStaticObjects()->currentContentsViewController());
    EXPECT_TRUE(viewer.isNull() || !viewer->view()->window());
    // The notice is asked for once, while the pane still shows, before the pane empties.
    EXPECT_EQ(reviewCalls, QStringList{QStringLiteral("notice, pane shown")}) << "the notice comes first, once";
}

} // namespace
