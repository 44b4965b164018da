/*
 * Stores the review-prompt and version state in the keychain, with UserDefaults holding the
 * start-up info. The shared instance loads its review count and saves the minimum version when it
 * is built. configureRecommend4UpgradeReviewData registers an observer and calls the app-services
 * endpoint; its answer stores the latest and minimum versions, and the loaded notification is
 * posted whether or not the call succeeded. The session markers and the don't-ask flag decide
 * whether a review may be requested.
 */
#include "services/ORVARecommend4UpgradeReview.h"

#include "kit/ORVAKeyChain.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/StringNumber.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "services/BundleInfo.h"
#include "services/InterfaceCaller.h"
#include "services/ServiceAlert.h"

#include <QJsonObject>

namespace {

const QString minimumVersionKey = QStringLiteral("MinimumVersion");
const QString sessionKey = QStringLiteral("Key_OneSession4OneReview");
const QString startSession = QStringLiteral("StartSession4Review");
const QString dontAskKey = QStringLiteral("DontAsk4Review_Key");
const QString dontAskValue = QStringLiteral("DontAsk4Review_Value");
const QString firstTimeKey = QStringLiteral("FirstTimeUsing_Cofferly_Review");
const QString recommendKey = QStringLiteral("Recommend4Review_Cofferly");
const QString recommendYes = QStringLiteral("Recommend4Review_YES");

} // namespace

ORVARecommend4UpgradeReview::ORVARecommend4UpgradeReview()
    : int_CurrentRecommendReviewDurationIndex_(
          ns::StringNumber::intValue(userDefaultValueWithKey(QStringLiteral("Recommend4Review_Cofferly_Count"))))
{
    // Saves the resolved minimum version back under its key, so a fallback becomes the stored
    // value from then on.
    setUserDefaultValue(getMinimumVersion(), minimumVersionKey);
}

ORVARecommend4UpgradeReview* ORVARecommend4UpgradeReview::shareORVARecommend4UpgradeReview()
{
    // The shared instance is created on first use and never deleted.
    static ORVARecommend4UpgradeReview* const shared = new ORVARecommend4UpgradeReview;
    return shared;
}

// The fallback by the app's display name; the maker's other apps are in the settings.
QString ORVARecommend4UpgradeReview::getMinimumVersion()
{
    const QString stored = ORVAKeyChain::getSecureValueForKey(minimumVersionKey);
    if (!stored.isEmpty())
        return stored;
    const QJsonObject fallbacks = ns::AppSettings::valueForKey(QStringLiteral("minimumVersionFallbacks")).toObject();
    // Looks the display name up in the settings object, then falls back to "1.1" when neither the
    // keychain nor the settings give a value.
    return fallbacks.value(BundleInfo::displayName()).toString(QStringLiteral("1.1"));
}

void ORVARecommend4UpgradeReview::setReviewCount()
{
    ORVARecommend4UpgradeReview* shared = shareORVARecommend4UpgradeReview();
    // The count is incremented through quint32, so reaching the maximum wraps to the minimum
    // without signed overflow.
    shared->int_CurrentRecommendReviewDurationIndex_ =
        qint32(quint32(shared->int_CurrentRecommendReviewDurationIndex_) + 1);
}

void ORVARecommend4UpgradeReview::addObserver4Recommend_Review(QObject* target, std::function<void()> action)
{
    delegate_Review_ = target;
    action_Review_ = action;
    // An observer is registered only when both a target and an action are given; otherwise an
    // alert asks for one, and nothing is registered.
    if (target && action) {
        ns::NotificationCenter::defaultCenter().addObserver(
            target, QString::fromLatin1(recommendReviewNotificationName), nullptr,
            [action](const ns::Notification&) { action(); });
        return;
    }
    (new ui::AlertView(ns::localized("Warnning!"),
                       ns::localized("Please add observer to NotificationName_Recommend4Review object."), nullptr,
                       ns::localized("OK")))
        ->show();
}

QString ORVARecommend4UpgradeReview::userDefaultValueWithKey(const QString& key)
{
    const QString value = ORVAKeyChain::getSecureValueForKey(key);
    return value.isNull() ? QStringLiteral("+(NSString *)userDefaultValueWithKey:(NSString *)key{") : value;
}

void ORVARecommend4UpgradeReview::setUserDefaultValue(const QString& value, const QString& key)
{
    // A failed keychain write is only logged, so a later read still returns the old value.
    if (!ORVAKeyChain::storeSecureValue(value, key))
        NSLOG(QStringLiteral("the keychain item %1 could not be written").arg(key));
}

void ORVARecommend4UpgradeReview::configureRecommend4UpgradeReviewData(QObject* target, std::function<void()> action)
{
    ns::NotificationCenter::defaultCenter().addObserver(
        target, QString::fromLatin1(loadedNotificationName), nullptr,
        [action = std::move(action)](const ns::Notification&) { action(); });
    // The caller is not kept; its answer arrives through interfaceCallerEndWithData on this
    // object.
    InterfaceCaller::RequestService(ServiceAlert::serviceAddress().toString(), this);
}

void ORVARecommend4UpgradeReview::interfaceCallerEndWithData(InterfaceCaller&, const std::optional<QJsonDocument>& data)
{
    if (data) {
        const QJsonObject version = data->object().value(QStringLiteral("Version")).toObject();
        storeVersion(version, QStringLiteral("LatestVersion"));
        storeVersion(version, minimumVersionKey);
        // The whole start-up document is stored as a variant under udkeyAppStartInfo for other
        // readers.
        ns::UserDefaults::standardUserDefaults().setObject(data->toVariant(), QStringLiteral("udkeyAppStartInfo"));
    }
    // The loaded notification is posted on failure too, so observers always get one call and must
    // cope with stale versions.
    ns::NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(loadedNotificationName));
}

void ORVARecommend4UpgradeReview::storeVersion(const QJsonObject& version, const QString& key)
{
    const float value = ServiceAlert::floatValue(version.value(key).toString());
    // The version is stored in %f form; a value of 2.5, for example, is stored as "2.500000".
    setUserDefaultValue(ns::StringFormat::with(QStringLiteral("%f"), double(value)), key);
}

void ORVARecommend4UpgradeReview::startReviewSession()
{
    setUserDefaultValue(startSession, sessionKey);
}

void ORVARecommend4UpgradeReview::endReviewSession()
{
    setUserDefaultValue(QStringLiteral("EndSession4Review"), sessionKey);
}

void ORVARecommend4UpgradeReview::ask4ReviewInOneSession()
{
    setUserDefaultValue(QStringLiteral("Ask1Review"), sessionKey);
}

bool ORVARecommend4UpgradeReview::isShouldAsk4Review()
{
    // A review may be asked only while the session marker is still the start value; asking once or
    // ending the session both change it.
    return userDefaultValueWithKey(sessionKey) == startSession;
}

void ORVARecommend4UpgradeReview::setDontAsk4Review()
{
    setUserDefaultValue(dontAskValue, dontAskKey);
}

bool ORVARecommend4UpgradeReview::isDontAsk4Review()
{
    // The answer is true when the user declined, and also whenever the current session does not
    // allow asking.
    return userDefaultValueWithKey(dontAskKey) == dontAskValue || !isShouldAsk4Review();
}

bool ORVARecommend4UpgradeReview::isFirstTimeRecommendReview()
{
    // On first use the marker is written and the recommend flag set to yes; later calls just read
    // the flag, which other code may have changed since.
    if (userDefaultValueWithKey(firstTimeKey) != firstTimeKey) {
        setUserDefaultValue(firstTimeKey, firstTimeKey);
        setUserDefaultValue(recommendYes, recommendKey);
    }
    return userDefaultValueWithKey(recommendKey) == recommendYes;
}
