/*
 * Builds a high-resolution printer and a print dialog bound to it, both named after the job. The
 * exported function returns a new job that the caller owns.
 */
#include "platform/ui/print/QtPrintJob.h"

namespace ui {

QtPrintJob::QtPrintJob(const QString& jobName) : printer_(QPrinter::HighResolution), dialog_(&printer_)
{
    printer_.setDocName(jobName);
    dialog_.setWindowTitle(jobName);
}

QDialog& QtPrintJob::dialog()
{
    return dialog_;
}

QPagedPaintDevice& QtPrintJob::printer()
{
    return printer_;
}

} // namespace ui

ui::PrintJob* quilmetMakePrintJob(const QString& jobName)
{
    return new ui::QtPrintJob(jobName);
}
