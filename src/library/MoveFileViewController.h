#pragma once

#include "app/DirectoryElement.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

// One folder level of the move picker, "Move To:": its rows are the folder's entries,
// a folder row opens the next level on the picker's own navigation stack, and Done
// moves the entries the list handed over into the folder shown. Every level shares
// the one list of entries to move, which LibraryOperations moves. Main thread only.
class MoveFileViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr char moveFileNotification[] = "NotificationForMoveFile";
    static inline const QRectF rootViewFrame = QRectF(0, 0, 320, 456);

    explicit MoveFileViewController(QObject* parent = nullptr);
    ~MoveFileViewController() override;

    ui::TableView* tableViewFolder() const { return tableViewFolder_; }
    // The shown folder's entries, as listed when the level was made.
    const DirectoryElementList& arrayOfElements() const { return arrayOfElements_; }
    void setArrayOfElements(const DirectoryElementList& elements) { arrayOfElements_ = elements; }
    // The picked row; -1 when none.
    qint64 loadingRowIndex() const { return loadingRowIndex_; }
    // The entries to move, the same on every level.
    const DirectoryElementList& arrayOfMoveFile() const { return arrayOfMoveFile_; }
    void setArrayOfMoveFile(const DirectoryElementList& elements) { arrayOfMoveFile_ = elements; }
    QString folderPath() const { return folderPath_; }
    void setFolderPath(const QString& path) { folderPath_ = path; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    int supportedInterfaceOrientations() const override;

    // Done: moves every entry into the shown folder, shows one alert when any move
    // failed, posts "NotificationForMoveFile" and closes the picker.
    void moveFile();
    // Cancel: closes the picker; nothing moves.
    void buttonCancelClick();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    qreal heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    void loadView() override;

private:
    void highlightRow(qint64 row);
    void pushFolder(const DirectoryElement& folder);

    QPointer<ui::TableView> tableViewFolder_;
    DirectoryElementList arrayOfElements_;
    qint64 loadingRowIndex_ = -1;
    DirectoryElementList arrayOfMoveFile_;
    QString folderPath_;
};
