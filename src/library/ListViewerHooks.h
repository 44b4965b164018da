#pragma once

#include "app/DirectoryElement.h"

#include <memory>

namespace ui {
class ViewController;
}

// What the file list asks of the viewer, which registers its own before start-up.
// Until it does, no viewer is made and a tapped file opens nothing. Main thread only.
class ListViewerHooks {
public:
    virtual ~ListViewerHooks() = default;

    static ListViewerHooks& current();
    // Nil puts the stand-in back.
    static void setCurrent(std::unique_ptr<ListViewerHooks> hooks);

    // A new viewer of the entry, or nil.
    virtual ui::ViewController* createFileContentsViewController(const DirectoryElementPtr& /*element*/,
                                                                 bool /*isFromPhoto*/)
    {
        return nullptr;
    }
    // The slideshow a picture opens in: the folder's pictures and the tapped one's index.
    virtual void setPhotosPlaying(ui::ViewController* /*viewer*/, const DirectoryElementList& /*photos*/,
                                  qint64 /*currentPlayingIndex*/)
    {
    }
    // The sort order changed while the viewer shows.
    virtual void switchSortType(ui::ViewController* /*viewer*/) {}
    // The entry the viewer shows, or nil.
    virtual DirectoryElementPtr shownElement(ui::ViewController* /*viewer*/) { return nullptr; }
};
