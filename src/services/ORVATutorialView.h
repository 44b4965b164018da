#pragma once

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/PageWebViewDelegate.h"

#include <QNetworkRequest>
#include <QPointer>

namespace ui {
class Button;
class PageWebView;
} // namespace ui

// A full-screen overlay that slides up over a screen and shows the tutorial video the
// maker's redirect-video service leads to, with a close button at the top right. The
// video area shows the service's answer as it comes. At most one overlay exists. Main
// thread only.
class ORVATutorialView : public ui::View, public ui::PageWebViewDelegate {
public:
    static void showTutorialViewInViewController(ui::ViewController* controller, bool inChina);
    // On a phone, closes a shown overlay as its close button does.
    static void closeTutorialViewOnPhone();
    static ORVATutorialView* create();
    static void clear();
    static ORVATutorialView* sharedOverlay();

    // The POST to the redirect-video service and its body, members in the service's order.
    static QNetworkRequest tutorialRequest();
    static QByteArray tutorialRequestBody();
    // The embedded-video address of the screen class for the region, or nothing.
    static QString videoAddress(bool inChina);

    void loadTutorialInChina(bool inChina);
    void loadTutorial();
    void pBtn_closeClicked();

    ui::ViewController* parentController() const { return pVC_parent_; }
    ui::PageWebView* videoArea() const { return pVweb_container_; }
    ui::View* loadingCover() const { return pV_loading_; }
    ui::Button* closeButton() const { return pBtn_close_; }
    ui::View* topBand() const { return viewOfTop_; }
    ui::View* bottomBand() const { return viewOfBottom_; }

    void webViewDidStartLoad(ui::PageWebView& webView) override;
    void webViewDidFinishLoad(ui::PageWebView& webView) override;
    void webViewDidFailLoadWithError(ui::PageWebView& webView, const QString& error) override;

    static constexpr char requestPath[] = "/app_services/redirectvideo/redirect_video_request.php";
    static constexpr int timeoutMilliseconds = 60000;
    static constexpr double slideDuration = 0.235;

private:
    explicit ORVATutorialView(const QRectF& frame);

    static bool isKnownScreen();
    static QRectF hiddenFrame();
    static QRectF shownFrame();
    void addLoadingCover();
    void addCloseButton();
    void addBands();
    ui::View* addBand(const QRectF& frame);
    void loadDidEnd(const char* diagnostic);
    void removeLoadingCover();

    QPointer<ui::ViewController> pVC_parent_;
    ui::PageWebView* pVweb_container_;
    QPointer<ui::View> pV_loading_;
    ui::Button* pBtn_close_ = nullptr;
    ui::View* viewOfTop_ = nullptr;
    ui::View* viewOfBottom_ = nullptr;
};
