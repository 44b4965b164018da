#pragma once

#include "platform/foundation/BoundedReply.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/WeakDelegate.h"
#include "services/InterfaceCallerDelegate.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QRectF>
#include <QString>

class QNetworkReply;

// A one-shot JSON-over-HTTP call: a POST without a body, answered to the delegate
// exactly once, on the main thread. The caller deletes itself when its request ends.
class InterfaceCaller : public QObject {
    Q_OBJECT
public:
    static constexpr int timeoutMilliseconds = 10000;
    // Its answers are small JSON documents.
    static constexpr ns::BoundedReply::Limits defaultLimits{1024 * 1024, std::chrono::seconds(30)};

    // The delegate is not retained: one that has gone is not told. Answers the caller,
    // or nullptr when no request could be made for the address (the delegate has then
    // been told already).
    static InterfaceCaller* RequestService(const QString& address, InterfaceCallerDelegate* delegate,
                                           ns::BoundedReply::Limits limits = defaultLimits);

    InterfaceCallerDelegate* delegate() const { return delegate_.get(); }

    // Parses the reply's text and tells the delegate.
    void dealWithResponse(const QString& text);

    // A marked diagnostic line of the formatted message; nothing for a null format.
    template <typename... Args>
    static void doLogForTemp(const QString& format, const Args&... arguments)
    {
        if (!format.isNull())
            writeTempLog(ns::StringFormat::with(format, arguments...));
    }
    static void doLogFrameForTemp(const QRectF&) {}

private:
    static void writeTempLog(const QString& message);
    explicit InterfaceCaller(InterfaceCallerDelegate* delegate);

    void connectionDidEnd(ns::BoundedReply* reply);
    void endWithData(const std::optional<QJsonDocument>& data);

    ui::WeakDelegate<InterfaceCallerDelegate> delegate_;
    QNetworkAccessManager manager_;
};
