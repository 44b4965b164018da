#include "platform/ui/PdfLibrary.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/OnDemandLibrary.h"

namespace ui {

namespace {

PdfPagesOpener opener()
{
    static const PdfPagesOpener found = [] {
        PdfPagesOpener call = nullptr;
        static ns::OnDemandLibrary module(QStringLiteral(QUILMET_PDF_MODULE), -1);
        if (!module.load(QStringLiteral("PDF files cannot be shown")))
            return call;
        module.resolve(call, "quilmetOpenPdfPages");
        if (!call)
            NSLOG(QStringLiteral("PDF files cannot be shown: the module lacks its opening call"));
        return call;
    }();
    return found;
}

} // namespace

std::unique_ptr<PdfPages> PdfLibrary::open(const QString& path)
{
    const PdfPagesOpener call = opener();
    return std::unique_ptr<PdfPages>(call ? call(path) : nullptr);
}

} // namespace ui
