/*
 * Wraps a QPdfDocument loaded from a path, answers page counts, sizes and renders from it, and
 * builds a multi-page viewer on it. The exported function hands out an instance only when the file
 * loaded with at least one page.
 */
#include "platform/ui/pdf/QtPdfPages.h"

#include <QPdfView>

#include <memory>

namespace ui {

// document_ is declared before loadError_, so it exists when load() runs in loadError_'s
// initialiser.
QtPdfPages::QtPdfPages(const QString& path) : loadError_(document_.load(path)) {}

bool QtPdfPages::hasPages() const
{
    return loadError_ == QPdfDocument::Error::None && document_.pageCount() > 0;
}

int QtPdfPages::pageCount() const
{
    return document_.pageCount();
}

QSizeF QtPdfPages::pagePointSize(int index) const
{
    return document_.pagePointSize(index);
}

QImage QtPdfPages::render(int index, const QSize& pixels) const
{
    return document_.render(index, pixels);
}

QAbstractScrollArea* QtPdfPages::makeView(QWidget* parent)
{
    auto* view = new QPdfView(parent);
    view->setFrameShape(QFrame::NoFrame);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    // The view keeps a pointer to document_, so it must not outlive this object.
    view->setDocument(&document_);
    return view;
}

} // namespace ui

ui::PdfPages* quilmetOpenPdfPages(const QString& path)
{
    auto pages = std::make_unique<ui::QtPdfPages>(path);
    // A file that failed is freed by the unique_ptr; the caller owns any returned pointer.
    return pages->hasPages() ? pages.release() : nullptr;
}
