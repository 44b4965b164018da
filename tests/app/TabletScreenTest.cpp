/*
 * Drives the Biz layer's screen switching on the fake main screen, mostly on a tablet and on a
 * phone where a test shows one. Covered are the frame calculations, column switching, the contents
 * pane sliding in, out, to full screen and back, and the opening-file flag that makes Home wait.
 * Menu actions, the opening overlay, the freeze view and the pop-up container follow.
 * ns::Scheduler::advance steps animations by seconds, and settle lets them finish. A view's
 * presentation values show where it is mid-flight, while its frame holds the end value.
 */
#include "TabletScreenFixture.h"

#include "app/CenterListBiz.h"
#include "app/ContentsViewBiz.h"
#include "app/LeftMenuBiz.h"
#include "app/LeftViewBiz.h"
#include "app/MainViewBiz.h"
#include "app/StaticObjects.h"
#include "kit/ORVALoadingView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TypingBlocker.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

// A shorthand for the shared StaticObjects that the Biz layer reads and writes.
StaticObjects* state()
{
    return StaticObjects::shareCurrentStaticObjects();
}

// Answers the view's stacking position among its siblings, where higher means in front; the view
// must have a superview.
qsizetype indexIn(ui::View* view)
{
    return view->superview()->subviews().indexOf(view);
}

// The frame is computed inside the test, after the fixture and any phone window exist, so it sees
// the right device.
struct FrameCase {
    const char* name;
    bool tablet;
    std::function<QRectF()> frame;
    QRectF expected;
};

class LayoutFrames : public TabletScreenFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(LayoutFrames, MatchTheScreenRegions)
{
    // Phone cases replace the tablet window with a phone window on a bare root before computing.
    if (!GetParam().tablet) {
        showWindow(ui::DeviceProfile::phone());
        window().setRootViewController(new ui::ViewController);
    }
    EXPECT_EQ(GetParam().frame(), GetParam().expected);
}

// Examples: the resting pane starts at x 384, that is 64 of menu plus 320 of list, and is 1024 −
// 384 = 640 wide. It sits below the 20-point band and is 768 − 20 = 748 tall. The off-screen pane
// has the same size at x 1024. Toolbars are 49 tall: the landscape one sits at 748 − 49 = 699, the
// phone one at 667 − 49 = 618, and the centre one at 698 − 49 = 649 or hidden at 698.
INSTANTIATE_TEST_SUITE_P(
    Regions, LayoutFrames,
    ::testing::Values(
        FrameCase{"PaneAtRest", true, [] { return MainViewBiz::newFrameForContentsNavigationControllerView(false); },
                  QRectF(384, 20, 640, 748)},
        FrameCase{"PaneFullScreen", true, [] { return MainViewBiz::newFrameForContentsNavigationControllerView(true); },
                  QRectF(0, 20, 1024, 748)},
        FrameCase{"PaneOffScreen", true, [] { return ContentsViewBiz::offScreenFrame(); }, QRectF(1024, 20, 640, 748)},
        FrameCase{"PhoneContentsNavigation", false,
                  [] { return MainViewBiz::newFrameForContentsNavigationControllerView(true); }, QRectF(0, 0, 375, 667)},
        FrameCase{"ContentsToolBarLandscape", true, [] { return ContentsViewBiz::newFrameForContentsToolBar(false, 3); },
                  QRectF(0, 699, 640, 49)},
        FrameCase{"ContentsToolBarFullScreen", true, [] { return ContentsViewBiz::newFrameForContentsToolBar(true, 4); },
                  QRectF(0, 699, 1024, 49)},
        FrameCase{"ContentsToolBarPortrait", true, [] { return ContentsViewBiz::newFrameForContentsToolBar(false, 1); },
                  QRectF(0, 655, 1024, 49)},
        FrameCase{"ContentsToolBarPhone", false, [] { return ContentsViewBiz::newFrameForContentsToolBar(false, 1); },
                  QRectF(0, 618, 375, 49)},
        FrameCase{"CenterToolBar", true, [] { return CenterListBiz::newFrameForCenterToolBar(); },
                  QRectF(0, 649, 320, 49)},
        FrameCase{"CenterToolBarHidden", true, [] { return CenterListBiz::newFrameForCenterToolBar_hide(); },
                  QRectF(0, 698, 320, 49)},
        FrameCase{"CenterToolBarPhoneBelowTheStatusBar", false, [] { return CenterListBiz::newFrameForCenterToolBar(); },
                  QRectF(0, 554, 375, 49)},
        FrameCase{"CenterContents", true, [] { return CenterListBiz::newFrameForCenterContentsView(); },
                  QRectF(0, 0, 1024, 724)},
        FrameCase{"CenterContentsWithToolBar", true,
                  [] {
                      // Raising the toolbar flag first takes the 49-point toolbar off the contents
                      // height, so 724 becomes 675.
                      state()->setIsHasToolBar(true);
                      return CenterListBiz::newFrameForCenterContentsView();
                  },
                  QRectF(0, 0, 1024, 675)}),
    [](const auto& info) { return std::string(info.param.name); });

class TabletScreenTest : public TabletScreenFixture {};

TEST_F(TabletScreenTest, TheCentreColumnTakesTheListAt320ByTheScreenLessTheStatusBand)
{
    // CenterColumn puts the list's view in the centre column at 320 by 748 and records the list as
    // the current centre list. The list has appeared.
    MainViewBiz::switchMenuTo(fileList(), MainViewBiz::CenterColumn);

    EXPECT_EQ(fileList()->view()->superview(), mainScreen()->viewForCenterList);
    EXPECT_EQ(fileList()->view()->frame(), QRectF(0, 0, 320, 748));
    EXPECT_EQ(mainScreen()->viewForCenterList->frame(), QRectF(64, 20, 320, 748));
    EXPECT_EQ(CenterListBiz::getCurrentCenterListView(), fileList());
    EXPECT_EQ(fileList()->appearState(), ui::ViewController::AppearState::Appeared);

    auto* other = new ui::ViewController;
    // Switching to another controller and back brings the list's view to the front of the column
    // again.
    MainViewBiz::switchMenuTo(other, MainViewBiz::CenterColumn);
    MainViewBiz::switchMenuTo(fileList(), MainViewBiz::CenterColumn);
    EXPECT_EQ(mainScreen()->viewForCenterList->subviews().last(), fileList()->view());  // brought to front

    auto* whole = new ui::ViewController;
    // WholeScreen parents the view on the main screen's root view instead of the centre column.
    MainViewBiz::switchMenuTo(whole, MainViewBiz::WholeScreen);
    EXPECT_EQ(whole->view()->superview(), mainScreen()->view());

    auto* recorded = new ui::ViewController(mainScreen());
    // A value that is neither column, 7 here, only records the controller as current and never
    // loads its view.
    MainViewBiz::switchMenuTo(recorded, 7);
    EXPECT_FALSE(recorded->isViewLoaded());
    EXPECT_EQ(CenterListBiz::getCurrentCenterListView(), recorded);
}

TEST_F(TabletScreenTest, OpeningAFileSlidesTheOldPaneOutAndTheNewOneIn)
{
    // Guarded, so the test can see the first pane's controller released once it leaves.
    QPointer<ui::NavigationController> first = makeContents(QStringLiteral("a.txt"));
    CenterListBiz::showContentsView(first);
    settle();
    ASSERT_EQ(ContentsViewBiz::getCurrentContentsView(), first);
    ui::View* old = first->view();

    ui::NavigationController* second = makeContents(QStringLiteral("b.txt"));
    // The second pane is shown while the first rests; the checks below are at time zero, before
    // any advance.
    CenterListBiz::showContentsView(second);
    ui::View* incoming = second->view();

    // At the start.
    EXPECT_EQ(incoming->presentationFrame(), QRectF(1024, 20, 640, 748));
    // The incoming pane starts off-screen and transparent; the old pane is still at rest and
    // opaque.
    EXPECT_EQ(incoming->presentationAlpha(), 0);
    EXPECT_EQ(old->presentationFrame(), QRectF(384, 20, 640, 748));
    EXPECT_EQ(old->presentationAlpha(), 1);
    EXPECT_TRUE(ContentsViewBiz::isOpeningFile());
    EXPECT_EQ(ContentsViewBiz::getCurrentContentsView(), second);

    // The fades end first: the new pane's at 0.2 s, the old pane's at 0.35 s.
    ns::Scheduler::advance(0.1);
    // Half the new pane's 0.2-second fade has passed, so it is half opaque.
    EXPECT_NEAR(incoming->presentationAlpha(), 0.5, 0.01);
    EXPECT_GT(old->presentationAlpha(), 0.5);
    ns::Scheduler::advance(0.1);
    EXPECT_EQ(incoming->presentationAlpha(), 1);
    EXPECT_GT(old->presentationAlpha(), 0);
    EXPECT_LT(old->presentationAlpha(), 0.5);

    // Half way through the slides both are half way.
    ns::Scheduler::advance(0.05);
    // At 0.25 s both panes are half way: x 704 lies midway between 384 and 1024, and the slides
    // end at 0.5 s.
    EXPECT_NEAR(incoming->presentationFrame().x(), 704, 0.5);
    EXPECT_NEAR(old->presentationFrame().x(), 704, 0.5);
    EXPECT_TRUE(ContentsViewBiz::isOpeningFile());
    ns::Scheduler::advance(0.1);
    EXPECT_EQ(old->presentationAlpha(), 0);

    // At the end.
    ns::Scheduler::advance(0.15);
    EXPECT_EQ(incoming->presentationFrame(), QRectF(384, 20, 640, 748));
    EXPECT_EQ(old->presentationFrame(), QRectF(1024, 20, 640, 748));
    EXPECT_FALSE(ContentsViewBiz::isOpeningFile());
    // Advancing by zero runs the completion work that is due now, which takes the old view off the
    // screen.
    ns::Scheduler::advance(0);
    EXPECT_EQ(old->superview(), nullptr);
    // Delivering deferred deletes releases the old controller together with its view.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());  // released with its view
    EXPECT_EQ(incoming->superview(), mainScreen()->view());
}

TEST_F(TabletScreenTest, AShownPaneAppearsAndTheColumnShadowsStayInFront)
{
    ui::NavigationController* contents = makeContents(QStringLiteral("a.txt"));
    CenterListBiz::showContentsView(contents);

    EXPECT_EQ(contents->topViewController()->appearState(), ui::ViewController::AppearState::Appeared);
    const qsizetype pane = indexIn(contents->view());
    // After showing, both shadows lie in front of the pane, and the left shadow lies in front of
    // the right one.
    EXPECT_GT(indexIn(mainScreen()->leftShadow), pane);
    EXPECT_GT(indexIn(mainScreen()->rightShadow), pane);
    EXPECT_GT(indexIn(mainScreen()->leftShadow), indexIn(mainScreen()->rightShadow));
}

TEST_F(TabletScreenTest, HomeIsIgnoredWhileAPaneSlidesInAndWorksOnceItRests)
{
    // Builds the state Home must undo: a pushed folder, a modal recorded in StaticObjects, editing
    // on, and a pane sliding in.
    ui::ViewController* folder = new ui::ViewController;
    fileList()->pushViewController(folder, false);
    auto* modal = new ui::ViewController;
    fileList()->presentViewController(modal, false);
    state()->setStaticCurrentModalViewController(modal);
    list.editing = true;
    CenterListBiz::showContentsView(makeContents(QStringLiteral("a.txt")));

    // At 0.2 s the slide is still running and the flag is up, so Home neither calls the list nor
    // pops it.
    ns::Scheduler::advance(0.2);
    LeftMenuBiz::switchToHomeGroup();
    EXPECT_TRUE(list.calls.isEmpty());
    EXPECT_EQ(fileList()->topViewController(), folder);

    // By 0.5 s in total the slide has ended and the flag has fallen, so Home now goes through.
    ns::Scheduler::advance(0.3);
    EXPECT_FALSE(ContentsViewBiz::isOpeningFile());
    LeftMenuBiz::switchToHomeGroup();
    settle();

    // Home calls the list in this order, then pops to the root, dismisses and forgets the modal,
    // puts the list back in the centre column and ends editing.
    EXPECT_EQ(list.calls, QStringList({"reload", "edit", "didCancelSearch", "didFinishSearch", "clearSearchBar",
                                       "resignSearchBar"}));
    EXPECT_EQ(fileList()->viewControllers().size(), 1);
    EXPECT_EQ(fileList()->presentedViewController(), nullptr);
    EXPECT_EQ(state()->staticCurrentModalViewController(), nullptr);
    EXPECT_EQ(fileList()->view()->superview(), mainScreen()->viewForCenterList);
    EXPECT_FALSE(list.editing);
}

TEST_F(TabletScreenTest, FullScreenAndBack)
{
    ui::NavigationController* contents = makeContents(QStringLiteral("a.txt"));
    CenterListBiz::showContentsView(contents);
    settle();
    ui::View* pane = contents->view();

    // Going full screen raises the flag and puts the pane in front of both shadows; the pane
    // slides from x 384 to 0 over 0.3 s, so it is at 192 half way.
    ContentsViewBiz::showContentsViewToFullScreen();
    EXPECT_TRUE(ContentsViewBiz::isOpeningFile());
    EXPECT_LT(indexIn(mainScreen()->leftShadow), indexIn(pane));
    EXPECT_LT(indexIn(mainScreen()->rightShadow), indexIn(pane));
    ns::Scheduler::advance(0.15);
    EXPECT_NEAR(pane->presentationFrame().x(), 192, 0.5);
    ns::Scheduler::advance(0.15);
    EXPECT_EQ(pane->presentationFrame(), QRectF(0, 20, 1024, 748));
    EXPECT_FALSE(ContentsViewBiz::isOpeningFile());

    // Sliding back keeps the full 1024 width while moving; only at the end does the frame become
    // 640 wide at x 384, behind the shadows again.
    ContentsViewBiz::showContentsViewToBack();
    EXPECT_TRUE(ContentsViewBiz::isOpeningFile());
    ns::Scheduler::advance(0.15);
    EXPECT_NEAR(pane->presentationFrame().x(), 192, 0.5);
    EXPECT_EQ(pane->presentationFrame().width(), 1024);  // full width while it slides back
    ns::Scheduler::advance(0.13);
    EXPECT_GT(pane->presentationFrame().x(), 370);
    EXPECT_EQ(pane->presentationFrame().width(), 1024);
    ns::Scheduler::advance(0.02);
    EXPECT_EQ(pane->presentationFrame(), QRectF(384, 20, 640, 748));
    EXPECT_EQ(pane->frame(), QRectF(384, 20, 640, 748));
    EXPECT_FALSE(ContentsViewBiz::isOpeningFile());
    EXPECT_GT(indexIn(mainScreen()->leftShadow), indexIn(pane));
}

TEST_F(TabletScreenTest, AnInterruptedSlideBackStillRestsButLeavesTheFlagUp)
{
    ui::NavigationController* contents = makeContents(QStringLiteral("a.txt"));
    CenterListBiz::showContentsView(contents);
    settle();
    ContentsViewBiz::pushViewToBack(contents);
    ns::Scheduler::advance(0.1);

    // Setting the frame during the slide ends it early; the pane still comes to rest at its home
    // frame, but the flag stays up.
    contents->view()->setFrame(QRectF(300, 20, 1024, 748));  // ends the slide early
    settle();

    EXPECT_EQ(contents->view()->frame(), QRectF(384, 20, 640, 748));
    EXPECT_TRUE(ContentsViewBiz::isOpeningFile());
    // Only dismissing the contents lowers the flag that the interrupted slide left up.
    ContentsViewBiz::dismissContentsView();
    EXPECT_FALSE(ContentsViewBiz::isOpeningFile());
}

TEST_F(TabletScreenTest, TheFlagRisesEvenWithoutAController)
{
    // With a null controller, pushView still raises the flag, and neither the full-screen push nor
    // the push back lowers it.
    ContentsViewBiz::pushView(nullptr);
    EXPECT_TRUE(ContentsViewBiz::isOpeningFile());
    ContentsViewBiz::pushViewToFullScreen(nullptr);
    ContentsViewBiz::pushViewToBack(nullptr);
    settle();
    EXPECT_TRUE(ContentsViewBiz::isOpeningFile());

    ContentsViewBiz::dismissContentsView();  // nothing to dismiss: only the flag falls
    EXPECT_FALSE(ContentsViewBiz::isOpeningFile());
}

TEST_F(TabletScreenTest, DismissingThePaneSlidesItOutAndEmptiesIt)
{
    ui::NavigationController* contents = makeContents(QStringLiteral("a.txt"));
    CenterListBiz::showContentsView(contents);
    ns::Scheduler::advance(0.2);

    // Dismissing lowers the flag and clears the current contents at once; the pane's view leaves
    // the screen only after settling.
    ContentsViewBiz::dismissContentsView();

    EXPECT_FALSE(ContentsViewBiz::isOpeningFile());
    EXPECT_EQ(ContentsViewBiz::getCurrentContentsView(), nullptr);
    ui::View* pane = contents->view();
    settle();
    EXPECT_EQ(pane->superview(), nullptr);
}

TEST_F(TabletScreenTest, DismissingOnAPhoneChangesNothing)
{
    // On a phone the dismissal touches nothing: the flag stays up and the current contents stays
    // the viewer, which is also the list's top and the centre list.
    showWindow(ui::DeviceProfile::phone());
    window().setRootViewController(fileList());
    ui::ViewController* viewer = new ui::ViewController;
    fileList()->pushViewController(viewer, false);
    state()->setCurrentContentsViewController(viewer);
    ContentsViewBiz::pushView(nullptr);

    ContentsViewBiz::dismissContentsView();
    settle();

    EXPECT_TRUE(ContentsViewBiz::isOpeningFile());
    EXPECT_EQ(state()->currentContentsViewController(), viewer);
    EXPECT_EQ(ContentsViewBiz::getCurrentContentsView(), viewer);  // a phone's contents: the list's top
    EXPECT_EQ(CenterListBiz::getCurrentCenterListView(), viewer);
}

TEST_F(TabletScreenTest, SettingsFromTheMenuWhileInfoShowsReplacesIt)
{
    // Info is shown as a modal over a list with a pushed controller.
    auto* info = new ui::ViewController;
    list.infoScreens.append(info);
    auto* infoNavigation = new ui::NavigationController(info);
    fileList()->presentViewController(infoNavigation, false);
    state()->setStaticCurrentModalViewController(infoNavigation);
    fileList()->pushViewController(new ui::ViewController, false);

    // setting() replaces the info modal with a form-sheet navigation around the settings
    // controller from the menu hook, records both, and pops the list to its root.
    LeftViewBiz::setting();

    auto* wrapper = qobject_cast<ui::NavigationController*>(state()->staticCurrentModalViewController());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(fileList()->presentedViewController(), wrapper);
    EXPECT_EQ(wrapper->modalPresentationStyle(), ui::ViewController::ModalPresentationStyle::FormSheet);
    EXPECT_EQ(state()->viewControllerSetting(), wrapper->topViewController());
    EXPECT_EQ(wrapper->topViewController()->title(), QStringLiteral("Settings"));
    EXPECT_EQ(fileList()->viewControllers().size(), 1);
}

TEST_F(TabletScreenTest, InfoFromTheMenuWhileInfoShowsDoesNothing)
{
    auto* info = new ui::ViewController;
    list.infoScreens.append(info);
    auto* infoNavigation = new ui::NavigationController(info);
    fileList()->presentViewController(infoNavigation, false);
    state()->setStaticCurrentModalViewController(infoNavigation);

    // While an info screen is the current modal, info() makes no list call and leaves that modal
    // in place.
    LeftViewBiz::info();
    EXPECT_TRUE(list.calls.isEmpty());
    EXPECT_EQ(fileList()->presentedViewController(), infoNavigation);

    fileList()->dismissViewControllerAnimated(false);
    state()->setStaticCurrentModalViewController(nullptr);
    // With the modal gone and a controller pushed, info and recommend reach the hooks with the
    // stack's root controller.
    fileList()->pushViewController(new ui::ViewController, false);
    LeftViewBiz::info();
    LeftViewBiz::recommend();
    EXPECT_EQ(list.calls, QStringList({"info on root", "recommend on root"}));
}

struct OverlayCase {
    const char* name;
    bool tablet;
};

class OpeningOverlay : public TabletScreenFixture, public ::testing::WithParamInterface<OverlayCase> {
protected:
    // The overlay's host is the main screen's root view on a tablet and the window itself on a
    // phone.
    ui::View* host() { return GetParam().tablet ? static_cast<ui::View*>(mainScreen()->view()) : &window(); }
};

TEST_P(OpeningOverlay, CoversTheWholeHostTakingTouchesAndKeysUntilLifted)
{
    if (!GetParam().tablet) {
        showWindow(ui::DeviceProfile::phone());
        window().setRootViewController(fileList());
    }
    auto* field = new ui::TextField(QRectF(10, 100, 200, 30));
    // The field is inserted at index 0, behind everything else, so the overlay must lie over it.
    host()->insertSubviewAt(field, 0);

    // Freezing adds a tagged overlay the size of the host, fading to 0.5 over 0.25 s; it catches
    // touches over the field and blocks its typing.
    MainViewBiz::freezedOpeningFile();
    ui::View* overlay = host()->viewWithTag(MainViewBiz::openingOverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->superview(), host());
    EXPECT_EQ(overlay->frame(), host()->bounds());
    ns::Scheduler::advance(0.125);
    EXPECT_GT(overlay->presentationAlpha(), 0);
    EXPECT_LT(overlay->presentationAlpha(), 0.5);
    ns::Scheduler::advance(0.125);
    EXPECT_EQ(overlay->presentationAlpha(), 0.5);
    EXPECT_EQ(window().hitTest(QPointF(20, 110)), overlay);
    EXPECT_TRUE(ui::TypingBlocker::blocks(field->lineEdit()));

    MainViewBiz::unfreezedOpeningFile();
    ns::Scheduler::advance(0.1);
    // Freezing again while the lift's fade runs keeps the same overlay rather than adding a second
    // one.
    MainViewBiz::freezedOpeningFile();  // again during the fade: the overlay stays
    settle();
    EXPECT_EQ(host()->viewWithTag(MainViewBiz::openingOverlayTag), overlay);

    // After the last lift has settled the overlay is gone and the field takes typing again.
    MainViewBiz::unfreezedOpeningFile();
    settle();
    EXPECT_EQ(host()->viewWithTag(MainViewBiz::openingOverlayTag), nullptr);
    EXPECT_FALSE(ui::TypingBlocker::blocks(field->lineEdit()));
}

INSTANTIATE_TEST_SUITE_P(Hosts, OpeningOverlay,
                         ::testing::Values(OverlayCase{"TabletMainScreen", true}, OverlayCase{"PhoneWindow", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabletScreenTest, TheLoadingOverlayFreezesTheMainScreenThroughTheFreezeView)
{
    // MainViewBiz's hooks send the loading view's freezing to the main screen's freeze view; they
    // are cleared at the end so other tests see none.
    ORVALoadingView::setHooks(MainViewBiz::loadingViewHooks());
    ui::NavigationController* contents = makeContents(QStringLiteral("a.txt"));
    CenterListBiz::showContentsView(contents);
    settle();

    // The freeze view is the main screen's frontmost subview, covers all of 1024 by 768 and
    // catches a touch over the list column.
    ORVALoadingView::showLoadingView(contents->topViewController(), 1, QStringLiteral("Please wait"), QString(), 2);
    ui::View* freeze = mainScreen()->view()->subviews().last();
    EXPECT_FALSE(freeze->isHidden());
    EXPECT_EQ(freeze->frame(), QRectF(0, 0, 1024, 768));
    EXPECT_EQ(window().hitTest(QPointF(200, 300)), freeze);  // the list column is frozen too

    ORVALoadingView::removeLoadingView(contents->topViewController());
    settle();
    EXPECT_TRUE(freeze->isHidden());
    // After removal hid it, adding again shows the same view, still frontmost, rather than a new
    // one.
    MainViewBiz::addFreezeView();
    EXPECT_EQ(mainScreen()->view()->subviews().last(), freeze);  // one freeze view, shown again
    MainViewBiz::removeFreezeView();
    ORVALoadingView::setHooks(nullptr);
}

TEST_F(TabletScreenTest, APopUpIsCentredInAClearContainerOfTheScreensSize)
{
    auto* sheet = new ui::View(QRectF(0, 0, 300, 200));

    // The sheet is centred in the 1024 by 768 container: (1024 − 300) / 2 = 362 and (768 − 200) /
    // 2 = 284.
    MainViewBiz::showiPadViewController(sheet);

    ui::View* container = sheet->superview();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->superview(), mainScreen()->view());
    EXPECT_EQ(container->frame(), QRectF(0, 0, 1024, 768));
    EXPECT_EQ(sheet->frame(), QRectF(362, 284, 300, 200));
}

TEST_F(TabletScreenTest, APopUpsContainerKeepsKeysFromWhatLiesBehindButNotFromThePopUp)
{
    auto* behind = new ui::TextField(QRectF(10, 100, 200, 30));
    mainScreen()->view()->addSubview(behind);
    auto* sheet = new ui::View(QRectF(0, 0, 300, 200));
    auto* inSheet = new ui::TextField(QRectF(10, 10, 200, 30));
    sheet->addSubview(inSheet);
    behind->becomeFirstResponder();
    // "a" is typed before the pop-up exists, so it lands; "b" is typed behind the container and is
    // blocked.
    QTest::keyClicks(behind->lineEdit(), QStringLiteral("a"));

    MainViewBiz::showiPadViewController(sheet);
    behind->becomeFirstResponder();
    QTest::keyClicks(behind->lineEdit(), QStringLiteral("b"));
    inSheet->becomeFirstResponder();
    QTest::keyClicks(inSheet->lineEdit(), QStringLiteral("cd"));

    EXPECT_EQ(behind->text(), QStringLiteral("a"));
    EXPECT_EQ(inSheet->text(), QStringLiteral("cd"));
    EXPECT_TRUE(ui::TypingBlocker::blocks(behind->lineEdit()));  // shortcuts included
    EXPECT_FALSE(ui::TypingBlocker::blocks(inSheet->lineEdit()));
    // Removing the container lifts the block, so "c" reaches the field behind.
    sheet->superview()->removeFromSuperview();
    behind->becomeFirstResponder();
    QTest::keyClicks(behind->lineEdit(), QStringLiteral("c"));
    EXPECT_EQ(behind->text(), QStringLiteral("ac"));
    EXPECT_FALSE(ui::TypingBlocker::blocks(behind->lineEdit()));
}

TEST_F(TabletScreenTest, TheBackgroundPictureCanBeSwitched)
{
    const ui::Image picture = ui::Image::named(QStringLiteral("ios7_main_tab_bar"));
    // The picture goes to the fake screen's background image view, which the main-screen hook
    // hands out.
    MainViewBiz::switchBackgroundView(picture);
    EXPECT_EQ(mainScreen()->background->image(), picture);
}

TEST_F(TabletScreenTest, Screenshot)
{
    // The second pane is grabbed half way through its 0.5-second slide; only a non-empty image is
    // checked, and the file is kept for a look.
    MainViewBiz::switchMenuTo(fileList(), MainViewBiz::CenterColumn);
    CenterListBiz::showContentsView(makeContents(QStringLiteral("a.txt")));
    settle();
    CenterListBiz::showContentsView(makeContents(QStringLiteral("b.txt")));
    ns::Scheduler::advance(0.15);
    EXPECT_FALSE(grab(QStringLiteral("tablet-pane-sliding")).isEmpty());
}

} // namespace
