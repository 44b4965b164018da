#include "app/hooks/MainScreenPlaceholder.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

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
