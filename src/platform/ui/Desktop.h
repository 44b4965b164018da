#pragma once

#include "platform/ui/DesktopApplications.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QMimeData;
class QPagedPaintDevice;

namespace ui {

// Everything that leaves the app goes through here: the browser, the desktop's default
// application for a file, the user's Pictures folder, the print dialog, the mail
// outbox, the folder dialog and the clipboard. The system desktop does the real thing;
// tests put a recorder in its place.
class Desktop {
public:
    using PageRenderer = std::function<void(QPagedPaintDevice& device)>;

    virtual ~Desktop() = default;

    // The desktop in use: the system desktop unless another was set.
    static Desktop& current();
    // Not owned; nullptr puts the system desktop back.
    static void setCurrent(Desktop* desktop);

    // Opens an address, as its raw text (a scheme's case is kept), with the desktop's
    // handler of its scheme: the browser for a web address.
    virtual bool openURL(const QString& address) = 0;
    // Opens a file with the desktop's default application for its type.
    virtual bool openFile(const QString& path) = 0;
    // The name of that application (its desktop entry), or an empty string when the
    // desktop has none for the file's type.
    virtual QString defaultApplication(const QString& path) = 0;
    // The applications that open the file's type, the default first.
    virtual QList<DesktopApplication> applicationsForFile(const QString& path) = 0;
    // Starts the application (its desktop entry) with the file as one argument.
    virtual bool openFileWithApplication(const QString& applicationId, const QString& path) = 0;
    // Whether openURL() has a handler for the scheme of the address's raw text.
    virtual bool canOpenURL(const QString& address) = 0;
    // Saves a picture into the user's Pictures folder under a free name, never over
    // another picture; the path written, or an empty string.
    virtual QString saveToPictures(const QByteArray& data, const QString& fileName) = 0;
    // Whether print() can show its dialog.
    virtual bool isPrintingAvailable() = 0;
    // Shows the print dialog; when the user prints, the renderer draws the pages onto
    // the printer (newPage() between pages). True when printed.
    virtual bool print(const QString& jobName, const PageRenderer& render) = 0;
    // Sends one RFC 5322 message: it is written into the outbox. True when sent.
    virtual bool sendMail(const QByteArray& message) = 0;
    // Asks the user for a folder; the folder, or an empty string when cancelled.
    virtual QString chooseFolder(const QString& title) = 0;
    // Puts the data on the desktop's clipboard, which takes it.
    virtual void copyToClipboard(QMimeData* data) = 0;
};

} // namespace ui
