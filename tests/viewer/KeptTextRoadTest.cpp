// The app ends with typed text (a quit by SIGTERM, or a crash), starts again, and the
// file is opened, edited and typed into: the kept text is never written over, and the
// editor of the file offers it back. The real app on both devices: the file list, the
// viewer, Edit and the editor.
#include "ViewerTestSupport.h"

#include "app/UnsavedTextNotice.h"
#include "app/hooks/AppHooks.h"
#include "editor/TextEditViewController.h"
#include "editor/TextEditViewControllerHooks.h"
#include "library/ListViewerHooks.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "viewer/TextEditorHooks.h"

#include "support/FileContents.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include <csignal>

namespace {

// Quit goes through SIGTERM and the app's termination handling. Crash skips the app's code
// entirely and keeps only what was already on disk.
enum class Ending { Quit, Crash };

// One road: the device profile to start on and how the first run ends.
struct RoadCase {
    const char* label;
    bool phone;
    Ending ending;
};

// gtest calls this to print the parameter in failure messages.
void PrintTo(const RoadCase& road, std::ostream* out)
{
    *out << road.label;
}

class KeptTextRoad : public ViewerScreenTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    // Set by the application's exit action in place of really ending the process, so end() can
    // wait for it.
    bool exited = false;

    void SetUp() override
    {
        ViewerScreenTest::SetUp();
        // Clears the record of kept side files before the first start, so a record left by an
        // earlier test cannot produce the notice.
        ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(UnsavedTextNotice::sideFilesKey));
        startApp();
    }
    void TearDown() override
    {
        // Removes any editor maker registered during the test, so the next test starts without
        // one.
        TextEditorHooks::registerMaker({});
        ViewerScreenTest::TearDown();
    }

    // Hooks are installed on every start because end() resets AppHooks. The exit action is
    // replaced after start so a quit flips exited and never leaves the test process.
    void startApp()
    {
        TextEditViewControllerHooks::install();
        start(GetParam().phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
        ui::Application::shared().setExitAction([this] { exited = true; });
    }

    // The process ends: at a quit the app's own road runs first, at a crash nothing does.
    void end()
    {
        // Only a quit installs the termination handlers and raises SIGTERM, then waits until the
        // app's quit path has reached its exit action. A crash goes straight to the teardown
        // below.
        if (GetParam().ending == Ending::Quit) {
            ui::Application::shared().handleTerminationSignals();
            std::raise(SIGTERM);
            ASSERT_TRUE(ns::MainThread::waitUntil([this] { return exited; }));
        }
        // Dismisses any panel still showing, so none carries over into the next start.
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
            panel->dismissWithClickedButtonIndex(0, false);
        ns::MainThread::drain();
        // Dropping the delegate and resetting the application, hooks and current list viewer
        // stands in for the process ending. startApp then rebuilds the app from nothing but what
        // is on disk and in the defaults.
        delegate.reset();
        ui::Application::shared().reset();
        AppHooks::reset();
        ListViewerHooks::setCurrent(nullptr);
        exited = false;
    }

    // Opens the file, taps the viewer's right bar item (Edit) through its custom button when it
    // has one or triggers it otherwise, and returns the editor now on top. Returns null when there
    // is no such item or the top controller is not an editor.
    TextEditViewController* edit(const QString& name)
    {
        open(name);
        ui::BarButtonItem* item = viewer->navigationItem()->rightBarButtonItem();
        if (!item)
            return nullptr;
        if (auto* button = qobject_cast<ui::Button*>(item->customView()))
            button->sendActionsForControlEvents(ui::Control::TouchUpInside);
        else
            item->trigger();
        settle();
        return qobject_cast<TextEditViewController*>(viewerNavigation()->topViewController());
    }

    static void typeAtEnd(TextEditViewController* editor, const QString& text)
    {
        // A zero-length selection at the text's length puts the caret after the last character
        // before typing.
        editor->editTextView()->setSelectedRange({editor->editTextView()->text().size(), 0});
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, editor->editTextView()->textWidget(), Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }

    // Waits for an autosave write in progress to finish, then drains queued main-thread work so
    // its results are visible.
    static void letWritesEnd(TextEditViewController* editor)
    {
        ns::MainThread::waitUntil([editor] { return !editor->isAutoSaveWriting(); });
        ns::MainThread::drain();
    }

    static ui::AlertView* alertTagged(qint64 tag)
    {
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
            auto* alert = qobject_cast<ui::AlertView*>(panel);
            if (alert && alert->tag() == tag)
                return alert;
        }
        return nullptr;
    }
};

TEST_P(KeptTextRoad, TheNextStartNeverWritesOverTheKeptTextAndOffersItBack)
{
    const QString notes = writeFile(QStringLiteral("notes.txt"), QByteArray("notes"));
    // The side file takes the file's name with .temp in place of .txt, here notes.temp beside
    // notes.txt.
    const QString side = notes.chopped(4) + QStringLiteral(".temp");
    TextEditViewController* editor = edit(QStringLiteral("notes.txt"));
    ASSERT_NE(editor, nullptr);
    typeAtEnd(editor, QStringLiteral(" typed"));
    letWritesEnd(editor);
    // Advancing the scheduler by one autosave interval fires the timed save that writes the side
    // file. The waits on either side let typing and the save finish.
    ns::Scheduler::advance(TextEditViewController::autoSaveInterval);
    letWritesEnd(editor);
    end();
    // Both endings leave the typed text in the side file.
    ASSERT_EQ(contentsOf(side), QByteArray("notes typed"));

    startApp();
    ui::AlertView* notice = alertTagged(UnsavedTextNotice::alertTag);
    // Only a quit leaves the notice that names where the text was kept. After a crash there is no
    // notice.
    if (GetParam().ending == Ending::Quit) {
        ASSERT_NE(notice, nullptr) << "a quit names where the text is";
        EXPECT_TRUE(notice->message().contains(QStringLiteral("notes.temp in the folder Quilmet Pro")))
            << notice->message().toStdString();
        notice->pressButtonAtIndex(0);
        settle();
    }

    editor = edit(QStringLiteral("notes.txt"));
    ASSERT_NE(editor, nullptr);
    // The offer appears after the editor opens, so the test waits for it before looking.
    ns::MainThread::waitUntil([this] { return alertTagged(TextEditViewController::keptTextAlertTag) != nullptr; });
    ui::AlertView* offer = alertTagged(TextEditViewController::keptTextAlertTag);
    ASSERT_NE(offer, nullptr) << "the editor of the file offers the kept text back";
    EXPECT_EQ(contentsOf(side), QByteArray("notes typed")) << "nothing wrote over it meanwhile";
    // Until the offer is answered, the editor shows the file's own text, not the kept text.
    EXPECT_EQ(editor->editTextView()->text(), QStringLiteral("notes"));

    // Button 1 takes the kept text back into the editor.
    offer->pressButtonAtIndex(1);
    settle();
    letWritesEnd(editor);
    EXPECT_EQ(editor->editTextView()->text(), QStringLiteral("notes typed"));
    typeAtEnd(editor, QStringLiteral("!"));
    ns::Scheduler::advance(TextEditViewController::autoSaveInterval);
    letWritesEnd(editor);
    EXPECT_EQ(contentsOf(side), QByteArray("notes typed!")) << "every typed character, old and new";
    // All typing went to the side file, and the library's file still holds its first contents.
    EXPECT_EQ(contentsOf(notes), QByteArray("notes"));
}

INSTANTIATE_TEST_SUITE_P(Roads, KeptTextRoad,
                         ::testing::Values(RoadCase{"PhoneQuit", true, Ending::Quit},
                                           RoadCase{"PhoneCrash", true, Ending::Crash},
                                           RoadCase{"TabletQuit", false, Ending::Quit},
                                           RoadCase{"TabletCrash", false, Ending::Crash}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
