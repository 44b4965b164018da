#pragma once

#include <QString>

namespace ui {
class ViewController;
}

// The file list as an editor sees it: the list to reload after a save and to go back to
// on close. The viewer gives it at the hand-over, so the editor asks nothing of the list
// or of the app-wide state itself.
class TextEditorFileList {
public:
    virtual ~TextEditorFileList() = default;

    // The file list that appeared last; nil when there is none.
    virtual ui::ViewController* currentList() const = 0;
    virtual void reloadFolderContents(ui::ViewController* list) = 0;
    // The list marks the row of the file with that name.
    virtual void highlightSpeciaCell(ui::ViewController* list, const QString& fileName) = 0;
};
