/*
 * Checks that tapping an app entry in the tablet's right-hand menu asks the recorded desktop for
 * each receiver scheme of the entry's app type in order. The first scheme that opens stops the
 * asking and is opened with an empty name and content. When no scheme opens, an alert tagged by
 * the row offers the store page and nothing opens yet. The fixture shows a tablet window whose
 * root view holds the menu, installs the launcher hooks once the menu exists, and resets the hooks
 * before the screen is torn down.
 */
#include "services/ORVAOrvaneAppsHooks.h"

#include "app/ViewForRightMenu.h"
#include "app/hooks/AppHooks.h"
#include "kit/ORVAOpenApp.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "support/DesktopRecorder.h"
#include "support/QtPrinters.h"
#include "support/ScreenTestSupport.h"

namespace {

// One launch case; its label becomes the name of the instantiated test.
struct EntryCase {
    const char* label;
    int row;
    int appType;
    int presentScheme;  // the index of the one scheme of the type that opens; -1: none
};

// The tablet's right-hand menu on screen, launching through the installed launcher.
class RightMenuLaunchTest : public ScreenTest, public ::testing::WithParamInterface<EntryCase> {
protected:
    void SetUp() override
    {
        showWindow(ui::DeviceProfile::tablet());
        window().setRootViewController(root);
        menu = new ViewForRightMenu(QRectF(928, 20, ViewForRightMenu::width, 748));
        root->view()->addSubview(menu);
        ORVAOrvaneAppsHooks::install();
    }

    void TearDown() override
    {
        AppHooks::reset();
        ScreenTest::TearDown();
    }

    // The last showing modal panel if it is an alert, else null, which is also what comes back
    // when the top panel is some other kind.
    static ui::AlertView* showingAlert()
    {
        const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
        return panels.isEmpty() ? nullptr : qobject_cast<ui::AlertView*>(panels.last());
    }

    DesktopRecorder desktop;
    ui::ViewController* root = new ui::ViewController;
    ViewForRightMenu* menu = nullptr;
};

TEST_P(RightMenuLaunchTest, LaunchesThePresentAppOrSaysItIsNotThere)
{
    const EntryCase& entry = GetParam();
    const QStringList schemes = ORVAOpenApp::receiverSchemesOfAppType(entry.appType);
    // The cases use scheme index 1, so each tested app type needs at least two schemes.
    ASSERT_GE(schemes.size(), 2);
    if (entry.presentScheme >= 0)
        desktop.openableSchemes = {schemes.at(entry.presentScheme)};
    ui::Button* button = menu->appEntryAtRow(entry.row);
    ASSERT_NE(button, nullptr);
    button->sendActionsForControlEvents(ui::Control::TouchUpInside);

    // The count of schemes that should have been asked: a present index of 1 gives 2, the first
    // two, and -1 gives the whole list.
    const qsizetype tried = entry.presentScheme >= 0 ? entry.presentScheme + 1 : schemes.size();
    EXPECT_EQ(desktop.askedSchemes, schemes.first(tried));
    ui::AlertView* alert = showingAlert();
    if (entry.presentScheme >= 0) {
        EXPECT_EQ(alert, nullptr);
        EXPECT_EQ(desktop.openedURLs,
                  QStringList{schemes.at(entry.presentScheme) + QStringLiteral("://?name=&content=")});
        return;
    }
    ASSERT_NE(alert, nullptr);
    // The tag is the first alert tag plus the row, so row 1 gives firstAlertTag + 1.
    EXPECT_EQ(alert->tag(), ViewForRightMenu::firstAlertTag + entry.row);
    EXPECT_EQ(alert->message(), QStringLiteral("This app is not installed. Open its page in the store?"));
    EXPECT_TRUE(desktop.openedURLs.isEmpty()) << "the store page waits for the answer";
}

// Each case's label is the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(Entries, RightMenuLaunchTest,
                         ::testing::Values(EntryCase{"NoneOfTheSchemesOpens", 1, 1, -1},
                                           EntryCase{"TheFirstSchemeOpens", 2, 0, 0},
                                           EntryCase{"OnlyTheLastSchemeOpens", 4, 5, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
