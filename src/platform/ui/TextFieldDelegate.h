#pragma once

namespace ui {

class TextField;

// What a text field asks and tells while it is edited. Every method is optional.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // The user changed the text (typing, pasting, the clear button); not setText().
    virtual void textFieldDidChange(TextField&) {}
    // The return key: true lets the field send its did-end-on-exit event.
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

} // namespace ui
