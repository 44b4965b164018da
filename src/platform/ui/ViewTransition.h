#pragma once

#include <QString>

#include <optional>

namespace ui {

class View;

// A transition of what a view shows, as the platform adds one to a layer: when the view's
// content changes next, the old look gives way to the new over the duration. Only the
// fade is known; its subtype is recorded and, as on the platform, does not change a
// fade. A transition added under a key replaces the one under it. Main thread only.
struct ViewTransition {
    enum class Type { Fade };
    enum class Subtype { None, FromLeft, FromRight, FromTop, FromBottom };

    Type type = Type::Fade;
    Subtype subtype = Subtype::None;
    double duration = 0.25;
    bool fillsForwards = false;

    // Covers the view with a picture of what it shows now, which fades out over the
    // duration (on the scheduler's clock) and then goes. A view in no window shows
    // nothing to fade from: nothing is added.
    static void add(View& view, const ViewTransition& transition, const QString& key);
    // The transition running under the key, if any.
    static std::optional<ViewTransition> forKey(const View& view, const QString& key);
};

} // namespace ui
