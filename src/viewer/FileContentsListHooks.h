#pragma once

#include "library/ListViewerHooks.h"

// The viewer as the file list makes it, and its answer to a change of the sort order.
class FileContentsListHooks : public ListViewerHooks {
public:
    ui::ViewController* createFileContentsViewController(const DirectoryElementPtr& element,
                                                         bool isFromPhoto) override;
    void setPhotosPlaying(ui::ViewController* viewer, const DirectoryElementList& photos,
                          qint64 currentPlayingIndex) override;
    void switchSortType(ui::ViewController* viewer) override;
    DirectoryElementPtr shownElement(ui::ViewController* viewer) override;
};
