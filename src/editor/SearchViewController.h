#pragma once

#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

class SearchViewControllerDelegate;

// The sliding search bar: a search field with previous, next, search, replace and done
// buttons (the file list's variant has only the field and done), added to a parent view
// above its top edge, slid in under the status bar and out again. It searches nothing
// itself: typing, the search key and the buttons go to the delegate. The variant is the
// interface file's name: "SearchViewController_edit" (phone), "SearchViewController_edit_iPad",
// "SearchViewController_edit_iPad_Full" (tablet, beside the list or full width) and
// "SearchViewController" (the file list). Main thread only.
class SearchViewController : public ui::ViewController, private ui::SearchBarDelegate {
    Q_OBJECT
public:
    static constexpr qint64 searchButtonTag = 98461;
    static constexpr qreal barHeight = 44;  // the navigation bar it covers, not the text below
    static constexpr qreal hiddenY = -64;
    static constexpr double slideInDuration = 0.5;
    static constexpr double slideOutDuration = 0.3;

    SearchViewController(const QString& nibName, ui::View* targetView, QObject* parent = nullptr);
    explicit SearchViewController(const QString& nibName, QObject* parent = nullptr);
    ~SearchViewController() override;

    QString nibName() const { return nibName_; }
    ui::SearchBar* searchBarView() const { return searchBarView_; }
    SearchViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(SearchViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    ui::Button* buttonDone() const { return buttonDone_; }
    ui::View* viewParent() const { return viewParent_; }
    bool isFullScreen() const { return isFullScreen_; }
    void setIsFullScreen(bool fullScreen) { isFullScreen_ = fullScreen; }
    QString searchString() const { return searchString_; }
    bool isTextSearch() const { return isTextSearch_; }
    void setIsTextSearch(bool textSearch) { isTextSearch_ = textSearch; }
    ui::ImageView* imageViewBG() const { return imageViewBG_; }
    ui::Button* replaceButton() const { return replaceButton_; }
    ui::Button* nextButton() const { return nextButton_; }
    ui::Button* lastButton() const { return lastButton_; }

    void showSearchBar();
    void didFinishedSearch();

    // The interface file's actions.
    void search(ui::Control* sender);
    void next(ui::Control* sender);
    void last(ui::Control* sender);
    void event_cancelClicked(ui::Control* sender);
    void replace(ui::Control* sender);

    void viewDidLoad() override;
    int supportedInterfaceOrientations() const override;

protected:
    void loadView() override;

private:
    void textDidChange(ui::SearchBar& bar, const QString& text) override;
    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& bar) override;

    bool isEditorVariant() const;
    bool isTabletVariant() const;
    qreal barWidth() const;

    QString nibName_;
    QPointer<ui::SearchBar> searchBarView_;
    SearchViewControllerDelegate* delegate_ = nullptr;
    QPointer<ui::Button> buttonDone_;
    QPointer<ui::View> viewParent_;
    bool isFullScreen_ = false;
    QString searchString_;
    bool isTextSearch_ = false;
    QPointer<ui::ImageView> imageViewBG_;
    QPointer<ui::Button> replaceButton_;
    QPointer<ui::Button> nextButton_;
    QPointer<ui::Button> lastButton_;
};
