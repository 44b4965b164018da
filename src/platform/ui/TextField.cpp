/*
 * A text field made of a frameless, transparent QLineEdit inside a control that draws its own
 * border. Editing is tied to first responder. becomeFirstResponder asks the delegate, focuses the
 * editor, updates the clear button, sends EditingDidBegin, tells the delegate and shows the
 * Keyboard; resignFirstResponder does the same steps in reverse. A filter on the editor turns a
 * press into becoming first responder and holds back keys the Keyboard does not accept. Only
 * textEdited, which Qt emits for the user's edits and not for setText, reaches EditingChanged and
 * the delegate.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/FontRegistry.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFieldDelegate.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace ui {

namespace {

constexpr qreal horizontalPadding = 7;

} // namespace

TextField::TextField(const QRectF& frame) : Control(frame), edit_(new QLineEdit(this))
{
    // With no frame and no background, the border that draw() paints shows around the text.
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    edit_->setFont(FontRegistry::systemFont(17));
    // Lets eventFilter see the editor's presses and keys; the destructor removes the filter again.
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textEdited, this, &TextField::userChangedText);
    connect(edit_, &QLineEdit::returnPressed, this, &TextField::returnPressed);
    applyTextColor();
    layoutSubviews();
}

TextField::~TextField()
{
    // Hides the keyboard if the field is destroyed while editing, since no resign happens then.
    if (isFirstResponder())
        Keyboard::hide(this);
    edit_->removeEventFilter(this);
}

QString TextField::text() const
{
    return edit_->text();
}

void TextField::setText(const QString& text)
{
    edit_->setText(text);
}

QString TextField::placeholder() const
{
    return edit_->placeholderText();
}

void TextField::setPlaceholder(const QString& placeholder)
{
    edit_->setPlaceholderText(placeholder);
}

QFont TextField::font() const
{
    return edit_->font();
}

void TextField::setFont(const QFont& font)
{
    edit_->setFont(font);
}

void TextField::setTextColor(const QColor& color)
{
    textColor_ = color;
    applyTextColor();
}

void TextField::applyTextColor()
{
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Text, textColor_);
    // The placeholder colour is fixed and does not follow textColor_.
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 64));
    edit_->setPalette(palette);
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    // The vertical centring is always added, so the text sits in the middle of the field's height
    // whatever the horizontal alignment.
    edit_->setAlignment(Qt::Alignment(Label::qtAlignment(alignment)) | Qt::AlignVCenter);
}

void TextField::setBorderStyle(BorderStyle style)
{
    borderStyle_ = style;
    layoutSubviews();
    update();
}

void TextField::setClearButtonMode(ClearButtonMode mode)
{
    clearButtonMode_ = mode;
    applyClearButton();
}

void TextField::applyClearButton()
{
    // The result depends on isEditing, so it is worked out again on each change of first
    // responder; with WhileEditing the button stays hidden until editing begins.
    const bool editing = isEditing();
    const bool shown = clearButtonMode_ == ClearButtonMode::Always
        || (clearButtonMode_ == ClearButtonMode::WhileEditing && editing)
        || (clearButtonMode_ == ClearButtonMode::UnlessEditing && !editing);
    edit_->setClearButtonEnabled(shown);
}

void TextField::setSecureTextEntry(bool secure)
{
    secure_ = secure;
    edit_->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::stateChanged()
{
    edit_->setEnabled(isEnabled());
}

bool TextField::becomeFirstResponder()
{
    // Already editing: this succeeds without asking the delegate or sending the events again.
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || (delegate_ && !delegate_->textFieldShouldBeginEditing(*this)))
        return false;
    // The responder changes before the clear button is updated, so applyClearButton sees isEditing
    // true.
    if (!Control::becomeFirstResponder())
        return false;
    edit_->setFocus(Qt::OtherFocusReason);
    applyClearButton();
    sendActionsForControlEvents(EditingDidBegin);
    if (delegate_)
        delegate_->textFieldDidBeginEditing(*this);
    Keyboard::show(this, nullptr);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    // The delegate can keep the field editing; then nothing changes.
    if (delegate_ && !delegate_->textFieldShouldEndEditing(*this))
        return false;
    // Resigned first, so applyClearButton below sees editing over.
    Control::resignFirstResponder();
    edit_->clearFocus();
    Keyboard::hide(this);
    applyClearButton();
    sendActionsForControlEvents(EditingDidEnd);
    if (delegate_)
        delegate_->textFieldDidEndEditing(*this);
    return true;
}

void TextField::userChangedText()
{
    sendActionsForControlEvents(EditingChanged);
    if (delegate_)
        delegate_->textFieldDidChange(*this);
}

void TextField::returnPressed()
{
    // With no delegate, return always sends EditingDidEndOnExit; the field does not resign first
    // responder by itself.
    if (!delegate_ || delegate_->textFieldShouldReturn(*this))
        sendActionsForControlEvents(EditingDidEndOnExit);
}

bool TextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_) {
        const QEvent::Type type = event->type();
        // The press is not consumed here, so it still goes on to Control::eventFilter after the
        // field takes the keyboard.
        if (type == QEvent::MouseButtonPress && !isFirstResponder())
            becomeFirstResponder();
        // Keys reach the field only where a touch would (see Keyboard).
        if ((type == QEvent::KeyPress || type == QEvent::InputMethod) && !Keyboard::acceptsTyping(this))
            return true;
    }
    return Control::eventFilter(watched, event);
}

void TextField::layoutSubviews()
{
    const qreal padding = borderStyle_ == BorderStyle::None ? 0 : horizontalPadding;
    const QRectF area = bounds();
    // Padding applies only with a border, and the width never goes below zero: a field 10 wide
    // with a border would get 10 − 14, so it gets 0.
    edit_->setGeometry(QRectF(padding, 0, qMax<qreal>(0, area.width() - 2 * padding), area.height()).toRect());
}

void TextField::draw(QPainter& painter, const QRectF& rect)
{
    // Inset by half a pixel so a one-pixel pen lands on whole pixels inside the rect.
    const QRectF edge = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    switch (borderStyle_) {
    case BorderStyle::RoundedRect:
        painter.setPen(QColor(0, 0, 0, 50));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(edge, 5, 5);
        break;
    case BorderStyle::Line:
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(edge);
        break;
    case BorderStyle::Bezel:
        painter.setPen(QColor(120, 120, 120));
        painter.setBrush(Qt::white);
        painter.drawRect(edge);
        break;
    case BorderStyle::None:
        break;
    }
}

} // namespace ui
