#pragma once

class ORVAWebView;

// What the document web view tells its screen. Every method is optional; a delegate
// that wants the taps says so, as the platform would ask whether it answers them.
class ORVAWebViewDelegate {
public:
    virtual ~ORVAWebViewDelegate() = default;

    // The content was tapped and the view's bar flags changed.
    virtual void didTapORVAWebViewContents() {}
    virtual bool implementsDidTapORVAWebViewContents() const { return false; }
    // Every touch that begins on the view, after its full-screen flag turned.
    virtual void didTapORVAWebViewContents(ORVAWebView& /*view*/) {}
    virtual bool implementsDidTapORVAWebViewContentsWithView() const { return false; }
    // The file failed to load, or its type cannot be shown.
    virtual void didFailLoadWithError() {}
    // The file is there but holds more than the view shows in time (a page nested too
    // deeply), whatever its type.
    virtual void didRefuseContents() { didFailLoadWithError(); }
    // Whether the screen's pane covers the whole width (a tablet's full screen).
    virtual bool isFullScreen() const { return false; }
};
