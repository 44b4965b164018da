/*
 * Keeps the chosen desktop in a function-local static pointer and falls back to one SystemDesktop
 * built on the first call of current().
 */
#include "platform/ui/Desktop.h"

#include "platform/ui/SystemDesktop.h"

namespace ui {

namespace {

Desktop*& storedDesktop()
{
    static Desktop* desktop = nullptr;
    return desktop;
}

} // namespace

Desktop& Desktop::current()
{
    static SystemDesktop system;
    Desktop* desktop = storedDesktop();
    return desktop ? *desktop : system;
}

void Desktop::setCurrent(Desktop* desktop)
{
    storedDesktop() = desktop;
}

} // namespace ui
