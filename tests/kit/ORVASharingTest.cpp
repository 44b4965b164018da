/*
 * Shares one temporary file through ORVASharing's activity sheet, running each test once as a
 * phone and once as a tablet. share() sets the static target, which is the root view controller on
 * a phone and a tool-bar view on a tablet. It then calls shareMessage and lets the UI settle,
 * after which the tests read the static currentSheet and currentPopover. Each finished share posts
 * didClickShareNotification, which the fixture counts in finished, so the counts show how often a
 * finish was posted.
 */
#include "kit/ORVASharing.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "support/DesktopRecorder.h"
#include "support/QtPrinters.h"
#include "support/ScreenTestSupport.h"

#include <QFile>
#include <QTest>

namespace {

// A file to share from a shown screen, on a phone or a tablet, with the finished shares counted.
class ORVASharingTest : public ScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    // Records clipboard writes and opened URLs while the test runs.
    DesktopRecorder desktop;
    ui::ViewController* root = new ui::ViewController;
    ui::View* toolBar = nullptr;
    QString file = ns::Container::temporaryPath() + QStringLiteral("/shared.txt");
    int finished = 0;
    // Owner key for the notification observer, so TearDown can remove it; left in place, a later
    // post would reach a lambda holding this destroyed fixture.
    QObject observer;

    bool isPhone() const { return GetParam(); }

    void SetUp() override
    {
        showWindow(isPhone() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
        window().setRootViewController(root);
        const QRectF screen = ui::DeviceProfile::current().bounds();
        // The bar covers the screen's bottom 49 points from x 364 to the right edge, giving the
        // tablet popover a known anchor.
        toolBar = new ui::View(QRectF(364, screen.height() - 49, screen.width() - 364, 49));
        root->view()->addSubview(toolBar);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("shared text");
        ns::NotificationCenter::defaultCenter().addObserver(&observer, ORVASharing::didClickShareNotification, nullptr,
                                                            [this](const ns::Notification&) { ++finished; });
    }

    void TearDown() override
    {
        ns::NotificationCenter::defaultCenter().removeObserver(&observer);
        ScreenTest::TearDown();
    }

    void share()
    {
        // The static target is the anchor: a view controller on a phone, the tool-bar view on a
        // tablet.
        ORVASharing::setTarget(isPhone() ? static_cast<QObject*>(root) : toolBar);
        ORVASharing::shareMessage(QStringLiteral("Share by Quilmet"), {}, {QUrl::fromLocalFile(file)});
        settle();
    }
};

TEST_P(ORVASharingTest, SheetOffersTheItemsActivitiesButNeverMessages)
{
    share();
    ui::ActivitySheet* sheet = ORVASharing::currentSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(root->presentedViewController(), sheet);
    // Messages are excluded, and the remaining activities come in the order copy, save to folder,
    // open with default application.
    EXPECT_EQ(sheet->excludedActivityTypes(), QStringList{ui::ActivitySheet::activityTypeMessage});
    EXPECT_EQ(sheet->activityTypes(), (QStringList{ui::ActivitySheet::activityTypeCopyToPasteboard,
                                                   ui::ActivitySheet::activityTypeSaveToFolder,
                                                   ui::ActivitySheet::activityTypeOpenWithDefaultApplication}));
    grab(QString::fromLatin1(isPhone() ? "share-sheet-phone" : "share-sheet-tablet"));
}

// On a tablet the popover has content size 405 × 420 and its arrow at the bar's top middle. The
// sheet's own frame is 405 wide and one row height per activity tall, so three activities give 3 ×
// rowHeight, and it sits above the bar.
TEST_P(ORVASharingTest, PhoneShowsTheSheetModallyTabletInAPopoverAtTheTargetsTopMiddle)
{
    share();
    ui::ActivitySheet* sheet = ORVASharing::currentSheet();
    ASSERT_TRUE(sheet);
    ui::PopoverController* popover = ORVASharing::currentPopover();
    if (isPhone()) {
        EXPECT_TRUE(sheet->popoverFrame().isNull());
        return;
    }
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverContentSize(), QSizeF(405, 420));
    const QRectF bar = toolBar->convertRectToView(toolBar->bounds(), nullptr);
    EXPECT_EQ(popover->arrowPoint(), QPointF(bar.center().x(), bar.top()));
    EXPECT_EQ(sheet->popoverFrame().size(), QSizeF(405, qreal(sheet->activityTypes().size()) * ui::ChoiceSheet::rowHeight))
        << "as wide as asked, as tall as its rows";
    EXPECT_LE(sheet->popoverFrame().bottom(), bar.top()) << "no room below the tool bar: above it";
}

// A cancelled sheet and a completed copy each add one to finished. When the sheet has no Cancel
// button, the first button in the popover's content view is the way out.
TEST_P(ORVASharingTest, EveryFinishPostsTheNotificationCancelledOrShared)
{
    share();
    ui::Button* cancel = ORVASharing::currentSheet()->buttonTitled(QStringLiteral("Cancel"));
    if (cancel)
        cancel->sendActionsForControlEvents(ui::Control::TouchUpInside);
    else
        ORVASharing::currentPopover()->contentViewController()->view()->findChild<ui::Button*>()->sendActionsForControlEvents(
            ui::Control::TouchUpInside);
    settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);

    share();
    ORVASharing::currentSheet()->buttonTitled(QStringLiteral("Copy"))->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    EXPECT_EQ(finished, 2);
    ASSERT_EQ(desktop.clipboardUrls.size(), 1);
    // The clipboard gets a URL to a copy, not to the shared file itself.
    EXPECT_NE(desktop.clipboardUrls.first().toLocalFile(), file) << "the other side gets its own copy";
}

// Escape cancels the sheet, the phone's and the tablet's popover alike, wherever in the
// window it is typed; return chooses none of the actions and leaves the sheet up.
TEST_P(ORVASharingTest, EscapeCancelsTheSheetAndReturnChoosesNothing)
{
    share();
    QTest::keyClick(&window(), Qt::Key_Return);
    settle();
    EXPECT_EQ(root->presentedViewController(), ORVASharing::currentSheet());
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(desktop.clipboardUrls.isEmpty());

    QTest::keyClick(&window(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(finished, 1) << "finished as cancelled";
    EXPECT_TRUE(desktop.clipboardUrls.isEmpty());
    // Only a tablet share makes a popover to check.
    if (!isPhone()) {
        EXPECT_FALSE(ORVASharing::currentPopover()->isPopoverVisible());
    }
}

// With the file removed before sharing, saving to a folder drops out of the offered activities.
TEST_P(ORVASharingTest, AFileThatIsGoneIsNotOffered)
{
    QFile::remove(file);
    share();
    EXPECT_FALSE(ORVASharing::currentSheet()->activityTypes().contains(ui::ActivitySheet::activityTypeSaveToFolder));
}

// Parameter true runs as a phone; the name generator gives the readable suffixes Phone and Tablet.
INSTANTIATE_TEST_SUITE_P(Devices, ORVASharingTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

// When no app claims the app scheme the page opens on the web, and the recorder shows the app
// scheme was asked before https. Once that scheme is openable, the app link built from the page id
// is opened instead.
TEST(ORVASharingSocialPage, OpensInItsAppWhenOneHandlesTheLinkElseOnTheWeb)
{
    DesktopRecorder desktop;
    ORVASharing::showOnFacebook();
    const QString web = ns::AppSettings::stringForKey(QStringLiteral("makersSocialPageURL"));
    EXPECT_EQ(desktop.openedURLs, QStringList{web});
    EXPECT_EQ(desktop.askedSchemes, (QStringList{QStringLiteral("fb"), QStringLiteral("https")}));

    desktop.openableSchemes.append(QStringLiteral("fb"));
    ORVASharing::showOnFacebook();
    ASSERT_EQ(desktop.openedURLs.size(), 2);
    EXPECT_EQ(desktop.openedURLs.last(),
              QStringLiteral("fb://profile/") + ns::AppSettings::stringForKey(QStringLiteral("makersSocialPageId")));
}

} // namespace
