#pragma once

#include <QObject>
#include <QString>

namespace ns {
class UserDefaults;
}

// The review request after a successful save: at most once per app version, after the
// number of counted saves that the start-up service's parameters give. Its own count
// and its record of the version asked for live in the standard preferences. The
// platform decides whether its prompt shows; the version is recorded either way.
// Main thread only.
class AskForReview : public QObject {
    Q_OBJECT
public:
    // The app's version as the bundle names it; the preferences are not owned.
    AskForReview(const QString& appVersion, ns::UserDefaults& preferences, QObject* parent = nullptr);

    bool shouldAskForReview() const;
    // Counts the save and answers whether to ask now.
    bool shouldAskForReviewAtLaunch();
    // Asks the platform for its review prompt when the counted saves call for it.
    bool askForReview();

    // Whether the count of saves, under the two pacing parameters, calls for a request.
    static bool isRequestDue(qint64 count, qint32 firstTime, qint32 eachTime);

private:
    QString appVersion_;
    ns::UserDefaults& preferences_;
};
