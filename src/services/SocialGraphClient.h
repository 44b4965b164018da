#pragma once

#include "platform/foundation/BoundedReply.h"
#include "services/SocialFeedDialog.h"
#include "services/SocialLoginDialog.h"
#include "services/SocialNetworkClient.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

// The social-network client of the desktop: requests go over HTTP to the network's
// graph host (the setting "socialGraphHost"), the token in an Authorization header.
// The login shows the network's login page over the key window and takes the token
// from the page's redirect. Every reply is read within a size and a total time
// (BoundedReply). A web dialog shows its post in a compose sheet whose Post hands the
// network's share address to the browser; that post comes back to the delegate as the
// reply of the graph path "me/links".
class SocialGraphClient : public QObject, public SocialNetworkClient {
public:
    // A graph reply is a small JSON document or a profile picture.
    static constexpr ns::BoundedReply::Limits defaultReplyLimits{4 * 1024 * 1024, std::chrono::seconds(60)};
    static constexpr int silenceTimeoutMilliseconds = 30000;

    explicit SocialGraphClient(const QString& applicationId);

    void setAccessToken(const QString& token, const QDateTime& expirationDate) override;
    QString accessToken() const override { return accessToken_; }
    QDateTime expirationDate() const override { return expirationDate_; }
    bool isSessionValid() const override;
    void authorize(const QStringList& permissions) override;
    void requestWithGraphPath(const QString& path, const QVariantMap& parameters, const QString& httpMethod) override;
    void requestWithMethodName(const QString& method, const QVariantMap& parameters,
                               const QString& httpMethod) override;
    void dialog(const QString& action, const QVariantMap& parameters) override;

    SocialLoginDialog* loginDialog() const { return loginDialog_; }
    SocialFeedDialog* feedDialog() const { return feedDialog_; }
    static constexpr char linksPath[] = "/me/links";
    void setReplyLimits(ns::BoundedReply::Limits limits) { replyLimits_ = limits; }

private:
    void showFeedDialog(const QString& action, const QVariantMap& parameters);
    void send(const QString& path, const QVariantMap& parameters, const QString& httpMethod);
    static QString formValue(const QVariant& value);
    void replyDidEnd(ns::BoundedReply* reply, const QString& address);

    QString applicationId_;
    QString accessToken_;
    QDateTime expirationDate_;
    ns::BoundedReply::Limits replyLimits_ = defaultReplyLimits;
    QNetworkAccessManager manager_;
    QPointer<SocialLoginDialog> loginDialog_;
    QPointer<SocialFeedDialog> feedDialog_;
    bool feedDialogPending_ = false;
};
