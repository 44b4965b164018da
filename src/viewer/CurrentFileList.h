#pragma once

#include "viewer/TextEditorFileList.h"

// The viewer's file list for an editor: whichever list appeared last when asked, reached
// through the file list's own hooks.
class CurrentFileList : public TextEditorFileList {
public:
    ui::ViewController* currentList() const override;
    void reloadFolderContents(ui::ViewController* list) override;
    void highlightSpeciaCell(ui::ViewController* list, const QString& fileName) override;
};
