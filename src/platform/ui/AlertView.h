#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/WeakDelegate.h"

#include <optional>

namespace ui {

class Label;
class TextField;

// A question in a rounded box in the middle of the window, in front of a dimmed
// backdrop: a bold title, a message and buttons divided by hairlines, two side by side
// (the cancel button left), more stacked (the cancel button last). The cancel button
// has index 0 when it is given, the other buttons follow in order. The plain
// text-input style adds a field under the message, which takes the keyboard when the
// alert shows. Subviews added to the alert (a field of one's own) sit in the box's
// coordinates. While the on-screen keyboard shows, the alert sits in the room above it,
// below the status bar, so that its buttons stay in sight. The default button is the
// bold one and the one Return presses: in a prompt with a text field the first button
// that is not the cancel button (it takes what was typed), in a question the cancel
// button, so that Return never answers what discards, deletes or overwrites; a lone
// button is the default of its alert. Escape presses the cancel button. When the app
// enters the background a showing alert tells its delegate that button 0 was pressed
// and goes without animation.
class AlertView : public ModalPanel {
    Q_OBJECT
public:
    enum class Style { Default, SecureTextInput, PlainTextInput };
    static constexpr qreal width = 284;

    AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
              const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});
    ~AlertView() override;

    QString message() const { return message_; }
    void setMessage(const QString& message) { message_ = message; }
    AlertViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AlertViewDelegate* delegate) { delegate_.set(delegate); }  // not owned

    Style alertViewStyle() const { return style_; }
    void setAlertViewStyle(Style style);
    // The style's field (index 0), or nullptr for the default style.
    TextField* textFieldAtIndex(qint64 index) const;
    // What return presses and what shows bold; -1 when return presses nothing.
    qint64 defaultButtonIndex() const;
    // Another default for a question that has no cancel button to be its safe answer.
    void setDefaultButtonIndex(qint64 index) { defaultIndex_ = index; }
    // Whether the alert has a text field, of its style or one added to it.
    bool asksForText() const;

    // Shows the alert in the key window.
    void show();

    // A test answers the next alert with this tag that shows: the text, when given, is
    // typed into its first text field, and the button is pressed on the next turn of the
    // event loop. Answers for one tag are used in the order they were queued.
    static void setTestAnswer(qint64 tag, qint64 buttonIndex, std::optional<QString> text = std::nullopt);

signals:
    // The app entered the background: sent before the delegate hears of button 0, so
    // that whoever keeps the alert on record can let it go first.
    void answeringForBackground();

protected:
    void build() override;
    void clicked(qint64 index) override;
    void willPresent() override;
    void didPresent() override;
    void willDismiss(qint64 index) override;
    void didDismiss(qint64 index) override;
    void answerForBackground() override;
    qint64 buttonForKey(int key) const override;

private:
    QRectF restingFrame(qreal height) const;
    void followKeyboard();
    qreal placeText(Label* label, const QString& text, qreal top);
    qreal placeButtons(qreal top);

    QString message_;
    WeakDelegate<AlertViewDelegate> delegate_;
    Style style_ = Style::Default;
    Label* titleLabel_;
    Label* messageLabel_;
    TextField* field_ = nullptr;
    qint64 defaultIndex_ = -1;
};

} // namespace ui
