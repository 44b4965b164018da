#pragma once

#include "platform/ui/ActivitySheet.h"
#include "platform/ui/ComposeViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopoverController.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

// The share sheet for a message, pictures and URLs: presented by a view controller on a
// phone, in a popover from the top middle of a view on a tablet. Also opens the maker's
// social page. Class methods only; the one instance holds the target, which callers set
// before every share (the last one may be gone). Main thread only.
class ORVASharing : public QObject {
    Q_OBJECT
public:
    static inline const QString didClickShareNotification = QStringLiteral("NSNotificationName_DidClickShare");
    static constexpr qreal popoverWidth = 405;
    static constexpr qreal popoverHeight = 420;

    // A view controller on a phone, a view on a tablet; not owned.
    static void setTarget(QObject* target);
    static bool isEnableToSharing();

    // A null message stands for none.
    static void shareMessage(const QString& message, const QList<ui::Image>& images, const QList<QUrl>& urls);
    // The activity types are not used.
    static void shareMessage(const QString& message, const QList<ui::Image>& images, const QList<QUrl>& urls,
                             const QString& activityTypes);

    // The last sheet and the last tablet popover, for the app's record of what shows.
    static ui::ActivitySheet* currentSheet();
    static ui::PopoverController* currentPopover();
    static ui::ComposeViewController* currentCompose();

    // The compose sheet of the service with the text, the picture and the address; it
    // is filled and presented only when the service is available (on this desktop none
    // is, and nothing shows).
    static void shareOnFacebook(const QString& text, const ui::Image& image, const QUrl& url);
    static void shareOnTwitter(const QString& text, const ui::Image& image, const QUrl& url);

    // The social page: in its app when one handles the app's link, else on the web.
    static void showOnFacebook();
    static void showOnTwitter() {}

private:
    ORVASharing() = default;
    static ORVASharing*& shared();
    void presentOnPhone(ui::ActivitySheet* sheet);
    void presentOnTablet(ui::ActivitySheet* sheet);
    static void compose(ui::ComposeViewController::ServiceType service, const QString& text, const ui::Image& image,
                        const QUrl& url);

    QPointer<QObject> delegate_;
    QPointer<ui::ActivitySheet> sheet_;
    QPointer<ui::PopoverController> popover_;
    QPointer<ui::ComposeViewController> compose_;
};
