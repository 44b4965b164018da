#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ViewPrintFormatter.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace ui {

class View;

// The print panel. A job prints a picture (the printing item), scaled to fit the page,
// or what a view's print formatter lays out; the item wins when both are set. It goes
// through the desktop's print dialog, in which the user picks a printer or a PDF file.
// One shared instance. Main thread only.
class PrintController : public QObject {
    Q_OBJECT
public:
    // Told when the dialog has closed: whether the job was printed.
    using Completion = std::function<void(PrintController& controller, bool completed)>;

    static PrintController* sharedPrintController();
    static bool isPrintingAvailable();

    QString jobName() const { return jobName_; }
    void setJobName(const QString& name) { jobName_ = name; }
    Image printingItem() const { return printingItem_; }
    void setPrintingItem(const Image& item) { printingItem_ = item; }
    ViewPrintFormatter* printFormatter() const { return printFormatter_; }
    void setPrintFormatter(ViewPrintFormatter* formatter) { printFormatter_ = formatter; }

    // Shows the print dialog; false (and no dialog) when there is nothing to print or
    // printing is not available. A phone shows it as a sheet, a tablet from a rectangle
    // of a view; on the desktop both are the one dialog over the window.
    bool presentAnimated(bool animated, Completion completion = {});
    bool presentFromRect(const QRectF& rect, View* view, bool animated, Completion completion = {});

    // Draws the job onto the device; the number of pages with content.
    int drawJob(QPagedPaintDevice& device) const;

private:
    explicit PrintController(QObject* parent);

    bool present(const Completion& completion);
    int drawItem(QPagedPaintDevice& device) const;

    QString jobName_;
    Image printingItem_;
    QPointer<ViewPrintFormatter> printFormatter_;
};

} // namespace ui
