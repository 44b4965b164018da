/*
 * Records the property changes that views make inside an animations block as tracks of a group,
 * then drives the group's tracks from one animator. While the block runs, animate() keeps the
 * group on capturing(), so each capture() adds its step to the innermost group. The group then
 * moves to running(), and start() feeds each live track the curve's value. remove() marks tracks
 * removed and stops the animator once none is left. The finished callback either restarts a
 * repeating group or drops the group and runs its completion.
 */
#include "platform/ui/ViewAnimation.h"

#include "platform/foundation/Animator.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/View.h"

#include <QList>

#include <algorithm>

namespace ui {

// One property of one view. view turns null when the view is destroyed; identity keeps the address
// only for matching and is never dereferenced.
struct ViewAnimation::Track {
    QPointer<View> view;
    const View* identity;
    Property property;
    Step step;
    bool removed = false;
};

struct ViewAnimation::Group {
    double duration;
    double delay;
    Options options;
    Completion completion;
    QList<std::shared_ptr<Track>> tracks;
    std::shared_ptr<ns::Animator> animator;
    // Once any track is taken away, the completion reports false even if the animator ran to its
    // end. ended keeps the finished callback from acting twice.
    bool anyRemoved = false;
    bool ended = false;

    bool allRemoved() const
    {
        return std::all_of(tracks.cbegin(), tracks.cend(), [](const auto& track) { return track->removed; });
    }
};

// The groups whose animations blocks run now, the innermost last.
QList<std::shared_ptr<ViewAnimation::Group>>& ViewAnimation::capturing()
{
    static QList<std::shared_ptr<Group>> groups;
    return groups;
}

QList<std::shared_ptr<ViewAnimation::Group>>& ViewAnimation::running()
{
    static QList<std::shared_ptr<Group>> groups;
    return groups;
}

void ViewAnimation::animate(double duration, double delay, Options options, Animations animations,
                            Completion completion)
{
    // With neither duration nor delay nothing is captured, so the views apply the changes
    // themselves. The completion goes to the scheduler with a zero delay rather than being called
    // here.
    if (duration <= 0 && delay <= 0) {
        if (animations)
            animations();
        if (completion)
            ns::Scheduler::performAfterDelay(0, [completion] { completion(true); });
        return;
    }
    auto group = std::make_shared<Group>();
    group->duration = duration;
    group->delay = delay;
    group->options = options;
    group->completion = std::move(completion);
    capturing().append(group);
    if (animations)
        animations();
    capturing().removeLast();
    running().append(group);
    start(group);
}

void ViewAnimation::start(const std::shared_ptr<Group>& group)
{
    const TimingCurve curve(group->options.curve);
    // The callbacks hold the group weakly, because the group owns the animator that holds them;
    // running() is what keeps the group alive.
    const std::weak_ptr<Group> weak = group;
    auto step = [weak, curve](double progress) {
        const std::shared_ptr<Group> group = weak.lock();
        if (!group)
            return;
        const double value = curve.valueAt(progress);
        for (const std::shared_ptr<Track>& track : QList<std::shared_ptr<Track>>(group->tracks)) {
            if (!track->removed && track->view)
                track->step(value);
        }
    };
    auto finished = [weak](bool ranToEnd) {
        const std::shared_ptr<Group> group = weak.lock();
        if (!group || group->ended)
            return;
        // A repeating group starts over with no delay while at least one track remains. For
        // example, a 1 s repeat with a 0.5 s delay waits 0.5 s only the first time.
        if (ranToEnd && group->options.repeats && !group->allRemoved()) {
            group->delay = 0;
            start(group);
            return;
        }
        group->ended = true;
        running().removeAll(group);
        if (group->completion)
            group->completion(ranToEnd && !group->anyRemoved);
    };
    group->animator = ns::Animator::start(group->delay, group->duration, step, finished);
}

bool ViewAnimation::capture(View* view, Property property, Step step)
{
    if (capturing().isEmpty()) {
        remove(view, &property, false);
        return false;
    }
    // Any running animation of the property is dropped without a last step. An earlier change of
    // it in this same block is replaced, so only the last change is animated.
    remove(view, &property, false);
    QList<std::shared_ptr<Track>>& tracks = capturing().last()->tracks;
    tracks.removeIf([view, property](const auto& track) { return track->identity == view && track->property == property; });
    auto track = std::make_shared<Track>();
    track->view = view;
    track->identity = view;
    track->property = property;
    track->step = std::move(step);
    tracks.append(track);
    return true;
}

void ViewAnimation::remove(const View* view, const Property* property, bool showEnd)
{
    // A null property matches each of the view's properties.
    for (const std::shared_ptr<Group>& group : QList<std::shared_ptr<Group>>(running())) {
        bool touched = false;
        for (const std::shared_ptr<Track>& track : group->tracks) {
            if (track->removed || track->identity != view || (property && track->property != *property))
                continue;
            track->removed = true;
            touched = true;
            group->anyRemoved = true;
            if (showEnd && track->view)
                track->step(1.0);
        }
        // A group with tracks left keeps moving; its animator stops only when all of its tracks
        // are removed.
        if (touched && !group->ended && group->allRemoved() && group->animator)
            group->animator->stop();
    }
}

void ViewAnimation::removeAll(View* view)
{
    remove(view, nullptr, true);
}

void ViewAnimation::forget(const View* view)
{
    remove(view, nullptr, false);
}

bool ViewAnimation::hasAnimations(const View* view)
{
    // Only groups already running count, not one whose block is still being captured.
    for (const std::shared_ptr<Group>& group : running()) {
        for (const std::shared_ptr<Track>& track : group->tracks) {
            if (!track->removed && track->identity == view)
                return true;
        }
    }
    return false;
}

} // namespace ui
