/*
 * Implements the desktop services through the desktop application registry, Qt's standard
 * locations, dialogs and clipboard, and a helper that writes a file under a free name. File
 * opening resolves a MIME type from the file name, then the default application for that type.
 * Mail is written as an .eml file into the outbox folder rather than sent.
 */
#include "platform/ui/SystemDesktop.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/UniformType.h"
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/FreeNameFile.h"
#include "platform/ui/PrintLibrary.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowFittedDialog.h"

#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>

namespace ui {

// One mechanism answers "can it open?" and opens: GIO's handler of the scheme.
bool SystemDesktop::openURL(const QString& address)
{
    return DesktopApplications::launchAddress(address);
}

bool SystemDesktop::openFile(const QString& path)
{
    // An empty path, or a type with no default application, returns false without launching
    // anything.
    const QString application = path.isEmpty() ? QString() : defaultApplication(path);
    return !application.isEmpty() && DesktopApplications::launch(application, path);
}

QString SystemDesktop::defaultApplication(const QString& path)
{
    return DesktopApplications::defaultFor(ns::UniformType::preferredMimeTypeForFileName(path));
}

QList<DesktopApplication> SystemDesktop::applicationsForFile(const QString& path)
{
    return DesktopApplications::forType(ns::UniformType::preferredMimeTypeForFileName(path));
}

bool SystemDesktop::openFileWithApplication(const QString& applicationId, const QString& path)
{
    return DesktopApplications::launch(applicationId, path);
}

bool SystemDesktop::canOpenURL(const QString& address)
{
    const QString scheme = DesktopApplications::schemeOfAddress(address);
    // An address with no scheme is reported as unopenable without asking the registry.
    return !scheme.isEmpty() && DesktopApplications::handlesScheme(scheme);
}

QString SystemDesktop::saveToPictures(const QByteArray& data, const QString& fileName)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // With no Pictures location the result is empty; otherwise it is whatever the free-name write
    // returns.
    return pictures.isEmpty() ? QString() : FreeNameFile::write(pictures, fileName, data);
}

bool SystemDesktop::isPrintingAvailable()
{
    // Printing to a PDF file is always possible.
    return true;
}

bool SystemDesktop::print(const QString& jobName, const PageRenderer& render)
{
    const std::unique_ptr<PrintJob> job = PrintLibrary::makeJob(jobName);
    // When no job can be made or the dialog is cancelled, this returns false and render is never
    // called.
    if (!job || WindowFittedDialog::exec(job->dialog(), Window::keyWindow()) != QDialog::Accepted)
        return false;
    render(job->printer());
    return true;
}

bool SystemDesktop::sendMail(const QByteArray& message)
{
    const QString name = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".eml");
    // The file is named after the UTC time to the second; success means the write returned a
    // non-empty string.
    return !FreeNameFile::write(ns::Container::outboxPath(), name, message).isEmpty();
}

QString SystemDesktop::chooseFolder(const QString& title)
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The folder dialog starts in Documents and returns an empty string when cancelled.
    return QFileDialog::getExistingDirectory(Window::keyWindow(), title, start);
}

void SystemDesktop::copyToClipboard(QMimeData* data)
{
    // The clipboard takes ownership of the given mime data.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace ui
