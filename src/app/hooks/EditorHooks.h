#pragma once

// What the core asks of the editor; the stand-in has no editor open.
class EditorHooks {
public:
    virtual ~EditorHooks() = default;

    // An open editor with unsaved changes writes its autosave side file now, before the
    // screens it lives in are closed.
    virtual void writeAutosaveNow() {}
};
