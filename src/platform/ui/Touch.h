#pragma once

#include <QPointF>
#include <QPointer>

namespace ui {

class View;

// One finger on the screen, from the moment it lands until it lifts; the mouse is one
// such finger. Its identity stays the same through all its phases, and two fingers down
// at once have different identities. The location is kept in the window's coordinates.
class Touch {
public:
    enum class Phase { Began, Moved, Stationary, Ended, Cancelled };

    // The mouse's identity; a touch screen's fingers count from 0.
    static constexpr int mouseIdentity = -1;

    Touch(int identity, Phase phase, const QPointF& locationInWindow, int tapCount, View* view);

    int identity() const { return identity_; }
    Phase phase() const { return phase_; }
    // How many taps in quick succession at about this place this touch ends, from 1.
    int tapCount() const { return tapCount_; }
    // The view the touch landed on.
    View* view() const;
    // The location in the view's bounds (nullptr: the window's coordinates).
    QPointF locationInView(const View* view) const;

    bool operator==(const Touch& other) const { return identity_ == other.identity_; }

private:
    int identity_;
    Phase phase_;
    QPointF locationInWindow_;
    int tapCount_;
    QPointer<View> view_;
};

} // namespace ui
