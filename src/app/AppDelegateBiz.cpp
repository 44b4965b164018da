/*
 * Static helpers for the whole app: they find the running AppDelegate, tell phone from tablet,
 * build navigation controllers in the settings-bar style, size the file list's table, test the
 * interface language, the system version and source-file names, and close the front views recorded
 * in StaticObjects. They keep no state of their own. Everything they read or clear lives in
 * StaticObjects, AppHooks or the platform's DeviceProfile.
 */
#include "app/AppDelegateBiz.h"

#include "app/AppDelegate.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenGeometry.h"

#include <QStringList>

using Geometry = ui::ScreenGeometry;

AppDelegate* AppDelegateBiz::shareAppDelegate()
{
    // dynamic_cast gives null both when the application has no delegate and when its delegate is
    // not an AppDelegate.
    return dynamic_cast<AppDelegate*>(ui::Application::shared().delegate());
}

bool AppDelegateBiz::isRunningOniPhone()
{
    return ui::DeviceProfile::current().isPhone();
}

ui::NavigationController* AppDelegateBiz::navigationOnSettingsBar(ui::ViewController* controller)
{
    // Both public builders end here, so a change to the bar's picture or tint reaches the contents
    // pane, the file list and the modal screens alike.
    auto* navigation = new ui::NavigationController(controller);
    navigation->navigationBar()->setBackgroundImage(ui::Image::named(QStringLiteral("ios7_pad_settings_nav")));
    navigation->navigationBar()->setTintColor(Qt::white);
    return navigation;
}

ui::NavigationController* AppDelegateBiz::initNavigationControllerWithRootViewControler(ui::ViewController* controller)
{
    return navigationOnSettingsBar(controller);
}

ui::NavigationController* AppDelegateBiz::customNavigation(ui::ViewController* controller)
{
    return navigationOnSettingsBar(controller);
}

QRectF AppDelegateBiz::newFrameForCenterViewOfTable(bool hasToolBar)
{
    const QRectF screen = ui::DeviceProfile::current().bounds();
    // On a tablet the table keeps the list column's fixed width whatever the screen's width.
    const qreal width = isRunningOniPhone() ? screen.width() : Geometry::tabletListColumnWidth;
    const qreal height = screen.height() - Geometry::navigationBarHeight - (hasToolBar ? Geometry::toolBarHeight : 0);
    return QRectF(0, 0, width, height);
}

bool AppDelegateBiz::isCN()
{
    // The string table's text for "LanguageType" is compared with one fixed value. A table without
    // that key gives back the key itself, so the answer is false.
    return localizationStringWithKey(QStringLiteral("LanguageType")) == QStringLiteral("中文");
}

bool AppDelegateBiz::isVersionIOS6()
{
    // section(0, 1) keeps the first two dot-separated parts, so "17.2.1" becomes 17.2 (true) and
    // "5.1.1" becomes 5.1 (false). A version that does not parse gives 0, which is false.
    return ui::DeviceProfile::current().systemVersion().section(QLatin1Char('.'), 0, 1).toFloat() >= 6;
}

bool AppDelegateBiz::isEditingProgram(const QString& fileName)
{
    static const QStringList programExtensions = {QStringLiteral("m"),   QStringLiteral("java"), QStringLiteral("jav"),
                                                  QStringLiteral("c"),   QStringLiteral("h"),    QStringLiteral("html"),
                                                  QStringLiteral("htm")};
    // section(-1) of a name with no dot is the whole name, so "Makefile" is tested as it stands.
    // The match is case-sensitive, so "main.C" is not a program.
    const QString extension = fileName.section(QLatin1Char('.'), -1);
    return programExtensions.contains(extension, Qt::CaseSensitive);
}

void AppDelegateBiz::dismissFrontViews()
{
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    FrontViewHooks& hooks = AppHooks::frontViews();
    // Each front view is closed without animation and its slot is set to null, so a second call
    // finds nothing left to close. The popover also takes the theme bar down with it.
    if (ui::ViewController* page = state->staticStatisticsPage()) {
        hooks.dismissStatisticsPage(page);
        state->setStaticStatisticsPage(nullptr);
    }
    if (ui::DocumentInteraction* openIn = state->staticOpenin()) {
        openIn->dismissPreviewAnimated(false);
        openIn->dismissMenuAnimated(false);
        state->setStaticOpenin(nullptr);
    }
    if (ui::ActivitySheet* sharing = state->staticSharing()) {
        sharing->dismissViewControllerAnimated(false);
        state->setStaticSharing(nullptr);
    }
    if (QObject* popover = state->staticPopover()) {
        hooks.dismissPopover(popover);
        hooks.hideThemeBar();
        state->setStaticPopover(nullptr);
    }
    if (ui::ViewController* compose = state->staticCompose()) {
        compose->dismissViewControllerAnimated(false);
        state->setStaticCompose(nullptr);
    }
    // The desktop's print dialog is closed before any other code runs: only forget it.
    if (state->staticPrint())
        state->setStaticPrint(nullptr);
    if (ui::ViewController* encoding = state->staticEncoding()) {
        encoding->dismissViewControllerAnimated(false);
        state->setStaticEncoding(nullptr);
    }
}
