#include "support/DesktopRecorder.h"

#include <QPdfWriter>

DesktopRecorder::DesktopRecorder() : previous_(&ui::Desktop::current())
{
    ui::Desktop::setCurrent(this);
}

DesktopRecorder::~DesktopRecorder()
{
    ui::Desktop::setCurrent(previous_);
}

bool DesktopRecorder::openURL(const QUrl& url)
{
    openedURLs.append(url);
    return answer;
}

bool DesktopRecorder::openFile(const QString& path)
{
    openedFiles.append(path);
    return answer;
}

QString DesktopRecorder::saveToPictures(const QByteArray& data, const QString& fileName)
{
    savedPictures.append({fileName, data});
    return answer ? QStringLiteral("/Pictures/") + fileName : QString();
}

bool DesktopRecorder::print(const QString& jobName, const PageRenderer& render)
{
    printJobs.append(jobName);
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
