#pragma once

#include "app/DirectoryElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QColor>
#include <QPointer>
#include <QString>

namespace ns {
class UserDefaults;
}

// The sheet of the list's four orders (created time, size, file type, file name, always
// ascending) over a dimmed screen. A choice is stored in "filesSortMethod", the current
// list re-reads and re-sorts its folder, and the sheet closes itself half a second
// later. When the order changes, the open viewer and the tablet's lists hear of it
// first. The button with the check mark is remembered across sheets. Main thread only.
class FilesSortViewController : public ui::ViewController {
    Q_OBJECT
public:
    static constexpr qint64 checkMarkTag = 3857696;
    static constexpr double closeDelay = 0.5;
    static constexpr char sortChangedNotification[] = "NotificationName_sortlist_playingPhotos";
    static constexpr char sortClearedNotification[] = "NotificationName_sortlist_playingPhotos_Clear";
    static inline const QColor markedTitleColor = QColor::fromRgbF(172 / 255.0f, 200 / 255.0f, 1 / 255.0f, 1);

    explicit FilesSortViewController(QObject* parent = nullptr);
    ~FilesSortViewController() override;

    ns::UserDefaults* fileSortUserDefault() const { return fileSortUserDefault_; }
    // "filesSortMethod" as it was read when the sheet loaded.
    QString sortMethod() const { return sortMethod_; }
    ui::Button* sortByCreatedTime() const { return sortByCreatedTime_; }
    ui::Button* sortBySize() const { return sortBySize_; }
    ui::Button* sortByFileType() const { return sortByFileType_; }
    ui::Button* sortByFileName() const { return sortByFileName_; }
    ui::Button* sortCancel() const { return sortCancel_; }
    // The list's rows when it opened the sheet.
    const DirectoryElementList& folderContents() const { return folderContents_; }
    void setFolderContents(const DirectoryElementList& rows) { folderContents_ = rows; }
    ui::Label* labelSortMethods() const { return labelSortMethods_; }
    ui::View* viewContents() const { return viewContents_; }
    // The button that carries the check mark now; the last sheet's, until the next loads.
    static ui::Button* markedButton();

    void viewDidLoad() override;
    int supportedInterfaceOrientations() const override;

    // The buttons' actions.
    void sortByCreatedTime(ui::Control* sender);
    void sortBySize(ui::Control* sender);
    void sortByFileType(ui::Control* sender);
    void sortByFileName(ui::Control* sender);
    void sortCancel(ui::Control* sender);

    void showCurrentSelectedButton(ui::Button* button);
    void cancelPreviousSelectedButton(ui::Button* button);
    // Tells the viewer and the tablet's lists when the value is not the stored one.
    void sortSwitch(const QString& value);
    // Re-reads and re-sorts the current list by the stored key.
    void sortFilesByFileProperty();

protected:
    void loadView() override;

private:
    ui::Button* addChoice(qreal top, void (FilesSortViewController::*action)(ui::Control*));
    ui::Button* buttonForStoredValue() const;
    void choose(ui::Button* pressed, const QString& value);
    void setUpperNames();
    void closeLater();

    ns::UserDefaults* fileSortUserDefault_ = nullptr;
    QString sortMethod_;
    QPointer<ui::Button> sortByCreatedTime_;
    QPointer<ui::Button> sortBySize_;
    QPointer<ui::Button> sortByFileType_;
    QPointer<ui::Button> sortByFileName_;
    QPointer<ui::Button> sortCancel_;
    DirectoryElementList folderContents_;
    QPointer<ui::Label> labelSortMethods_;
    QPointer<ui::View> viewContents_;
};
