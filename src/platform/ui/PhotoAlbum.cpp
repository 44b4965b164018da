#include "platform/ui/PhotoAlbum.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Image.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace ui {

namespace {

constexpr int jpegQuality = 95;

QByteArray encoded(const QImage& picture, bool transparent)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const bool saved = transparent ? picture.save(&buffer, "PNG") : picture.save(&buffer, "JPEG", jpegQuality);
    return saved ? data : QByteArray();
}

} // namespace

void PhotoAlbum::saveFile(const QString& path, Completion completion)
{
    const QByteArray data = ns::RegularFile::readAll(path).value_or(QByteArray());
    save(data, ns::PathString::displayName(ns::PathString::lastPathComponent(path)), std::move(completion));
}

void PhotoAlbum::saveImage(const Image& image, const QString& name, Completion completion)
{
    const QImage picture = image.toImage();
    const bool transparent = picture.hasAlphaChannel();
    const QByteArray data = picture.isNull() ? QByteArray() : encoded(picture, transparent);
    const QString base = QFileInfo(name).completeBaseName().isEmpty() ? QStringLiteral("Picture") : QFileInfo(name).completeBaseName();
    save(data, base + (transparent ? QStringLiteral(".png") : QStringLiteral(".jpg")), std::move(completion));
}

void PhotoAlbum::save(const QByteArray& data, const QString& fileName, Completion completion)
{
    if (data.isEmpty()) {
        finish(invalidDataError, std::move(completion));
        return;
    }
    const bool saved = !Desktop::current().saveToPictures(data, fileName).isEmpty();
    finish(saved ? 0 : libraryDataUnavailableError, std::move(completion));
}

void PhotoAlbum::finish(int errorCode, Completion completion)
{
    if (!completion)
        return;
    ns::Scheduler::performAfterDelay(0, [errorCode, completion] { completion(errorCode); });
}

} // namespace ui
