#pragma once

#include "platform/ui/Desktop.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QStringList>

// Stands in for the desktop while it lives: it records what the app hands over and
// touches nothing outside the test's home. A print job is drawn into a PDF file when
// a path is given; pictures are written under a free name into a Pictures folder when
// one is given. It puts back the desktop it replaced when it goes.
class DesktopRecorder : public ui::Desktop {
public:
    DesktopRecorder();
    ~DesktopRecorder() override;

    bool openURL(const QString& address) override;
    bool openFile(const QString& path) override;
    QString defaultApplication(const QString& path) override;
    QList<ui::DesktopApplication> applicationsForFile(const QString& path) override;
    bool openFileWithApplication(const QString& applicationId, const QString& path) override;
    bool canOpenURL(const QString& address) override;
    QString saveToPictures(const QByteArray& data, const QString& fileName) override;
    bool isPrintingAvailable() override;
    bool print(const QString& jobName, const PageRenderer& render) override;
    bool sendMail(const QByteArray& message) override;
    QString chooseFolder(const QString& title) override;
    void copyToClipboard(QMimeData* data) override;

    QStringList openedURLs;                   // the raw texts
    QList<QPair<QString, QString>> launches;  // application, file
    QStringList askedSchemes;                 // canOpenURL's, as written, in order
    QStringList openedFiles;
    QList<QPair<QString, QByteArray>> savedPictures;
    QStringList printJobs;
    QList<QByteArray> mails;
    QStringList folderDialogs;  // their titles
    QString clipboardText;
    QList<QUrl> clipboardUrls;
    QImage clipboardImage;

    bool answer = true;      // what every call reports
    QString printPdfPath;    // where a print job is drawn, when set
    QString picturesFolder;  // where pictures are written, when set
    bool printingAvailable = true;
    QString defaultApplicationName = QStringLiteral("org.example.Viewer.desktop");  // empty: none
    QList<ui::DesktopApplication> applications{{QStringLiteral("org.example.Viewer.desktop"), QStringLiteral("Viewer")}};
    // Compared exactly with the scheme as the address writes it, so that a test sees
    // the text reach the desktop unchanged.
    QStringList openableSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    QString chosenFolder;    // the folder dialog's answer; empty: cancelled

private:
    ui::Desktop* previous_;
};
