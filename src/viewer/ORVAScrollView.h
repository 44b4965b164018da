#pragma once

#include "app/DirectoryElement.h"
#include "platform/ui/ContentBarFlags.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "viewer/DMPhotosPlaying.h"

#include <QColor>
#include <QPointer>

#include <memory>

namespace ui {
class ImageView;
} // namespace ui

class ORVAScrollViewDelegate;

// The photo slideshow: an outer view paged sideways with one zoomable page per photo.
// Only the current page shows a real picture (imageDefault, set by the owner); every
// other page shows the one placeholder. The same class is the outer view and the page.
// A page zooms by pinch, and by double tap: in about the tapped point, and back to the
// fitted picture when zoomed; a single tap waits out a possible second one, as it toggles
// the bars.
class ORVAScrollView : public ui::ScrollView, public ui::ScrollViewDelegate {
    Q_OBJECT
public:
    enum Type : qint32 { Phone = 0, TabletFullScreen = 1, TabletBesideList = 2, FixedSmall = 3, FixedTall = 4 };
    static constexpr qint64 firstPageTag = 120516;
    static constexpr qreal minimumZoom = 1;
    static constexpr qreal maximumZoom = 50;
    static constexpr qreal doubleTapZoom = 2.5;
    static constexpr double frameAnimationDuration = 0.35;
    // A picture fades in over its page under this key.
    static constexpr double fadeDuration = 1.2;
    static inline const QString transitionKey = QStringLiteral("ORVAScrollView");
    static constexpr double repeatLockDuration = 0.6;
    static constexpr double placeholderBackDelay = 0.25;
    static constexpr double loadingReportDelay = 0.5;

    // The outer view with its pages; nil without photos.
    static ORVAScrollView* initWithPlayingPhotos(const std::shared_ptr<DMPhotosPlaying>& photos,
                                                 ORVAScrollViewDelegate* target, qint64 interfaceOrientation,
                                                 const ui::Image& defaultImage, qint32 scrollViewType = Phone);
    // A single zoomable page for one picture.
    static ORVAScrollView* initWithImage(const ui::Image& image, ORVAScrollViewDelegate* target,
                                         qint64 interfaceOrientation, const ui::Image& defaultImage);
    ~ORVAScrollView() override;

    void configureViewHasStatusBar(bool hasStatusBar, bool hasNavigationBar, bool hasToolBar, bool isFullScreen,
                                   qint64 interfaceOrientation);
    void configureViewContents(qint64 interfaceOrientation);
    void resetORVAScrollViewPositions(qint64 interfaceOrientation);
    void setViewFrame(const QRectF& rect);
    QRectF rectForViewFrame(qint64 interfaceOrientation) const;
    static QRectF rectForImageView(qint64 interfaceOrientation);
    static void fitAndFillImageView(ORVAScrollView* page, const ui::Image& image);

    // One photo back or on; false at the first or the last photo.
    bool previous_Photo();
    bool next_Photo();
    DirectoryElementPtr currentShowingPhoto() const;

    ui::ImageView* imageView() const { return imageView_; }
    ui::Image imageDefault() const { return imageDefault_; }
    void setImageDefault(const ui::Image& image) { imageDefault_ = image; }
    std::shared_ptr<DMPhotosPlaying> photosPlaying() const { return photosPlaying_; }
    ORVAScrollViewDelegate* orvaScrollViewDelegate() const { return delegate_; }
    bool isFullScreen() const { return bars_.isFullScreen; }
    void setIsFullScreen(bool fullScreen) { bars_.isFullScreen = fullScreen; }
    bool hasToolBar() const { return bars_.hasToolBar; }
    qint64 interfaceOrientationCurrent() const { return bars_.interfaceOrientationCurrent; }
    qint64 currentPathIndex() const { return currentPathIndex_; }
    // Only an index of the photo list; it is also the list's current index.
    void setCurrentPathIndex(qint64 index);
    qreal floatScale() const { return floatScale_; }
    QSizeF floatOriginSize() const { return QSizeF(floatOriginWidth_, floatOriginHeight_); }
    QSizeF floatOriginSpace() const { return QSizeF(floatOriginWidth_Space_, floatOriginHeight_Space_); }
    qint32 orvaScrollViewType() const { return orvaScrollViewType_; }
    void setOrvaScrollViewType(qint32 type) { orvaScrollViewType_ = type; }
    QColor color_defaultBackground() const { return color_defaultBackground_; }
    void setColor_defaultBackground(const QColor& color);
    bool isLimitingCallPrevious0Next() const { return isLimitingCallPrevious0Next_; }
    ORVAScrollView* page(qint64 index) const;
    ORVAScrollView* currentPage() const { return page(currentPathIndex_); }

    void didTapORVAScrollView();
    void didEndScrollContents();

    ui::View* viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void scrollViewDidZoom(ui::ScrollView& scrollView) override;
    void scrollViewDidEndZooming(ui::ScrollView& scrollView, ui::View* view, qreal scale) override;

protected:
    // A tap on a page is the outer view's tap.
    void tapped(const QPointF& point) override;
    void doubleTapped(const QPointF& point) override;

private:
    explicit ORVAScrollView(const QRectF& frame);
    static QRectF creationFrame(qint32 type, qint64 interfaceOrientation);
    ORVAScrollView* makePage(qint64 index, qint64 interfaceOrientation, const ui::Image& placeholder);
    void makeZoomable(const QRectF& imageFrame, const ui::Image& placeholder);
    void takeBarsOf(const ORVAScrollView& outer, ORVAScrollView* page) const;
    bool movePhoto(qint64 step);
    void leaveCurrentPage();
    void configurePreviousView();
    void stopForLimitCallPreviousOrNext() { isLimitingCallPrevious0Next_ = false; }
    QSizeF contentSizeAtScale(qreal scale) const;

    ui::ImageView* imageView_ = nullptr;
    ui::Image imageDefault_;
    std::shared_ptr<DMPhotosPlaying> photosPlaying_;
    ORVAScrollViewDelegate* delegate_ = nullptr;
    QPointer<ORVAScrollView> previousPage_;
    ui::ContentBarFlags bars_{true, true, true, false, 1};
    bool isNeedToReconfigureContentsSize_ = false;
    bool isLimitingCallPrevious0Next_ = false;
    qint64 currentPathIndex_ = 0;
    qreal floatScale_ = 1;
    qreal floatOriginWidth_ = 0;
    qreal floatOriginHeight_ = 0;
    qreal floatOriginWidth_Space_ = 0;
    qreal floatOriginHeight_Space_ = 0;
    qint32 orvaScrollViewType_ = Phone;
    qint32 orvaScrollViewType_Current_ = Phone;
    QColor color_defaultBackground_ = Qt::black;
};
