#pragma once

#include "platform/ui/WebView.h"

namespace ui {

// What a web view tells about its loads and touches. Every method is optional.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    // The file could not be shown: its type, its absence, its bytes, or a remote address.
    virtual void webViewDidFailLoad(WebView&, const WebView::LoadError&) {}
    // A touch began on the content.
    virtual void webViewTouchBegan(WebView&) {}
    // A tap on the content: a touch that ended near where it began. The content gets
    // the touch as well (a link still follows).
    virtual void webViewDidTap(WebView&) {}
};

} // namespace ui
