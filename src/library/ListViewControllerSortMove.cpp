// The list's sort sheet and move picker: how the list opens them, and the reload
// that follows a move.

#include "app/AppDelegateBiz.h"
#include "app/FileManage.h"
#include "app/MainViewBiz.h"
#include "app/StaticObjects.h"
#include "library/FilesSortViewController.h"
#include "library/ListViewController.h"
#include "library/MoveFileViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

void ListViewController::sortFiles()
{
    // An open sheet is cancelled and released before a new one is made, so at most one sort sheet
    // exists.
    if (fileSort_) {
        fileSort_->sortCancel(nullptr);
        fileSort_->deleteLater();
    }
    fileSort_ = new FilesSortViewController(this);
    // Sorts what the list shows now, from arrayOfSearch.
    fileSort_->setFolderContents(arrayOfSearch());
    ui::View* sheet = fileSort_->view();
    StaticObjects::shareCurrentStaticObjects()->setViewInFront(sheet);
    // The tablet shows the sheet through MainViewBiz; the phone lays it over the whole screen on
    // the navigation controller's view.
    if (!AppDelegateBiz::isRunningOniPhone()) {
        MainViewBiz::showiPadViewController(sheet);
        return;
    }
    sheet->setFrame(ui::DeviceProfile::current().bounds());
    navigationController()->view()->addSubview(sheet);
}

// One registration, however often the picker opens: a move reloads the list once.
void ListViewController::moveFile()
{
    const DirectoryElementList selected = getSelectElements();
    if (selected.isEmpty()) {
        (new ui::AlertView(QString(), ns::localized("SelectFileToMove"), nullptr, ns::localized("OK")))->show();
        return;
    }
    // The picker always starts at the library's root, with the root's contents, not at the folder
    // shown.
    const QString root = FileManage::getRootQuilFilePath();
    auto* picker = new MoveFileViewController;
    picker->setArrayOfElements(FileManage::getFolderContents(root));
    picker->setFolderPath(root);
    picker->setArrayOfMoveFile(selected);
    picker->view()->setFrame(MoveFileViewController::rootViewFrame);
    ui::NavigationController* navigation = AppDelegateBiz::initNavigationControllerWithRootViewControler(picker);
    // Shown as a form sheet with a white tinted bar.
    navigation->setModalPresentationStyle(ui::ViewController::ModalPresentationStyle::FormSheet);
    navigation->navigationBar()->setTintColor(Qt::white);

    const QString moved = QString::fromLatin1(MoveFileViewController::moveFileNotification);
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(static_cast<const QObject*>(this), moved);
    center.addObserver(static_cast<const QObject*>(this), moved, nullptr,
                       [this](const ns::Notification&) { reloadFolderContents(); });
    presentViewController(navigation, true);
    // Recorded as the current modal controller in StaticObjects.
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(navigation);
}
