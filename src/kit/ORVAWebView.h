#pragma once

#include "kit/ORVAWebViewDelegate.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ContentBarFlags.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewDelegate.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>
#include <QRectF>
#include <QUrl>

#include <functional>

// The viewer's content view for everything but pictures: it loads a document's file
// and tells when it cannot show it, or, for a text file, loads nothing and holds the
// text and its background. It works out its own frame from the bars around it (status
// bar, navigation bar, the 49-point tool bar) and the tablet's full-screen state, and
// a tap on it hides or shows those bars on a phone and in a tablet's full screen.
// Main thread only.
class ORVAWebView : public ui::WebView, public ui::WebViewDelegate {
    Q_OBJECT
public:
    static constexpr float frameAnimationSeconds = 0.35f;

    ORVAWebView(const QUrl& fileURL, ORVAWebViewDelegate* target, qint64 interfaceOrientation);

    ORVAWebViewDelegate* orvaWebViewDelegate() const { return delegate_.get(); }
    void setOrvaWebViewDelegate(ORVAWebViewDelegate* delegate) { delegate_.set(delegate); }  // not owned
    QUrl urlOfContents() const { return urlOfContents_; }
    void setUrlOfContents(const QUrl& url) { urlOfContents_ = url; }
    bool hasStatusBar() const { return bars_.hasStatusBar; }
    void setHasStatusBar(bool has) { bars_.hasStatusBar = has; }
    bool hasNavigationBar() const { return bars_.hasNavigationBar; }
    void setHasNavigationBar(bool has) { bars_.hasNavigationBar = has; }
    bool hasToolBar() const { return bars_.hasToolBar; }
    void setHasToolBar(bool has) { bars_.hasToolBar = has; }
    bool isFullScreen() const { return bars_.isFullScreen; }
    void setIsFullScreen(bool fullScreen) { bars_.isFullScreen = fullScreen; }
    qint64 interfaceOrientationCurrent() const { return bars_.interfaceOrientationCurrent; }
    bool isFullScreenForiPad() const { return isFullScreenForiPad_; }
    void setIsFullScreenForiPad(bool fullScreen) { isFullScreenForiPad_ = fullScreen; }
    ui::ActivityIndicatorView* activitor() const { return activitor_; }

    void configureViewHasStatusBar(bool hasStatusBar, bool hasNavigationBar, bool hasToolBar, bool isFullScreen,
                                   qint64 interfaceOrientation);
    void configureViewContents(qint64 interfaceOrientation);
    // Moves the view to the rectangle over 0.35 s.
    void setViewFrame(const QRectF& rect);
    // The frames here are the screen's, as the bars lie on it: in the coordinates of the
    // navigation controller's view the viewer shows in (the window on a phone, the
    // contents pane on a tablet). The stand-in lays a controller's view below its
    // navigation bar, so such a frame is moved into the superview's coordinates.
    QRectF rectInSuperview(const QRectF& rect) const;
    // The frame for the orientation, from the flags; remembers the orientation.
    QRectF rectForViewFrame(qint64 interfaceOrientation);
    void loadFile();

    // The action that a tap on the content runs; the view's own is didTapORVAWebViewContents.
    void initUITapGestureRecognizer(std::function<void()> action);
    // A tap: on a phone, or in a tablet's full screen, the bars go or come back.
    void didTapORVAWebViewContents();

    static bool isLandscape(qint64 interfaceOrientation);

protected:
    void webViewDidStartLoad(ui::WebView& view) override;
    void webViewDidFinishLoad(ui::WebView& view) override;
    void webViewDidFailLoad(ui::WebView& view, const ui::WebView::LoadError& error) override;
    void webViewTouchBegan(ui::WebView& view) override;
    void webViewDidTap(ui::WebView& view) override;

private:
    void stopActivitor();
    void reportFailure();

    ui::WeakDelegate<ORVAWebViewDelegate> delegate_;
    QUrl urlOfContents_;
    ui::ContentBarFlags bars_;
    bool isFullScreenForiPad_ = false;
    QPointer<ui::ActivityIndicatorView> activitor_;
    std::function<void()> tapAction_;
};
