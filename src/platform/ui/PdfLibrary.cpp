/*
 * Finds the module's opener function once, then calls it for each file and wraps the result so the
 * caller owns the pages.
 */
#include "platform/ui/PdfLibrary.h"

#include "platform/foundation/OnDemandLibrary.h"

namespace ui {

namespace {

PdfPagesOpener opener()
{
    // These statics load the module and look up the entry on the first call only; a failed lookup
    // stays null, so later opens answer nullptr without retrying.
    static ns::OnDemandLibrary module(QStringLiteral(QUILMET_PDF_MODULE), -1);
    static const PdfPagesOpener found =
        module.entry<PdfPagesOpener>("quilmetOpenPdfPages", QStringLiteral("PDF files cannot be shown"));
    return found;
}

} // namespace

std::unique_ptr<PdfPages> PdfLibrary::open(const QString& path)
{
    const PdfPagesOpener call = opener();
    return std::unique_ptr<PdfPages>(call ? call(path) : nullptr);
}

} // namespace ui
