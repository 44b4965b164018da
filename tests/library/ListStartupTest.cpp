/*
 * Launches the app through LibraryAppFixture on a phone and on a tablet profile and checks where
 * each layout puts the library list. On a phone the list sits under the navigation controller,
 * which is the window's root, and shows the root entries plus the sample. On a tablet it is 64
 * points in and 320 wide, with no left bar buttons.
 */
#include "LibraryAppFixture.h"

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"

namespace {

using ListStartup = LibraryAppFixture;

TEST_F(ListStartup, APhonesRootIsTheLibrarysList)
{
    launch(ui::DeviceProfile::phone());
    ListViewController* list = rootList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->navigationController());
    EXPECT_EQ(list->folderPath(), ListFixtures::root());
    EXPECT_EQ(list->arrayOfSearch().size(), ListFixtures::rootEntriesInCreationOrder().size() + 1) << "with the sample";
    const QImage picture = grab(QStringLiteral("phone-list"));
    // Pixel 280,58 of the phone screenshot must be the dark grey of the navigation bar.
    EXPECT_EQ(picture.pixelColor(280, 58), QColor(68, 68, 68)) << "the navigation bar";
}

TEST_F(ListStartup, ATabletShowsTheListInItsCentreColumn)
{
    launch(ui::DeviceProfile::tablet());
    ListViewController* list = rootList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->view()->window(), delegate->window());
    const QRectF inWindow = list->view()->convertRectToView(list->view()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(inWindow.left(), 64);
    EXPECT_DOUBLE_EQ(inWindow.width(), 320);
    EXPECT_EQ(list->navigationItem()->leftBarButtonItems(), QList<ui::BarButtonItem*>{}) << "no more menu on a tablet";
    grab(QStringLiteral("tablet-list"));
}

} // namespace
