/*
 * Checks which interface orientations the app allows. It covers the delegate's window mask for
 * each pair of device and screen shown, the root controller's mask, the rotation rules of the
 * settings navigation and the tab bar, and how a navigation controller picks its presentation
 * orientation. Masks are compared as the raw ints in the cases.
 */
#include "AppLaunchFixture.h"

#include "app/NavigationControllerRotate.h"
#include "app/NavigationControllerSetting.h"
#include "app/StaticObjects.h"
#include "app/TabBarControllerRotate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

enum class Shown { ListOnly, ViewerOnTop, ViewerInPane, FullScreenViewerInPane, FullScreenViewerAlone };

struct MaskCase {
    const char* name;
    bool phone;
    Shown shown;
    int windowMask;
};

void PrintTo(const MaskCase& mask, std::ostream* os) { *os << mask.name; }

class WindowMaskTest : public ::testing::TestWithParam<MaskCase> {
protected:
    // The device profile is chosen when the fixture is built, before SetUp launches the app.
    WindowMaskTest() : app(GetParam().phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet()) {}

    void SetUp() override
    {
        app.launch();
        show(GetParam().shown);
    }

    // Each case registers a viewer with the launch fixture and sets the full-screen flag only for
    // the two full-screen cases. The viewer is then pushed on the list, wrapped in a navigation
    // controller as the contents, or set as the contents directly. ListOnly registers a viewer but
    // places it nowhere.
    void show(Shown shown)
    {
        auto* viewer = new ui::ViewController(&app.delegate());
        app.answers.viewers.insert(viewer);
        app.answers.viewerIsFullScreen = shown == Shown::FullScreenViewerInPane || shown == Shown::FullScreenViewerAlone;
        StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
        switch (shown) {
        case Shown::ListOnly: break;
        case Shown::ViewerOnTop: app.delegate().navigationController()->pushViewController(viewer, false); break;
        case Shown::ViewerInPane:
        case Shown::FullScreenViewerInPane:
            state->setCurrentContentsViewController(new ui::NavigationController(viewer, &app.delegate()));
            break;
        case Shown::FullScreenViewerAlone: state->setCurrentContentsViewController(viewer); break;
        }
    }

    AppLaunchFixture app;
};

// The cases expect 2 on a phone's list and 24 on a tablet, the same per-device values as the
// settings test below. 30 appears only with a viewer shown: on a phone when it is pushed on top,
// and on a tablet only when it is full screen inside a navigation controller.
TEST_P(WindowMaskTest, WidensOnlyForTheViewer)
{
    EXPECT_EQ(app.delegate().supportedInterfaceOrientationsForWindow(app.application(), app.delegate().window()),
              GetParam().windowMask);
}

// For every case, the root's mask ANDed with the mask for a null window must come out as the
// device's portrait or landscape mask.
TEST_P(WindowMaskTest, TheRootKeepsAPhoneUprightAndATabletLandscape)
{
    const int rootMask = app.delegate().window()->rootViewController()->supportedInterfaceOrientations();
    const int shown = rootMask & app.delegate().supportedInterfaceOrientationsForWindow(app.application(), nullptr);
    EXPECT_EQ(shown, GetParam().phone ? ui::DeviceProfile::portraitMask : ui::DeviceProfile::landscapeMask);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowMaskTest,
    ::testing::Values(MaskCase{"PhoneList", true, Shown::ListOnly, 2},
                      MaskCase{"PhoneViewerOnTop", true, Shown::ViewerOnTop, 30},
                      MaskCase{"TabletEmptyPane", false, Shown::ListOnly, 24},
                      MaskCase{"TabletViewerInPane", false, Shown::ViewerInPane, 24},
                      MaskCase{"TabletFullScreenViewerInPane", false, Shown::FullScreenViewerInPane, 30},
                      MaskCase{"TabletFullScreenViewerWithoutNavigation", false, Shown::FullScreenViewerAlone, 24}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

using Orientation = ui::DeviceProfile::Orientation;

struct TurnCase {
    bool phone;
    Orientation orientation;
    bool turns;
};

class SettingsNavigationTurnTest : public ::testing::TestWithParam<TurnCase> {
protected:
    void SetUp() override
    {
        ui::DeviceProfile::setCurrent(GetParam().phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    }
    // Puts the phone profile back so that later tests start from it.
    void TearDown() override { ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone()); }
};

// The settings navigation turns only to the device's own orientations, while the tab bar agrees to
// every orientation yet reports the same per-device mask.
TEST_P(SettingsNavigationTurnTest, TurnsOnlyWithinTheDevicesOrientations)
{
    NavigationControllerSetting navigation(new ui::ViewController);
    EXPECT_EQ(navigation.shouldAutorotateToInterfaceOrientation(GetParam().orientation), GetParam().turns);
    EXPECT_TRUE(navigation.shouldAutorotate());
    EXPECT_EQ(navigation.supportedInterfaceOrientations(), GetParam().phone ? 2 : 24);
    EXPECT_TRUE(TabBarControllerRotate::shouldAutorotateToInterfaceOrientation(GetParam().orientation));
    EXPECT_EQ(TabBarControllerRotate::supportedInterfaceOrientations(), GetParam().phone ? 2 : 24);
}

// A phone turns only between the two portrait orientations, and a tablet only between the two
// landscape ones.
INSTANTIATE_TEST_SUITE_P(Orientations, SettingsNavigationTurnTest,
                         ::testing::Values(TurnCase{true, Orientation::Portrait, true},
                                           TurnCase{true, Orientation::PortraitUpsideDown, true},
                                           TurnCase{true, Orientation::LandscapeLeft, false},
                                           TurnCase{true, Orientation::LandscapeRight, false},
                                           TurnCase{false, Orientation::Portrait, false},
                                           TurnCase{false, Orientation::PortraitUpsideDown, false},
                                           TurnCase{false, Orientation::LandscapeLeft, true},
                                           TurnCase{false, Orientation::LandscapeRight, true}));

// A controller that would rather be presented upside down.
class UpsideDownController : public ui::ViewController {
public:
    Orientation preferredInterfaceOrientationForPresentation() const override
    {
        return Orientation::PortraitUpsideDown;
    }
};

// A plain root presents in Portrait. After the upside-down controller is pushed on top, the
// preference follows it, while the mask stays 2 and autorotation stays on.
TEST(NavigationRotation, PresentsInItsTopControllersOrientation)
{
    ui::NavigationController navigation(new ui::ViewController);
    EXPECT_EQ(NavigationControllerRotate::preferredInterfaceOrientationForPresentation(navigation),
              Orientation::Portrait);
    navigation.pushViewController(new UpsideDownController, false);
    EXPECT_EQ(NavigationControllerRotate::preferredInterfaceOrientationForPresentation(navigation),
              Orientation::PortraitUpsideDown);
    EXPECT_EQ(NavigationControllerRotate::supportedInterfaceOrientations(navigation), 2);
    EXPECT_TRUE(NavigationControllerRotate::shouldAutorotate(navigation));
}

} // namespace
