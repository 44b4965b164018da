/*
 * Static helpers over the standard user defaults, localised strings, a navigation title label and
 * a grey busy overlay. The overlay is found by its tag in a controller's view. The controller it
 * was shown on is kept in one function-local guarded pointer, so showIndicating and
 * dismissIndicating must alternate: a show while a controller is still remembered only clears that
 * memory. The text-view helper moves the caret to the end and scrolls it into view.
 */
#include "app/ORVABiz.h"

#include "app/CommonFunction.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TypingBlocker.h"
#include "platform/ui/View.h"

bool ORVABiz::isSetedUserDefaultWithKey(const QString& key)
{
    const QVariant stored = userDefaultValueWithKey(key);
    const QString marker = QString::fromLatin1(setOnceMarker);
    // The marker is written before the comparison, so the first call on a key returns false and
    // every later call returns true, unless something else overwrites the key in between.
    setUserDefaultValue(marker, key);
    // Only a stored string counts, so a value of another type that would convert to the marker
    // text still gives false.
    return stored.typeId() == QMetaType::QString && stored.toString() == marker;
}

void ORVABiz::setUserDefaultValue(const QVariant& value, const QString& key)
{
    ns::UserDefaults::standardUserDefaults().setObject(value, key);
}

QVariant ORVABiz::userDefaultValueWithKey(const QString& key)
{
    return ns::UserDefaults::standardUserDefaults().objectForKey(key);
}

QString ORVABiz::localizationStringWithKey(const QString& key)
{
    return CommonFunction::localizationStringWithKey(key);
}

namespace {

constexpr qreal kTitleWidth = 100;
constexpr qreal kTitleHeight = 30;
constexpr qreal kTitleFontSize = 18;

// The overlay on the view, not the view itself.
ui::View* busyOverlayIn(ui::View* view)
{
    // A tag match on the view itself is not treated as an overlay, so that case gives null.
    ui::View* overlay = view->viewWithTag(ORVABiz::busyOverlayTag);
    return overlay == view ? nullptr : overlay;
}

ui::View* makeBusyOverlay(const QSizeF& size)
{
    auto* overlay = new ui::View(QRectF(QPointF(0, 0), size));
    overlay->setBackgroundColor(QColor::fromRgbF(0.5, 0.5, 0.5));
    overlay->setAlpha(ORVABiz::busyOverlayAlpha);
    overlay->setTag(ORVABiz::busyOverlayTag);
    ui::TypingBlocker::add(overlay);
    auto* spinner = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::WhiteLarge);
    const QPointF centre = overlay->center();
    // The spinner sits in the upper half of the overlay, at half the centre's y. For example, a
    // 320 x 480 overlay puts it at (160, 120).
    spinner->setCenter(QPointF(centre.x(), centre.y() / 2));
    overlay->addSubview(spinner);
    spinner->startAnimating();
    return overlay;
}

} // namespace

QPointer<QObject>& ORVABiz::indicatingController()
{
    // There is one remembered controller for the process, and the guarded pointer reads as null
    // once that object is destroyed.
    static QPointer<QObject> controller;
    return controller;
}

void ORVABiz::setTitleForNav(ui::ViewController* viewController)
{
    if (!viewController)
        return;
    auto* label = new ui::Label(QRectF(0, 0, kTitleWidth, kTitleHeight));
    label->setFont(ui::FontRegistry::fontWithName(QStringLiteral("Helvetica-Bold"), kTitleFontSize)
                       .value_or(ui::FontRegistry::boldSystemFont(kTitleFontSize)));
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(viewController->title());
    viewController->navigationItem()->setTitleView(label);
}

void ORVABiz::showIndicating(QObject* controller)
{
    QPointer<QObject>& remembered = indicatingController();
    // A controller that is still remembered means a show is outstanding. This call only forgets it
    // and returns, and any overlay already shown stays in place.
    if (remembered) {
        remembered = nullptr;
        return;
    }
    // The controller is remembered even when it is not a view controller; nothing is shown then,
    // but the next call still only clears it.
    remembered = controller;
    auto* viewController = qobject_cast<ui::ViewController*>(controller);
    if (!viewController)
        return;
    const bool isNavigation = qobject_cast<ui::NavigationController*>(controller) != nullptr;
    ui::View* view = viewController->view();
    // Any overlay already on this view is removed first, so at most one sits on it.
    if (ui::View* old = busyOverlayIn(view)) {
        NSLOG(isNavigation ? QStringLiteral("=----->remove") : QStringLiteral("=----->remove 2"));
        old->removeFromSuperview();
        delete old;
    }
    NSLOG(isNavigation ? QStringLiteral("=----->add") : QStringLiteral("=----->add 2"));
    // The overlay is sized to the view's frame and placed at the view's own origin.
    view->addSubview(makeBusyOverlay(view->frame().size()));
}

void ORVABiz::dismissIndicating()
{
    QPointer<QObject>& remembered = indicatingController();
    // Returns early, without forgetting, when the remembered object is missing or is not a view
    // controller.
    auto* viewController = qobject_cast<ui::ViewController*>(remembered.data());
    if (!viewController)
        return;
    if (ui::View* overlay = busyOverlayIn(viewController->view())) {
        overlay->removeFromSuperview();
        delete overlay;
    }
    remembered = nullptr;
}

void ORVABiz::refreshTextView(ui::TextView* textView)
{
    if (!textView)
        return;
    const qsizetype length = textView->text().size();
    // Selecting all and then collapsing the selection to its end leaves the caret after the last
    // character.
    textView->setSelectedRange(ns::Range{0, length});
    textView->setSelectedRange(ns::Range{length, 0});
    const QPointF offset = textView->contentOffset();
    const ui::EdgeInsets insets = textView->contentInset();
    // This is the bottom of the visible area in content coordinates, less both insets. For
    // example, offset 100, height 400, top inset 20 and bottom inset 10 give 470.
    const qreal visibleBottom = offset.y() + textView->bounds().height() - insets.bottom - insets.top;
    qreal below = textView->caretRectForPosition(length).bottom() - visibleBottom;
    // A caret more than 200 below that edge scrolls 200 less: 350 below scrolls 150 + 7, while 150
    // below scrolls the full 150 + 7.
    if (below > 200)
        below -= 200;
    if (below <= 0)
        return;
    const QPointF target(offset.x(), offset.y() + below + 7);
    ui::View::animate(0.2, [textView, target] { textView->setContentOffset(target); });
}
