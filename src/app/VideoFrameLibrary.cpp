#include "app/VideoFrameLibrary.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"

#include <libffmpegthumbnailer/videothumbnailerc.h>

#include <QLibrary>

namespace {

constexpr char seekTime[] = "00:00:01";

struct ThumbnailerCalls {
    decltype(&video_thumbnailer_create) create = nullptr;
    decltype(&video_thumbnailer_destroy) destroy = nullptr;
    decltype(&video_thumbnailer_create_image_data) createImageData = nullptr;
    decltype(&video_thumbnailer_destroy_image_data) destroyImageData = nullptr;
    decltype(&video_thumbnailer_set_size) setSize = nullptr;
    decltype(&video_thumbnailer_generate_thumbnail_to_buffer) generate = nullptr;

    bool isComplete() const { return create && destroy && createImageData && destroyImageData && setSize && generate; }
};

template <typename Call>
void resolve(QLibrary& library, Call& call, const char* name)
{
    call = reinterpret_cast<Call>(library.resolve(name));
}

// Loaded once, for the life of the process; empty when the library is missing.
const ThumbnailerCalls& calls()
{
    static const ThumbnailerCalls loaded = [] {
        ThumbnailerCalls found;
        QLibrary library(QStringLiteral("ffmpegthumbnailer"), 4);
        if (!library.load()) {
            NSLOG(QStringLiteral("video thumbnails cannot be made: %1").arg(library.errorString()));
            return found;
        }
        resolve(library, found.create, "video_thumbnailer_create");
        resolve(library, found.destroy, "video_thumbnailer_destroy");
        resolve(library, found.createImageData, "video_thumbnailer_create_image_data");
        resolve(library, found.destroyImageData, "video_thumbnailer_destroy_image_data");
        resolve(library, found.setSize, "video_thumbnailer_set_size");
        resolve(library, found.generate, "video_thumbnailer_generate_thumbnail_to_buffer");
        if (!found.isComplete()) {
            NSLOG(QStringLiteral("video thumbnails cannot be made: the decoder's library lacks a call"));
            return ThumbnailerCalls();
        }
        return found;
    }();
    return loaded;
}

} // namespace

std::optional<QByteArray> VideoFrameLibrary::thumbnailPng(const QString& videoPath, int width, int height)
{
    const ThumbnailerCalls& call = calls();
    if (!call.isComplete())
        return std::nullopt;
    video_thumbnailer* thumbnailer = call.create();
    image_data* image = call.createImageData();
    std::optional<QByteArray> png;
    if (thumbnailer && image) {
        call.setSize(thumbnailer, width, height);
        thumbnailer->maintain_aspect_ratio = 1;
        thumbnailer->thumbnail_image_type = Png;
        QByteArray seek(seekTime);
        thumbnailer->seek_time = seek.data();
        const QByteArray path = ns::PathString::fileSystemPath(videoPath);
        if (call.generate(thumbnailer, path.constData(), image) == 0 && image->image_data_ptr)
            png = QByteArray(reinterpret_cast<const char*>(image->image_data_ptr), image->image_data_size);
        // The struct does not own the seek text we lent it.
        thumbnailer->seek_time = nullptr;
    }
    if (image)
        call.destroyImageData(image);
    if (thumbnailer)
        call.destroy(thumbnailer);
    return png;
}
