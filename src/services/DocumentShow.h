#pragma once

#include "platform/ui/PageWebView.h"
#include "platform/ui/PageWebViewDelegate.h"
#include "viewer/ContentsViewController.h"

#include <QPointer>
#include <QString>
#include <QUrl>

namespace ui {
class ActivityIndicatorView;
}

// The FAQ page: the online page at htmlURL (or, without isFAQ, the bundle's page named
// fileName) in a web view, pushed on a phone and in the contents pane on a tablet.
// The page and the app's own resources load inside it; a link the user taps to
// another web page, a mail address or one of the maker's apps goes to the system.
// Main thread only.
class DocumentShow : public ContentsViewController, public ui::PageWebViewDelegate {
    Q_OBJECT
public:
    enum class LinkAction { LoadInPage, HandOver, Refuse };

    explicit DocumentShow(QObject* parent = nullptr);

    bool isFAQ() const { return isFAQ_; }
    void setIsFAQ(bool isFAQ) { isFAQ_ = isFAQ; }
    QString filePath() const { return filePath_; }
    void setFilePath(const QString& path) { filePath_ = path; }
    ui::PageWebView* webView() const { return webView_; }
    void setWebView(ui::PageWebView* webView) { webView_ = webView; }
    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    QString htmlURL() const { return htmlURL_; }
    void setHtmlURL(const QString& address) { htmlURL_ = address; }
    ui::ActivityIndicatorView* activitor() const { return activitor_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int supportedInterfaceOrientations() const override;

    void showWebView();
    void changeWebViewFrame();
    // Phone: back to the Info screen.
    void back();
    // Tablet: the contents pane slides the page away.
    void event_RightItem();

    // Where a request goes: the page and the app's own resources load in the page; a
    // file elsewhere never loads; a tapped web, mail or maker's-app link goes to the
    // system when it has a handler; any other address loads in the page.
    LinkAction actionForRequest(const QUrl& url, ui::PageWebView::NavigationType type) const;

    bool webViewShouldStartLoadWithRequest(ui::PageWebView& webView, const QUrl& url,
                                           ui::PageWebView::NavigationType type) override;
    void webViewDidStartLoad(ui::PageWebView& webView) override;
    void webViewDidFinishLoad(ui::PageWebView& webView) override;
    void webViewDidFailLoadWithError(ui::PageWebView& webView, const QString& error) override;

protected:
    void loadView() override;

private:
    void addCloseItem();
    void addBackItem();
    void stopActivitor();

    QPointer<ui::ActivityIndicatorView> activitor_;
    bool isFAQ_ = false;
    QString filePath_;
    QPointer<ui::PageWebView> webView_;
    QString fileName_;
    QString htmlURL_;
};
