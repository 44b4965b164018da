/*
 * Lays out and presents an action sheet on top of ModalPanel, choosing between two modes by
 * anchor_. An empty anchor means the phone layout: full-width groups that slide up from the bottom
 * over a dimmed backdrop. A non-empty anchor means a box placed beside that rectangle in the host.
 * The show methods set anchor_ and call present; build then creates the groups and the resting
 * frame, and the animation and backdrop methods branch on anchor_ again. The delegate hooks
 * forward each panel event to the weakly held delegate when there is one.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

constexpr qreal margin = 8;
constexpr qreal titlePadding = 14;
constexpr qreal hairline = 1;
constexpr double slideSeconds = 0.3;
const QColor groupColor(250, 250, 250, 245);
const QColor titleColor(143, 142, 148);
const QColor tint(0, 122, 255);
const QColor destructive(255, 59, 48);
const QColor phoneDimming(0, 0, 0, 102);

// Prefers the view's window as the host, then the view itself, and the key window only when the
// view is null.
View* hostFor(View* view)
{
    if (view && view->window())
        return view->window();
    return view ? view : Window::keyWindow();
}

} // namespace

ActionSheet::ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                         const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
    : ModalPanel(title)
{
    delegate_.set(delegate);
    if (!destructiveButtonTitle.isNull())
        destructiveIndex_ = addButtonWithTitle(destructiveButtonTitle);
    for (const QString& other : otherButtonTitles)
        addButtonWithTitle(other);
    if (!cancelButtonTitle.isNull())
        setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
}

void ActionSheet::setTestAnswer(qint64 tag, qint64 buttonIndex)
{
    queueTestAnswer(staticMetaObject.className(), tag, {buttonIndex, std::nullopt});
}

void ActionSheet::showInView(View* view)
{
    View* host = hostFor(view);
    // Clearing anchor_ is what selects phone mode; it is also taken on a tablet when there is no
    // view to anchor to or no host.
    if (DeviceProfile::current().isPhone() || !view || !host) {
        anchor_ = QRectF();
        present(host, phoneDimming);
        return;
    }
    showAnchored(view->convertRectToView(view->bounds(), host), view);
}

void ActionSheet::showFromRect(const QRectF& rect, View* view)
{
    if (DeviceProfile::current().isPhone() || !view) {
        showInView(view);
        return;
    }
    View* host = hostFor(view);
    showAnchored(view->convertRectToView(rect, host), view);
}

void ActionSheet::showAnchored(const QRectF& anchor, View* view)
{
    // A zero-size rectangle would read as phone mode, since isEmpty is the mode test, so it
    // becomes a 1×1 rectangle whose top-left is its centre: a point at (100, 40) gives (100, 40,
    // 1, 1).
    anchor_ = anchor.isEmpty() ? QRectF(anchor.center(), QSizeF(1, 1)) : anchor;
    present(hostFor(view), Qt::transparent);
}

// Stacks an optional title and then one button row per index into a rounded group at top, adds the
// group to the sheet, and returns it so callers read its bottom. With a 20-high title, the title
// takes 48 and two buttons end at 48 + 57 + 57 = 162.
View* ActionSheet::makeGroup(const QList<qint64>& indices, bool withTitle, qreal top, qreal groupWidth)
{
    auto* group = new View(QRectF(0, top, groupWidth, 0));
    group->setBackgroundColor(groupColor);
    group->setCornerRadius(13);
    qreal bottom = 0;
    if (withTitle) {
        auto* label = new Label;
        label->setText(title());
        label->setFont(FontRegistry::boldSystemFont(13));
        label->setTextColor(titleColor);
        label->setTextAlignment(TextAlignment::Center);
        label->setNumberOfLines(0);
        const qreal textWidth = groupWidth - 2 * titlePadding;
        const qreal height = label->sizeThatFits(QSizeF(textWidth, 0)).height();
        label->setFrame(QRectF(titlePadding, titlePadding, textWidth, height));
        group->addSubview(label);
        bottom = height + 2 * titlePadding;
    }
    for (const qint64 index : indices) {
        // Hairlines go only between rows, so a group without a title gets none above its first
        // button.
        if (bottom > 0)
            makeHairline(QRectF(0, bottom, groupWidth, hairline), group);
        const bool isCancel = index == cancelButtonIndex();
        const QFont font = isCancel ? FontRegistry::boldSystemFont(20) : FontRegistry::systemFont(20);
        makeButton(index, QRectF(0, bottom, groupWidth, buttonHeight), font,
                   index == destructiveIndex_ ? destructive : tint, group);
        bottom += buttonHeight;
    }
    QRectF frame = group->frame();
    frame.setHeight(bottom);
    group->setFrame(frame);
    addSubview(group);
    return group;
}

void ActionSheet::build()
{
    const bool phone = anchor_.isEmpty();
    // The phone sheet spans the backdrop less a margin on each side; the anchored sheet has the
    // fixed tablet width.
    const qreal sheetWidth = phone ? backdrop()->bounds().width() - 2 * margin : tabletWidth;
    const QList<qint64> others = stackedOrder(false);
    const bool withTitle = !title().isEmpty();
    qreal height = 0;
    if (withTitle || !others.isEmpty())
        height = makeGroup(others, withTitle, 0, sheetWidth)->frame().bottom();
    // The cancel index counts only when it names an existing button.
    const bool withCancel = cancelButtonIndex() >= 0 && cancelButtonIndex() < numberOfButtons();
    if (phone && withCancel) {
        // A separate cancel group exists only on a phone. With a main group ending at 162, it
        // starts at 170 and ends at 227; with no main group it starts at 0.
        const qreal top = height > 0 ? height + margin : 0;
        height = makeGroup({cancelButtonIndex()}, false, top, sheetWidth)->frame().bottom();
    }
    setFrame(restingFrame(QSizeF(sheetWidth, height)));
}

QRectF ActionSheet::restingFrame(const QSizeF& size) const
{
    const QRectF area = backdrop()->bounds();
    // On a phone the sheet rests one margin in from the left and one margin above the backdrop's
    // bottom.
    if (anchor_.isEmpty())
        return QRectF(QPointF(margin, area.height() - margin - size.height()), size);
    // Below the anchor when there is room, else above it; always inside the host.
    qreal top = anchor_.bottom() + margin;
    // With an area 768 high, an anchor bottom of 700 and a sheet 200 high, 708 + 200 overflows, so
    // the sheet moves to 208 above the anchor's top; qBound then keeps it inside the margins.
    if (top + size.height() > area.height())
        top = anchor_.top() - margin - size.height();
    const qreal left = anchor_.center().x() - size.width() / 2;
    return QRectF(qBound(margin, left, area.width() - margin - size.width()),
                  qBound(margin, top, area.height() - margin - size.height()), size.width(), size.height());
}

void ActionSheet::animateIn()
{
    ModalPanel::animateIn();
    if (!anchor_.isEmpty())
        return;
    const QRectF rest = frame();
    // Starts the sheet with its top at the backdrop's bottom edge, then animates it up to its
    // resting frame.
    setFrame(rest.translated(0, backdrop()->bounds().height() - rest.top()));
    View::animate(slideSeconds, [this, rest] { setFrame(rest); });
}

double ActionSheet::animateOut()
{
    if (!anchor_.isEmpty())
        return ModalPanel::animateOut();
    // Slides the sheet below the backdrop while fading the backdrop, and returns the duration so
    // the panel can wait for it.
    const QRectF below = frame().translated(0, backdrop()->bounds().height() - frame().top());
    View::animate(slideSeconds, [this, below] {
        setFrame(below);
        backdrop()->setAlpha(0);
    });
    return slideSeconds;
}

void ActionSheet::backdropTapped()
{
    // Taps beside a phone sheet are ignored; on a tablet they press cancel, or dismiss with -1
    // when there is no cancel button.
    if (anchor_.isEmpty())
        return;
    if (cancelButtonIndex() >= 0)
        pressButtonAtIndex(cancelButtonIndex());
    else
        dismissWithClickedButtonIndex(-1, true);
}

void ActionSheet::willPresent()
{
    if (ActionSheetDelegate* target = delegate())
        target->willPresentActionSheet(*this);
}

void ActionSheet::didPresent()
{
    if (ActionSheetDelegate* target = delegate())
        target->didPresentActionSheet(*this);
}

void ActionSheet::clicked(qint64 index)
{
    if (ActionSheetDelegate* target = delegate())
        target->actionSheetClickedButtonAtIndex(*this, index);
}

void ActionSheet::willDismiss(qint64 index)
{
    if (ActionSheetDelegate* target = delegate())
        target->actionSheetWillDismissWithButtonIndex(*this, index);
}

void ActionSheet::didDismiss(qint64 index)
{
    if (ActionSheetDelegate* target = delegate())
        target->actionSheetDidDismissWithButtonIndex(*this, index);
}

void ActionSheet::answerForBackground()
{
    // The false argument makes this dismissal run without animation.
    dismissWithClickedButtonIndex(0, false);
}

} // namespace ui
