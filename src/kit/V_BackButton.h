#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPointer>

// The back button of the file list's and the viewer's navigation bars: an arrow icon
// and a white title.
class V_BackButton : public ui::Control {
    Q_OBJECT
public:
    explicit V_BackButton(const QRectF& frame = QRectF());

    // A new button on every call; the one made before stays where it was placed.
    static V_BackButton* sharedBackButton();

    ui::Label* backTitle() const { return backTitle_; }
    void setBackTitle(ui::Label* label) { backTitle_ = label; }
    ui::ImageView* backIcon() const { return backIcon_; }
    void setBackIcon(ui::ImageView* icon) { backIcon_ = icon; }

    using Control::addTarget;
    // Titles the button and adds the action for the events; the button.
    V_BackButton* addTarget(QObject* target, Action action, int controlEvents, const QString& title);

    // Moves the button to x 15 with the rectangle's y and height, its icon and title
    // centred vertically in it.
    void signAsS2P(const QRectF& rect);

private:
    QPointer<ui::Label> backTitle_;
    QPointer<ui::ImageView> backIcon_;
};
