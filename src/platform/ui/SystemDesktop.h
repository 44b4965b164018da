#pragma once

#include "platform/ui/Desktop.h"

namespace ui {

// The real desktop: Qt's desktop services for URLs and files, the XDG Pictures folder,
// Qt's print dialog over the key window, and the home's Library/Outbox/ for mail.
class SystemDesktop : public Desktop {
public:
    bool openURL(const QUrl& url) override;
    bool openFile(const QString& path) override;
    QString saveToPictures(const QByteArray& data, const QString& fileName) override;
    bool print(const QString& jobName, const PageRenderer& render) override;
    bool sendMail(const QByteArray& message) override;
};

} // namespace ui
