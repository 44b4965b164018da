#include "platform/ui/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace ui {

// The library makes its configuration once; a second caller meanwhile makes its own and
// keeps whichever was first, so a race costs time but is safe.
FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

} // namespace ui
