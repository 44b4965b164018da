// The text of a file is detected, decoded and coloured on a worker while "Please wait"
// shows: the screen answers meanwhile, a screen or a file that goes meanwhile, and a
// quit, leave nothing behind, and what is shown is what the decode in one piece gives.
#include "ViewerTestSupport.h"

#include "app/AppDelegateBiz.h"
#include "app/FileManage.h"
#include "app/MainViewBiz.h"
#include "app/hooks/AppHooks.h"
#include "editor/TextEditViewControllerHooks.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/StringDecode.h"
#include "library/ListViewerHooks.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "support/SpecialFiles.h"
#include "viewer/FileContentsViewBiz.h"
#include "viewer/TextEditorHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

using Viewer = FileContentsViewController_New;

// Far more than one piece of the decode, so that it takes a while on any machine.
QByteArray largeUtf8Text()
{
    const QByteArray line = QByteArrayLiteral("Строка текста: the quick brown fox, съешь же ещё этих булок 😀\n");
    return line.repeated(int((qint64(24) << 20) / line.size()));
}

// A viewer whose text load is caught while it runs on the worker.
class LoadingViewerTest : public ViewerScreenTest {
protected:
    // Shows the viewer and lets its delays run until "Please wait" shows and the text road
    // waits for the load on the worker (which starts as the viewer appears); nothing is
    // handed back until the test lets the main thread answer.
    Viewer* startLoading(const QString& name, const QByteArray& bytes)
    {
        Viewer* made = show(name, bytes);
        for (int step = 0; step < 50 && !made->view()->viewWithTag(Viewer::firstTextLoadOverlayTag); ++step)
            ns::Scheduler::advance(0.1);
        ns::Scheduler::advance(Viewer::decodeDelay);
        EXPECT_TRUE(made->isLoadingText());
        return made;
    }

    // Shows a new viewer of the file; no delay has run yet.
    Viewer* show(const QString& name, const QByteArray& bytes)
    {
        auto element = std::make_shared<DirectoryElement>();
        element->name = name;
        element->path = writeFile(name, bytes);
        auto* made = qobject_cast<Viewer*>(ListViewerHooks::current().createFileContentsViewController(element, false));
        viewer = made;
        if (isPhone())
            delegate->navigationController()->pushViewController(made, false);
        else
            AppHooks::mainScreen().showContentsView(AppDelegateBiz::initNavigationControllerWithRootViewControler(made));
        return made;
    }

    bool isFrozen() const { return delegate->window()->viewWithTag(MainViewBiz::openingOverlayTag); }

    static ui::DeviceProfile device(bool phone) { return phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet(); }
};

class ViewerTextLoadTest : public LoadingViewerTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        LoadingViewerTest::SetUp();
        start(device(GetParam()));
    }
};

TEST_P(ViewerTextLoadTest, TheScreenAnswersWhileALargeTextLoadsAndThenShowsIt)
{
    const QByteArray bytes = largeUtf8Text();
    Viewer* shown = startLoading(QStringLiteral("large.txt"), bytes);
    ASSERT_NE(nullptr, shown->view()->viewWithTag(Viewer::firstTextLoadOverlayTag)) << "Please wait shows meanwhile";
    std::optional<bool> loadingWhenAnswered;
    std::optional<bool> emptyWhenAnswered;
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
        loadingWhenAnswered = shown->isLoadingText();
        emptyWhenAnswered = shown->fileTextView()->pString_source().isEmpty();
    });

    ASSERT_TRUE(ns::MainThread::waitUntil([&] { return !shown->isLoadingText(); }, 60000));
    settle();
    ASSERT_TRUE(loadingWhenAnswered) << "no event was answered while the text loaded";
    EXPECT_TRUE(*loadingWhenAnswered);
    EXPECT_TRUE(*emptyWhenAnswered);
    const QString text = QString::fromUtf8(bytes);
    ASSERT_TRUE(shown->encoding());
    EXPECT_EQ(shown->encoding()->encoding(), ns::StringEncoding::UTF8);
    EXPECT_TRUE(shown->fileText() == text);
    EXPECT_TRUE(shown->fileTextView()->text() == text);
    EXPECT_EQ(nullptr, shown->view()->viewWithTag(Viewer::firstTextLoadOverlayTag));
    EXPECT_FALSE(isFrozen());
}

// The file is read and decoded from the moment the viewer appears, while the screen comes
// in; what was made waits for "Please wait" and its delay, and only then shows.
TEST_P(ViewerTextLoadTest, TheTextMadeAsTheViewerAppearsShowsOnlyAfterPleaseWaitAndItsDelay)
{
    const QByteArray bytes = QByteArrayLiteral("first line\r\nsecond line\n");
    Viewer* shown = show(QStringLiteral("notes.txt"), bytes);
    EXPECT_TRUE(shown->isLoadingText()) << "the load starts as the viewer appears";
    ASSERT_TRUE(ns::MainThread::drain());
    EXPECT_TRUE(shown->isLoadingText()) << "made, but not shown yet";
    EXPECT_TRUE(shown->fileTextView()->pString_source().isEmpty());
    for (int step = 0; step < 50 && !shown->view()->viewWithTag(Viewer::firstTextLoadOverlayTag); ++step)
        ns::Scheduler::advance(0.01);
    ASSERT_NE(nullptr, shown->view()->viewWithTag(Viewer::firstTextLoadOverlayTag));
    EXPECT_TRUE(shown->fileTextView()->pString_source().isEmpty()) << "Please wait shows before the text";

    ns::Scheduler::advance(Viewer::decodeDelay);
    EXPECT_FALSE(shown->isLoadingText());
    EXPECT_TRUE(shown->fileTextView()->text() == QString::fromUtf8(bytes));
    settle();
    EXPECT_EQ(nullptr, shown->view()->viewWithTag(Viewer::firstTextLoadOverlayTag));
    EXPECT_FALSE(isFrozen());
}

// A phone's Back takes the press while a large text loads: the viewer leaves at once,
// before the load has ended, and the load goes with it.
TEST_F(LoadingViewerTest, BackOnAPhoneLeavesAtOnceWhileALargeTextLoads)
{
    start(device(true));
    QPointer<Viewer> shown = startLoading(QStringLiteral("large.txt"), largeUtf8Text());
    ui::NavigationController* navigation = shown->navigationController();
    ui::Button* back = navigation->navigationBar()->backButton();
    ASSERT_TRUE(back);
    QTest::mouseClick(delegate->window()->windowHandle(), Qt::LeftButton, {},
                      back->mapTo(delegate->window(), back->rect().center()));
    EXPECT_NE(navigation->topViewController(), shown.data()) << "left before the load ended";
    settle();
    EXPECT_TRUE(!shown || !shown->isLoadingText());
    EXPECT_FALSE(isFrozen());
    EXPECT_TRUE(alertMessages().isEmpty()) << alertMessages().join(u'|').toStdString();
}

// Each way the screen goes while its text loads.
struct Leaving {
    const char* name;
    void (*leave)(QPointer<Viewer>& viewer);
};

const Leaving leavings[] = {
    {"Closed",
     [](QPointer<Viewer>& viewer) {
         if (AppDelegateBiz::isRunningOniPhone())
             viewer->navigationController()->popViewControllerAnimated(false);
         else
             FileContentsViewBiz::dismissContentsView();
     }},
    {"Deleted", [](QPointer<Viewer>& viewer) { delete viewer.data(); }},
};

class ViewerLeftWhileLoading : public LoadingViewerTest,
                               public ::testing::WithParamInterface<std::tuple<bool, Leaving>> {};

TEST_P(ViewerLeftWhileLoading, ShowsNothingAndLeavesNothingBehind)
{
    const auto& [phone, leaving] = GetParam();
    start(device(phone));
    ASSERT_TRUE(startLoading(QStringLiteral("large.txt"), largeUtf8Text())->isLoadingText());

    leaving.leave(viewer);
    settle();
    if (viewer) {
        EXPECT_FALSE(viewer->isLoadingText());
        EXPECT_TRUE(viewer->fileTextView()->pString_source().isEmpty());
    }
    EXPECT_FALSE(isFrozen()) << "nothing is left covering the screen";
    EXPECT_TRUE(alertMessages().isEmpty()) << alertMessages().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, ViewerLeftWhileLoading, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(leavings)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Phone_" : "Tablet_")
                                 + std::get<1>(info.param).name;
                         });

TEST_P(ViewerTextLoadTest, SigtermWhileATextLoadsEndsTheAppWithoutShowingIt)
{
    ui::Application& application = ui::Application::shared();
    bool exited = false;
    application.setExitAction([&] { exited = true; });
    application.handleTerminationSignals();
    Viewer* shown = startLoading(QStringLiteral("large.txt"), largeUtf8Text());

    std::raise(SIGTERM);
    ASSERT_TRUE(ns::MainThread::waitUntil([&] { return exited; }));
    EXPECT_FALSE(shown->isLoadingText()) << "the quit stopped the load and waited for it";
    ASSERT_TRUE(ns::MainThread::drain());
    EXPECT_TRUE(shown->fileTextView()->pString_source().isEmpty()) << "the decode did not finish into the view";
    EXPECT_FALSE(shown->encoding());
}

// The picker waits for the answer to a choice, which decodes the whole file: the decode
// runs on the worker while the main thread answers, and a quit meanwhile stops it.
class ViewerPickerAnswer : public LoadingViewerTest {
protected:
    // A file that detection cannot place, with the picker open for it.
    Viewer* openUndetected()
    {
        start(ui::DeviceProfile::phone());
        Viewer* shown = openFile(QStringLiteral("legacy.txt"), undetectable.repeated(1 << 16));
        EXPECT_FALSE(shown->encoding());
        EXPECT_TRUE(presented()) << "the picker";
        return shown;
    }
    // Runs on the main thread's next turn, before anything the worker hands back later.
    static void whenEventsAreAnswered(std::function<void()> call)
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
    }

    const QByteArray undetectable{"\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f", 16};
    const EncodeObj cyrillic = EncodeObj::encoding(ns::StringEncoding::Windows1251, QStringLiteral("Cyrillic"));
};

TEST_F(ViewerPickerAnswer, TheScreenAnswersWhileAChoiceDecodes)
{
    Viewer* shown = openUndetected();
    std::optional<bool> decodingWhenAnswered;
    whenEventsAreAnswered([&] { decodingWhenAnswered = shown->isLoadingText(); });
    EXPECT_TRUE(shown->didSelectEncoding(cyrillic));
    ASSERT_TRUE(decodingWhenAnswered) << "no event was answered while the choice decoded";
    EXPECT_TRUE(*decodingWhenAnswered);
    settle();
    ASSERT_TRUE(shown->encoding());
    EXPECT_EQ(shown->encoding()->encoding(), ns::StringEncoding::Windows1251);
    EXPECT_TRUE(shown->fileTextView()->text()
                == ns::StringEncoding::decode(undetectable.repeated(1 << 16), ns::StringEncoding::Windows1251).value());
}

TEST_F(ViewerPickerAnswer, SigtermWhileAChoiceDecodesEndsTheAppWithoutShowingIt)
{
    Viewer* shown = openUndetected();
    ui::Application& application = ui::Application::shared();
    bool exited = false;
    application.setExitAction([&] { exited = true; });
    application.handleTerminationSignals();
    std::raise(SIGTERM);
    shown->didSelectEncoding(cyrillic);
    EXPECT_TRUE(exited) << "the quit was answered while the choice decoded";
    ASSERT_TRUE(ns::MainThread::drain());
    EXPECT_FALSE(shown->encoding());
    EXPECT_TRUE(shown->fileTextView()->pString_source().isEmpty());
}

// Each way the file stops being one we can read while it loads.
struct Vanishing {
    const char* name;
    void (*vanish)(const QString& path);
};

const Vanishing vanishings[] = {
    {"Removed", [](const QString& path) { QFile::remove(path); }},
    {"ReplacedByAFifo",
     [](const QString& path) {
         QFile::remove(path);
         SpecialFiles::makeFifo(path);
     }},
    {"ReplacedByAFolder",
     [](const QString& path) {
         QFile::remove(path);
         QDir().mkdir(path);
     }},
};

class ViewerFileGoneWhileLoading : public LoadingViewerTest,
                                   public ::testing::WithParamInterface<std::tuple<bool, Vanishing>> {};

TEST_P(ViewerFileGoneWhileLoading, IsToldAsUnreadableAndShowsNoText)
{
    const auto& [phone, vanishing] = GetParam();
    start(device(phone));
    ASSERT_TRUE(startLoading(QStringLiteral("notes.txt"), QByteArrayLiteral("a short text\n"))->isLoadingText());

    // Whatever the worker has read by now, its text comes back only after this.
    vanishing.vanish(viewer->stringForFileFullPath());
    settle();
    EXPECT_EQ(alertMessages(), QStringList{ns::localized("AlertMessage_FileCannotBeRead")});
    EXPECT_TRUE(viewer->fileTextView()->pString_source().isEmpty());
    EXPECT_FALSE(viewer->encoding());
    EXPECT_EQ(nullptr, presented()) << "no picker for a file that is gone";
}

INSTANTIATE_TEST_SUITE_P(Ways, ViewerFileGoneWhileLoading,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(vanishings)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Phone_" : "Tablet_")
                                 + std::get<1>(info.param).name;
                         });

// Texts longer than a piece of the decode, in encodings that are cut in pieces and in
// ones that are not, show as the decode in one piece reads them.
struct LargeEncodedText {
    const char* name;
    const char* line;
    ns::StringEncoding::Number encoding;
};

class ViewerLargeEncodedText : public ViewerScreenTest, public ::testing::WithParamInterface<LargeEncodedText> {};

TEST_P(ViewerLargeEncodedText, ShowsWhatTheDecodeInOnePieceGives)
{
    const LargeEncodedText& file = GetParam();
    start(ui::DeviceProfile::phone());
    const QString line = QString::fromUtf8(file.line);
    QString text;
    for (int number = 0; text.size() < StringDecode::decodePieceLength + 4096; ++number)
        text += line + QString::number(number) + (number % 2 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    const QByteArray bytes = ns::StringEncoding::encode(text, file.encoding).value();

    Viewer* shown = openFile(QString::fromLatin1(file.name), bytes);
    ASSERT_TRUE(shown->encoding());
    EXPECT_EQ(shown->encoding()->encoding(), file.encoding);
    EXPECT_TRUE(shown->fileText() == ns::StringEncoding::decode(bytes, file.encoding).value());
    EXPECT_TRUE(shown->fileText() == text);
    EXPECT_TRUE(shown->fileTextView()->text() == text);
    EXPECT_EQ(shown->decodedFile().loadedBytes, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, ViewerLargeEncodedText,
    ::testing::Values(LargeEncodedText{"utf8.txt", "Строка, ligne, 行 😀 ", ns::StringEncoding::UTF8},
                      LargeEncodedText{"windows-1251.txt", "Съешь же ещё этих мягких французских булок ",
                                       ns::StringEncoding::Windows1251},
                      LargeEncodedText{"shift_jis.txt", "いろはにほへと ちりぬるを わかよたれそ ", ns::StringEncoding::ShiftJIS},
                      LargeEncodedText{"utf16.txt", "한국어 텍스트 줄 ", ns::StringEncoding::UTF16}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

INSTANTIATE_TEST_SUITE_P(Devices, ViewerTextLoadTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Phone" : "Tablet"); });

} // namespace
