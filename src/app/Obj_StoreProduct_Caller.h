#pragma once

#include "platform/ui/StoreProductViewController.h"
#include "platform/ui/StoreProductViewControllerDelegate.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace ui {
class ActivityIndicatorView;
class ViewController;
} // namespace ui

// Shows the store page of another of the maker's apps inside the app: an address with
// an item id gets the store page of that item, any other address opens in the desktop's
// browser. One shared instance. Main thread only.
class Obj_StoreProduct_Caller : public ui::StoreProductViewControllerDelegate {
public:
    static Obj_StoreProduct_Caller* sharedInstance();

    // With no presenting controller the address opens as it is.
    void showStoreProduct(const QString& address, ui::ViewController* baseVC);
    // Dismisses the finished page; the held one is let go once it has gone, so that
    // the next page is a new one.
    void productViewControllerDidFinish(ui::StoreProductViewController& controller) override;
    // A started grey spinner at the centre of the controller's view, hidden once stopped.
    ui::ActivityIndicatorView* addActivityIndicatorViewOnVC(ui::ViewController* controller);

    ui::StoreProductViewController* storeProductViewController() const { return storeProductViewController_; }

    // The text between the end of the first "/id" and the first "?mt=8" after it, of
    // at least 6 characters; nothing otherwise.
    static std::optional<QString> storeItemIdentifier(const QString& address);

    static constexpr qsizetype minimumIdentifierLength = 6;

private:
    Obj_StoreProduct_Caller() = default;

    QPointer<ui::StoreProductViewController> storeProductViewController_;
};
