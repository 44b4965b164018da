#pragma once

namespace ui {
class NavigationController;
class ViewController;
} // namespace ui

// A navigation controller on the right-hand bar's picture, with a white tint.
class CustomNavigationController {
public:
    CustomNavigationController() = delete;

    static ui::NavigationController* customNavgationController(ui::ViewController* root);
};
