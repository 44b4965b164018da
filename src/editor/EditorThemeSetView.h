#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QPointer>

// A bare frame for a choice of background pictures: a background picture, a scrolling
// strip and a title area, each set by whoever fills it.
class EditorThemeSetView : public ui::View {
    Q_OBJECT
public:
    explicit EditorThemeSetView(const QRectF& frame = QRectF()) : ui::View(frame) {}

    ui::ImageView* backgroundImageView() const { return backgroundImageView_; }
    void setBackgroundImageView(ui::ImageView* view) { backgroundImageView_ = view; }
    ui::ScrollView* themesScrollView() const { return themesScrollView_; }
    void setThemesScrollView(ui::ScrollView* view) { themesScrollView_ = view; }
    ui::View* titleView() const { return titleView_; }
    void setTitleView(ui::View* view) { titleView_ = view; }

private:
    QPointer<ui::ImageView> backgroundImageView_;
    QPointer<ui::ScrollView> themesScrollView_;
    QPointer<ui::View> titleView_;
};
