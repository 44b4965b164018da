#pragma once

#include "platform/ui/TextView.h"

// The editor's text view. It computes its own frame from the main screen's bounds, the
// orientation and the bars it sits between: the frame is in the coordinates of the
// navigation controller's view that shows the editor.
class OrvaTextEditView : public ui::TextView {
    Q_OBJECT
public:
    explicit OrvaTextEditView(const QRectF& frame = QRectF());

    bool hasStatusBar() const { return hasStatusBar_; }
    void setHasStatusBar(bool value) { hasStatusBar_ = value; }
    bool hasNavigationBar() const { return hasNavigationBar_; }
    void setHasNavigationBar(bool value) { hasNavigationBar_ = value; }
    bool hasToolBar() const { return hasToolBar_; }
    void setHasToolBar(bool value) { hasToolBar_ = value; }
    bool isFullScreen() const { return isFullScreen_; }
    void setIsFullScreen(bool value) { isFullScreen_ = value; }
    qint64 interfaceOrientationCurrent() const { return interfaceOrientationCurrent_; }
    void setInterfaceOrientationCurrent(qint64 value) { interfaceOrientationCurrent_ = value; }
    // A tablet's contents pane covers the whole width.
    bool isFullScreenForiPad() const { return isFullScreenForiPad_; }
    void setIsFullScreenForiPad(bool value) { isFullScreenForiPad_ = value; }

    QRectF rectForViewFrame(qint64 interfaceOrientation) const;
    void configureViewContents(qint64 interfaceOrientation);
    void configureViewHasStatusBar(bool hasStatusBar, bool hasNavigationBar, bool hasToolBar, bool isFullScreen,
                                   qint64 interfaceOrientation);

    static bool isLandscape(qint64 interfaceOrientation);

private:
    bool hasStatusBar_ = false;
    bool hasNavigationBar_ = false;
    bool hasToolBar_ = false;
    bool isFullScreen_ = false;
    qint64 interfaceOrientationCurrent_ = 0;
    bool isFullScreenForiPad_ = false;
};
