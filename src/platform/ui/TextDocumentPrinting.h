#pragma once

#include <QtGlobal>

class QPagedPaintDevice;
class QPainter;
class QRectF;
class QTextDocument;

namespace ui {

// Lays a rich-text document out across the pages of a print job, page after page.
class TextDocumentPrinting {
public:
    // The document is laid out for a device of `unitsPerInch` (96 for a web page's CSS
    // pixels, 72 for the app's points), so that its sizes keep their proportions on
    // paper; the painter measures in points. Answers the pages drawn.
    static int printPages(const QTextDocument& document, QPainter& painter, QPagedPaintDevice& device,
                          const QRectF& area, qreal unitsPerInch);
};

} // namespace ui
