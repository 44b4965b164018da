/*
 * Connects the app core and the viewer to whatever text editors are open. install registers a
 * maker for new controllers and puts this hook and the front-view hook into AppHooks. Every other
 * hook walks TextEditViewController::openEditors() each time it is called, and there are two
 * patterns. Some act on every editor: the autosave write and the move. The rest hand the work to
 * the first editor that matches, or finish at once when none does. The unsaved-text guard moves
 * from one changed editor to the next by calling back into itself through AppHooks::editor().
 */
#include "editor/TextEditViewControllerHooks.h"

#include "app/hooks/AppHooks.h"
#include "editor/EditorFrontViewHooks.h"
#include "editor/SideFileRecord.h"
#include "editor/TextEditViewController.h"
#include "viewer/TextEditorHooks.h"

#include <memory>

void TextEditViewControllerHooks::install()
{
    // Each call of the registered maker builds a fresh controller.
    TextEditorHooks::registerMaker([]() -> TextEditorHooks* { return new TextEditViewController; });
    AppHooks::setEditor(std::make_unique<TextEditViewControllerHooks>());
    AppHooks::setFrontViews(std::make_unique<EditorFrontViewHooks>());
}

void TextEditViewControllerHooks::writeAutosaveNow()
{
    // The list of written paths is dropped here; only writeUnsavedTextNow returns it.
    writeUnsavedTextNow();
}

QStringList TextEditViewControllerHooks::writeUnsavedTextNow()
{
    QStringList written;
    // Empty strings mean nothing was written or kept, so one editor adds zero, one or two paths to
    // the list.
    for (TextEditViewController* editor : TextEditViewController::openEditors()) {
        const QString sideFile = editor->writeAutosaveNow();
        if (!sideFile.isEmpty())
            written.append(sideFile);
        // Text an earlier editor kept, not yet taken back, is still the user's.
        const QString kept = editor->unansweredKeptSideFile();
        if (!kept.isEmpty())
            written.append(kept);
    }
    return written;
}

bool TextEditViewControllerHooks::askBeforeGoingOn(bool offerSave, std::function<void()> goOn)
{
    // Only the first changed editor is asked. False means no editor has changes, and goOn is not
    // run here, so the caller must go on itself.
    for (TextEditViewController* editor : TextEditViewController::openEditors()) {
        if (editor->document().isChanged()) {
            editor->askBeforeGoingOn(offerSave, std::move(goOn));
            return true;
        }
    }
    return false;
}

// One changed editor after the other (one shows at a time); each answer is asked of the
// editors as they are then.
void TextEditViewControllerHooks::guardUnsavedText(std::function<void()> goOn, std::function<void()> stay)
{
    for (TextEditViewController* editor : TextEditViewController::openEditors()) {
        if (editor->document().isChanged()) {
            // stay is passed on unchanged, so a refusal at any editor ends the chain. Going on
            // calls back into the hook held by AppHooks, which scans the open editors again.
            editor->guardUnsavedText([goOn, stay] { AppHooks::editor().guardUnsavedText(goOn, stay); }, stay);
            return;
        }
    }
    // With no changed editor, goOn runs at once, before this call returns.
    goOn();
}

// Writes still running finish at the old place first, so that the record has them.
void TextEditViewControllerHooks::entryMoved(const QString& from, const QString& to)
{
    // The list is taken once, so the editors that were waited on are the same ones told about the
    // move.
    const QList<TextEditViewController*> editors = TextEditViewController::openEditors();
    for (TextEditViewController* editor : editors)
        editor->autoSaveWriter().waitForWrites();
    // The whole map returned by followMove is passed to every editor.
    const QHash<QString, QString> movedSideFiles = SideFileRecord::followMove(from, to);
    for (TextEditViewController* editor : editors)
        editor->followMove(from, to, movedSideFiles);
}

void TextEditViewControllerHooks::runAfterLeaving(std::function<void()> run)
{
    for (TextEditViewController* editor : TextEditViewController::openEditors()) {
        // Only the first editor found on its navigation stack holds back run. With none found, run
        // goes at once.
        if (editor->isOnItsNavigationStack()) {
            editor->runAfterLeaving(std::move(run));
            return;
        }
    }
    run();
}

bool TextEditViewControllerHooks::isTextEditViewController(ui::ViewController* controller)
{
    return qobject_cast<TextEditViewController*>(controller) != nullptr;
}

qint64 TextEditViewControllerHooks::numberOfSavePoints(ui::ViewController* editor)
{
    auto* textEditor = qobject_cast<TextEditViewController*>(editor);
    // A null controller or one of another class gives 0, since qobject_cast then yields null.
    return textEditor ? textEditor->document().snapshots().count() : 0;
}

void TextEditViewControllerHooks::removeOperationView(ui::ViewController* editor)
{
    // Controllers of any other class are ignored.
    if (auto* textEditor = qobject_cast<TextEditViewController*>(editor))
        textEditor->removeOperationView();
}
