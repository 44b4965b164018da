#pragma once

#include "platform/ui/ViewController.h"
#include "platform/ui/WebViewDelegate.h"

#include <QUrl>

#include <functional>

namespace ui {

class Label;
class WebView;

// A file shown in a web view under its name, with Done to close it. What the web view
// cannot show is said in words.
class DocumentPreviewController : public ViewController, private WebViewDelegate {
    Q_OBJECT
public:
    DocumentPreviewController(const QUrl& url, std::function<void()> done, QObject* parent = nullptr);

    WebView* webView() const { return webView_; }
    Label* failureLabel() const { return failure_; }

protected:
    void loadView() override;

private:
    void webViewDidFailLoad(WebView& view, const WebView::LoadError& error) override;

    QUrl url_;
    WebView* webView_ = nullptr;
    Label* failure_ = nullptr;
};

} // namespace ui
