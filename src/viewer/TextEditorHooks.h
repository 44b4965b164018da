#pragma once

#include "viewer/TextEditorHandOver.h"

#include <functional>

namespace ui {
class ViewController;
}

// How the viewer reaches an editor. The editor comes later in the build order, so it
// registers a maker at start-up; until then there is no editor and the viewer offers
// no hand-over.
class TextEditorHooks {
public:
    using Maker = std::function<TextEditorHooks*()>;

    virtual ~TextEditorHooks() = default;

    // The editor's controller, to push onto the viewer's navigation controller; nothing
    // owns it until it is pushed. The hooks live as long as this controller (they are
    // the controller, or belong to it), so an editor that is never pushed is dropped by
    // deleting its controller.
    virtual ui::ViewController* viewController() = 0;

    // The file to edit, given once before the editor shows.
    virtual void handOver(const TextEditorHandOver& handOver) = 0;

    static void registerMaker(Maker maker);
    static bool hasMaker();
    // A new editor, or nullptr when none is registered.
    static TextEditorHooks* make();
};
