/*
 * Builds the sheet's view on load in one of two shapes: with a popover frame, a panel of choices
 * at that frame with an optional arrow; otherwise a bottom sheet of a title and choices above a
 * separate Cancel panel. Both lie on a full-screen button that cancels, and each choice button
 * captures its own action. Every path ends in answer, which accepts only the first reply,
 * dismisses the controller and runs the action once dismissal completes.
 */
#include "platform/ui/ChoiceSheet.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ui {

namespace {

constexpr qreal titleHeight = 44;
constexpr qreal tabletSheetWidth = 320;
constexpr qreal cornerRadius = 13;
// Black at alpha 102 of 255, about 40%, over the screen behind a bottom sheet.
const QColor dimming(0, 0, 0, 102);
const QColor panelWhite(248, 248, 248);
const QColor separator(200, 199, 204);
const QColor actionBlue(0, 122, 255);
const QColor titleGrey(142, 142, 147);
constexpr qreal arrowHalfWidth = 13;
constexpr qreal arrowLength = 13;

// A triangle in the panel's colour, its tip at the top or, pointing down, at the bottom.
QImage arrowPicture(bool down)
{
    QImage picture(int(2 * arrowHalfWidth), int(arrowLength), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pointing down puts the tip on the bottom row and the base on the top row, so the arrow hangs
    // below the panel.
    const qreal tip = down ? arrowLength : 0;
    const qreal base = down ? 0 : arrowLength;
    QPainterPath path;
    path.moveTo(0, base);
    path.lineTo(arrowHalfWidth, tip);
    path.lineTo(2 * arrowHalfWidth, base);
    path.closeSubpath();
    painter.fillPath(path, panelWhite);
    return picture;
}

} // namespace

ChoiceSheet::ChoiceSheet(const QString& title, QObject* parent) : ViewController(parent), sheetTitle_(title)
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void ChoiceSheet::addChoice(const QString& title, Action action)
{
    choices_.append({title, std::move(action)});
}

QStringList ChoiceSheet::choiceTitles() const
{
    QStringList titles;
    for (const Choice& choice : choices_)
        titles.append(choice.title);
    return titles;
}

Button* ChoiceSheet::buttonTitled(const QString& title)
{
    // Searches every button in the view, comparing the normal-state title.
    for (QObject* child : view()->findChildren<Button*>()) {
        auto* button = static_cast<Button*>(child);
        if (button->titleForState(Control::Normal) == title)
            return button;
    }
    return nullptr;
}

Button* ChoiceSheet::addButton(View* panel, const QString& title, qreal top, bool bold)
{
    // Each row spans the panel's width and stretches with it.
    auto* button = new Button(QRectF(0, top, panel->bounds().width(), rowHeight), Button::Type::System);
    button->setTitle(title);
    button->setTintColor(actionBlue);
    button->titleLabel()->setFont(bold ? FontRegistry::boldSystemFont(20) : FontRegistry::systemFont(20));
    button->setAutoresizingMask(View::FlexibleWidth);
    panel->addSubview(button);
    return button;
}

void ChoiceSheet::loadView()
{
    const QRectF screen = DeviceProfile::current().bounds();
    auto* page = new View(screen);
    // Escape cancels; none of the choices is the obvious one, so return chooses none.
    DialogKeys::attach(page, {}, [this] { answer(cancel_); });
    // The dimmed screen beside the sheet is one big button that cancels.
    auto* outside = new Button(screen);
    // A popover leaves the screen undimmed, but the transparent button still catches taps beside
    // the panel.
    outside->setBackgroundColor(popoverFrame_.isNull() ? dimming : QColor(Qt::transparent));
    outside->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    outside->addTarget(this, [this](Control*) { answer(cancel_); }, Control::TouchUpInside);
    page->addSubview(outside);
    if (!popoverFrame_.isNull()) {
        auto* panel = new View(popoverFrame_);
        panel->setBackgroundColor(panelWhite);
        panel->setCornerRadius(cornerRadius);
        page->addSubview(panel);
        addChoiceButtons(panel, 0);
        addPopoverArrow(page);
        setView(page);
        return;
    }

    // Example: a 375x667 phone screen with a title and three choices gives width 359, left 8,
    // Cancel at top 667 - 8 - 57 = 602 and the choices panel at top 602 - 8 - 215 = 379.
    const qreal width = DeviceProfile::current().isPhone() ? screen.width() - 2 * margin : tabletSheetWidth;
    const qreal choicesHeight = (sheetTitle_.isEmpty() ? 0 : titleHeight) + choices_.size() * rowHeight;
    const qreal left = (screen.width() - width) / 2;
    const qreal cancelTop = screen.height() - margin - rowHeight;
    auto* panel = new View(QRectF(left, cancelTop - margin - choicesHeight, width, choicesHeight));
    panel->setBackgroundColor(panelWhite);
    panel->setCornerRadius(cornerRadius);
    page->addSubview(panel);
    if (!sheetTitle_.isEmpty()) {
        // The title is inset by the margin on both sides and truncated in the middle when it is
        // too long.
        auto* title = new Label(QRectF(margin, 0, width - 2 * margin, titleHeight));
        title->setText(sheetTitle_);
        title->setTextColor(titleGrey);
        title->setFont(FontRegistry::systemFont(13));
        title->setTextAlignment(TextAlignment::Center);
        title->setLineBreakMode(Label::LineBreakMode::TruncatingMiddle);
        panel->addSubview(title);
    }
    addChoiceButtons(panel, sheetTitle_.isEmpty() ? 0 : titleHeight);
    auto* cancelPanel = new View(QRectF(left, cancelTop, width, rowHeight));
    cancelPanel->setBackgroundColor(Qt::white);
    cancelPanel->setCornerRadius(cornerRadius);
    page->addSubview(cancelPanel);
    addButton(cancelPanel, ns::localized("Cancel"), 0, true)->addTarget(this, [this](Control*) { answer(cancel_); },
                                                                        Control::TouchUpInside);
    setView(page);
}

void ChoiceSheet::addChoiceButtons(View* panel, qreal top)
{
    const qreal width = panel->bounds().width();
    for (const Choice& choice : choices_) {
        // A half-unit separator line marks the top edge of each choice row.
        auto* line = new View(QRectF(0, top, width, 0.5));
        line->setBackgroundColor(separator);
        panel->addSubview(line);
        // The action is copied into the button's callback, so the button does not refer to
        // choices_ afterwards.
        const Action action = choice.action;
        addButton(panel, choice.title, top, false)->addTarget(this, [this, action](Control*) { answer(action); },
                                                             Control::TouchUpInside);
        top += rowHeight;
    }
}

void ChoiceSheet::addPopoverArrow(View* page) const
{
    if (arrowPoint_.isNull())
        return;
    // An arrow point at or below the panel's bottom edge gets a downward arrow under the panel;
    // any other point gets an upward one above its top.
    const bool down = arrowPoint_.y() >= popoverFrame_.bottom();
    auto* arrow = new ImageView(Image(arrowPicture(down)));
    // The arrow's left edge follows the point but is kept between the panel's rounded corners.
    const qreal left = std::clamp(arrowPoint_.x() - arrowHalfWidth, popoverFrame_.left() + cornerRadius,
                                  popoverFrame_.right() - cornerRadius - 2 * arrowHalfWidth);
    arrow->setFrame(QRectF(left, down ? popoverFrame_.bottom() : popoverFrame_.top() - arrowLength,
                           2 * arrowHalfWidth, arrowLength));
    page->addSubview(arrow);
}

void ChoiceSheet::answer(const Action& action)
{
    // Several taps can arrive before dismissal finishes, for example on the outside button and on
    // a choice; only the first is answered.
    if (answered_)
        return;
    answered_ = true;
    // The action runs after the dismissal completes; an unset action, such as a missing cancel
    // action, is skipped.
    dismissViewControllerAnimated(true, [action] {
        if (action)
            action();
    });
}

} // namespace ui
