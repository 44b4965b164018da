#pragma once

#include "platform/ui/KeyboardLayout.h"
#include "platform/ui/View.h"

#include <QString>

namespace ui {

// The on-screen keyboard, simulated: its keys type as the real keyboard does, and the
// real keyboard types as well.
//
// When a text input becomes first responder it calls show(): the keyboard posts
// will-show on the default notification centre, slides its panel up along the bottom of
// the input's window (216 points high on a phone, 352 on a tablet) with the input's
// accessory view docked above it, and posts did-show when the slide ends. hide() posts
// will-hide, slides both down and posts did-hide, when the panel and the accessory view
// leave the window. The frames in the notifications are in the window's coordinates,
// which are the screen's, and count the accessory view, as the platform does; the object
// is nil. Moving from one input to another hides and shows again.
//
// Typing reaches an input only where a touch would: while a view that takes touches
// covers the middle of the input's visible part (a loading or busy overlay, a screen
// presented over it), acceptsTyping() is false and the inputs refuse keys. The keyboard
// panel and the accessory view do not count as covering.
//
// A tap on a key sends the input the key events a real key would (letters, capitals
// after shift, digits and symbols on the second page, space, return and delete), so
// everything that holds back or handles a real key sees them too. Shift lasts for one
// letter.
//
// This class is the panel itself; there is one at a time. Main thread only.
class Keyboard : public View {
    Q_OBJECT
public:
    static inline const QString willShowNotification = QStringLiteral("UIKeyboardWillShowNotification");
    static inline const QString didShowNotification = QStringLiteral("UIKeyboardDidShowNotification");
    static inline const QString willHideNotification = QStringLiteral("UIKeyboardWillHideNotification");
    static inline const QString didHideNotification = QStringLiteral("UIKeyboardDidHideNotification");
    static inline const QString frameBeginUserInfoKey = QStringLiteral("UIKeyboardFrameBeginUserInfoKey");
    static inline const QString frameEndUserInfoKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
    static inline const QString animationDurationUserInfoKey = QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");
    static inline const QString animationCurveUserInfoKey = QStringLiteral("UIKeyboardAnimationCurveUserInfoKey");

    static constexpr qreal phoneHeight = 216;
    static constexpr qreal tabletHeight = 352;
    static constexpr double animationDuration = 0.25;
    static constexpr int animationCurve = 7;  // the platform's keyboard curve

    // The panel's height on the current device, without any accessory view.
    static qreal panelHeight();

    // The input takes the keyboard, with its accessory view (nullptr: none) docked.
    static void show(View* input, View* accessory);
    // The input gives it up; nothing happens when another input holds it.
    static void hide(const View* input);

    static bool isShown();
    static const View* input();  // the input holding the keyboard, or nullptr
    // Where the keyboard and its accessory view end up, in the window's coordinates;
    // empty while hidden.
    static QRectF currentFrame();
    static Keyboard* panel();  // the panel on screen, or nullptr

    static bool acceptsTyping(const View* input);

    KeyboardLayout::Page page() const { return page_; }
    bool isShifted() const { return shifted_; }
    QList<KeyboardLayout::Key> keys() const;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Keyboard();

    void press(const KeyboardLayout::Key& key);
    static void sendKey(int key, const QString& text, Qt::KeyboardModifiers modifiers);

    static QRectF screenOf(const View* input);
    static QRectF shownFrame(const QRectF& screen, qreal accessoryHeight);
    static void post(const QString& name, const QRectF& begin, const QRectF& end);
    static void dock(View* input, View* accessory, const QRectF& screen);
    static void slide(const QRectF& keyboardFrame);
    static void leaveWindow();

    KeyboardLayout::Page page_ = KeyboardLayout::Page::Letters;
    bool shifted_ = false;
};

} // namespace ui
