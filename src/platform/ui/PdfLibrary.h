#pragma once

#include "platform/ui/PdfPages.h"

#include <QString>

#include <memory>

namespace ui {

// Opens PDF files through the module that holds Qt PDF, loading it the first time.
class PdfLibrary {
public:
    PdfLibrary() = delete;

    // The file's pages; nullptr when it is not a PDF with a page, or when the module
    // cannot be loaded (the log says why).
    static std::unique_ptr<PdfPages> open(const QString& path);
};

} // namespace ui
