#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;

namespace ui {

// A picture: a raster image or a vector (SVG) drawing, drawn at any size. A missing or
// unreadable picture is a null image, which draws nothing; it never fails otherwise.
class Image {
public:
    Image() = default;
    explicit Image(const QImage& image);

    // The app's own picture "resources/images/<name>.png", else "<name>.svg"; a name that
    // already ends in ".png", ".jpg" or ".svg" is taken as it is. Null when there is none.
    static Image named(const QString& name);
    // A picture file anywhere (PNG, JPEG, SVG and what Qt's image plug-ins read).
    static Image fromFile(const QString& path);
    static Image fromData(const QByteArray& data);

    bool isNull() const;
    QSizeF size() const;  // in points

    void draw(QPainter& painter, const QRectF& target) const;
    // The picture as pixels of the given size (its own size when the size is empty).
    QImage toImage(const QSize& size = QSize()) const;

    bool operator==(const Image& other) const { return data_ == other.data_; }
    bool operator!=(const Image& other) const { return data_ != other.data_; }

private:
    struct Data;
    explicit Image(std::shared_ptr<const Data> data);

    std::shared_ptr<const Data> data_;
};

} // namespace ui
