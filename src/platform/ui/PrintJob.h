#pragma once

class QDialog;
class QPagedPaintDevice;
class QString;

namespace ui {

// One print job of the desktop: its print dialog and the printer it sets up. Qt Print
// Support lives in a module of its own that is loaded at the first print
// (PrintLibrary): a start does not load and link it. Main thread only.
class PrintJob {
public:
    virtual ~PrintJob() = default;

    // The desktop's print dialog for the job; accepted, the printer is set up.
    virtual QDialog& dialog() = 0;
    // Where the pages are drawn once the dialog was accepted.
    virtual QPagedPaintDevice& printer() = 0;
};

// How the module makes a job, named as the print queue will show it.
using PrintJobMaker = PrintJob* (*)(const QString& jobName);

} // namespace ui
