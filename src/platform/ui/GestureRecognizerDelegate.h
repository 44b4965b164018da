#pragma once

namespace ui {

class TapGestureRecognizer;
class Touch;

// Asked by a gesture recogniser before it looks at a touch.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;

    // False: the recogniser leaves this touch alone.
    virtual bool gestureRecognizerShouldReceiveTouch(TapGestureRecognizer&, const Touch&) { return true; }
};

} // namespace ui
