#pragma once

#include "platform/ui/Image.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace ui {
class TapGestureRecognizer;
}

// One entry of the rosette menu: its pictures, and the action its target performs when
// the item's sector is tapped.
class AURosetteItem {
public:
    using Action = std::function<void(ui::TapGestureRecognizer& sender)>;

    AURosetteItem(const ui::Image& normalImage, const ui::Image& highlightedImage, QObject* target, Action action);

    ui::Image normalImage() const { return normalImage_; }
    ui::Image highlightedImage() const { return highlightedImage_; }
    QObject* target() const { return target_; }  // not owned
    // Runs the action while the target exists.
    void perform(ui::TapGestureRecognizer& sender) const;

private:
    ui::Image normalImage_;
    ui::Image highlightedImage_;
    QPointer<QObject> target_;
    Action action_;
};
