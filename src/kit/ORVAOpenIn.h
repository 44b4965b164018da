#pragma once

#include "platform/ui/DocumentInteraction.h"
#include "platform/ui/ViewController.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>

// Hands one file to another application through the open-in menu, from a rectangle of
// a parent's view; and, as a class, tells the kinds of URL that reach the app.
class ORVAOpenIn : public QObject {
    Q_OBJECT
public:
    enum Kind { Other = 0, CloudStorageCallback = 1, MakersHandOver = 2, File = 3 };

    explicit ORVAOpenIn(QObject* parent = nullptr);
    ~ORVAOpenIn() override;

    // The parent is not owned; neither is the delegate.
    void SetmyParentViewController(ui::ViewController* parent, ui::DocumentInteractionDelegate* delegate);
    void SetmyParentViewController(ui::ViewController* parent);
    void setViewRect(const QRectF& rect) { viewRect_ = rect; }
    QRectF viewRect() const { return viewRect_; }

    // False, and nothing shown, when no application opens the file. A new interaction
    // controller has the parent as its delegate (when the parent is one), then the
    // delegate set with the parent.
    bool SelectAppToOpenFile(const QUrl& url);
    // The same, with this delegate for a new interaction controller instead.
    bool SelectAppToOpenFile(const QUrl& url, ui::DocumentInteractionDelegate* delegate);
    // The interaction controller, made on the first open-in and reused after.
    ui::DocumentInteraction* pDocInteractCtrl() const { return interaction_; }

    // The kind, from the URL's text as it arrived: Qt's parser lower-cases a scheme,
    // and the comparison is exact.
    static int assertOpenInType(const QString& absoluteString);
    // The maker's hand-over schemes, and the cloud-storage keys, from the settings.
    static QStringList makersHandOverSchemes();
    static QStringList cloudStorageKeys();
    // The store id of this app, from the maker's table of store addresses; a request to
    // set the app's type when the table does not list it.
    static QString getAppID();

private:
    // The interaction controller for the URL: made with the delegate the first time.
    ui::DocumentInteraction* interactionFor(const QUrl& url, ui::DocumentInteractionDelegate* delegate);
    bool presentMenu();
    QPointer<ui::DocumentInteraction> interaction_;
    QPointer<ui::ViewController> parent_;
    ui::DocumentInteractionDelegate* delegate_ = nullptr;
    QRectF viewRect_;
};
