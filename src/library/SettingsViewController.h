#pragma once

#include "library/SettingsSheetLook.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

// The settings, in a form sheet: on a tablet the switch for the main screen's strip of
// the maker's other apps, then "Data Statistics" (pushes the statistics page) and
// "Remove All Local Files", which after a YES empties the library's Documents folder.
// The removal takes away every entry in it, hidden ones, ".Trash" and "Inbox" included,
// a symbolic link as the link itself: nothing outside the folder is touched.
class SettingsViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public SettingsSheetLook,
                               public ui::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr qint64 removeAllDataTag = 672457;
    static constexpr double finishRemoveDelay = 1;
    static inline const QString cellIdentifier = QStringLiteral("CellForMaster");

    explicit SettingsViewController(QObject* parent = nullptr);

    ui::TableView* tableForSettings() const { return tableForSettings_; }
    QList<QVariantMap> settingFunctionArr() const { return settingFunctionArr_; }
    qint64 loadingRowIndex() const { return loadingRowIndex_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void initTableViewList();
    // "Close": the sheet goes; the app forgets its settings screen once it has.
    void close();
    // Asks whether to remove everything.
    void removeAllData();
    // After the removal: the confirmation, or an alert when entries were left behind.
    static void finishRemoveData(bool everythingRemoved);

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex) override;

protected:
    void loadView() override;

private:
    void setRowBackground(ui::TableView& tableView, qint64 row);
    // The removal, the list's reload and, a moment later, what became of it.
    static void removeAllNow();

    QPointer<ui::TableView> tableForSettings_;
    QList<QVariantMap> settingFunctionArr_;
    qint64 loadingRowIndex_ = -1;
};
