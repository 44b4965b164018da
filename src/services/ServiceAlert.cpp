/*
 * Runs the start-up fetch and the keychain-backed review pacing. The shared instance writes
 * first-run defaults once, marked by a marker item. fetchServiceData() then builds the request on
 * the main thread and runs it on a fresh QThread, which posts the reply back through a weak
 * pointer to be stored as version floats and review integers. stopRequests(), called by the
 * destructor and at application quit, interrupts and joins the workers. The review side reads the
 * count and its two pacing numbers from the keychain, may rewrite the count, and calls a handler
 * or a delegate slot.
 */
#include "services/ServiceAlert.h"

#include "kit/ORVAKeyChain.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/StringNumber.h"
#include "services/BundleInfo.h"
#include "services/ServiceAddress.h"
#include "services/SynchronousRequest.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <limits>

namespace {

// The first-run item's presence marks that the defaults have been written.
const QString firstTimeRunKey = QStringLiteral("KEY_FIRST_TIME_RUN");
const QString minimumVersionKey = QStringLiteral("MinimumVersion");
const QString latestVersionKey = QStringLiteral("LatestVersion");
const QString reviewFirstTimeKey = QStringLiteral("KEY_REVIEW_FIRST_TIME");
const QString reviewEachTimeKey = QStringLiteral("KEY_REVIEW_EACH_TIME");
const QString reviewTimeCountKey = QStringLiteral("KEY_REVIEW_TIME_COUNT");
const QString reviewDoNotAskKey = QStringLiteral("KEY_REVIEW_DO_NOT_ASK");

// Server-sent numbers may be anything: the pacing wraps as two's complement does.
qint32 wrapped(qint64 value)
{
    // Keeps the low 32 bits, e.g. 2147483647 + 1 gives -2147483648.
    return qint32(quint32(quint64(value)));
}

} // namespace

ServiceAlert::ServiceAlert(const QString& appVersion, QObject* parent) : QObject(parent), appVersion_(appVersion)
{
    setupDefaultData();
}

ServiceAlert::~ServiceAlert()
{
    stopRequests();
}

ServiceAlert& ServiceAlert::shared()
{
    // Built once in a static initializer and not deleted here; the connection stops its workers at
    // quit in place of a destructor.
    static ServiceAlert* const instance = [] {
        auto* service = new ServiceAlert(BundleInfo::shortVersionString());
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, service,
                         &ServiceAlert::stopRequests);
        return service;
    }();
    return *instance;
}

void ServiceAlert::setupDefaultData()
{
    if (getSecureValueForKey(firstTimeRunKey).isNull()) {
        // The smallest normal float, written "1.17549e-38", so any real version compares above the
        // stored minimum and latest.
        const QString smallestNormalFloat = floatText(std::numeric_limits<float>::min());
        // One change of the keychain file for the lot: each would be a flush to disk.
        const bool stored = ns::Keychain::defaultKeychain().setValues({
            {firstTimeRunKey, firstTimeRunKey},
            {smallestNormalFloat, minimumVersionKey},
            {smallestNormalFloat, latestVersionKey},
            {QStringLiteral("5"), reviewFirstTimeKey},
            {QStringLiteral("5"), reviewEachTimeKey},
            {QStringLiteral("0"), reviewTimeCountKey},
            {QString(), reviewDoNotAskKey},
        });
        if (!stored)
            NSLOG(QStringLiteral("the start-up service's first parameters could not be written to the keychain"));
    }
    // A do-not-ask mark left by a different version is cleared, so a refusal holds only for the
    // version that made it.
    if (floatValue(appVersion_) != floatValue(getSecureValueForKey(reviewDoNotAskKey)))
        storeValue(QString(), reviewDoNotAskKey);
}

void ServiceAlert::fetchServiceData()
{
    // The flag is set by the worker itself once it runs.
    if (bool_fetch_in_doing_.load())
        return;
    // The settings are read here, on the main thread; the worker gets the request made.
    QThread* worker = QThread::create(
        [this, request = serviceRequest(), limits = requestLimits_] { requestServiceThread(request, limits); });
    // The thread deletes itself when done, its QPointer in workers_ turns null, and the next call
    // prunes such entries.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    workers_.removeAll(nullptr);
    workers_.append(worker);
    worker->start();
}

QUrl ServiceAlert::serviceAddress()
{
    return ServiceAddress::onHost(QStringLiteral("appServicesHost"), QString::fromLatin1(requestPath));
}

QNetworkRequest ServiceAlert::serviceRequest() const
{
    QNetworkRequest request(serviceAddress());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(int(requestTimeout_.count()));
    return request;
}

// On the worker thread. It never waits for the main thread: the reply is handed over
// and applied there later, unless the service has gone by then.
void ServiceAlert::requestServiceThread(const QNetworkRequest& request, ns::BoundedReply::Limits limits)
{
    bool_fetch_in_doing_ = true;
    const SynchronousRequest::Reply reply = SynchronousRequest::get(request, limits);
    if (!reply.succeeded())
        NSLOG(ns::StringFormat::with(QStringLiteral("%s %@"), QStringLiteral("-[ServiceAlert requestServiceThread]"),
                                     reply.error));
    // stopRequests() asks for interruption before joining, so a reply that ends during shutdown is
    // dropped rather than posted.
    if (!QThread::currentThread()->isInterruptionRequested()) {
        ns::onMainThread([service = QPointer<ServiceAlert>(this), reply] {
            if (!service)
                return;
            if (reply.succeeded())
                service->saveServiceData(reply.data);
            // Emitted after failures too, so listeners hear of each ended request.
            emit service->fetchEnded();
        });
    }
    bool_fetch_in_doing_ = false;
}

void ServiceAlert::stopRequests()
{
    // Swapped out, so workers_ is empty while the threads are joined and a later fetch starts a
    // new list.
    const QList<QPointer<QThread>> workers = std::exchange(workers_, {});
    for (const QPointer<QThread>& worker : workers) {
        if (!worker)
            continue;
        worker->requestInterruption();
        worker->quit();
        worker->wait();
    }
    // A worker's last touch of this object is the flag: reading it orders what every
    // ended worker did here before the object may go, which QThread::wait does not show
    // the thread sanitizer.
    bool_fetch_in_doing_.load(std::memory_order_acquire);
}

void ServiceAlert::saveServiceData(const QByteArray& data)
{
    const std::optional<QJsonDocument> document = ns::JsonReader::parse(data);
    // Anything but a non-empty JSON object is ignored, and the stored values stay as they were.
    if (!document || !document->isObject() || document->object().isEmpty())
        return;
    const QJsonObject reply = document->object();
    // Each block is optional; a missing or non-object block leaves its keys untouched.
    if (const QJsonValue version = reply.value(QStringLiteral("Version")); version.isObject()) {
        storeFloat(version.toObject(), QStringLiteral("LatestVersion"), latestVersionKey);
        storeFloat(version.toObject(), QStringLiteral("MinimumVersion"), minimumVersionKey);
    }
    if (const QJsonValue review = reply.value(QStringLiteral("Review")); review.isObject()) {
        storeInteger(review.toObject(), QStringLiteral("FirstTime"), reviewFirstTimeKey);
        storeInteger(review.toObject(), QStringLiteral("EachTime"), reviewEachTimeKey);
    }
}

namespace {

// The field's text, or nil when it is not a text or an empty one.
QString nonEmptyText(const QJsonObject& block, const QString& field)
{
    const QJsonValue value = block.value(field);
    return value.isString() && !value.toString().isEmpty() ? value.toString() : QString();
}

} // namespace

void ServiceAlert::storeFloat(const QJsonObject& block, const QString& field, const QString& key)
{
    if (const QString text = nonEmptyText(block, field); !text.isNull())
        storeValue(floatText(floatValue(text)), key);
}

void ServiceAlert::storeInteger(const QJsonObject& block, const QString& field, const QString& key)
{
    if (const QString text = nonEmptyText(block, field); !text.isNull())
        storeValue(QString::number(ns::StringNumber::intValue(text)), key);
}

void ServiceAlert::passKeyChainValueFromOldKey(const QString& oldKey, const QString& newKey)
{
    const QString value = getSecureValueForKey(oldKey);
    // A missing old item leaves both keys alone, and a failed write keeps the old item so the
    // value is not lost.
    if (!value.isNull() && setSecureValue(value, newKey))
        storeValue(QString(), oldKey);
}

QString ServiceAlert::getSecureValueForKey(const QString& key)
{
    return ORVAKeyChain::getSecureValueForKey(key);
}

bool ServiceAlert::setSecureValue(const QString& value, const QString& key)
{
    // A null value means delete. An item that is already missing returns true without a keychain
    // call.
    if (!value.isNull())
        return ORVAKeyChain::storeSecureValue(value, key);
    if (getSecureValueForKey(key).isNull())
        return true;
    return ns::Keychain::defaultKeychain().removeValueForKey(key);
}

// A failed write leaves the item as it was, which is all that can be done here.
void ServiceAlert::storeValue(const QString& value, const QString& key)
{
    if (!setSecureValue(value, key))
        NSLOG(QStringLiteral("the keychain item %1 could not be written").arg(key));
}

float ServiceAlert::floatValue(const QString& text)
{
    return float(ns::StringNumber::doubleValue(text));
}

QString ServiceAlert::floatText(float value)
{
    // QString::number always writes the C locale's digits and point.
    return QString::number(double(value), 'g', 6);
}

qint32 ServiceAlert::intValueForKey(const QString& key)
{
    return ns::StringNumber::intValue(getSecureValueForKey(key));
}

void ServiceAlert::add_review_count()
{
    // Widened to 64 bits before adding one, then wrapped, so the largest count rolls over to the
    // smallest.
    storeValue(QString::number(wrapped(qint64(intValueForKey(reviewTimeCountKey)) + 1)), reviewTimeCountKey);
}

void ServiceAlert::review_action()
{
    // A refused version neither reads nor changes the count.
    if (bool_refuse_ask_review_for_this_version())
        return;
    qint32 count = intValueForKey(reviewTimeCountKey);
    const qint32 firstTime = intValueForKey(reviewFirstTimeKey);
    const qint32 eachTime = intValueForKey(reviewEachTimeKey);
    NSLOG(ns::StringFormat::with(QStringLiteral("current time count: %d first time :%d each time %d"), count,
                                 firstTime, eachTime));
    const bool fires = checkCount(&count, firstTime, eachTime);
    // A firing count moves one past itself so the same count cannot fire on the next call; a quiet
    // call stores only the possibly damped count.
    if (fires)
        count = wrapped(qint64(count) + 1);
    storeValue(QString::number(count), reviewTimeCountKey);
    if (fires)
        fireReview();
}

void ServiceAlert::fireReview()
{
    if (reviewHandle_)
        reviewHandle_();
    // The setters keep at most one of these set. A delegate without an attemptShowReview() slot is
    // skipped.
    if (reviewDelegate_ && reviewDelegate_->metaObject()->indexOfMethod("attemptShowReview()") >= 0)
        QMetaObject::invokeMethod(reviewDelegate_, "attemptShowReview");
}

bool ServiceAlert::checkCount(qint32* count, qint32 firstTime, qint32 eachTime)
{
    // With first 5 and each 5: a count of 10 gives distance 5 and fires, 12 gives 7 and stays 12
    // without firing, and counts below 5 never fire.
    const qint32 distance = wrapped(qint64(*count) - firstTime);
    if (distance < 0)
        return false;
    // A zero each-time uses 1 for the damping bounds and never fires.
    const qint64 interval = eachTime == 0 ? 1 : eachTime;
    // Far past the first time, the count is pulled back by 500 intervals.
    const qint32 damped = distance > wrapped(1000 * interval) ? wrapped(qint64(distance) - wrapped(500 * interval))
                                                               : distance;
    *count = wrapped(qint64(firstTime) + damped);
    // The modulus uses the undamped distance: with first 5, each 5 and count 5011, the distance of
    // 5006 exceeds 5000, so the count becomes 2511, and 5006 % 5 is 1, so it does not fire.
    return eachTime != 0 && distance % eachTime == 0;
}

void ServiceAlert::do_not_ask_review_for_this_version()
{
    // Stored in floatText's form, so setupDefaultData and the refusal check read it the same way.
    storeValue(floatText(floatValue(appVersion_)), reviewDoNotAskKey);
}

bool ServiceAlert::bool_refuse_ask_review_for_this_version() const
{
    // Refuses unless the stored mark is below this version; an equal mark also refuses.
    return !(floatValue(getSecureValueForKey(reviewDoNotAskKey)) < floatValue(appVersion_));
}

void ServiceAlert::setReviewHandle(std::function<void()> handler)
{
    reviewHandle_ = std::move(handler);
    // Clearing the delegate keeps fireReview() from calling both.
    reviewDelegate_ = nullptr;
}

void ServiceAlert::setReviewDelegate(QObject* delegate)
{
    reviewDelegate_ = delegate;
    reviewHandle_ = nullptr;
}
