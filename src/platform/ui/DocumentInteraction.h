#pragma once

#include "platform/ui/DesktopApplications.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>

namespace ui {

class ChoiceSheet;
class DocumentInteractionDelegate;
class View;
class ViewController;

// The open-in menu and the preview of one file. The menu offers every application of
// the desktop for the file's type, the chosen one being started with an outgoing copy
// of the file, and a preview in a web view when the file is of a type that shows there.
// The file is taken by its name's bytes (a file URL of PathString).
class DocumentInteraction : public QObject {
    Q_OBJECT
public:
    explicit DocumentInteraction(const QUrl& url, QObject* parent = nullptr);

    QUrl url() const { return url_; }
    void setUrl(const QUrl& url) { url_ = url; }
    // The file's path, its name's bytes kept; empty for an address that is no file's.
    QString path() const;
    // The file's name as it shows.
    QString name() const;
    DocumentInteractionDelegate* delegate() const { return delegate_; }
    void setDelegate(DocumentInteractionDelegate* delegate) { delegate_ = delegate; }  // not owned

    // The applications that open the file, the default first; none when it is no
    // regular file.
    QList<DesktopApplication> applications() const;

    // Shows the menu over the screen of the view; false, and nothing shown, when no
    // application of the desktop opens the file or there is no screen to show it on.
    bool presentOpenInMenuFromRect(const QRectF& rect, View* view, bool animated);
    void dismissMenuAnimated(bool animated);
    bool isMenuShown() const { return !menu_.isNull(); }

    // The preview, from the delegate's controller; false when it cannot show.
    bool presentPreviewAnimated(bool animated);
    void dismissPreviewAnimated(bool animated);
    bool canPreview() const;

private:
    void sendToApplication(const DesktopApplication& application);

    QUrl url_;
    DocumentInteractionDelegate* delegate_ = nullptr;
    QPointer<ChoiceSheet> menu_;
    QPointer<ViewController> preview_;
};

} // namespace ui
