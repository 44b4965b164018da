#pragma once

namespace ui {

class TextView;

// What a text view asks and tells. Every method is optional. The editing calls come only
// for an editable view; a change is reported for the user's edits only, never for text
// set or replaced by code; a selection change for the user's and for setSelectedRange();
// a scroll for every change of the content offset, animated steps included.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;

    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual void textViewDidChange(TextView&) {}
    virtual void textViewDidChangeSelection(TextView&) {}
    virtual void scrollViewDidScroll(TextView&) {}
};

} // namespace ui
