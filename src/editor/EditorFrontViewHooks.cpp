#include "editor/EditorFrontViewHooks.h"

#include "editor/ShowSubViewController.h"

void EditorFrontViewHooks::dismissStatisticsPage(ui::ViewController* page)
{
    if (auto* statistics = qobject_cast<ShowSubViewController*>(page))
        statistics->dismissSelf();
}
