#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

// One button of the tool bar: a 25-point icon above a white caption, under a clear
// button that sends the item's action on a completed tap. A touch down flips the icon
// to its selected picture; a touch that ends outside, or the screen's call of
// event_didTouchUpSide after its action, flips it back a second later. The icon's tag
// tells which picture shows.
class ORVAToolBarItem : public ui::View {
    Q_OBJECT
public:
    static constexpr qint64 normalIconTag = 120427121;
    static constexpr qint64 selectedIconTag = normalIconTag + 1;

    // The action runs, with the button as sender, while its target exists.
    ORVAToolBarItem(const QRectF& frame, const QString& title, ui::Control::Action touchSelectAction,
                    QObject* touchSelectDelegate);

    QRectF rect_begin() const { return rect_begin_; }
    void setRect_begin(const QRectF& rect) { rect_begin_ = rect; }
    QRectF rect_end() const { return rect_end_; }
    void setRect_end(const QRectF& rect) { rect_end_ = rect; }
    ui::ImageView* imageViewLogo() const { return imageViewLogo_; }
    void setImageViewLogo(ui::ImageView* view) { imageViewLogo_ = view; }
    ui::ImageView* imageViewSelect() const { return imageViewSelect_; }
    void setImageViewSelect(ui::ImageView* view) { imageViewSelect_ = view; }
    ui::Label* labelBottomTitle() const { return labelBottomTitle_; }
    void setLabelBottomTitle(ui::Label* label) { labelBottomTitle_ = label; }
    ui::Button* buttonClickable() const { return buttonClickable_; }
    void setButtonClickable(ui::Button* button) { buttonClickable_ = button; }
    ui::Image imageItemIcon() const { return imageItemIcon_; }
    // Also shows the picture at once.
    void setImageItemIcon(const ui::Image& image);
    ui::Image imageItemIcon_Select() const { return imageItemIcon_Select_; }
    void setImageItemIcon_Select(const ui::Image& image) { imageItemIcon_Select_ = image; }
    ui::Control::Action touchOutAction() const { return touchOutAction_; }
    void setTouchOutAction(ui::Control::Action action) { touchOutAction_ = std::move(action); }
    QObject* touchOutDelegate() const { return touchOutDelegate_; }
    void setTouchOutDelegate(QObject* delegate) { touchOutDelegate_ = delegate; }

    // Sets the frame and lays out the icon, the caption and the button for its size.
    void resizeFrame(const QRectF& rect);

    void event_didTouchDown(ui::Control* sender);
    void event_didTouchOutSide(ui::Control* sender);
    void event_didTouchUpSide(ui::Control* sender);

private:
    void flip();
    void flipLater();

    QRectF rect_begin_;
    QRectF rect_end_;
    QPointer<ui::ImageView> imageViewLogo_;
    QPointer<ui::ImageView> imageViewSelect_;
    QPointer<ui::Label> labelBottomTitle_;
    QPointer<ui::Button> buttonClickable_;
    ui::Image imageItemIcon_;
    ui::Image imageItemIcon_Select_;
    ui::Control::Action touchOutAction_;
    QPointer<QObject> touchOutDelegate_;
};
