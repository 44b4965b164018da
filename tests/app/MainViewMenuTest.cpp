/*
 * Clicks each button of the menu column and checks, through the recording hooks, what happens to
 * the file list. Home pops the list to its root and reloads it, but does nothing while a file is
 * opening. Recommend and Info go to the root. Settings presents a form sheet, and List changes
 * nothing. Most tests start from launchInAFolder, so there is a second controller to pop back
 * from.
 */
#include "MainViewFixture.h"

#include "app/CenterListBiz.h"
#include "app/ContentsViewBiz.h"
#include "app/StaticObjects.h"
#include "app/ViewForLeftMenu.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

using Entry = ViewForLeftMenu::Entry;

// The menu column over a file list one folder deep.
class MainViewMenuTest : public MainViewTest {
protected:
    // Clears calls after the push, so only calls that the tap causes remain.
    ViewForLeftMenu* launchInAFolder()
    {
        ViewForLeftMenu* menu = launch().viewForLeftMenu();
        list()->pushViewController(new ui::ViewController, false);
        fileList->calls.clear();
        return menu;
    }

    ui::NavigationController* list() { return app.delegate().navigationController(); }
    // Advances the test scheduler by 5 so that scheduled work, such as animations, finishes before
    // the checks.
    static void settle() { ns::Scheduler::advance(5); }
};

// What the screen shows: every view below the window with its place and look.
QStringList viewTree(ui::View* view, const QString& indent = QString())
{
    // One line per view: the indent, the class name, x,y, width x height, hidden and alpha.
    // Subviews follow their parent one space deeper, in subview order, so two trees are equal only
    // when order, frames, visibility and alpha all match.
    QStringList lines{QStringLiteral("%1%2 %3,%4 %5x%6 hidden %7 alpha %8")
                          .arg(indent, QString::fromLatin1(view->metaObject()->className()))
                          .arg(view->frame().x())
                          .arg(view->frame().y())
                          .arg(view->frame().width())
                          .arg(view->frame().height())
                          .arg(view->isHidden())
                          .arg(view->alpha())};
    for (ui::View* subview : view->subviews())
        lines += viewTree(subview, indent + QLatin1Char(' '));
    return lines;
}

// top starts at 0, so even the first button must start below y = 0, and each later button must
// start strictly lower than the one before.
TEST_F(MainViewMenuTest, TheColumnHasItsFiveButtonsOneUnderTheOther)
{
    ViewForLeftMenu* menu = launch().viewForLeftMenu();
    qreal top = 0;
    for (const Entry entry : {Entry::Home, Entry::List, Entry::Recommend, Entry::Settings, Entry::Info}) {
        ui::Button* button = menu->buttonForEntry(entry);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->frame().size(), QSizeF(64, 64));
        EXPECT_GT(button->frame().top(), top);
        EXPECT_FALSE(button->currentImage().isNull());
        top = button->frame().top();
    }
}

// After the tap and settle, only the root remains, and both the reload and the cancelled search
// were made on it.
TEST_F(MainViewMenuTest, HomeTakesTheListBackToItsRootAndReloadsIt)
{
    ViewForLeftMenu* menu = launchInAFolder();
    tap(menu->buttonForEntry(Entry::Home));
    settle();
    EXPECT_EQ(list()->viewControllers().size(), 1);
    EXPECT_TRUE(fileList->calls.contains(QStringLiteral("reload on root"))) << fileList->calls.join(u',').toStdString();
    EXPECT_TRUE(fileList->calls.contains(QStringLiteral("didCancelSearch on root")));
}

// showContentsView starts opening a file, and while that lasts the tap records nothing and pops
// nothing.
TEST_F(MainViewMenuTest, HomeDoesNothingWhileAFileSlidesIntoThePane)
{
    ViewForLeftMenu* menu = launchInAFolder();
    CenterListBiz::showContentsView(new ui::ViewController);
    ASSERT_TRUE(ContentsViewBiz::isOpeningFile());
    tap(menu->buttonForEntry(Entry::Home));
    EXPECT_TRUE(fileList->calls.isEmpty());
    settle();
    EXPECT_EQ(list()->viewControllers().size(), 2);

    // After the settle, the same tap reaches the list at once, without another settle.
    tap(menu->buttonForEntry(Entry::Home));
    EXPECT_TRUE(fileList->calls.contains(QStringLiteral("reload on root")));
}

TEST_F(MainViewMenuTest, RecommendAndInfoAskTheListsRoot)
{
    // Each pass calls launchInAFolder again, and its clear keeps the previous pass's call out of
    // the exact comparison.
    for (const auto& [entry, call] : {std::pair{Entry::Recommend, "recommend on root"}, std::pair{Entry::Info, "info on root"}}) {
        SCOPED_TRACE(call);
        ViewForLeftMenu* menu = launchInAFolder();
        tap(menu->buttonForEntry(entry));
        // The call goes to the root, and the list is popped back to it without a settle.
        EXPECT_EQ(fileList->calls, QStringList{QString::fromLatin1(call)});
        EXPECT_EQ(list()->viewControllers().size(), 1);
    }
}

// The settings controller made by the menu-screens hook must be the shared settings controller and
// the top of a form-sheet navigation controller presented from the list.
TEST_F(MainViewMenuTest, SettingsShowAsAFormSheetOverTheList)
{
    ViewForLeftMenu* menu = launchInAFolder();
    tap(menu->buttonForEntry(Entry::Settings));
    settle();
    ASSERT_NE(fileList->settings, nullptr);
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    EXPECT_EQ(state->viewControllerSetting(), fileList->settings);
    auto* sheet = qobject_cast<ui::NavigationController*>(state->staticCurrentModalViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->topViewController(), fileList->settings);
    EXPECT_EQ(sheet->modalPresentationStyle(), ui::ViewController::ModalPresentationStyle::FormSheet);
    EXPECT_EQ(list()->presentedViewController(), sheet);
}

// Any change to any view's frame, visibility or alpha under the window fails this comparison.
TEST_F(MainViewMenuTest, ListChangesNothing)
{
    ViewForLeftMenu* menu = launchInAFolder();
    const QStringList before = viewTree(&window());
    tap(menu->buttonForEntry(Entry::List));
    settle();
    EXPECT_EQ(viewTree(&window()), before);
    EXPECT_TRUE(fileList->calls.isEmpty());
    EXPECT_EQ(list()->viewControllers().size(), 2);
}

} // namespace
