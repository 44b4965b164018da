/*
 * Forwards the right strip's theme bar and background requests unchanged to MainViewBiz.
 */
#include "app/RightMenuBiz.h"

#include "app/MainViewBiz.h"

void RightMenuBiz::showThemeBarView()
{
    MainViewBiz::showThemeBarView();
}

void RightMenuBiz::switchBackgroundView(const ui::Image& image)
{
    MainViewBiz::switchBackgroundView(image);
}
