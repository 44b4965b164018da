/*
 * Helpers for editor screen tests. start shows a window for a device profile, installs the
 * editor's hooks, and builds either the phone's navigation stack or the tablet's contents pane.
 * open and openText hand a file to TextEditorHooks the way the viewer does and push the resulting
 * editor, so start must come first. The tap helpers click buttons found by tag, caption or image.
 * TearDown waits for reload and autosave threads, then resets the hooks and removes four editor
 * preferences.
 */
#include "DeviceEditorTestSupport.h"

#include "app/MainViewController.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "editor/TextEditViewControllerHooks.h"
#include "encoding/PickEncodingOperation.h"
#include "kit/ORVAToolBarItem.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "viewer/CurrentFileList.h"
#include "viewer/TextEditorHooks.h"

#include <QFile>
#include <QTest>

namespace {

class FixedMainScreen : public MainScreenHooks {
public:
    // Answers every request for the main screen with the controller it was given.
    explicit FixedMainScreen(ui::ViewController* mainScreen) : mainScreen_(mainScreen) {}
    ui::ViewController* shareMainViewController() override { return mainScreen_; }

private:
    // A QPointer, so the answer becomes null rather than dangling once the controller is deleted.
    QPointer<ui::ViewController> mainScreen_;
};

} // namespace

void tapView(ui::View* view)
{
    // ASSERT returns from this void function on null, so no click is sent to a missing view.
    ASSERT_NE(view, nullptr);
    // Clicks the centre of the view's own rect, in the view's coordinates.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->rect().center());
}

ui::NavigationController* showTabletPane(ui::Window& window, QPointer<ui::ViewController>& mainScreen)
{
    mainScreen = new MainViewController;
    // The hook is set before showContentsView below, which reaches the main screen through
    // AppHooks::mainScreen().
    AppHooks::setMainScreen(std::make_unique<FixedMainScreen>(mainScreen));
    window.setRootViewController(mainScreen);
    auto* pane = new ui::NavigationController(new ui::ViewController);
    AppHooks::mainScreen().showContentsView(pane);
    // The begin and end appearance calls make the pane appear at once, without animation.
    pane->beginAppearanceTransition(true, false);
    pane->endAppearanceTransition();
    return pane;
}

void DeviceEditorTest::start(const ui::DeviceProfile& profile)
{
    // A failed temporary folder stops the test before any file is written.
    ASSERT_TRUE(folder_.isValid());
    showWindow(profile);
    TextEditViewControllerHooks::install();
    if (profile.isPhone()) {
        auto* list = new ui::ViewController;
        navigation = new ui::NavigationController(list);
        window().setRootViewController(navigation);
        // The list is registered as the current list, and another controller is pushed over it, so
        // the editor lands above both.
        StaticObjects::shareCurrentStaticObjects()->setStaticCurrentListViewController(list);
        navigation->pushViewController(new ui::ViewController, false);
    } else {
        navigation = showTabletPane(window(), mainScreen_);
    }
    settle();
}

void DeviceEditorTest::TearDown()
{
    // Background reload and autosave work must end before the base TearDown, so no write touches
    // the next case's home.
    settleReload();
    ScreenTest::TearDown();
    AppHooks::reset();
    // A null maker clears the maker registered during the test.
    TextEditorHooks::registerMaker(nullptr);
    for (const char* key : {"editTextFont", "editTextSize", "editTextColor", "editTextTheme"})
        ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(key));
}

bool DeviceEditorTest::isPhone() const
{
    return ui::DeviceProfile::current().isPhone();
}

QString DeviceEditorTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(folder_.filePath(name));
    // EXPECT rather than ASSERT, so the path is still returned after a failed write and the test
    // goes on.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return file.fileName();
}

EncodeObj DeviceEditorTest::encodeObjOf(ns::StringEncoding::Number encoding)
{
    return EncodeObj::encoding(encoding, ns::StringEncoding::localizedName(encoding));
}

TextEditViewController* DeviceEditorTest::open(const QString& path, ns::StringEncoding::Number encoding)
{
    // Decodes the bytes the way the viewer would, with the named encoding.
    const std::optional<DecodedFile> file = PickEncodingOperation::decodeFile(encodeObjOf(encoding), path);
    EXPECT_TRUE(file) << "the fixture does not decode";
    // An undecodable fixture fails the test but still shows an empty DecodedFile.
    return show(path, file.value_or(DecodedFile{}));
}

TextEditViewController* DeviceEditorTest::openText(const QString& path, const QString& text,
                                                   const std::optional<EncodeObj>& encoding)
{
    return show(path, DecodedFile{text, encoding, {}, {}});
}

// Hands over as a newly loaded text with an empty file list, titles the editor with the last path
// part ("/a/notes.txt" gives "notes.txt"), then pushes it without animation.
TextEditViewController* DeviceEditorTest::show(const QString& path, const DecodedFile& file)
{
    TextEditorHooks* hooks = TextEditorHooks::make();
    TextEditorHandOver handOver;
    handOver.filePath = path;
    handOver.file = file;
    handOver.isNewLoadText = true;
    handOver.fileList = std::make_shared<CurrentFileList>();
    hooks->handOver(handOver);
    editor = qobject_cast<TextEditViewController*>(hooks->viewController());
    editor->setTitle(path.section(QLatin1Char('/'), -1));
    navigation->pushViewController(editor, false);
    settle();
    // Drain runs work queued on the main thread during the push before the test inspects the
    // editor.
    ns::MainThread::drain();
    return editor;
}

ui::Button* DeviceEditorTest::titleButton(const QString& picture) const
{
    const ui::Image image = ui::Image::named(picture);
    for (ui::View* view : editor->viewTitle()->subviews()) {
        auto* button = qobject_cast<ui::Button*>(view);
        // Matches on the image of the normal state only; returns nullptr when no button shows it.
        if (button && button->imageForState(ui::Control::Normal) == image)
            return button;
    }
    return nullptr;
}

void DeviceEditorTest::tapToolBarItem(qint64 tag)
{
    // A tag that finds no ORVAToolBarItem fails the test through the ASSERT below.
    auto* item = qobject_cast<ORVAToolBarItem*>(editor->orvaToolBar()->viewWithTag(tag));
    ASSERT_NE(item, nullptr);
    tapView(item->buttonClickable());
}

void DeviceEditorTest::tapToolBarItemTitled(const QString& caption)
{
    for (ORVAToolBarItem* item : editor->orvaToolBar()->findChildren<ORVAToolBarItem*>()) {
        if (item->labelBottomTitle()->text() == caption)
            return tapView(item->buttonClickable());
    }
    // Reached only when no item carries the caption.
    ADD_FAILURE() << "no item " << caption.toStdString();
}

void DeviceEditorTest::settleReload()
{
    // A null editor ends the wait at once; otherwise it waits for both the reload and the autosave
    // write to finish.
    ns::MainThread::waitUntil(
        [this] { return !editor || (!editor->isReloadingText() && !editor->isAutoSaveWriting()); });
    // Delivers the answers those threads posted back to the main thread.
    ns::MainThread::drain();
}
