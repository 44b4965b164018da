#include "platform/ui/Image.h"

#include "platform/foundation/Bundle.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace ui {

struct Image::Data {
    QImage raster;
    QByteArray svg;
    QSizeF size;
};

namespace {

bool looksLikeSvg(const QByteArray& data)
{
    const QByteArray head = data.left(512);
    return head.contains("<svg") || (head.contains("<?xml") && data.contains("<svg"));
}

QStringList candidatesFor(const QString& name)
{
    static const QStringList knownSuffixes{QStringLiteral(".png"), QStringLiteral(".jpg"),
                                           QStringLiteral(".svg")};
    for (const QString& suffix : knownSuffixes) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return {QStringLiteral("images/") + name};
    }
    return {QStringLiteral("images/%1.png").arg(name), QStringLiteral("images/%1.svg").arg(name)};
}

} // namespace

Image::Image(const QImage& image)
{
    if (!image.isNull())
        data_ = std::make_shared<const Data>(Data{image, {}, QSizeF(image.size())});
}

Image::Image(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

Image Image::named(const QString& name)
{
    static QHash<QString, Image> cache;
    if (name.isEmpty())
        return Image();
    const auto cached = cache.constFind(name);
    if (cached != cache.constEnd())
        return *cached;
    Image image;
    for (const QString& candidate : candidatesFor(name)) {
        const QString path = ns::Bundle::resourcePath(candidate);
        if (!path.isEmpty() && !(image = fromFile(path)).isNull())
            break;
    }
    cache.insert(name, image);
    return image;
}

Image Image::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Image();
    return fromData(file.readAll());
}

Image Image::fromData(const QByteArray& data)
{
    if (looksLikeSvg(data)) {
        QSvgRenderer renderer(data);
        if (!renderer.isValid())
            return Image();
        return Image(std::make_shared<const Data>(Data{{}, data, QSizeF(renderer.defaultSize())}));
    }
    return Image(QImage::fromData(data));
}

bool Image::isNull() const
{
    return !data_;
}

QSizeF Image::size() const
{
    return data_ ? data_->size : QSizeF();
}

void Image::draw(QPainter& painter, const QRectF& target) const
{
    if (!data_ || target.isEmpty())
        return;
    if (!data_->svg.isEmpty()) {
        QSvgRenderer renderer(data_->svg);
        renderer.render(&painter, target);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, data_->raster);
    painter.restore();
}

QImage Image::toImage(const QSize& size) const
{
    if (!data_)
        return QImage();
    const QSize pixels = size.isEmpty() ? data_->size.toSize() : size;
    if (data_->svg.isEmpty() && pixels == data_->raster.size())
        return data_->raster;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

} // namespace ui
