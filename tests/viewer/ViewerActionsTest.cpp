// The viewer's bars and what their buttons do: the tool bar's layouts, print, mail,
// the photo album, the temporary copies, the encodings, Edit's presence and the
// tablet's full screen.
#include "ViewerTestSupport.h"

#include "app/FileManage.h"
#include "app/MainViewBiz.h"
#include "app/StaticObjects.h"
#include "encoding/PickEncodingOperation.h"
#include "kit/ORVALoadingView.h"
#include "kit/ORVAOpenIn.h"
#include "kit/ORVASharing.h"
#include "kit/ORVAToolBarItem.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DocumentInteraction.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/PrintController.h"
#include "platform/ui/SystemDesktop.h"
#include "support/DesktopRecorder.h"
#include "viewer/EncodingsViewController.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

class ViewerActionsTest : public ViewerScreenTest {
protected:
    DesktopRecorder desktop;
    QTemporaryDir output{QDir(ns::Container::home()).filePath(QStringLiteral("out-XXXXXX"))};

    QList<ORVAToolBarItem*> toolBarItems() const
    {
        QList<ORVAToolBarItem*> items;
        for (ui::View* view : viewer->orvaToolBar()->subviews()) {
            if (auto* item = qobject_cast<ORVAToolBarItem*>(view))
                items.append(item);
        }
        return items;
    }
    ORVAToolBarItem* item(const QString& title) const
    {
        for (ORVAToolBarItem* candidate : toolBarItems()) {
            if (candidate->labelBottomTitle()->text() == title)
                return candidate;
        }
        return nullptr;
    }
    void tapItem(const QString& title)
    {
        ORVAToolBarItem* found = item(title);
        ASSERT_TRUE(found) << title.toStdString();
        found->buttonClickable()->sendActionsForControlEvents(ui::Control::TouchUpInside);
        settle();
    }
    void tapButton(qint64 tag)
    {
        auto* button = qobject_cast<ui::Button*>(viewer->view()->viewWithTag(tag));
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(ui::Control::TouchUpInside);
        settle();
    }
    QString tmpCopyOf(const QString& name) const { return QDir(ns::Container::temporaryPath()).filePath(name); }
};

struct ToolBarCase {
    bool phone;
    const char* file;
    QStringList titles;
};

class ViewerToolBarTest : public ViewerActionsTest, public ::testing::WithParamInterface<ToolBarCase> {};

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
    EXPECT_EQ(screen.height(), viewer->orvaToolBar()->convertRectToView(viewer->orvaToolBar()->bounds(), nullptr).bottom())
        << "the bar lies along the bottom of the screen";
    EXPECT_EQ(GetParam().phone ? screen.width() : screen.width() - 384, bar.width());
}

INSTANTIATE_TEST_SUITE_P(Layouts, ViewerToolBarTest,
                         ::testing::Values(ToolBarCase{true, "a.txt", {"Open in", "Encodings", "Share", "Print"}},
                                           ToolBarCase{false, "a.txt", {"Open in", "Encodings", "Share", "Print"}},
                                           ToolBarCase{true, "a.html", {"Open in", "Share", "Print"}},
                                           ToolBarCase{false, "a.html", {"Open in", "Share", "Print"}}));

TEST_F(ViewerActionsTest, EditShowsForEditableFilesOnBothDevices)
{
    for (const bool phone : {true, false}) {
        start(phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
        openFile(QStringLiteral("a.txt"), "text");
        const ui::BarButtonItem* edit = viewer->navigationItem()->rightBarButtonItem();
        ASSERT_NE(nullptr, edit);
        if (!phone) {
            EXPECT_EQ(edit->style(), ui::BarButtonItem::Style::Done);
            EXPECT_EQ(edit->tintColor(), QColor(Qt::white));
        }
        openFile(QStringLiteral("b.pdf"), "%PDF-1.4");
        EXPECT_EQ(nullptr, viewer->navigationItem()->rightBarButtonItem()) << "no Edit for a PDF";
        TearDown();
        SetUp();
    }
}

TEST_F(ViewerActionsTest, PrintWritesTheTextToAPdf)
{
    start(ui::DeviceProfile::phone());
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
    EXPECT_FALSE(ui::PrintController::sharedPrintController()->printingItem().isNull());
    EXPECT_EQ(nullptr, ui::PrintController::sharedPrintController()->printFormatter());
    QPdfDocument printed;
    ASSERT_EQ(QPdfDocument::Error::None, printed.load(desktop.printPdfPath));
    EXPECT_EQ(1, printed.pageCount());
}

TEST_F(ViewerActionsTest, WithoutPrintingTheAlertSaysSo)
{
    start(ui::DeviceProfile::phone());
    desktop.printingAvailable = false;
    openFile(QStringLiteral("letter.txt"), "text");
    tapItem(QStringLiteral("Print"));
    EXPECT_EQ(QStringList{"Printing is not available."}, alertMessages());
    EXPECT_TRUE(desktop.printJobs.isEmpty());
}

TEST_F(ViewerActionsTest, MailSendsTheFileAsAnAttachmentIntoTheOutbox)
{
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
    EXPECT_TRUE(mail.contains(QByteArray("mail me\n").toBase64()));
    EXPECT_EQ(nullptr, presented()) << "the sheet is dismissed when it is done";
}

TEST_F(ViewerActionsTest, MailWithoutAnAccountSaysSo)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "text");
    tapButton(FileContentsViewController_New::mailButtonTag);
    EXPECT_EQ(QStringList{"No mail account is set up. Set one up to send this file by mail."}, alertMessages());
    EXPECT_EQ(nullptr, presented());
}

TEST_F(ViewerActionsTest, APictureIsSavedToThePhotoAlbum)
{
    start(ui::DeviceProfile::phone());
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
    EXPECT_NE(QThread::currentThread(), noting.savingThread.load());
    EXPECT_EQ(QStringList{"The picture was saved to your Pictures folder."}, alertMessages());
    EXPECT_EQ(nullptr, ORVALoadingView::currentLoadingView());
}

TEST_F(ViewerActionsTest, OnlyPicturesHaveTheAlbumButton)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "text");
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
    EXPECT_TRUE(QFile::exists(tmpCopyOf(QStringLiteral("notes.txt"))));
    sheet->buttonTitled(QStringLiteral("Open with Default Application"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    ASSERT_EQ(1, desktop.openedFiles.size());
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
    EXPECT_EQ(tmpCopyOf(QStringLiteral("notes.txt")), openIn->url().toLocalFile());
    EXPECT_TRUE(openIn->isMenuShown());
}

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
    desktop.applications.clear();
    ORVAToolBarItem* openIn = item(QStringLiteral("Open in"));
    ASSERT_TRUE(openIn);
    ui::Button* button = openIn->buttonClickable();
    const QPointF middle = button->convertPointToView(button->bounds().center(), nullptr);
    QTest::mouseClick(delegate->window()->windowHandle(), Qt::LeftButton, {}, middle.toPoint());
    settle();
    EXPECT_EQ(alertMessages(), QStringList{ns::localized("AlertMessage_NoOtherApp")});
    EXPECT_FALSE(QFile::exists(tmpCopyOf(name)));
    EXPECT_TRUE(QFile::exists(QDir(FileManage::getRootQuilFilePath()).filePath(name)));
    EXPECT_TRUE(desktop.openedFiles.isEmpty());
    ASSERT_NE(topAlert(), nullptr);
    topAlert()->pressButtonAtIndex(0);
    settle();
    EXPECT_EQ(viewer->navigationController() ? viewer->navigationController()->topViewController() : nullptr,
              viewer.data())
        << "the viewer stays";
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenInWithNoApplication,
                         ::testing::Values(NothingOpensCase{true, "notes.txt", "text"},
                                           NothingOpensCase{false, "notes.txt", "text"},
                                           NothingOpensCase{true, "page.html", "<p>page</p>"},
                                           NothingOpensCase{false, "page.html", "<p>page</p>"}));

class SharePopover : public ViewerActionsTest, public ::testing::WithParamInterface<const char*> {};

// On a tablet a real click on Share brings a popover as tall as its rows, its arrow at
// the Share item, the panel beside it.
TEST_P(SharePopover, TakesItsRowsHeightAndPointsAtTheShareItem)
{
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
                             return QString::fromLatin1(info.param).section(QLatin1Char('.'), 1).toStdString();
                         });

TEST_F(ViewerActionsTest, EmptyingTheTemporaryFolderAtResignActiveRemovesTheCopies)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "copy me");
    tapItem(QStringLiteral("Share"));
    ASSERT_TRUE(QFile::exists(tmpCopyOf(QStringLiteral("notes.txt"))));
    delegate->applicationWillResignActive(ui::Application::shared());
    EXPECT_FALSE(QFile::exists(tmpCopyOf(QStringLiteral("notes.txt"))));
    EXPECT_TRUE(QFile::exists(QDir(FileManage::getRootQuilFilePath()).filePath(QStringLiteral("notes.txt"))));
}

TEST_F(ViewerActionsTest, TheEncodingsButtonOffersEveryEncodingAndAChoiceReadsTheFileAgain)
{
    start(ui::DeviceProfile::phone());
    const QString text = QStringLiteral("Příliš žluťoučký kůň");
    openFile(QStringLiteral("czech.txt"), ns::StringEncoding::encode(text, ns::StringEncoding::UTF8).value());
    tapItem(QStringLiteral("Encodings"));
    auto* navigation = qobject_cast<ui::NavigationController*>(presented());
    ASSERT_TRUE(navigation);
    auto* picker = qobject_cast<EncodingsViewController*>(navigation->topViewController());
    ASSERT_TRUE(picker);
    const QList<AvilableEncode> rows = picker->avilableEncodes();
    EXPECT_EQ(PickEncodingOperation::avilableEncodesList(viewer->stringForFileFullPath()).size(), rows.size());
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
    qobject_cast<EncodingsViewController*>(navigation->topViewController())->close();
    settle();
    EXPECT_EQ(ns::StringEncoding::ISO8859_1, viewer->encoding()->encoding());
}

class ViewerFullScreenTest : public ViewerActionsTest {
protected:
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
    EXPECT_EQ(QRectF(384, 20, 640, 748), pane->frame());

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

TEST_F(ViewerFullScreenTest, CloseEmptiesTheTabletsPane)
{
    start(ui::DeviceProfile::tablet());
    openFile(QStringLiteral("notes.txt"), "text");
    ui::BarButtonItem* closeItem = viewer->navigationItem()->leftBarButtonItems().value(1);
    ASSERT_TRUE(closeItem);
    auto* close = qobject_cast<ui::Button*>(closeItem->customView());
    EXPECT_EQ(FileContentsViewController_New::closeButtonTag, close->tag());
    close->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    EXPECT_EQ(nullptr, StaticObjects::shareCurrentStaticObjects()->currentContentsViewController());
    EXPECT_TRUE(viewer.isNull() || !viewer->view()->window());
}

} // namespace
