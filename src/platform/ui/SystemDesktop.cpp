#include "platform/ui/SystemDesktop.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/UniformType.h"
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/FreeNameFile.h"
#include "platform/ui/Window.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace ui {

bool SystemDesktop::openURL(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool SystemDesktop::openFile(const QString& path)
{
    return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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

bool SystemDesktop::canOpenURL(const QUrl& url)
{
    return url.isValid() && !url.scheme().isEmpty() && DesktopApplications::handlesScheme(url.scheme());
}

QString SystemDesktop::saveToPictures(const QByteArray& data, const QString& fileName)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QString() : FreeNameFile::write(pictures, fileName, data);
}

bool SystemDesktop::isPrintingAvailable()
{
    return true;
}

bool SystemDesktop::print(const QString& jobName, const PageRenderer& render)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    QPrintDialog dialog(&printer, Window::keyWindow());
    dialog.setWindowTitle(jobName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    render(printer);
    return true;
}

bool SystemDesktop::sendMail(const QByteArray& message)
{
    const QString name = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".eml");
    return !FreeNameFile::write(ns::Container::outboxPath(), name, message).isEmpty();
}

QString SystemDesktop::chooseFolder(const QString& title)
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getExistingDirectory(Window::keyWindow(), title, start);
}

void SystemDesktop::copyToClipboard(QMimeData* data)
{
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace ui
