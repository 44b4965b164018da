/*
 * Keeps the one global bar appearance in a function-local static, starting as the opaque default.
 * The title font falls back to the bold 17-point system font when none was set.
 */
#include "platform/ui/NavigationBarAppearance.h"

#include "platform/ui/FontRegistry.h"
#include "platform/ui/NavigationBar.h"

namespace ui {

namespace {

NavigationBarAppearance& storedGlobal()
{
    static NavigationBarAppearance appearance = NavigationBarAppearance::opaqueBackground();
    return appearance;
}

} // namespace

NavigationBarAppearance NavigationBarAppearance::opaqueBackground()
{
    return NavigationBarAppearance();
}

QFont NavigationBarAppearance::titleFont() const
{
    return titleFont_ ? *titleFont_ : FontRegistry::boldSystemFont(17);
}

const NavigationBarAppearance& NavigationBarAppearance::global()
{
    return storedGlobal();
}

void NavigationBarAppearance::setGlobal(const NavigationBarAppearance& appearance)
{
    storedGlobal() = appearance;
    // The new value is stored first so that every bar reads it through global() while it rebuilds.
    NavigationBar::refreshAll();
}

} // namespace ui
