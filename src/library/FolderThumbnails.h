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
    // The passes under way end at their next entry and are waited for (within a bound);
    // none starts its work after this. At the app's quit, and at a test program's end.
    static void stopPasses();

    static constexpr int stopWaitMilliseconds = 3000;

    static constexpr int boxWidth = 70;
    static constexpr int boxHeight = 80;
};
