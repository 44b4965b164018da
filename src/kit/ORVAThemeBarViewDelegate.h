#pragma once

namespace ui {
class Image;
}

// Told by the background-picture bar which picture to show behind the main screen.
// Held without ownership.
class ORVAThemeBarViewDelegate {
public:
    virtual ~ORVAThemeBarViewDelegate() = default;

    virtual void switchThemeImageWithSelected(const ui::Image& image) = 0;
};
