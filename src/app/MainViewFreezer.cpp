/*
 * Forwards the loading overlay's freeze requests to MainViewBiz's shared freeze view.
 */
#include "app/MainViewFreezer.h"

#include "app/MainViewBiz.h"

void MainViewFreezer::addFreezeView()
{
    MainViewBiz::addFreezeView();
}

void MainViewFreezer::removeFreezeView()
{
    MainViewBiz::removeFreezeView();
}
