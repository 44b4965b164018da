#pragma once

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

// The tablet's main screen until its menu columns exist: a screen of the app's colours,
// in landscape, with the file list in its centre column.
class MainScreenPlaceholder : public ui::ViewController {
    Q_OBJECT
public:
    using ui::ViewController::ViewController;

    int supportedInterfaceOrientations() const override;
    void viewDidLoad() override;

    // The centre column, once the view is loaded.
    ui::View* viewForCenterList() const { return viewForCenterList_; }

protected:
    void loadView() override;

private:
    QPointer<ui::View> viewForCenterList_;
};
