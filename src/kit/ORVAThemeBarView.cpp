/*
 * A strip of picture thumbnails that slides into a full-screen overlay: built-in pictures first,
 * by name, then the user's pictures, then an add button while there is room. The user's pictures
 * are stored in the caches folder and listed in a property-list file. Tapping a thumbnail saves it
 * as the current theme picture and hands it to the delegate. The add button opens a document
 * picker; the picked file is reduced, stored under a time-stamp name and appended to the list, and
 * the strip is rebuilt. Each button's tag encodes its row and index, which action and deleteImage
 * decode; frames assume a 1024 by 768 screen in either orientation.
 */
#include "kit/ORVAThemeBarView.h"

#include "kit/ORVAAlertView.h"
#include "kit/ORVAThemeBarViewDelegate.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DocumentPickerViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <QDateTime>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr qreal kStripHeight = 140;
// Thumbnails are 160 wide at steps of 170, which leaves a 10-point gap between them.
constexpr qreal kThumbnailStep = 170;
constexpr qreal kThumbnailLeft = 20;
// The 1 MiB bound given to the read of the names file.
constexpr qint64 kLargestImageNamesFile = qint64(1) << 20;
const QRectF kLandscapeScreen(0, 0, 1024, 768);
const QRectF kPortraitScreen(0, 0, 768, 1024);

// Position 0 starts at x 20 and position 3 at 20 + 3 × 170 = 530; each frame is 160 by 120, 10
// below the strip's top.
QRectF thumbnailFrame(int position)
{
    return QRectF(kThumbnailLeft + kThumbnailStep * position, 10, 160, 120);
}

// Keeps only a bare name: not empty, and with no slash, no "..", and no NUL, so cachesFilePath
// joins it as a direct entry of the caches folder.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."))
           && !name.contains(QChar(0));
}

// Starts at the superview, so the view's own controller, if any, is not considered; gives null
// when no ancestor has one.
ui::ViewController* presenterOf(const ui::View* view)
{
    for (ui::View* ancestor = view->superview(); ancestor; ancestor = ancestor->superview()) {
        if (ui::ViewController* controller = ancestor->viewController())
            return controller;
    }
    return nullptr;
}

} // namespace

ORVAThemeBarView::ORVAThemeBarView() : ui::View(QRectF()) {}

ORVAThemeBarView* ORVAThemeBarView::shareThemesView()
{
    // A QPointer, so once the shared view is deleted the next call makes a new one.
    static QPointer<ORVAThemeBarView> shared;
    if (!shared)
        shared = new ORVAThemeBarView;
    return shared;
}

QString ORVAThemeBarView::cachesFilePath(const QString& name)
{
    return ns::Container::cachesPath() + QLatin1Char('/') + name;
}

QStringList ORVAThemeBarView::userImageNames()
{
    const std::optional<QByteArray> xml =
        ns::RegularFile::readAll(cachesFilePath(QString::fromLatin1(imageNamesFileName)), kLargestImageNamesFile);
    QStringList names;
    if (!xml)
        return names;
    // A file that is not a list gives no names. Entries that are not strings are skipped even when
    // toString could turn them into text, as are names that fail isPlainFileName.
    const QVariantList listed = ns::PropertyList::read(*xml).toList();
    for (const QVariant& entry : listed) {
        const QString name = entry.toString();
        if (entry.typeId() == QMetaType::QString && isPlainFileName(name))
            names.append(name);
    }
    return names;
}

bool ORVAThemeBarView::writeImageNames(const QStringList& names)
{
    // The whole list is written each time, replacing the file.
    return ns::AtomicFile::write(cachesFilePath(QString::fromLatin1(imageNamesFileName)),
                                 ns::PropertyList::writeStrings(names));
}

namespace {

// Empty until setPictureReduction is called; each missing function falls back to the unreduced
// picture.
ORVAThemeBarView::PictureReduction& pictureReduction()
{
    static ORVAThemeBarView::PictureReduction reduction;
    return reduction;
}

} // namespace

void ORVAThemeBarView::setPictureReduction(PictureReduction reduction)
{
    pictureReduction() = std::move(reduction);
}

ui::Image ORVAThemeBarView::reduceImageWithUIImage(const ui::Image& image)
{
    const PictureReduction& reduction = pictureReduction();
    return reduction.reduceImageWithUIImage ? reduction.reduceImageWithUIImage(image) : image;
}

ui::Image ORVAThemeBarView::reduceImageFilePath(const QString& path)
{
    const PictureReduction& reduction = pictureReduction();
    return reduction.reduceImageFilePath ? reduction.reduceImageFilePath(path) : ui::Image::fromFile(path);
}

void ORVAThemeBarView::configureThemesView(const QStringList& names, ui::View* inView)
{
    // The views are built only when the bar has no superview; otherwise the call just brings it to
    // the front and ignores the names.
    if (!superview()) {
        initViews(names);
        inView->addSubview(this);
    }
    inView->bringSubviewToFront(this);
}

void ORVAThemeBarView::initViews(const QStringList& names)
{
    imagesArr_ = names;
    isPop_ = false;
    // Starts one screen height down, just off a 768-high landscape screen.
    setFrame(QRectF(0, 768, 1024, 768));
    setBackgroundColor(Qt::transparent);
    addHideButon();
    addBackgroundView();
    addImageView();
}

// Under the strip, so that a touch anywhere else hides the bar.
void ORVAThemeBarView::addHideButon()
{
    // Covers the whole bar and is added first, so the strip's views above it take their own
    // touches.
    hideButton_ = new ui::Button(frame());
    hideButton_->addTarget(this, [this](ui::Control*) { hide(); }, ui::Control::TouchUpInside);
    addSubview(hideButton_);
}

void ORVAThemeBarView::addBackgroundView()
{
    // Starts 280 above the bar's top, out of sight, until setShownFrames moves it.
    barBackground_ = new ui::View(QRectF(0, -280, 1024, kStripHeight));
    barBackground_->setBackgroundColor(Qt::transparent);
    auto* gray = new ui::View(QRectF(0, 0, 1024, kStripHeight));
    gray->setBackgroundColor(Qt::gray);
    gray->setAlpha(0.5);
    barBackground_->addSubview(gray);
    addSubview(barBackground_);
}

void ORVAThemeBarView::addImageView()
{
    scrollView_ = new ui::ScrollView(QRectF(0, 0, barBackground_->frame().width(), kStripHeight));
    scrollView_->setBackgroundColor(Qt::transparent);
    barBackground_->addSubview(scrollView_);
    addButton_ = nullptr;
    // Built-in tags are builtInTag times position plus one, so index 0 gets builtInTag itself.
    for (int i = 0; i < imagesArr_.size(); ++i)
        addThumbnail(i, ui::Image::named(imagesArr_.at(i)), builtInTag * (i + 1));
    // User pictures take the positions after the built-in ones.
    const int userCount = showselectedPhotosToThemeBar(int(imagesArr_.size()));
    const int total = int(imagesArr_.size()) + userCount;
    // The add button takes the next free position until maximumUserPictures user pictures are
    // listed.
    if (userCount < maximumUserPictures) {
        addButtonRect_ = thumbnailFrame(total);
        addButton_ = new ui::Button(addButtonRect_);
        addButton_->setImage(ui::Image::named(QStringLiteral("ios7_pad_theme_add")));
        addButton_->addTarget(this, [this](ui::Control* sender) { showPhotoLibrary(sender); },
                              ui::Control::TouchUpInside);
        scrollView_->addSubview(addButton_);
    }
    // Ten thumbnails get a fixed 1720 width; otherwise it is 170 per thumbnail plus 190, never
    // under 320. For example, 3 thumbnails give 170 × 3 + 190 = 700.
    const qreal width = total == 10 ? 1720 : std::max<qreal>(kThumbnailStep * total + 190, 320);
    scrollView_->setContentSize(QSizeF(width, kStripHeight));
}

// The delete button sits on the thumbnail's corner, beside it rather than inside it, so
// that no part of it is cut off.
int ORVAThemeBarView::showselectedPhotosToThemeBar(int builtInCount)
{
    // Read again from the file, so the strip reflects every write made since it was last built.
    const QStringList names = userImageNames();
    for (int j = 0; j < names.size(); ++j) {
        const ui::Image thumbnail = ui::Image::thumbnailFromFile(cachesFilePath(names.at(j)), QSize(300, 220));
        addThumbnail(builtInCount + j, thumbnail, userPictureTag * (j + 1));
        const QRectF frame = thumbnailFrame(builtInCount + j);
        // 30 by 30, offset 10 up and 10 left of the thumbnail frame's corner.
        auto* remove = new ui::Button(QRectF(frame.x() - 10, frame.y() - 10, 30, 30));
        remove->setImage(ui::Image::named(QStringLiteral("ios7_pad_theme_delete")));
        remove->setTag(deleteTag * (j + 1));
        remove->addTarget(this, [this](ui::Control* sender) { deleteImage(sender); }, ui::Control::TouchUpInside);
        scrollView_->addSubview(remove);
        // With more than four user pictures, the last one's frame becomes the rect refreshThemeBar
        // scrolls to; an add button that follows sets it again.
        if (names.size() > 4)
            addButtonRect_ = frame;
    }
    return int(names.size());
}

ui::Button* ORVAThemeBarView::addThumbnail(int position, const ui::Image& image, qint64 tag)
{
    auto* frameView = new ui::View(thumbnailFrame(position));
    frameView->setBackgroundColor(Qt::white);
    auto* picture = new ui::ImageView(QRectF(5, 5, 150, 110));
    picture->setContentMode(ui::ImageView::ContentMode::ScaleAspectFill);
    picture->setImage(image);
    frameView->addSubview(picture);
    // A clear button over the picture carries the tag and takes the tap.
    auto* button = new ui::Button(picture->frame());
    button->setTag(tag);
    button->addTarget(this, [this](ui::Control* sender) { action(sender); }, ui::Control::TouchUpInside);
    frameView->addSubview(button);
    scrollView_->addSubview(frameView);
    return button;
}

void ORVAThemeBarView::showThemeBar(bool portrait)
{
    // Recorded even when an animation is running and the call returns without showing.
    isShowingThemeBar_ = true;
    if (animating_)
        return;
    setAlpha(1);
    animating_ = true;
    const QPointer<ORVAThemeBarView> self(this);
    ui::View::animate(showDuration, [self, portrait] { self->setShownFrames(portrait); },
                      [self](bool) {
                          if (!self)
                              return;
                          self->animating_ = false;
                          // Posted only when the slide-in finishes and the view still exists.
                          ns::NotificationCenter::defaultCenter().postNotificationName(
                              QString::fromLatin1(waitViewRemovedNotification));
                      });
}

void ORVAThemeBarView::setShownFrames(bool portrait)
{
    const QRectF screen = portrait ? kPortraitScreen : kLandscapeScreen;
    // Landscape puts the strip at y 500 and portrait at 700; the bar fills the screen.
    barBackground_->setFrame(QRectF(0, portrait ? 700 : 500, screen.width(), kStripHeight));
    setFrame(screen);
    hideButton_->setFrame(screen);
    scrollView_->setFrame(QRectF(0, 0, screen.width(), kStripHeight));
}

void ORVAThemeBarView::setHiddenFrames(bool portrait)
{
    const QRectF screen = portrait ? kPortraitScreen : kLandscapeScreen;
    // Hidden, the bar sits one screen height below the top: y 768 in landscape, 1024 in portrait.
    barBackground_->setFrame(portrait ? QRectF(0, 0, 768, kStripHeight) : QRectF(0, -280, 1024, kStripHeight));
    setFrame(screen.translated(0, screen.height()));
}

void ORVAThemeBarView::hide()
{
    // Clears the showing flag first, since hideThemeBar alone leaves it set.
    isShowingThemeBar_ = false;
    hideThemeBar();
}

void ORVAThemeBarView::hideThemeBar()
{
    // A hide during a running show or hide is dropped; the flag clears only when the fade ends.
    if (animating_)
        return;
    animating_ = true;
    const QPointer<ORVAThemeBarView> self(this);
    ui::View::animate(fadeDuration, [self] { self->setAlpha(0); },
                      [self](bool) {
                          if (self)
                              self->animating_ = false;
                      });
    // The move runs alongside the fade and always goes to the landscape off-screen frame.
    ui::View::animate(moveDuration, [self] { self->setFrame(QRectF(0, 768, 1024, 768)); });
}

void ORVAThemeBarView::rotateToPortrait(bool shown)
{
    shown ? setShownFrames(true) : setHiddenFrames(true);
    // The hide button is reset to the bar's new frame after either set of frames.
    hideButton_->setFrame(frame());
    // Any open picker is closed on rotation and the picker flag cleared.
    closePicker();
}

void ORVAThemeBarView::rotateToLand(bool shown)
{
    shown ? setShownFrames(false) : setHiddenFrames(false);
    hideButton_->setFrame(frame());
    closePicker();
}

void ORVAThemeBarView::closePicker()
{
    if (picker_)
        picker_->dismissViewControllerAnimated(false);
    isPop_ = false;
}

void ORVAThemeBarView::showWaitMark(ui::View* button, double seconds)
{
    // Made once, sized to the first button, then moved into whichever button is tapped later.
    if (!waitView_) {
        waitView_ = new ui::View(QRectF(QPointF(0, 0), button->frame().size()));
        auto* shade = new ui::ImageView(waitView_->bounds());
        shade->setBackgroundColor(Qt::black);
        shade->setAlpha(0.7);
        waitView_->addSubview(shade);
        auto* indicator = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::White);
        indicator->setFrame(QRectF(70, 50, 20, 20));
        indicator->startAnimating();
        waitView_->addSubview(indicator);
    }
    button->addSubview(waitView_);
    waitView_->setHidden(false);
    if (addButton_)
        scrollView_->bringSubviewToFront(addButton_);
    const QPointer<ORVAThemeBarView> self(this);
    // Hidden after the delay; the weak pointer covers a view deleted in the meantime.
    ns::Scheduler::performAfterDelay(seconds, [self] {
        if (self)
            self->hideWaitMark();
    });
}

void ORVAThemeBarView::hideWaitMark()
{
    if (!waitView_)
        return;
    waitView_->setHidden(true);
    waitView_->removeFromSuperview();
}

void ORVAThemeBarView::action(ui::Control* sender)
{
    showWaitMark(sender, 1.0);
    const qint64 tag = sender->tag();
    // Built-in tags are tested first, then user tags. An index out of range, as after the list
    // changed under the bar, does nothing beyond the wait mark.
    if (tag % builtInTag == 0) {
        const qsizetype index = tag / builtInTag - 1;
        if (index < 0 || index >= imagesArr_.size())
            return;
        selectedImageName_ = imagesArr_.at(index);
        addSelectedThemePicture(ui::Image::named(selectedImageName_));
    } else if (tag % userPictureTag == 0) {
        const QStringList names = userImageNames();
        // User indexes count into the list as it is read now from the file.
        const qsizetype index = tag / userPictureTag - 1;
        if (index < 0 || index >= names.size())
            return;
        selectedImageName_ = names.at(index);
        // A user picture is loaded through the reduction function from its stored file.
        addSelectedThemePicture(reduceImageFilePath(cachesFilePath(selectedImageName_)));
    }
}

void ORVAThemeBarView::addSelectedThemePicture(const ui::Image& picture)
{
    // A picture that failed to load hands nothing to the delegate.
    if (picture.isNull())
        return;
    const QString path = saveSelectedPictureToFilePath(picture);
    // The delegate gets the picture as read back from the saved JPEG, or the picture itself if
    // saving or reading back fails.
    const ui::Image stored = path.isEmpty() ? ui::Image() : ui::Image::fromFile(path);
    if (delegate_)
        delegate_->switchThemeImageWithSelected(stored.isNull() ? picture : stored);
}

QString ORVAThemeBarView::saveSelectedPictureToFilePath(const ui::Image& picture)
{
    const QString path = cachesFilePath(QString::fromLatin1(currentThemePictureFileName));
    // Quality 1.0; each selection overwrites the same file.
    if (!ns::AtomicFile::write(path, picture.jpegRepresentation(1.0))) {
        NSLOG(QStringLiteral("save current theme picture failed."));
        return QString();
    }
    return path;
}

void ORVAThemeBarView::showPhotoLibrary(ui::Control* sender)
{
    showWaitMark(sender, 0.5);
    ui::ViewController* presenter = presenterOf(this);
    // The wait mark shows even when no picker opens, because no ancestor has a controller or a
    // picker is already open.
    if (!presenter || isPop_)
        return;
    picker_ = new ui::DocumentPickerViewController({QStringLiteral("public.image")},
                                                   ui::DocumentPickerViewController::Mode::Import);
    // The picker opens in the user's pictures folder and accepts public.image files.
    picker_->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    picker_->setDialogTitle(ns::localized("Choose a Picture"));
    picker_->setFilterName(ns::localized("Pictures"));
    picker_->setDelegate(this);
    presenter->presentViewController(picker_, false);
    isPop_ = true;
}

void ORVAThemeBarView::didPickDocumentAtURL(ui::DocumentPickerViewController&, const QUrl& url)
{
    // isPop_ clears on both pick and cancel, so the add button can open the picker again.
    isPop_ = false;
    addPictureFile(url.toLocalFile());
}

void ORVAThemeBarView::documentPickerWasCancelled(ui::DocumentPickerViewController&)
{
    isPop_ = false;
}

// A file that is no picture, or too large to read, is refused: the list stays as it was.
void ORVAThemeBarView::addPictureFile(const QString& path)
{
    // The read is limited to ui::Image::maximumFileSize; a failed read and undecodable bytes both
    // lead to the same alert.
    const std::optional<QByteArray> bytes = ns::RegularFile::readAll(path, ui::Image::maximumFileSize);
    const ui::Image picture = bytes ? ui::Image::fromData(*bytes) : ui::Image();
    if (picture.isNull()) {
        ORVAAlertView::showAlertViewWithTag(unreadablePictureAlertTag, nullptr, QString(),
                                            ns::Bundle::localizedString(QStringLiteral("ThemePictureUnreadable")),
                                            ns::Bundle::localizedString(QStringLiteral("OK")));
        return;
    }
    addSelectedThemePictureFromPhotoLib(reduceImageWithUIImage(picture));
}

// Stored reduced, never as the camera's original.
void ORVAThemeBarView::addSelectedThemePictureFromPhotoLib(const ui::Image& picture)
{
    // The name is the local time to the second, in yyyy-MM-dd HH:mm:ss form, so two pictures added
    // within one second get one name.
    const QString name = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!ns::AtomicFile::write(cachesFilePath(name), picture.jpegRepresentation(1.0))) {
        NSLOG(QStringLiteral("store image failed."));
        return;
    }
    selectedImageName_ = name;
    QStringList names = userImageNames();
    names.append(name);
    // The picture stays stored and selected even if the list write fails; it is then left out of
    // the strip.
    if (!writeImageNames(names))
        NSLOG(QStringLiteral("imageNamesArr write to file failed!"));
    // The delegate gets the reduced picture, then the strip is rebuilt to show it.
    addSelectedThemePicture(picture);
    refreshThemeBar();
}

void ORVAThemeBarView::deleteImage(ui::Control* sender)
{
    QStringList names = userImageNames();
    // The delete tag gives the index into the list as it is read now.
    const qsizetype index = sender->tag() / deleteTag - 1;
    if (index < 0 || index >= names.size())
        return;
    const QString name = names.at(index);
    // removeAll drops every entry with that name, not only the tapped one.
    names.removeAll(name);
    // The list is written before the file is removed; a failure of either is logged, and the other
    // step still runs.
    if (!writeImageNames(names))
        NSLOG(QStringLiteral("write imageNames failed."));
    if (!QFile::remove(cachesFilePath(name)))
        NSLOG(QStringLiteral("delete image failed."));
    refreshThemeBar();
}

void ORVAThemeBarView::refreshThemeBar()
{
    // The wait view may sit in a button about to be deleted, so it is taken out first.
    hideWaitMark();
    if (scrollView_) {
        scrollView_->removeFromSuperview();
        // deleteLater, because the tap that led here came from a button inside this scroll view.
        scrollView_->deleteLater();
    }
    addImageView();
    // Scrolls without animation to the add button's frame, or to the last user picture's frame
    // when there is no add button.
    scrollView_->scrollRectToVisible(addButtonRect_, false);
}
