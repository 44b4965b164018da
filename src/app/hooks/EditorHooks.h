#pragma once

#include <QtGlobal>

namespace ui {
class ViewController;
}

// What the core asks of the editor; the stand-in has no editor open.
class EditorHooks {
public:
    virtual ~EditorHooks() = default;

    // An open editor with unsaved changes writes its autosave side file now, before the
    // screens it lives in are closed.
    virtual void writeAutosaveNow() {}
    // Whether the controller is the text editor itself, not a screen built on it.
    virtual bool isTextEditViewController(ui::ViewController* /*controller*/) { return false; }
    // The editor's undo snapshots; more than one means changes that are not saved.
    virtual qint64 numberOfSavePoints(ui::ViewController* /*editor*/) { return 0; }
    // The editor takes its operation dialog off the screen.
    virtual void removeOperationView(ui::ViewController* /*editor*/) {}
};
