#pragma once

#include "platform/foundation/BoundedReply.h"
#include "platform/foundation/ScheduledCall.h"
#include "platform/ui/View.h"

#include <QNetworkRequest>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace ui {

class LocalTextBrowser;
class PageWebViewDelegate;

// The platform's older web view, for pages the app reads online: it fetches http and
// https pages over Qt Network and reads file addresses, the app's compiled-in
// resources (":/...") included, and shows HTML or plain text through Qt's rich-text
// engine. Pictures and style sheets of a page are not fetched; other content types
// and other schemes fail to load. Before every load, the first, each followed link
// and each redirect, it asks its delegate, telling whether the user clicked a link.
// A file loads on the scheduler's next turns; a network load as its reply arrives.
// Main thread only.
class PageWebView : public View {
    Q_OBJECT
public:
    enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

    static constexpr qint64 maximumPageSize = 8 * 1024 * 1024;
    static constexpr int timeoutMilliseconds = 60000;
    // A page past either limit, while it downloads, fails to load.
    static constexpr ns::BoundedReply::Limits defaultLoadLimits{maximumPageSize, std::chrono::seconds(120)};

    explicit PageWebView(const QRectF& frame = QRectF());
    ~PageWebView() override;

    PageWebViewDelegate* delegate() const { return delegate_; }
    void setDelegate(PageWebViewDelegate* delegate) { delegate_ = delegate; }  // not owned

    // Loads the address, replacing what is loading.
    void loadRequest(const QUrl& url);
    // Posts the body with the request's header fields and shows the answer as it comes,
    // through the same checks and limits as any other load.
    void loadPostRequest(const QNetworkRequest& request, const QByteArray& body);
    // As the user's tap on a link of the page: the address resolved against the page's.
    void followLink(const QUrl& link);
    void stopLoading();
    void setLoadLimits(ns::BoundedReply::Limits limits) { loadLimits_ = limits; }

    // The page shown; empty before the first load.
    QUrl url() const { return shownUrl_; }
    bool isLoading() const { return loading_; }
    QString displayedText() const;

    // The rich-text engine always flows a page to the view's width; the flag is kept.
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

protected:
    void layoutSubviews() override;

private:
    void navigate(const QUrl& url, NavigationType type);
    bool mayLoad(const QUrl& url, NavigationType type);
    void loadFile(const QUrl& url);
    void loadFromNetwork(const QUrl& url);
    void redirected(const QUrl& url);
    void replyFinished();
    void show(const QUrl& url, const QByteArray& bytes, const QString& mimeType);
    void fail(const QString& error);

    struct Post {
        QNetworkRequest request;
        QByteArray body;
    };

    PageWebViewDelegate* delegate_ = nullptr;
    std::optional<Post> post_;  // the POST being started
    LocalTextBrowser* browser_;
    QNetworkAccessManager* network_;
    QPointer<ns::BoundedReply> reply_;
    ns::BoundedReply::Limits loadLimits_ = defaultLoadLimits;
    ns::ScheduledCall pendingFile_;
    QUrl loadingUrl_;
    QUrl shownUrl_;
    bool loading_ = false;
    bool scalesPageToFit_ = false;
};

} // namespace ui
