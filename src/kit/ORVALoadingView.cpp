/*
 * Builds, shows and removes a single loading overlay, tracked through one process-wide guarded
 * pointer, and lays out its box from the measured width of the message. showLoadingView builds the
 * overlay only when none is tracked, then freezes the tablet's main screen through the registered
 * hooks and disables the controller's navigation bar. The remove calls fade the overlay out and
 * undo both. The fade-out deletes the overlay on a timer and clears the tracked pointer only if it
 * still names that overlay, so an overlay shown in the meantime is kept.
 */
#include "kit/ORVALoadingView.h"

#include "kit/ORVALoadingViewHooks.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TypingBlocker.h"
#include "platform/ui/View.h"

#include <QFontMetricsF>
#include <QPointer>

#include <cmath>

namespace {

// Layout sizes in points: messageWidth is the wrap width and also the box width whenever there is
// a message, and messageOverlap pulls the message up into the spinner's row.
constexpr qreal minimumWidth = 120;
constexpr qreal messageWidth = 280;
constexpr qreal rowHeight = 40;
constexpr qreal titleHeight = 22;
constexpr qreal titleWidth = 140;
constexpr qreal messageOverlap = 6.1;

// The QPointer turns null when the overlay is destroyed along with its view, which lets
// showLoadingView build a new one.
QPointer<ui::View>& shownOverlay()
{
    static QPointer<ui::View> overlay;
    return overlay;
}

// Not owned; it stays null until setHooks, and while it is null the freeze calls are skipped.
ORVALoadingViewHooks*& registeredHooks()
{
    static ORVALoadingViewHooks* hooks = nullptr;
    return hooks;
}

// Any device whose profile is not a phone counts as a tablet for freezing.
bool isTablet()
{
    return !ui::DeviceProfile::current().isPhone();
}

qreal measuredWidth(const QString& message, const QFont& font)
{
    // Never below minimumWidth, so an empty message still measures 120.
    return qMax(minimumWidth, ORVALoadingView::sizeForNSString(message, font).width());
}

ui::Label* makeLabel(const QRectF& frame, const QString& text, const QFont& font, qint64 tag)
{
    auto* label = new ui::Label(frame);
    label->setText(text);
    label->setFont(font);
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Qt::white);
    label->setTag(tag);
    return label;
}

} // namespace

QFont ORVALoadingView::helvetica(qreal size)
{
    // Falls back to the system font at the same size when no Helvetica is registered.
    return ui::FontRegistry::fontWithName(QStringLiteral("Helvetica"), size).value_or(ui::FontRegistry::systemFont(size));
}

QSizeF ORVALoadingView::sizeForNSString(const QString& text, const QFont& font)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

QSizeF ORVALoadingView::sizeForLoadingView(const QString& message, const QFont& font)
{
    // A null message means no message at all, giving a bare 120 by 40 box. Otherwise the box is
    // 280 wide: a message that fits one line adds a 40 row (280 by 80), and a wider one adds line
    // height times (width/280 + 1), so width 560 at height 18 adds 54, giving 280 by 94.
    if (message.isNull())
        return QSizeF(minimumWidth, rowHeight);
    const qreal width = measuredWidth(message, font);
    const qreal extra = width <= messageWidth ? rowHeight
                                              : sizeForNSString(message, font).height() * (width / messageWidth + 1);
    return QSizeF(messageWidth, rowHeight + extra);
}

qint64 ORVALoadingView::linesForMessage(const QString& message, const QFont& font)
{
    const qreal width = measuredWidth(message, font);
    if (width <= messageWidth)
        return 1;
    // The floored width over 280, plus one, truncated: width 600 gives 2.14 + 1, so 3 lines, and
    // width 560 also gives 3.
    return qint64(float(std::floor(width)) / float(messageWidth) + 1.0f);
}

QRectF ORVALoadingView::rectForLoadingView(ui::View* view, const QString& message, const QFont& font,
                                           qint32 viewType)
{
    const QSizeF box = sizeForLoadingView(message, font);
    const qreal width = view->frame().width();
    const qreal height = view->frame().height();
    // The box is centred across the view and centred vertically on a line at a third, two thirds
    // or half of the height; a 320 by 480 view with a 280 by 80 box and viewType 1 gives origin
    // (20, 120).
    const qreal line = viewType == 1 ? height / 3 : viewType == 3 ? height - height / 3 : height / 2;
    return QRectF((width - box.width()) / 2, line - box.height() / 2, box.width(), box.height());
}

ui::View* ORVALoadingView::initLoadingView(ui::View* view, qint64 tag, const QString& title, const QString& message,
                                           qint32 viewType)
{
    // A null message stays null, so the box keeps its no-message size; any other message is
    // trimmed of surrounding whitespace.
    const QString trimmed = message.isNull() ? QString() : message.trimmed();
    const QFont font = helvetica(15);

    // The view's own bounds: its frame's origin belongs to its superview.
    auto* overlay = new ui::View(QRectF(QPointF(), view->bounds().size()));
    overlay->setTag(tag);
    overlay->setBackgroundColor(Qt::transparent);
    overlay->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    overlay->setAlpha(0.5);
    view->addSubview(overlay);
    ui::TypingBlocker::add(overlay);
    shownOverlay() = overlay;

    // The box rect is computed against the overlay, which has the size of the view's bounds.
    auto* box = new ui::View(rectForLoadingView(overlay, trimmed, font, viewType));
    box->setCornerRadius(10);
    box->setBackgroundColor(QColor(0, 0, 0, 191));
    box->setTag(boxTag);
    const qreal boxWidth = box->frame().width();

    auto* indicator = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::WhiteLarge);
    indicator->startAnimating();
    box->addSubview(indicator);
    const QSizeF spinner = indicator->frame().size();
    // The spinner's centre sits one spinner width left of the box's middle, at the top, leaving
    // room for the title just to its right.
    indicator->setCenter(QPointF(boxWidth / 2 - spinner.width(), spinner.height() / 2));

    // The title starts at the spinner's right edge and is centred on the spinner vertically.
    const QRectF titleFrame(indicator->frame().x() + spinner.width(), (spinner.height() - titleHeight) / 2,
                            titleWidth, titleHeight);
    box->addSubview(makeLabel(titleFrame, title.isNull() ? QString(QLatin1String("")) : title, helvetica(12),
                              titleTag));

    // The message spans the box's width and the height below the spinner, starting messageOverlap
    // points above the spinner's bottom.
    const QRectF messageFrame(0, spinner.height() - messageOverlap, boxWidth,
                              box->frame().height() - spinner.height());
    ui::Label* messageLabel = makeLabel(messageFrame, trimmed, font, messageTag);
    // The line count, taken with the same 280 wrap width, tells the label how many lines it may
    // use.
    messageLabel->setNumberOfLines(int(linesForMessage(message, font)));
    messageLabel->setTextAlignment(ui::TextAlignment::Center);
    box->addSubview(messageLabel);

    overlay->addSubview(box);
    // Starts invisible and fades to full opacity over fadeSeconds.
    overlay->setAlpha(0);
    ui::View::animate(fadeSeconds, [overlay] { overlay->setAlpha(1); });
    return overlay;
}

ui::View* ORVALoadingView::showLoadingView(ui::ViewController* controller, qint64 tag, const QString& title,
                                           const QString& message, qint32 viewType)
{
    // An overlay that is already tracked is reused as it is, even over another controller; a null
    // controller builds nothing.
    if (!shownOverlay() && controller)
        initLoadingView(controller->view(), tag, title, message, viewType);
    // Freezing and disabling the bar run on every call, even when no overlay was built.
    if (isTablet() && registeredHooks())
        registeredHooks()->addFreezeView();
    setNavigationBarEnabled(controller, false);
    return shownOverlay();
}

void ORVALoadingView::fadeOut(ui::View* overlay)
{
    // The guard lets the timer notice an overlay that was already destroyed with its view.
    const QPointer<ui::View> guard(overlay);
    ui::View::animate(fadeSeconds, [overlay] { overlay->setAlpha(0); });
    // A timer rather than the animation's end, which also comes when the view goes.
    ns::Scheduler::performAfterDelay(fadeSeconds, [guard] {
        if (!guard)
            return;
        guard->setHidden(true);
        guard->removeFromSuperview();
        // Clears the tracked pointer only while it still names this overlay, so an overlay shown
        // after this fade began stays tracked.
        if (shownOverlay() == guard)
            shownOverlay() = nullptr;
        guard->deleteLater();
    });
}

void ORVALoadingView::removeLoadingView(ui::ViewController* controller)
{
    ui::View* overlay = shownOverlay();
    // Fades only when a lookup of the overlay's tag in the controller's view finds this very
    // overlay; otherwise the overlay stays, but unfreezing still happens.
    if (overlay && controller && controller->view()->viewWithTag(overlay->tag()) == overlay)
        fadeOut(overlay);
    unfreeze(controller);
}

void ORVALoadingView::removeLoadingViewAnyway(ui::ViewController* controller)
{
    // Fades whatever overlay is tracked, with no check of where it sits.
    if (ui::View* overlay = shownOverlay())
        fadeOut(overlay);
    unfreeze(controller);
}

void ORVALoadingView::unfreeze(ui::ViewController* controller)
{
    // The counterpart of the show path: on a tablet with hooks it lifts the freeze, and the bar
    // takes touches again.
    if (isTablet() && registeredHooks())
        registeredHooks()->removeFreezeView();
    setNavigationBarEnabled(controller, true);
}

void ORVALoadingView::setNavigationBarEnabled(ui::ViewController* controller, bool enabled)
{
    if (!controller)
        return;
    // Only a controller inside a navigation controller has a bar to change; any other controller
    // is left as it is.
    if (ui::NavigationController* navigation = controller->navigationController())
        navigation->navigationBar()->setUserInteractionEnabled(enabled);
}

ui::View* ORVALoadingView::currentLoadingView()
{
    // Stays non-null until the fade-out timer clears it or the overlay is destroyed.
    return shownOverlay();
}

void ORVALoadingView::setHooks(ORVALoadingViewHooks* hooks)
{
    registeredHooks() = hooks;
}
