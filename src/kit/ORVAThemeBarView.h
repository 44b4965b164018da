#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/DocumentPickerDelegate.h"
#include "platform/ui/DocumentPickerViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class ORVAThemeBarViewDelegate;

namespace ui {
class Control;
class Image;
} // namespace ui

// The strip of background pictures along the bottom of the tablet's main screen: the
// built-in pictures, up to five pictures the user added and an add button. The user's
// pictures live in the Caches folder, listed in "imageNames.txt"; the picture chosen
// last is "CurrentThemePicture", which the main screen shows at every start. The photo
// library is the user's Pictures folder, offered by the image picker (a file dialog).
class ORVAThemeBarView : public ui::View, public ui::DocumentPickerDelegate {
    Q_OBJECT
public:
    static constexpr qint64 builtInTag = 311;
    static constexpr qint64 userPictureTag = 411;
    static constexpr qint64 deleteTag = 511;
    static constexpr qint64 unreadablePictureAlertTag = 124051;
    static constexpr int maximumUserPictures = 5;
    static constexpr double showDuration = 0.45;
    static constexpr double fadeDuration = 0.5;
    static constexpr double moveDuration = 1.0;
    static constexpr char imageNamesFileName[] = "imageNames.txt";
    static constexpr char currentThemePictureFileName[] = "CurrentThemePicture";
    static constexpr char waitViewRemovedNotification[] = "ReomveThemeButtonWaitViewNotification";

    // The one bar of the app, made on first use.
    static ORVAThemeBarView* shareThemesView();

    // Builds the bar into the view the first time (later names are not taken), and
    // brings it to the front there.
    void configureThemesView(const QStringList& names, ui::View* inView);
    void showThemeBar(bool portrait);
    void hide();
    bool isShowing() const { return isShowingThemeBar_; }

    void action(ui::Control* sender);
    void deleteImage(ui::Control* sender);
    void showPhotoLibrary(ui::Control* sender);

    void didPickDocumentAtURL(ui::DocumentPickerViewController& picker, const QUrl& url) override;
    void documentPickerWasCancelled(ui::DocumentPickerViewController& picker) override;

    // The frames of the shown (true) or hidden state for that orientation; closes the
    // picker.
    void rotateToPortrait(bool shown);
    void rotateToLand(bool shown);

    ORVAThemeBarViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ORVAThemeBarViewDelegate* delegate) { delegate_ = delegate; }  // not owned
    QString selectedImageName() const { return selectedImageName_; }
    QStringList imagesArr() const { return imagesArr_; }
    ui::View* barBackground() const { return barBackground_; }
    ui::ScrollView* scrollView() const { return scrollView_; }
    ui::Button* hideButton() const { return hideButton_; }
    ui::Button* addButton() const { return addButton_; }
    bool isPop() const { return isPop_; }

    // The user's pictures as listed, keeping only plain file names: a name that holds
    // "/" or ".." could point outside the Caches folder.
    static QStringList userImageNames();
    static QString cachesFilePath(const QString& name);
    // How pictures are reduced before they are stored or shown: the image layer that
    // reduces every large picture registers its rule at start-up; until then a picture
    // stays as it is.
    struct PictureReduction {
        std::function<ui::Image(const ui::Image&)> reduceImageWithUIImage;
        std::function<ui::Image(const QString&)> reduceImageFilePath;
    };
    static void setPictureReduction(PictureReduction reduction);
    static ui::Image reduceImageWithUIImage(const ui::Image& image);
    static ui::Image reduceImageFilePath(const QString& path);

private:
    ORVAThemeBarView();

    void initViews(const QStringList& names);
    void addHideButon();
    void addBackgroundView();
    void addImageView();
    int showselectedPhotosToThemeBar(int builtInCount);
    ui::Button* addThumbnail(int position, const ui::Image& image, qint64 tag);
    void hideThemeBar();
    void setShownFrames(bool portrait);
    void setHiddenFrames(bool portrait);
    void showWaitMark(ui::View* button, double seconds);
    void hideWaitMark();
    void addPictureFile(const QString& path);
    void addSelectedThemePictureFromPhotoLib(const ui::Image& picture);
    void addSelectedThemePicture(const ui::Image& picture);
    QString saveSelectedPictureToFilePath(const ui::Image& picture);
    void refreshThemeBar();
    void closePicker();
    [[nodiscard]] static bool writeImageNames(const QStringList& names);

    QStringList imagesArr_;
    QPointer<ui::View> barBackground_;
    QPointer<ui::ScrollView> scrollView_;
    QPointer<ui::Button> hideButton_;
    QPointer<ui::Button> addButton_;
    QPointer<ui::DocumentPickerViewController> picker_;
    bool isPop_ = false;
    QPointer<ui::View> waitView_;
    ORVAThemeBarViewDelegate* delegate_ = nullptr;
    QString selectedImageName_;
    QRectF addButtonRect_;
    bool isShowingThemeBar_ = false;
    // A show or hide is moving the bar; another request meanwhile is dropped.
    bool animating_ = false;
};
