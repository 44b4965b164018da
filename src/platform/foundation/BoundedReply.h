#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>

namespace ns {

// A network reply read while it arrives, within a byte limit and a total time: a body
// that goes on past the limit, a Content-Length that announces more, or a reply that
// is still arriving when the time is up aborts it as a failure. The request's own
// transfer timeout stays the limit on silence. A reply whose status is not 2xx fails
// too, its body dropped. Lives on the thread that made the reply, which must run events.
class BoundedReply : public QObject {
    Q_OBJECT
public:
    struct Limits {
        qint64 bytes;
        std::chrono::milliseconds total;
    };

    // The reply stays its manager's; it is aborted and deleted later with this object.
    BoundedReply(QNetworkReply* reply, Limits limits, QObject* parent = nullptr);
    ~BoundedReply() override;

    QNetworkReply* reply() const { return reply_; }
    bool isFinished() const { return finished_; }
    // The body, once finished without an error.
    QByteArray data() const { return data_; }
    // Empty on success.
    QString error() const { return error_; }
    bool succeeded() const { return finished_ && error_.isEmpty(); }

    // Stops the reply without an answer: `finished` is not emitted.
    void abort();

signals:
    // Once, on success or failure; a receiver deletes this object later, never in the slot.
    void finished();

private:
    void checkAnnouncedLength();
    void readArrived();
    void readWithinLimit();
    void timeIsUp();
    void replyFinished();
    void failWith(const QString& error);
    void finish();

    QPointer<QNetworkReply> reply_;
    Limits limits_;
    QTimer deadline_;
    QByteArray data_;
    QString error_;
    bool finished_ = false;
};

} // namespace ns
