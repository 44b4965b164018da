#include "app/LeftViewBiz.h"

void LeftViewBiz::setting() {}

void LeftViewBiz::info() {}

void LeftViewBiz::recommend() {}
