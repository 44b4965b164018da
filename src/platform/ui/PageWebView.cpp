/*
 * Loads and shows pages: every load goes through navigate, which asks the delegate, stops any load
 * under way and then reads a file on a later scheduler turn or starts a bounded network reply.
 * Both paths end in show or fail; show checks size, type and nesting before handing the text to
 * the rich-text browser, and only then records the shown address. loading_ is set by navigate and
 * cleared by stopLoading, show and fail.
 */
#include "platform/ui/PageWebView.h"

#include "platform/foundation/RegularFile.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UniformType.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/HtmlNesting.h"
#include "platform/ui/LocalTextBrowser.h"
#include "platform/ui/PageWebViewDelegate.h"
#include "platform/ui/WebPageDecoder.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextDocument>

#include <optional>

namespace ui {

namespace {

constexpr qreal pageFontSize = 16;
// A browser's default margin around a page's body.
constexpr qreal pageMargin = 8;

bool isWebAddress(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// The app's compiled-in resources are read through Qt's resource system, never opened
// as files; everything else only when it is a regular file.
std::optional<QByteArray> readLocalPage(const QString& path)
{
    // Paths beginning with ":/" are Qt resource paths.
    if (!path.startsWith(QLatin1String(":/")))
        return ns::RegularFile::readAll(path, PageWebView::maximumPageSize);
    QFile resource(path);
    // A resource larger than maximumPageSize is refused before it is read.
    if (!resource.open(QIODevice::ReadOnly) || resource.size() > PageWebView::maximumPageSize)
        return std::nullopt;
    return resource.readAll();
}

QString mimeTypeOf(const QNetworkReply& reply)
{
    const QString header = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    // A header such as "text/html; charset=utf-8" gives "text/html"; a missing header gives an
    // empty type, which show refuses.
    return header.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

} // namespace

PageWebView::PageWebView(const QRectF& frame)
    : View(frame), browser_(new LocalTextBrowser(this)), network_(new QNetworkAccessManager(this))
{
    setBackgroundColor(Qt::white);
    browser_->setFrameShape(QFrame::NoFrame);
    browser_->document()->setDefaultFont(*FontRegistry::fontWithName(QStringLiteral("Times"), pageFontSize));
    browser_->document()->setDocumentMargin(pageMargin);
    // Links clicked in the browser go through navigate, so the delegate is asked about each as a
    // clicked link.
    browser_->setLinkHandler([this](const QUrl& link) { navigate(link, NavigationType::LinkClicked); });
    browser_->show();
}

PageWebView::~PageWebView()
{
    stopLoading();
}

void PageWebView::loadRequest(const QUrl& url)
{
    navigate(url, NavigationType::Other);
}

void PageWebView::loadPostRequest(const QNetworkRequest& request, const QByteArray& body)
{
    // post_ is set only while navigate runs, since loadFromNetwork reads it synchronously;
    // resetting it afterwards makes every later load a GET, and a refused post sends nothing.
    post_ = Post{request, body};
    navigate(request.url(), NavigationType::FormSubmitted);
    post_.reset();
}

void PageWebView::followLink(const QUrl& link)
{
    // A relative link resolves against the page shown, not the one that may be loading.
    navigate(link.isRelative() ? shownUrl_.resolved(link) : link, NavigationType::LinkClicked);
}

void PageWebView::stopLoading()
{
    pendingFile_.cancel();
    if (reply_) {
        // Both the wrapper's and the underlying reply's connections to this view are cut before
        // aborting, so the abort's signals never reach replyFinished or redirected.
        reply_->disconnect(this);
        if (QNetworkReply* reply = reply_->reply())
            reply->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    loading_ = false;
}

bool PageWebView::mayLoad(const QUrl& url, NavigationType type)
{
    return !delegate_ || delegate_->webViewShouldStartLoadWithRequest(*this, url, type);
}

void PageWebView::navigate(const QUrl& url, NavigationType type)
{
    if (!mayLoad(url, type))
        return;
    // Stopping comes only after the delegate agrees, so a refused navigation leaves the current
    // load running.
    stopLoading();
    loadingUrl_ = url;
    loading_ = true;
    if (delegate_)
        delegate_->webViewDidStartLoad(*this);
    // The scheme decides the path; any other scheme fails at once, after didStartLoad has already
    // been sent.
    if (url.isLocalFile())
        loadFile(url);
    else if (isWebAddress(url))
        loadFromNetwork(url);
    else
        fail(QStringLiteral("unsupported URL"));
}

void PageWebView::loadFile(const QUrl& url)
{
    // The file is read on a later scheduler turn; the guarded pointer ends the call when the view
    // was destroyed meanwhile, and stopLoading cancels it through pendingFile_.
    const QPointer<PageWebView> self(this);
    pendingFile_ = ns::Scheduler::performAfterDelay(0, [self, url] {
        if (!self)
            return;
        const QString path = url.toLocalFile();
        const std::optional<QByteArray> bytes = readLocalPage(path);
        if (bytes)
            self->show(url, *bytes, ns::UniformType::preferredMimeTypeForFileName(path));
        else
            self->fail(QStringLiteral("The file cannot be read"));
    });
}

void PageWebView::loadFromNetwork(const QUrl& url)
{
    // A POST uses the caller's request with its header fields; its address is the one navigate was
    // given.
    QNetworkRequest request = post_ ? post_->request : QNetworkRequest(url);
    // With this policy Qt halts at each redirect until redirectAllowed is emitted, which
    // redirected does only once the delegate agrees.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(timeoutMilliseconds);
    QNetworkReply* reply = post_ ? network_->post(request, post_->body) : network_->get(request);
    // The reply is bounded by the limits in force when the load starts; setLoadLimits afterwards
    // does not change it.
    reply_ = new ns::BoundedReply(reply, loadLimits_, this);
    connect(reply_->reply(), &QNetworkReply::redirected, this, &PageWebView::redirected);
    connect(reply_, &ns::BoundedReply::finished, this, &PageWebView::replyFinished);
}

void PageWebView::redirected(const QUrl& url)
{
    // A redirect after stopLoading finds no reply and is ignored.
    if (!reply_)
        return;
    if (mayLoad(url, NavigationType::Other)) {
        // loadingUrl_ follows the redirect, so the page is shown, and its links later resolve,
        // under the final address.
        loadingUrl_ = url;
        emit reply_->reply()->redirectAllowed();
        return;
    }
    // The delegate took the address elsewhere: the page stays as it was, no failure.
    stopLoading();
}

void PageWebView::replyFinished()
{
    ns::BoundedReply* reply = reply_;
    // Clearing reply_ first means a load started from a delegate callback below does not abort
    // this reply; deleteLater keeps it readable until this call returns.
    reply_ = nullptr;
    reply->deleteLater();
    if (!reply->succeeded()) {
        fail(reply->error());
        return;
    }
    show(loadingUrl_, reply->data(), mimeTypeOf(*reply->reply()));
}

void PageWebView::show(const QUrl& url, const QByteArray& bytes, const QString& mimeType)
{
    // Network data is held to the same ceiling as files, even when the load limits allow more.
    if (bytes.size() > maximumPageSize) {
        fail(QStringLiteral("The page is too large"));
        return;
    }
    const bool html = mimeType == QLatin1String("text/html") || mimeType == QLatin1String("application/xhtml+xml");
    if (!html && mimeType != QLatin1String("text/plain")) {
        fail(QStringLiteral("Pages of this type cannot be shown"));
        return;
    }
    // Only HTML is decoded here; when HtmlNesting returns a refusal, its text becomes the failure.
    const QString page = html ? WebPageDecoder::decodeHtml(bytes) : QString();
    if (const QString refusal = HtmlNesting::refusalOf(page); !refusal.isEmpty()) {
        fail(refusal);
        return;
    }
    // The base address is set before the content, so relative references in the page resolve
    // against the address that loaded.
    browser_->document()->setBaseUrl(url);
    if (html)
        browser_->setHtml(page);
    else
        browser_->setPlainText(WebPageDecoder::decodePlainText(bytes));
    // The shown address changes only on success, so after a failure url() and followLink's base
    // still name the previous page.
    shownUrl_ = url;
    loading_ = false;
    if (delegate_)
        delegate_->webViewDidFinishLoad(*this);
}

void PageWebView::fail(const QString& error)
{
    // A failure leaves the browser's content as it was.
    loading_ = false;
    if (delegate_)
        delegate_->webViewDidFailLoadWithError(*this, error);
}

QString PageWebView::displayedText() const
{
    return browser_->toPlainText();
}

void PageWebView::layoutSubviews()
{
    // The browser fills the view's bounds on every layout.
    browser_->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
}

} // namespace ui
