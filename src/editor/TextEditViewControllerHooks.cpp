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

bool TextEditViewControllerHooks::askBeforeHandOver(std::function<void()> handOver)
{
    for (TextEditViewController* editor : TextEditViewController::openEditors()) {
        if (editor->document().isChanged()) {
            editor->askBeforeGoingOn(false, std::move(handOver), TextEditViewController::IfKept::WaitForLeaving);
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
