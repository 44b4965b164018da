#pragma once

#include "platform/ui/ViewController.h"

// The tablet's main screen until its menu columns exist: a screen of the app's colours,
// in landscape, with the file list in its centre column.
class MainScreenPlaceholder : public ui::ViewController {
    Q_OBJECT
public:
    using ui::ViewController::ViewController;

    int supportedInterfaceOrientations() const override;
    void viewDidLoad() override;

protected:
    void loadView() override;
};
