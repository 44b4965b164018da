#pragma once

#include "platform/ui/PrintJob.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ui {

// A print job through Qt Print Support: a high-resolution printer and its dialog. It
// lives in the module that PrintLibrary loads, and the module's one entry is
// quilmetMakePrintJob().
class QtPrintJob : public PrintJob {
public:
    explicit QtPrintJob(const QString& jobName);

    QDialog& dialog() override;
    QPagedPaintDevice& printer() override;

private:
    QPrinter printer_;
    QPrintDialog dialog_;
};

} // namespace ui

extern "C" Q_DECL_EXPORT ui::PrintJob* quilmetMakePrintJob(const QString& jobName);
