/*
 * Checks how the app leaves an editor that holds unsaved text, either when its window closes or
 * when a termination signal arrives. Quitting installs the app's real delegate, records the exit
 * in a flag instead of taking it, and watches the test window. typeBothWords leaves " FIRST"
 * already autosaved to the side file "notes.temp" and " SECOND" only in memory. A window close
 * must ask the editor's modified-content question and act on its answer. SIGTERM, SIGHUP and
 * SIGQUIT must write all the text to the side file without asking and remember its path, so that
 * UnsavedTextNotice::showIfAny names it once at the next start.
 */
#include "EditorTestSupport.h"

#include "app/AppDelegate.h"
#include "app/UnsavedTextNotice.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalPanel.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>

namespace {

using ns::StringEncoding;

// The app's own delegate over an editor on "notes.txt", the window watched for closing
// and the exit recorded instead of taken. Typed: " FIRST", the autosave's tick 30 s
// later, then " SECOND".
class Quitting : public EditorTest {
protected:
    AppDelegate delegate;
    bool exited = false;
    QString path;
    QString sidePath;

    void SetUp() override
    {
        EditorTest::SetUp();
        ui::Application& application = ui::Application::shared();
        // Resetting before setting the delegate and exit action keeps state from an earlier test
        // out; TearDown resets again.
        application.reset();
        application.setDelegate(&delegate);
        application.setExitAction([this] { exited = true; });
        application.watchWindow(&window());
        // Clearing the remembered side files makes remembered() start empty in every test.
        ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(UnsavedTextNotice::sideFilesKey));
        path = writeFile(QStringLiteral("notes.txt"), QByteArray("text"));
        sidePath = pathOf(QStringLiteral("notes.temp"));
        open(path, encodeObjOf(StringEncoding::UTF8));
        // The caret sits after the 4 characters of "text", so typed words append: "text FIRST
        // SECOND".
        placeCaret(4);
    }

    void TearDown() override
    {
        ui::Application::shared().reset();
        EditorTest::TearDown();
    }

    void typeBothWords()
    {
        type(QStringLiteral(" FIRST"));
        settleWrites();
        // One second past the autosave interval fires the autosave tick, which the next assertion
        // confirms wrote "text FIRST"; " SECOND" typed afterwards exists only in the editor.
        ns::Scheduler::advance(TextEditViewController::autoSaveInterval + 1);
        settleWrites();
        ASSERT_EQ(readFile(sidePath), QByteArray("text FIRST"));
        type(QStringLiteral(" SECOND"));
    }

    void closeWindow()
    {
        window().close();
        ns::MainThread::drain();
        settle();
    }

    static ui::AlertView* question() { return showingAlert(localized("AlertViewModifiedContentKey")); }

    static ui::AlertView* shownNotice() { return showingAlertTagged(UnsavedTextNotice::alertTag); }
};

TEST_F(Quitting, ClosingTheWindowAsksAndSaveWritesTheFile)
{
    typeBothWords();
    closeWindow();
    ui::AlertView* alert = question();
    ASSERT_NE(alert, nullptr) << "the editor's own question shows";
    // In this question index 2 is Save, 1 discards and 0 is No, as the tests below press them.
    EXPECT_EQ(alert->buttonTitleAtIndex(2), localized("Save"));
    EXPECT_FALSE(exited);
    alert->pressButtonAtIndex(2);
    settleWrites();
    EXPECT_EQ(readFile(path), QByteArray("text FIRST SECOND"));
    EXPECT_FALSE(QFile::exists(sidePath));
    EXPECT_TRUE(exited);
    EXPECT_TRUE(UnsavedTextNotice::remembered().isEmpty()) << "saved text needs no notice";
}

TEST_F(Quitting, ClosingTheWindowAndNoStaysYesDiscards)
{
    typeBothWords();
    closeWindow();
    ASSERT_NE(question(), nullptr);
    // No keeps the editor and its text, and the exit is not taken.
    question()->pressButtonAtIndex(0);
    EXPECT_FALSE(exited) << "NO stays in the editor";
    EXPECT_EQ(editor()->editTextView()->text(), QStringLiteral("text FIRST SECOND"));

    closeWindow();
    ASSERT_NE(question(), nullptr) << "asked again at the next close";
    // Index 1 discards: the exit is taken, the file keeps "text" and the side file is removed.
    question()->pressButtonAtIndex(1);
    settleWrites();
    EXPECT_TRUE(exited);
    EXPECT_EQ(readFile(path), QByteArray("text"));
    EXPECT_FALSE(QFile::exists(sidePath)) << "the user chose to discard";
    EXPECT_TRUE(UnsavedTextNotice::remembered().isEmpty());
}

TEST_F(Quitting, ClosingAnUnchangedEditorQuitsWithoutAQuestion)
{
    closeWindow();
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(exited);
}

// SIGTERM, and the terminal that started the app closing (SIGHUP), and SIGQUIT.
class QuittingBySignal : public Quitting, public ::testing::WithParamInterface<int> {};

TEST_P(QuittingBySignal, WritesEveryTypedCharacterToTheSideFileAndTheNextStartSaysWhere)
{
    typeBothWords();
    // A run started under nohup would keep ignoring the hang-up.
    std::signal(SIGHUP, SIG_DFL);
    // The handlers must be installed before raise, otherwise the signal's default action would end
    // the test process.
    ui::Application::shared().handleTerminationSignals();
    std::raise(GetParam());
    // The test waits on the main thread until the exit action has run, and stops if it never does.
    ASSERT_TRUE(ns::MainThread::waitUntil([this] { return exited; }));
    EXPECT_EQ(question(), nullptr) << "nobody is asked";
    EXPECT_EQ(readFile(sidePath), QByteArray("text FIRST SECOND"));
    // The file on disk stays as first written; only the side file gets the full text.
    EXPECT_EQ(readFile(path), QByteArray("text"));
    EXPECT_EQ(UnsavedTextNotice::remembered(), QStringList{sidePath});

    UnsavedTextNotice::showIfAny();
    ui::AlertView* notice = shownNotice();
    ASSERT_NE(notice, nullptr);
    const QString folderName = QFileInfo(folder()).fileName();
    // The message must name the side file and the last component of the test folder.
    EXPECT_TRUE(notice->message().contains(QStringLiteral("notes.temp in the folder Quilmet Pro/") + folderName))
        << "the file and its folder: " << notice->message().toStdString();
    notice->dismissWithClickedButtonIndex(0, false);
    // Dismissing the notice clears the remembered list, so a later start shows nothing.
    EXPECT_TRUE(UnsavedTextNotice::remembered().isEmpty()) << "told once";
}

// The name generator turns each signal number into a readable test name.
INSTANTIATE_TEST_SUITE_P(Signals, QuittingBySignal, ::testing::Values(SIGTERM, SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Sigterm"
                                                : info.param == SIGHUP ? "Sighup"
                                                                       : "Sigquit");
                         });
// The notice names the side file that holds the text, after a Save As too.
TEST_F(Quitting, AfterASaveAsTheNoticeNamesTheFileThatHoldsTheText)
{
    typeBothWords();
    // After Save As to "report", the side file follows the new name: the remembered path must be
    // report.temp holding all three words, and notes.temp must not be named.
    tapToolBarItem(TextEditViewController::saveAsItemTag);
    answerSaveAs(QStringLiteral("report"));
    ASSERT_EQ(editor()->filePath(), pathOf(QStringLiteral("report.txt")));
    // Focus and the caret are set again after the dialog so " THIRD" is appended at the end of the
    // text.
    editor()->editTextView()->becomeFirstResponder();
    placeCaret(editor()->editTextView()->text().size());
    type(QStringLiteral(" THIRD"));
    settleWrites();

    ui::Application::shared().handleTerminationSignals();
    std::raise(SIGTERM);
    ASSERT_TRUE(ns::MainThread::waitUntil([this] { return exited; }));
    const QStringList named = UnsavedTextNotice::remembered();
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(readFile(named.first()), QByteArray("text FIRST SECOND THIRD")) << named.first().toStdString();
    EXPECT_EQ(named.first(), pathOf(QStringLiteral("report.temp")));
    UnsavedTextNotice::showIfAny();
    ASSERT_NE(shownNotice(), nullptr);
    EXPECT_TRUE(shownNotice()->message().contains(QStringLiteral("report.temp in the folder")));
    EXPECT_FALSE(shownNotice()->message().contains(QStringLiteral("notes.temp")));
}

} // namespace
