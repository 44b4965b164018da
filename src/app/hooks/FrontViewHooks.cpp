/*
 * Hides the kit's shared background-picture bar, but only while it is showing.
 */
#include "app/hooks/FrontViewHooks.h"

#include "kit/ORVAThemeBarView.h"

void FrontViewHooks::hideThemeBar()
{
    ORVAThemeBarView* bar = ORVAThemeBarView::shareThemesView();
    if (bar->isShowing())
        bar->hide();
}
