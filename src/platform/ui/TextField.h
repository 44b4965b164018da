#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TextAlignment.h"

#include <QFont>
#include <QString>

class QLineEdit;

namespace ui {

class TextFieldDelegate;

// A single line of editable text with a placeholder. It takes the keyboard as first
// responder (a click on it makes it first responder), showing the simulated keyboard
// (see Keyboard), and reports editing through its delegate and its editing events;
// setting the text from code reports nothing.
class TextField : public Control {
    Q_OBJECT
public:
    enum class BorderStyle { None, Line, Bezel, RoundedRect };
    enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };
    enum class KeyboardAppearance { Default, Dark, Light };

    explicit TextField(const QRectF& frame = QRectF());
    ~TextField() override;

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    QFont font() const;
    void setFont(const QFont& font);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);
    ClearButtonMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(ClearButtonMode mode);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    // Kept for the screens that set them; the desktop keyboard has no such modes.
    KeyboardAppearance keyboardAppearance() const { return keyboardAppearance_; }
    void setKeyboardAppearance(KeyboardAppearance appearance) { keyboardAppearance_ = appearance; }
    bool autocapitalizes() const { return autocapitalizes_; }
    void setAutocapitalizes(bool on) { autocapitalizes_ = on; }
    bool autocorrects() const { return autocorrects_; }
    void setAutocorrects(bool on) { autocorrects_ = on; }

    TextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }  // not owned
    bool isEditing() const { return isFirstResponder(); }

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The editor inside, for tests that type into it.
    QLineEdit* lineEdit() const { return edit_; }

protected:
    void layoutSubviews() override;
    void stateChanged() override;
    void draw(QPainter& painter, const QRectF& rect) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTextColor();
    void applyClearButton();
    void userChangedText();
    void returnPressed();

    QLineEdit* edit_;
    QColor textColor_ = Qt::black;
    TextAlignment alignment_ = TextAlignment::Left;
    BorderStyle borderStyle_ = BorderStyle::None;
    ClearButtonMode clearButtonMode_ = ClearButtonMode::Never;
    KeyboardAppearance keyboardAppearance_ = KeyboardAppearance::Default;
    bool secure_ = false;
    bool autocapitalizes_ = true;
    bool autocorrects_ = true;
    TextFieldDelegate* delegate_ = nullptr;
};

} // namespace ui
