#pragma once

#include "platform/ui/PdfPages.h"

#include <QPdfDocument>

namespace ui {

// A PDF file's pages through Qt PDF. It lives in the module that PdfLibrary loads, and
// the module's one entry is quilmetOpenPdfPages().
class QtPdfPages : public PdfPages {
public:
    // Reads the file; check hasPages() before use.
    explicit QtPdfPages(const QString& path);

    bool hasPages() const;

    int pageCount() const override;
    QSizeF pagePointSize(int index) const override;
    QImage render(int index, const QSize& pixels) const override;
    QAbstractScrollArea* makeView(QWidget* parent) override;

private:
    // Qt's render() is not const, though it changes nothing that is seen.
    mutable QPdfDocument document_;
    QPdfDocument::Error loadError_;
};

} // namespace ui

extern "C" Q_DECL_EXPORT ui::PdfPages* quilmetOpenPdfPages(const QString& path);
