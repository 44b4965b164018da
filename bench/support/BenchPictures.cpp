#include "support/BenchPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

QByteArray BenchPictures::bandedJpeg(int width, int height, int bandStep)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QLinearGradient(0, 0, width, height));
    for (int band = 0; band < width; band += bandStep)
        painter.fillRect(band, 0, bandStep / 2, height, QColor::fromHsv(band % 360, 200, 200));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return jpeg;
}
