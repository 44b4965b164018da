/*
 * Runs an on-screen keyboard shared by the whole app. One state records the view typed into, the
 * accessory view, the single panel and the frame while shown. show and hide update that state,
 * post their will-notifications at once, slide the panel and accessory by animation, and post the
 * did-notifications once the animation's duration has passed. A generation counter lets a later
 * show or hide cancel what remains of an earlier one. Taps on the panel's keys become key press
 * and release events sent to the input's focus widget.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

// QPointer members read as null once their view is destroyed, so a destroyed input also makes the
// keyboard count as hidden. generation goes up with each show and hide.
struct KeyboardState {
    QPointer<View> input;
    QPointer<View> accessory;
    QPointer<Keyboard> panel;
    QRectF frame;  // where the keyboard ends up while shown
    quint64 generation = 0;
};

KeyboardState& state()
{
    static KeyboardState keyboard;
    return keyboard;
}

const QColor panelColor(209, 212, 217);
const QColor keyColor(Qt::white);
const QColor keyShadowColor(137, 139, 143);
const QColor keyTextColor(Qt::black);
const QColor functionKeyColor(172, 179, 188);

void drawKey(QPainter& painter, const QRectF& key, const QString& label, const QColor& face)
{
    QPainterPath shadow;
    // The shadow is drawn one point lower, then the face over it, so only a one-point band shows
    // under each key.
    shadow.addRoundedRect(key.translated(0, 1), 5, 5);
    painter.fillPath(shadow, keyShadowColor);
    QPainterPath surface;
    surface.addRoundedRect(key, 5, 5);
    painter.fillPath(surface, face);
    painter.drawText(key, Qt::AlignCenter, label);
}

// The key code a real key sends for a character of the layout: ASCII characters are
// their own codes, letters the capital's.
int keyCodeOf(QChar character)
{
    // 'a' gives 65, the same as Qt::Key_A; '1' stays 49, the same as Qt::Key_1.
    return character.toUpper().unicode();
}

} // namespace

Keyboard::Keyboard()
{
    setBackgroundColor(panelColor);
}

qreal Keyboard::panelHeight()
{
    return DeviceProfile::current().isPhone() ? phoneHeight : tabletHeight;
}

bool Keyboard::isShown()
{
    return !state().input.isNull();
}

const View* Keyboard::input()
{
    return state().input;
}

QRectF Keyboard::currentFrame()
{
    return isShown() ? state().frame : QRectF();
}

Keyboard* Keyboard::panel()
{
    return state().panel;
}

QRectF Keyboard::screenOf(const View* input)
{
    // The input must not be null. Without a window, the device's bounds stand in for the screen.
    const Window* window = input->window();
    return window ? window->bounds() : DeviceProfile::current().bounds();
}

QRectF Keyboard::shownFrame(const QRectF& screen, qreal accessoryHeight)
{
    // With a 44-point accessory, the frame is panelHeight() + 44 tall, full width, its bottom on
    // the screen's bottom.
    const qreal height = panelHeight() + accessoryHeight;
    return QRectF(screen.left(), screen.bottom() - height, screen.width(), height);
}

void Keyboard::show(View* input, View* accessory)
{
    KeyboardState& keyboard = state();
    const QRectF screen = screenOf(input);
    const QRectF end = shownFrame(screen, accessory ? accessory->frame().height() : 0);
    // A keyboard already shown slides from where it is; otherwise it starts one full height lower,
    // just below its end frame.
    const QRectF begin = isShown() ? keyboard.frame : end.translated(0, end.height());
    // The counter goes up before posting, so a show or hide made by an observer changes it and
    // this call stops.
    const quint64 generation = ++keyboard.generation;
    // The state is set before posting so that observers already see isShown() and the new frame.
    keyboard.input = input;
    keyboard.frame = end;
    post(willShowNotification, begin, end);
    if (keyboard.generation != generation)
        return;  // an observer moved the keyboard on meanwhile
    dock(input, accessory, screen);
    slide(end);
    ns::Scheduler::performAfterDelay(animationDuration, [generation, begin, end] {
        // A later show or hide drops this did-notification.
        if (state().generation == generation)
            post(didShowNotification, begin, end);
    });
}

void Keyboard::hide(const View* input)
{
    KeyboardState& keyboard = state();
    // Only the input that holds the keyboard can hide it; a null input or any other input does
    // nothing.
    if (!input || keyboard.input != input)
        return;
    const QRectF begin = keyboard.frame;
    const QRectF end = begin.translated(0, begin.height());
    const quint64 generation = ++keyboard.generation;
    keyboard.input = nullptr;
    // Clearing the frame makes currentFrame() empty from now on.
    keyboard.frame = QRectF();
    post(willHideNotification, begin, end);
    if (keyboard.generation != generation)
        return;
    slide(end);
    ns::Scheduler::performAfterDelay(animationDuration, [generation, begin, end] {
        if (state().generation != generation)
            return;
        // The panel and accessory leave the window only after the slide, and only when nothing
        // showed the keyboard again meanwhile.
        leaveWindow();
        post(didHideNotification, begin, end);
    });
}

void Keyboard::post(const QString& name, const QRectF& begin, const QRectF& end)
{
    const QVariantMap userInfo = {
        {frameBeginUserInfoKey, begin},
        {frameEndUserInfoKey, end},
        {animationDurationUserInfoKey, animationDuration},
        {animationCurveUserInfoKey, animationCurve},
    };
    ns::NotificationCenter::defaultCenter().postNotificationName(name, nullptr, userInfo);
}

// Puts the panel and the accessory view into the input's window, below the screen's
// bottom edge when they were not there yet.
void Keyboard::dock(View* input, View* accessory, const QRectF& screen)
{
    KeyboardState& keyboard = state();
    // An earlier accessory that is not the new one is taken out of its superview.
    if (keyboard.accessory && keyboard.accessory != accessory)
        keyboard.accessory->removeFromSuperview();
    keyboard.accessory = accessory;
    Window* window = input->window();
    if (!window) {
        // Without a window there is nowhere to dock, so the panel is deleted and its QPointer
        // turns null.
        delete keyboard.panel.data();
        return;
    }
    // A panel in another window is deleted so that a new one is made for this one.
    if (keyboard.panel && keyboard.panel->window() != window)
        delete keyboard.panel.data();
    const QRectF below(screen.left(), screen.bottom(), screen.width(), panelHeight());
    if (!keyboard.panel) {
        keyboard.panel = new Keyboard;
        // A new panel starts just below the screen, so the slide brings it up.
        keyboard.panel->setFrame(below);
    }
    window->addSubview(keyboard.panel);
    if (accessory) {
        // An accessory not yet in the window also starts below the screen, at the screen's width
        // with its own height.
        if (accessory->superview() != window)
            accessory->setFrame(QRectF(below.topLeft(), QSizeF(screen.width(), accessory->frame().height())));
        window->addSubview(accessory);
    }
}

// Moves the accessory view and the panel below it to the keyboard's frame.
void Keyboard::slide(const QRectF& keyboardFrame)
{
    KeyboardState& keyboard = state();
    // The views are captured as QPointers, so one deleted before the animation runs is skipped.
    QPointer<Keyboard> panel = keyboard.panel;
    QPointer<View> accessory = keyboard.accessory;
    View::animate(animationDuration, [panel, accessory, keyboardFrame] {
        // The accessory sits at the frame's top and the panel right below it.
        qreal top = keyboardFrame.top();
        if (accessory) {
            const qreal height = accessory->frame().height();
            accessory->setFrame(QRectF(keyboardFrame.left(), top, keyboardFrame.width(), height));
            top += height;
        }
        if (panel)
            panel->setFrame(QRectF(keyboardFrame.left(), top, keyboardFrame.width(), panelHeight()));
    });
}

void Keyboard::leaveWindow()
{
    KeyboardState& keyboard = state();
    if (keyboard.accessory)
        keyboard.accessory->removeFromSuperview();
    keyboard.accessory = nullptr;
    delete keyboard.panel.data();
}

bool Keyboard::acceptsTyping(const View* input)
{
    if (!input)
        return false;
    Window* window = input->window();
    if (!window)
        return true;
    QRectF visible = input->convertRectToView(input->bounds(), nullptr).intersected(window->bounds());
    // The part the keyboard covers does not count as visible.
    if (isShown())
        visible.setBottom(qMin(visible.bottom(), state().frame.top()));
    if (visible.isEmpty())
        return true;
    const View* hit = window->hitTest(visible.center());
    return hit && hit->isDescendantOfView(input);
}

QList<KeyboardLayout::Key> Keyboard::keys() const
{
    return KeyboardLayout::keys(page_, shifted_, bounds().size());
}

void Keyboard::draw(QPainter& painter, const QRectF& rect)
{
    // The text is 0.45 of a quarter of the height, at most 22: a 160-point rect gives 18, a
    // 216-point rect would give 24.3 and is capped at 22.
    painter.setFont(FontRegistry::systemFont(qMin<qreal>(22, rect.height() / 4 * 0.45)));
    painter.setPen(keyTextColor);
    for (const KeyboardLayout::Key& key : keys()) {
        // Character and space keys are white; shift is white only while shifted; the rest are
        // grey.
        const bool lit = key.kind == KeyboardLayout::Kind::Character || key.kind == KeyboardLayout::Kind::Space
            || (key.kind == KeyboardLayout::Kind::Shift && shifted_);
        drawKey(painter, key.frame, key.text, lit ? keyColor : functionKeyColor);
    }
}

void Keyboard::mousePressEvent(QMouseEvent* event)
{
    event->accept();  // a touch on the keyboard goes to no view behind it
}

void Keyboard::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QList<KeyboardLayout::Key> all = keys();
    // Keys act on release; keyAt gives null when the point is on no key, and nothing happens.
    if (const KeyboardLayout::Key* key = KeyboardLayout::keyAt(all, event->position()))
        press(*key);
}

void Keyboard::press(const KeyboardLayout::Key& key)
{
    switch (key.kind) {
    case KeyboardLayout::Kind::Character:
        sendKey(keyCodeOf(key.text.at(0)), key.text, shifted_ ? Qt::ShiftModifier : Qt::NoModifier);
        // Shift holds for one character only.
        shifted_ = false;
        break;
    case KeyboardLayout::Kind::Shift:
        shifted_ = !shifted_;
        break;
    case KeyboardLayout::Kind::NextPage:
        // Changing page toggles between letters and numbers and clears shift.
        page_ = page_ == KeyboardLayout::Page::Letters ? KeyboardLayout::Page::Numbers : KeyboardLayout::Page::Letters;
        shifted_ = false;
        break;
    case KeyboardLayout::Kind::Space:
        sendKey(Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        break;
    case KeyboardLayout::Kind::Return:
        sendKey(Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        break;
    case KeyboardLayout::Kind::Delete:
        sendKey(Qt::Key_Backspace, QString(), Qt::NoModifier);
        break;
    }
    // Every press repaints, since shift and page change the labels.
    update();
}

// To the widget that has the input's focus, through the application like a real key.
void Keyboard::sendKey(int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    View* input = state().input;
    if (!input)
        return;
    // Without a focus widget, the input itself gets the key.
    QWidget* target = input->focusWidget() ? input->focusWidget() : input;
    const QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    // A press handler may delete the target; then no release is sent.
    if (!guard)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace ui
