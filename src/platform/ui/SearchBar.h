#pragma once

#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

#include <QString>

namespace ui {

class Button;
class ImageView;
class SearchBarDelegate;
class TextField;

// A search field on a light grey bar: a rounded white field with a magnifier and a
// placeholder, and a Cancel button at the right while it is asked for. The field takes
// the keyboard as first responder; what the user types, the return key (the search
// button) and Cancel go to the delegate.
class SearchBar : public View, private TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr qreal defaultHeight = 44;
    static inline const QColor barColor = QColor(235, 235, 240);

    explicit SearchBar(const QRectF& frame = QRectF());
    ~SearchBar() override;

    QString text() const;
    void setText(const QString& text);  // reports nothing
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    SearchBarDelegate* delegate() const { return delegate_; }
    void setDelegate(SearchBarDelegate* delegate) { delegate_ = delegate; }  // not owned
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows, bool animated = false);

    TextField* searchTextField() const { return field_; }
    Button* cancelButton() const { return cancelButton_; }

    // The bar's width (the screen's when it has none) by the default height.
    QSizeF sizeThatFits(const QSizeF& size) const override;

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Whether the bar's field has the keyboard.
    bool isFirstResponder() const;

protected:
    void layoutSubviews() override;

private:
    bool textFieldShouldBeginEditing(TextField&) override;
    void textFieldDidBeginEditing(TextField&) override;
    bool textFieldShouldEndEditing(TextField&) override;
    void textFieldDidEndEditing(TextField&) override;
    void textFieldDidChange(TextField&) override;
    bool textFieldShouldReturn(TextField&) override;

    SearchBarDelegate* delegate_ = nullptr;
    View* fieldBackground_;
    ImageView* magnifier_;
    TextField* field_;
    Button* cancelButton_;
    bool showsCancelButton_ = false;
    QString lastText_;
};

} // namespace ui
