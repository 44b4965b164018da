/*
 * A paging scroll view of photos, made of nested ORVAScrollView instances. The outer one holds the
 * photo list, the bar state and the current index. Each page is a zoomable scroll view with one
 * image view, found by its tag. Moving by swipe or by previous/next resets the zoom on the page
 * left behind, updates the index in the list, and later puts the placeholder back on that page. On
 * orientation or type changes, every page frame and the content size are recomputed from
 * rectForViewFrame. Only the outer view has photosPlaying_, and several methods use that to tell
 * the two roles apart.
 */
#include "viewer/ORVAScrollView.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/ViewTransition.h"
#include "viewer/FileContentsViewController_New.h"
#include "viewer/ORVAScrollViewDelegate.h"

using Geometry = ui::ScreenGeometry;

namespace {

constexpr qreal fixedSmallHeight = 276;
// Bar heights taken off the screen height for the FixedTall type.
constexpr qreal fixedTallBars = 20 + 44 + 48;
const QString placeholderName = QStringLiteral("bg_photoDefault");

QRectF screenBounds()
{
    return ui::DeviceProfile::current().bounds();
}

qreal paneWidth()
{
    // On a phone the pane is the full screen width. On a tablet the side columns are taken off.
    return Geometry::isPhone() ? screenBounds().width() : screenBounds().width() - Geometry::tabletColumnsWidth;
}

} // namespace

ORVAScrollView::ORVAScrollView(const QRectF& frame)
    : ui::ScrollView(frame)
{
    setBackgroundColor(color_defaultBackground_);
    // The pictures sit on black.
    setIndicatorStyle(IndicatorStyle::White);
}

ORVAScrollView::~ORVAScrollView() = default;

QRectF ORVAScrollView::creationFrame(qint32 type, qint64 interfaceOrientation)
{
    // Both fixed types are 320 wide. Any other type takes the image-view rectangle for the
    // orientation.
    if (type == FixedTall)
        return QRectF(0, 0, 320, screenBounds().height() - fixedTallBars);
    if (type == FixedSmall)
        return QRectF(0, 0, 320, fixedSmallHeight);
    return rectForImageView(interfaceOrientation);
}

ORVAScrollView* ORVAScrollView::initWithPlayingPhotos(const std::shared_ptr<DMPhotosPlaying>& photos,
                                                      ORVAScrollViewDelegate* target, qint64 interfaceOrientation,
                                                      const ui::Image& defaultImage, qint32 scrollViewType)
{
    // An empty or missing list makes no view.
    if (!photos || photos->count() == 0)
        return nullptr;
    auto* outer = new ORVAScrollView(creationFrame(scrollViewType, interfaceOrientation));
    const QSizeF size = outer->frame().size();
    outer->photosPlaying_ = photos;
    // One page width per photo. For example, 375 points wide with 5 photos gives 1875.
    outer->setContentSize(QSizeF(size.width() * qreal(photos->count()), size.height()));
    outer->delegate_ = target;
    outer->setPagingEnabled(true);
    outer->setScrollEnabled(true);
    outer->setDelegate(outer);
    // The list's playing index is clamped into range. With 5 photos, 9 becomes 4 and -1 becomes 0.
    outer->currentPathIndex_ = qBound(qint64(0), photos->currentPlayingIndex(), photos->count() - 1);
    outer->orvaScrollViewType_ = scrollViewType;
    // Every page starts with the placeholder, not its photo.
    for (qint64 index = 0; index < photos->count(); ++index)
        outer->addSubview(outer->makePage(index, interfaceOrientation, defaultImage));
    // This shows the current page. Index 2 at a width of 375 gives x = 750.
    outer->setContentOffset(QPointF(size.width() * qreal(outer->currentPathIndex_), 0));
    return outer;
}

ORVAScrollView* ORVAScrollView::makePage(qint64 index, qint64 interfaceOrientation, const ui::Image& placeholder)
{
    const QSizeF size = frame().size();
    auto* page = new ORVAScrollView(QRectF(size.width() * qreal(index), 0, size.width(), size.height()));
    // page() finds pages by this tag, so the tags must stay firstPageTag plus index.
    page->setTag(firstPageTag + index);
    page->setColor_defaultBackground(color_defaultBackground_);
    page->setShowsHorizontalScrollIndicator(true);
    page->setShowsVerticalScrollIndicator(true);
    // The image view's first frame is replaced straight after by fitAndFillImageView.
    page->makeZoomable(rectForImageView(interfaceOrientation), placeholder);
    fitAndFillImageView(page, placeholder);
    return page;
}

void ORVAScrollView::makeZoomable(const QRectF& imageFrame, const ui::Image& placeholder)
{
    // Each page is its own delegate, so its zoom callbacks arrive with itself as the scroll view.
    setDelegate(this);
    setMinimumZoomScale(minimumZoom);
    setMaximumZoomScale(maximumZoom);
    setRecognizesDoubleTap(true);
    imageView_ = new ui::ImageView(imageFrame);
    imageView_->setContentMode(ui::ImageView::ContentMode::ScaleAspectFit);
    addSubview(imageView_);
    // imageDefault_ is the picture that later relayouts fit again.
    imageDefault_ = placeholder;
}

ORVAScrollView* ORVAScrollView::initWithImage(const ui::Image& image, ORVAScrollViewDelegate* target,
                                              qint64 interfaceOrientation, const ui::Image& defaultImage)
{
    // A lone page has no photo list, so setViewFrame takes the branch without animation for it.
    auto* page = new ORVAScrollView(rectForImageView(interfaceOrientation));
    page->delegate_ = target;
    page->makeZoomable(page->bounds(), defaultImage);
    fitAndFillImageView(page, image);
    return page;
}

void ORVAScrollView::configureViewHasStatusBar(bool hasStatusBar, bool hasNavigationBar, bool hasToolBar,
                                               bool isFullScreen, qint64 interfaceOrientation)
{
    bars_.configure(hasStatusBar, hasNavigationBar, hasToolBar, isFullScreen, interfaceOrientation);
}

ORVAScrollView* ORVAScrollView::page(qint64 index) const
{
    // The result is null on a view without a list, for an index out of range, or when no subview
    // has the tag.
    if (!photosPlaying_ || index < 0 || index >= photosPlaying_->count())
        return nullptr;
    const auto pages = subviews();
    for (ui::View* child : pages) {
        if (child->tag() == firstPageTag + index)
            return qobject_cast<ORVAScrollView*>(child);
    }
    return nullptr;
}

void ORVAScrollView::setCurrentPathIndex(qint64 index)
{
    if (!photosPlaying_ || index < 0 || index >= photosPlaying_->count())
        return;
    currentPathIndex_ = index;
    // The list's playing index is kept equal to currentPathIndex_, and an index out of range
    // changes neither.
    photosPlaying_->setCurrentPlayingIndex(index);
}

DirectoryElementPtr ORVAScrollView::currentShowingPhoto() const
{
    if (!photosPlaying_ || currentPathIndex_ < 0 || currentPathIndex_ >= photosPlaying_->count())
        return nullptr;
    return photosPlaying_->arrayOfPhotos().at(currentPathIndex_);
}

void ORVAScrollView::setColor_defaultBackground(const QColor& color)
{
    color_defaultBackground_ = color;
    setBackgroundColor(color);
    const auto children = subviews();
    for (ui::View* child : children) {
        // The colour passes down to nested pages. The image view is not an ORVAScrollView and is
        // skipped.
        if (auto* page = qobject_cast<ORVAScrollView*>(child))
            page->setColor_defaultBackground(color);
    }
}

// Frames ----------------------------------------------------------------------------------

QRectF ORVAScrollView::rectForImageView(qint64 interfaceOrientation)
{
    const QRectF screen = screenBounds();
    // A phone uses the whole screen. A tablet in landscape leaves room for the side columns.
    if (Geometry::isPhone())
        return QRectF(0, 0, screen.width(), screen.height());
    const bool besideTheColumns = Geometry::isLandscape(interfaceOrientation);
    const qreal width = besideTheColumns ? screen.width() - Geometry::tabletColumnsWidth : screen.width();
    return QRectF(0, 0, width, screen.height());
}

QRectF ORVAScrollView::rectForViewFrame(qint64 interfaceOrientation) const
{
    const QRectF screen = screenBounds();
    const bool landscape = Geometry::isLandscape(interfaceOrientation);
    qreal width = screen.width();
    qreal height = screen.height();
    qreal reserved = Geometry::navigationBarHeight;
    if (Geometry::isPhone()) {
        // A phone reserves the landscape bar height or the navigation bar height. A tablet
        // reserves the navigation bar and loses the status bar height.
        reserved = landscape ? Geometry::phoneLandscapeBarHeight : Geometry::navigationBarHeight;
    } else {
        // The TabletFullScreen type keeps the full width in landscape.
        if (landscape && orvaScrollViewType_ != TabletFullScreen)
            width -= Geometry::tabletColumnsWidth;
        height -= Geometry::statusBarHeight;
    }
    // In full screen, no bars are reserved and the frame starts at the top.
    if (bars_.isFullScreen)
        return QRectF(0, 0, width, height);
    if (bars_.hasToolBar)
        height -= Geometry::toolBarHeight;
    if (Geometry::isPhone())
        reserved += Geometry::statusBarHeight;
    // The frame starts below the bars: at the navigation bar height on a tablet, and at 52 or 64
    // on a phone in landscape or portrait.
    const qreal top = !Geometry::isPhone() ? Geometry::navigationBarHeight : landscape ? 52 : 64;
    return QRectF(0, top, width, height - reserved);
}

void ORVAScrollView::takeBarsOf(const ORVAScrollView& outer, ORVAScrollView* page) const
{
    // The page copies the outer view's bar state, so its own frame computations match the outer
    // view's.
    page->configureViewHasStatusBar(outer.bars_.hasStatusBar, outer.bars_.hasNavigationBar, outer.bars_.hasToolBar,
                                    outer.bars_.isFullScreen, outer.bars_.interfaceOrientationCurrent);
}

// A picture smaller than the page keeps its own size, a larger one is scaled down to
// fit; both are centred. A zoomed page is left as it is.
void ORVAScrollView::fitAndFillImageView(ORVAScrollView* page, const ui::Image& image)
{
    // A page zoomed past 1 keeps its layout, and so does a view with no image view.
    if (!page || !page->imageView_ || page->floatScale_ > 1)
        return;
    const QSizeF pageSize = page->frame().size();
    const QSizeF imageSize = image.size();
    QRectF fitted(QPointF(0, 0), pageSize);
    if (!imageSize.isEmpty()) {
        const qreal fx = pageSize.width() / imageSize.width();
        const qreal fy = pageSize.height() / imageSize.height();
        // The picture is resized only when it is smaller on both sides, keeping its size, or
        // larger on either side, shrinking by the smaller factor. Otherwise it fills the page. For
        // example, a page of 375 x 667 and a picture of 750 x 500 give factors 0.5 and 1.334, so
        // the picture shows at 375 x 250 from (0, 208.5).
        if ((fx > 1 && fy > 1) || fx < 1 || fy < 1) {
            const QSizeF shown = fx > 1 && fy > 1 ? imageSize : imageSize * qMin(fx, fy);
            fitted = QRectF(QPointF((pageSize.width() - shown.width()) / 2, (pageSize.height() - shown.height()) / 2),
                            shown);
        }
    }
    page->imageView_->setFrame(fitted);
    // The transition is added before the image changes, so the new picture comes in from the
    // bottom.
    ui::ViewTransition fade;
    fade.subtype = ui::ViewTransition::Subtype::FromBottom;
    fade.duration = fadeDuration;
    fade.fillsForwards = true;
    ui::ViewTransition::add(*page, fade, transitionKey);
    page->imageView_->setImage(image);
    // The fitted size and its margins feed contentSizeAtScale when zooming.
    page->floatOriginWidth_ = fitted.width();
    page->floatOriginHeight_ = fitted.height();
    page->floatOriginWidth_Space_ = pageSize.width() - fitted.width();
    page->floatOriginHeight_Space_ = pageSize.height() - fitted.height();
}

// Layout ----------------------------------------------------------------------------------

void ORVAScrollView::configureViewContents(qint64 interfaceOrientation)
{
    // The page left last gets its placeholder back before the relayout.
    configurePreviousView();
    if (ORVAScrollView* current = currentPage())
        current->imageDefault_ = imageDefault_;
    // The orientation is stored so that takeBarsOf passes it to the current page.
    bars_.interfaceOrientationCurrent = interfaceOrientation;
    setViewFrame(rectForViewFrame(interfaceOrientation));
}

void ORVAScrollView::setViewFrame(const QRectF& rect)
{
    // A view without a list only takes the new size at its current origin and fits its default
    // picture again, without animation.
    if (!photosPlaying_) {
        setFrame(QRectF(frame().topLeft(), rect.size()));
        fitAndFillImageView(this, imageDefault_);
        return;
    }
    // The offset follows the new width first, so the current page stays in view.
    setContentOffset(QPointF(rect.width() * qreal(currentPathIndex_), 0));
    const QRectF target = FileContentsViewController_New::rectInView(superview(), rect);
    const QPointer<ORVAScrollView> self(this);
    animate(frameAnimationDuration, [self, target, rect] {
        // A view gone before the block runs is skipped.
        if (!self)
            return;
        self->setFrame(target);
        // The content keeps its width and takes the new height. Only the current page is resized
        // here.
        self->setContentSize(QSizeF(self->contentSize().width(), rect.height()));
        if (ORVAScrollView* current = self->currentPage()) {
            current->setFrame(QRectF(current->frame().topLeft(), rect.size()));
            self->takeBarsOf(*self, current);
            fitAndFillImageView(current, current->imageDefault_);
        }
    });
}

void ORVAScrollView::resetORVAScrollViewPositions(qint64 interfaceOrientation)
{
    if (!photosPlaying_ || photosPlaying_->count() == 0)
        return;
    // A type change counts only on a tablet.
    const bool typeChanged = !Geometry::isPhone() && orvaScrollViewType_ != orvaScrollViewType_Current_;
    // A relayout is needed when the orientation differs from the stored one or the type changed.
    // The flag is cleared again inside the branch.
    isNeedToReconfigureContentsSize_ = interfaceOrientation != bars_.interfaceOrientationCurrent || typeChanged;
    if (isNeedToReconfigureContentsSize_) {
        isNeedToReconfigureContentsSize_ = false;
        bars_.interfaceOrientationCurrent = interfaceOrientation;
        const QSizeF size = rectForViewFrame(interfaceOrientation).size();
        setContentSize(QSizeF(size.width() * qreal(photosPlaying_->count()), size.height()));
        for (qint64 index = 0; index < photosPlaying_->count(); ++index) {
            ORVAScrollView* each = page(index);
            if (!each)
                continue;
            // Page index sits at x = width times index in the new size.
            each->setFrame(QRectF(size.width() * qreal(index), 0, size.width(), size.height()));
            takeBarsOf(*this, each);
            fitAndFillImageView(each, each->imageDefault_);
        }
        // The offset moves back to the current page at the new width.
        setContentOffset(QPointF(size.width() * qreal(currentPathIndex_), 0));
    }
    // The type is stored so the next call compares against it.
    if (!Geometry::isPhone())
        orvaScrollViewType_Current_ = orvaScrollViewType_;
}

// Moving ----------------------------------------------------------------------------------

// The page left behind drops its zoom; its picture goes back to the placeholder later.
void ORVAScrollView::leaveCurrentPage()
{
    previousPage_ = currentPage();
    if (!previousPage_)
        return;
    // floatScale_ is reset before setViewFrame, because fitAndFillImageView skips pages whose
    // scale is above 1.
    previousPage_->setZoomScale(minimumZoom);
    previousPage_->floatScale_ = minimumZoom;
    previousPage_->setContentSize(previousPage_->frame().size());
    previousPage_->setViewFrame(previousPage_->frame());
}

void ORVAScrollView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView)
{
    // Only the outer view's own scrolling counts. A page, which is its own delegate, has no list
    // and returns here.
    if (&scrollView != this || !photosPlaying_ || frame().width() <= 0)
        return;
    // The index comes from the offset, rounded down. An x of 750 at a width of 375 gives 2.
    const qint64 index = qint64(contentOffset().x() / frame().width());
    // Settling back on the same page changes nothing and sends no report.
    if (index == currentPathIndex_)
        return;
    leaveCurrentPage();
    setCurrentPathIndex(index);
    if (delegate_)
        delegate_->didLoadingScrollContents();
}

bool ORVAScrollView::previous_Photo()
{
    return movePhoto(-1);
}

bool ORVAScrollView::next_Photo()
{
    return movePhoto(1);
}

bool ORVAScrollView::movePhoto(qint64 step)
{
    const qint64 target = currentPathIndex_ + step;
    // A move past either end returns false and does nothing.
    if (!photosPlaying_ || target < 0 || target >= photosPlaying_->count())
        return false;
    // While the lock is set, a repeated call reports true without moving. The delayed call
    // scheduled below is what runs stopForLimitCallPreviousOrNext.
    if (isLimitingCallPrevious0Next_)
        return true;
    isLimitingCallPrevious0Next_ = true;
    const QPointer<ORVAScrollView> self(this);
    ns::Scheduler::performAfterDelay(repeatLockDuration, [self] {
        if (self)
            self->stopForLimitCallPreviousOrNext();
    });
    leaveCurrentPage();
    setCurrentPathIndex(target);
    // The new page takes the outer view's size before the animated scroll to it.
    if (ORVAScrollView* current = currentPage())
        current->setFrame(QRectF(current->frame().topLeft(), frame().size()));
    setContentOffset(QPointF(frame().width() * qreal(target), 0), true);
    // The placeholder goes back on the page left behind only after a delay, and the delegate hears
    // of the move after its own delay.
    ns::Scheduler::performAfterDelay(placeholderBackDelay, [self] {
        if (self)
            self->configurePreviousView();
    });
    ns::Scheduler::performAfterDelay(loadingReportDelay, [self] {
        if (self && self->delegate_)
            self->delegate_->didLoadingScrollContents();
    });
    return true;
}

// The page left last shows the placeholder again, so only the current photo is held.
void ORVAScrollView::configurePreviousView()
{
    // Nothing happens when there is no page left behind, or when the page left behind is the
    // current page again, for example after moving back.
    if (!previousPage_ || previousPage_ == currentPage() || !previousPage_->imageView_)
        return;
    const ui::Image placeholder = ui::Image::named(placeholderName);
    previousPage_->imageView_->setFrame(QRectF(0, 0, paneWidth(), screenBounds().height()));
    // The placeholder also becomes imageDefault_, so later relayouts keep it rather than the
    // photo.
    previousPage_->imageDefault_ = placeholder;
    fitAndFillImageView(previousPage_, placeholder);
}

// Zoom and taps ---------------------------------------------------------------------------

ui::View* ORVAScrollView::viewForZoomingInScrollView(ui::ScrollView& scrollView)
{
    auto* page = qobject_cast<ORVAScrollView*>(&scrollView);
    // The outer view never gets an image view, so it returns null.
    return page ? page->imageView_ : nullptr;
}

// The picture keeps the margins it has at zoom 1 around it, so it stays centred.
QSizeF ORVAScrollView::contentSizeAtScale(qreal scale) const
{
    // For example, a picture fitted at 375 x 250 on a 375 x 667 page has margins of 0 and 417, so
    // at scale 2 the content is 750 x 917.
    return QSizeF(floatOriginWidth_ * scale + floatOriginWidth_Space_,
                  floatOriginHeight_ * scale + floatOriginHeight_Space_);
}

// Also while a zoom runs, so that a pinch can reach every part of the picture.
void ORVAScrollView::scrollViewDidZoom(ui::ScrollView& scrollView)
{
    if (&scrollView == this && imageView_)
        setContentSize(contentSizeAtScale(zoomScale()));
}

void ORVAScrollView::scrollViewDidEndZooming(ui::ScrollView& scrollView, ui::View*, qreal scale)
{
    if (&scrollView != this)
        return;
    // The scale is recorded so fitAndFillImageView leaves a zoomed page alone. Back at 1 or below,
    // the page is laid out again.
    floatScale_ = scale;
    setContentSize(contentSizeAtScale(scale));
    if (scale <= 1)
        setViewFrame(frame());
}

void ORVAScrollView::tapped(const QPointF&)
{
    // A tap on a page goes to the outer view when that view holds the list. A lone page handles
    // its own tap.
    if (auto* outer = qobject_cast<ORVAScrollView*>(superview()); outer && outer->photosPlaying_)
        outer->didTapORVAScrollView();
    else
        didTapORVAScrollView();
}

void ORVAScrollView::doubleTapped(const QPointF& point)
{
    // A double tap on a zoomed page returns to zoom 1. Otherwise it zooms to doubleTapZoom at the
    // tapped point, animated.
    if (imageView_)
        setZoomScale(zoomScale() > minimumZoom ? minimumZoom : doubleTapZoom, point, true);
}

void ORVAScrollView::didTapORVAScrollView()
{
    if (!delegate_ || !delegate_->implementsDidTapORVAScrollViewContents())
        return;
    // On a tablet, a tap acts only while the delegate reports full screen.
    if (!Geometry::isPhone() && !delegate_->isFullScreen())
        return;
    // The full-screen flag flips before the delegate is told.
    bars_.isFullScreen = !bars_.isFullScreen;
    delegate_->didTapORVAScrollViewContents();
}

void ORVAScrollView::didEndScrollContents()
{
    // Without a delegate, nothing happens.
    if (delegate_)
        delegate_->didEndScrollContents();
}
