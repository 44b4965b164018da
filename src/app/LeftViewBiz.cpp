/*
 * Runs the menu column's Settings, Info and Recommend actions against the file list's navigation
 * stack and the shared StaticObjects record of the current modal screen. Each action first returns
 * the list to its root without animation, so what it presents or pushes sits on a known top
 * controller.
 */
#include "app/LeftViewBiz.h"

#include "app/AppDelegateBiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "platform/ui/NavigationController.h"

namespace {

void dismissModalAtOnce()
{
    if (ui::ViewController* modal = StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController())
        modal->dismissViewControllerAnimated(false);
}

// The file list back at its root, at once; its top controller.
ui::ViewController* listAtRoot()
{
    ui::NavigationController* list = AppHooks::fileList().shareListViewController();
    list->popToRootViewControllerAnimated(false);
    return list->topViewController();
}

bool isInfoPresented()
{
    // Counts as Info only when the modal is a navigation controller whose top is an Info screen;
    // no modal, or a modal of another kind, gives false.
    auto* modal = qobject_cast<ui::NavigationController*>(
        StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController());
    return modal && AppHooks::infoScreen().isInfoScreen(modal->topViewController());
}

} // namespace

void LeftViewBiz::setting()
{
    dismissModalAtOnce();
    listAtRoot();
    ui::ViewController* settings = AppHooks::menuScreens().createSettingsViewController();
    // With no settings controller nothing is presented, though the modal has already been closed
    // and the list reset by then.
    if (!settings)
        return;
    ui::NavigationController* wrapper = AppDelegateBiz::customNavigation(settings);
    wrapper->setModalPresentationStyle(ui::ViewController::ModalPresentationStyle::FormSheet);
    AppHooks::fileList().shareListViewController()->presentViewController(wrapper, true);
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    // Recording the wrapper as the current modal lets dismissModalAtOnce and
    // MainViewBiz::switchToHome close it later.
    state->setStaticCurrentModalViewController(wrapper);
    state->setViewControllerSetting(settings);
}

void LeftViewBiz::info()
{
    if (isInfoPresented())
        return;
    dismissModalAtOnce();
    AppHooks::fileList().info(listAtRoot());
}

void LeftViewBiz::recommend()
{
    AppHooks::fileList().recommend(listAtRoot());
}
