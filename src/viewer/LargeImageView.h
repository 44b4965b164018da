#pragma once

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace ui {
class ImageView;
} // namespace ui

// A zoomable view of one picture file. The picture is read and fitted into the picture
// view on a thread of its own while a dark overlay with a spinning indicator covers the
// view, and shown once ready if the view is still in a superview. Zoom runs from 1 to 4
// (Ctrl with the wheel); a picture smaller than the view stays in its middle. The view
// is its own scroll delegate.
class LargeImageView : public ui::ScrollView, public ui::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kMinimumZoom = 1;
    static constexpr qreal kMaximumZoom = 4;
    static constexpr double kFrameAnimationDuration = 0.2;
    static constexpr qreal kLoadingAlpha = 0.7;

    explicit LargeImageView(const QRectF& frame = QRectF());
    ~LargeImageView() override;

    ui::ImageView* pVimg_content() const { return pVimg_content_; }
    ui::View* pV_loading() const { return pV_loading_; }             // null while not loading
    ui::ActivityIndicatorView* pV_act() const { return pV_act_; }  // null while not loading
    QString imgPath() const { return imgPath_; }
    // Stores the path, shows the overlay and starts reading the picture.
    void setImgPath(const QString& imgPath);

    // These hide View's own, so they act when called on a LargeImageView: the new frame
    // lays the picture out again over 0.2 seconds, and leaving the superview resets the
    // zoom first.
    void setFrame(const QRectF& frame);
    void removeFromSuperview();

    // The content is at least the view's size, with the picture in its middle.
    void resetOffset();
    void addLoading();
    void removeLoading();
    // Shows the picture under "img" at the size under "size" in the middle of the view
    // and drops the overlay; only while the view is in a superview.
    void didSetupImage(const QVariantMap& info);
    // The shown picture's rectangle for a frame (the frame's size while none is shown).
    QRectF IntegralRectInFrame(const QRectF& rect) const;

    ui::View* viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
    void scrollViewDidZoom(ui::ScrollView& scrollView) override;
    void scrollViewDidEndZooming(ui::ScrollView& scrollView, ui::View* view, qreal scale) override;

private:
    // Runs on its own thread and touches no view: the result is handed back to the main
    // thread, where only the latest load of a view that still exists is shown.
    static void setupImage(const QPointer<LargeImageView>& view, const QString& path, const QSizeF& box,
                           quint64 load);
    void layOutLoading();

    ui::ImageView* pVimg_content_;
    QPointer<ui::View> pV_loading_;
    QPointer<ui::ActivityIndicatorView> pV_act_;
    QString imgPath_;
    quint64 load_ = 0;
};
