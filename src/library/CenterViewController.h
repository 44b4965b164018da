#pragma once

#include "kit/ORVAToolBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

// The base of the controllers shown in the file list's column: a table and the bottom
// tool bar, made by the subclasses.
class CenterViewController : public ui::ViewController {
    Q_OBJECT
public:
    using ui::ViewController::ViewController;

    ui::TableView* tableViewCenter() const { return tableViewCenter_; }
    void setTableViewCenter(ui::TableView* table) { tableViewCenter_ = table; }
    ORVAToolBar* orvaToolBar() const { return orvaToolBar_; }
    void setOrvaToolBar(ORVAToolBar* toolBar) { orvaToolBar_ = toolBar; }

    // Portrait on a phone, both landscapes on a tablet, as the main screen.
    int supportedInterfaceOrientations() const override;

private:
    QPointer<ui::TableView> tableViewCenter_;
    QPointer<ORVAToolBar> orvaToolBar_;
};
