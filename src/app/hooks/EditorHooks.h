#pragma once

#include <QStringList>
#include <QtGlobal>

#include <functional>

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
    // The same, when nobody can be asked (the app ends, or a hand-over in the background
    // closes the editor): the side files that now hold text that is not saved.
    virtual QStringList writeUnsavedTextNow() { return {}; }
    // When an open editor holds unsaved changes, it asks its modified question (with Save
    // when `offerSave`) and runs `goOn` once they are saved or discarded: true. False,
    // and `goOn` is not run, when there is nothing to ask.
    virtual bool askBeforeGoingOn(bool /*offerSave*/, std::function<void()> /*goOn*/) { return false; }
    // The one guard of every road but the quit that takes an open editor with unsaved
    // changes away. With nothing unsaved `goOn` runs at once. Where a person can answer,
    // the editor asks its question: YES lets the changes go and runs `goOn`, NO keeps the
    // editor and runs `stay`. Where nobody can (the app is in the background), the text
    // goes to the side file and `goOn` runs; when that write fails, the editor stays and
    // says so, and `stay` runs. With no editor, `goOn` at once.
    virtual void guardUnsavedText(std::function<void()> goOn, std::function<void()> /*stay*/ = {}) { goOn(); }
    // The library moved the entry at `from` to `to` (a rename, a move, into the trash):
    // the open editors and the side files of the documents at or below it follow.
    virtual void entryMoved(const QString& /*from*/, const QString& /*to*/) {}
    // Runs `run` once the open editor has been left (at once with none open): a hand-over
    // that the user held back at the question, whose file was already taken.
    virtual void runAfterLeaving(std::function<void()> run) { run(); }
    // Whether the controller is the text editor itself, not a screen built on it.
    virtual bool isTextEditViewController(ui::ViewController* /*controller*/) { return false; }
    // The editor's undo snapshots; more than one means changes that are not saved.
    virtual qint64 numberOfSavePoints(ui::ViewController* /*editor*/) { return 0; }
    // The editor takes its operation dialog off the screen.
    virtual void removeOperationView(ui::ViewController* /*editor*/) {}
};
