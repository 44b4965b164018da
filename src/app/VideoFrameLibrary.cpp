/*
 * Makes a PNG thumbnail of a video through ffmpegthumbnailer's C interface, whose functions are
 * resolved at run time rather than linked. calls() loads the library on first use and fills a
 * table of six function pointers. thumbnailPng checks that the table is complete, then creates a
 * thumbnailer and an image buffer. It sets the size, aspect keeping, PNG output and the seek time,
 * generates into the buffer and copies the bytes out before it destroys both objects.
 */
#include "app/VideoFrameLibrary.h"

#include "platform/foundation/OnDemandLibrary.h"
#include "platform/foundation/PathString.h"

#include <libffmpegthumbnailer/videothumbnailerc.h>

namespace {

// Copied into a buffer local to each call, since the thumbnailer struct keeps only a pointer to
// it.
constexpr char seekTime[] = "00:00:01";

struct ThumbnailerCalls {
    decltype(&video_thumbnailer_create) create = nullptr;
    decltype(&video_thumbnailer_destroy) destroy = nullptr;
    decltype(&video_thumbnailer_create_image_data) createImageData = nullptr;
    decltype(&video_thumbnailer_destroy_image_data) destroyImageData = nullptr;
    decltype(&video_thumbnailer_set_size) setSize = nullptr;
    decltype(&video_thumbnailer_generate_thumbnail_to_buffer) generate = nullptr;

    // All six must resolve; if any is null, thumbnailPng returns nothing.
    bool isComplete() const { return create && destroy && createImageData && destroyImageData && setSize && generate; }
};

// Loaded once, for the life of the process; empty when the library is missing.
const ThumbnailerCalls& calls()
{
    // Both statics are built on the first call and reused afterwards, so a failed load is not
    // retried for the life of the process.
    static ns::OnDemandLibrary library(QStringLiteral("ffmpegthumbnailer"), 4);
    static const ThumbnailerCalls loaded = library.resolveAll<ThumbnailerCalls>(
        QStringLiteral("video thumbnails cannot be made"), [](ns::OnDemandLibrary& found, ThumbnailerCalls& call) {
            found.resolve(call.create, "video_thumbnailer_create");
            found.resolve(call.destroy, "video_thumbnailer_destroy");
            found.resolve(call.createImageData, "video_thumbnailer_create_image_data");
            found.resolve(call.destroyImageData, "video_thumbnailer_destroy_image_data");
            found.resolve(call.setSize, "video_thumbnailer_set_size");
            found.resolve(call.generate, "video_thumbnailer_generate_thumbnail_to_buffer");
        });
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
    // If either creation fails, generation is skipped, but whichever object was created is still
    // destroyed below.
    if (thumbnailer && image) {
        call.setSize(thumbnailer, width, height);
        thumbnailer->maintain_aspect_ratio = 1;
        thumbnailer->thumbnail_image_type = Png;
        QByteArray seek(seekTime);
        thumbnailer->seek_time = seek.data();
        const QByteArray path = ns::PathString::fileSystemPath(videoPath);
        // Success needs both a zero result and a non-null buffer; the bytes are copied because the
        // buffer is freed with the image below.
        if (call.generate(thumbnailer, path.constData(), image) == 0 && image->image_data_ptr)
            png = QByteArray(reinterpret_cast<const char*>(image->image_data_ptr), image->image_data_size);
        // The struct does not own the seek text we lent it.
        thumbnailer->seek_time = nullptr;
    }
    // The image and then the thumbnailer are released on every path, including a failed generate.
    if (image)
        call.destroyImageData(image);
    if (thumbnailer)
        call.destroy(thumbnailer);
    return png;
}
