/*
 * Runs the library app's settings through opening the sheet on each device, its rows and their
 * look, the Data Statistics page, closing, and the Remove All question. SettingsTest shows the
 * root list for each profile with the settings hooks installed and a TestFileList that hands the
 * core the list's navigation. It then opens settings the way each device does and reads the
 * controller back from StaticObjects. RemoveAllTest answers Remove All with YES ahead of time,
 * then checks what is left on disk around links and mounts and the delayed confirmation.
 * StripSwitchTest and DataStatisticsTest compare the tablet's strip switch with the stored
 * preference, and the statistics text with libraries of known files.
 */
#include "ListTestSupport.h"

#include "app/AppDelegate.h"
#include "app/FileManage.h"
#include "app/LeftViewBiz.h"
#include "app/MainViewController.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "library/CellForDataSS.h"
#include "library/DataSSViewController.h"
#include "library/SettingsTableViewCell.h"
#include "library/SettingsViewController.h"
#include "library/SettingsViewControllerHooks.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"

#include "support/BindMount.h"
#include "support/FullFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString hideRightMenuKey = QString::fromLatin1(MainViewController::hideRightMenuKey);

// The list's own stack as the file list the core asks for, so that the tablet's menu
// presents from it; reloads go to the real list.
class TestFileList : public FileListHooks {
public:
    explicit TestFileList(ui::NavigationController* navigation) : navigation_(navigation) {}
    // Returns null once the navigation controller is destroyed, since the pointer is a QPointer.
    ui::NavigationController* shareListViewController() override { return navigation_; }
    void reloadFolderContents(ui::ViewController* list) override
    {
        // Only a ListViewController is reloaded; any other controller passed in is ignored.
        if (auto* fileList = qobject_cast<ListViewController*>(list))
            fileList->reloadFolderContents();
    }

private:
    QPointer<ui::NavigationController> navigation_;
};

struct Device {
    const char* name;
    ui::DeviceProfile (*profile)();
};

// The list on screen with the settings registered; opened as each device opens them:
// from the list's menu on a phone, from the menu column on a tablet.
class SettingsTest : public ListScreenTest, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        // The hide preference is cleared before the list shows, so every case starts from nothing
        // stored.
        ns::UserDefaults::standardUserDefaults().removeObject(hideRightMenuKey);
        SettingsViewControllerHooks::install();
        showRoot(GetParam().profile());
        // Registered after showRoot, using the navigation the list is shown in.
        AppHooks::setFileList(std::make_unique<TestFileList>(navigation));
    }

    void TearDown() override
    {
        // Clears the preference again so a switch test does not leak its choice into the next
        // test.
        ns::UserDefaults::standardUserDefaults().removeObject(hideRightMenuKey);
        ListScreenTest::TearDown();
    }

    // Any profile that is not a phone counts as a tablet here.
    bool onTablet() const { return !ui::DeviceProfile::current().isPhone(); }

    SettingsViewController* openSettings()
    {
        if (onTablet())
            LeftViewBiz::setting();
        else
            list()->settings();
        settle();
        // Null when nothing is recorded as the settings controller or it is of another type.
        return qobject_cast<SettingsViewController*>(StaticObjects::shareCurrentStaticObjects()->viewControllerSetting());
    }

    ui::NavigationController* sheet() const
    {
        // The sheet is whatever the list's navigation presents, if that is a navigation
        // controller.
        return qobject_cast<ui::NavigationController*>(navigation->presentedViewController());
    }

    static SettingsTableViewCell* cellAt(SettingsViewController* settings, int row)
    {
        return qobject_cast<SettingsTableViewCell*>(
            settings->tableForSettings()->cellForRowAtIndexPath(ui::IndexPath(row, 0)));
    }

    static QStringList titles(SettingsViewController* settings)
    {
        QStringList shown;
        for (int row = 0; row < settings->tableForSettings()->numberOfRowsInSection(0); ++row)
            shown.append(cellAt(settings, row)->labelTitle()->text());
        return shown;
    }

    static void tapRow(SettingsViewController* settings, const QString& title)
    {
        const int row = int(titles(settings).indexOf(title));
        // ASSERT in this static void helper ends it early when the title is not among the rows.
        ASSERT_GE(row, 0) << title.toStdString();
        settings->didSelectRowAtIndexPath(*settings->tableForSettings(), ui::IndexPath(row, 0));
        settle();
    }

    static ui::AlertView* showingAlert()
    {
        const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
        return panels.isEmpty() ? nullptr : qobject_cast<ui::AlertView*>(panels.last());
    }

    QString grabSheet(const QString& name)
    {
        settle();
        // The picture's name ends with the device, for example settings-tablet.
        return grab(name + QLatin1Char('-') + QString::fromLatin1(GetParam().name));
    }
};

TEST_P(SettingsTest, TheSheetShowsTheRowsOfTheDevice)
{
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->topViewController(), settings);
    EXPECT_EQ(sheet()->modalPresentationStyle(), ui::ViewController::ModalPresentationStyle::FormSheet);
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController(), sheet());
    EXPECT_EQ(settings->title(), QStringLiteral("Settings"));
    // A tablet has a third row first, so its titles are Show My Other Apps, Data Statistics and
    // Remove All Local Files.
    QStringList expected = {QStringLiteral("Data Statistics"), QStringLiteral("Remove All Local Files")};
    if (onTablet())
        expected.prepend(QStringLiteral("Show My Other Apps"));
    EXPECT_EQ(titles(settings), expected);
    const qreal rowHeight = onTablet() ? 70 : 50;
    // The first row starts 10 points down, spans the table's width, and is 70 points tall on a
    // tablet and 50 on a phone.
    EXPECT_EQ(settings->tableForSettings()->rectForRowAtIndexPath(ui::IndexPath(0, 0)), QRectF(0, 10, settings->tableForSettings()->bounds().width(), rowHeight));
    for (int row = 0; row < int(expected.size()); ++row) {
        SettingsTableViewCell* cell = cellAt(settings, row);
        // Only the tablet's first row carries a switch, and it then has no disclosure indicator.
        const bool switchRow = onTablet() && row == 0;
        EXPECT_EQ(cell->switchButton() != nullptr, switchRow) << row;
        EXPECT_EQ(cell->accessoryType(), switchRow ? ui::TableViewCell::AccessoryType::None
                                                   : ui::TableViewCell::AccessoryType::DisclosureIndicator)
            << row;
        EXPECT_FALSE(cell->imageViewLogo()->image().isNull()) << row;
        EXPECT_FALSE(cell->imageViewBackground()->image().isNull()) << row;
    }
    grabSheet(QStringLiteral("settings"));
}

TEST_P(SettingsTest, DataStatisticsOpensThePageAndItsCloseClosesTheSheet)
{
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    tapRow(settings, QStringLiteral("Data Statistics"));
    auto* page = qobject_cast<DataSSViewController*>(sheet()->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("Data Statistics"));
    // The page lists one row, Local Files, whose detail is the same text detailText() builds, with
    // no row-detail image.
    ASSERT_EQ(page->settingFunctionArr().size(), 1);
    EXPECT_EQ(page->settingFunctionArr().first().value(SettingsTableViewCell::titleKey), QStringLiteral("Local Files"));
    auto* cell = qobject_cast<CellForDataSS*>(page->tableForSettings()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->labelDetail()->text(), DataSSViewController::detailText());
    EXPECT_EQ(cell->imageViewRowDetail(), nullptr);
    grabSheet(QStringLiteral("statistics"));
    // Closing the page removes the whole sheet, not just the page.
    page->close();
    settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_P(SettingsTest, CloseDismissesTheSheetAndTheAppForgetsIt)
{
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    settings->close();
    settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    // Closing must also clear the controller that StaticObjects holds.
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->viewControllerSetting(), nullptr);
}

TEST_P(SettingsTest, EscapeClosesTheSheet)
{
    ASSERT_NE(openSettings(), nullptr);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->viewControllerSetting(), nullptr);
}

TEST_P(SettingsTest, RemoveAllAsksFirstAndNoKeepsEverything)
{
    SettingsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    const QStringList before = QDir(ListFixtures::root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    tapRow(settings, QStringLiteral("Remove All Local Files"));
    ui::AlertView* question = showingAlert();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->tag(), SettingsViewController::removeAllDataTag);
    // Button 0 is NO and button 1 is YES, so pressing 0 must keep every entry of the root.
    EXPECT_EQ(question->buttonTitleAtIndex(0), QStringLiteral("NO"));
    EXPECT_EQ(question->buttonTitleAtIndex(1), QStringLiteral("YES"));
    question->pressButtonAtIndex(0);
    settle();
    EXPECT_EQ(showingAlert(), nullptr);
    EXPECT_EQ(QDir(ListFixtures::root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

INSTANTIATE_TEST_SUITE_P(Devices, SettingsTest,
                         ::testing::Values(Device{"phone", &ui::DeviceProfile::phone},
                                           Device{"tablet", &ui::DeviceProfile::tablet}),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

// Remove All on a phone, over a library with links that point outside it.
class RemoveAllTest : public ListScreenTest {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        // The links and bind mounts point into this temporary folder, so it must exist.
        ASSERT_TRUE(outside.isValid());
        SettingsViewControllerHooks::install();
        showRoot(ui::DeviceProfile::phone());
        AppHooks::setFileList(std::make_unique<TestFileList>(navigation));
    }

    QString outsidePath(const QString& name) const { return QDir(outside.path()).filePath(name); }

    // The settings from the list, Remove All and YES.
    void removeAllAnsweringYes()
    {
        list()->settings();
        settle();
        auto* settings =
            qobject_cast<SettingsViewController*>(StaticObjects::shareCurrentStaticObjects()->viewControllerSetting());
        ASSERT_NE(settings, nullptr);
        // Presets the answer for the Remove All tag to 1, YES, so removeAllData's question is
        // answered without a panel. The main thread and workers are then drained so that deletion
        // is done before the checks.
        ui::AlertView::setTestAnswer(SettingsViewController::removeAllDataTag, 1);
        settings->removeAllData();
        ns::MainThread::drain();
        waitForWorkers();
    }

    QTemporaryDir outside;
};

TEST_F(RemoveAllTest, YesEmptiesTheDocumentsFolderAndLeavesWhatLinksPointAt)
{
    ASSERT_TRUE(QDir(outside.path()).mkpath(QStringLiteral("kept/inner")));
    QFile keptFile(outsidePath(QStringLiteral("kept/inner/precious.txt")));
    ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly));
    keptFile.write("precious");
    keptFile.close();
    // One link to a folder at the root and one link to a file inside Projects, both pointing
    // outside the library.
    ASSERT_TRUE(QFile::link(outsidePath(QStringLiteral("kept")), ListFixtures::pathOf(QStringLiteral("folder link"))));
    ASSERT_TRUE(QFile::link(outsidePath(QStringLiteral("kept/inner/precious.txt")),
                            ListFixtures::pathOf(QStringLiteral("Projects/file link.txt"))));
    removeAllAnsweringYes();

    // The Documents folder itself stays, now empty of everything, hidden and system entries
    // included.
    EXPECT_TRUE(QFileInfo(ListFixtures::root()).isDir());
    EXPECT_EQ(QDir(ListFixtures::root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(rowNames(), QStringList()) << "the list did not reload";
    QFile precious(outsidePath(QStringLiteral("kept/inner/precious.txt")));
    ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
    // The file behind both links keeps its bytes, so links are removed without following them.
    EXPECT_EQ(precious.readAll(), QByteArray("precious"));

    // The confirmation follows a second later.
    ns::Scheduler::advance(0.5);
    // After 0.5 seconds no panel shows; another 0.6 seconds, 1.1 in all, passes the one-second
    // delay.
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty());
    ns::Scheduler::advance(0.6);
    const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(qobject_cast<ui::AlertView*>(panels.first())->message(), QStringLiteral("All local files were removed."));
}

// Remove All stays on the library's file system: a mount inside it (another disk, or a
// bind mount of a folder elsewhere) is left alone with all it holds, and counted as not
// removed.
TEST_F(RemoveAllTest, AMountInsideTheLibraryIsLeftAloneAndSaysSo)
{
    ListFixtures::makeFolder(QStringLiteral("Mounted"));
    ListFixtures::makeFolder(QStringLiteral("Bound"));
    ASSERT_TRUE(QDir(outside.path()).mkpath(QStringLiteral("elsewhere")));
    FullFileSystem mounted{ListFixtures::pathOf(QStringLiteral("Mounted"))};
    BindMount bound{outsidePath(QStringLiteral("elsewhere")), ListFixtures::pathOf(QStringLiteral("Bound"))};
    // When either mount cannot be made, the test is skipped, giving both reasons.
    if (!mounted.isMounted() || !bound.isMounted())
        GTEST_SKIP() << (mounted.whyNotMounted() + bound.whyNotMounted()).toStdString();
    for (const char* name : {"Mounted/inside.txt", "Bound/precious.txt"}) {
        QFile file(ListFixtures::pathOf(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    removeAllAnsweringYes();
    QStringList left = QDir(ListFixtures::root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    // Only the two mount points are left. The list is sorted so the comparison does not depend on
    // directory order.
    EXPECT_EQ(left, QStringList({QStringLiteral("Bound"), QStringLiteral("Mounted")}));
    EXPECT_TRUE(QFile::exists(ListFixtures::pathOf(QStringLiteral("Mounted/inside.txt"))));
    EXPECT_TRUE(QFile::exists(outsidePath(QStringLiteral("elsewhere/precious.txt")))) << "the folder elsewhere is whole";
    // 1.1 seconds passes the confirmation's delay, and the message now reports files that could
    // not be removed.
    ns::Scheduler::advance(1.1);
    const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(qobject_cast<ui::AlertView*>(panels.first())->message(),
              QStringLiteral("Some files could not be removed; they are still in the library."));
}

// The strip switch of the tablet, with the app's main screen behind the sheet.
class StripSwitchTest : public ListScreenTest {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        ns::UserDefaults::standardUserDefaults().removeObject(hideRightMenuKey);
        showRoot(ui::DeviceProfile::tablet());
        // The main screen is set on the app delegate, which is where the switch's effect on the
        // strip is checked.
        ui::Application::shared().setDelegate(&delegate);
        mainScreen = new MainViewController;
        delegate.setMainViewController(mainScreen);
        mainScreen->view();
    }

    void TearDown() override
    {
        ns::UserDefaults::standardUserDefaults().removeObject(hideRightMenuKey);
        ListScreenTest::TearDown();
    }

    // The stored hide choice as a string; the switch stores YES to hide and NO to show.
    static QString stored() { return ns::UserDefaults::standardUserDefaults().stringForKey(hideRightMenuKey); }

    AppDelegate delegate;
    QPointer<MainViewController> mainScreen;
};

TEST_F(StripSwitchTest, TheSwitchStoresTheChoiceAndTheStripFollowsAtOnce)
{
    SettingsTableViewCell cell(SettingsViewController::cellIdentifier);
    cell.addSwitcher();
    ui::Switch* toggle = cell.switchButton();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(cell.accessoryView(), toggle);
    // With nothing stored, the switch starts on and the strip shows.
    EXPECT_TRUE(toggle->isOn()) << "nothing stored shows the strip";
    EXPECT_FALSE(mainScreen->otherAppsView()->isHidden());

    // Each touch flips the switch, stores the matching choice and hides or shows the strip right
    // away, with no settle in between.
    toggle->sendActionsForControlEvents(ui::Control::TouchUpInside);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(stored(), QStringLiteral("YES"));
    EXPECT_TRUE(mainScreen->otherAppsView()->isHidden());

    toggle->sendActionsForControlEvents(ui::Control::TouchUpInside);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(stored(), QStringLiteral("NO"));
    EXPECT_FALSE(mainScreen->otherAppsView()->isHidden());
}

TEST_F(StripSwitchTest, AStoredChoiceSetsTheSwitchAndTheStrip)
{
    // Stored before the cell is built, so addSwitcher reads it and the strip is already hidden.
    ns::UserDefaults::standardUserDefaults().setObject(QStringLiteral("YES"), hideRightMenuKey);
    SettingsTableViewCell cell(SettingsViewController::cellIdentifier);
    cell.addSwitcher();
    EXPECT_FALSE(cell.switchButton()->isOn());
    EXPECT_TRUE(mainScreen->otherAppsView()->isHidden());
    EXPECT_TRUE(SettingsTableViewCell::isHideRightMenu());
}

// A library of known files: what the statistics count and what they leave out.
class DataStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptied before and after, so the counts see only the files each test writes.
        ListFixtures::emptyLibrary();
        ASSERT_TRUE(outside.isValid());
    }

    void TearDown() override { ListFixtures::emptyLibrary(); }

    static QString detail(qint64 count, quint64 bytes)
    {
        // Builds the expected text: the count with item for 1 and items otherwise, 24 spaces, then
        // the size string. For example, detail(1, 5) is 1 item, the spaces, then FileManage's text
        // for 5 bytes.
        const QString countText = QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("item") : QStringLiteral("items"));
        return countText + QString(24, QLatin1Char(' ')) + FileManage::stringForAllFileSize(bytes);
    }

    QTemporaryDir outside;
};

TEST_F(DataStatisticsTest, OneFileSaysItemAndAnEmptyLibraryItems)
{
    // An empty library gives 0 items with a size of 0.
    EXPECT_EQ(DataSSViewController::detailText(), detail(0, 0));
    ListFixtures::write(QStringLiteral("one.txt"), "12345");
    EXPECT_EQ(DataSSViewController::detailText(), detail(1, 5));
    EXPECT_TRUE(DataSSViewController::detailText().startsWith(QStringLiteral("1 item ")));
}

TEST_F(DataStatisticsTest, CountsHiddenFilesAndTheTrashButNotInboxesNorWhatALinkPointsAt)
{
    ListFixtures::write(QStringLiteral("a.txt"), QByteArray(1000, 'a'));
    ListFixtures::write(QStringLiteral(".hidden"), QByteArray(24, 'h'));
    ListFixtures::makeFolder(QStringLiteral(".Trash"));
    ListFixtures::write(QStringLiteral(".Trash/gone.txt"), QByteArray(100, 't'));
    ListFixtures::makeFolder(QStringLiteral("Inbox"));
    ListFixtures::write(QStringLiteral("Inbox/handed.txt"), QByteArray(5000, 'i'));
    ListFixtures::makeFolder(QStringLiteral("sub/Inbox"));
    ListFixtures::write(QStringLiteral("sub/b.txt"), QByteArray(1000, 'b'));
    ListFixtures::write(QStringLiteral("sub/Inbox/deep.txt"), QByteArray(5000, 'd'));
    ListFixtures::write(QStringLiteral(".flurryStored-1.archive"), QByteArray(5000, 'f'));
    // A link to a big folder outside counts as one entry of its own size, never its target.
    ASSERT_TRUE(QDir(outside.path()).mkdir(QStringLiteral("big")));
    for (int n = 0; n < 5; ++n) {
        QFile file(QDir(outside.path()).filePath(QStringLiteral("big/%1.bin").arg(n)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100000, 'x'));
    }
    const QString linkTarget = QDir(outside.path()).filePath(QStringLiteral("big"));
    ASSERT_TRUE(QFile::link(linkTarget, ListFixtures::pathOf(QStringLiteral("big link"))));
    // Counted: a.txt 1000, .hidden 24, .Trash/gone.txt 100, sub/b.txt 1000, and the link at the
    // length of its target path, which makes 5 items. The Inbox files, the archive file and the
    // 500000 bytes behind the link are left out.
    const quint64 bytes = 1000 + 24 + 100 + 1000 + quint64(QFile::encodeName(linkTarget).size());
    EXPECT_EQ(DataSSViewController::detailText(), detail(5, bytes));
}

TEST_F(DataStatisticsTest, LeaveOutWhatAMountInsideTheLibraryHolds)
{
    ListFixtures::write(QStringLiteral("a.txt"), QByteArray(1000, 'a'));
    ListFixtures::makeFolder(QStringLiteral("sub/Bound"));
    ASSERT_TRUE(QDir(outside.path()).mkdir(QStringLiteral("elsewhere")));
    QFile big(QDir(outside.path()).filePath(QStringLiteral("elsewhere/big.bin")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(100000, 'x'));
    big.close();
    // Binds a folder holding 100000 bytes under sub/Bound. The expected text still counts only
    // a.txt, 1 item of 1000 bytes.
    BindMount bound{QDir(outside.path()).filePath(QStringLiteral("elsewhere")), ListFixtures::pathOf(QStringLiteral("sub/Bound"))};
    // The test is skipped with the reason when the bind mount cannot be made.
    if (!bound.isMounted())
        GTEST_SKIP() << bound.whyNotMounted().toStdString();
    EXPECT_EQ(DataSSViewController::detailText(), detail(1, 1000));
}

} // namespace
