#include "app/Obj_StoreProduct_Caller.h"
#include "platform/foundation/AppSettings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ViewController.h"
#include "support/DesktopRecorder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct IdentifierCase {
    const char* label;
    QString address;
    std::optional<QString> identifier;
};

class StoreItemIdentifierTest : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(StoreItemIdentifierTest, IsTheTextBetweenTheIdAndTheMarker)
{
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
                       std::nullopt},
        IdentifierCase{"TheFirstIdCounts", QStringLiteral("https://s.example/id123456/id654321?mt=8"),
                       QStringLiteral("123456/id654321")},
        IdentifierCase{"TheFirstMarkerCounts", QStringLiteral("https://s.example/id123456?mt=8&b?mt=8"),
                       QStringLiteral("123456")},
        IdentifierCase{"Empty", QString(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

class StoreProductCallerTest : public ::testing::Test {
protected:
    ~StoreProductCallerTest() override
    {
        ns::AppSettings::setValue(QString::fromLatin1(Obj_StoreProduct_Caller::itemPageSettingKey),
                              QJsonValue(QJsonValue::Undefined));
    }

    void show(const QString& address, bool withController)
    {
        ui::ViewController presenter;
        Obj_StoreProduct_Caller::sharedInstance()->showStoreProduct(address, withController ? &presenter : nullptr);
    }

    DesktopRecorder desktop;
};

TEST_F(StoreProductCallerTest, AnAddressWithAnIdOpensTheStorePageOfThatItem)
{
    show(QStringLiteral("https://store.quilmet.example/app/tallyleaf/id900000201?mt=8"), true);
    EXPECT_EQ(desktop.openedURLs, QList<QUrl>{QUrl(QStringLiteral("https://store.quilmet.example/app/id900000201"))});
}

TEST_F(StoreProductCallerTest, WithoutAnIdOrAPresenterTheAddressOpensAsItIs)
{
    const QString withId = QStringLiteral("https://store.quilmet.example/app/tallyleaf/id900000201?mt=8");
    const QString withoutId = QStringLiteral("https://store.quilmet.example/app/tallyleaf");
    show(withId, false);
    show(withoutId, true);
    show(withoutId, false);
    EXPECT_EQ(desktop.openedURLs, (QList<QUrl>{QUrl(withId), QUrl(withoutId), QUrl(withoutId)}));
}

TEST_F(StoreProductCallerTest, WithNoStorePageOfItemsTheAddressOpensAsItIs)
{
    ns::AppSettings::setValue(QString::fromLatin1(Obj_StoreProduct_Caller::itemPageSettingKey), QString());
    const QString address = QStringLiteral("https://store.quilmet.example/app/tallyleaf/id900000201?mt=8");
    show(address, true);
    EXPECT_EQ(desktop.openedURLs, QList<QUrl>{QUrl(address)});
}

TEST_F(StoreProductCallerTest, AnAddressThatIsNoURLOpensNothing)
{
    show(QString(), true);
    show(QStringLiteral("no address at all"), false);
    EXPECT_TRUE(desktop.openedURLs.isEmpty());
}

TEST_F(StoreProductCallerTest, TheSpinnerTurnsInTheMiddleOfTheControllersView)
{
    ui::ViewController controller;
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
