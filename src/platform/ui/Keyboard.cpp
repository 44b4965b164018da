#include "platform/ui/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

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

const QStringList keyRows = {QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL"), QStringLiteral("ZXCVBNM")};

void drawKey(QPainter& painter, const QRectF& key, const QString& label)
{
    QPainterPath shadow;
    shadow.addRoundedRect(key.translated(0, 1), 5, 5);
    painter.fillPath(shadow, keyShadowColor);
    QPainterPath face;
    face.addRoundedRect(key, 5, 5);
    painter.fillPath(face, keyColor);
    painter.drawText(key, Qt::AlignCenter, label);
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
    const Window* window = input->window();
    return window ? window->bounds() : DeviceProfile::current().bounds();
}

QRectF Keyboard::shownFrame(const QRectF& screen, qreal accessoryHeight)
{
    const qreal height = panelHeight() + accessoryHeight;
    return QRectF(screen.left(), screen.bottom() - height, screen.width(), height);
}

void Keyboard::show(View* input, View* accessory)
{
    KeyboardState& keyboard = state();
    const QRectF screen = screenOf(input);
    const QRectF end = shownFrame(screen, accessory ? accessory->frame().height() : 0);
    const QRectF begin = isShown() ? keyboard.frame : end.translated(0, end.height());
    const quint64 generation = ++keyboard.generation;
    keyboard.input = input;
    keyboard.frame = end;
    post(willShowNotification, begin, end);
    if (keyboard.generation != generation)
        return;  // an observer moved the keyboard on meanwhile
    dock(input, accessory, screen);
    slide(end);
    ns::Scheduler::performAfterDelay(animationDuration, [generation, begin, end] {
        if (state().generation == generation)
            post(didShowNotification, begin, end);
    });
}

void Keyboard::hide(const View* input)
{
    KeyboardState& keyboard = state();
    if (!input || keyboard.input != input)
        return;
    const QRectF begin = keyboard.frame;
    const QRectF end = begin.translated(0, begin.height());
    const quint64 generation = ++keyboard.generation;
    keyboard.input = nullptr;
    keyboard.frame = QRectF();
    post(willHideNotification, begin, end);
    if (keyboard.generation != generation)
        return;
    slide(end);
    ns::Scheduler::performAfterDelay(animationDuration, [generation, begin, end] {
        if (state().generation != generation)
            return;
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
    if (keyboard.accessory && keyboard.accessory != accessory)
        keyboard.accessory->removeFromSuperview();
    keyboard.accessory = accessory;
    Window* window = input->window();
    if (!window) {
        delete keyboard.panel.data();
        return;
    }
    if (keyboard.panel && keyboard.panel->window() != window)
        delete keyboard.panel.data();
    const QRectF below(screen.left(), screen.bottom(), screen.width(), panelHeight());
    if (!keyboard.panel) {
        keyboard.panel = new Keyboard;
        keyboard.panel->setFrame(below);
    }
    window->addSubview(keyboard.panel);
    if (accessory) {
        if (accessory->superview() != window)
            accessory->setFrame(QRectF(below.topLeft(), QSizeF(screen.width(), accessory->frame().height())));
        window->addSubview(accessory);
    }
}

// Moves the accessory view and the panel below it to the keyboard's frame.
void Keyboard::slide(const QRectF& keyboardFrame)
{
    KeyboardState& keyboard = state();
    QPointer<Keyboard> panel = keyboard.panel;
    QPointer<View> accessory = keyboard.accessory;
    View::animate(animationDuration, [panel, accessory, keyboardFrame] {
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
    if (isShown())
        visible.setBottom(qMin(visible.bottom(), state().frame.top()));
    if (visible.isEmpty())
        return true;
    const View* hit = window->hitTest(visible.center());
    return hit && hit->isDescendantOfView(input);
}

void Keyboard::draw(QPainter& painter, const QRectF& rect)
{
    // Four rows of keys, as a phone's letter keyboard shows them.
    const qreal gap = 6;
    const qreal rowHeight = (rect.height() - gap) / 4;
    const qreal keyWidth = (rect.width() - gap) / 10 - gap;
    painter.setFont(FontRegistry::systemFont(qMin<qreal>(22, rowHeight * 0.45)));
    painter.setPen(keyTextColor);
    for (int row = 0; row < keyRows.size(); ++row) {
        const QString& keys = keyRows.at(row);
        const qreal rowWidth = keys.size() * (keyWidth + gap) - gap;
        const qreal left = rect.left() + (rect.width() - rowWidth) / 2;
        for (int column = 0; column < keys.size(); ++column) {
            const QRectF key(left + column * (keyWidth + gap), rect.top() + gap + row * rowHeight, keyWidth,
                             rowHeight - gap);
            drawKey(painter, key, keys.at(column));
        }
    }
    const qreal spaceWidth = rect.width() / 2;
    drawKey(painter,
            QRectF(rect.center().x() - spaceWidth / 2, rect.top() + gap + 3 * rowHeight, spaceWidth, rowHeight - gap),
            QStringLiteral("space"));
}

} // namespace ui
