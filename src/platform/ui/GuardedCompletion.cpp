/*
 * Wraps a completion so that it posts the work to the scheduler and skips it when the view is gone
 * by then.
 */
#include "platform/ui/GuardedCompletion.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ui {

ViewAnimation::Completion GuardedCompletion::forView(View* view, std::function<void(bool finished)> work)
{
    const QPointer<View> guard(view);
    return [guard, work = std::move(work)](bool finished) {
        ns::Scheduler::performAfterDelay(0, [guard, work, finished] {
            if (guard)
                work(finished);
        });
    };
}

} // namespace ui
