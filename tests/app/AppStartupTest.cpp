/*
 * Drives an AppLaunchFixture through launch on phone and tablet profiles and checks the order of
 * the start-up's calls into later screens and the service, plus the app state at each of those
 * calls. The recorder callback snapshots the window, its root, the shared tool-bar flag and two
 * user defaults into a Moment at every recorded call, and recorded() later looks those snapshots
 * up by call name. Other tests check the finished screen arrangement for each device, that
 * StaticObjects keeps one instance across launch, and the editor's first-launch defaults, each
 * guarded by a marker key.
 */
#include "AppLaunchFixture.h"

#include "app/AppDelegate.h"
#include "app/ReachabilityAutoChecker.h"
#include "app/StaticObjects.h"
#include "platform/foundation/Analytics.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

// The app's state at the moment of a call from start-up into a later screen.
struct Moment {
    // The recorder's name for the call; recorded() matches on this text exactly.
    QString call;
    bool windowMade = false;
    bool windowVisible = false;
    bool rootSet = false;
    bool hasToolBar = false;
    // Read from "uskeyusecount" in the standard defaults at the moment of the call.
    qint64 useCount = 0;
    QString textTheme;
};

// The parameter picks the device: true builds a phone profile, false a tablet.
class StartupOrderTest : public ::testing::TestWithParam<bool> {
protected:
    // The profile is chosen in the constructor, so the fixture already has its device before SetUp
    // runs.
    StartupOrderTest() : app(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet())
    {
        // Every recorded call appends a snapshot taken at that instant, so moments keep call
        // order, repeated calls included.
        app.recorder.onCall = [this](const QString& call) { moments.append(snapshot(call)); };
    }

    void SetUp() override
    {
        // Puts the global bar look in a known opaque state before launch;
        // EndsWithTheAppWideLook... then expects launch to have left it grey 68, 68, 68.
        ui::NavigationBarAppearance::setGlobal(ui::NavigationBarAppearance::opaqueBackground());
        // Set before launch, so that its clearing shows.
        StaticObjects::shareCurrentStaticObjects()->setIsHasToolBar(true);
    }

    Moment snapshot(const QString& call)
    {
        Moment moment;
        moment.call = call;
        ui::Window* window = app.delegate().window();
        moment.windowMade = window != nullptr;
        // Counts as visible only when the window exists, is shown and is the key window.
        moment.windowVisible = window && window->isVisible() && window->isKeyWindow();
        moment.rootSet = window && window->rootViewController();
        moment.hasToolBar = StaticObjects::shareCurrentStaticObjects()->isHasToolBar();
        ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
        moment.useCount = defaults.integerForKey(QStringLiteral("uskeyusecount"));
        moment.textTheme = defaults.stringForKey(QStringLiteral("editTextTheme"));
        return moment;
    }

    // Returns the first moment whose call matches, so for a repeated call it is the earliest
    // snapshot. A missing call adds a non-fatal failure and returns an all-default Moment, so the
    // test goes on with every flag false.
    const Moment& recorded(const QString& call) const
    {
        for (const Moment& moment : moments) {
            if (moment.call == call)
                return moment;
        }
        // Static so the returned reference outlives this call.
        static const Moment none;
        ADD_FAILURE() << "no call " << call.toStdString();
        return none;
    }

    AppLaunchFixture app;
    QList<Moment> moments;
};

TEST_P(StartupOrderTest, CallsTheLaterScreensInOrder)
{
    app.launch();
    // Copied so that removing duplicates leaves the recorder's own list untouched.
    QStringList calls = app.recorder.calls;
    // removeDuplicates keeps each first occurrence, so the comparison is on the order in which
    // calls first happen.
    calls.removeDuplicates();  // the main screen is asked for again as it fills its columns
    QStringList expected;
    if (GetParam())
        expected << QStringLiteral("fileList.shareListViewController") << QStringLiteral("mainScreen.setCurrentCenterListView");
    else  // the main screen puts the file list into its centre column as its view loads
        expected << QStringLiteral("mainScreen.shareMainViewController") << QStringLiteral("fileList.shareListViewController");
    // Both devices end with the same four service calls, in this order, after the screen calls.
    expected << QStringLiteral("service.pass Key_Recommend_IsFirstTimeSettings KEY_FIRST_TIME_RUN")
             << QStringLiteral("service.pass Recommend4Review_Cofferly_Count KEY_REVIEW_TIME_COUNT")
             << QStringLiteral("service.setReviewHandle") << QStringLiteral("service.fetchServiceData");
    EXPECT_EQ(calls, expected);
}

TEST_P(StartupOrderTest, ConfiguresBeforeTheWindowAndShowsItBeforeTheService)
{
    app.launch();
    // The first screen call builds the root. At that point the window must exist but be neither
    // shown nor given a root.
    const Moment& root = recorded(GetParam() ? QStringLiteral("fileList.shareListViewController")
                                             : QStringLiteral("mainScreen.shareMainViewController"));
    EXPECT_TRUE(root.windowMade);
    EXPECT_FALSE(root.windowVisible);
    EXPECT_FALSE(root.rootSet);
    // A use count of 1 and the written theme show that the defaults are set before the root is
    // built.
    EXPECT_EQ(root.useCount, 1);
    EXPECT_EQ(root.textTheme, QStringLiteral("icon_u_upgradeTextBg"));
    // Still true from SetUp, because launch clears the flag only later.
    EXPECT_TRUE(root.hasToolBar) << "the tool-bar flag is cleared after the root is set";

    // By the first service call the window is shown with its root and the tool-bar flag has been
    // cleared.
    const Moment& service = recorded(QStringLiteral("service.pass Key_Recommend_IsFirstTimeSettings KEY_FIRST_TIME_RUN"));
    EXPECT_TRUE(service.windowVisible);
    EXPECT_TRUE(service.rootSet);
    EXPECT_FALSE(service.hasToolBar);
}

TEST_P(StartupOrderTest, EndsWithTheAppWideLookAndTheReachabilityWatch)
{
    app.launch();
    EXPECT_TRUE(ns::Analytics::isConfigured());
    EXPECT_EQ(ui::NavigationBarAppearance::global().backgroundColor(), QColor(68, 68, 68));
    ui::Window* window = app.delegate().window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->overrideUserInterfaceStyle(), ui::Window::UserInterfaceStyle::Light);
    EXPECT_FALSE(window->isStatusBarHidden());
    // The window fills the bounds of the current device profile.
    EXPECT_EQ(window->frame(), ui::DeviceProfile::current().bounds());
    EXPECT_NE(ReachabilityAutoChecker::sharedChecker().reachability(), nullptr);
}

// Bool() yields false then true, and the name generator turns them into Tablet and Phone.
INSTANTIATE_TEST_SUITE_P(Devices, StartupOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Phone" : "Tablet");
                         });

TEST(StartupScreens, APhoneShowsTheFileListsBareNavigationStack)
{
    AppLaunchFixture app(ui::DeviceProfile::phone());
    app.launch();
    ui::NavigationController* list = app.delegate().navigationController();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(app.delegate().window()->rootViewController(), list);
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->currentCenterListViewController(), list);
    EXPECT_EQ(list->viewControllers().size(), 1);
    // The list's view fills the phone bounds of 375 by 667 points.
    EXPECT_EQ(list->view()->frame(), QRectF(0, 0, 375, 667));
    EXPECT_EQ(app.delegate().mainViewController(), nullptr);
}

TEST(StartupScreens, ATabletShowsItsMainScreen)
{
    AppLaunchFixture app(ui::DeviceProfile::tablet());
    app.launch();
    ui::ViewController* mainScreen = app.delegate().mainViewController();
    ASSERT_NE(mainScreen, nullptr);
    EXPECT_EQ(app.delegate().window()->rootViewController(), mainScreen);
    EXPECT_EQ(mainScreen->view()->frame(), QRectF(0, 0, 1024, 768));
    EXPECT_EQ(mainScreen->supportedInterfaceOrientations(), ui::DeviceProfile::landscapeMask);
    ui::NavigationController* list = app.delegate().navigationController();
    ASSERT_NE(list, nullptr) << "the file list in the centre column";
    // Converting to nullptr gives window coordinates: x 64 and y 20, 320 wide and 748 high, so 20
    // + 748 reaches the full height of 768.
    EXPECT_EQ(list->view()->convertRectToView(list->view()->bounds(), nullptr), QRectF(64, 20, 320, 748));
}

TEST(StartupScreens, StaticObjectsIsTheDelegatesOneInstance)
{
    AppLaunchFixture app(ui::DeviceProfile::phone());
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    // Before launch, the shared instance is the delegate's own, with both flags false and no modal
    // controller.
    EXPECT_EQ(state, app.delegate().staticObjects());
    EXPECT_EQ(StaticObjects::currentStaticObjects(), state);
    EXPECT_FALSE(state->isHasToolBar());
    EXPECT_FALSE(state->isSelectedFileToOpen());
    EXPECT_EQ(state->staticCurrentModalViewController(), nullptr);
    app.launch();
    // Launch keeps the same instance rather than making a new one.
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects(), state);
}

TEST(StartupScreens, AControllerThatIsGoneReadsAsNil)
{
    AppLaunchFixture app(ui::DeviceProfile::phone());
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    auto* modal = new ui::ViewController;
    // The setter does not keep the controller alive; after delete, the getter reads nullptr
    // instead of a dangling pointer.
    state->setStaticCurrentModalViewController(modal);
    EXPECT_EQ(state->staticCurrentModalViewController(), modal);
    delete modal;
    EXPECT_EQ(state->staticCurrentModalViewController(), nullptr);
}

// The editor's first-launch defaults, each guarded by its set-once marker.
struct DefaultsCase {
    // Used both as the test's name and by PrintTo.
    const char* name;
    // An empty QVariant is the case where the marker holds no value; FirstLaunch then expects both
    // defaults written.
    QVariant themeMarker;
    QVariant colorMarker;
    QVariant storedTheme;
    QVariant storedColor;
    QString themeAfter;
    QString colorAfter;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const DefaultsCase& defaults, std::ostream* os) { *os << defaults.name; }

class EditorDefaultsTest : public ::testing::TestWithParam<DefaultsCase> {
protected:
    AppLaunchFixture app{ui::DeviceProfile::phone()};
};

// Whatever a marker held before, both markers must hold "9527" after launch.
TEST_P(EditorDefaultsTest, AreWrittenOnlyWhileTheirMarkerIsUnset)
{
    const DefaultsCase& c = GetParam();
    ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
    // Written before launch so that start-up reads these values.
    defaults.setObject(c.themeMarker, QStringLiteral("Default_text_bg_image_key"));
    defaults.setObject(c.colorMarker, QStringLiteral("Default_text_color_key"));
    defaults.setObject(c.storedTheme, QStringLiteral("editTextTheme"));
    defaults.setObject(c.storedColor, QStringLiteral("editTextColor"));
    app.launch();
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("editTextTheme")), c.themeAfter);
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("editTextColor")), c.colorAfter);
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("Default_text_bg_image_key")), QVariant(QStringLiteral("9527")));
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("Default_text_color_key")), QVariant(QStringLiteral("9527")));
}

// Defined ahead of the instantiation below, which uses it for both the markers and the expected
// marker text.
const QString k9527 = QStringLiteral("9527");

// AnotherMarkerText: the theme marker "1" is not the marker text, so the theme is reset to
// icon_u_upgradeTextBg while the colour keeps red. EachMarker: only the colour marker is empty, so
// the theme stays theme_3 and the colour becomes black.
INSTANTIATE_TEST_SUITE_P(
    Launches, EditorDefaultsTest,
    ::testing::Values(
        DefaultsCase{"FirstLaunch", {}, {}, {}, {}, "icon_u_upgradeTextBg", "black"},
        DefaultsCase{"LaterLaunchKeepsTheUsersChoice", k9527, k9527, QStringLiteral("theme_3"), QStringLiteral("red"),
                     "theme_3", "red"},
        DefaultsCase{"AnotherMarkerTextCountsAsUnset", QStringLiteral("1"), k9527, QStringLiteral("theme_3"),
                     QStringLiteral("red"), "icon_u_upgradeTextBg", "red"},
        DefaultsCase{"EachMarkerGuardsItsOwnDefault", k9527, {}, QStringLiteral("theme_3"), QStringLiteral("red"),
                     "theme_3", "black"}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) { return std::string(info.param.name); });

} // namespace
