#pragma once

#include "kit/ORVAToolBarItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QPointer>

// The app's own bottom tool bar: a view showing the bar picture, onto which a screen
// places its items.
class ORVAToolBar : public ui::View {
    Q_OBJECT
public:
    explicit ORVAToolBar(const QRectF& frame = QRectF());

    ORVAToolBarItem* orvaToolBarItem() const { return orvaToolBarItem_; }
    void setOrvaToolBarItem(ORVAToolBarItem* item) { orvaToolBarItem_ = item; }
    ui::ImageView* imageViewBG() const { return imageViewBG_; }
    void setImageViewBG(ui::ImageView* imageView) { imageViewBG_ = imageView; }

    void resizeFrame(const QRectF&) {}

    // A 320 x 49 frame at the foot of the screen of the device's older layout.
    static QRectF newFrameForiPhone();
    static QRectF newFrameForiPad_Center(bool center);

private:
    static QRectF oldLayoutFrame();

    QPointer<ORVAToolBarItem> orvaToolBarItem_;
    QPointer<ui::ImageView> imageViewBG_;
};
