#pragma once

#include "platform/ui/ContentBarFlags.h"
#include "platform/ui/TextView.h"

// The editor's text view. It computes its own frame from the main screen's bounds, the
// orientation and the bars it sits between: the frame is in the coordinates of the
// navigation controller's view that shows the editor.
class OrvaTextEditView : public ui::TextView {
    Q_OBJECT
public:
    explicit OrvaTextEditView(const QRectF& frame = QRectF());
    ~OrvaTextEditView() override;

    bool hasStatusBar() const { return bars_.hasStatusBar; }
    void setHasStatusBar(bool value) { bars_.hasStatusBar = value; }
    bool hasNavigationBar() const { return bars_.hasNavigationBar; }
    void setHasNavigationBar(bool value) { bars_.hasNavigationBar = value; }
    bool hasToolBar() const { return bars_.hasToolBar; }
    void setHasToolBar(bool value) { bars_.hasToolBar = value; }
    bool isFullScreen() const { return bars_.isFullScreen; }
    void setIsFullScreen(bool value) { bars_.isFullScreen = value; }
    qint64 interfaceOrientationCurrent() const { return bars_.interfaceOrientationCurrent; }
    void setInterfaceOrientationCurrent(qint64 value) { bars_.interfaceOrientationCurrent = value; }
    // A tablet's contents pane covers the whole width.
    bool isFullScreenForiPad() const { return isFullScreenForiPad_; }
    void setIsFullScreenForiPad(bool value) { isFullScreenForiPad_ = value; }

    QRectF rectForViewFrame(qint64 interfaceOrientation) const;
    void configureViewContents(qint64 interfaceOrientation);
    void configureViewHasStatusBar(bool hasStatusBar, bool hasNavigationBar, bool hasToolBar, bool isFullScreen,
                                   qint64 interfaceOrientation);

    static bool isLandscape(qint64 interfaceOrientation);

private:
    ui::ContentBarFlags bars_;
    bool isFullScreenForiPad_ = false;
};
