/*
 * Keeps the process-wide viewer hooks in one static slot: current() fills an empty slot with a
 * default ListViewerHooks, and setCurrent() replaces whatever is there.
 */
#include "library/ListViewerHooks.h"

namespace {

std::unique_ptr<ListViewerHooks>& registered()
{
    static std::unique_ptr<ListViewerHooks> hooks;
    return hooks;
}

} // namespace

ListViewerHooks& ListViewerHooks::current()
{
    if (!registered())
        registered() = std::make_unique<ListViewerHooks>();
    return *registered();
}

void ListViewerHooks::setCurrent(std::unique_ptr<ListViewerHooks> hooks)
{
    registered() = std::move(hooks);
}
