/*
 * Makes a PNG of a video frame at a caller-chosen size and seek time through ffmpegthumbnailer's C
 * functions, which are loaded with QLibrary on first use. ThumbnailerLibrary::shared builds the
 * function table once and logs a load failure; if loading fails or any symbol is missing, isLoaded
 * stays false and png returns nothing. png creates the thumbnailer and image objects and lends the
 * thumbnailer a private copy of the seek text. It then copies the generated bytes and releases
 * everything before it returns.
 */
#include "app/VideoThumbnailer.h"

#include "platform/foundation/Log.h"

#include <libffmpegthumbnailer/videothumbnailerc.h>

#include <QLibrary>

#include <vector>

namespace {

// The library's C functions, resolved once; all null when it cannot be loaded.
struct ThumbnailerLibrary {
    decltype(&video_thumbnailer_create) create = nullptr;
    decltype(&video_thumbnailer_destroy) destroy = nullptr;
    decltype(&video_thumbnailer_create_image_data) createImage = nullptr;
    decltype(&video_thumbnailer_destroy_image_data) destroyImage = nullptr;
    decltype(&video_thumbnailer_set_size) setSize = nullptr;
    decltype(&video_thumbnailer_generate_thumbnail_to_buffer) generate = nullptr;

    bool isLoaded() const { return create && destroy && createImage && destroyImage && setSize && generate; }

    // A function-local static, so load runs once; later calls get the same table, even an empty
    // one.
    static const ThumbnailerLibrary& shared()
    {
        static const ThumbnailerLibrary library = load();
        return library;
    }

private:
    template <typename Function>
    static void resolve(QLibrary& library, const char* name, Function& function)
    {
        // A symbol that is not found resolves to null, which isLoaded then reports.
        function = reinterpret_cast<Function>(library.resolve(name));
    }

    static ThumbnailerLibrary load()
    {
        // The pointers stay usable after this local QLibrary goes out of scope, because its
        // destructor does not unload the library.
        QLibrary library(QStringLiteral("ffmpegthumbnailer"), 4);
        ThumbnailerLibrary functions;
        if (!library.load()) {
            // Logged only once, since shared caches the empty table.
            NSLOG(QStringLiteral("no video pictures: %1").arg(library.errorString()));
            return functions;
        }
        resolve(library, "video_thumbnailer_create", functions.create);
        resolve(library, "video_thumbnailer_destroy", functions.destroy);
        resolve(library, "video_thumbnailer_create_image_data", functions.createImage);
        resolve(library, "video_thumbnailer_destroy_image_data", functions.destroyImage);
        resolve(library, "video_thumbnailer_set_size", functions.setSize);
        resolve(library, "video_thumbnailer_generate_thumbnail_to_buffer", functions.generate);
        return functions;
    }
};

} // namespace

std::optional<QByteArray> VideoThumbnailer::png(const std::string& videoPath, QSize size, const char* seekTime)
{
    const ThumbnailerLibrary& library = ThumbnailerLibrary::shared();
    if (!library.isLoaded())
        return std::nullopt;
    video_thumbnailer* thumbnailer = library.create();
    image_data* image = library.createImage();
    // On a partial failure the object that was created is released before returning.
    if (!thumbnailer || !image) {
        if (image)
            library.destroyImage(image);
        if (thumbnailer)
            library.destroy(thumbnailer);
        return std::nullopt;
    }
    // seekTime must be non-null and null-terminated; the copy takes its length plus one byte, so
    // "00:00:05" becomes 9 bytes including the terminator.
    std::vector<char> seek(seekTime, seekTime + std::char_traits<char>::length(seekTime) + 1);
    library.setSize(thumbnailer, size.width(), size.height());
    thumbnailer->maintain_aspect_ratio = 1;
    thumbnailer->thumbnail_image_type = Png;
    thumbnailer->seek_time = seek.data();
    std::optional<QByteArray> picture;
    // Success needs a zero result and a non-null buffer; the bytes are copied before destroyImage
    // frees that buffer.
    if (library.generate(thumbnailer, videoPath.c_str(), image) == 0 && image->image_data_ptr)
        picture = QByteArray(reinterpret_cast<const char*>(image->image_data_ptr), image->image_data_size);
    // Cleared while the vector is still alive, so the struct keeps no pointer into memory that
    // this function owns.
    thumbnailer->seek_time = nullptr;
    library.destroyImage(image);
    library.destroy(thumbnailer);
    return picture;
}
