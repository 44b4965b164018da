#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Told how the social-network client's login and requests went, on the main thread.
class SocialNetworkClientDelegate {
public:
    virtual ~SocialNetworkClientDelegate() = default;

    virtual void clientDidLogin() {}
    virtual void clientDidNotLogin() {}
    // The request's address tells which reply it is.
    virtual void requestDidLoad(const QString& address, const QJsonValue& result) = 0;
    // A reply that is a picture, not JSON.
    virtual void requestDidLoadData(const QString& /*address*/, const QByteArray& /*data*/) {}
    virtual void requestDidFail(const QString& /*address*/) {}
};

// The client of the social network's web interface that the social page relies on:
// login with permissions, graph-path and method requests, and web dialogs. The token it
// holds goes out in an Authorization header only, never in an address.
class SocialNetworkClient {
public:
    virtual ~SocialNetworkClient() = default;

    void setDelegate(SocialNetworkClientDelegate* delegate) { delegate_ = delegate; }  // not owned

    virtual void setAccessToken(const QString& token, const QDateTime& expirationDate) = 0;
    virtual QString accessToken() const = 0;
    virtual QDateTime expirationDate() const = 0;
    virtual bool isSessionValid() const = 0;
    virtual void authorize(const QStringList& permissions) = 0;
    virtual void requestWithGraphPath(const QString& path, const QVariantMap& parameters, const QString& httpMethod) = 0;
    virtual void requestWithMethodName(const QString& method, const QVariantMap& parameters,
                                       const QString& httpMethod) = 0;
    virtual void dialog(const QString& action, const QVariantMap& parameters) = 0;

protected:
    SocialNetworkClientDelegate* delegate() const { return delegate_; }

private:
    SocialNetworkClientDelegate* delegate_ = nullptr;
};
