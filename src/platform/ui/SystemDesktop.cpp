#include "platform/ui/SystemDesktop.h"

#include "platform/foundation/Container.h"
#include "platform/ui/FreeNameFile.h"
#include "platform/ui/Window.h"

#include <QDateTime>
#include <QDesktopServices>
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

QString SystemDesktop::saveToPictures(const QByteArray& data, const QString& fileName)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QString() : FreeNameFile::write(pictures, fileName, data);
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

} // namespace ui
