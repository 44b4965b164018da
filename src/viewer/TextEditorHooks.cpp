/*
 * Keeps one process-wide maker, replaced by each registration; make calls it for a fresh editor,
 * or answers nullptr while none is registered.
 */
#include "viewer/TextEditorHooks.h"

namespace {

TextEditorHooks::Maker& storedMaker()
{
    static TextEditorHooks::Maker maker;
    return maker;
}

} // namespace

void TextEditorHooks::registerMaker(Maker maker)
{
    storedMaker() = std::move(maker);
}

bool TextEditorHooks::hasMaker()
{
    return bool(storedMaker());
}

TextEditorHooks* TextEditorHooks::make()
{
    return storedMaker() ? storedMaker()() : nullptr;
}
