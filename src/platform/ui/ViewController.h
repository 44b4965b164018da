#pragma once

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/View.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace ui {

class NavigationController;
class NavigationItem;
class Window;

// Owns one screen's view and its events. The view is made on first use (loadView, then
// viewDidLoad); the appearance callbacks come in the platform's order around every
// push, pop, presentation and dismissal that shows or hides the screen.
//
// A controller placed in another's view is added as its child; the parent passes on
// its appearance to its children. A controller presented or pushed without an owner
// (no QObject parent) is owned by its presenter until it is dismissed, or by the
// navigation controller until it is popped, and then released.
class ViewController : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void()>;
    // Over full screen covers the screen like full screen, but what lies beneath stays
    // on screen (its controllers do not disappear): for sheets that show it dimmed.
    // Current context covers only the presenting controller's navigation controller (or
    // the controller itself, without one): the rest of the screen stays in use, and the
    // controllers beneath do not disappear.
    enum class ModalPresentationStyle { FullScreen = 0, FormSheet = 2, CurrentContext = 3, OverFullScreen = 5 };
    enum class AppearState { Disappeared, Appearing, Appeared, Disappearing };

    // The form sheet's size on a tablet; on a phone a form sheet covers the screen.
    static constexpr qreal formSheetWidth = 540;
    static constexpr qreal formSheetHeight = 620;
    static constexpr double presentationDuration = 0.4;

    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    View* view();  // loads it on first use
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(View* view);  // takes ownership

    QString title() const { return title_; }
    void setTitle(const QString& title);  // also the navigation item's title
    NavigationItem* navigationItem();

    ViewController* parentViewController() const { return parent_; }
    QList<ViewController*> childViewControllers() const;
    void addChildViewController(ViewController* child);
    void removeFromParentViewController();
    NavigationController* navigationController() const;  // the nearest one above

    // Presentation happens from the outermost parent. Presenting while something is
    // presented does nothing. Dismissing dismisses what this controller (or its outermost
    // parent) presents, else this controller itself when it is presented; with nothing
    // to dismiss nothing happens, and the completion runs in every case.
    void presentViewController(ViewController* controller, bool animated, Completion completion = {});
    void dismissViewControllerAnimated(bool animated, Completion completion = {});
    ViewController* presentedViewController() const;
    ViewController* presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { modalPresentationStyle_ = style; }

    virtual int supportedInterfaceOrientations() const;
    virtual bool shouldAutorotate() const { return true; }
    // The orientation a presentation of this controller starts in: the screen's.
    virtual DeviceProfile::Orientation preferredInterfaceOrientationForPresentation() const;

    // The life cycle. Overrides call the base.
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);

    // Containers call these around showing or hiding a child; they call the callbacks
    // above once per change and pass them on to the children that show.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    AppearState appearState() const { return appearState_; }

protected:
    // Makes the view; the default is a white view of the screen's size.
    virtual void loadView();
    // The children that show while this controller shows: all of them by default.
    virtual QList<ViewController*> childrenForAppearance() const;
public:
    // For holders (see the class comment): takes the controller when nobody owns it, and
    // releases it later when the holder owns it.
    void adoptIfUnowned(QObject* holder);
    void releaseIfOwnedBy(QObject* holder);

private:
    friend class NavigationController;

    ViewController* presentationHost();
    bool coversScreen() const;
    bool hidesPresenter() const;
    // Where a current-context presentation goes, in the window's coordinates.
    std::optional<QRectF> presentationContext(const ViewController* controller);
    void placePresentedView(ViewController* controller, const std::optional<QRectF>& context);
    void dismissPresented(bool animated, Completion completion);
    void finishAppearance(const QList<ViewController*>& controllers);

    QPointer<View> view_;
    QString title_;
    NavigationItem* navigationItem_ = nullptr;
    QPointer<ViewController> parent_;
    QList<QPointer<ViewController>> children_;
    QPointer<ViewController> presented_;
    QPointer<ViewController> presenting_;
    QPointer<View> presentationView_;
    ModalPresentationStyle modalPresentationStyle_ = ModalPresentationStyle::FullScreen;
    AppearState appearState_ = AppearState::Disappeared;
    bool appearanceAnimated_ = false;
};

} // namespace ui
