#pragma once

#include "app/DirectoryElement.h"
#include "encoding/DecodedFile.h"
#include "viewer/TextEditorFileList.h"

#include <QPointF>
#include <QString>

#include <memory>

// Everything the viewer gives an editor, at once: the file, its decoded text with what
// its save needs, and where and how the viewer showed it.
struct TextEditorHandOver {
    QString filePath;
    DirectoryElementPtr element;
    DecodedFile file;
    qint32 editFileType = 0;     // the viewer's colouring of the file
    QPointF startPoint;           // the viewer's scroll position
    bool isNewLoadText = false;   // the text was decoded for the editor, not taken from the viewer
    bool isFullScreen = false;
    bool isFullScreen4iPad = false;
    std::shared_ptr<TextEditorFileList> fileList;  // the list to reload and go back to; none when nil
};
