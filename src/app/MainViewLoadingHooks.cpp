/*
 * Passes the loading overlay's freeze and unfreeze calls to MainViewBiz's shared freeze view.
 */
#include "app/MainViewLoadingHooks.h"

#include "app/MainViewBiz.h"

void MainViewLoadingHooks::addFreezeView()
{
    MainViewBiz::addFreezeView();
}

void MainViewLoadingHooks::removeFreezeView()
{
    MainViewBiz::removeFreezeView();
}
