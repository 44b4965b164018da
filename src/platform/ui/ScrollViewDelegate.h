#pragma once

#include <QtGlobal>

namespace ui {

class ScrollView;
class View;

// What a scroll view tells about its scrolling. Every method is optional. While the
// user drags: will begin dragging, did scroll for each move, did end dragging (whether
// the view goes on moving by itself: a fling, or a bounce back from past an edge);
// then, when it goes on, will begin decelerating, did scroll for each frame and did end
// decelerating. An animated scroll from code ends with did end scrolling animation.
// Zooming acts on the view for zooming (none: the view does not zoom); every change of
// the zoom scale tells did zoom, and the end of a zoom by the user did end zooming.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
    virtual View* viewForZoomingInScrollView(ScrollView&) { return nullptr; }
    virtual void scrollViewDidZoom(ScrollView&) {}
    virtual void scrollViewDidEndZooming(ScrollView&, View* /*view*/, qreal /*scale*/) {}
};

} // namespace ui
