#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace ui {
class View;
class ViewController;
}

class ORVALoadingViewHooks;

// The one "Please wait" overlay of the app: a clear layer over a controller's view that
// takes every touch and every key meant for what lies behind, holding a dark rounded
// box with a spinner, a one-line title and an optional message. While it shows, the
// controller's navigation bar takes no touches and, on a tablet, the main screen is
// frozen. The overlay is a child of the view it covers and is held by a guarded
// pointer, so a view that goes away takes its overlay with it. Main thread only.
class ORVALoadingView {
public:
    static constexpr qint64 boxTag = 120518104;
    static constexpr qint64 titleTag = 120518105;
    static constexpr qint64 messageTag = 120518106;
    // The overlay fades in and out over this time.
    static constexpr double fadeSeconds = 0.2;

    // Builds the overlay over the controller's view unless one exists, freezes the
    // tablet's main screen and the controller's navigation bar; the overlay.
    static ui::View* showLoadingView(ui::ViewController* controller, qint64 tag, const QString& title,
                                     const QString& message, qint32 viewType);
    // Fades the overlay out when the controller's view holds it; unfreezes in any case.
    static void removeLoadingView(ui::ViewController* controller);
    // The same, wherever the overlay is.
    static void removeLoadingViewAnyway(ui::ViewController* controller);

    // The overlay over the view, fading in. viewType places the box: 1 on the upper
    // third line, 3 on the lower third line, any other value in the middle.
    static ui::View* initLoadingView(ui::View* view, qint64 tag, const QString& title, const QString& message,
                                     qint32 viewType);

    // Layout: one unwrapped line of the text ((0, 0) for no text), the box's size, the
    // message's lines, and the box's place in the view.
    static QSizeF sizeForNSString(const QString& text, const QFont& font);
    static QSizeF sizeForLoadingView(const QString& message, const QFont& font);
    static qint64 linesForMessage(const QString& message, const QFont& font);
    static QRectF rectForLoadingView(ui::View* view, const QString& message, const QFont& font, qint32 viewType);

    // The overlay now shown (also while it fades out), or nullptr.
    static ui::View* currentLoadingView();
    // Not owned; nullptr: nothing to freeze.
    static void setHooks(ORVALoadingViewHooks* hooks);

private:
    static QFont helvetica(qreal size);
    static void fadeOut(ui::View* overlay);
    static void unfreeze(ui::ViewController* controller);
    static void setNavigationBarEnabled(ui::ViewController* controller, bool enabled);
};
