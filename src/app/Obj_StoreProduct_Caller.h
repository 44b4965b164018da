#pragma once

#include <QString>

#include <optional>

namespace ui {
class ActivityIndicatorView;
class ViewController;
} // namespace ui

// Shows the store page of another of the maker's apps. The desktop has no store inside
// the app: the page of an address with an item id is the store's page of that item
// (the setting "storeItemPage", "%@" standing for the id), opened in the browser like
// any other address. One shared instance. Main thread only.
class Obj_StoreProduct_Caller {
public:
    static Obj_StoreProduct_Caller* sharedInstance();

    // Opens the store page of the address; with no presenting controller the address
    // opens as it is.
    void showStoreProduct(const QString& address, ui::ViewController* baseVC);
    // A started grey spinner at the centre of the controller's view, hidden once stopped.
    ui::ActivityIndicatorView* addActivityIndicatorViewOnVC(ui::ViewController* controller);

    // The text between the first "/id" and the first "?mt=8" after it, of at least 6
    // characters; nothing otherwise.
    static std::optional<QString> storeItemIdentifier(const QString& address);

    static constexpr qsizetype minimumIdentifierLength = 6;
    static constexpr char itemPageSettingKey[] = "storeItemPage";

private:
    Obj_StoreProduct_Caller() = default;

    static void openWithSystem(const QString& address);
    static QString itemPage(const QString& identifier);
};
