#pragma once

#include "platform/ui/View.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// A web dialog of the social network (the "feed" post) on this desktop: the post it
// would make, its link, title, caption, description and picture, in a compose sheet over
// the window. The desktop has no account of the network, so Post hands the network's
// own web form of the dialog (its share address, on the setting "socialWebHost") to the
// browser through the desktop, where the user finishes the post; Cancel closes the
// sheet; Return posts and Escape cancels. The picture is fetched over the web, within
// bounds, while the sheet shows.
// Main thread only.
class SocialFeedDialog : public ui::View {
public:
    // True when the browser took the share address; false when the user cancelled.
    using Finished = std::function<void(bool posted)>;

    // Shows the sheet over the window; without one nothing shows and the dialog is cancelled.
    static SocialFeedDialog* show(ui::View* window, const QString& action, const QString& applicationId,
                                  const QVariantMap& parameters, Finished finished);

    // The web form of the dialog: the action's page with the application, every
    // parameter, the redirect address and the page display.
    static QUrl shareAddress(const QString& action, const QString& applicationId, const QVariantMap& parameters);

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* linkLabel() const { return linkLabel_; }
    ui::Label* textLabel() const { return textLabel_; }
    ui::ImageView* pictureView() const { return pictureView_; }
    ui::Label* failureLabel() const { return failureLabel_; }
    ui::Button* postButton() const { return postButton_; }
    ui::Button* cancelButton() const { return cancelButton_; }

    // A browser that does not take the address leaves the sheet open, saying so.
    void post();
    void cancel();

    static constexpr char actionPath[] = "/dialog/";

private:
    SocialFeedDialog(const QRectF& frame, const QUrl& shareAddress, const QVariantMap& parameters, Finished finished);

    ui::View* makeSheet();
    void fitSheetToText(ui::View* sheet);
    void fetchPicture(const QUrl& address);
    void finish(bool posted);

    QUrl shareAddress_;
    Finished finished_;
    QNetworkAccessManager network_;
    ui::Label* titleLabel_ = nullptr;
    ui::Label* linkLabel_ = nullptr;
    ui::Label* textLabel_ = nullptr;
    ui::ImageView* pictureView_ = nullptr;
    ui::Label* failureLabel_ = nullptr;
    ui::Button* postButton_ = nullptr;
    ui::Button* cancelButton_ = nullptr;
};
