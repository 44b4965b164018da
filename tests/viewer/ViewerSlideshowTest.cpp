// A tapped picture opens in the paged slideshow of its folder: previous and next with
// their ends, the list kept on the shown picture, one real picture held at a time,
// zoom, and pictures that cannot be read. The user's hand: a drag pages, a double tap
// and a pinch zoom, a single tap toggles the bars.
#include "ImageTestSupport.h"
#include "ViewerTestSupport.h"

#include "app/AppDelegateBiz.h"
#include "app/FileManage.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "app/hooks/MainScreenHooks.h"
#include "kit/ORVAToolBarItem.h"
#include "library/ListViewController.h"
#include "library/ListViewerHooks.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DoubleTapDetector.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "support/PointerGestures.h"
#include "platform/ui/ViewTransition.h"
#include "support/SpecialFiles.h"
#include "viewer/ImageAnimatedGIF.h"
#include "viewer/ORVAScrollView.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace ImageFixtures;

QString libraryPath(const QString& name)
{
    // The path a file of that name has in the library root.
    return QDir(FileManage::getRootQuilFilePath()).filePath(name);
}

// Encodes an image in memory with QImageWriter. A format this build cannot write fails the test
// through EXPECT but still returns whatever bytes were written.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

class ViewerSlideshowTest : public ViewerScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ViewerScreenTest::SetUp();
        start(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    }
    QString device() const { return GetParam() ? QStringLiteral("phone") : QStringLiteral("tablet"); }

    // The names in list order: a PNG, a JPEG stored sideways with its EXIF turn, a
    // TIFF, an animated GIF and, where this build can make one, a HEIC.
    QStringList writeFolder()
    {
        QStringList names{QStringLiteral("a.png"), QStringLiteral("b.jpg"), QStringLiteral("c.tif"),
                          QStringLiteral("d.gif")};
        writeFile(names.at(0), encoded(quartered(800, 600), "png"));
        // A 60x80 picture is turned a quarter so it is stored sideways, then tagged with EXIF
        // orientation 6. Only honouring the tag shows it upright again, as the upright test
        // checks.
        writeFile(names.at(1), jpegWithExifOrientation(quartered(60, 80).transformed(QTransform().rotate(-90)), 6));
        writeFile(names.at(2), encoded(quartered(300, 200), "tiff"));
        writeFile(names.at(3), gifOfFrames({10, 20, 10}));
        // heicOf gives nothing when this build cannot make HEIC, so the folder holds four pictures
        // or five.
        if (const std::optional<QByteArray> heic = heicOf(quartered(64, 48))) {
            names.append(QStringLiteral("e.heic"));
            writeFile(names.last(), *heic);
        }
        // Returned in list order, so index i in a test is the i-th picture of the slideshow.
        return inListOrder(names);
    }
    // Pictures larger than their pages, which a zoom lets move both ways, in list order.
    QStringList writeLargePictures()
    {
        // Each is 800x600, larger than the page, so a zoomed picture can pan both ways.
        const QStringList names{QStringLiteral("p1.png"), QStringLiteral("p2.png"), QStringLiteral("p3.png")};
        for (const QString& name : names)
            writeFile(name, encoded(quartered(800, 600), "png"));
        return inListOrder(names);
    }
    // The names as the list sorts them (it may sort by date).
    QStringList inListOrder(const QStringList& names) const
    {
        // Reloaded so the newly written files are listed. Only the given names are kept, in the
        // list's own order.
        list()->reloadFolderContents();
        settle();
        QStringList ordered;
        for (const DirectoryElementPtr& row : list()->arrayOfSearch()) {
            if (names.contains(row->name))
                ordered.append(row->name);
        }
        return ordered;
    }
    ListViewController* list() const
    {
        // The current list from shared state, or null when there is none or it is not a
        // ListViewController.
        return qobject_cast<ListViewController*>(
            StaticObjects::shareCurrentStaticObjects()->staticCurrentListViewController());
    }
    // Taps the file's row as the user does, and lets the viewer come up.
    void tapInList(const QString& name)
    {
        ListViewController* files = list();
        ASSERT_TRUE(files);
        // Reloaded so files written by the test are rows before the tap.
        files->reloadFolderContents();
        settle();
        const DirectoryElementList& rows = files->arrayOfSearch();
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (rows.at(row)->name == name)
                files->didSelectRowAtIndexPath(*files->tableViewCenter(), ui::IndexPath(int(row), 0));
        }
        settle();
        // On a phone the viewer is the top of the main navigation. On a tablet it is the main
        // screen's contents view, or the top of it when the pane is a navigation controller.
        viewer = qobject_cast<FileContentsViewController_New*>(
            isPhone() ? delegate->navigationController()->topViewController()
                      : AppHooks::mainScreen().getCurrentContentsView());
        if (!viewer && !isPhone()) {
            auto* pane = qobject_cast<ui::NavigationController*>(AppHooks::mainScreen().getCurrentContentsView());
            viewer = pane ? qobject_cast<FileContentsViewController_New*>(pane->topViewController()) : nullptr;
        }
        ASSERT_TRUE(viewer) << name.toStdString();
    }
    QString markedInList() const
    {
        // The name of the selected row in the list, or empty when no row is selected.
        const std::optional<ui::IndexPath> selected = list()->tableViewCenter()->indexPathForSelectedRow();
        return selected ? list()->arrayOfSearch().at(selected->row())->name : QString();
    }
    void tapItem(const QString& title)
    {
        // Finds a toolbar item by its label text and fires its button. A missing item fails the
        // test instead of passing silently.
        for (ui::View* view : viewer->orvaToolBar()->subviews()) {
            auto* item = qobject_cast<ORVAToolBarItem*>(view);
            if (item && item->labelBottomTitle()->text() == title) {
                item->buttonClickable()->sendActionsForControlEvents(ui::Control::TouchUpInside);
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no item " << title.toStdString();
    }
    QStringList toolBarTitles() const
    {
        QStringList titles;
        // The item labels in subview order, which the first test compares as the toolbar's layout.
        for (ui::View* view : viewer->orvaToolBar()->subviews()) {
            if (auto* item = qobject_cast<ORVAToolBarItem*>(view))
                titles.append(item->labelBottomTitle()->text());
        }
        return titles;
    }
    // Pages that hold something other than the placeholder.
    int pagesWithPicture() const
    {
        // A page counts when its image differs from the placeholder, compared as QImage. Tests
        // expect exactly 1, meaning only the shown page holds a decoded picture.
        const ui::Image placeholder = ui::Image::named(QStringLiteral("bg_photoDefault"));
        ORVAScrollView* slideshow = viewer->orvaScrollView();
        int held = 0;
        for (qint64 index = 0; index < slideshow->photosPlaying()->count(); ++index) {
            const ui::Image shown = slideshow->page(index)->imageView()->image();
            held += shown.toImage() != placeholder.toImage() ? 1 : 0;
        }
        return held;
    }
    // A point of the shown page in the window, as fractions of its size.
    QPointF onShownPage(qreal x, qreal y) const
    {
        ORVAScrollView* slideshow = viewer->orvaScrollView();
        // The slideshow's bounds start at its content offset, so the fractions fall on the page
        // now shown, e.g. (0.5, 0.5) is its centre, converted to window coordinates.
        const QRectF shown = slideshow->bounds();
        return slideshow->convertPointToView(
            shown.topLeft() + QPointF(shown.width() * x, shown.height() * y), nullptr);
    }
    void swipeToTheNext(bool byFinger)
    {
        // Both gestures move right to left, which pages forward: the finger swipe from 90% to 20%
        // of the width, the mouse drag from 80% to 50%.
        if (byFinger)
            gestures::fingerSwipe(delegate->window(), onShownPage(0.9, 0.5), onShownPage(0.2, 0.5));
        else
            gestures::dragAcross(delegate->window(), onShownPage(0.8, 0.5), onShownPage(0.5, 0.5), true);
        settle();
    }
    // Opens the slideshow of the photos at the first, as the list does; settled, or caught
    // while its first photo decodes on the worker.
    void openSlideshow(const DirectoryElementList& photos, bool settled = true)
    {
        // Made through the list's hooks for the first photo, then given the whole list starting at
        // index 0, as a tap in the list would do.
        auto* made = ListViewerHooks::current().createFileContentsViewController(photos.first(), false);
        ListViewerHooks::current().setPhotosPlaying(made, photos, 0);
        viewer = qobject_cast<FileContentsViewController_New*>(made);
        // The phone pushes the viewer. The tablet shows it in the contents pane inside its own
        // navigation controller.
        if (isPhone())
            delegate->navigationController()->pushViewController(made, false);
        else
            AppHooks::mainScreen().showContentsView(AppDelegateBiz::initNavigationControllerWithRootViewControler(made));
        if (settled) {
            settle();
            return;
        }
        // Advances the scheduler 0.1 s at a time, at most 50 steps (5 s), until the first photo's
        // decode has started.
        for (int step = 0; step < 50 && !viewer->isLoadingPhoto(); ++step)
            ns::Scheduler::advance(0.1);
        EXPECT_TRUE(viewer->isLoadingPhoto());
    }
    static DirectoryElementPtr libraryElement(const QString& name)
    {
        // Built by hand with name and path only, so tests can list files the folder listing would
        // not order or show.
        auto element = std::make_shared<DirectoryElement>();
        element->name = name;
        element->path = libraryPath(name);
        return element;
    }
    // Frames of 2000 x 2000, as many as the bound holds at the page's size, which take a
    // while to decode on any machine.
    DirectoryElementPtr writeLargeAnimation()
    {
        // largeAnimationFrames frames of 2000x2000, each given 10 in the frame list.
        writeFile(QStringLiteral("clip.gif"), gifOfFrames(QList<int>(largeAnimationFrames(), 10), QSize(2000, 2000)));
        return libraryElement(QStringLiteral("clip.gif"));
    }
    // The side of a square frame fitted into the page, in pixels.
    int pageSide() const
    {
        // The page's rect for the current orientation, in pixels, reduced to its smaller side. For
        // example, 390x700 points at scale 3 gives 1170x2100, so 1170.
        const QSizeF page = ORVAScrollView::rectForImageView(qint64(ui::DeviceProfile::current().orientation())).size()
                            * ui::DeviceProfile::current().scale();
        return int(qMin(page.width(), page.height()));
    }
    // The bound divided by the pixels of one page-sized square frame, truncated. So many frames,
    // each decoded at page size, just fit within the bound.
    int largeAnimationFrames() const { return int(ImageAnimatedGIF::mostPixels / (qint64(pageSide()) * pageSide())); }
    QString dismissedAlert() const
    {
        // Returns the top alert's message after dismissing it with button 0, or an empty string
        // when there is none. Each call takes away one alert.
        ui::AlertView* alert = topAlert();
        if (!alert)
            return QString();
        const QString message = alert->message();
        alert->dismissWithClickedButtonIndex(0, false);
        settle();
        return message;
    }
};

TEST_P(ViewerSlideshowTest, PagesThroughTheFolderWithTheListMarkingTheShownPicture)
{
    const QStringList names = writeFolder();
    // A text file in the same folder must not join the slideshow.
    writeFile(QStringLiteral("notes.txt"), "not a picture");
    tapInList(names.first());
    ORVAScrollView* slideshow = viewer->orvaScrollView();
    ASSERT_TRUE(slideshow);
    EXPECT_TRUE(viewer->isPhoto());
    EXPECT_EQ(nullptr, viewer->orvaWebView());
    // The slideshow's toolbar, in this order.
    EXPECT_EQ((QStringList{"Open In", "Previous", "Next", "Share"}), toolBarTitles());
    EXPECT_EQ(names.size(), slideshow->photosPlaying()->count()) << "only the pictures of the folder";
    grab(device() + QStringLiteral("-slideshow"));

    // At index 0, Previous does not move; it only says so.
    tapItem(QStringLiteral("Previous"));
    EXPECT_EQ(QStringLiteral("This is the first picture."), dismissedAlert());
    for (qsizetype index = 0; index < names.size(); ++index) {
        SCOPED_TRACE(names.at(index).toStdString());
        EXPECT_EQ(index, slideshow->currentPathIndex());
        EXPECT_EQ(names.at(index), viewer->title());
        EXPECT_EQ(names.at(index), viewer->directoryElementFile()->name);
        // The first picture was reached by the tap itself, so the list's mark is checked only
        // after a move.
        if (index > 0) {
            EXPECT_EQ(names.at(index), markedInList()) << "the list follows a move";
        }
        EXPECT_EQ(1, pagesWithPicture()) << "one real picture at a time";
        EXPECT_TRUE(alertMessages().isEmpty());
        // The last pass through the loop presses Next on the last picture, which brings the "last"
        // alert.
        tapItem(QStringLiteral("Next"));
    }
    EXPECT_EQ(QStringLiteral("This is the last picture."), dismissedAlert());
    tapItem(QStringLiteral("Previous"));
    // After the end, Previous moves back one, and the list marks the second-to-last name.
    EXPECT_EQ(names.at(names.size() - 2), markedInList());
}

// A name that is no UTF-8 shows as its look-alike does; the list still marks the row of
// the very file shown.
TEST_P(ViewerSlideshowTest, PicturesWhoseNamesAreNoUtf8MarkTheirOwnRows)
{
    // The library root as file-system bytes, so the names below are made byte for byte.
    const QByteArray root = ns::PathString::fileSystemPath(FileManage::getRootQuilFilePath());
    // The lone E9 byte is not valid UTF-8. EF BF BD is the UTF-8 form of U+FFFD, the replacement
    // character a decoder shows for it. The first two names therefore display alike, and only
    // their paths tell them apart.
    for (const QByteArray& name : {QByteArray("x\xE9.png"), QByteArray("x\xEF\xBF\xBD.png"), QByteArray("z.png")}) {
        QFile file;
        // Made with POSIX open so no file-name conversion touches the bytes. QFile then takes the
        // descriptor and closes it at the end of each pass.
        const int fd = ::open((root + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write(encoded(quartered(40, 30), "png"));
    }
    list()->reloadFolderContents();
    settle();
    ListViewController* files = list();
    // Compares paths, not names, since two of the names display alike.
    const auto pathOfMarkedRow = [files] {
        const std::optional<ui::IndexPath> selected = files->tableViewCenter()->indexPathForSelectedRow();
        return selected ? files->arrayOfSearch().at(selected->row())->path : QString();
    };
    for (qsizetype row = 0; row < files->arrayOfSearch().size(); ++row) {
        // Taps whichever picture comes first in list order.
        if (FileManage::isPhotoFile(files->arrayOfSearch().at(row)->name)) {
            files->didSelectRowAtIndexPath(*files->tableViewCenter(), ui::IndexPath(int(row), 0));
            break;
        }
    }
    settle();
    viewer = qobject_cast<FileContentsViewController_New*>(
        isPhone() ? delegate->navigationController()->topViewController() : AppHooks::mainScreen().getCurrentContentsView());
    if (!viewer && !isPhone()) {
        auto* pane = qobject_cast<ui::NavigationController*>(AppHooks::mainScreen().getCurrentContentsView());
        viewer = pane ? qobject_cast<FileContentsViewController_New*>(pane->topViewController()) : nullptr;
    }
    ASSERT_TRUE(viewer);
    ORVAScrollView* slideshow = viewer->orvaScrollView();
    ASSERT_TRUE(slideshow);
    ASSERT_EQ(slideshow->photosPlaying()->count(), 3);
    for (int step = 1; step < 3; ++step) {
        tapItem(QStringLiteral("Next"));
        EXPECT_EQ(pathOfMarkedRow(), viewer->directoryElementFile()->path) << "step " << step;
    }
    tapItem(QStringLiteral("Previous"));
    EXPECT_EQ(pathOfMarkedRow(), viewer->directoryElementFile()->path);
    // The three files were made outside writeFile, so they are removed here by their byte names.
    for (const char* name : {"x\xE9.png", "x\xEF\xBF\xBD.png", "z.png"})
        ::unlink((root + '/' + name).constData());
}

// A picture is read at the size of its page, upright as its file says, and never
// larger than it is.
TEST_P(ViewerSlideshowTest, EachPictureShowsUprightWithinItsPage)
{
    const QStringList names = writeFolder();
    tapInList(names.first());
    ORVAScrollView* slideshow = viewer->orvaScrollView();
    const QSizeF page = slideshow->frame().size();
    const qreal scale = ui::DeviceProfile::current().scale();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const ui::Image shown = slideshow->currentPage()->imageView()->image();
        ASSERT_FALSE(shown.isNull());
        // Read at the page's size in pixels: the decoded width never exceeds the image view's rect
        // times the scale.
        EXPECT_LE(shown.toImage().width(), int(ORVAScrollView::rectForImageView(viewer->interfaceOrientation()).width() * scale));
        const QRectF fitted = slideshow->currentPage()->imageView()->frame();
        // The half point allows for rounding. The fitted frame stays within the page and is
        // centred within 1 point.
        EXPECT_LE(fitted.width(), page.width() + 0.5);
        EXPECT_LE(fitted.height(), page.height() + 0.5);
        EXPECT_NEAR(fitted.center().x(), page.width() / 2, 1) << "centred";
        // The GIF is checked only for being animated. The other pictures must read upright,
        // including the EXIF-turned JPEG.
        if (name != QStringLiteral("d.gif"))
            EXPECT_EQ(kUpright, quartersOf(shown));
        else
            EXPECT_TRUE(shown.isAnimated());
        tapItem(QStringLiteral("Next"));
    }
}

// A picture fades into its page over 1.2 s under the slideshow's key, and the scroll
// indicators are white on the black pages.
TEST_P(ViewerSlideshowTest, APictureFadesInOverItsPageAndTheIndicatorsAreWhite)
{
    const QStringList names = writeFolder();
    tapInList(names.first());
    ORVAScrollView* slideshow = viewer->orvaScrollView();
    ASSERT_TRUE(slideshow);
    ORVAScrollView* page = slideshow->currentPage();
    // The slideshow and its page both use white indicators, and the bar's colour is light, above
    // 200 of 255.
    for (ui::ScrollView* view : {static_cast<ui::ScrollView*>(slideshow), static_cast<ui::ScrollView*>(page)}) {
        EXPECT_EQ(view->indicatorStyle(), ui::ScrollView::IndicatorStyle::White);
        EXPECT_GT(view->verticalScrollIndicator()->backgroundColor().lightness(), 200);
    }
    // Once settled, no fade remains under the slideshow's key.
    EXPECT_FALSE(ui::ViewTransition::forKey(*page, ORVAScrollView::transitionKey)) << "settled";

    // Fitting the image again starts a fresh fade, so its parameters can be read.
    ORVAScrollView::fitAndFillImageView(page, page->imageView()->image());
    const std::optional<ui::ViewTransition> fade = ui::ViewTransition::forKey(*page, ORVAScrollView::transitionKey);
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->type, ui::ViewTransition::Type::Fade);
    EXPECT_EQ(fade->subtype, ui::ViewTransition::Subtype::FromBottom);
    EXPECT_DOUBLE_EQ(fade->duration, 1.2);
    EXPECT_TRUE(fade->fillsForwards);
    // At 1.1 s of 1.2 the fade is still present, and 0.2 s later, at 1.3 s, it is gone. drain()
    // runs main-thread work the advance made due.
    ns::Scheduler::advance(1.1);
    ns::MainThread::drain();
    EXPECT_TRUE(ui::ViewTransition::forKey(*page, ORVAScrollView::transitionKey)) << "still fading";
    ns::Scheduler::advance(0.2);
    ns::MainThread::drain();
    EXPECT_FALSE(ui::ViewTransition::forKey(*page, ORVAScrollView::transitionKey));
}

TEST_P(ViewerSlideshowTest, AZoomedPhotoIsBackAtOneOnceLeft)
{
    const QStringList names = writeFolder();
    tapInList(names.first());
    ORVAScrollView* slideshow = viewer->orvaScrollView();
    ORVAScrollView* first = slideshow->currentPage();
    const QSizeF origin = first->floatOriginSize();
    // The end-of-zoom call is made by hand, as the scroll view would make it, so the page records
    // its scale.
    first->setZoomScale(3);
    first->scrollViewDidEndZooming(*first, first->imageView(), 3);
    EXPECT_EQ(3, first->floatScale());
    // The content is the fitted picture times the zoom plus its margins. For example, 400 wide at
    // zoom 3 plus 20 of margin gives 1220.
    EXPECT_NEAR(origin.width() * 3 + first->floatOriginSpace().width(), first->contentSize().width(), 0.5);
    tapItem(QStringLiteral("Next"));
    // The page left behind is reset to zoom 1.
    EXPECT_EQ(1, first->zoomScale());
    EXPECT_EQ(1, first->floatScale());
    tapItem(QStringLiteral("Previous"));
    EXPECT_EQ(origin, slideshow->currentPage()->floatOriginSize()) << "shown again at its fitted size";
}

TEST_P(ViewerSlideshowTest, TwoPressesWithinTheLockMoveOnePhoto)
{
    const QStringList names = writeFolder();
    tapInList(names.first());
    ORVAScrollView* slideshow = viewer->orvaScrollView();
    // Both calls return true, but the second falls inside the lock, so the index moves only one
    // place.
    EXPECT_TRUE(slideshow->next_Photo());
    EXPECT_TRUE(slideshow->next_Photo());
    EXPECT_EQ(1, slideshow->currentPathIndex());
    settle();
    // After settle the lock is over, so the next call moves to index 2.
    EXPECT_TRUE(slideshow->next_Photo());
    EXPECT_EQ(2, slideshow->currentPathIndex());
    settle();
}

// A link (its target lies outside the library) and a FIFO keep the placeholder and
// say why; the pictures around them still show.
TEST_P(ViewerSlideshowTest, ALinkOrAFifoAmongThePicturesIsRefused)
{
    const QString outside = ns::Container::home() + QStringLiteral("/outside.png");
    ASSERT_TRUE(quartered(40, 40).save(outside));
    writeFile(QStringLiteral("a.png"), encoded(quartered(80, 60), "png"));
    // A symbolic link inside the library whose target is in the home folder, outside the library.
    ASSERT_TRUE(QFile::link(outside, libraryPath(QStringLiteral("b-link.png"))));
    SpecialFiles::makeFifo(libraryPath(QStringLiteral("c-pipe.png")));
    writeFile(QStringLiteral("d.png"), encoded(quartered(80, 60), "png"));
    DirectoryElementList photos;
    for (const char* name : {"a.png", "b-link.png", "c-pipe.png", "d.png"})
        photos.append(libraryElement(QString::fromLatin1(name)));
    // Opened with explicit elements, so the link and the FIFO are part of the slideshow.
    openSlideshow(photos);
    ORVAScrollView* slideshow = viewer->orvaScrollView();
    ASSERT_TRUE(slideshow);
    const qint64 count = slideshow->photosPlaying()->count();
    const QString refused = QStringLiteral("This picture cannot be opened: it is no regular file, it is too large, or it is damaged.");
    // Starts at 1 because index 0, a.png, is already shown. Each Next lands on the link, the FIFO,
    // then d.png.
    for (qint64 index = 1; index < count; ++index) {
        tapItem(QStringLiteral("Next"));
        const QString name = slideshow->currentShowingPhoto()->name;
        SCOPED_TRACE(name.toStdString());
        const bool regular = name == QStringLiteral("d.png");
        EXPECT_EQ(regular ? QString() : refused, dismissedAlert());
        // A refused page keeps the placeholder, and the previous picture is released, so none is
        // held. d.png shows with no alert.
        EXPECT_EQ(regular ? 1 : 0, pagesWithPicture());
    }
    EXPECT_EQ(QStringLiteral("d.png"), slideshow->currentShowingPhoto()->name);
}

// By mouse and by finger, each swipe shows the next photo as Next does; past the last
// the slideshow springs back, and Next says it is the last.
TEST_P(ViewerSlideshowTest, ASwipeShowsTheNextPhotoAndTheListFollows)
{
    const QStringList names = writeFolder();
    tapInList(names.first());
    ORVAScrollView* slideshow = viewer->orvaScrollView();
    for (qsizetype index = 1; index < names.size(); ++index) {
        SCOPED_TRACE(names.at(index).toStdString());
        // Alternates input: a mouse drag on odd indices, a finger swipe on even ones.
        swipeToTheNext(index % 2 == 0);
        EXPECT_EQ(index, slideshow->currentPathIndex());
        // Pages lie side by side, so index i sits at i page widths. For example, index 2 on a
        // 390-wide slideshow sits at 780.
        EXPECT_EQ(slideshow->frame().width() * qreal(index), slideshow->contentOffset().x());
        EXPECT_EQ(names.at(index), viewer->title());
        EXPECT_EQ(names.at(index), markedInList());
        EXPECT_EQ(1, pagesWithPicture());
    }
    grab(device() + QStringLiteral("-slideshow-swiped"));
    // A swipe past the last page springs back: same index, same offset, no alert. Only Next
    // reports the end.
    swipeToTheNext(false);
    EXPECT_EQ(names.size() - 1, slideshow->currentPathIndex());
    EXPECT_EQ(slideshow->frame().width() * qreal(names.size() - 1), slideshow->contentOffset().x());
    EXPECT_TRUE(alertMessages().isEmpty());
    tapItem(QStringLiteral("Next"));
    EXPECT_EQ(QStringLiteral("This is the last picture."), dismissedAlert());
}

// A double tap zooms in about the tapped point of the picture and leaves the bars; a
// second one brings the fitted picture back.
TEST_P(ViewerSlideshowTest, ADoubleTapZoomsInAboutThePointAndASecondReturns)
{
    const QStringList names = writeLargePictures();
    tapInList(names.first());
    ORVAScrollView* page = viewer->orvaScrollView()->currentPage();
    // The fitted frame and the bar state are kept to check the return to zoom 1 and that the
    // double tap never toggles the bars.
    const QRectF fitted = page->imageView()->frame();
    const bool barsHidden = viewer->navigationController()->isNavigationBarHidden();
    const QPointF fraction(0.3, 0.45);
    const QPointF onPage = fitted.topLeft() + QPointF(fitted.width() * fraction.x(), fitted.height() * fraction.y());
    const QPointF tapped = page->convertPointToView(onPage, nullptr);

    gestures::doubleTap(delegate->window(), tapped);
    settle();
    EXPECT_EQ(ORVAScrollView::doubleTapZoom, page->zoomScale());
    EXPECT_EQ(ORVAScrollView::doubleTapZoom, page->floatScale());
    const QRectF zoomed = page->imageView()->frame();
    // The point at the same fraction of the zoomed frame, less the new offset, must lie where it
    // was. For example, at zoom 2, x 120 of a 400-wide picture becomes 240 of 800, so the offset
    // is 120.
    const QPointF stays = zoomed.topLeft() + QPointF(fraction.x() * zoomed.width(), fraction.y() * zoomed.height());
    EXPECT_NEAR(onPage.x(), stays.x() - page->contentOffset().x(), 1) << "the tapped point stays under the finger";
    EXPECT_NEAR(onPage.y(), stays.y() - page->contentOffset().y(), 1);
    EXPECT_EQ(barsHidden, viewer->navigationController()->isNavigationBarHidden());
    grab(device() + QStringLiteral("-slideshow-zoomed"));

    gestures::doubleTap(delegate->window(), tapped);
    settle();
    EXPECT_EQ(1, page->zoomScale());
    EXPECT_EQ(1, page->floatScale());
    // The second double tap returns the exact fitted frame and a zero offset.
    EXPECT_EQ(fitted, page->imageView()->frame());
    EXPECT_EQ(QPointF(0, 0), page->contentOffset());
    EXPECT_EQ(barsHidden, viewer->navigationController()->isNavigationBarHidden());
}

// A zoomed picture is panned by the drag; from its edge the drag pages, and the page
// left behind is back at zoom 1.
TEST_P(ViewerSlideshowTest, ADragOnAZoomedPicturePansItThenPagesAtItsEdge)
{
    const QStringList names = writeLargePictures();
    tapInList(names.first());
    ORVAScrollView* slideshow = viewer->orvaScrollView();
    ORVAScrollView* first = slideshow->currentPage();
    // Zoomed about the centre so the picture can pan in both directions.
    gestures::doubleTap(delegate->window(), onShownPage(0.5, 0.5));
    settle();
    const qreal panned = first->contentOffset().x();
    // A mouse drag of a tenth of the width, right to left, pans the zoomed picture by that much.
    // The slideshow itself stays on page 0.
    gestures::dragAcross(delegate->window(), onShownPage(0.6, 0.5), onShownPage(0.5, 0.5), false);
    settle();
    EXPECT_NEAR(panned + slideshow->frame().width() * 0.1, first->contentOffset().x(), 1);
    EXPECT_EQ(0, slideshow->currentPathIndex());
    EXPECT_EQ(0, slideshow->contentOffset().x());

    // Up to three drags: the first ones reach the picture's edge, and the next one pages.
    for (int drag = 0; drag < 3 && slideshow->currentPathIndex() == 0; ++drag)
        swipeToTheNext(false);
    EXPECT_EQ(1, slideshow->currentPathIndex()) << "the drags reach the edge, then page";
    EXPECT_EQ(names.at(1), markedInList());
    // The page left behind is back at zoom 1, and only the new page holds a picture.
    EXPECT_EQ(1, first->zoomScale());
    EXPECT_EQ(1, first->floatScale());
    EXPECT_EQ(1, pagesWithPicture());
}

enum class PinchBy { Touchpad, Fingers };

// Both pinches zoom about their centre, end as every zoom does (the content keeps the
// picture's margins) and stay within 1 to 50.
TEST_P(ViewerSlideshowTest, APinchZoomsAboutItsCentreWithinOneToFifty)
{
    const QStringList names = writeLargePictures();
    tapInList(names.first());
    ORVAScrollView* page = viewer->orvaScrollView()->currentPage();
    // The page's visible centre in its own coordinates. The finger pinch uses the same point in
    // window coordinates.
    const QPointF anchor = QRectF(QPointF(), page->frame().size()).center();
    const QPointF centreInWindow = page->convertPointToView(page->bounds().center(), nullptr);
    struct Step {
        PinchBy by;
        qreal scale;
        qreal zoomAfter;
    };
    // Zoom multiplies and is clamped: 4 gives 4; 4 times 1.5 gives 6; 6 times 100 is 600, clamped
    // to 50; 50 times 0.001 is 0.05, clamped to 1.
    for (const Step& step : {Step{PinchBy::Touchpad, 4, 4}, Step{PinchBy::Fingers, 1.5, 6}, Step{PinchBy::Touchpad, 100, 50},
                             Step{PinchBy::Fingers, 0.001, 1}}) {
        SCOPED_TRACE(step.scale);
        const QRectF before = page->imageView()->frame();
        // The pinch centre in content coordinates, and its fraction of the picture, which must
        // stay under the centre after the zoom.
        const QPointF centre = anchor + page->contentOffset();
        const QPointF fraction((centre.x() - before.x()) / before.width(), (centre.y() - before.y()) / before.height());
        if (step.by == PinchBy::Touchpad)
            gestures::touchpadPinch(page, anchor, step.scale);
        else
            gestures::twoFingerPinch(delegate->window(), centreInWindow, 100, step.scale);
        settle();
        EXPECT_NEAR(step.zoomAfter, page->zoomScale(), 1e-6);
        EXPECT_NEAR(step.zoomAfter, page->floatScale(), 1e-6);
        if (step.zoomAfter > 1) {
            const QRectF after = page->imageView()->frame();
            EXPECT_NEAR(anchor.x(), after.x() + fraction.x() * after.width() - page->contentOffset().x(), 1);
            EXPECT_NEAR(anchor.y(), after.y() + fraction.y() * after.height() - page->contentOffset().y(), 1);
            // The content keeps the picture's margins: the fitted width times the zoom plus the
            // margin width.
            EXPECT_NEAR(page->floatOriginSize().width() * step.zoomAfter + page->floatOriginSpace().width(),
                        page->contentSize().width(), 0.5);
        }
    }
    // Back at zoom 1, the offset is zero and no pinch paged.
    EXPECT_EQ(QPointF(0, 0), page->contentOffset());
    EXPECT_EQ(0, viewer->orvaScrollView()->currentPathIndex());
}

// A lone tap waits out a possible second one, then toggles the bars where it did
// before: on a phone, and on a tablet only in full screen.
TEST_P(ViewerSlideshowTest, ASingleTapStillTogglesTheBarsOnAPhoneAndInFullScreen)
{
    const QStringList names = writeFolder();
    tapInList(names.first());
    ui::NavigationController* navigation = viewer->navigationController();
    auto tapOnce = [&] {
        // A single click at the centre of the shown page.
        QTest::mouseClick(delegate->window()->windowHandle(), Qt::LeftButton, {}, onShownPage(0.5, 0.5).toPoint());
    };
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    tapOnce();
    EXPECT_FALSE(navigation->isNavigationBarHidden()) << "not before the double-tap interval is over";
    // Only after the double-tap interval has passed is the lone tap taken. It hides the bars on a
    // phone but not on a tablet outside full screen.
    ns::Scheduler::advance(ui::DoubleTapDetector::interval());
    settle();
    EXPECT_EQ(isPhone(), navigation->isNavigationBarHidden());
    if (!isPhone()) {
        ui::BarButtonItem* full = viewer->navigationItem()->leftBarButtonItems().value(0);
        ASSERT_TRUE(full);
        // The tablet's full-screen button is the first left bar item. In full screen a tap hides
        // the bars there as well.
        qobject_cast<ui::Button*>(full->customView())->sendActionsForControlEvents(ui::Control::TouchUpInside);
        settle();
        tapOnce();
        settle();
        EXPECT_TRUE(navigation->isNavigationBarHidden()) << "full screen";
    }
    // A further tap shows the bars again on both devices.
    tapOnce();
    settle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

// An animation of large frames is decoded on the worker while "Please wait" shows and the
// screen answers, each frame at the size of its page.
TEST_P(ViewerSlideshowTest, AnAnimationDecodesOnTheWorkerAtThePageSize)
{
    openSlideshow({writeLargeAnimation()}, false);
    // The photo load overlay is on screen while the decode runs.
    ASSERT_NE(nullptr, viewer->view()->viewWithTag(FileContentsViewController_New::photoLoadOverlayTag));
    std::optional<bool> loadingWhenAnswered;
    // A zero-delay timer runs only if the main loop handles events during the decode. It records
    // whether the decode was still running when it did.
    QTimer::singleShot(0, QCoreApplication::instance(), [&] { loadingWhenAnswered = viewer->isLoadingPhoto(); });

    // Waits with a limit of 60000 for the decode to finish.
    ASSERT_TRUE(ns::MainThread::waitUntil([&] { return !viewer->isLoadingPhoto(); }, 60000));
    settle();
    ASSERT_TRUE(loadingWhenAnswered) << "no event was answered while the picture decoded";
    EXPECT_TRUE(*loadingWhenAnswered);
    EXPECT_EQ(nullptr, viewer->view()->viewWithTag(FileContentsViewController_New::photoLoadOverlayTag));
    const ui::Image shown = viewer->orvaScrollView()->currentPage()->imageView()->image();
    ASSERT_TRUE(shown.isAnimated());
    // One decoded frame for each frame written, each a square of the page's side rather than
    // 2000x2000.
    ASSERT_EQ(shown.images().size(), largeAnimationFrames());
    for (const ui::Image& frame : shown.images())
        EXPECT_EQ(frame.bitmap().size(), QSize(pageSide(), pageSide()));
    EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_P(ViewerSlideshowTest, SigtermWhileAnAnimationDecodesEndsTheAppWithoutShowingIt)
{
    ui::Application& application = ui::Application::shared();
    bool exited = false;
    // The exit action only sets a flag, so the test process keeps running after the signal is
    // handled.
    application.setExitAction([&] { exited = true; });
    application.handleTerminationSignals();
    openSlideshow({writeLargeAnimation()}, false);

    // SIGTERM is raised while the decode is caught running, as openSlideshow left it.
    std::raise(SIGTERM);
    ASSERT_TRUE(ns::MainThread::waitUntil([&] { return exited; }));
    EXPECT_FALSE(viewer->isLoadingPhoto()) << "the quit stopped the decode and waited for it";
    ASSERT_TRUE(ns::MainThread::drain());
    // After the main thread drains, the page has no animated image: the stopped decode never
    // delivered its frames.
    EXPECT_FALSE(viewer->orvaScrollView()->currentPage()->imageView()->image().isAnimated())
        << "the decode did not finish into the page";
}

INSTANTIATE_TEST_SUITE_P(Devices, ViewerSlideshowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the runs "Phone" and "Tablet", given as std::string here.
                             return info.param ? std::string("Phone") : std::string("Tablet");
                         });

} // namespace
