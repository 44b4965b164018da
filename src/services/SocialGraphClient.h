#pragma once

#include "services/SocialNetworkClient.h"

#include <QNetworkAccessManager>
#include <QObject>

class QNetworkReply;

// The social-network client of the desktop: requests go over HTTP to the network's
// graph host (the setting "socialGraphHost"), the token in an Authorization header.
// The desktop has no login page and no web dialogs: a login fails at once, a dialog
// is only logged.
class SocialGraphClient : public QObject, public SocialNetworkClient {
public:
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

private:
    void send(const QString& path, const QVariantMap& parameters, const QString& httpMethod);
    static QString formValue(const QVariant& value);
    void replyDidEnd(QNetworkReply* reply, const QString& address);

    QString applicationId_;
    QString accessToken_;
    QDateTime expirationDate_;
    QNetworkAccessManager manager_;
};
