/*
 * Keeps two lists of one folder's entries and adds and removes in step on both. Selection reads
 * and writes only contents.
 */
#include "library/FolderContent.h"

namespace {

constexpr qsizetype initialCapacity = 10;

// Compares with isEqualTo, not by pointer, and stops at the first match, so any later duplicates
// stay in the list.
void removeFirstEqual(DirectoryElementList& list, const DirectoryElement& element)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i)->isEqualTo(element)) {
            list.removeAt(i);
            return;
        }
    }
}

} // namespace

FolderContent::FolderContent()
{
    contents.reserve(initialCapacity);
    contentsOfOringal.reserve(initialCapacity);
}

void FolderContent::add(const DirectoryElementPtr& element)
{
    contents.append(element);
    contentsOfOringal.append(element);
}

void FolderContent::remove(const DirectoryElement& element)
{
    removeFirstEqual(contents, element);
    removeFirstEqual(contentsOfOringal, element);
}

DirectoryElementList FolderContent::getSelected() const
{
    return selectedElements(contents);
}

void FolderContent::setSelectStatus(bool selected)
{
    for (const DirectoryElementPtr& element : contents)
        element->selected = selected;
}
