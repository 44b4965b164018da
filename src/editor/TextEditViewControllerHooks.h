#pragma once

#include "app/hooks/EditorHooks.h"

// The editor as the core and the viewer reach it: the maker of the viewer's hand-over,
// the editor test, its snapshot count, and the autosave written at once for the editor
// that is open.
class TextEditViewControllerHooks : public EditorHooks {
public:
    // Registers the editor with the viewer and the core; before start-up.
    static void install();

    void writeAutosaveNow() override;
    QStringList writeUnsavedTextNow() override;
    bool askBeforeGoingOn(bool offerSave, std::function<void()> goOn) override;
    void guardUnsavedText(std::function<void()> goOn, std::function<void()> stay = {}) override;
    void entryMoved(const QString& from, const QString& to) override;
    void runAfterLeaving(std::function<void()> run) override;
    bool isTextEditViewController(ui::ViewController* controller) override;
    qint64 numberOfSavePoints(ui::ViewController* editor) override;
    void removeOperationView(ui::ViewController* editor) override;
};
