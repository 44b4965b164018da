#pragma once

#include "library/SettingsSheetLook.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

// The data statistics, pushed from the settings: one row with the number of files in
// the library and their total size, taken once when the page loads. "Close" closes the
// whole settings sheet.
class DataSSViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public SettingsSheetLook {
    Q_OBJECT
public:
    static inline const QString cellIdentifier = QStringLiteral("CellForDataSS");

    explicit DataSSViewController(QObject* parent = nullptr);

    ui::TableView* tableForSettings() const { return tableForSettings_; }
    QList<QVariantMap> settingFunctionArr() const { return settingFunctionArr_; }

    void viewDidLoad() override;
    void close();

    // "<count text><blanks><size text>" for the library now.
    static QString detailText();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    void loadView() override;

private:
    QPointer<ui::TableView> tableForSettings_;
    QList<QVariantMap> settingFunctionArr_;
};
