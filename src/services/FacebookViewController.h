#pragma once

#include "platform/ui/ViewController.h"
#include "platform/ui/PageWebViewDelegate.h"
#include "services/SocialNetworkClient.h"

#include <QImage>
#include <QJsonObject>
#include <QPointer>

#include <memory>

namespace ui {
class Button;
class Label;
class TextView;
} // namespace ui

// The social page: recommends the app by posting its store link to the user's wall,
// posts a photo with its caption into an album named after the app, and shows the
// maker's fan page. The login's token is kept in the keychain only. Main thread only.
class FacebookViewController : public ui::ViewController, public SocialNetworkClientDelegate, public ui::PageWebViewDelegate {
public:
    explicit FacebookViewController(std::unique_ptr<SocialNetworkClient> client = makeClient());
    FacebookViewController(bool recommend, std::unique_ptr<SocialNetworkClient> client = makeClient());
    FacebookViewController(const QString& fanPage, std::unique_ptr<SocialNetworkClient> client = makeClient());

    static std::unique_ptr<SocialNetworkClient> makeClient();

    void event_postToFacebook();
    void event_cancel();
    void event_Done();
    void likeYou();
    void event_DoneLikePage();

    void checkIfLogin();
    void RequestMe();
    void RequestAlbum();
    void RequestCreateAlbum();
    void RequestUploadPhoto();
    void shareLink();
    void showFanUsPage();
    void setSharePhoto(const QImage& photo, const QString& caption);
    void setSharePhotoFile(const QString& path, const QString& caption);

    void setAppName(const QString& name) { appName_ = name; }
    bool isLogin() const { return isLogin_; }
    QString facebookUserID() const { return facebookUserID_; }
    QString facebookAlbumID() const { return facebookAlbumID_; }
    QString facebookImageID() const { return facebookImageID_; }
    const QVariantMap& dictionarySharePhoto() const { return dictionarySharePhoto_; }
    SocialNetworkClient& facebook() const { return *facebook_; }
    ui::Button* buttonPostToFacebook() const { return buttonPostToFacebook_; }
    ui::PageWebView* webViewFanPage() const { return webViewFanPage_; }

    void clientDidLogin() override;
    void requestDidLoad(const QString& address, const QJsonValue& result) override;
    void requestDidLoadData(const QString& address, const QByteArray& data) override;
    // The fan page loads only from the network's web host, or a file.
    bool webViewShouldStartLoadWithRequest(ui::PageWebView& webView, const QUrl& url,
                                           ui::PageWebView::NavigationType type) override;
    void webViewDidFailLoadWithError(ui::PageWebView& webView, const QString& error) override;

    // The album lookup's query, its values written as the query language's strings.
    QString albumQuery() const;
    // Rounds the caption view and the post button and borders the caption, as a view
    // that was unloaded is dressed; the desktop never unloads views.
    void viewDidUnload();
    ui::TextView* textViewMessage() const { return textViewMessage_; }

    void viewWillAppear(bool animated) override;
    int supportedInterfaceOrientations() const override;

    // Lookups of the album, each followed by a creation, before posting a photo gives up.
    static constexpr int maximumAlbumRounds = 3;
    static constexpr qint64 largePhotoBytes = 30720;

protected:
    void loadView() override;

    virtual void didPostPhotoSucceed() {}
    virtual void didPostPhotoFailed() {}
    virtual void didShareAppSucceed() {}
    virtual void didShareAppFailed() {}
    virtual void didLoginSucceed() {}
    virtual void didFailedLoadFanPage() {}
    virtual void didGetProfilePicture(const QImage& /*picture*/) {}
    virtual void openTimelineOnFacebookApp() {}
    virtual void getUserProfilePicture() {}
    QString facebookUserName() const { return facebookUserName_; }

private:
    void configureTexts();
    bool hasAppName(const char* step);
    void warn(const QString& message);
    void didLoadMe(const QJsonObject& reply);
    void didLoadAlbum(const QJsonObject& reply, bool created);
    void didUploadPhoto(const QJsonObject& reply);
    void setSharePicture(const QImage& picture, const QString& caption);

    ui::Button* buttonPostToFacebook_ = nullptr;
    ui::TextView* textViewMessage_ = nullptr;
    ui::Label* labelTitle_ = nullptr;
    QString appName_;
    QVariantMap dictionaryShareApp_;
    QVariantMap dictionarySharePhoto_;
    std::unique_ptr<SocialNetworkClient> facebook_;
    QString facebookUserID_;
    QString facebookUserName_;
    QString facebookAlbumID_;
    QString facebookImageID_;
    bool isRecommendCofferly_ = false;
    bool isLogin_ = false;
    QPointer<ui::PageWebView> webViewFanPage_;
    QString urlStringPage_;
    qint32 enumFacebookType_ = 0;
    int albumRounds_ = 0;
};
