#pragma once

// What the slideshow tells its owner; both are optional.
class ORVAScrollViewDelegate {
public:
    virtual ~ORVAScrollViewDelegate() = default;

    // A tap switched the slideshow's full-screen state.
    virtual void didTapORVAScrollViewContents() {}
    virtual bool implementsDidTapORVAScrollViewContents() const { return false; }
    // The current photo changed.
    virtual void didLoadingScrollContents() {}
    virtual void didEndScrollContents() {}
    // The owner's own full-screen state (a tablet's pane over the whole width).
    virtual bool isFullScreen() const { return false; }
};
