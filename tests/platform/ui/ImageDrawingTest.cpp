#include "UiTestSupport.h"

#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

namespace {

// Round edges and thin lines, so that a drawing off by a part of a pixel shows.
const QByteArray drawing = QByteArrayLiteral(
    "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='40'>"
    "<circle cx='20' cy='20' r='13' fill='#c02020'/>"
    "<line x1='0' y1='31.5' x2='60' y2='31.5' stroke='#2040c0' stroke-width='1'/>"
    "<line x1='44.5' y1='0' x2='44.5' y2='40' stroke='#20a040' stroke-width='1'/></svg>");

constexpr QSize canvasSize(120, 90);

QImage canvas()
{
    QImage image(canvasSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage drawnByImage(const ui::Image& picture, const QRectF& target, const QTransform& transform)
{
    QImage image = canvas();
    QPainter painter(&image);
    painter.setTransform(transform);
    picture.draw(painter, target);
    return image;
}

QImage drawnBySvg(const QRectF& target, const QTransform& transform)
{
    QImage image = canvas();
    QPainter painter(&image);
    painter.setTransform(transform);
    QSvgRenderer(drawing).render(&painter, target);
    return image;
}

struct PlacementCase {
    const char* name;
    QRectF target;
    QTransform transform;
};

// A picture drawn from what was kept looks as the SVG drawn there, at whole pixels, at
// parts of a pixel (a picture centred on a half pixel), after a move and under a scale;
// one picture drawn at each place in turn, so that each drawing follows another.
TEST(ImageDrawingTest, AnSvgLooksTheSameWhereverItIsDrawn)
{
    const ui::Image picture = ui::Image::fromData(drawing);
    ASSERT_FALSE(picture.isNull());
    const PlacementCase cases[] = {
        {"whole pixels", QRectF(10, 20, 60, 40), QTransform()},
        {"half a pixel down", QRectF(10, -0.5, 60, 40), QTransform()},
        {"parts of a pixel", QRectF(3.25, 7.75, 60, 40), QTransform()},
        {"a fractional size", QRectF(5, 5, 60.5, 40.25), QTransform()},
        {"moved by the painter", QRectF(0, 0, 60, 40), QTransform::fromTranslate(30.5, 12.5)},
        {"under a scale", QRectF(2, 2, 60, 40), QTransform::fromScale(1.5, 1.5)},
        {"whole pixels again", QRectF(10, 20, 60, 40), QTransform()},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(largestDifference(drawnByImage(picture, c.target, c.transform), drawnBySvg(c.target, c.transform)), 3);
    }
}

} // namespace
