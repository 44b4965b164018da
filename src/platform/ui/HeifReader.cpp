#include "platform/ui/HeifReader.h"

#include <libheif/heif.h>

#include <memory>

namespace ui {

namespace {

struct ContextRelease {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
using Context = std::unique_ptr<heif_context, ContextRelease>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;
using HeifImage = std::unique_ptr<heif_image, ImageRelease>;

// The first bytes are enough to tell the brand of the file.
constexpr int kSniffLength = 64;

Handle primaryHandle(heif_context* context, const QByteArray& data)
{
    if (heif_context_read_from_memory_without_copy(context, data.constData(), size_t(data.size()), nullptr).code
        != heif_error_Ok)
        return nullptr;
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(context, &handle).code != heif_error_Ok)
        return nullptr;
    return Handle(handle);
}

QImage copyInterleaved(const heif_image* image, QImage::Format format)
{
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0)
        return QImage();
    return QImage(pixels, width, height, stride, format).copy();
}

} // namespace

bool HeifReader::canRead(const QByteArray& data)
{
    const QByteArray head = data.left(kSniffLength);
    return heif_check_filetype(reinterpret_cast<const uint8_t*>(head.constData()), int(head.size()))
        == heif_filetype_yes_supported;
}

QImage HeifReader::read(const QByteArray& data)
{
    if (!canRead(data))
        return QImage();
    const Context context(heif_context_alloc());
    const Handle handle = primaryHandle(context.get(), data);
    if (!handle)
        return QImage();
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    heif_image* decoded = nullptr;
    // No options: libheif applies the file's rotation, mirroring and crop.
    if (heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
            .code
        != heif_error_Ok)
        return QImage();
    const HeifImage image(decoded);
    if (!alpha)
        return copyInterleaved(image.get(), QImage::Format_RGB888);
    return copyInterleaved(image.get(), heif_image_handle_is_premultiplied_alpha(handle.get())
                                            ? QImage::Format_RGBA8888_Premultiplied
                                            : QImage::Format_RGBA8888);
}

} // namespace ui
