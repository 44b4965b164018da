#pragma once

#include "services/InterfaceCallerDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The older loader of the start-up document, with its own review bookkeeping in the
// keychain. The app reaches only its shared instance (whose creation rewrites the
// minimum version) and its in-memory count of files opened; its request and its
// bookkeeping are here for the screens that would start them. Main thread only.
class ORVARecommend4UpgradeReview : public QObject, public InterfaceCallerDelegate {
    Q_OBJECT
public:
    static constexpr char loadedNotificationName[] = "NotificationName_LoadedRecommend4UpgradeReview";
    static constexpr char recommendReviewNotificationName[] = "NotificationName_Recommend4Review";

    // Takes the count kept by the older version and rewrites the minimum version
    // (with this app's fallback when there is none).
    ORVARecommend4UpgradeReview();

    static ORVARecommend4UpgradeReview* shareORVARecommend4UpgradeReview();
    // The keychain's minimum version when it holds one, else this app's fallback.
    static QString getMinimumVersion();
    // One more file opened; nothing reads the count.
    static void setReviewCount();
    // This version asks for no review when the pane's contents change or the viewer is left.
    static void showReviewAlert() {}

    // The keychain's text for the key; a fixed text (whose integer value is 0) when
    // the key holds nothing.
    static QString userDefaultValueWithKey(const QString& key);
    static void setUserDefaultValue(const QString& value, const QString& key);

    // Starts the loader's request; the target's action runs when it has ended. The
    // target is not retained.
    void configureRecommend4UpgradeReviewData(QObject* target, std::function<void()> action);
    void interfaceCallerEndWithData(InterfaceCaller& caller, const std::optional<QJsonDocument>& data) override;

    static void startReviewSession();
    static void endReviewSession();
    static void ask4ReviewInOneSession();
    static bool isShouldAsk4Review();
    static void setDontAsk4Review();
    static bool isDontAsk4Review();
    bool isFirstTimeRecommendReview();
    // These ask again, or start the first-time count, in no version of the app.
    static void action_OneMoreTime_Review() {}
    static void setFirstTimeRecommendReview(bool) {}
    static void setFirstTimeRecommendReviewCounting(qint64) {}

    // The target hears the review request through its action; a target without an
    // action is told in an alert that it must give one. The target is not retained.
    void addObserver4Recommend_Review(QObject* target, std::function<void()> action);
    QObject* delegate_Review() const { return delegate_Review_; }

    qint32 int_CurrentRecommendReviewDurationIndex() const { return int_CurrentRecommendReviewDurationIndex_; }

private:
    void storeVersion(const QJsonObject& version, const QString& key);

    qint32 int_CurrentRecommendReviewDurationIndex_ = 0;
    QPointer<QObject> delegate_Review_;
    std::function<void()> action_Review_;
};
