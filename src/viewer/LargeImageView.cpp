/*
 * Shows one picture file with zoom. setImgPath raises a dark overlay and starts a detached thread
 * that reads the file and fits it into the picture view's current size. The result is sent back to
 * the main thread and shown only if the view still exists, the load is still the latest one and
 * the view sits in a superview. The counter load_ ties each result to its request. The picture
 * view is the zoom target, and resetOffset runs after every zoom step and every frame change, so
 * the content stays at least the view's size with the picture in its middle.
 */
#include "viewer/LargeImageView.h"

#include "platform/foundation/MainThread.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "viewer/ImageLargeImage.h"

#include <cmath>
#include <thread>

namespace {

// Keys of the map that carries the fitted picture and its size from setupImage to didSetupImage.
const QString kImageKey = QStringLiteral("img");
const QString kSizeKey = QStringLiteral("size");

QPointF middleOf(const QSizeF& size)
{
    return QPointF(size.width() / 2, size.height() / 2);
}

} // namespace

LargeImageView::LargeImageView(const QRectF& frame)
    : ui::ScrollView(frame), pVimg_content_(new ui::ImageView(QRectF(QPointF(0, 0), frame.size())))
{
    setBackgroundColor(Qt::transparent);
    setMinimumZoomScale(kMinimumZoom);
    setMaximumZoomScale(kMaximumZoom);
    setBounces(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setDelegate(this);
    addSubview(pVimg_content_);
}

LargeImageView::~LargeImageView()
{
    setZoomScale(kMinimumZoom);
    setDelegate(nullptr);
}

void LargeImageView::setImgPath(const QString& imgPath)
{
    imgPath_ = imgPath;
    addLoading();
    // Each call takes a new number. For example, paths A then B get loads 1 and 2, and if A's
    // result arrives after that, 1 no longer matches load_ and it is dropped.
    const quint64 load = ++load_;
    const QPointer<LargeImageView> view(this);
    // The box is read here on the main thread. The thread gets only copies and a QPointer, never
    // the view's members.
    const QSizeF box = pVimg_content_->frame().size();
    std::thread([view, imgPath, box, load] { setupImage(view, imgPath, box, load); }).detach();
}

void LargeImageView::setupImage(const QPointer<LargeImageView>& view, const QString& path, const QSizeF& box,
                                quint64 load)
{
    QSizeF fitted = box;
    // fitted goes in as the box and comes back as the size the picture was fitted to.
    const ui::Image image = ImageLargeImage::imageWithPath(path, QRectF(), fitted);
    const QVariantMap info{{kImageKey, QVariant::fromValue(image)}, {kSizeKey, fitted}};
    ns::onMainThread([view, info, load] {
        // The check runs on the main thread, the only place load_ is changed, and a destroyed view
        // leaves the QPointer null.
        if (view && view->load_ == load)
            view->didSetupImage(info);
    });
}

void LargeImageView::didSetupImage(const QVariantMap& info)
{
    // A view already taken out of its superview ignores the result and keeps its overlay.
    if (!superview())
        return;
    pVimg_content_->setImage(info.value(kImageKey).value<ui::Image>());
    // The top-left corner is kept and the size comes from the fit, then the picture is centred in
    // the view's bounds.
    pVimg_content_->setFrame(QRectF(pVimg_content_->frame().topLeft(), info.value(kSizeKey).toSizeF()));
    pVimg_content_->setCenter(bounds().center());
    removeLoading();
}

void LargeImageView::setFrame(const QRectF& frame)
{
    // The scroll view's own frame changes at once, while the picture layout is animated.
    ui::ScrollView::setFrame(frame);
    ui::View::animate(kFrameAnimationDuration, [this, frame] {
        // Zoom goes back to 1 before the picture frame is set, so the frame is given in unzoomed
        // terms.
        setZoomScale(kMinimumZoom);
        pVimg_content_->setFrame(IntegralRectInFrame(frame));
        resetOffset();
        layOutLoading();
    });
}

void LargeImageView::removeFromSuperview()
{
    setZoomScale(kMinimumZoom);
    ui::ScrollView::removeFromSuperview();
}

void LargeImageView::resetOffset()
{
    const QSizeF picture = pVimg_content_->frame().size();
    // For example, a 300 x 200 picture in a 400 x 600 view gives 400 x 600 of content with the
    // picture centred at (200, 300). A zoomed 800 x 500 picture gives 800 x 600.
    const QSizeF content(qMax(picture.width(), bounds().width()), qMax(picture.height(), bounds().height()));
    setContentSize(content);
    pVimg_content_->setCenter(middleOf(content));
}

void LargeImageView::addLoading()
{
    // Any earlier overlay is removed first, so at most one is shown, and zoom is reset so the
    // overlay covers the unzoomed bounds.
    removeLoading();
    setZoomScale(kMinimumZoom);
    pV_loading_ = new ui::View(bounds());
    pV_loading_->setBackgroundColor(Qt::black);
    pV_loading_->setAlpha(kLoadingAlpha);
    pV_act_ = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::WhiteLarge);
    pV_loading_->addSubview(pV_act_);
    addSubview(pV_loading_);
    layOutLoading();
    pV_act_->startAnimating();
}

void LargeImageView::removeLoading()
{
    // The indicator is deleted before the overlay. Because a QPointer clears itself once its
    // object is deleted, a second call, or a call with no overlay, deletes nothing.
    delete pV_act_.data();
    delete pV_loading_.data();
}

void LargeImageView::layOutLoading()
{
    // This runs from setFrame's animation too, where there may be no overlay.
    if (!pV_loading_)
        return;
    pV_loading_->setFrame(bounds());
    if (pV_act_)
        pV_act_->setCenter(middleOf(pV_loading_->bounds().size()));
}

QRectF LargeImageView::IntegralRectInFrame(const QRectF& rect) const
{
    // This uses the size of the picture being shown, truncated to whole points. With no picture,
    // or an empty one, the rectangle is the frame's size at the origin.
    const QSizeF picture = pVimg_content_->image().size();
    const qreal pictureWidth = std::trunc(picture.width());
    const qreal pictureHeight = std::trunc(picture.height());
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return QRectF(QPointF(0, 0), rect.size());
    // The width follows from the frame's height. If it is not above the picture's own width, the
    // height sets the size. Otherwise the frame's width does. For example, a 200 x 100 picture and
    // a 400 x 300 frame give a width of 600, which is above 200, so the result is 400 x 200.
    const qreal width = std::trunc(rect.height() / pictureHeight * pictureWidth);
    if (width <= pictureWidth)
        return QRectF(0, 0, width, std::trunc(rect.height()));
    return QRectF(0, 0, std::trunc(rect.width()), std::trunc(rect.width() / pictureWidth * pictureHeight));
}

ui::View* LargeImageView::viewForZoomingInScrollView(ui::ScrollView&)
{
    // The picture view, not the overlay, is scaled by zooming.
    return pVimg_content_;
}

void LargeImageView::scrollViewDidZoom(ui::ScrollView&)
{
    // The content is recentred during a pinch as well as at its end.
    resetOffset();
}

void LargeImageView::scrollViewDidEndZooming(ui::ScrollView&, ui::View*, qreal)
{
    resetOffset();
}
