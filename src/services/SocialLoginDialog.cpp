/*
 * Shows the network's login page in a PageWebView laid over the window and turns the way it ends
 * into a Login or nothing. show builds the dialog and loads the address from loginPageAddress. The
 * web view then asks webViewShouldStartLoadWithRequest about each navigation: it catches the
 * redirect address and reads the token from its fragment, and it lets through only other pages on
 * the web host. Every way out (the redirect, a load error or Close) goes through finish, which
 * detaches the web view and tells the caller once.
 */
#include "services/SocialLoginDialog.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageWebView.h"
#include "services/ServiceAddress.h"

#include <QUrlQuery>

#include <limits>

namespace {

const QString webHostKey = QStringLiteral("socialWebHost");
constexpr qreal sheetInset = 20;
constexpr qreal barHeight = 44;

QUrl onWebHost(const char* path)
{
    return ServiceAddress::onHost(webHostKey, QString::fromLatin1(path));
}

} // namespace

SocialLoginDialog::SocialLoginDialog(const QRectF& frame, Finished finished)
    : ui::View(frame), finished_(std::move(finished))
{
    setBackgroundColor(QColor(0, 0, 0, 110));
    // The sheet fills the window less 20 on each side, with a 44-high bar above it for Close; an
    // 800×600 window gives a sheet at (20, 64) sized 760×516.
    const QRectF sheet = bounds().adjusted(sheetInset, sheetInset + barHeight, -sheetInset, -sheetInset);
    closeButton_ = new ui::Button(QRectF(sheet.left(), sheet.top() - barHeight, 90, barHeight));
    closeButton_->setTitle(ns::localized("Close"));
    closeButton_->addTarget(this, [this](ui::Control*) { close(); }, ui::Control::TouchUpInside);
    addSubview(closeButton_);
    webView_ = new ui::PageWebView(sheet);
    webView_->setCornerRadius(6);
    webView_->setDelegate(this);
    addSubview(webView_);
}

SocialLoginDialog* SocialLoginDialog::show(ui::View* window, const QString& applicationId,
                                           const QStringList& permissions, Finished finished)
{
    if (!window) {
        finished(std::nullopt);
        return nullptr;
    }
    auto* dialog = new SocialLoginDialog(window->bounds(), std::move(finished));
    window->addSubview(dialog);
    // The page loads only once the dialog is in the window and the delegate is set, so the first
    // navigation is checked too.
    dialog->webView_->loadRequest(loginPageAddress(applicationId, permissions));
    return dialog;
}

QUrl SocialLoginDialog::loginPageAddress(const QString& applicationId, const QStringList& permissions)
{
    QUrl address = onWebHost(loginPath);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), applicationId);
    query.addQueryItem(QStringLiteral("redirect_uri"),
                       QString::fromLatin1(QUrl::toPercentEncoding(redirectAddress().toString(QUrl::FullyEncoded))));
    // Permissions are joined with commas: {"email", "user_likes"} gives "email,user_likes".
    query.addQueryItem(QStringLiteral("scope"), permissions.join(u','));
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("token"));
    query.addQueryItem(QStringLiteral("display"), QStringLiteral("popup"));
    address.setQuery(query);
    return address;
}

QUrl SocialLoginDialog::redirectAddress()
{
    return onWebHost(redirectPath);
}

std::optional<SocialLoginDialog::Login> SocialLoginDialog::loginFromRedirect(const QUrl& url)
{
    // The token is read from the fragment, not the query; the fragment is parsed as if it were a
    // query string.
    const QUrlQuery fragment(url.fragment(QUrl::FullyEncoded));
    const QString token = fragment.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
    if (token.isEmpty())
        return std::nullopt;
    bool number = false;
    const qint64 seconds = fragment.queryItemValue(QStringLiteral("expires_in")).toLongLong(&number);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // An expires_in that is missing, not a number, zero or below, or beyond int range gives a
    // login dated 100 years ahead; 3600 gives now plus one hour.
    const bool lasting = !number || seconds <= 0 || seconds > std::numeric_limits<int>::max();
    return Login{token, lasting ? now.addYears(100) : now.addSecs(seconds)};
}

bool SocialLoginDialog::webViewShouldStartLoadWithRequest(ui::PageWebView&, const QUrl& url,
                                                          ui::PageWebView::NavigationType)
{
    // Query and fragment are stripped before the comparison, so a redirect with any token matches;
    // returning false stops the web view from loading it.
    if (url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) == redirectAddress()) {
        finish(loginFromRedirect(url));
        return false;
    }
    // A page off the web host is simply not loaded, and the sheet stays open.
    return ServiceAddress::isOnHost(url, webHostKey);
}

void SocialLoginDialog::webViewDidFailLoadWithError(ui::PageWebView&, const QString&)
{
    finish(std::nullopt);
}

void SocialLoginDialog::close()
{
    finish(std::nullopt);
}

// Told once; the sheet goes at once.
void SocialLoginDialog::finish(const std::optional<Login>& login)
{
    // Detaching the delegate and stopping the load first keep a late navigation or error from
    // reaching finish again.
    webView_->setDelegate(nullptr);
    webView_->stopLoading();
    removeFromSuperview();
    deleteLater();
    if (Finished finished = std::exchange(finished_, nullptr))
        finished(login);
}
