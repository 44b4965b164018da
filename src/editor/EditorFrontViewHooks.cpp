/*
 * Casts each front view to the one kind its hook can close and leaves anything else alone: a
 * statistics page dismisses itself, a popover closes without animation.
 */
#include "editor/EditorFrontViewHooks.h"

#include "editor/ShowSubViewController.h"
#include "platform/ui/PopoverController.h"

void EditorFrontViewHooks::dismissStatisticsPage(ui::ViewController* page)
{
    if (auto* statistics = qobject_cast<ShowSubViewController*>(page))
        statistics->dismissSelf();
}

void EditorFrontViewHooks::dismissPopover(QObject* popover)
{
    if (auto* shown = qobject_cast<ui::PopoverController*>(popover))
        shown->dismissPopoverAnimated(false);
}
