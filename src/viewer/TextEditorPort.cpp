/*
 * Keeps one process-wide maker, replaced by each registration; make calls it for a fresh editor,
 * or answers nullptr while none is registered.
 */
#include "viewer/TextEditorPort.h"

namespace {

TextEditorPort::Maker& storedMaker()
{
    static TextEditorPort::Maker maker;
    return maker;
}

} // namespace

void TextEditorPort::registerMaker(Maker maker)
{
    storedMaker() = std::move(maker);
}

bool TextEditorPort::hasMaker()
{
    return bool(storedMaker());
}

TextEditorPort* TextEditorPort::make()
{
    return storedMaker() ? storedMaker()() : nullptr;
}
