/*
 * Builds each tablet screen test's world. It installs hook objects into AppHooks so that the Biz
 * layer reaches the fake main screen and a recorded file list. It also clears StaticObjects and
 * the contents pane before and after each test. The main-screen hook answers with the fake
 * screen's views. The file-list hook writes each call into the shared FileListRecord and reads its
 * editing flag, and the info-screen hook answers from that record's list. SetUp shows the window
 * and resets state before it installs the hooks and sets the root. TearDown settles and resets
 * state before the screen fixture's teardown, and clears the hooks last.
 */
#include "TabletScreenFixture.h"

#include "app/ContentsViewBiz.h"
#include "app/StaticObjects.h"
#include "platform/ui/Label.h"

namespace {

// Every method ignores its controller argument and answers from the one fake screen; the pointer
// is not owned here.
class MainScreen : public MainScreenHooks {
public:
    explicit MainScreen(FakeMainScreen* screen) : screen_(screen) {}
    ui::ViewController* shareMainViewController() override { return screen_; }
    ui::View* viewForCenterList(ui::ViewController*) override { return screen_->viewForCenterList; }
    ui::View* centerListLeftShadow(ui::ViewController*) override { return screen_->leftShadow; }
    ui::View* centerListRightShadow(ui::ViewController*) override { return screen_->rightShadow; }
    ui::ImageView* imageViewBackground(ui::ViewController*) override { return screen_->background; }

private:
    FakeMainScreen* screen_;
};

// Holds a reference to the fixture's record, so the record must outlive this hook.
class FileList : public FileListHooks {
public:
    explicit FileList(FileListRecord& record) : record_(record) {}
    ui::NavigationController* shareListViewController() override { return record_.navigation; }
    void reloadFolderContents(ui::ViewController*) override { record("reload"); }
    bool isEditing(ui::ViewController*) override { return record_.editing; }
    // Records the call and flips the editing flag, so a test can see whether editing was ended.
    void edit(ui::ViewController*) override
    {
        record("edit");
        record_.editing = !record_.editing;
    }
    void didCancelSearch(ui::ViewController*) override { record("didCancelSearch"); }
    void didFinishSearch(ui::ViewController*) override { record("didFinishSearch"); }
    void clearSearchBar(ui::ViewController*) override { record("clearSearchBar"); }
    void resignSearchBar(ui::ViewController*) override { record("resignSearchBar"); }
    // A call made on the stack's first controller is written with " on root", so a test can tell
    // which controller the Biz layer passed.
    void info(ui::ViewController* list) override { record(list == root() ? "info on root" : "info"); }
    void recommend(ui::ViewController* list) override { record(list == root() ? "recommend on root" : "recommend"); }

private:
    void record(const char* call) { record_.calls.append(QString::fromLatin1(call)); }
    // value(0) gives null for an empty stack instead of reading out of range.
    ui::ViewController* root() const { return record_.navigation->viewControllers().value(0); }

    FileListRecord& record_;
};

class MenuScreens : public MenuScreensHooks {
public:
    ui::ViewController* createSettingsViewController() override
    {
        // Each call makes a new titled controller; tests find the settings screen by this title.
        auto* settings = new ui::ViewController;
        settings->setTitle(QStringLiteral("Settings"));
        return settings;
    }
};

class InfoScreen : public InfoScreenHooks {
public:
    explicit InfoScreen(FileListRecord& record) : record_(record) {}
    // A controller counts as an info screen only if the test listed it in the record.
    bool isInfoScreen(ui::ViewController* controller) override { return record_.infoScreens.contains(controller); }

private:
    FileListRecord& record_;
};

// Makes an unparented view with the given frame and colour; the caller adds it to a parent.
ui::View* coloured(const QRectF& frame, const QColor& colour)
{
    auto* view = new ui::View(frame);
    view->setBackgroundColor(colour);
    return view;
}

void resetState()
{
    ContentsViewBiz::dismissView(nullptr);  // the opening-file flag NO, the pane empty
    // Clears the centre list, the modal, the settings controller and the toolbar flag, so that one
    // test's controllers do not reach the next test's Biz calls.
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    state->setCurrentCenterListViewController(nullptr);
    state->setStaticCurrentModalViewController(nullptr);
    state->setViewControllerSetting(nullptr);
    state->setIsHasToolBar(false);
}

} // namespace

void FakeMainScreen::loadView()
{
    // The layout follows the device's bounds: columns start at y 20 and are screen height less 20
    // tall, so 748 on a 768 tablet.
    const QRectF screen = ui::DeviceProfile::current().bounds();
    ui::View* view = coloured(screen, QColor(68, 68, 68));
    background = new ui::ImageView(screen);
    view->addSubview(background);
    // The menu column spans x 0 to 64; the white centre column takes 64 to 384, with a 4-point
    // translucent shadow on each side of it.
    view->addSubview(coloured(QRectF(0, 20, 64, screen.height() - 20), QColor(40, 44, 52)));
    viewForCenterList = coloured(QRectF(64, 20, 320, screen.height() - 20), Qt::white);
    view->addSubview(viewForCenterList);
    leftShadow = coloured(QRectF(60, 20, 4, screen.height() - 20), QColor(0, 0, 0, 60));
    rightShadow = coloured(QRectF(384, 20, 4, screen.height() - 20), QColor(0, 0, 0, 60));
    view->addSubview(leftShadow);
    view->addSubview(rightShadow);
    setView(view);
}

void TabletScreenFixture::SetUp()
{
    // The tablet window comes first; a test may show a phone window over it later.
    showWindow(ui::DeviceProfile::tablet());
    resetState();
    auto* root = new ui::ViewController;
    root->setTitle(QStringLiteral("Documents"));
    // listOwner_ parents the navigation controller, so it is not deleted with any window; the
    // record's QPointer still goes null if it is destroyed.
    list.navigation = new ui::NavigationController(root, &listOwner_);
    // The hooks are installed before the root is set, so loading the main screen and any Biz call
    // find them.
    AppHooks::setFileList(std::make_unique<FileList>(list));
    AppHooks::setMenuScreens(std::make_unique<MenuScreens>());
    AppHooks::setInfoScreen(std::make_unique<InfoScreen>(list));
    mainScreen_ = new FakeMainScreen;
    AppHooks::setMainScreen(std::make_unique<MainScreen>(mainScreen_));
    window().setRootViewController(mainScreen_);
}

void TabletScreenFixture::TearDown()
{
    // Settling first lets running animations and queued work finish before state is cleared under
    // them.
    settle();
    resetState();
    ScreenTest::TearDown();
    // Runs after the screen fixture's teardown, so the hooks are still installed while that
    // teardown runs.
    AppHooks::reset();
}

ui::NavigationController* TabletScreenFixture::makeContents(const QString& title)
{
    // The page carries a label reading "Contents of" and the title. It is wrapped in an unparented
    // navigation controller that the test hands to the Biz layer.
    auto* page = new ui::ViewController;
    page->setTitle(title);
    auto* text = new ui::Label(QRectF(20, 80, 600, 30));
    text->setText(QStringLiteral("Contents of ") + title);
    page->view()->addSubview(text);
    return new ui::NavigationController(page);
}
