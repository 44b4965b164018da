/*
 * Tests AppDelegateBiz's helpers: the program-name check, the table frame, the device queries, the
 * navigation factories, the title label and dismissFrontViews. The parameterized frame cases set a
 * DeviceProfile and set the phone profile back afterwards. The dismissFrontViews tests launch the
 * app through AppLaunchFixture and replace the front-view hooks with a recorder. They then
 * register views in StaticObjects and check that each view is closed and its record cleared.
 */
#include "AppLaunchFixture.h"
#include "TestFiles.h"

#include "app/AppDelegateBiz.h"
#include "app/CustomNavigationController.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "platform/foundation/Container.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/DocumentInteraction.h"
#include "platform/ui/DocumentInteractionDelegate.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/PrintController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

#include <gtest/gtest.h>

namespace {

struct ProgramCase {
    const char* name;
    bool program;
};

class EditingProgramTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(EditingProgramTest, LooksAtTheTextAfterTheLastDotWithItsCase)
{
    EXPECT_EQ(AppDelegateBiz::isEditingProgram(QString::fromUtf8(GetParam().name)), GetParam().program);
}

// "Main.M" is not a program but "main.m" is. "archive.tar.c" counts by its final "c", "trailing."
// with nothing after the dot does not count, and in "/Documents/src.d/readme" the text after the
// last dot is "d/readme".
INSTANTIATE_TEST_SUITE_P(Names, EditingProgramTest,
                         ::testing::Values(ProgramCase{"main.m", true}, ProgramCase{"Main.M", false},
                                           ProgramCase{"page.htm", true}, ProgramCase{"page.html", true},
                                           ProgramCase{"archive.tar.c", true}, ProgramCase{"App.java", true},
                                           ProgramCase{"old.jav", true}, ProgramCase{"types.h", true},
                                           ProgramCase{"unit.cpp", false}, ProgramCase{"Makefile", false},
                                           ProgramCase{"notes.txt", false}, ProgramCase{"trailing.", false},
                                           ProgramCase{"/Documents/src.d/readme", false}, ProgramCase{"", false}));

struct FrameCase {
    bool phone;
    bool toolBar;
    QRectF frame;
};

class TableFrameTest : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override
    {
        // Each case chooses its device profile before the frame is computed.
        ui::DeviceProfile::setCurrent(GetParam().phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    }
    // Sets the phone profile back whatever the case chose.
    void TearDown() override { ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone()); }
};

TEST_P(TableFrameTest, LeavesRoomForTheBars)
{
    EXPECT_EQ(AppDelegateBiz::newFrameForCenterViewOfTable(GetParam().toolBar), GetParam().frame);
}

// With phone false (the tablet profile) the frame is 320 wide, 675 tall with a toolbar and 724
// without. With phone true it is 375 wide, 574 and 623 tall. In both cases the toolbar takes 49.
INSTANTIATE_TEST_SUITE_P(Devices, TableFrameTest,
                         ::testing::Values(FrameCase{false, true, QRectF(0, 0, 320, 675)},
                                           FrameCase{false, false, QRectF(0, 0, 320, 724)},
                                           FrameCase{true, true, QRectF(0, 0, 375, 574)},
                                           FrameCase{true, false, QRectF(0, 0, 375, 623)}));

TEST(AppDelegateBizDevice, KnowsThePhoneTheVersionAndTheLanguage)
{
    AppLaunchFixture app(ui::DeviceProfile::tablet());
    EXPECT_EQ(AppDelegateBiz::shareAppDelegate(), &app.delegate());
    EXPECT_FALSE(AppDelegateBiz::isRunningOniPhone());
    // Switching the profile after launch changes isRunningOniPhone's answer, so it reads the
    // current profile on each call.
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
    EXPECT_TRUE(AppDelegateBiz::isRunningOniPhone());
    EXPECT_TRUE(AppDelegateBiz::isVersionIOS6());
    EXPECT_FALSE(AppDelegateBiz::isCN());
}

TEST(AppDelegateBizNavigation, BothFactoriesPutTheControllerOnTheSettingsBar)
{
    // Both factories must put the root on top and give the bar the settings background and a white
    // tint.
    for (auto factory : {&AppDelegateBiz::initNavigationControllerWithRootViewControler, &AppDelegateBiz::customNavigation}) {
        auto* root = new ui::ViewController;
        std::unique_ptr<ui::NavigationController> navigation(factory(root));
        EXPECT_EQ(navigation->topViewController(), root);
        // A null image would also fail the equality check below, but this check shows plainly that
        // the named image loaded.
        EXPECT_FALSE(navigation->navigationBar()->backgroundImage().isNull());
        EXPECT_EQ(navigation->navigationBar()->backgroundImage(), ui::Image::named(QStringLiteral("ios7_pad_settings_nav")));
        EXPECT_EQ(navigation->navigationBar()->tintColor(), QColor(Qt::white));
    }
    std::unique_ptr<ui::NavigationController> custom(
        CustomNavigationController::customNavgationController(new ui::ViewController));
    // The custom controller uses a different background but the same white tint.
    EXPECT_EQ(custom->navigationBar()->backgroundImage(), ui::Image::named(QStringLiteral("icon_ipad_rightnavbar")));
    EXPECT_EQ(custom->navigationBar()->tintColor(), QColor(Qt::white));
}

TEST(AppImages, EveryPictureTheCoreNamesIsOurOwnAndLoads)
{
    for (const char* name : {"ios7_pad_settings_nav", "icon_ipad_rightnavbar", "icon_u_upgradeTextBg",
                             "ios7_pad_background"})
        EXPECT_FALSE(ui::Image::named(QString::fromLatin1(name)).isNull()) << name;
}

TEST(TitleForNav, IsAWhiteBoldCentredLabelOfTheTitle)
{
    ui::ViewController controller;
    controller.setTitle(QStringLiteral("Documents"));
    AppDelegateBiz::setTitleForNav(&controller);
    auto* label = qobject_cast<ui::Label*>(controller.navigationItem()->titleView());
    // qobject_cast gives null when the title view is not a Label, and the ASSERT stops the test
    // before that pointer is used.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Documents"));
    EXPECT_EQ(label->frame(), QRectF(0, 0, 100, 30));
    EXPECT_EQ(label->textColor(), QColor(Qt::white));
    EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pixelSize(), 18);
}

// Records how the later screens' front views are closed.
class RecordingFrontViews : public FrontViewHooks {
public:
    // Appends to a list owned by the test, in call order, so the order of hook calls can be
    // compared.
    explicit RecordingFrontViews(QStringList& calls) : calls_(calls) {}
    void dismissStatisticsPage(ui::ViewController*) override { calls_ << QStringLiteral("statistics"); }
    void dismissPopover(QObject*) override { calls_ << QStringLiteral("popover"); }
    void hideThemeBar() override { calls_ << QStringLiteral("themeBar"); }

private:
    QStringList& calls_;
};

// Shows the preview of an open-in controller from a host of its own.
class PreviewHost : public ui::DocumentInteractionDelegate {
public:
    // Gives the preview a host owned by this object, so the test can check that host's presented
    // controller afterwards.
    ui::ViewController* documentInteractionViewControllerForPreview(ui::DocumentInteraction&) override
    {
        return &host;
    }
    ui::ViewController host;
};

class DismissFrontViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.launch();
        // The recorder holds a reference to `calls`, a member of this same fixture.
        AppHooks::setFrontViews(std::make_unique<RecordingFrontViews>(calls));
    }

    // Presents the sheet from a host of its own; the sheet is owned by the host.
    template <typename Sheet>
    Sheet* presented(Sheet* sheet, ui::ViewController& host)
    {
        // Presents without animation and checks that the sheet is shown, so its absence later
        // proves it was dismissed.
        host.presentViewController(sheet, false);
        EXPECT_EQ(host.presentedViewController(), sheet);
        return sheet;
    }

    AppLaunchFixture app{ui::DeviceProfile::phone()};
    QStringList calls;
};

TEST_F(DismissFrontViewsTest, ClosesEachRecordedViewAndForgetsIt)
{
    // The open-in preview needs a real file to show.
    TestFiles::writeFile(ns::Container::temporaryPath() + QStringLiteral("/shown.txt"), "text");
    PreviewHost previewHost;
    ui::DocumentInteraction openIn(QUrl::fromLocalFile(ns::Container::temporaryPath() + QStringLiteral("/shown.txt")));
    openIn.setDelegate(&previewHost);
    // The preview must be showing before the dismissal for the later check to mean anything.
    ASSERT_TRUE(openIn.presentPreviewAnimated(false));
    ui::ViewController sharingHost, composeHost, encodingHost, statistics;
    QObject popover;
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    state->setStaticStatisticsPage(&statistics);
    state->setStaticOpenin(&openIn);
    state->setStaticSharing(presented(new ui::ActivitySheet(QStringLiteral("text"), {}, {}), sharingHost));
    state->setStaticPopover(&popover);
    state->setStaticCompose(presented(new ui::ViewController, composeHost));
    state->setStaticPrint(ui::PrintController::sharedPrintController());
    state->setStaticEncoding(presented(new ui::ViewController, encodingHost));

    AppDelegateBiz::dismissFrontViews();

    // Only the statistics page, the popover and the theme bar go through the hooks, in that order.
    // The other views are checked through their hosts.
    EXPECT_EQ(calls, QStringList({"statistics", "popover", "themeBar"}));
    EXPECT_EQ(previewHost.host.presentedViewController(), nullptr);
    for (ui::ViewController* host : {&sharingHost, &composeHost, &encodingHost})
        EXPECT_EQ(host->presentedViewController(), nullptr);
    // Every StaticObjects record is cleared after the dismissal.
    EXPECT_EQ(state->staticStatisticsPage(), nullptr);
    EXPECT_EQ(state->staticOpenin(), nullptr);
    EXPECT_EQ(state->staticSharing(), nullptr);
    EXPECT_EQ(state->staticPopover(), nullptr);
    EXPECT_EQ(state->staticCompose(), nullptr);
    EXPECT_EQ(state->staticPrint(), nullptr);
    EXPECT_EQ(state->staticEncoding(), nullptr);
}

TEST_F(DismissFrontViewsTest, WithNothingRecordedNothingIsClosed)
{
    AppDelegateBiz::dismissFrontViews();
    // With nothing registered, no hook is called at all.
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
