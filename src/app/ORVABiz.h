#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace ui {
class TextView;
class ViewController;
} // namespace ui

// The root of the Biz layer: class methods over the standard preferences (with the
// set-once marker), the localised texts, the navigation title label and the grey busy
// overlay. No instances. Main thread only.
class ORVABiz {
public:
    ORVABiz() = delete;

    // Reads the key, then stores the marker under it whatever was there; YES exactly
    // when it already held the marker text. A default guarded by this is written once.
    static bool isSetedUserDefaultWithKey(const QString& key);
    static void setUserDefaultValue(const QVariant& value, const QString& key);
    // An invalid QVariant when the key holds nothing.
    static QVariant userDefaultValueWithKey(const QString& key);
    // Nil for a nil key; the key itself when the string table lacks it.
    static QString localizationStringWithKey(const QString& key);

    // A white bold title of 18 over a clear 100 x 30 label, the controller's title, as
    // the title view of its navigation item.
    static void setTitleForNav(ui::ViewController* viewController);

    // Covers the controller's view with the grey busy overlay and its spinner. A call
    // while a controller is remembered only forgets it: nothing is shown then, and the
    // overlay already shown stays.
    static void showIndicating(QObject* controller);
    // Removes the overlay from the remembered controller's view and forgets it.
    static void dismissIndicating();

    // Puts the caret at the end of the text and, when it lies below the visible part,
    // scrolls it into view over 0.2 s.
    static void refreshTextView(ui::TextView* textView);

    static constexpr char setOnceMarker[] = "9527";
    static constexpr qint64 busyOverlayTag = 140120;
    static constexpr qreal busyOverlayAlpha = 0.35;

private:
    static QPointer<QObject>& indicatingController();
};
