/*
 * Decodes HEIF pictures through libheif, which is looked up at run time on first need; its
 * functions are held as pointers in one table for the life of the process. canRead first checks
 * the cheap file-type box signature, so other pictures never load the library, and only then asks
 * libheif about the opening bytes. read repeats that check, reads the bytes into a context, takes
 * the primary picture and decodes it to interleaved RGB or RGBA. It then copies the pixels into a
 * QImage. unique_ptr wrappers, whose deleters call the loaded release functions, free the context,
 * the handle and the decoded picture on every return path.
 */
#include "platform/ui/HeifReader.h"

#include "platform/foundation/OnDemandLibrary.h"

#include <libheif/heif.h>

#include <memory>

namespace ui {

namespace {

// libheif and its codecs are loaded when a picture first looks like a HEIF file.
struct HeifCalls {
    decltype(&heif_check_filetype) checkFiletype = nullptr;
    decltype(&heif_context_alloc) contextAlloc = nullptr;
    decltype(&heif_context_free) contextFree = nullptr;
    decltype(&heif_context_read_from_memory_without_copy) readFromMemory = nullptr;
    decltype(&heif_context_get_primary_image_handle) primaryImageHandle = nullptr;
    decltype(&heif_image_handle_release) handleRelease = nullptr;
    decltype(&heif_image_handle_has_alpha_channel) hasAlphaChannel = nullptr;
    decltype(&heif_image_handle_is_premultiplied_alpha) isPremultipliedAlpha = nullptr;
    decltype(&heif_decode_image) decodeImage = nullptr;
    decltype(&heif_image_release) imageRelease = nullptr;
    decltype(&heif_image_get_plane_readonly) planeReadonly = nullptr;
    decltype(&heif_image_get_width) width = nullptr;
    decltype(&heif_image_get_height) height = nullptr;

    // Every one of the thirteen pointers must be non-null. A library lacking any of them counts as
    // missing, so canRead refuses and no later call goes through a null pointer.
    bool isComplete() const
    {
        return checkFiletype && contextAlloc && contextFree && readFromMemory && primaryImageHandle && handleRelease
            && hasAlphaChannel && isPremultipliedAlpha && decodeImage && imageRelease && planeReadonly && width
            && height;
    }
};

// Loaded once, for the life of the process; empty when the library is missing.
const HeifCalls& heif()
{
    // Both statics are built on the first call only, and the language makes that first
    // initialisation happen once even when several threads call at the same time.
    static ns::OnDemandLibrary library(QStringLiteral("heif"), 1);
    static const HeifCalls loaded = library.resolveAll<HeifCalls>(
        QStringLiteral("HEIF pictures cannot be read"), [](ns::OnDemandLibrary& found, HeifCalls& call) {
            found.resolve(call.checkFiletype, "heif_check_filetype");
            found.resolve(call.contextAlloc, "heif_context_alloc");
            found.resolve(call.contextFree, "heif_context_free");
            found.resolve(call.readFromMemory, "heif_context_read_from_memory_without_copy");
            found.resolve(call.primaryImageHandle, "heif_context_get_primary_image_handle");
            found.resolve(call.handleRelease, "heif_image_handle_release");
            found.resolve(call.hasAlphaChannel, "heif_image_handle_has_alpha_channel");
            found.resolve(call.isPremultipliedAlpha, "heif_image_handle_is_premultiplied_alpha");
            found.resolve(call.decodeImage, "heif_decode_image");
            found.resolve(call.imageRelease, "heif_image_release");
            found.resolve(call.planeReadonly, "heif_image_get_plane_readonly");
            found.resolve(call.width, "heif_image_get_width");
            found.resolve(call.height, "heif_image_get_height");
        });
    return loaded;
}

struct ContextRelease {
    // The deleters are only reached after canRead has confirmed isComplete. unique_ptr never calls
    // them for a null pointer.
    void operator()(heif_context* context) const { heif().contextFree(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const { heif().handleRelease(handle); }
};
struct ImageRelease {
    void operator()(heif_image* image) const { heif().imageRelease(image); }
};
using Context = std::unique_ptr<heif_context, ContextRelease>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;
using HeifImage = std::unique_ptr<heif_image, ImageRelease>;

// The first bytes are enough to tell the brand of the file.
constexpr int kSniffLength = 64;

// Every HEIF file opens with its file-type box; anything else need not load libheif.
bool opensWithFileTypeBox(const QByteArray& data)
{
    // A box starts with a 4-byte size followed by a 4-byte type, and the major brand takes the
    // next 4 bytes. Twelve bytes is therefore the least that can hold a file-type box.
    return data.size() >= 12 && data.mid(4, 4) == "ftyp";
}

Handle primaryHandle(heif_context* context, const QByteArray& data)
{
    // libheif reads straight from data's buffer without copying it, so data must outlive the
    // context. In read it is the caller's array, which outlives the local context.
    if (heif().readFromMemory(context, data.constData(), size_t(data.size()), nullptr).code != heif_error_Ok)
        return nullptr;
    heif_image_handle* handle = nullptr;
    if (heif().primaryImageHandle(context, &handle).code != heif_error_Ok)
        return nullptr;
    return Handle(handle);
}

QImage copyInterleaved(const heif_image* image, QImage::Format format)
{
    int stride = 0;
    // The stride can exceed width times the channel count; passing it on to QImage keeps each row
    // in step.
    const uint8_t* pixels = heif().planeReadonly(image, heif_channel_interleaved, &stride);
    const int width = heif().width(image, heif_channel_interleaved);
    const int height = heif().height(image, heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0)
        return QImage();
    // The QImage built over the plane does not own it, and the plane is freed when the decoded
    // picture is released on return. copy() makes the result hold pixels of its own.
    return QImage(pixels, width, height, stride, format).copy();
}

} // namespace

bool HeifReader::canRead(const QByteArray& data)
{
    if (!opensWithFileTypeBox(data) || !heif().isComplete())
        return false;
    const QByteArray head = data.left(kSniffLength);
    return heif().checkFiletype(reinterpret_cast<const uint8_t*>(head.constData()), int(head.size()))
        == heif_filetype_yes_supported;
}

QImage HeifReader::read(const QByteArray& data)
{
    if (!canRead(data))
        return QImage();
    // Declared before the handle, so the handle is released first and the context after it.
    const Context context(heif().contextAlloc());
    const Handle handle = primaryHandle(context.get(), data);
    if (!handle)
        return QImage();
    // The handle's alpha flag picks both the chroma that is decoded and the QImage format that
    // wraps it.
    const bool alpha = heif().hasAlphaChannel(handle.get()) != 0;
    heif_image* decoded = nullptr;
    // No options: libheif applies the file's rotation, mirroring and crop.
    if (heif().decodeImage(handle.get(), &decoded, heif_colorspace_RGB,
                           alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
            .code
        != heif_error_Ok)
        return QImage();
    const HeifImage image(decoded);
    if (!alpha)
        return copyInterleaved(image.get(), QImage::Format_RGB888);
    // When the file stores premultiplied alpha, the premultiplied format keeps Qt from multiplying
    // the colours by alpha a second time.
    return copyInterleaved(image.get(), heif().isPremultipliedAlpha(handle.get())
                                            ? QImage::Format_RGBA8888_Premultiplied
                                            : QImage::Format_RGBA8888);
}

} // namespace ui
