#pragma once

#include "app/AppDelegateBiz.h"
#include "kit/ORVAThemeBarViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QRectF>

namespace ns {
class Notification;
}

namespace ui {
class Image;
class ImageView;
class Label;
} // namespace ui

class ViewForCenterList;
class ViewForLeftMenu;
class ViewForRightMenu;

// The tablet's main screen, the window's root for the life of the process: the
// background picture, the 64-point menu column, the 320-point centre column with the
// file list, the shadows at the two sides of that column and the right-hand menu. The
// contents pane slides in over it from the right. Main thread only.
class MainViewController : public ui::ViewController, public ORVAThemeBarViewDelegate {
    Q_OBJECT
public:
    explicit MainViewController(QObject* parent = nullptr);
    ~MainViewController() override;

    // The parts of the screen; each makes the view on first use.
    ViewForLeftMenu* viewForLeftMenu();
    ViewForCenterList* viewForCenterList();
    ViewForRightMenu* viewForRightMenu();
    ui::ImageView* imageViewBackground();
    ui::ImageView* centerListLeftShadow();
    ui::ImageView* centerListRightShadow();
    ui::Label* themeTitleLabel();
    // The strip of the maker's other apps.
    ui::View* otherAppsView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int supportedInterfaceOrientations() const override;

    void hideAppIcons(const ns::Notification& notification);
    void showAppIcons(const ns::Notification& notification);
    void hideicons();
    void showicons();
    // The picture chosen in the bar of background pictures.
    void switchThemeImageWithSelected(const ui::Image& image) override;

    // The regions on a screen of these bounds.
    static QRectF frameForLeftMenu(const QRectF& screen);
    static QRectF frameForCenterList(const QRectF& screen);
    static QRectF frameForRightMenu(const QRectF& screen);
    static QRectF frameForLeftShadow(const QRectF& screen);
    static QRectF frameForRightShadow(const QRectF& screen);

    // The background picture: the Caches file of the one chosen last when it reads as
    // a picture, else the app's own.
    static ui::Image backgroundPicture();

    static constexpr char themePictureFileName[] = "CurrentThemePicture";
    static constexpr char defaultBackgroundName[] = "ios7_pad_background";
    static constexpr char hideAppsIconNotification[] = "NotificationName_HideAppsIcon_Key";
    static constexpr char showAppsIconNotification[] = "NotificationName_ShowAppsIcon_Key";
    static constexpr char hideRightMenuKey[] = "isHideRightMenu";
    static constexpr qreal shadowWidth = 8;

protected:
    void loadView() override;

private:
    void observeAppsIconNotifications();
    void stopObservingAppsIconNotifications();
    void applyRightMenuPreference();

    QPointer<ViewForLeftMenu> viewForLeftMenu_;
    QPointer<ViewForCenterList> viewForCenterList_;
    QPointer<ViewForRightMenu> viewForRightMenu_;
    QPointer<ui::ImageView> imageViewBackground_;
    QPointer<ui::ImageView> centerListLeftShadow_;
    QPointer<ui::ImageView> centerListRightShadow_;
};
