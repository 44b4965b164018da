#pragma once

#include "app/DirectoryElement.h"

#include <QImage>

class QThreadPool;

// The thumbnails of a listing's pictures and videos, reduced to 70 x 80 and upright.
// Runs off the main thread: an entry's thumbnail is its one field guarded against a
// concurrent read, and nothing else of an entry is written here.
class FolderThumbnails {
public:
    // Stores a thumbnail into every picture and video of the entries that has none;
    // an entry whose thumbnail cannot be made keeps none, and the others still get theirs.
    static void storeInto(const DirectoryElementList& elements);
    // A null image when none can be made (or the entry is neither picture nor video).
    static QImage thumbnailFor(const DirectoryElement& element);
    // The passes run here, apart from the pool that lists folders, so a slow picture
    // never holds up a refresh.
    static QThreadPool& pool();

    static constexpr int boxWidth = 70;
    static constexpr int boxHeight = 80;
};
