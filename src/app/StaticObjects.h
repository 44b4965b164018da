#pragma once

#include "platform/ui/ActivitySheet.h"
#include "platform/ui/DocumentInteraction.h"
#include "platform/ui/PrintController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QObject>
#include <QPointer>

// The app-wide UI state: which controllers are current, which modal screen and which
// system sheets are showing, and a few flags. Exactly one, held by the application
// delegate. Controllers and views are held by guarded pointers, so a screen that is
// gone reads as nil. Main thread only.
class StaticObjects {
public:
    StaticObjects() = default;
    StaticObjects(const StaticObjects&) = delete;
    StaticObjects& operator=(const StaticObjects&) = delete;

    // The application delegate's instance, made on first use.
    static StaticObjects* shareCurrentStaticObjects();
    static StaticObjects* currentStaticObjects();

    // The controller in the tablet's centre column (the file list's navigation controller).
    ui::ViewController* currentCenterListViewController() const { return currentCenterListViewController_; }
    void setCurrentCenterListViewController(ui::ViewController* value) { currentCenterListViewController_ = value; }

    // The controller in the tablet's contents pane; nil while the pane is empty.
    ui::ViewController* currentContentsViewController() const { return currentContentsViewController_; }
    void setCurrentContentsViewController(ui::ViewController* value) { currentContentsViewController_ = value; }

    // Kept settable; nothing reads it.
    ui::View* cellForMaster() const { return cellForMaster_; }
    void setCellForMaster(ui::View* value) { cellForMaster_ = value; }

    // Kept settable; nothing reads it.
    int presentModelType() const { return presentModelType_; }
    void setPresentModelType(int value) { presentModelType_ = value; }

    // The current file list shows its 49-point bottom tool bar.
    bool isHasToolBar() const { return isHasToolBar_; }
    void setIsHasToolBar(bool value) { isHasToolBar_ = value; }

    // Orientation of the screen last laid out.
    qint64 interfaceOrientation4CurrentView() const { return interfaceOrientation4CurrentView_; }
    void setInterfaceOrientation4CurrentView(qint64 value) { interfaceOrientation4CurrentView_ = value; }

    // The screen last laid out has a tool bar.
    bool isHasToolBar4CurrentView() const { return isHasToolBar4CurrentView_; }
    void setIsHasToolBar4CurrentView(bool value) { isHasToolBar4CurrentView_ = value; }

    // A phone shows a file's contents.
    bool isShowingFileContentsOniPhone() const { return isShowingFileContentsOniPhone_; }
    void setIsShowingFileContentsOniPhone(bool value) { isShowingFileContentsOniPhone_ = value; }

    // The modal controller now presented.
    ui::ViewController* staticCurrentModalViewController() const { return staticCurrentModalViewController_; }
    void setStaticCurrentModalViewController(ui::ViewController* value) { staticCurrentModalViewController_ = value; }

    // A modal presented over the modal.
    ui::ViewController* staticSubModalViewController() const { return staticSubModalViewController_; }
    void setStaticSubModalViewController(ui::ViewController* value) { staticSubModalViewController_ = value; }

    // The file list that appeared last: the one to reload after a change of files.
    ui::ViewController* staticCurrentListViewController() const { return staticCurrentListViewController_; }
    void setStaticCurrentListViewController(ui::ViewController* value) { staticCurrentListViewController_ = value; }

    // A tool-bar slide of the file list runs.
    bool animating() const { return animating_; }
    void setAnimating(bool value) { animating_ = value; }

    // The editor's text view.
    ui::TextView* textView() const { return textView_; }
    void setTextView(ui::TextView* value) { textView_ = value; }

    // The editor's search bar.
    ui::ViewController* searchVC() const { return searchVC_; }
    void setSearchVC(ui::ViewController* value) { searchVC_ = value; }

    // The custom dialog view shown in front.
    ui::View* viewInFront() const { return viewInFront_; }
    void setViewInFront(ui::View* value) { viewInFront_ = value; }

    // The settings screen being shown.
    ui::ViewController* viewControllerSetting() const { return viewControllerSetting_; }
    void setViewControllerSetting(ui::ViewController* value) { viewControllerSetting_ = value; }

    // The editor's statistics pop-up.
    ui::ViewController* staticStatisticsPage() const { return staticStatisticsPage_; }
    void setStaticStatisticsPage(ui::ViewController* value) { staticStatisticsPage_ = value; }

    // The Open-In controller.
    ui::DocumentInteraction* staticOpenin() const { return staticOpenin_; }
    void setStaticOpenin(ui::DocumentInteraction* value) { staticOpenin_ = value; }

    // The share sheet.
    ui::ActivitySheet* staticSharing() const { return staticSharing_; }
    void setStaticSharing(ui::ActivitySheet* value) { staticSharing_ = value; }

    // The popover being shown.
    QObject* staticPopover() const { return staticPopover_; }
    void setStaticPopover(QObject* value) { staticPopover_ = value; }

    // The social compose sheet.
    ui::ViewController* staticCompose() const { return staticCompose_; }
    void setStaticCompose(ui::ViewController* value) { staticCompose_ = value; }

    // The print controller.
    ui::PrintController* staticPrint() const { return staticPrint_; }
    void setStaticPrint(ui::PrintController* value) { staticPrint_ = value; }

    // The encoding picker.
    ui::ViewController* staticEncoding() const { return staticEncoding_; }
    void setStaticEncoding(ui::ViewController* value) { staticEncoding_ = value; }

    // A file-list row was tapped to open a file.
    bool isSelectedFileToOpen() const { return isSelectedFileToOpen_; }
    void setIsSelectedFileToOpen(bool value) { isSelectedFileToOpen_ = value; }

    // The in-app store page being shown.
    ui::ViewController* viewControllerStore() const { return viewControllerStore_; }
    void setViewControllerStore(ui::ViewController* value) { viewControllerStore_ = value; }

private:
    QPointer<ui::ViewController> currentCenterListViewController_;
    QPointer<ui::ViewController> currentContentsViewController_;
    QPointer<ui::View> cellForMaster_;
    int presentModelType_ = 0;
    bool isHasToolBar_ = false;
    qint64 interfaceOrientation4CurrentView_ = 0;
    bool isHasToolBar4CurrentView_ = false;
    bool isShowingFileContentsOniPhone_ = false;
    QPointer<ui::ViewController> staticCurrentModalViewController_;
    QPointer<ui::ViewController> staticSubModalViewController_;
    QPointer<ui::ViewController> staticCurrentListViewController_;
    bool animating_ = false;
    QPointer<ui::TextView> textView_;
    QPointer<ui::ViewController> searchVC_;
    QPointer<ui::View> viewInFront_;
    QPointer<ui::ViewController> viewControllerSetting_;
    QPointer<ui::ViewController> staticStatisticsPage_;
    QPointer<ui::DocumentInteraction> staticOpenin_;
    QPointer<ui::ActivitySheet> staticSharing_;
    QPointer<QObject> staticPopover_;
    QPointer<ui::ViewController> staticCompose_;
    QPointer<ui::PrintController> staticPrint_;
    QPointer<ui::ViewController> staticEncoding_;
    bool isSelectedFileToOpen_ = false;
    QPointer<ui::ViewController> viewControllerStore_;
};
