#pragma once

#include "platform/ui/Desktop.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Stands in for the desktop while it lives: it records what the app hands over and
// touches nothing outside the test's home. A print job is drawn into a PDF file when
// a path is given. It puts back the desktop it replaced when it goes.
class DesktopRecorder : public ui::Desktop {
public:
    DesktopRecorder();
    ~DesktopRecorder() override;

    bool openURL(const QUrl& url) override;
    bool openFile(const QString& path) override;
    QString saveToPictures(const QByteArray& data, const QString& fileName) override;
    bool print(const QString& jobName, const PageRenderer& render) override;
    bool sendMail(const QByteArray& message) override;

    QList<QUrl> openedURLs;
    QStringList openedFiles;
    QList<QPair<QString, QByteArray>> savedPictures;
    QStringList printJobs;
    QList<QByteArray> mails;

    bool answer = true;      // what every call reports
    QString printPdfPath;    // where a print job is drawn, when set

private:
    ui::Desktop* previous_;
};
