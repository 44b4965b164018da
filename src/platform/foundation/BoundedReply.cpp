/*
 * Wraps a QNetworkReply and reads its body as it arrives into data_, keeping at most one byte past
 * the limit. An announced length over the limit, an overflowing body and the deadline timer each
 * end in failWith(), which aborts the reply. The reply's own end goes through replyFinished(),
 * which reads the rest and checks the status. Both paths meet in finish(): it sets finished_,
 * stops the timer, disconnects, drops the body on failure and emits finished() once.
 */
#include "platform/foundation/BoundedReply.h"

#include <QNetworkReply>

namespace ns {

namespace {

// What Qt may buffer before this object reads it.
constexpr qint64 readBufferSize = 64 * 1024;

// The transport error comes first. A reply with no HTTP status reads as 0 and so fails as "status
// 0".
QString statusError(const QNetworkReply& reply)
{
    if (reply.error() != QNetworkReply::NoError)
        return reply.errorString();
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return QStringLiteral("the server answered with status %1").arg(status);
    return {};
}

} // namespace

BoundedReply::BoundedReply(QNetworkReply* reply, Limits limits, QObject* parent)
    : QObject(parent), reply_(reply), limits_(limits)
{
    // Caps what Qt holds unread, so the limit is checked as data arrives rather than after the
    // whole body has been buffered.
    reply->setReadBufferSize(readBufferSize);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::checkAnnouncedLength);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::readArrived);
    connect(reply, &QNetworkReply::finished, this, &BoundedReply::replyFinished);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &BoundedReply::timeIsUp);
    deadline_.start(limits_.total);
    // A reply that had already finished will not emit again. The queued call delivers its end from
    // the event loop, after the caller has had a chance to connect to finished().
    if (reply->isFinished())
        QMetaObject::invokeMethod(this, &BoundedReply::replyFinished, Qt::QueuedConnection);
}

BoundedReply::~BoundedReply()
{
    // reply_ is a QPointer, so a reply its manager already deleted is skipped here.
    abort();
    if (reply_)
        reply_->deleteLater();
}

void BoundedReply::abort()
{
    deadline_.stop();
    if (!reply_)
        return;
    // Disconnected before the abort, so the signals the abort itself raises never re-enter
    // replyFinished().
    reply_->disconnect(this);
    if (!reply_->isFinished())
        reply_->abort();
}

void BoundedReply::checkAnnouncedLength()
{
    // With no header the value reads as 0, which never exceeds the limit.
    const qint64 announced = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (announced > limits_.bytes)
        failWith(QStringLiteral("the reply announces %1 bytes, more than the %2 allowed").arg(announced).arg(limits_.bytes));
}

void BoundedReply::readArrived()
{
    readWithinLimit();
    // readWithinLimit() only records an overflow; this turns it into an aborted failure.
    if (!error_.isEmpty())
        failWith(error_);
}

void BoundedReply::readWithinLimit()
{
    // Asks only for what is left plus one byte. For example, with a limit of 100 and 60 bytes
    // held, it asks for 41; reaching 101 marks the overflow without reading further.
    data_ += reply_->read(limits_.bytes + 1 - data_.size());
    if (data_.size() > limits_.bytes)
        error_ = QStringLiteral("the reply is larger than the %1 bytes allowed").arg(limits_.bytes);
}

void BoundedReply::timeIsUp()
{
    failWith(QStringLiteral("the reply took longer than %1 ms").arg(limits_.total.count()));
}

void BoundedReply::failWith(const QString& error)
{
    // Keeps finished() to one emission when the timer and a reply signal both fire.
    if (finished_)
        return;
    error_ = error;
    abort();
    finish();
}

void BoundedReply::replyFinished()
{
    if (finished_)
        return;
    // The reply was deleted before it ended.
    if (!reply_) {
        error_ = QStringLiteral("the request was stopped");
        finish();
        return;
    }
    readWithinLimit();
    // An overflow is reported in place of the status error.
    if (error_.isEmpty())
        error_ = statusError(*reply_);
    finish();
}

void BoundedReply::finish()
{
    finished_ = true;
    deadline_.stop();
    if (reply_)
        reply_->disconnect(this);
    // Failure drops any partial body, so data() is empty.
    if (!error_.isEmpty())
        data_.clear();
    emit finished();
}

} // namespace ns
