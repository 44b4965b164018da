/*
 * Lays out and runs an alert box on top of ModalPanel's presentation and buttons. build stacks the
 * title, message, optional field and buttons downward from the top padding, then places the box
 * with restingFrame. followKeyboard applies restingFrame again whenever the keyboard shows or
 * hides. The default button index sets both the bold font and what Return presses. Each
 * presentation and button hook goes to the weak delegate, and answerForBackground presses button 0
 * and then dismisses.
 */
#include "platform/ui/AlertView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

constexpr qreal padding = 20;
constexpr qreal sideInset = 16;
constexpr qreal titleGap = 4;
constexpr qreal fieldGap = 12;
constexpr qreal fieldHeight = 28;
constexpr qreal buttonHeight = 44;
constexpr qreal hairline = 1;
constexpr double moveSeconds = 0.25;
const QColor boxColor(250, 250, 250, 245);
const QColor dimming(0, 0, 0, 102);
const QColor tint(0, 122, 255);

} // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : ModalPanel(title), message_(message), titleLabel_(new Label), messageLabel_(new Label)
{
    delegate_.set(delegate);
    // A null cancel title adds no cancel button, but an empty non-null one still does. Because it
    // is added first, the cancel button takes index 0.
    if (!cancelButtonTitle.isNull())
        setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
    for (const QString& other : otherButtonTitles)
        addButtonWithTitle(other);
    setBackgroundColor(boxColor);
    setCornerRadius(13);
    // Both labels wrap to any number of lines, so placeText measures their heights against the
    // fixed width.
    for (Label* label : {titleLabel_, messageLabel_}) {
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        addSubview(label);
    }
    titleLabel_->setFont(FontRegistry::boldSystemFont(17));
    messageLabel_->setFont(FontRegistry::systemFont(13));
}

AlertView::~AlertView()
{
    NSLOG(QStringLiteral("-[UIAlertView(autoDismiss) privateDealloc]"));
}

void AlertView::setAlertViewStyle(Style style)
{
    style_ = style;
    // Going back to the default style deletes the field. Switching between the two input styles
    // keeps the same field and only flips secure entry.
    if (style == Style::Default) {
        delete field_;
        field_ = nullptr;
        return;
    }
    if (!field_) {
        field_ = new TextField;
        field_->setBorderStyle(TextField::BorderStyle::Line);
        field_->setFont(FontRegistry::systemFont(13));
        field_->setBackgroundColor(Qt::white);
        addSubview(field_);
    }
    field_->setSecureTextEntry(style == Style::SecureTextInput);
}

TextField* AlertView::textFieldAtIndex(qint64 index) const
{
    // Only index 0 ever gives a field; a text field added as a subview is not returned here.
    return index == 0 ? field_ : nullptr;
}

void AlertView::setTestAnswer(qint64 tag, qint64 buttonIndex, std::optional<QString> text)
{
    // The queue key is AlertView's class name even when the call is made through a subclass.
    queueTestAnswer(staticMetaObject.className(), tag, {buttonIndex, std::move(text)});
}

void AlertView::show()
{
    NSLOG(QStringLiteral("-[UIAlertView(autoDismiss) privateShow]"));
    present(Window::keyWindow(), dimming);
}

qreal AlertView::placeText(Label* label, const QString& text, qreal top)
{
    label->setText(text);
    // Empty text hides the label and adds no height, so an alert without a title starts its
    // message right at the top padding.
    label->setHidden(text.isEmpty());
    if (text.isEmpty())
        return top;
    // Text wraps within 284 − 2×16 = 252 points.
    const qreal textWidth = width - 2 * sideInset;
    const qreal height = label->sizeThatFits(QSizeF(textWidth, 0)).height();
    label->setFrame(QRectF(sideInset, top, textWidth, height));
    return top + height;
}

qreal AlertView::placeButtons(qreal top)
{
    const QFont regular = FontRegistry::systemFont(17);
    const QFont bold = FontRegistry::boldSystemFont(17);
    const qint64 boldIndex = defaultButtonIndex();
    auto fontFor = [&](qint64 index) { return index == boldIndex ? bold : regular; };
    // The cancel button goes left when its index is 0 or 1; without a cancel button, button 0 goes
    // left. Each half is 142 wide, with a vertical hairline between the two.
    if (numberOfButtons() == 2) {
        const qint64 left = cancelButtonIndex() == 1 ? 1 : 0;
        const qreal half = width / 2;
        makeHairline(QRectF(0, top, width, hairline), this);
        makeButton(left, QRectF(0, top, half, buttonHeight), fontFor(left), tint, this);
        makeButton(1 - left, QRectF(half, top, half, buttonHeight), fontFor(1 - left), tint, this);
        makeHairline(QRectF(half, top, hairline, buttonHeight), this);
        return top + buttonHeight;
    }
    // A single button, or three or more, are stacked full width, each under a hairline, in the
    // order stackedOrder gives.
    for (const qint64 index : stackedOrder(true)) {
        makeHairline(QRectF(0, top, width, hairline), this);
        makeButton(index, QRectF(0, top, width, buttonHeight), fontFor(index), tint, this);
        top += buttonHeight;
    }
    return top;
}

void AlertView::build()
{
    // Example: a title 21 high and a message 32 high give 20+21=41, then +4=45, then +32=77; with
    // no field the buttons start at 97, and two side by side end at 141.
    qreal bottom = placeText(titleLabel_, title(), padding);
    if (!title().isEmpty() && !message_.isEmpty())
        bottom += titleGap;
    bottom = placeText(messageLabel_, message_, bottom);
    if (field_) {
        bottom += fieldGap;
        field_->setFrame(QRectF(sideInset, bottom, width - 2 * sideInset, fieldHeight));
        bottom += fieldHeight;
    }
    bottom = placeButtons(bottom + padding);
    setFrame(restingFrame(bottom));
}

bool AlertView::asksForText() const
{
    // findChild searches all descendants, so a text field nested inside an added subview also
    // counts.
    return field_ || findChild<TextField*>();
}

qint64 AlertView::defaultButtonIndex() const
{
    // An explicit index out of range is ignored. Example: three buttons, no cancel button and no
    // field give -1, so Return presses nothing.
    if (defaultIndex_ >= 0 && defaultIndex_ < numberOfButtons())
        return defaultIndex_;
    if (asksForText() && firstOtherButtonIndex() >= 0)
        return firstOtherButtonIndex();
    if (cancelButtonIndex() >= 0)
        return cancelButtonIndex();
    return numberOfButtons() == 1 ? 0 : -1;
}

qint64 AlertView::buttonForKey(int key) const
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return defaultButtonIndex();
    return ModalPanel::buttonForKey(key);
}

// Centred in the backdrop; while the keyboard shows and would cover it, centred in the
// room between the status bar and the keyboard's top instead (at the top of that room
// when it is too small).
QRectF AlertView::restingFrame(qreal height) const
{
    const QRectF area = backdrop()->bounds();
    // Example: with a 320×568 backdrop and height 141, x=18 and y=213.5, so the bottom is at
    // 354.5. A keyboard top at 352 fails the check (354.5 > 332), so the box moves.
    QRectF frame((area.width() - width) / 2, (area.height() - height) / 2, width, height);
    const QRectF keyboard = Keyboard::currentFrame();  // the backdrop covers the window
    if (keyboard.isEmpty())
        return frame;
    const qreal keyboardTop = keyboard.top();
    if (frame.bottom() <= keyboardTop - padding)
        return frame;
    const qreal roomTop = area.top() + StatusBar::height;
    // The box is centred between the status bar and the keyboard's top. qMax keeps it below the
    // status bar when that room is shorter than the box.
    frame.moveTop(qMax(roomTop, (roomTop + keyboardTop - height) / 2));
    return frame;
}

void AlertView::followKeyboard()
{
    if (!isShowing() || !backdrop())
        return;
    // The height stays the same and only the position animates, over 0.25 s. The QPointer skips
    // the move if the alert is destroyed before the animation block runs.
    const QRectF target = restingFrame(frame().height());
    const QPointer<AlertView> self(this);
    View::animate(moveSeconds, [self, target] {
        if (self)
            self->setFrame(target);
    });
}

void AlertView::willPresent()
{
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    // Both keyboard notifications re-place the alert, and they are observed before the delegate
    // hears willPresent.
    for (const QString& name : {Keyboard::willShowNotification, Keyboard::willHideNotification})
        center.addObserver(this, name, nullptr, [this](const ns::Notification&) { followKeyboard(); });
    if (AlertViewDelegate* target = delegate())
        target->willPresentAlertView(*this);
}

void AlertView::didPresent()
{
    // Only the style's own field takes focus, and only once the alert is on screen; a field added
    // by hand does not.
    if (field_)
        field_->becomeFirstResponder();
    if (AlertViewDelegate* target = delegate())
        target->didPresentAlertView(*this);
}

void AlertView::clicked(qint64 index)
{
    // This hook and the hooks below reach the delegate only while one is set.
    if (AlertViewDelegate* target = delegate())
        target->alertViewClickedButtonAtIndex(*this, index);
}

void AlertView::willDismiss(qint64 index)
{
    if (AlertViewDelegate* target = delegate())
        target->alertViewWillDismissWithButtonIndex(*this, index);
}

void AlertView::didDismiss(qint64 index)
{
    if (AlertViewDelegate* target = delegate())
        target->alertViewDidDismissWithButtonIndex(*this, index);
}

void AlertView::answerForBackground()
{
    const QPointer<AlertView> self(this);
    // A slot of this signal may destroy the alert, so the alert's survival is checked before the
    // click and again before the unanimated dismissal.
    emit answeringForBackground();
    if (self)
        clicked(0);
    if (self)
        dismissWithClickedButtonIndex(0, false);
}

} // namespace ui
