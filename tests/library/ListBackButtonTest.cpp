#include "ListHookFakes.h"
#include "ListTestSupport.h"

#include "kit/V_BackButton.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

namespace {

struct BackCase {
    const char* device;
    ui::DeviceProfile (*profile)();
    const char* title;
};

class ListBackButton : public ListScreenTest, public ::testing::WithParamInterface<BackCase> {
protected:
    // Outlives the test body: the list's queued work reaches the hooks during tear-down.
    ListHookFakes::Log log;
};

// A sub-folder's bar carries the list's own back button with the device's title, never
// a button titled after the list below it.
TEST_P(ListBackButton, ASubFolderShowsItsOwnBackButtonWithTheDevicesTitle)
{
    ListHookFakes::registerAll(log);
    showRoot(GetParam().profile());
    tap(int(rowNames().indexOf(QStringLiteral("Projects"))));
    settle();
    ListViewController* inner = topList();
    ASSERT_NE(inner, list());
    ASSERT_NE(inner->leftItem(), nullptr);
    EXPECT_EQ(inner->navigationItem()->leftBarButtonItems(), QList<ui::BarButtonItem*>{inner->leftItem()});
    auto* back = qobject_cast<V_BackButton*>(inner->leftItem()->customView());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->backTitle()->text(), QString::fromLatin1(GetParam().title));
    ui::NavigationBar* bar = navigation->navigationBar();
    EXPECT_EQ(bar->backButton(), nullptr) << "the bar makes no back button of its own";
    EXPECT_EQ(back->window(), window.get()) << "the button shows in the bar";
    EXPECT_FALSE(back->isHidden());
    back->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    EXPECT_EQ(topList(), list());
}

INSTANTIATE_TEST_SUITE_P(Devices, ListBackButton,
                         ::testing::Values(BackCase{"phone", &ui::DeviceProfile::phone, ""},
                                           BackCase{"tablet", &ui::DeviceProfile::tablet, "  Back"}),
                         [](const auto& info) { return std::string(info.param.device); });

} // namespace
