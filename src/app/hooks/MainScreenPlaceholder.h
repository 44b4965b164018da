#pragma once

#include "platform/ui/ViewController.h"

// The tablet's main screen until its columns exist: an empty screen of the app's
// colours, in landscape.
class MainScreenPlaceholder : public ui::ViewController {
    Q_OBJECT
public:
    using ui::ViewController::ViewController;

    int supportedInterfaceOrientations() const override;

protected:
    void loadView() override;
};
