/*
 * Moves a caller's dialog into a scroll area inside a modal frame dialog parented to the app
 * window. The frame is resized whenever the dialog asks for a new layout. exec() builds the
 * wrapper on the stack, runs the frame and returns its result. The destructor takes the dialog
 * back out of the scroll area so it survives the frame.
 */
#include "platform/ui/WindowFittedDialog.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ui {

WindowFittedDialog::WindowFittedDialog(QDialog& dialog, QWidget* window)
    : dialog_(dialog), window_(window), frame_(window), scroll_(new QScrollArea(&frame_))
{
    frame_.setWindowTitle(dialog.windowTitle());
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // Qt::Widget turns the dialog into a plain child widget so it can sit inside the scroll area.
    dialog.setWindowFlags(Qt::Widget);
    scroll_->setWidget(&dialog);
    auto* layout = new QVBoxLayout(&frame_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    // When the dialog finishes, the frame finishes with the same result code, which exec() then
    // returns.
    connect(&dialog, &QDialog::finished, &frame_, &QDialog::done);
    dialog.installEventFilter(this);
    fit();
}

WindowFittedDialog::~WindowFittedDialog()
{
    dialog_.removeEventFilter(this);
    // takeWidget() detaches the dialog from the scroll area, so destroying the frame does not
    // destroy the caller's dialog.
    scroll_->takeWidget();
}

int WindowFittedDialog::exec(QDialog& dialog, QWidget* window)
{
    WindowFittedDialog fitted(dialog, window);
    return fitted.frame_.exec();
}

// A dialog that shows or hides a part asks for a new layout: the frame follows.
bool WindowFittedDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &dialog_ && event->type() == QEvent::LayoutRequest)
        fit();
    return QObject::eventFilter(watched, event);
}

void WindowFittedDialog::fit()
{
    // The wanted size is never smaller than the dialog's minimum size hint.
    QSize wanted = dialog_.sizeHint().expandedTo(dialog_.minimumSizeHint());
    if (!window_) {
        frame_.resize(wanted);
        return;
    }
    const QRect room = window_->geometry();
    // A side that must scroll gives up room to the other side's scroll bar.
    if (wanted.height() > room.height())
        wanted.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
    if (wanted.width() > room.width())
        wanted.rheight() += scroll_->horizontalScrollBar()->sizeHint().height();
    // Example: a 500x900 dialog in an 800x600 window must scroll vertically. Its width grows by
    // the scroll bar's width, say to 515, and it is then bounded to 515x600.
    const QSize size = wanted.boundedTo(room.size());
    frame_.setMaximumSize(room.size());
    QRect placed(QPoint(), size);
    placed.moveCenter(room.center());
    frame_.setGeometry(placed);
}

} // namespace ui
