#pragma once

#include "platform/ui/PageWebView.h"

#include <QString>
#include <QUrl>

namespace ui {

// What a page web view asks before each load and tells about it. Every method is
// optional; a delegate that does not answer lets every load go ahead.
class PageWebViewDelegate {
public:
    virtual ~PageWebViewDelegate() = default;

    // False keeps the page as it is: nothing is loaded.
    virtual bool webViewShouldStartLoadWithRequest(PageWebView&, const QUrl&, PageWebView::NavigationType)
    {
        return true;
    }
    virtual void webViewDidStartLoad(PageWebView&) {}
    virtual void webViewDidFinishLoad(PageWebView&) {}
    // The page could not be loaded; the view keeps what it showed.
    virtual void webViewDidFailLoadWithError(PageWebView&, const QString& /*error*/) {}
};

} // namespace ui
