#include "app/RightMenuBiz.h"

void RightMenuBiz::showThemeBarView() {}
