/*
 * Tests Obj_StoreProduct_Caller. The first suite covers storeItemIdentifier, the static parser
 * that cuts an item identifier out of an address. The second suite runs showStoreProduct on phone
 * and tablet windows through the shared instance. With an identifier and a presenter, a store page
 * controller is presented and registered in StaticObjects. Without either, the address is opened
 * as it is, and an address that nothing opens raises the address launcher's alert. The last tests
 * cover a page that has no item address and the caller's spinner helper.
 */
#include "app/Obj_StoreProduct_Caller.h"
#include "app/StaticObjects.h"
#include "platform/foundation/AppSettings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AddressLauncher.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/StoreProductViewController.h"
#include "platform/ui/ViewController.h"
#include "support/DesktopRecorder.h"
#include "support/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The label names the generated test; an empty identifier means no identifier is expected.
struct IdentifierCase {
    const char* label;
    QString address;
    std::optional<QString> identifier;
};

class StoreItemIdentifierTest : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(StoreItemIdentifierTest, IsTheTextBetweenTheIdAndTheMarker)
{
    // The cases expect the text after the first "/id" up to the first "?mt=8" that follows it.
    // Fewer than six characters, or a missing part, gives none.
    EXPECT_EQ(Obj_StoreProduct_Caller::storeItemIdentifier(GetParam().address), GetParam().identifier);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, StoreItemIdentifierTest,
    ::testing::Values(
        IdentifierCase{"AStoreAddress", QStringLiteral("https://store.quilmet.example/app/tallyleaf/id900000201?mt=8"),
                       QStringLiteral("900000201")},
        IdentifierCase{"SixCharacters", QStringLiteral("https://store.quilmet.example/id123456?mt=8"),
                       QStringLiteral("123456")},
        IdentifierCase{"FiveCharacters", QStringLiteral("https://store.quilmet.example/id12345?mt=8"), std::nullopt},
        IdentifierCase{"NothingBetween", QStringLiteral("https://store.quilmet.example/id?mt=8"), std::nullopt},
        IdentifierCase{"NoId", QStringLiteral("https://store.quilmet.example/app/tallyleaf?mt=8"), std::nullopt},
        IdentifierCase{"NoMarker", QStringLiteral("https://store.quilmet.example/app/id900000201"), std::nullopt},
        IdentifierCase{"MarkerBeforeTheId", QStringLiteral("https://store.quilmet.example/?mt=8&x=/id900000201"),
                       std::nullopt},
        IdentifierCase{"MarkerRightBeforeTheId", QStringLiteral("?mt=8/id"), std::nullopt},
        IdentifierCase{"AMarkerOnEitherSide", QStringLiteral("https://s.example/?mt=8/id900000201?mt=8"),
                       QStringLiteral("900000201")},
        IdentifierCase{"TheFirstIdCounts", QStringLiteral("https://s.example/id123456/id654321?mt=8"),
                       QStringLiteral("123456/id654321")},
        IdentifierCase{"TheFirstMarkerCounts", QStringLiteral("https://s.example/id123456?mt=8&b?mt=8"),
                       QStringLiteral("123456")},
        IdentifierCase{"Empty", QString(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// The parameter picks the window: true shows a phone, false a tablet.
class StoreProductCallerTest : public ScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        showWindow(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
        // A bare controller becomes the window's root, so that a presented store page has a
        // presenter to sit on.
        presenter = new ui::ViewController;
        window().setRootViewController(presenter);
    }

    void TearDown() override
    {
        // Dismisses any page the test left presented before the screen fixture's own teardown
        // runs.
        presenter->dismissViewControllerAnimated(false);
        ScreenTest::TearDown();
    }

    // Passes the presenter, or null when withController is false, lets queued work settle, and
    // answers the caller's current page controller, which is null when none was presented.
    ui::StoreProductViewController* show(const QString& address, bool withController = true)
    {
        Obj_StoreProduct_Caller* caller = Obj_StoreProduct_Caller::sharedInstance();
        caller->showStoreProduct(address, withController ? presenter : nullptr);
        settle();
        return caller->storeProductViewController();
    }

    // True only when the topmost showing panel is an AlertView carrying the nothing-opens tag and
    // a message that names the address.
    static bool alertSays(const QString& address)
    {
        const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
        auto* alert = panels.isEmpty() ? nullptr : qobject_cast<ui::AlertView*>(panels.last());
        return alert && alert->tag() == ui::AddressLauncher::nothingOpensAlertTag && alert->message().contains(address);
    }

    DesktopRecorder desktop;
    ui::ViewController* presenter = nullptr;
    // The item page is the address the store page shows, and opens, for the identifier in
    // tallyleaf.
    const QString tallyleaf = QStringLiteral("https://store.quilmet.example/app/tallyleaf/id900000201?mt=8");
    const QString itemPage = QStringLiteral("https://store.quilmet.example/app/id900000201");
};

TEST_P(StoreProductCallerTest, AnAddressWithAnIdShowsTheItemsStorePageInsideTheApp)
{
    ui::StoreProductViewController* store = show(tallyleaf);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(presenter->presentedViewController(), store);
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->viewControllerStore(), store);
    EXPECT_EQ(store->delegate(), Obj_StoreProduct_Caller::sharedInstance());
    EXPECT_EQ(store->itemIdentifier(), u"900000201");
    EXPECT_EQ(store->identifierLabel()->text(), u"Item 900000201");
    EXPECT_EQ(store->addressLabel()->text(), itemPage);
    EXPECT_TRUE(store->view()->window() != nullptr);
    // Presenting the page opens nothing on the desktop until the page's button is pressed.
    EXPECT_TRUE(desktop.openedURLs.isEmpty()) << "the page waits for its button";
    grab(QStringLiteral("store-page-") + (GetParam() ? QStringLiteral("phone") : QStringLiteral("tablet")));

    // The first press opens the item page through the desktop recorder.
    store->openButton()->sendActionsForControlEvents(ui::Control::TouchUpInside);
    EXPECT_EQ(desktop.openedURLs, QStringList{itemPage});
    // With no openable schemes left, the second press opens nothing, so the opened list stays at
    // one and the alert names the page.
    desktop.openableSchemes.clear();
    store->openButton()->sendActionsForControlEvents(ui::Control::TouchUpInside);
    EXPECT_EQ(desktop.openedURLs.size(), 1);
    EXPECT_TRUE(alertSays(itemPage)) << "nothing opens the page: the user is told";
}

TEST_P(StoreProductCallerTest, DoneDismissesThePageAndTheNextOneIsNew)
{
    QPointer<ui::StoreProductViewController> first = show(tallyleaf);
    ASSERT_NE(first, nullptr);
    // Done dismisses the page; posted deferred deletes are then delivered so the QPointer can be
    // checked for the page's release.
    first->doneItem()->trigger();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    // Both the caller and StaticObjects must have forgotten the dismissed page.
    EXPECT_EQ(Obj_StoreProduct_Caller::sharedInstance()->storeProductViewController(), nullptr);
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->viewControllerStore(), nullptr);
    EXPECT_TRUE(first.isNull());

    // A new address after dismissal yields a fresh controller carrying the new identifier.
    ui::StoreProductViewController* second = show(QStringLiteral("https://store.quilmet.example/app/pinmoor/id900000202?mt=8"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->itemIdentifier(), u"900000202");
    EXPECT_EQ(presenter->presentedViewController(), second);
}

TEST_P(StoreProductCallerTest, WithoutAnIdOrAPresenterTheAddressOpensAsItIs)
{
    const QString withoutId = QStringLiteral("https://store.quilmet.example/app/tallyleaf");
    // In turn: an identifier without a presenter, a presenter without an identifier, and neither.
    // Each opens the address unchanged, in call order, and nothing is presented.
    show(tallyleaf, false);
    show(withoutId, true);
    show(withoutId, false);
    EXPECT_EQ(desktop.openedURLs, (QStringList{tallyleaf, withoutId, withoutId}));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_P(StoreProductCallerTest, AnAddressNothingOpensIsToldInAnAlert)
{
    // Text that is not an address opens nothing and is named in the alert.
    show(QStringLiteral("no address at all"), false);
    EXPECT_TRUE(desktop.openedURLs.isEmpty());
    EXPECT_TRUE(alertSays(QStringLiteral("no address at all")));
}

INSTANTIATE_TEST_SUITE_P(Devices, StoreProductCallerTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

TEST(StoreProductPage, AnItemWithoutAStorePageSaysSoAndOffersNoButton)
{
    // An empty string under the item-page setting leaves the page with no address to offer.
    ns::AppSettings::setValue(QString::fromLatin1(ui::StoreProductViewController::itemPageSettingKey), QString());
    ui::StoreProductViewController store;
    std::optional<bool> loaded;
    // loaded stays empty if the callback never runs, and that also fails the check below.
    store.loadProductWithParameters(QStringLiteral("900000201"), [&loaded](bool ok, const QString&) { loaded = ok; });
    // The load's answer arrives through the scheduler, so a tenth of a second is advanced first.
    ns::Scheduler::advance(0.1);
    EXPECT_EQ(loaded, std::optional<bool>(false));
    EXPECT_TRUE(store.pageAddress().isEmpty());
    EXPECT_FALSE(store.openButton()->isEnabled());
    // Replaces the empty string with an undefined value once the checks are done, so later tests
    // do not read the empty address.
    ns::AppSettings::setValue(QString::fromLatin1(ui::StoreProductViewController::itemPageSettingKey),
                              QJsonValue(QJsonValue::Undefined));
}

TEST(StoreProductCallerSpinner, TurnsInTheMiddleOfTheControllersView)
{
    ui::ViewController controller;
    // The spinner goes onto the controller's view at its centre, with the gray style, already
    // animating; stopping it hides it.
    ui::ActivityIndicatorView* spinner = Obj_StoreProduct_Caller::sharedInstance()->addActivityIndicatorViewOnVC(&controller);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->superview(), controller.view());
    EXPECT_EQ(spinner->center(), controller.view()->bounds().center());
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->style(), ui::ActivityIndicatorView::Style::Gray);
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
}

} // namespace
