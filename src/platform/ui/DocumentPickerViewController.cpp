/*
 * Runs the picker as a window-modal file dialog that opens once the controller has appeared, or
 * takes a queued test answer instead. Either way the result goes through finish. finish acts only
 * on the first answer, dismisses the controller and then hands the delegate either a file URL or a
 * cancellation.
 */
#include "platform/ui/DocumentPickerViewController.h"

#include "platform/foundation/MainThread.h"
#include "platform/ui/DocumentPickerTypes.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>

namespace ui {

DocumentPickerViewController::DocumentPickerViewController(const QStringList& documentTypes, Mode mode,
                                                           QObject* parent)
    : ViewController(parent), documentTypes_(documentTypes), mode_(mode), directory_(QDir::homePath())
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

DocumentPickerViewController::~DocumentPickerViewController()
{
    if (dialog_)
        dialog_->deleteLater();
}

QList<std::optional<QString>>& DocumentPickerViewController::testAnswers()
{
    static QList<std::optional<QString>> answers;
    return answers;
}

void DocumentPickerViewController::setTestAnswer(const std::optional<QString>& path)
{
    testAnswers().append(path);
}

void DocumentPickerViewController::clearTestAnswers()
{
    testAnswers().clear();
}

void DocumentPickerViewController::loadView()
{
    ViewController::loadView();
    // Clear, so what the presenter shows stays visible around the dialog.
    view()->setBackgroundColor(Qt::transparent);
}

void DocumentPickerViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The view may appear again after something presented over it goes away, so the picker asks
    // only the first time.
    if (asked_)
        return;
    asked_ = true;
    if (testAnswers().isEmpty()) {
        showDialog();
        return;
    }
    // Answers are taken in the order they were set, one per picker, from a list that all pickers
    // share.
    const std::optional<QString> answer = testAnswers().takeFirst();
    const QPointer<DocumentPickerViewController> self(this);
    // Posted so the answer arrives on the next turn of the event loop. The guarded pointer skips
    // it if the controller is gone by then.
    ns::MainThread::post([self, answer] {
        if (self)
            self->finish(answer);
    });
}

// A folder that is not there would go into the dialog's name field as a file name.
QString DocumentPickerViewController::startFolder() const
{
    const QFileInfo folder(directory_);
    return !directory_.isEmpty() && folder.isDir() ? directory_ : QDir::homePath();
}

void DocumentPickerViewController::showDialog()
{
    dialog_ = new QFileDialog(Window::keyWindow(), dialogTitle_, startFolder(),
                              DocumentPickerTypes::nameFilter(documentTypes_, filterName_));
    dialog_->setFileMode(QFileDialog::ExistingFile);
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    // Symlinks are handed back unresolved.
    dialog_->setOptions(QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog);
    dialog_->setWindowModality(Qt::WindowModal);
    const QPointer<DocumentPickerViewController> self(this);
    // The connection is tied to the dialog and ends with it. The selection is read before the
    // dialog is scheduled for deletion. A rejected dialog or an empty selection counts as
    // cancelled.
    QObject::connect(dialog_, &QFileDialog::finished, dialog_, [self, dialog = dialog_](int result) {
        const QStringList files = dialog ? dialog->selectedFiles() : QStringList();
        if (dialog)
            dialog->deleteLater();
        if (self)
            self->finish(result == QDialog::Accepted && !files.isEmpty() ? std::optional<QString>(files.first())
                                                                        : std::nullopt);
    });
    dialog_->open();
}

void DocumentPickerViewController::finish(const std::optional<QString>& path)
{
    // A second answer, such as a dialog result arriving after a test answer, is ignored.
    if (answered_)
        return;
    answered_ = true;
    dismissViewControllerAnimated(true);
    DocumentPickerDelegate* listener = delegate();
    if (!listener)
        return;
    if (path)
        listener->didPickDocumentAtURL(*this, QUrl::fromLocalFile(*path));
    else
        listener->documentPickerWasCancelled(*this);
}

} // namespace ui
