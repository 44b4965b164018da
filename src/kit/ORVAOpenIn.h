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
    void setViewRect(const QRectF& rect) { viewRect_ = rect; }
    QRectF viewRect() const { return viewRect_; }

    // False, and nothing shown, when no application opens the file.
    bool SelectAppToOpenFile(const QUrl& url);
    // The interaction controller, made on the first open-in and reused after.
    ui::DocumentInteraction* pDocInteractCtrl() const { return interaction_; }

    // The kind, from the URL's text as it arrived: Qt's parser lower-cases a scheme,
    // and the comparison is exact.
    static int assertOpenInType(const QString& absoluteString);
    // The maker's hand-over schemes, and the cloud-storage keys, from the settings.
    static QStringList makersHandOverSchemes();
    static QStringList cloudStorageKeys();

private:
    QPointer<ui::DocumentInteraction> interaction_;
    QPointer<ui::ViewController> parent_;
    ui::DocumentInteractionDelegate* delegate_ = nullptr;
    QRectF viewRect_;
};
