#pragma once

#include "platform/ui/TimingCurve.h"

#include <QList>

#include <functional>
#include <memory>

namespace ui {

class View;

// Block animations of views, on the scheduler's clock (so tests move them with
// virtual time). Inside the animations block, every change of a view's frame, bounds
// (a scroll view's content offset), alpha or rotation takes its new value at once and
// is shown moving from what the screen showed to it over the duration. A new change of
// the same property, animated or not, replaces the running one; removing a view's
// animations shows its values at once. The completion tells whether every change ran
// to its end. Main thread only.
class ViewAnimation {
public:
    enum class Property { Frame, BoundsOrigin, Alpha, Rotation };
    using Step = std::function<void(double progress)>;
    using Animations = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    struct Options {
        TimingCurve::Kind curve = TimingCurve::Kind::EaseInOut;
        bool repeats = false;  // starts again at every end, until removed or replaced
    };

    static void animate(double duration, double delay, Options options, Animations animations,
                        Completion completion);

    // Called by a view when a property changes. Inside an animations block the step is
    // taken into the animation and true is answered; otherwise any running animation of
    // the property is replaced and false is answered, and the view shows the value itself.
    static bool capture(View* view, Property property, Step step);
    // Shows the end of the view's animations at once; their completions run with false.
    static void removeAll(View* view);
    // The view is going away: its animations end without a last step.
    static void forget(const View* view);
    static bool hasAnimations(const View* view);

private:
    struct Group;
    struct Track;
    static QList<std::shared_ptr<Group>>& capturing();
    static QList<std::shared_ptr<Group>>& running();
    static void remove(const View* view, const Property* property, bool showEnd);
    static void start(const std::shared_ptr<Group>& group);
};

} // namespace ui
