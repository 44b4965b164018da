/*
 * Decides from the preferences whether to ask for a store review. It never asks once the don't-ask
 * flag is set or the current version is recorded. Otherwise a launch check counts up, and asking
 * depends on that count and two keychain values. Asking records the version, so later calls answer
 * false until the version changes.
 */
#include "services/AskForReview.h"

#include "kit/ORVAKeyChain.h"
#include "platform/foundation/StringNumber.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/StoreReviewController.h"

namespace {

const QString dontAskKey = QStringLiteral("ReviewRequestDontAsk");
const QString reviewedForVersionKey = QStringLiteral("ReviewRequestReviewedForVersion");
const QString sessionCountKey = QStringLiteral("ReviewRequestSessionCountSinceLastAsked");

qint32 keychainInteger(const char* key)
{
    return ns::StringNumber::intValue(ORVAKeyChain::getSecureValueForKey(QString::fromLatin1(key)));
}

} // namespace

AskForReview::AskForReview(const QString& appVersion, ns::UserDefaults& preferences, QObject* parent)
    : QObject(parent), appVersion_(appVersion), preferences_(preferences)
{
}

bool AskForReview::shouldAskForReview() const
{
    if (preferences_.boolForKey(dontAskKey))
        return false;
    return preferences_.stringForKey(reviewedForVersionKey) != appVersion_;
}

bool AskForReview::shouldAskForReviewAtLaunch()
{
    if (!shouldAskForReview())
        return false;
    // The count before the increment is tested, so the first counted call sees 0, which is never
    // due.
    const qint64 count = preferences_.integerForKey(sessionCountKey);
    // A count at the top of the range wraps rather than overflows.
    preferences_.setObject(qint64(quint64(count) + 1), sessionCountKey);
    return isRequestDue(count, keychainInteger("KEY_REVIEW_FIRST_TIME"), keychainInteger("KEY_REVIEW_EACH_TIME"));
}

bool AskForReview::isRequestDue(qint64 count, qint32 firstTime, qint32 eachTime)
{
    // A zero interval is refused before the modulo. Example: firstTime 3, eachTime 5 makes counts
    // 3, 8 and 13 due; count 4 gives distance 1, not due.
    if (count == 0 || count < firstTime || eachTime == 0)
        return false;
    // count >= firstTime, so the distance is exact in unsigned 64 bits; the remainder
    // takes the dividend's sign, which is positive.
    const quint64 distance = quint64(count) - quint64(qint64(firstTime));
    // A negative interval is used by its magnitude, so -5 paces like 5.
    const quint64 interval = eachTime > 0 ? quint64(eachTime) : quint64(-qint64(eachTime));
    return distance % interval == 0;
}

bool AskForReview::askForReview()
{
    if (!shouldAskForReviewAtLaunch())
        return false;
    ui::StoreReviewController::requestReview();
    // The version is recorded after the request whether or not the platform shows its prompt.
    preferences_.setObject(appVersion_, reviewedForVersionKey);
    return true;
}
