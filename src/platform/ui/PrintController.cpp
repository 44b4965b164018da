/*
 * Runs print jobs through the desktop's print dialog and draws the printing item or the
 * formatter's pages onto the printer. present checks that there is something to print, hands the
 * desktop a callback that draws the job, and passes the desktop's answer to the completion. The
 * sheet and rectangle variants ignore their placement arguments and share present.
 */
#include "platform/ui/PrintController.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewPrintFormatter.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

namespace ui {

PrintController::PrintController(QObject* parent) : QObject(parent) {}

PrintController* PrintController::sharedPrintController()
{
    // Made on first use and parented to the application object.
    static PrintController* shared = new PrintController(QCoreApplication::instance());
    return shared;
}

bool PrintController::isPrintingAvailable()
{
    return Desktop::current().isPrintingAvailable();
}

bool PrintController::presentAnimated(bool, Completion completion)
{
    return present(completion);
}

bool PrintController::presentFromRect(const QRectF&, View*, bool, Completion completion)
{
    return present(completion);
}

bool PrintController::present(const Completion& completion)
{
    if ((printingItem_.isNull() && !printFormatter_) || !isPrintingAvailable())
        return false;
    // present answers true once the dialog was offered; whether the job printed goes only to the
    // completion.
    const bool printed = Desktop::current().print(jobName_, [this](QPagedPaintDevice& device) { drawJob(device); });
    if (completion)
        completion(*this, printed);
    return true;
}

int PrintController::drawJob(QPagedPaintDevice& device) const
{
    // The item is drawn whenever it is set, whether a formatter is set or not.
    if (!printingItem_.isNull())
        return drawItem(device);
    return printFormatter_ ? printFormatter_->drawPages(device) : 0;
}

int PrintController::drawItem(QPagedPaintDevice& device) const
{
    QPainter painter(&device);
    // A device the painter cannot begin on yields 0 pages.
    if (!painter.isActive())
        return 0;
    const QRectF page = ViewPrintFormatter::measureInPoints(painter, device);
    // The picture is fitted into the page measured in points, keeping its aspect ratio, on one
    // page.
    printingItem_.draw(painter, ImageView::placement(printingItem_.size(), page, ImageView::ContentMode::ScaleAspectFit));
    return 1;
}

} // namespace ui
