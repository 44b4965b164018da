/*
 * Builds and runs the tablet's main screen. loadView lays the regions out on the device's bounds
 * through the static frame functions. viewDidLoad then puts the shared file list into the centre
 * column and sets the background picture. Each appearance re-reads the right-menu setting and the
 * theme title. The region accessors call view() first, so the view exists before a member is read.
 * The notifications that hide or show the other-apps strip are observed from viewWillAppear to
 * viewWillDisappear, and the destructor removes those observers as well.
 */
#include "app/MainViewController.h"

#include "app/MainViewBiz.h"
#include "app/ORVABiz.h"
#include "app/ViewForCenterList.h"
#include "app/ViewForLeftMenu.h"
#include "app/ViewForRightMenu.h"
#include "app/hooks/AppHooks.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenGeometry.h"

#include <QFileInfo>

using Geometry = ui::ScreenGeometry;

namespace {

QRectF belowStatusBand(qreal x, qreal width, const QRectF& screen)
{
    // Every region shares the band below the status bar: for example, with a 20-point status bar
    // on a screen 768 high, each starts at y 20 and is 748 high.
    return QRectF(x, Geometry::statusBarHeight, width,
                  screen.height() - Geometry::statusBarHeight);
}

ui::ImageView* makeShadow(const QRectF& frame, const QString& picture)
{
    auto* shadow = new ui::ImageView(frame);
    shadow->setImage(ui::Image::named(picture));
    // Only the height follows the parent, so a shadow keeps its width when the screen's size
    // changes.
    shadow->setAutoresizingMask(ui::View::FlexibleHeight);
    return shadow;
}

} // namespace

MainViewController::MainViewController(QObject* parent) : ui::ViewController(parent) {}

MainViewController::~MainViewController()
{
    // Removed here too, because the observer lambdas capture this and must not outlive a screen
    // destroyed while it is shown.
    stopObservingAppsIconNotifications();
}

QRectF MainViewController::frameForLeftMenu(const QRectF& screen)
{
    return belowStatusBand(0, Geometry::tabletMenuColumnWidth, screen);
}

QRectF MainViewController::frameForCenterList(const QRectF& screen)
{
    return belowStatusBand(Geometry::tabletMenuColumnWidth, Geometry::tabletListColumnWidth, screen);
}

QRectF MainViewController::frameForRightMenu(const QRectF& screen)
{
    // Pinned to the right edge by the screen's width: for example, on a 1024-wide screen with a
    // menu 200 wide, x is 824.
    return belowStatusBand(screen.width() - ViewForRightMenu::width, ViewForRightMenu::width, screen);
}

QRectF MainViewController::frameForLeftShadow(const QRectF& screen)
{
    // The left shadow lies just inside the menu column, with its right edge on that column's edge;
    // the right shadow starts at the centre column's right edge. With columns of 64 and 320 and a
    // shadowWidth of 8, the left shadow is at x 56 and the right one at x 384.
    return belowStatusBand(Geometry::tabletMenuColumnWidth - shadowWidth, shadowWidth, screen);
}

QRectF MainViewController::frameForRightShadow(const QRectF& screen)
{
    return belowStatusBand(Geometry::tabletMenuColumnWidth + Geometry::tabletListColumnWidth, shadowWidth, screen);
}

ui::Image MainViewController::backgroundPicture()
{
    const QString chosen = ns::Container::cachesPath() + QLatin1Char('/') + QString::fromLatin1(themePictureFileName);
    // A file that is missing, is not a regular file or does not load as a picture falls back to
    // the bundled picture.
    if (QFileInfo(chosen).isFile()) {
        const ui::Image picture = ui::Image::fromFile(chosen);
        if (!picture.isNull())
            return picture;
    }
    return ui::Image::named(QString::fromLatin1(defaultBackgroundName));
}

// Back to front: the picture, the right-hand menu, the menu column, the centre column
// and its shadows; the contents pane comes in over them all.
void MainViewController::loadView()
{
    const QRectF screen = ui::DeviceProfile::current().bounds();
    auto* view = new ui::View(screen);
    view->setBackgroundColor(Qt::black);

    imageViewBackground_ = new ui::ImageView(screen);
    imageViewBackground_->setContentMode(ui::ImageView::ContentMode::ScaleAspectFill);
    imageViewBackground_->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    view->addSubview(imageViewBackground_);

    viewForRightMenu_ = new ViewForRightMenu(frameForRightMenu(screen));
    view->addSubview(viewForRightMenu_);
    viewForLeftMenu_ = new ViewForLeftMenu(frameForLeftMenu(screen));
    view->addSubview(viewForLeftMenu_);
    viewForCenterList_ = new ViewForCenterList(frameForCenterList(screen));
    view->addSubview(viewForCenterList_);
    centerListLeftShadow_ = makeShadow(frameForLeftShadow(screen), QStringLiteral("pad_list_shadow_left"));
    view->addSubview(centerListLeftShadow_);
    centerListRightShadow_ = makeShadow(frameForRightShadow(screen), QStringLiteral("pad_list_shadow_right"));
    view->addSubview(centerListRightShadow_);
    setView(view);
}

void MainViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // Runs after loadView, so the centre column's view already exists when the list is placed into
    // it.
    MainViewBiz::switchMenuTo(AppHooks::fileList().shareListViewController(), MainViewBiz::CenterColumn);
    imageViewBackground_->setImage(backgroundPicture());
}

void MainViewController::viewWillAppear(bool animated)
{
    // Observed only while on screen; viewWillDisappear stops it again.
    observeAppsIconNotifications();
    // Applied on each appearance, so a change made in the settings takes effect the next time this
    // screen shows.
    applyRightMenuPreference();
    themeTitleLabel()->setText(ORVABiz::localizationStringWithKey(QStringLiteral("ThemeTitle")));
    ui::ViewController::viewWillAppear(animated);
}

void MainViewController::viewWillDisappear(bool animated)
{
    stopObservingAppsIconNotifications();
    ui::ViewController::viewWillDisappear(animated);
}

int MainViewController::supportedInterfaceOrientations() const
{
    return ui::DeviceProfile::current().supportedOrientationsMask();
}

void MainViewController::observeAppsIconNotifications()
{
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    // Clearing first keeps exactly one observer per name, however many times the screen appears.
    stopObservingAppsIconNotifications();
    center.addObserver(this, QString::fromLatin1(hideAppsIconNotification), nullptr,
                       [this](const ns::Notification& notification) { hideAppIcons(notification); });
    center.addObserver(this, QString::fromLatin1(showAppsIconNotification), nullptr,
                       [this](const ns::Notification& notification) { showAppIcons(notification); });
}

void MainViewController::stopObservingAppsIconNotifications()
{
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(this, QString::fromLatin1(hideAppsIconNotification));
    center.removeObserver(this, QString::fromLatin1(showAppsIconNotification));
}

// The settings switch stores "YES" to hide the strip; anything else shows it.
void MainViewController::applyRightMenuPreference()
{
    const QVariant stored = ORVABiz::userDefaultValueWithKey(QString::fromLatin1(hideRightMenuKey));
    otherAppsView()->setHidden(stored.toString() == QLatin1String("YES"));
}

void MainViewController::hideAppIcons(const ns::Notification&)
{
    hideicons();
}

void MainViewController::showAppIcons(const ns::Notification&)
{
    showicons();
}

void MainViewController::hideicons()
{
    otherAppsView()->setHidden(true);
}

void MainViewController::showicons()
{
    otherAppsView()->setHidden(false);
}

void MainViewController::switchThemeImageWithSelected(const ui::Image& image)
{
    imageViewBackground()->setImage(image);
}

ViewForLeftMenu* MainViewController::viewForLeftMenu()
{
    // Called for its side effect of making the view through loadView when there is none yet, so
    // the member is set before it is read; the other accessors below do the same.
    view();
    return viewForLeftMenu_;
}

ViewForCenterList* MainViewController::viewForCenterList()
{
    view();
    return viewForCenterList_;
}

ViewForRightMenu* MainViewController::viewForRightMenu()
{
    view();
    return viewForRightMenu_;
}

ui::ImageView* MainViewController::imageViewBackground()
{
    view();
    return imageViewBackground_;
}

ui::ImageView* MainViewController::centerListLeftShadow()
{
    view();
    return centerListLeftShadow_;
}

ui::ImageView* MainViewController::centerListRightShadow()
{
    view();
    return centerListRightShadow_;
}

ui::Label* MainViewController::themeTitleLabel()
{
    // Goes through viewForRightMenu, so asking for the label also makes the screen's view.
    return viewForRightMenu()->themeTitleLabel();
}

ui::View* MainViewController::otherAppsView()
{
    return viewForRightMenu()->otherAppsView();
}
