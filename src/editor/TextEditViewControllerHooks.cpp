#include "editor/TextEditViewControllerHooks.h"

#include "app/hooks/AppHooks.h"
#include "editor/EditorFrontViewHooks.h"
#include "editor/TextEditViewController.h"
#include "viewer/TextEditorHooks.h"

#include <memory>

void TextEditViewControllerHooks::install()
{
    TextEditorHooks::registerMaker([]() -> TextEditorHooks* { return new TextEditViewController; });
    AppHooks::setEditor(std::make_unique<TextEditViewControllerHooks>());
    AppHooks::setFrontViews(std::make_unique<EditorFrontViewHooks>());
}

void TextEditViewControllerHooks::writeAutosaveNow()
{
    writeUnsavedTextNow();
}

QStringList TextEditViewControllerHooks::writeUnsavedTextNow()
{
    QStringList written;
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
    for (TextEditViewController* editor : TextEditViewController::openEditors()) {
        if (editor->document().isChanged()) {
            editor->askBeforeGoingOn(offerSave, std::move(goOn));
            return true;
        }
    }
    return false;
}

bool TextEditViewControllerHooks::isTextEditViewController(ui::ViewController* controller)
{
    return qobject_cast<TextEditViewController*>(controller) != nullptr;
}

qint64 TextEditViewControllerHooks::numberOfSavePoints(ui::ViewController* editor)
{
    auto* textEditor = qobject_cast<TextEditViewController*>(editor);
    return textEditor ? textEditor->document().snapshots().count() : 0;
}

void TextEditViewControllerHooks::removeOperationView(ui::ViewController* editor)
{
    if (auto* textEditor = qobject_cast<TextEditViewController*>(editor))
        textEditor->removeOperationView();
}
