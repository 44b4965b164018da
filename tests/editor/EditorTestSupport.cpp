/*
 * Supplies the bodies of the editor test fixture. SetUp installs the editor hooks and recorder
 * hooks that write into the fixture's EditorCalls, then builds a navigation stack with a list and
 * a viewer, placed inside a main screen on a tablet. The open helpers decode a file or take given
 * text, hand it to the editor that TextEditorHooks makes, push that editor and keep it in editor_.
 * The input, toolbar, undo and autosave helpers then act on that editor, so they need an opened
 * editor first. TearDown waits for autosave writes before it resets the hooks.
 */
#include "EditorTestSupport.h"

#include "app/CommonFunction.h"
#include "app/MainViewController.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "editor/QuilmetAlertViews.h"
#include "editor/TextEditViewControllerHooks.h"
#include "encoding/PickEncodingOperation.h"
#include "kit/ORVAToolBarItem.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/NavigationController.h"
#include "viewer/CurrentFileList.h"
#include "viewer/TextEditorHooks.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBoundaryFinder>

#include <memory>

namespace {

// Appends the list's object name on each reload and each highlighted file name to the fixture's
// EditorCalls, which it holds by reference.
class RecordingFileList : public FileListHooks {
public:
    explicit RecordingFileList(EditorCalls& calls) : calls_(calls) {}
    void reloadFolderContents(ui::ViewController* list) override { calls_.reloads.append(list->objectName()); }
    void highlightSpeciaCell(ui::ViewController*, const QString& fileName) override
    {
        calls_.highlights.append(fileName);
    }

private:
    EditorCalls& calls_;
};

// Counts review requests and ignores the object passed in.
class RecordingReview : public ReviewHooks {
public:
    explicit RecordingReview(EditorCalls& calls) : calls_(calls) {}
    void askForReview(QObject*) override { ++calls_.reviewAsks; }

private:
    EditorCalls& calls_;
};

// Counts review-count bumps and review actions separately.
class RecordingService : public StartupServiceHooks {
public:
    explicit RecordingService(EditorCalls& calls) : calls_(calls) {}
    void addReviewCount() override { ++calls_.reviewCounts; }
    void reviewAction() override { ++calls_.reviewActions; }

private:
    EditorCalls& calls_;
};

} // namespace

// ASSERT_NE returns from this void function when it fails, so a null view fails the test without a
// click.
void tap(ui::View* view)
{
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->rect().center());
}

// Hooks are installed before any controller is built. On a tablet the navigation controller
// becomes the main screen's contents pane; on a phone it is the window's root. The viewer is
// pushed above the list without animation.
void EditorTest::SetUp()
{
    ScreenTest::SetUp();
    // The temporary folder must exist, because every written or opened file lives in it.
    ASSERT_TRUE(folder_.isValid());
    TextEditViewControllerHooks::install();
    AppHooks::setFileList(std::make_unique<RecordingFileList>(calls_));
    AppHooks::setReview(std::make_unique<RecordingReview>(calls_));
    AppHooks::setStartupService(std::make_unique<RecordingService>(calls_));
    list_ = new ui::ViewController;
    list_->setObjectName(QStringLiteral("list"));
    navigation_ = new ui::NavigationController(list_);
    if (onTablet()) {
        showWindow(ui::DeviceProfile::tablet());
        auto* mainScreen = new MainViewController;
        AppHooks::setMainScreen(std::make_unique<FixedMainScreen>(mainScreen));
        window().setRootViewController(mainScreen);
        AppHooks::mainScreen().showContentsView(navigation_);
        // The begin/end pair runs the navigation controller's appearance transition, with no
        // animation.
        navigation_->beginAppearanceTransition(true, false);
        navigation_->endAppearanceTransition();
    } else {
        window().setRootViewController(navigation_);
    }
    // The list must carry the object name "list" set above, because reloads record that name.
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentListViewController(list_);
    viewer_ = new ui::ViewController;
    navigation_->pushViewController(viewer_, false);
    settle();
}

// Autosave writes are awaited first, while the editor and the folder still exist. Hooks are reset
// only after the screen is torn down.
void EditorTest::TearDown()
{
    settleWrites();
    ScreenTest::TearDown();
    AppHooks::reset();
    TextEditorHooks::registerMaker(nullptr);
}

QString EditorTest::pathOf(const QString& name) const
{
    return folder_.filePath(name);
}

// WriteOnly truncates an existing file. Failures are only EXPECTs, so the path is returned even if
// the write failed.
QString EditorTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(pathOf(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return file.fileName();
}

// Returns an empty array both for an unreadable file and for an empty one.
QByteArray EditorTest::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

EncodeObj EditorTest::encodeObjOf(ns::StringEncoding::Number encoding)
{
    return EncodeObj::encoding(encoding, ns::StringEncoding::localizedName(encoding));
}

// Text the encoding cannot represent gives an empty array, the same result as empty text.
QByteArray EditorTest::encoded(const QString& text, ns::StringEncoding::Number encoding)
{
    return ns::StringEncoding::encode(text, encoding).value_or(QByteArray());
}

// When decoding fails, the test is marked failed but the editor still opens with empty text and
// the chosen encoding.
TextEditViewController* EditorTest::open(const QString& path, std::optional<EncodeObj> encoding)
{
    if (!encoding)
        encoding = PickEncodingOperation::checkEncodeForFilePath(path);
    const std::optional<DecodedFile> file = PickEncodingOperation::decodeFile(encoding, path);
    EXPECT_TRUE(file) << "the file does not decode";
    return openDecoded(path, file.value_or(DecodedFile{QString(), encoding, {}, {}}));
}

TextEditViewController* EditorTest::openText(const QString& path, const QString& text,
                                             const std::optional<EncodeObj>& encoding)
{
    return openDecoded(path, DecodedFile{text, encoding, {}, {}});
}

// Each editor gets a fresh CurrentFileList. The qobject_cast gives null if the hooks' controller
// is not a TextEditViewController.
TextEditViewController* EditorTest::openDecoded(const QString& path, const DecodedFile& file)
{
    TextEditorHooks* hooks = TextEditorHooks::make();
    EXPECT_NE(hooks, nullptr);
    TextEditorHandOver handOver;
    handOver.filePath = path;
    handOver.file = file;
    handOver.fileList = std::make_shared<CurrentFileList>();
    hooks->handOver(handOver);
    auto* editor = qobject_cast<TextEditViewController*>(hooks->viewController());
    return show(editor, path);
}

// The title is the last path segment, so "/a/b/notes.txt" gives "notes.txt". editor_ is set before
// settle so later helpers find the editor, and drain runs the queued main-thread work.
TextEditViewController* EditorTest::show(TextEditViewController* editor, const QString& path)
{
    editor->setTitle(path.section(QLatin1Char('/'), -1));
    navigation_->pushViewController(editor, false);
    editor_ = editor;
    settle();
    ns::MainThread::drain();
    return editor;
}

void EditorTest::type(const QString& text)
{
    QWidget* widget = editor_->editTextView()->textWidget();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() > 0) {
        const qsizetype end = finder.position();
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(start, end - start), Qt::NoModifier);
        start = end;
    }
}

void EditorTest::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(editor_->editTextView()->textWidget(), key, modifiers);
}

// A zero-length selection at the position places the caret there.
void EditorTest::placeCaret(qsizetype position)
{
    editor_->editTextView()->setSelectedRange({position, 0});
}


// Asserts that the tag names an ORVAToolBarItem, then taps its clickable button rather than the
// item itself.
void EditorTest::tapToolBarItem(qint64 tag)
{
    auto* item = qobject_cast<ORVAToolBarItem*>(editor_->orvaToolBar()->viewWithTag(tag));
    ASSERT_NE(item, nullptr);
    tap(item->buttonClickable());
}

void EditorTest::tapAccessoryKey(qint64 tag)
{
    ui::View* key = editor_->editTextView()->inputAccessoryView()->viewWithTag(tag);
    ASSERT_NE(key, nullptr);
    tap(key);
}

// Undo is Ctrl+Z and redo is Ctrl+Shift+Z. Draining afterwards lets queued updates run before the
// test checks the result.
void EditorTest::undo()
{
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    ns::MainThread::drain();
}

void EditorTest::redo()
{
    pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ns::MainThread::drain();
}

// Returns at once when no editor is open. Otherwise it waits for the autosave write to finish,
// then drains.
void EditorTest::settleWrites()
{
    ns::MainThread::waitUntil([this] { return !editor_ || !editor_->isAutoSaveWriting(); });
    ns::MainThread::drain();
}

// Pops back to the list and delivers deferred deletes, so the popped editor is destroyed now. The
// QPointer being null proves it is gone.
void EditorTest::dropEditor()
{
    const QPointer<TextEditViewController> gone(editor_);
    navigation_->popToViewController(list_, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());
}

ui::AlertView* EditorTest::keptTextOffer()
{
    return showingAlertTagged(TextEditViewController::keptTextAlertTag);
}

// Settles and then waits for writes, so any save caused by the answer has finished before the test
// checks.
void EditorTest::answerKeptTextOffer(qint64 buttonIndex)
{
    ASSERT_NE(keptTextOffer(), nullptr);
    keptTextOffer()->pressButtonAtIndex(buttonIndex);
    settle();
    settleWrites();
}

// Lists file names only, those matching *.temp in the folder.
QStringList EditorTest::sideFilesOnDisk() const
{
    return QDir(folder()).entryList({QStringLiteral("*.temp")}, QDir::Files);
}

// Returns the first showing alert whose message matches exactly, skipping panels that are not
// alerts.
ui::AlertView* EditorTest::showingAlert(const QString& message)
{
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        auto* alert = qobject_cast<ui::AlertView*>(panel);
        if (alert && alert->message() == message)
            return alert;
    }
    return nullptr;
}

ui::AlertView* EditorTest::showingAlertTagged(qint64 tag)
{
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        auto* alert = qobject_cast<ui::AlertView*>(panel);
        if (alert && alert->tag() == tag)
            return alert;
    }
    return nullptr;
}

// Advances the scheduler by 0.2 so delayed work runs, then requires the current operation dialog
// to be showing before filling in the name and tapping OK.
void EditorTest::answerSaveAs(const QString& name)
{
    ns::Scheduler::advance(0.2);
    QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->fileNameTextField()->setText(name);
    tap(dialog->buttonOk());
    settleWrites();
}

// The key is read as Latin-1 before lookup.
QString EditorTest::localized(const char* key)
{
    return CommonFunction::localizationStringWithKey(QString::fromLatin1(key));
}
