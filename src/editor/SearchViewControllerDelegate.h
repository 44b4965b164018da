#pragma once

#include <QString>

// What the search bar tells its user, which does every search itself. The bar asks
// whether the delegate answers the search key (a delegate that does not closes the bar
// with it); the other optional calls have empty bodies.
class SearchViewControllerDelegate {
public:
    virtual ~SearchViewControllerDelegate() = default;

    // Every typed change of the search text.
    virtual void didSearchText(const QString& text) = 0;
    // The bar has started to close.
    virtual void didFinishSearch() = 0;

    virtual void searchNext(const QString& /*text*/) {}
    virtual void searchPrevious(const QString& /*text*/) {}
    virtual void searchText(const QString& /*text*/) {}
    virtual bool implementsSearchText() const { return false; }
    virtual void doReplaceFunction() {}
};
