#pragma once

#include "app/DirectoryElement.h"

#include <QtGlobal>

// The photos a slideshow shows: the folder's pictures in list order and the index of
// the one on screen, which the slideshow keeps in step.
class DMPhotosPlaying {
public:
    qint32 playingType() const { return playingType_; }
    void setPlayingType(qint32 type) { playingType_ = type; }
    qint64 currentPlayingIndex() const { return currentPlayingIndex_; }
    void setCurrentPlayingIndex(qint64 index) { currentPlayingIndex_ = index; }
    const DirectoryElementList& arrayOfPhotos() const { return arrayOfPhotos_; }
    void setArrayOfPhotos(const DirectoryElementList& photos) { arrayOfPhotos_ = photos; }
    qint64 count() const { return qint64(arrayOfPhotos_.size()); }

private:
    qint32 playingType_ = 0;
    qint64 currentPlayingIndex_ = 0;
    DirectoryElementList arrayOfPhotos_;
};
