#pragma once

#include "platform/ui/Desktop.h"

namespace ui {

// The real desktop: addresses and files open with the desktop's applications as GIO
// reads them from the XDG records, the XDG Pictures folder (this machine's photo album), Qt's
// print dialog over the key window (it can always print into a PDF file), the home's
// Library/Outbox/ for mail (there is no mail account here: a sent mail waits there),
// Qt's folder dialog and the system clipboard.
class SystemDesktop : public Desktop {
public:
    bool openURL(const QString& address) override;
    bool openFile(const QString& path) override;
    QString defaultApplication(const QString& path) override;
    QList<DesktopApplication> applicationsForFile(const QString& path) override;
    bool openFileWithApplication(const QString& applicationId, const QString& path) override;
    bool canOpenURL(const QString& address) override;
    QString saveToPictures(const QByteArray& data, const QString& fileName) override;
    bool isPrintingAvailable() override;
    bool print(const QString& jobName, const PageRenderer& render) override;
    bool sendMail(const QByteArray& message) override;
    QString chooseFolder(const QString& title) override;
    void copyToClipboard(QMimeData* data) override;
};

} // namespace ui
