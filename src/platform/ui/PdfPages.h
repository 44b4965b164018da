#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

class QAbstractScrollArea;
class QString;
class QWidget;

namespace ui {

// The pages of one PDF file, read by Qt PDF in a module of its own that is loaded when
// the first PDF opens (PdfLibrary): a start does not load and link it. Main thread only.
class PdfPages {
public:
    virtual ~PdfPages() = default;

    virtual int pageCount() const = 0;
    virtual QSizeF pagePointSize(int index) const = 0;
    // The page drawn into that many pixels.
    virtual QImage render(int index, const QSize& pixels) const = 0;
    // A view of every page one under the other, fitted to its width and scrolling;
    // parent owns it, and it must go before these pages.
    virtual QAbstractScrollArea* makeView(QWidget* parent) = 0;
};

// How the module hands out a file's pages: nullptr when the file is not a PDF that has
// a page.
using PdfPagesOpener = PdfPages* (*)(const QString& path);

} // namespace ui
