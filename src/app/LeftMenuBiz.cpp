/*
 * Forwards the tablet menu column's actions to the main screen, holding back the switch home while
 * a file opens.
 */
#include "app/LeftMenuBiz.h"

#include "app/ContentsViewBiz.h"
#include "app/MainViewBiz.h"

void LeftMenuBiz::switchToHomeGroup()
{
    if (ContentsViewBiz::isOpeningFile())
        return;
    MainViewBiz::switchToHome();
}

void LeftMenuBiz::switchMenuTo(ui::ViewController* controller, int switchMenuType)
{
    MainViewBiz::switchMenuTo(controller, switchMenuType);
}
