#include "library/FolderContent.h"

namespace {

constexpr qsizetype initialCapacity = 10;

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
