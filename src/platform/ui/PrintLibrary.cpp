/*
 * Finds the job factory of the print support module once and makes every job through it.
 */
#include "platform/ui/PrintLibrary.h"

#include "platform/foundation/OnDemandLibrary.h"

namespace ui {

namespace {

PrintJobMaker maker()
{
    // Function statics: the module is loaded at the first makeJob, and the lookup's result, null
    // included, is kept for the rest of the run, so a failed load is never retried.
    static ns::OnDemandLibrary module(QStringLiteral(QUILMET_PRINT_MODULE), -1);
    static const PrintJobMaker found =
        module.entry<PrintJobMaker>("quilmetMakePrintJob", QStringLiteral("nothing can be printed"));
    return found;
}

} // namespace

std::unique_ptr<PrintJob> PrintLibrary::makeJob(const QString& jobName)
{
    const PrintJobMaker call = maker();
    // With no factory the answer is null; otherwise the caller owns the new job.
    return std::unique_ptr<PrintJob>(call ? call(jobName) : nullptr);
}

} // namespace ui
