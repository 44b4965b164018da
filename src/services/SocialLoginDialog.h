#pragma once

#include "platform/ui/PageWebViewDelegate.h"
#include "platform/ui/View.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace ui {
class Button;
class PageWebView;
} // namespace ui

// The social network's login page in a sheet over the window. Only pages of the
// network's web host (the setting "socialWebHost") load in it; the login ends when the
// page leads to the redirect address, whose fragment holds the token and its lifetime.
// The token goes to whoever asked, never to the log or an address the page loads.
// Main thread only.
class SocialLoginDialog : public ui::View, public ui::PageWebViewDelegate {
public:
    struct Login {
        QString token;
        QDateTime expirationDate;
    };
    // Nothing when the login failed or the user closed the sheet.
    using Finished = std::function<void(const std::optional<Login>& login)>;

    // Shows the login page over the window; nothing shows without one, and the login fails.
    static SocialLoginDialog* show(ui::View* window, const QString& applicationId, const QStringList& permissions,
                                   Finished finished);

    static QUrl loginPageAddress(const QString& applicationId, const QStringList& permissions);
    static QUrl redirectAddress();
    // The login in a redirect's fragment ("access_token=...&expires_in=seconds", no
    // lifetime or 0: one that does not end); nothing without a token.
    static std::optional<Login> loginFromRedirect(const QUrl& url);

    ui::PageWebView* webView() const { return webView_; }
    ui::Button* closeButton() const { return closeButton_; }
    void close();

    bool webViewShouldStartLoadWithRequest(ui::PageWebView&, const QUrl& url, ui::PageWebView::NavigationType) override;
    void webViewDidFailLoadWithError(ui::PageWebView&, const QString& error) override;

    static constexpr char loginPath[] = "/dialog/oauth";
    static constexpr char redirectPath[] = "/connect/login_success.html";

private:
    SocialLoginDialog(const QRectF& frame, Finished finished);

    void finish(const std::optional<Login>& login);

    ui::PageWebView* webView_;
    ui::Button* closeButton_;
    Finished finished_;
};
