#pragma once

namespace ui {

class StoreProductViewController;

// Told when the user is done with the store page; the delegate dismisses it.
class StoreProductViewControllerDelegate {
public:
    virtual ~StoreProductViewControllerDelegate() = default;

    virtual void productViewControllerDidFinish(StoreProductViewController&) {}
};

} // namespace ui
