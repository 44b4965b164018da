/*
 * A landscape-only main screen. loadView builds a grey, screen-sized view with a stretching
 * backdrop picture. viewDidLoad, which runs after it, places a centre column beside the menu
 * column and below the status band. It then embeds the file list's shared navigation controller
 * there and reports it as the centre list.
 */
#include "app/hooks/MainScreenPlaceholder.h"

#include "app/hooks/AppHooks.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace {

constexpr qreal menuColumnWidth = 64;
constexpr qreal listColumnWidth = 320;
constexpr qreal statusBandHeight = 20;

} // namespace

int MainScreenPlaceholder::supportedInterfaceOrientations() const
{
    return ui::DeviceProfile::landscapeMask;
}

void MainScreenPlaceholder::loadView()
{
    const QRectF screen = ui::DeviceProfile::current().bounds();
    auto* view = new ui::View(screen);
    view->setBackgroundColor(QColor(68, 68, 68));
    auto* backdrop = new ui::ImageView(screen);
    backdrop->setImage(ui::Image::named(QStringLiteral("main_screen_placeholder")));
    backdrop->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    view->addSubview(backdrop);
    setView(view);
}

void MainScreenPlaceholder::viewDidLoad()
{
    ViewController::viewDidLoad();
    const QRectF screen = ui::DeviceProfile::current().bounds();
    // On a screen 768 high, the column is 320 by 748 at (64, 20).
    const QRectF columnFrame(menuColumnWidth, statusBandHeight, listColumnWidth, screen.height() - statusBandHeight);
    auto* column = new ui::View(columnFrame);
    viewForCenterList_ = column;
    view()->addSubview(column);
    ui::NavigationController* list = AppHooks::fileList().shareListViewController();
    addChildViewController(list);
    // The list's view starts at the column's own origin, because the column is its superview.
    list->view()->setFrame(QRectF(QPointF(), columnFrame.size()));
    column->addSubview(list->view());
    AppHooks::mainScreen().setCurrentCenterListView(list);
}
