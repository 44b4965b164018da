/*
 * Builds a navigation controller around the given root controller, giving its bar the right-hand
 * bar picture as background and white as its tint colour.
 */
#include "app/CustomNavigationController.h"

#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

ui::NavigationController* CustomNavigationController::customNavgationController(ui::ViewController* root)
{
    auto* navigation = new ui::NavigationController(root);
    navigation->navigationBar()->setBackgroundImage(ui::Image::named(QStringLiteral("icon_ipad_rightnavbar")));
    navigation->navigationBar()->setTintColor(Qt::white);
    return navigation;
}
