#pragma once

#include "app/DirectoryElement.h"
#include "kit/ORVAToolBar.h"
#include "kit/ORVAWebView.h"
#include "platform/ui/ViewController.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The base of the controllers the tablet's contents pane shows: the file viewer and
// the FAQ page. It holds what they share; configureViewContents is the layout hook a
// subclass fills.
class ContentsViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit ContentsViewController(QObject* parent = nullptr);

    // The document web view; for a text file also the holder of the text and its picture.
    ORVAWebView* orvaWebView() const { return orvaWebView_; }
    void setOrvaWebView(ORVAWebView* view) { orvaWebView_ = view; }
    QString stringForFileFullPath() const { return stringForFileFullPath_; }
    void setStringForFileFullPath(const QString& path) { stringForFileFullPath_ = path; }
    DirectoryElementPtr directoryElementFile() const { return directoryElementFile_; }
    void setDirectoryElementFile(const DirectoryElementPtr& element) { directoryElementFile_ = element; }
    bool isPhoto() const { return isPhoto_; }
    void setIsPhoto(bool isPhoto) { isPhoto_ = isPhoto; }
    // A tablet's pane covers the whole width.
    bool isFullScreen() const { return isFullScreen_; }
    void setIsFullScreen(bool fullScreen) { isFullScreen_ = fullScreen; }
    ORVAToolBar* orvaToolBar() const { return orvaToolBar_; }
    void setOrvaToolBar(ORVAToolBar* toolBar) { orvaToolBar_ = toolBar; }
    // The open-in menu held while it shows.
    QObject* orvaOpenIn() const { return orvaOpenIn_; }
    void setOrvaOpenIn(QObject* openIn) { orvaOpenIn_ = openIn; }

    virtual void configureViewContents() {}

private:
    QPointer<ORVAWebView> orvaWebView_;
    QString stringForFileFullPath_;
    DirectoryElementPtr directoryElementFile_;
    bool isPhoto_ = false;
    bool isFullScreen_ = false;
    QPointer<ORVAToolBar> orvaToolBar_;
    QPointer<QObject> orvaOpenIn_;
};
