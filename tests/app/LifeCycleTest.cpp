/*
 * Checks what each application life-cycle handler of AppDelegate does to a launched app: whether
 * it empties tmp, closes the settings and store screens, shows the status bar, and which calls the
 * recorder sees. A table of cases fires each handler through a member-function pointer against the
 * fixture's delegate and application. Other tests check the order in which Application itself runs
 * the handlers, that the review prompt is made once, and when activation redraws a viewer's text
 * for each device and contents pane. Every test builds its own AppLaunchFixture, so no state
 * carries from one to the next.
 */
#include "AppLaunchFixture.h"
#include "TestFiles.h"

#include "app/StaticObjects.h"
#include "platform/foundation/Container.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using namespace TestFiles;

using Handler = void (AppDelegate::*)(ui::Application&);

// One row of the event table: the handler to fire and what it must leave behind. calls is the
// exact, ordered list the recorder must hold afterwards, so an extra or reordered call fails the
// row.
struct EventCase {
    const char* name;
    Handler handler;
    bool emptiesTmp;
    bool closesFrontScreens;
    bool showsStatusBar;
    QStringList calls;
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const EventCase& event, std::ostream* os) { *os << event.name; }

// A launched phone app with everything open that an event may close: a copy in tmp,
// the settings screen with the store page over it, a hidden status bar, and the file
// list's root counting as a list with a search field.
class LifeCycleTest : public ::testing::TestWithParam<EventCase> {
protected:
    void SetUp() override
    {
        app.launch();
        list = app.delegate().navigationController();
        // Registering the root as a list makes the handlers treat it as the file list, so
        // DidEnterBackground records fileList.resignSearchBar; without it that call would be
        // missing from the expected list.
        app.answers.lists.insert(list->topViewController());
        writeFile(ns::Container::temporaryPath() + QStringLiteral("/copy.txt"), "x");
        // A file inside a subfolder makes the emptying check cover folders too, not only top-level
        // files.
        writeFile(ns::Container::temporaryPath() + QStringLiteral("/folder/inner.txt"), "x");

        settings = new ui::ViewController;
        store = new ui::ViewController;
        list->presentViewController(settings, false);
        // The store is presented by settings, not by the list, so closing the front screens must
        // dismiss the whole chain from the root.
        settings->presentViewController(store, false);
        StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
        // StaticObjects keeps its own references to both screens; the checks require them cleared
        // together with the screens.
        state->setViewControllerSetting(settings);
        state->setViewControllerStore(store);
        app.application().setStatusBarHidden(true);
        // Cleared last, so launch and this setup leave nothing behind and each case compares only
        // what its handler records.
        app.recorder.calls.clear();
    }

    // Calls the member-function pointer on the fixture's delegate, passing the fixture's
    // application, as Application would.
    void fire(Handler handler) { (app.delegate().*handler)(app.application()); }

    AppLaunchFixture app{ui::DeviceProfile::phone()};
    // QPointer reads as null if a dismissed screen is deleted, so the checks never touch a
    // dangling pointer.
    QPointer<ui::NavigationController> list;
    QPointer<ui::ViewController> settings;
    QPointer<ui::ViewController> store;
};

TEST_P(LifeCycleTest, DoesWhatTheEventAsks)
{
    const EventCase& event = GetParam();
    fire(event.handler);
    // Compares only emptiness: a true row needs every file and the subfolder gone, a false row
    // needs at least one name left.
    EXPECT_EQ(namesIn(ns::Container::temporaryPath()).isEmpty(), event.emptiesTmp);
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    if (event.closesFrontScreens) {
        EXPECT_EQ(list->presentedViewController(), nullptr);
        EXPECT_EQ(state->viewControllerSetting(), nullptr);
        EXPECT_EQ(state->viewControllerStore(), nullptr);
    } else {
        // An event that keeps the screens must keep the whole chain and StaticObjects' store
        // reference.
        EXPECT_EQ(list->presentedViewController(), settings);
        EXPECT_EQ(settings->presentedViewController(), store);
        EXPECT_EQ(state->viewControllerStore(), store);
    }
    // showsStatusBar true means the handler unhides the bar that SetUp hid; false means it stays
    // hidden.
    EXPECT_EQ(app.delegate().window()->isStatusBarHidden(), !event.showsStatusBar);
    EXPECT_EQ(app.recorder.calls, event.calls);
}

// Columns are name, handler, emptiesTmp, closesFrontScreens, showsStatusBar and calls; for example
// DidEnterBackground keeps tmp, closes both screens, shows the bar and records two calls in that
// order.
INSTANTIATE_TEST_SUITE_P(
    Events, LifeCycleTest,
    ::testing::Values(
        EventCase{"WillResignActive", &AppDelegate::applicationWillResignActive, true, false, false, {}},
        EventCase{"DidEnterBackground", &AppDelegate::applicationDidEnterBackground, false, true, true,
                  {QStringLiteral("fileList.resignSearchBar"), QStringLiteral("makersApps.remove")}},
        EventCase{"WillEnterForeground", &AppDelegate::applicationWillEnterForeground, false, false, true,
                  {QStringLiteral("service.fetchServiceData")}},
        EventCase{"DidBecomeActive", &AppDelegate::applicationDidBecomeActive, false, false, false,
                  // A phone's viewer is the top of the file list's navigation controller.
                  {QStringLiteral("review.createAskForReview"), QStringLiteral("fileList.shareListViewController")}},
        // Nobody is asked: the editor writes what is not saved first.
        EventCase{"WillTerminate", &AppDelegate::applicationWillTerminate, true, false, false,
                  {QStringLiteral("editor.writeUnsavedTextNow")}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// finishLaunching already activates once, so the review prompt exists before the calls are cleared
// and the later activation records only the viewer lookup; no resignSearchBar appears because this
// root is not registered in answers.lists.
TEST(LifeCycleEvents, TheApplicationRunsTheHandlersInItsOrder)
{
    AppLaunchFixture app(ui::DeviceProfile::phone());
    app.application().finishLaunching();
    writeFile(ns::Container::temporaryPath() + QStringLiteral("/copy.txt"), "x");
    app.recorder.calls.clear();
    app.application().enterBackground();
    EXPECT_TRUE(namesIn(ns::Container::temporaryPath()).isEmpty());
    app.application().enterForeground();
    EXPECT_EQ(app.recorder.calls,
              QStringList({QStringLiteral("makersApps.remove"), QStringLiteral("service.fetchServiceData"),
                           QStringLiteral("fileList.shareListViewController")}));
    EXPECT_NE(app.delegate().askForReview(), nullptr) << "made at the first activation, kept after";
}

TEST(LifeCycleEvents, BackgroundClosesAnyScreenTheRootPresents)
{
    AppLaunchFixture app(ui::DeviceProfile::phone());
    app.launch();
    ui::NavigationController* list = app.delegate().navigationController();
    // The root presents a screen that StaticObjects does not know about; background must still
    // dismiss it.
    list->presentViewController(new ui::ViewController, false);
    app.delegate().applicationDidEnterBackground(app.application());
    EXPECT_EQ(list->presentedViewController(), nullptr);
    EXPECT_TRUE(app.recorder.calls.contains(QStringLiteral("makersApps.remove")));
    EXPECT_FALSE(app.recorder.calls.contains(QStringLiteral("fileList.resignSearchBar")))
        << "the stand-in root is no list";
}

TEST(LifeCycleEvents, TheReviewPromptIsMadeOnce)
{
    AppLaunchFixture app(ui::DeviceProfile::phone());
    app.launch();
    app.delegate().applicationDidBecomeActive(app.application());
    QObject* prompt = app.delegate().askForReview();
    // A second activation must reuse the prompt: the same pointer and a single creation recorded.
    app.delegate().applicationDidBecomeActive(app.application());
    EXPECT_EQ(app.delegate().askForReview(), prompt);
    EXPECT_EQ(app.recorder.calls.count(QStringLiteral("review.createAskForReview")), 1);
}

// Where the viewer sits when activation happens; Empty leaves the pane as launch set it.
enum class Pane { Empty, Viewer, NavigationAroundViewer, NavigationAroundOther };

struct RedrawCase {
    const char* label;
    // A factory rather than a profile, so the fixture's member initializer can build the device
    // from the row.
    ui::DeviceProfile (*device)();
    Pane pane;
    bool redraws;
};

class ActivationRedrawTest : public ::testing::TestWithParam<RedrawCase> {
protected:
    // The device profile comes from the row and is fixed when the fixture is constructed, before
    // the test body launches the app.
    AppLaunchFixture app{GetParam().device()};

    // A tablet's contents pane holds the viewer itself or a navigation controller; a
    // phone shows the viewer as the top of the list's navigation controller.
    void show(ui::ViewController* viewer)
    {
        StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
        // Reads the profile the fixture set, so the same Pane value goes into the list's stack on
        // a phone and into the contents pane on a tablet.
        const bool phone = ui::DeviceProfile::current().isPhone();
        switch (GetParam().pane) {
        case Pane::Empty: break;
        case Pane::Viewer:
            if (phone)
                app.delegate().navigationController()->pushViewController(viewer, false);
            else
                state->setCurrentContentsViewController(viewer);
            break;
        case Pane::NavigationAroundViewer:
            // On a phone this fills the pane as well, which the phoneStalePane row expects to be
            // ignored.
            state->setCurrentContentsViewController(new ui::NavigationController(viewer, &app.delegate()));
            break;
        case Pane::NavigationAroundOther:
            state->setCurrentContentsViewController(new ui::NavigationController(new ui::ViewController, &app.delegate()));
            break;
        }
    }
};

TEST_P(ActivationRedrawTest, RedrawsTheViewersTextOnlyWhenTheViewerShows)
{
    app.launch();
    auto* viewer = new ui::ViewController(&app.delegate());
    // Registering the viewer is what makes activation record viewer.redraw for it.
    app.answers.viewers.insert(viewer);
    show(viewer);
    app.delegate().applicationDidBecomeActive(app.application());
    EXPECT_EQ(app.recorder.calls.contains(QStringLiteral("viewer.redraw")), GetParam().redraws);
}

// Only the rows where the viewer is what the user sees expect a redraw: on a tablet the viewer
// itself or a navigation controller topped by it, on a phone the viewer pushed on the list.
INSTANTIATE_TEST_SUITE_P(
    Panes, ActivationRedrawTest,
    ::testing::Values(RedrawCase{"tabletEmpty", &ui::DeviceProfile::tablet, Pane::Empty, false},
                      RedrawCase{"tabletViewer", &ui::DeviceProfile::tablet, Pane::Viewer, true},
                      RedrawCase{"tabletNavigationAroundViewer", &ui::DeviceProfile::tablet, Pane::NavigationAroundViewer, true},
                      RedrawCase{"tabletNavigationAroundOther", &ui::DeviceProfile::tablet, Pane::NavigationAroundOther, false},
                      RedrawCase{"phoneList", &ui::DeviceProfile::phone, Pane::Empty, false},
                      RedrawCase{"phoneViewerOnTop", &ui::DeviceProfile::phone, Pane::Viewer, true},
                      // A phone has no pane: what a tablet would keep there does not count.
                      RedrawCase{"phoneStalePane", &ui::DeviceProfile::phone, Pane::NavigationAroundViewer, false}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
