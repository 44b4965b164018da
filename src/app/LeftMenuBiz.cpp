#include "app/LeftMenuBiz.h"

#include "app/hooks/AppHooks.h"

void LeftMenuBiz::switchToHomeGroup()
{
    AppHooks::mainScreen().switchToHome();
}
