#pragma once

#include "platform/ui/NavigationController.h"

#include <functional>

namespace ui {

class BarButtonItem;
class Button;
class Label;
class StoreProductViewControllerDelegate;

// The store page of one product, shown inside the app. This desktop has no store: the
// page names the product's item id and the address of its page in the store's web site
// (the setting "storeItemPage", "%@" standing for the id), a button opens that address
// with the desktop's browser, and Done in the bar tells the delegate. Main thread only.
class StoreProductViewController : public NavigationController {
    Q_OBJECT
public:
    using LoadCompletion = std::function<void(bool loaded, const QString& error)>;

    explicit StoreProductViewController(QObject* parent = nullptr);

    StoreProductViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(StoreProductViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned

    // Shows the product; the completion, on the scheduler's next turn, tells whether
    // the store's page of the item could be named.
    void loadProductWithParameters(const QString& itemIdentifier, LoadCompletion completion = {});

    QString itemIdentifier() const { return itemIdentifier_; }
    QString pageAddress() const { return pageAddress_; }
    Label* identifierLabel() const { return identifierLabel_; }
    Label* addressLabel() const { return addressLabel_; }
    Button* openButton() const { return openButton_; }
    BarButtonItem* doneItem() const { return doneItem_; }

    static constexpr char itemPageSettingKey[] = "storeItemPage";

private:
    void buildPage(ViewController* page);
    void openPage();

    StoreProductViewControllerDelegate* delegate_ = nullptr;
    QString itemIdentifier_;
    QString pageAddress_;
    Label* identifierLabel_ = nullptr;
    Label* addressLabel_ = nullptr;
    Button* openButton_ = nullptr;
    BarButtonItem* doneItem_ = nullptr;
};

} // namespace ui
