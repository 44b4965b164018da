#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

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

// A background without a see-through pixel, over a canvas of another colour.
const QByteArray opaqueDrawing = QByteArrayLiteral(
    "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='40'>"
    "<rect width='60' height='40' fill='#f4ecd8'/>"
    "<line x1='0' y1='20.5' x2='60' y2='20.5' stroke='#a0b8e0' stroke-width='1'/></svg>");

QImage drawnByImage(const ui::Image& picture, const QRectF& target, const QTransform& transform, qreal opacity = 1)
{
    QImage image = canvas();
    QPainter painter(&image);
    painter.setTransform(transform);
    painter.setOpacity(opacity);
    picture.draw(painter, target);
    return image;
}

QImage drawnBySvg(const QRectF& target, const QTransform& transform, const QByteArray& svg = drawing)
{
    QImage image = canvas();
    QPainter painter(&image);
    painter.setTransform(transform);
    QSvgRenderer(svg).render(&painter, target);
    return image;
}

// The SVG drawn whole on a clear picture, which is then drawn faded: a fade of the whole
// picture, not of each of its shapes.
QImage drawnBySvgFaded(const QRectF& target, const QByteArray& svg, qreal opacity)
{
    QImage picture(canvasSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter onPicture(&picture);
        QSvgRenderer(svg).render(&onPicture, target);
    }
    QImage image = canvas();
    QPainter painter(&image);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, picture);
    return image;
}

int largestDifference(const QImage& one, const QImage& other)
{
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return largest;
}

struct PlacementCase {
    const char* name;
    QRectF target;
    QTransform transform;
    qreal opacity = 1;
};

// Each case's picture drawn from what was kept against the SVG drawn there; one picture
// drawn at each place in turn, so that each drawing follows another.
void expectLooksAsTheSvg(const QByteArray& svg, std::initializer_list<PlacementCase> cases)
{
    const ui::Image picture = ui::Image::fromData(svg);
    ASSERT_FALSE(picture.isNull());
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage expected =
            c.opacity < 1 ? drawnBySvgFaded(c.target, svg, c.opacity) : drawnBySvg(c.target, c.transform, svg);
        EXPECT_LE(largestDifference(drawnByImage(picture, c.target, c.transform, c.opacity), expected), 3);
    }
}

// At whole pixels, at parts of a pixel (a picture centred on a half pixel), after a move
// and under a scale.
TEST(ImageDrawingTest, AnSvgLooksTheSameWhereverItIsDrawn)
{
    expectLooksAsTheSvg(drawing, {
                                     {"whole pixels", QRectF(10, 20, 60, 40), QTransform()},
                                     {"half a pixel down", QRectF(10, -0.5, 60, 40), QTransform()},
                                     {"parts of a pixel", QRectF(3.25, 7.75, 60, 40), QTransform()},
                                     {"a fractional size", QRectF(5, 5, 60.5, 40.25), QTransform()},
                                     {"moved by the painter", QRectF(0, 0, 60, 40), QTransform::fromTranslate(30.5, 12.5)},
                                     {"under a scale", QRectF(2, 2, 60, 40), QTransform::fromScale(1.5, 1.5)},
                                     {"whole pixels again", QRectF(10, 20, 60, 40), QTransform()},
                                 });
}

// A picture that covers all it is drawn on is copied, not blended: it must still look
// as the SVG, let the canvas through its edges when it starts within a pixel, and fade
// with the painter.
TEST(ImageDrawingTest, AnOpaqueSvgLooksTheSameAtEdgesAndWhenFaded)
{
    expectLooksAsTheSvg(opaqueDrawing, {
                                           {"whole pixels", QRectF(10, 20, 60, 40), QTransform()},
                                           {"half a pixel right", QRectF(10.5, 20, 60, 40), QTransform()},
                                           {"faded", QRectF(10, 20, 60, 40), QTransform(), 0.4},
                                           {"whole pixels once more", QRectF(10, 20, 60, 40), QTransform()},
                                       });
}

struct FillCase {
    const char* name;
    QRectF frame;
};

// A picture that fills its view by overflowing it starts on a whole pixel, a part of a
// pixel away from its centred place: it must still cover all the view, with nothing of
// what lies beneath showing through at any edge.
TEST(ImageDrawingTest, AnAspectFilledPictureCoversItsViewToEveryEdge)
{
    const ui::Image picture = ui::Image::fromData(opaqueDrawing);
    const FillCase cases[] = {
        {"overflowing sideways by an odd pixel count", QRectF(0, 0, 41, 40)},
        {"overflowing downwards by an odd pixel count", QRectF(0, 0, 90, 49)},
        {"on a part of a pixel", QRectF(0.5, 0.25, 33, 47)},
        {"overflowing by less than a pixel", QRectF(0, 0, 61, 40)},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::View holder(QRectF(0, 0, 100, 100));
        auto* view = new ui::ImageView(c.frame);
        holder.addSubview(view);
        view->setImage(picture);
        view->setContentMode(ui::ImageView::ContentMode::ScaleAspectFill);
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        ASSERT_EQ(image.size(), c.frame.size().toSize());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                ASSERT_GT(qGreen(pixel), 175) << "the canvas shows at " << x << "," << y;
            }
        }
    }
}

} // namespace
