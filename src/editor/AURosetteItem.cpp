/*
 * A rosette entry keeps its target weakly; perform runs the action only while the target lives and
 * an action was given.
 */
#include "editor/AURosetteItem.h"

AURosetteItem::AURosetteItem(const ui::Image& normalImage, const ui::Image& highlightedImage, QObject* target,
                             Action action)
    : normalImage_(normalImage), highlightedImage_(highlightedImage), target_(target), action_(std::move(action))
{
}

void AURosetteItem::perform(ui::TapGestureRecognizer& sender) const
{
    if (target_ && action_)
        action_(sender);
}
