#pragma once

#include "editor/ExportLineBreaker.h"
#include "platform/ui/Image.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <stop_token>

class QPainter;
class QPdfWriter;

// Turns the editor's text into a file beside the edited document, drawn in the font,
// size and colour the user chose for the editor: a PDF of Letter-size pages, or a
// picture of the whole text on the editor's background picture. Both are made in
// memory and written whole as a new file at the name's own bytes, never over an
// existing one: a failed write (a full disk) leaves nothing behind. What the preferences
// say is read on the main thread into a Look; the drawing and writing from a Look run on
// any thread.
class TextExporter {
public:
    static inline const QString exportImageSizeTooBigNotification = QStringLiteral("ExportImageSizeTooBigNotification");

    static constexpr qreal pageWidth = 612;
    static constexpr qreal pageHeight = 792;
    static constexpr qint32 textLeft = 60;
    static constexpr qint32 textTop = 60;
    static constexpr qint32 textWidth = 480;
    static constexpr qint32 lineGap = 3;
    static constexpr qreal maximumPictureHeight = 10000;

    // The editor's preferences as the export draws them.
    struct Look {
        QFont font;
        qint32 fontSize = 0;
        QColor pdfColor;
        QColor pictureColor;
        ui::Image background;
        qreal pictureWidth = 0;
        bool editProgram = false;
    };

    // The PDF being drawn: its pages, the painter on them, the export font's metrics and
    // the cutting of its lines.
    struct PdfContext {
        QPdfWriter& writer;
        QPainter& painter;
        QFontMetricsF metrics;
        ExportLineBreaker breaker;
        qint32 fontSize;
        QColor color;
        std::stop_token stop;
        bool editProgram = false;
    };

    enum class PictureResult { Written, TooTall, NotWritten };

    // What the preferences say now; the program flag draws in the system font of 14
    // points, without the border, on the default background picture. Main thread.
    static Look currentLook(bool editProgram = false);

    // Writes the text as a PDF to the path; false when nothing was written (a stop
    // asked for meanwhile writes nothing either).
    [[nodiscard]] static bool createPdf(const QString& text, const QString& savePath, bool editProgram = false);
    [[nodiscard]] static bool createPdf(const QString& text, const QString& savePath, const Look& look,
                                        std::stop_token stop = {});
    // Draws one line from y on, cut into pieces of the width and broken across pages;
    // answers the y of its last piece.
    static qint32 plaintextatwith(qint32 x, qint32 width, const QString& text, qint32 y, PdfContext& context);
    // One piece with its top-left corner at the point.
    static void printToPdfWithString(const QString& piece, PdfContext& context, const QPointF& point);

    // Writes the picture of the text to the path; false when the text is too tall (the
    // notification says so) or nothing was written. Main thread.
    [[nodiscard]] static bool exportImage(const QString& path, const QString& content, bool editProgram = false);
    // The same without the notification, on any thread.
    [[nodiscard]] static PictureResult writePicture(const QString& path, const QString& content, const Look& look);
    // Posted where the picture was refused. Main thread.
    static void tellPictureTooTall();
    // The text drawn in the editor's colour, as wide as its widest line, at the screen's
    // scale: nothing when it would be taller than the limit (the notification is
    // posted), a null image for an empty text. Main thread.
    static std::optional<QImage> imageFromText(const QString& text, qreal width, bool editProgram = false);
    // The same in the look's font and colour, without the notification.
    static std::optional<QImage> pictureOfText(const QString& text, qreal width, const Look& look);
    // A canvas of the first rectangle's size with the first picture stretched over it
    // and the second drawn into the second rectangle (a null second draws nothing).
    static QImage addImage(const ui::Image& first, const QImage& second, const QRectF& rect1, const QRectF& rect2);

    // The editor's preferences as the export reads them.
    static QString userEditTextFont();
    static qint64 userEditTextSize();
    static QColor userEditPDFColor();
    // "editTextTheme" as stored, an empty name too; the default picture only when absent.
    static QString userEditTextTheme();
    // "editTextFont" as stored, in ASCII (empty when it is not ASCII).
    static QByteArray userEditTextFontChar();
    // The colour named by "editTextColor", black for no name of the table.
    static QColor userEditTextColor();
    static QFont exportFont(bool editProgram = false);
    // The starting height plus the line space for every piece after the first that the
    // PDF's line breaking cuts the text into at the width.
    static qreal heightOfText(const QString& text, qreal width, qreal originalHeight, const QFont& font,
                              qreal lineSpace);
    // The text width of a page for the chosen font: narrower for the wide bold Georgia.
    static qint32 pdfWidthWithUserFont();
    static bool isItalicFont();

private:
    static void setUpDocument(QPdfWriter& writer);
    static void beginPage(PdfContext& context);
    static void startNewPage(PdfContext& context);
    static QByteArray encodedPicture(const QImage& picture);
    static qreal pictureTextWidth();
};
