#include "ListTestSupport.h"

#include "app/CommonFunction.h"
#include "library/CellForList.h"
#include "platform/foundation/UserDefaults.h"

#include <QStandardPaths>

namespace {

using ListRows = ListScreenTest;

TEST_F(ListRows, TheRootListsItsEntriesOldestFirstWithoutTrashOrInbox)
{
    showRoot(ui::DeviceProfile::phone());
    EXPECT_EQ(list()->title(), QStringLiteral("Quilmet Pro"));
    EXPECT_EQ(rowNames(), ListFixtures::rootEntriesInCreationOrder());
}

} // namespace

namespace {

TEST_F(ListRows, APhoneScreenshot)
{
    showRoot(ui::DeviceProfile::phone());
    settle();
    waitForWorkers();
    grab(QStringLiteral("phone-list"));
}

} // namespace
