#pragma once

#include "platform/foundation/BoundedReply.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>

// The start-up web service: fetches the app-services host's start-up document at
// launch and at every return to the foreground, each time on a thread of its own, and
// keeps the parameters it carries in the keychain. It also keeps the keychain's own
// review count and its damped pacing. Created with the first-run defaults written.
// Main thread only, but for the worker threads it starts itself.
class ServiceAlert : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultRequestTimeout{20000};
    // The start-up document is a few hundred bytes.
    static constexpr ns::BoundedReply::Limits defaultRequestLimits{1024 * 1024, std::chrono::seconds(60)};
    static constexpr char requestPath[] = "/app_services/quilmet/get_app_start.php";

    // The app's version as the bundle names it ("CFBundleShortVersionString").
    explicit ServiceAlert(const QString& appVersion, QObject* parent = nullptr);
    // Stops the running requests and waits for their threads: nothing they hold
    // outlives the service.
    ~ServiceAlert() override;

    // Made at the first call with the app's version, kept for the rest of the process;
    // its requests stop when the application is about to quit.
    static ServiceAlert& shared();

    bool bool_fetch_in_doing() const { return bool_fetch_in_doing_.load(); }

    void setupDefaultData();
    // Starts a request on a thread of its own unless one is in progress.
    void fetchServiceData();
    // Stores the parameters of a start-up document; anything else leaves them as they were.
    void saveServiceData(const QByteArray& data);
    // Moves the old key's value to the new key; the old item goes only when the new one
    // was written.
    void passKeyChainValueFromOldKey(const QString& oldKey, const QString& newKey);

    // nil (a null QString) when the item is missing or the lookup fails.
    static QString getSecureValueForKey(const QString& key);
    // Adds, replaces or (for a nil value) deletes the item; whether the keychain call
    // succeeded.
    [[nodiscard]] static bool setSecureValue(const QString& value, const QString& key);

    // The request as sent: a GET of the start-up path on the app-services host, over
    // the scheme the settings name (HTTPS by default), past any cache.
    QNetworkRequest serviceRequest() const;
    // The start-up document's address on the app-services host.
    static QUrl serviceAddress();
    // How long the request may go without a byte before it fails.
    void setRequestTimeout(std::chrono::milliseconds timeout) { requestTimeout_ = timeout; }
    // How large the reply may be and how long it may take in all.
    void setRequestLimits(ns::BoundedReply::Limits limits) { requestLimits_ = limits; }

    // The review side: the keychain's count, its pacing and the handler it calls.
    void add_review_count();
    void review_action();
    void do_not_ask_review_for_this_version();
    bool bool_refuse_ask_review_for_this_version() const;
    // Whether the pacing fires at this count; may pull the count back. Wraps around as
    // 32-bit arithmetic does, whatever the server sent.
    static bool checkCount(qint32* count, qint32 firstTime, qint32 eachTime);
    // Setting either one clears the other.
    void setReviewHandle(std::function<void()> handler);
    // Not owned: a delegate that has gone is not called. Its slot attemptShowReview()
    // is called when it has one.
    void setReviewDelegate(QObject* delegate);
    QObject* reviewDelegate() const { return reviewDelegate_; }

    // The float value of a keychain text, and the text a float is stored as; neither
    // depends on the user's locale.
    static float floatValue(const QString& text);
    static QString floatText(float value);

    // Stops the running requests without applying their replies, and waits for them.
    void stopRequests();

signals:
    // A request has ended, its reply (if any) applied.
    void fetchEnded();

private:
    void requestServiceThread(const QNetworkRequest& request, ns::BoundedReply::Limits limits);
    void storeFloat(const QJsonObject& block, const QString& field, const QString& key);
    void storeInteger(const QJsonObject& block, const QString& field, const QString& key);
    static void storeValue(const QString& value, const QString& key);
    static qint32 intValueForKey(const QString& key);
    void fireReview();

    QString appVersion_;
    std::atomic<bool> bool_fetch_in_doing_{false};
    std::chrono::milliseconds requestTimeout_ = defaultRequestTimeout;
    ns::BoundedReply::Limits requestLimits_ = defaultRequestLimits;
    QList<QPointer<QThread>> workers_;
    std::function<void()> reviewHandle_;
    QPointer<QObject> reviewDelegate_;
};
