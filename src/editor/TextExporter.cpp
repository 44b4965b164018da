/*
 * Turns text into a PDF file or a picture file in the user's chosen font, size, colour and
 * background. currentLook reads these settings into a Look once, and the writers take a Look plus
 * a stop token, so a run can be cancelled without reading the settings again. For the PDF, the
 * text is split on newlines, ExportLineBreaker cuts each line into pieces that fit textWidth, and
 * the pieces are drawn down Letter-sized pages, starting new pages as needed. The PDF is built in
 * memory and written to disk only when drawing finished unstopped. The picture is a
 * WrappedTextLayout drawn at twice the scale, laid over the background with margins and encoded as
 * PNG.
 */
#include "editor/TextExporter.h"

#include "app/AppDelegateBiz.h"
#include "app/CommonFunction.h"
#include "editor/ExclusiveFile.h"
#include "editor/WrappedTextLayout.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cmath>

namespace {

// A piece drawn this low ends its page.
constexpr qint32 pageBreakY = 696;
// Font sizes below 30 get a frame on each page; program text never does.
constexpr qint32 borderlessSize = 30;
// The frame in points: 50 in from the left and top, 512 wide and 692 high.
const QRectF borderRect(50, 50, 512, 692);
constexpr qreal borderWidth = 1;
constexpr qreal phoneTextWidth = 320;
constexpr qreal tabletTextWidth = 640;
// The picture holds 2 pixels per point.
constexpr qreal pictureScale = 2;
constexpr qreal pictureSideMargin = 4;
constexpr qreal pictureTopMargin = 10;
constexpr int jpegBestQuality = 100;

// This stored name is mapped to Helvetica by userEditTextFont.
const QString systemFontName = QStringLiteral("IOS System");
const QString fontKey = QStringLiteral("editTextFont");
const QString defaultFontName = QStringLiteral("ArialHebrew");
const QString defaultTheme = QStringLiteral("icon_u_upgradeTextBg");
constexpr qint64 programFontSize = 14;
constexpr qint32 narrowPdfWidth = 450;

// An empty array means the encoding failed, so callers test isEmpty.
QByteArray encoded(const QImage& picture, const char* format, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format, quality))
        return {};
    return data;
}

} // namespace

QString TextExporter::userEditTextFont()
{
    const QString name = CommonFunction::userEditTextFont();
    // Only an exact match of the system-font name is mapped; any other name passes through
    // unchanged.
    return name == systemFontName ? QStringLiteral("Helvetica") : name;
}

qint64 TextExporter::userEditTextSize()
{
    return CommonFunction::userEditTextSize();
}

// Black stands in for white, which would not show on the page.
QColor TextExporter::userEditPDFColor()
{
    const QColor colour = CommonFunction::useDefaultsTextColorForKey();
    // Only pure white is swapped; other light colours stay.
    return colour == QColor(Qt::white) ? QColor(Qt::black) : colour;
}

QString TextExporter::userEditTextTheme()
{
    const QVariant theme = ns::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("editTextTheme"));
    // With no stored value, the default theme's name is used.
    return theme.isValid() ? theme.toString() : defaultTheme;
}

QByteArray TextExporter::userEditTextFontChar()
{
    const QVariant font = ns::UserDefaults::standardUserDefaults().objectForKey(fontKey);
    const QString name = font.isValid() ? font.toString() : defaultFontName;
    // Any character above 0x7F yields an empty array; otherwise the name's Latin-1 bytes are
    // returned. For example, "Arial" gives 5 bytes.
    for (const QChar character : name) {
        if (character.unicode() > 0x7f)
            return {};
    }
    return name.toLatin1();
}

QColor TextExporter::userEditTextColor()
{
    return CommonFunction::userEditTextColor();
}

qreal TextExporter::heightOfText(const QString& text, qreal width, qreal originalHeight, const QFont& font,
                                 qreal lineSpace)
{
    const ExportLineBreaker breaker{QFontMetricsF(font)};
    qint64 pieces = 0;
    // Each pass cuts one piece and moves past it. An empty text gives 0 pieces, and the qMax keeps
    // the extra height at zero.
    for (qsizetype position = 0; position < text.size(); ++pieces)
        position += breaker.pieceLength(text, position, width);
    // For example, 3 pieces with an original height of 20 and a line space of 18 give 20 + 18 × 2
    // = 56.
    return originalHeight + lineSpace * qreal(qMax<qint64>(0, pieces - 1));
}

qint32 TextExporter::pdfWidthWithUserFont()
{
    return userEditTextFont() == QLatin1String("Georgia-Bold") ? narrowPdfWidth : textWidth;
}

bool TextExporter::isItalicFont()
{
    // The raw stored name is checked here, before any Helvetica mapping.
    return CommonFunction::userEditTextFont().contains(QLatin1String("Italic"));
}

QFont TextExporter::exportFont(bool editProgram)
{
    // Program text always uses the 14-point system font, whatever the user set.
    if (editProgram)
        return ui::FontRegistry::systemFont(programFontSize);
    const qint64 size = userEditTextSize();
    return ui::FontRegistry::fontWithName(userEditTextFont(), size).value_or(ui::FontRegistry::systemFont(size));
}

TextExporter::Look TextExporter::currentLook(bool editProgram)
{
    // Program text also ignores the user's theme and uses the default background.
    return Look{exportFont(editProgram),
                qint32(userEditTextSize()),
                userEditPDFColor(),
                CommonFunction::userEditTextColor(),
                ui::Image::named(editProgram ? defaultTheme : userEditTextTheme()),
                pictureTextWidth(),
                editProgram};
}

// The PDF.

// Letter pages without margins, drawn in points.
void TextExporter::setUpDocument(QPdfWriter& writer)
{
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(pageWidth, pageHeight), QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Point));
    // At 72 units per inch, one painter unit is one point, matching the page size and every y in
    // this class.
    writer.setResolution(72);
    writer.setTitle(QStringLiteral("My PDF File"));
    writer.setCreator(QStringLiteral("Orvane"));
}

bool TextExporter::createPdf(const QString& text, const QString& savePath, bool editProgram)
{
    return createPdf(text, savePath, currentLook(editProgram));
}

bool TextExporter::createPdf(const QString& text, const QString& savePath, const Look& look, std::stop_token stop)
{
    // The inner scope ends the writer and painter before the buffer's bytes go to the file.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpDocument(writer);
        QPainter painter;
        // If the painter cannot begin, nothing is written and the result is false.
        if (!painter.begin(&writer))
            return false;
        painter.setFont(look.font);
        const QFontMetricsF metrics(look.font, &writer);
        PdfContext context{writer,        painter,      metrics, ExportLineBreaker(metrics), look.fontSize,
                           look.pdfColor, stop,         look.editProgram};
        beginPage(context);
        qint32 y = textTop;
        // An empty line draws nothing and returns its y unchanged, so it still advances one line.
        // Each line starts fontSize plus lineGap below where the last piece of the previous line
        // was drawn.
        for (const QStringView line : QStringView(text).split(u'\n')) {
            if (stop.stop_requested())
                break;
            y = context.fontSize + plaintextatwith(textLeft, textWidth, line.toString(), y, context) + lineGap;
        }
        // A stopped run returns false and writes no file, even if the painter ended cleanly.
        if (!painter.end() || stop.stop_requested())
            return false;
    }
    // The result is whatever ExclusiveFile::create returns.
    return ExclusiveFile::create(savePath, pdf);
}

// Small sizes get a frame around the text.
void TextExporter::beginPage(PdfContext& context)
{
    if (context.fontSize < borderlessSize && !context.editProgram) {
        // A one-point black line around the rectangle, filled as a ring: Qt's PDF
        // engine writes a pen of width 1 as a hairline.
        QPainterPath ring;
        // The outer and inner rectangles lie half a point outside and inside the frame. The path's
        // default odd-even fill paints only the band between them: a ring one point wide centred
        // on the frame's edge.
        ring.addRect(borderRect.adjusted(-borderWidth / 2, -borderWidth / 2, borderWidth / 2, borderWidth / 2));
        ring.addRect(borderRect.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2));
        context.painter.fillPath(ring, Qt::black);
    }
    // The pen is set on every page start, after the ring is filled, so text takes the chosen
    // colour.
    context.painter.setPen(context.color);
}

void TextExporter::startNewPage(PdfContext& context)
{
    context.writer.newPage();
    beginPage(context);
}

// A piece that would hang below the page's edge (after a run of empty lines, or in a
// large size) goes to the top of the next page rather than being cut off.
qint32 TextExporter::plaintextatwith(qint32 x, qint32 width, const QString& text, qint32 y, PdfContext& context)
{
    qint32 currentY = y;
    qsizetype position = 0;
    while (position < text.size() && !context.stop.stop_requested()) {
        const qsizetype length = context.breaker.pieceLength(text, position, width);
        // The first piece of a line goes at the given y; each later piece goes one line lower,
        // fontSize plus lineGap down.
        qint32 pieceY = position == 0 ? currentY : currentY + context.fontSize + lineGap;
        // A piece whose bottom would pass pageHeight moves to textTop on a new page before it is
        // drawn.
        if (pieceY + context.fontSize > pageHeight) {
            startNewPage(context);
            pieceY = textTop;
        }
        printToPdfWithString(text.mid(position, length), context, QPointF(x, pieceY));
        // After a page break here, the next piece or line comes one line below textTop, not at
        // textTop itself.
        if (pieceY >= pageBreakY) {
            startNewPage(context);
            currentY = textTop;
        } else {
            currentY = pieceY;
        }
        position += length;
    }
    return currentY;
}

void TextExporter::printToPdfWithString(const QString& piece, PdfContext& context, const QPointF& point)
{
    // The y passed in is the piece's top; adding the ascent gives the baseline that drawText
    // expects.
    context.painter.drawText(QPointF(point.x(), point.y() + context.metrics.ascent()), piece);
}

// The picture.

qreal TextExporter::pictureTextWidth()
{
    return AppDelegateBiz::isRunningOniPhone() ? phoneTextWidth : tabletTextWidth;
}

bool TextExporter::exportImage(const QString& path, const QString& content, bool editProgram)
{
    const PictureResult result = writePicture(path, content, currentLook(editProgram));
    // Too tall and not written both return false; only too tall also posts the notification.
    if (result == PictureResult::TooTall)
        tellPictureTooTall();
    return result == PictureResult::Written;
}

void TextExporter::tellPictureTooTall()
{
    ns::NotificationCenter::defaultCenter().postNotificationName(exportImageSizeTooBigNotification);
}

TextExporter::PictureResult TextExporter::writePicture(const QString& path, const QString& content, const Look& look)
{
    const std::optional<QImage> text = pictureOfText(content, look.pictureWidth, look);
    if (!text)
        return PictureResult::TooTall;
    // An empty text gives a null image, so the canvas is only the margins: 8 by 20.
    const QSizeF textSize = text->isNull() ? QSizeF(0, 0) : text->deviceIndependentSize();
    // For example, a text 300 by 100 points gives a canvas of 308 by 120.
    const QRectF canvas(0, 0, textSize.width() + 2 * pictureSideMargin, textSize.height() + 2 * pictureTopMargin);
    const QImage picture =
        addImage(look.background, *text, canvas, QRectF(QPointF(pictureSideMargin, pictureTopMargin), textSize));
    const QByteArray data = encodedPicture(picture);
    return !data.isEmpty() && ExclusiveFile::create(path, data) ? PictureResult::Written : PictureResult::NotWritten;
}

// PNG, whatever the file's extension says; JPEG only when PNG gives nothing.
QByteArray TextExporter::encodedPicture(const QImage& picture)
{
    const QByteArray png = encoded(picture, "PNG", -1);
    return png.isEmpty() ? encoded(picture, "JPEG", jpegBestQuality) : png;
}

std::optional<QImage> TextExporter::imageFromText(const QString& text, qreal width, bool editProgram)
{
    std::optional<QImage> image = pictureOfText(text, width, currentLook(editProgram));
    if (!image)
        tellPictureTooTall();
    return image;
}

std::optional<QImage> TextExporter::pictureOfText(const QString& text, qreal width, const Look& look)
{
    const WrappedTextLayout layout(text, look.font, width, maximumPictureHeight);
    // A layout taller than maximumPictureHeight gives nullopt, which callers report as too tall.
    if (layout.isTallerThanLimit())
        return std::nullopt;
    // Zero height returns a null image rather than nullopt, and writePicture then treats it as
    // empty.
    if (layout.size().height() <= 0)
        return QImage();
    // Lines of nothing but breaks are still as tall as they are.
    const QSize pixels(qMax(1, int(std::ceil(layout.size().width() * pictureScale))),
                       int(std::ceil(layout.size().height() * pictureScale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // With the ratio at 2, the layout draws in points, and deviceIndependentSize returns the size
    // in points.
    image.setDevicePixelRatio(pictureScale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(look.pictureColor);
    layout.draw(painter, QPointF());
    return image;
}

QImage TextExporter::addImage(const ui::Image& first, const QImage& second, const QRectF& rect1, const QRectF& rect2)
{
    QImage canvas(QSize(int(std::ceil(rect1.width())), int(std::ceil(rect1.height()))), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The background is stretched over the whole canvas; the text is drawn into rect2 only when
    // there is text.
    first.draw(painter, QRectF(QPointF(), rect1.size()));
    if (!second.isNull())
        painter.drawImage(rect2, second);
    return canvas;
}
