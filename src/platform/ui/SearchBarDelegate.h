#pragma once

#include <QString>

namespace ui {

class SearchBar;

// What a search bar asks and tells while the user types into it. Every method is
// optional. Methods are named after the keyword that follows the bar in the platform's
// selectors (searchBar:textDidChange: is textDidChange(searchBar, text)). Changes made
// from code (setText) are not reported.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;

    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    // The user is about to replace `length` UTF-16 units at `location` with the text;
    // false keeps the old text.
    virtual bool shouldChangeTextInRange(SearchBar&, int /*location*/, int /*length*/, const QString& /*replacement*/)
    {
        return true;
    }
    virtual void textDidChange(SearchBar&, const QString&) {}
    // The return key.
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

} // namespace ui
