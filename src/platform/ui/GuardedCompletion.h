#pragma once

#include "platform/ui/ViewAnimation.h"

#include <functional>

namespace ui {

class View;

// An animation also ends when its view is being destroyed, and its completion then
// runs inside the destructor, where nothing may touch the view. A guarded completion
// runs on the scheduler's next turn instead, and only while the view still exists.
class GuardedCompletion {
public:
    static ViewAnimation::Completion forView(View* view, std::function<void(bool finished)> work);
};

} // namespace ui
