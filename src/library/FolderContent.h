#pragma once

#include "app/DirectoryElement.h"

#include <QString>

// The listing of one folder for the zip job.
class FolderContent {
public:
    FolderContent();

    DirectoryElementList contents;
    QString currentFolder;  // the folder's own name
    QString parentFolder;   // the folder that holds it, relative to the library root
    DirectoryElementList contentsOfOringal;

    // Appends to both lists.
    void add(const DirectoryElementPtr& element);
    // Removes the first entry equal to the element (same name and path) from both lists.
    void remove(const DirectoryElement& element);
    // The ticked entries of `contents`, in order.
    DirectoryElementList getSelected() const;
    // Ticks or clears every entry of `contents`.
    void setSelectStatus(bool selected);
};
