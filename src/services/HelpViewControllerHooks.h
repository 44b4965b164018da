#pragma once

#include "app/hooks/InfoScreenHooks.h"

// The Info screen and its FAQ page as the file list and the menu column reach them.
class HelpViewControllerHooks : public InfoScreenHooks {
public:
    // Registers the Info screen with the core; before start-up.
    static void install();

    ui::ViewController* createHelpViewController() override;
    bool isInfoScreen(ui::ViewController* controller) override;
};
