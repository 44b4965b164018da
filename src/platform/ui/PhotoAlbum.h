#pragma once

#include <QString>

#include <functional>

namespace ui {

class Image;

// The saved-photos album. This machine has none: a saved picture is copied into the
// user's Pictures folder (through the desktop) under a free name, never over another
// picture. The completion comes on the scheduler's next turn with an error code, 0
// when the picture was saved. A picture file larger than a picture the app reads
// (Image::maximumFileSize) is no picture to save.
class PhotoAlbum {
public:
    // The Pictures folder cannot be made or written.
    static constexpr int libraryDataUnavailableError = -3310;
    // There is no picture to save: the file cannot be read or the picture is empty.
    static constexpr int invalidDataError = -3302;

    using Completion = std::function<void(int errorCode)>;

    // A copy of the picture file, byte for byte, under its own name.
    static void saveFile(const QString& path, Completion completion);
    // A picture made in the app: JPEG, or PNG when it has transparency, named after `name`.
    static void saveImage(const Image& image, const QString& name, Completion completion);

    // The same saves done at once, for a worker thread; the error code.
    static int saveFileNow(const QString& path);
    static int saveImageNow(const Image& image, const QString& name);

private:
    static int save(const QByteArray& data, const QString& fileName);
    static void finish(int errorCode, Completion completion);
};

} // namespace ui
