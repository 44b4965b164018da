# Build-time checks of what the installed libraries offer.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_INCLUDES ${UCHARDET_INCLUDE_DIRS})
set(CMAKE_REQUIRED_LIBRARIES ${UCHARDET_LINK_LIBRARIES})
check_cxx_source_compiles("
#include <uchardet.h>
int main() { uchardet_t d = uchardet_new(); float c = uchardet_get_confidence(d, 0); uchardet_delete(d); return c > 0; }
" QUILMET_UCHARDET_HAS_CONFIDENCE)
unset(CMAKE_REQUIRED_INCLUDES)
unset(CMAKE_REQUIRED_LIBRARIES)
