/*
 * Implements the desktop by appending each request to the matching public list and answering from
 * the public settings, so a test sets fields first and reads the lists afterwards. Only
 * saveToPictures and print touch files, and only when their folder or PDF path is set.
 */
#include "support/DesktopRecorder.h"

#include "platform/ui/FreeNameFile.h"

#include <QMimeData>
#include <QPdfWriter>

// Keeps whatever desktop was current at construction so the destructor can put it back; recorders
// therefore nest like a stack and are undone in reverse order of creation.
DesktopRecorder::DesktopRecorder() : previous_(&ui::Desktop::current())
{
    ui::Desktop::setCurrent(this);
}

DesktopRecorder::~DesktopRecorder()
{
    ui::Desktop::setCurrent(previous_);
}

bool DesktopRecorder::openURL(const QString& address)
{
    openedURLs.append(address);
    return answer;
}

bool DesktopRecorder::openFile(const QString& path)
{
    openedFiles.append(path);
    return answer;
}

QList<ui::DesktopApplication> DesktopRecorder::applicationsForFile(const QString&)
{
    return applications;
}

bool DesktopRecorder::openFileWithApplication(const QString& applicationId, const QString& path)
{
    launches.append({applicationId, path});
    return answer;
}

bool DesktopRecorder::canOpenURL(const QString& address)
{
    // The scheme is recorded and matched as the address spells it, with no change of case.
    const QString scheme = ui::DesktopApplications::schemeOfAddress(address);
    askedSchemes.append(scheme);
    return openableSchemes.contains(scheme);
}

QString DesktopRecorder::defaultApplication(const QString&)
{
    return defaultApplicationName;
}

QString DesktopRecorder::saveToPictures(const QByteArray& data, const QString& fileName)
{
    // The call is recorded even when answer is false. Without a folder nothing is written and a
    // made-up path is returned.
    savedPictures.append({fileName, data});
    if (!answer)
        return QString();
    return picturesFolder.isEmpty() ? QStringLiteral("/Pictures/") + fileName
                                    : ui::FreeNameFile::write(picturesFolder, fileName, data);
}

bool DesktopRecorder::isPrintingAvailable()
{
    return printingAvailable;
}

bool DesktopRecorder::print(const QString& jobName, const PageRenderer& render)
{
    printJobs.append(jobName);
    // The job name is recorded either way; the page renderer runs only when printing succeeds and
    // a PDF path is set.
    if (answer && !printPdfPath.isEmpty()) {
        QPdfWriter writer(printPdfPath);
        render(writer);
    }
    return answer;
}

bool DesktopRecorder::sendMail(const QByteArray& message)
{
    mails.append(message);
    return answer;
}

QString DesktopRecorder::chooseFolder(const QString& title)
{
    folderDialogs.append(title);
    return chosenFolder;
}

void DesktopRecorder::copyToClipboard(QMimeData* data)
{
    clipboardText = data->text();
    clipboardUrls = data->urls();
    clipboardImage = qvariant_cast<QImage>(data->imageData());
    // The data is owned here: it is read and then deleted.
    delete data;
}
