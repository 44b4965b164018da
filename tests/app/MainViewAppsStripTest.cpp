/*
 * Tests the right-hand strip of the main screen: whether its list of apps shows, as set by a
 * stored preference and by two notifications, and what tapping an entry does. Each test launches
 * MainViewController through the MainViewTest fixture, whose launcher records the app numbers
 * asked for, whose desktop records opened URLs and whose themeBar records how the picture bar was
 * shown. A tap asks the launcher; for an app not installed an alert appears, and its answer, set
 * beforehand by tag with AlertView::setTestAnswer and delivered by draining the main thread,
 * decides whether a store page shows inside the app, a URL opens outside or nothing happens.
 */
#include "MainViewFixture.h"

#include "app/MakersAppList.h"
#include "app/StaticObjects.h"
#include "app/ViewForRightMenu.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/StoreProductViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {

using MainViewAppsStripTest = MainViewTest;

void post(const char* name)
{
    // Posts the name alone on the default center, with no object or user info.
    ns::NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(name));
}

// Covers the main screen with a full-screen modal, so that it leaves the screen.
ui::ViewController* cover(MainViewController& screen)
{
    // Presenting a modal makes the screen disappear, which stops it reacting to the strip
    // notifications and makes its next appearance read the preference again.
    auto* modal = new ui::ViewController;
    screen.presentViewController(modal, false);
    return modal;
}

ui::AlertView* showingAlert()
{
    // Only the topmost panel counts; if it is not an alert, the cast yields null as if no alert
    // showed.
    const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
    return panels.isEmpty() ? nullptr : qobject_cast<ui::AlertView*>(panels.last());
}

QJsonObject makersApp(const QString& name, const QString& storePage)
{
    // The icon is fixed; only the name and the store page vary between tests.
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("icon"), QStringLiteral("makers_app_pinmoor")},
                       {QStringLiteral("storePage"), storePage}};
}

struct PreferenceCase {
    const char* label;
    // What setHideRightMenu writes; an invalid QVariant means nothing is stored.
    QVariant stored;
    bool hidden;
};

class StripPreferenceTest : public MainViewTest, public ::testing::WithParamInterface<PreferenceCase> {};

TEST_P(StripPreferenceTest, OnlyTheTextYesHidesTheStrip)
{
    // Written before launch, so the first appearance already sees it.
    setHideRightMenu(GetParam().stored);
    MainViewController& screen = launch();
    EXPECT_EQ(screen.otherAppsView()->isHidden(), GetParam().hidden);
    EXPECT_FALSE(screen.viewForRightMenu()->themeButton()->isHidden()) << "the picture button stays";
}

// Only the exact string YES hides the strip: lower case and a true bool count like NO or no value.
INSTANTIATE_TEST_SUITE_P(Preference, StripPreferenceTest,
                         ::testing::Values(PreferenceCase{"YES", QStringLiteral("YES"), true},
                                           PreferenceCase{"NO", QStringLiteral("NO"), false},
                                           PreferenceCase{"absent", QVariant(), false},
                                           PreferenceCase{"lower case", QStringLiteral("yes"), false},
                                           PreferenceCase{"a bool", true, false}),
                         [](const auto& info) {
                             // Spaces are removed because gtest parameter names allow only
                             // letters, digits and underscores: "lower case" becomes "lowercase".
                             QString name = QString::fromLatin1(info.param.label);
                             name.remove(QLatin1Char(' '));
                             return name.toStdString();
                         });

TEST_F(MainViewAppsStripTest, ThePreferenceIsReadEachTimeTheScreenAppears)
{
    MainViewController& screen = launch();
    ASSERT_FALSE(screen.otherAppsView()->isHidden());
    ui::ViewController* modal = cover(screen);
    // Changed while the screen is covered, so only its reappearance can pick the new value up.
    setHideRightMenu(QStringLiteral("YES"));
    modal->dismissViewControllerAnimated(false);
    EXPECT_TRUE(screen.otherAppsView()->isHidden());

    modal = cover(screen);
    setHideRightMenu(QStringLiteral("NO"));
    modal->dismissViewControllerAnimated(false);
    EXPECT_FALSE(screen.otherAppsView()->isHidden());
}

TEST_F(MainViewAppsStripTest, TheNotificationsHideAndShowTheStripWhileOnScreen)
{
    MainViewController& screen = launch();
    post(MainViewController::hideAppsIconNotification);
    EXPECT_TRUE(screen.otherAppsView()->isHidden());
    // A second hide keeps the strip hidden; the notification sets the state and does not toggle
    // it.
    post(MainViewController::hideAppsIconNotification);
    EXPECT_TRUE(screen.otherAppsView()->isHidden());
    post(MainViewController::showAppsIconNotification);
    EXPECT_FALSE(screen.otherAppsView()->isHidden());
}

TEST_F(MainViewAppsStripTest, TheNotificationsDoNothingOnceTheScreenLeftAndWorkAgainWhenItIsBack)
{
    MainViewController& screen = launch();
    ui::ViewController* modal = cover(screen);
    // While covered the notification is ignored and the strip stays shown.
    post(MainViewController::hideAppsIconNotification);
    EXPECT_FALSE(screen.otherAppsView()->isHidden());

    modal->dismissViewControllerAnimated(false);
    post(MainViewController::hideAppsIconNotification);
    EXPECT_TRUE(screen.otherAppsView()->isHidden());
    // Covering again makes the show notification do nothing, so the hide from before stays.
    cover(screen);
    post(MainViewController::showAppsIconNotification);
    EXPECT_TRUE(screen.otherAppsView()->isHidden());
}

TEST_F(MainViewAppsStripTest, ThePictureButtonOpensTheBarOfBackgroundPictures)
{
    MainViewController& screen = launch();
    EXPECT_EQ(screen.themeTitleLabel()->text(), QStringLiteral("Backgrounds"));
    tap(screen.viewForRightMenu()->themeButton());
    EXPECT_EQ(themeBar->shown, 1);
    EXPECT_EQ(themeBar->mainScreen, &screen);
    // The bar is given exactly these three picture names, in this order.
    EXPECT_EQ(themeBar->pictureNames,
              (QStringList{QStringLiteral("ios7_pad_background"), QStringLiteral("fff"), QStringLiteral("hhhh")}));
}

TEST_F(MainViewAppsStripTest, ShowsOneEntryPerAppOfTheListInStoreRowOrder)
{
    MainViewController& screen = launch();
    const QList<MakersAppList::App> apps = MakersAppList::apps();
    // At least two apps, so the frame check reaches a row beyond the first.
    ASSERT_GE(apps.size(), 2);
    ViewForRightMenu* menu = screen.viewForRightMenu();
    for (int row = 0; row < ViewForRightMenu::numberOfEntries; ++row) {
        ui::Button* entry = menu->appEntryAtRow(row);
        // Rows past the end of the list have no entry at all, not an empty one.
        if (row >= apps.size()) {
            EXPECT_EQ(entry, nullptr) << row;
            continue;
        }
        ASSERT_NE(entry, nullptr) << row;
        // The entry's bottom, converted with a null target view, must stay within 768 so no row is
        // cut off.
        EXPECT_LE(entry->convertRectToView(entry->bounds(), nullptr).bottom(), 768) << row;
        // Rows stack 72 high and 96 wide from the strip's origin: row 3 starts at y 216.
        EXPECT_EQ(entry->frame(), QRectF(0, row * 72, 96, 72)) << row;
        const QList<ui::Label*> captions = entry->findChildren<ui::Label*>();
        ASSERT_FALSE(captions.isEmpty());
        // The caption is the last label child, and its text is the app's name from the list.
        EXPECT_EQ(captions.last()->text(), apps.at(row).name);
    }
}

TEST_F(MainViewAppsStripTest, AnEntryLaunchesTheAppOfItsRowAndShowsNoAlert)
{
    QJsonArray nineApps;
    // Nine entries named by their row, with no store page.
    for (int row = 0; row < ViewForRightMenu::numberOfEntries; ++row)
        nineApps.append(makersApp(QString::number(row), QString()));
    setSetting(MakersAppList::settingKey, nineApps);
    // Every number the strip asks for is installed; 4 is left out but the fixed row order never
    // asks for it, so no tap needs an alert.
    launcher->installed = {0, 1, 2, 3, 5, 6, 7, 8, 9};
    MainViewController& screen = launch();
    for (int row = 0; row < ViewForRightMenu::numberOfEntries; ++row)
        tap(screen.viewForRightMenu()->appEntryAtRow(row));
    // The launcher is asked by a fixed row-to-app order, not by row index: row 0 asks 2, row 5
    // asks 7.
    EXPECT_EQ(launcher->asked, (QList<int>{2, 1, 0, 3, 5, 7, 8, 6, 9}));
    EXPECT_EQ(showingAlert(), nullptr);
    EXPECT_TRUE(desktop.openedURLs.isEmpty());
}

TEST_F(MainViewAppsStripTest, AnAppThatIsNotThereAsksBeforeOpeningItsStorePage)
{
    MainViewController& screen = launch();
    // Row 1 asks app 1; since an alert follows, the fixture's launcher reports that app as not
    // installed.
    tap(screen.viewForRightMenu()->appEntryAtRow(1));
    EXPECT_EQ(launcher->asked, QList<int>{1});
    ui::AlertView* alert = showingAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), 856342);
    EXPECT_TRUE(alert->title().isEmpty());
    EXPECT_EQ(alert->message(), QStringLiteral("This app is not installed. Open its page in the store?"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("Cancel"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("OK"));
    EXPECT_TRUE(desktop.openedURLs.isEmpty()) << "nothing opens before the answer";
}

struct StoreCase {
    const char* label;
    // The alert answer: 1 for OK, 0 for Cancel.
    qint64 button;
    QString storePage;
    // URLs expected to open outside the app.
    QStringList opened;
    QString shownItem;  // the item of the store page shown inside the app; empty: none
};

class StorePageTest : public MainViewTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StorePageTest, TheAnswerDecidesWhatOpens)
{
    setSetting(MakersAppList::settingKey, QJsonArray{makersApp(QStringLiteral("Only"), GetParam().storePage)});
    MainViewController& screen = launch();
    // The answer is set before the tap; row 0's alert carries the first tag, and draining the main
    // thread delivers the answer.
    ui::AlertView::setTestAnswer(ViewForRightMenu::firstAlertTag, GetParam().button);
    tap(screen.viewForRightMenu()->appEntryAtRow(0));
    ns::MainThread::drain();
    EXPECT_EQ(showingAlert(), nullptr);
    EXPECT_EQ(desktop.openedURLs, GetParam().opened);
    ui::ViewController* shown = StaticObjects::shareCurrentStaticObjects()->viewControllerStore();
    auto* store = qobject_cast<ui::StoreProductViewController*>(shown);
    // A page shows inside the app exactly when the case names an item.
    EXPECT_EQ(store != nullptr, !GetParam().shownItem.isEmpty());
    if (!store)
        return;
    EXPECT_EQ(store->itemIdentifier(), GetParam().shownItem);
    EXPECT_EQ(store->presentingViewController(), &screen);
    // Background must close the store page the strip presented and clear StaticObjects' reference
    // to it.
    app.delegate().applicationDidEnterBackground(app.application());
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->viewControllerStore(), nullptr);
    EXPECT_EQ(screen.presentedViewController(), nullptr) << "the background closes the store page";
}

// OK with an id in the URL shows the page inside the app with the digits after "id"; OK with no
// id, or with the five-digit id12345, opens the URL outside; OK with no address, or Cancel, does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, StorePageTest,
    ::testing::Values(
        StoreCase{"OkWithAnId", 1, QStringLiteral("https://store.quilmet.example/app/pinmoor/id900000202?mt=8"), {},
                  QStringLiteral("900000202")},
        StoreCase{"OkWithoutAnId", 1, QStringLiteral("https://store.quilmet.example/app/pinmoor"),
                  {QStringLiteral("https://store.quilmet.example/app/pinmoor")}, QString()},
        StoreCase{"OkWithTooShortAnId", 1, QStringLiteral("https://store.quilmet.example/app/id12345?mt=8"),
                  {QStringLiteral("https://store.quilmet.example/app/id12345?mt=8")}, QString()},
        StoreCase{"OkWithNoAddress", 1, QString(), {}, QString()},
        StoreCase{"Cancel", 0, QStringLiteral("https://store.quilmet.example/app/pinmoor/id900000202?mt=8"), {},
                  QString()}),
    [](const auto& info) { return std::string(info.param.label); });

// The shipped settings list the nine apps of the store-page table: each entry shows on
// the screen, a click on it offers its own store page, and OK shows that page.
TEST_F(MainViewAppsStripTest, TheShippedListReachesAllNineAppsEachWithItsOwnStorePage)
{
    MainViewController& screen = launch();
    ViewForRightMenu* menu = screen.viewForRightMenu();
    // The shipped settings must list exactly as many apps as the strip has rows.
    ASSERT_EQ(MakersAppList::apps().size(), ViewForRightMenu::numberOfEntries);
    screenshot(QStringLiteral("right-menu-nine-apps"));
    QStringList shownItems;
    for (int row = 0; row < ViewForRightMenu::numberOfEntries; ++row) {
        ui::Button* entry = menu->appEntryAtRow(row);
        ASSERT_NE(entry, nullptr) << row;
        EXPECT_LE(entry->convertRectToView(entry->bounds(), nullptr).bottom(), 768) << row;
        // Each row's alert has its own tag, firstAlertTag plus the row, and is answered OK in
        // advance.
        ui::AlertView::setTestAnswer(ViewForRightMenu::firstAlertTag + row, ViewForRightMenu::okButtonIndex);
        tap(entry);
        ns::MainThread::drain();
        auto* store = qobject_cast<ui::StoreProductViewController*>(
            StaticObjects::shareCurrentStaticObjects()->viewControllerStore());
        ASSERT_NE(store, nullptr) << row;
        shownItems.append(store->itemIdentifier());
        // Closes the page and clears the reference by hand, so the next row starts with no store
        // page.
        store->dismissViewControllerAnimated(false);
        StaticObjects::shareCurrentStaticObjects()->setViewControllerStore(nullptr);
    }
    EXPECT_EQ(launcher->asked, (QList<int>{2, 1, 0, 3, 5, 7, 8, 6, 9}));
    // Nine distinct items, so no two rows share a store page.
    EXPECT_EQ(QSet<QString>(shownItems.cbegin(), shownItems.cend()).size(), ViewForRightMenu::numberOfEntries)
        << shownItems.join(u',').toStdString();
    EXPECT_TRUE(desktop.openedURLs.isEmpty()) << "every page shows inside the app";
}

TEST_F(MainViewAppsStripTest, AnAlertOfARowOutsideTheListOpensNothing)
{
    setSetting(MakersAppList::settingKey,
               QJsonArray{makersApp(QStringLiteral("Only"), QStringLiteral("https://store.quilmet.example/app/id900000201?mt=8"))});
    ViewForRightMenu* menu = launch().viewForRightMenu();
    // With a one-app list, the tag before the first, the second row's tag and the last row's tag
    // all name no app.
    for (const qint64 tag : {ViewForRightMenu::firstAlertTag - 1, ViewForRightMenu::firstAlertTag + 1,
                             ViewForRightMenu::firstAlertTag + 8}) {
        ui::AlertView::setTestAnswer(tag, ViewForRightMenu::okButtonIndex);
        // Shows the alert directly, without a tap.
        menu->showAlertView(tag);
        ns::MainThread::drain();
    }
    EXPECT_EQ(showingAlert(), nullptr);
    EXPECT_TRUE(desktop.openedURLs.isEmpty());
}

} // namespace
