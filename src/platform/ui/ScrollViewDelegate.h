#pragma once

namespace ui {

class ScrollView;

// What a scroll view tells about its scrolling. Every method is optional. While the
// user drags: will begin dragging, did scroll for each move, did end dragging (whether
// the view goes on moving by itself: a fling, or a bounce back from past an edge);
// then, when it goes on, will begin decelerating, did scroll for each frame and did end
// decelerating. An animated scroll from code ends with did end scrolling animation.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

} // namespace ui
