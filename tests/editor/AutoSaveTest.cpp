/*
 * Tests autosave. The first edit writes a side file named after the document, with ".temp" in
 * place of its extension and in the document's encoding, and shows an AutoSaveView notice. Later
 * writes come on a thirty-second timer. Save, a yes to the leaving question, Save As and the
 * unsave notification each remove the side file. AutoSaveWriter writes off the main thread.
 * WriteGate replaces its write function to hold a write at its start, so tests can type, save or
 * tick meanwhile and check that only the newest waiting text is written afterwards.
 */
#include "EditorTestSupport.h"

#include "app/hooks/AppHooks.h"
#include "editor/AutoSaveView.h"
#include "editor/AutoSaveWriter.h"
#include "editor/QuilmetAlertViews.h"
#include "encoding/PickEncodingOperation.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"

#include <QFile>

#include <unistd.h>

#include <condition_variable>
#include <mutex>

namespace {

using ns::StringEncoding;

// The CRLF and Cyrillic letters make the encoding matter: the side file must hold windows-1251
// bytes, not UTF-8.
const QString russian = QString::fromUtf8("Привет\r\nмир");

// An editor on a windows-1251 file "notes.txt".
class AutoSave : public EditorTest {
protected:
    QString path;
    // The default side path, "notes.temp" beside the document; several tests check the editor
    // chose it.
    QString sidePath;

    void SetUp() override
    {
        EditorTest::SetUp();
        // The document is written in windows-1251 bytes, so a side file in any other encoding
        // would compare unequal.
        path = writeFile(QStringLiteral("notes.txt"), encoded(russian, StringEncoding::Windows1251));
        sidePath = pathOf(QStringLiteral("notes.temp"));
    }

    void openNotes() { open(path, encodeObjOf(StringEncoding::Windows1251)); }

    void typeAndWrite(const QString& text)
    {
        type(text);
        settleWrites();
    }

    QString sideText(const QString& side) const
    {
        // Text that fails to decode reads as an empty string, which then fails the comparison
        // instead of crashing the test.
        return ns::StringEncoding::decode(readFile(side), StringEncoding::Windows1251).value_or(QString());
    }

    // Each write adds one notice to the edit text view, so the last notice in the list belongs to
    // the latest write.
    QList<AutoSaveView*> notices() const { return editor()->editTextView()->findChildren<AutoSaveView*>(); }
};

TEST_F(AutoSave, TheFirstChangeWritesTheSideFileAtOnceInTheFilesEncodingAndTellsSo)
{
    openNotes();
    EXPECT_FALSE(QFile::exists(sidePath));
    // The caret goes at the end of the text, so the expected text is the original with "ж"
    // appended.
    placeCaret(russian.size());
    typeAndWrite(QString::fromUtf8("ж"));
    EXPECT_EQ(editor()->tempFilePath(), sidePath);
    EXPECT_EQ(readFile(sidePath), encoded(russian + QString::fromUtf8("ж"), StringEncoding::Windows1251));
    EXPECT_EQ(readFile(path), encoded(russian, StringEncoding::Windows1251)) << "the file itself waits for Save";

    const QList<AutoSaveView*> shown = notices();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->resultLabel()->text(), localized("AutoSaveDone"));
    // The 200 by 45 notice is centred across 375 points, (375 - 200) / 2 = 87.5, and starts fully
    // above the top at y = -45.
    EXPECT_EQ(shown.first()->presentationFrame(), QRectF((375 - 200) / 2.0, -45, 200, 45));
    ns::Scheduler::advance(0.5);
    // Half a second later 30 of its 45 points have slid into view.
    EXPECT_EQ(shown.first()->presentationFrame().top(), -15);
    ns::Scheduler::advance(2.1);
    // Deferred deletes only run when posted events are processed, so the notice would linger
    // without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notices().isEmpty()) << "the notice slides back and goes";
}

TEST_F(AutoSave, ThenEveryThirtySecondsWhateverChanged)
{
    openNotes();
    placeCaret(0);
    typeAndWrite(QStringLiteral("1"));
    // The first change was written at once and started the timer; this second change is left for
    // the timer.
    typeAndWrite(QStringLiteral("2"));
    EXPECT_EQ(sideText(sidePath), QStringLiteral("1") + russian) << "the second change waits for the next tick";
    // At 29.9 s the timer has not fired yet; at 29.9 + 0.2 = 30.1 s it has.
    ns::Scheduler::advance(29.9);
    settleWrites();
    EXPECT_EQ(sideText(sidePath), QStringLiteral("1") + russian);
    ns::Scheduler::advance(0.2);
    settleWrites();
    EXPECT_EQ(sideText(sidePath), QStringLiteral("12") + russian);
    // Removing the file shows that the next tick rewrites it even when nothing changed.
    QFile::remove(sidePath);
    ns::Scheduler::advance(30);
    settleWrites();
    EXPECT_EQ(sideText(sidePath), QStringLiteral("12") + russian) << "a tick writes even without a change";
}

TEST_F(AutoSave, YesOnTheLeavingQuestionDeletesTheSideFile)
{
    openNotes();
    typeAndWrite(QStringLiteral("x"));
    ASSERT_TRUE(QFile::exists(sidePath));
    // Answer 1 to the modified alert stands for yes when editor()->back() asks.
    ui::AlertView::setTestAnswer(TextEditViewController::modifiedAlertTag, 1);
    editor()->back(nullptr);
    // Drain runs the queued handling of the answer before the file is checked.
    ns::MainThread::drain();
    settleWrites();
    EXPECT_FALSE(QFile::exists(sidePath));
    EXPECT_EQ(readFile(path), encoded(russian, StringEncoding::Windows1251));
}

TEST_F(AutoSave, SaveDeletesTheSideFileAndStopsTheTimerUntilTheNextChange)
{
    openNotes();
    typeAndWrite(QStringLiteral("x"));
    tapToolBarItem(TextEditViewController::saveItemTag);
    settleWrites();
    EXPECT_FALSE(QFile::exists(sidePath));
    // After Save the timer is stopped, so 60 s of ticks write nothing until the next change writes
    // at once again.
    EXPECT_FALSE(editor()->autoSaveStart());
    ns::Scheduler::advance(60);
    settleWrites();
    EXPECT_FALSE(QFile::exists(sidePath));
    typeAndWrite(QStringLiteral("y"));
    EXPECT_TRUE(QFile::exists(sidePath));
}

TEST_F(AutoSave, AFileOfTheSideFilesNameThatTheEditorDidNotWriteIsNeverTouched)
{
    // A file already holding the side name that the editor did not write makes the editor choose
    // "notes(0).temp" instead.
    const QString theirs = writeFile(QStringLiteral("notes.temp"), QByteArray("someone else's"));
    openNotes();
    typeAndWrite(QStringLiteral("x"));
    EXPECT_EQ(editor()->tempFilePath(), pathOf(QStringLiteral("notes(0).temp")));
    EXPECT_EQ(sideText(editor()->tempFilePath()), QStringLiteral("x") + russian);
    // The unsave notification removes only the editor's own side file; the later Save must also
    // leave the other file as it was.
    ns::NotificationCenter::defaultCenter().postNotificationName(TextEditViewController::unsaveNotification);
    settleWrites();
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("notes(0).temp"))));
    typeAndWrite(QStringLiteral("y"));
    tapToolBarItem(TextEditViewController::saveItemTag);
    settleWrites();
    EXPECT_EQ(readFile(theirs), QByteArray("someone else's"));
}

struct SideNameCase {
    const char* label;
    const char* fileName;
    const char* sideName;
};

// gtest uses this to print the case by its label in failure output instead of dumping the struct's
// bytes.
void PrintTo(const SideNameCase& sideName, std::ostream* out)
{
    *out << sideName.label;
}

class SideName : public EditorTest, public ::testing::WithParamInterface<SideNameCase> {};

TEST_P(SideName, IsThePathWithoutItsExtensionAndNeverTheFileItself)
{
    // "abc" with the caret at 3 and "d" typed gives "abcd" in the side file, while the document
    // stays "abc".
    const QString path = writeFile(QString::fromUtf8(GetParam().fileName), QByteArray("abc"));
    open(path, encodeObjOf(StringEncoding::UTF8));
    placeCaret(3);
    type(QStringLiteral("d"));
    settleWrites();
    EXPECT_EQ(editor()->tempFilePath(), pathOf(QString::fromUtf8(GetParam().sideName)));
    EXPECT_EQ(readFile(editor()->tempFilePath()), QByteArray("abcd"));
    EXPECT_EQ(readFile(path), QByteArray("abc"));
}

// The last argument names each generated case after its label.
INSTANTIATE_TEST_SUITE_P(Names, SideName,
                         ::testing::Values(SideNameCase{"Text", "notes.txt", "notes.temp"},
                                           SideNameCase{"NoExtension", "README", "README.temp"},
                                           SideNameCase{"TwoDots", "archive.tar.txt", "archive.tar.temp"},
                                           SideNameCase{"ASideFileItself", "x.temp", "x(0).temp"}),
                         [](const auto& info) { return std::string(info.param.label); });

// A side file is named after its document wherever it is recorded, so that no record
// can name another document's file: after a Save As the name follows the new file.
TEST_F(AutoSave, ASaveAsToANewNameTakesTheSideNameOfTheNewFile)
{
    openNotes();
    typeAndWrite(QStringLiteral("x"));
    // Opening the dialog alone must keep the side file; only answering it and writing the copy
    // removes it.
    editor()->saveAs(nullptr);
    EXPECT_TRUE(QFile::exists(sidePath)) << "opening the dialog keeps the side file";
    answerSaveAs(QStringLiteral("report"));
    EXPECT_EQ(editor()->filePath(), pathOf(QStringLiteral("report.txt")));
    EXPECT_FALSE(QFile::exists(sidePath)) << "the written copy makes the side file unneeded";
    // Focus goes back to the text view so that typing reaches the editor after the dialog.
    editor()->editTextView()->becomeFirstResponder();
    typeAndWrite(QStringLiteral("y"));
    EXPECT_EQ(editor()->tempFilePath(), pathOf(QStringLiteral("report.temp")));
    EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("report.temp"))));
    EXPECT_FALSE(QFile::exists(sidePath));
}

TEST_F(AutoSave, TheCoreCanHaveUnsavedChangesWrittenAtOnce)
{
    openNotes();
    // With no unsaved change, the call writes nothing.
    AppHooks::editor().writeAutosaveNow();
    EXPECT_FALSE(QFile::exists(sidePath)) << "nothing to keep";
    type(QStringLiteral("x"));
    settleWrites();
    type(QStringLiteral("y"));
    // "y" was typed but not yet written, so the call must write synchronously for "xy" to be
    // present right after it.
    AppHooks::editor().writeAutosaveNow();
    EXPECT_EQ(sideText(sidePath), QStringLiteral("xy") + russian) << "written before the call returns";
    EXPECT_TRUE(AppHooks::editor().isTextEditViewController(editor()));
    EXPECT_EQ(AppHooks::editor().numberOfSavePoints(editor()), 3);
}

TEST_F(AutoSave, AFailedWriteIsTold)
{
    // The folder "missing" does not exist, so the write fails.
    openText(pathOf(QStringLiteral("missing/notes.txt")), QStringLiteral("text"),
             encodeObjOf(StringEncoding::UTF8));
    typeAndWrite(QStringLiteral("x"));
    const QList<AutoSaveView*> shown = notices();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last()->resultLabel()->text(), localized("AutoSaveFail"));
    // A failure shows the AutoSaveFail notice but leaves the timer running for the next try.
    EXPECT_TRUE(editor()->autoSaveStart()) << "the timer goes on";
}

// Holds every write at its start until it is opened; counts and keeps the texts it was given.
class WriteGate {
public:
    AutoSaveWriter::Write write()
    {
        // Each write records its text and wakes waiters, then blocks until the gate is opened.
        return [this](const EditedText& text, const QString& path) {
            std::unique_lock lock(mutex_);
            texts_.append(text.text());
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            // The lock is released before the real write, so texts() and waitForWrites() stay
            // usable while the disk write runs.
            lock.unlock();
            return AutoSaveWriter::defaultWrite()(text, path);
        };
    }
    // Until the write has reached the gate; the thread then waits there.
    void waitForWrites(qsizetype count)
    {
        std::unique_lock lock(mutex_);
        // Returns once at least count writes have reached the gate; the predicate also covers
        // spurious wakeups.
        changed_.wait(lock, [this, count] { return texts_.size() >= count; });
    }
    void open()
    {
        const std::lock_guard lock(mutex_);
        // Setting the flag under the lock before notifying means a writer cannot miss the opening;
        // the gate stays open for every later write.
        open_ = true;
        changed_.notify_all();
    }
    QStringList texts()
    {
        const std::lock_guard lock(mutex_);
        // Returns a copy taken under the lock, since writer threads may still be appending.
        return texts_;
    }

private:
    // Guards texts_ and open_; changed_ signals both a new text and the opening.
    std::mutex mutex_;
    std::condition_variable changed_;
    QStringList texts_;
    bool open_ = false;
};

struct WhileWritingCase {
    const char* label;
    bool saveMeanwhile;  // else the next tick asks for the write
};

void PrintTo(const WhileWritingCase& whileWriting, std::ostream* out)
{
    *out << whileWriting.label;
}

class AutoSaveWhileWriting : public AutoSave, public ::testing::WithParamInterface<WhileWritingCase> {};

// The first write, "x", is held at the gate while either a Save or a tick asks for another write
// of "xy".
TEST_P(AutoSaveWhileWriting, AChangeMadeWhileAWriteRunsIsWrittenAsSoonAsItEnds)
{
    openNotes();
    WriteGate gate;
    editor()->autoSaveWriter().setWrite(gate.write());
    placeCaret(0);
    type(QStringLiteral("x"));
    gate.waitForWrites(1);
    if (GetParam().saveMeanwhile)
        tapToolBarItem(TextEditViewController::saveItemTag);
    type(QStringLiteral("y"));
    if (!GetParam().saveMeanwhile)
        ns::Scheduler::advance(TextEditViewController::autoSaveInterval);
    // Confirms the first write is still held, so the second request really arrived during a write.
    ASSERT_TRUE(editor()->isAutoSaveWriting());
    gate.open();
    settleWrites();
    // Exactly two writes ran, in order; the second request waited for the first instead of running
    // beside it.
    EXPECT_EQ(gate.texts(), (QStringList{QStringLiteral("x") + russian, QStringLiteral("xy") + russian}));
    EXPECT_EQ(sideText(sidePath), QStringLiteral("xy") + russian);
    ASSERT_FALSE(notices().isEmpty());
    EXPECT_EQ(notices().last()->resultLabel()->text(), localized("AutoSaveDone"));
}

INSTANTIATE_TEST_SUITE_P(Asked, AutoSaveWhileWriting,
                         ::testing::Values(WhileWritingCase{"AfterASave", true}, WhileWritingCase{"AtATick", false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A write holds none of the text the editor edits: the keys typed while it runs edit the
// text where it lies, rather than copying all of it away from the writer.
TEST_F(AutoSave, KeysTypedWhileAWriteRunsEditTheTextWhereItLies)
{
    openNotes();
    WriteGate gate;
    editor()->autoSaveWriter().setWrite(gate.write());
    placeCaret(russian.size());
    type(QStringLiteral("x"));
    gate.waitForWrites(1);
    // QString shares its buffer implicitly, so if the writer held a copy, typing would detach into
    // a new buffer and change this pointer.
    const QChar* const edited = editor()->editTextView()->text().constData();
    type(QStringLiteral("y"));
    EXPECT_EQ(editor()->editTextView()->text().constData(), edited);
    gate.open();
    settleWrites();
    EXPECT_EQ(sideText(sidePath), russian + QStringLiteral("x"));
}

// The writer on its own: a discard keeps the side file deleted whenever the write ends.
class AutoSaveWriterTest : public EditorTest {
protected:
    // Wraps text as an EditedText in UTF-8, so the bytes in the side file equal the Latin-1 text.
    static EditedText inUtf8(const QString& text) { return EditedText(text, encodeObjOf(StringEncoding::UTF8)); }
};

TEST_F(AutoSaveWriterTest, ADiscardedSideFileStaysDeletedWhateverTheWriteWasDoing)
{
    const QString side = pathOf(QStringLiteral("side.temp"));
    // A 2 MiB text makes the write take long enough for a discard to land while it runs.
    const QString text(2 * 1024 * 1024, QLatin1Char('a'));
    for (int round = 0; round < 20; ++round) {
        AutoSaveWriter writer;
        bool reported = false;
        writer.write({inUtf8(text), side, pathOf(QStringLiteral("side.txt"))},
                     [&reported](bool) { reported = true; });
        // Odd rounds let the write end before discarding; even rounds discard while it runs.
        if (round % 2)
            ns::MainThread::waitUntil([&writer] { return !writer.isWriting(); });
        writer.discard(pathOf(QStringLiteral("side.txt")), side);
        ns::MainThread::waitUntil([&writer] { return !writer.isWriting(); });
        EXPECT_FALSE(QFile::exists(side)) << "round " << round;
        // Only a write that ended before the discard calls back; a discarded running write never
        // reports.
        EXPECT_EQ(reported, round % 2 == 1) << "a write that ended before the discard reports";
    }
}

// The side file of a file whose name is no UTF-8 is removed at its own bytes.
TEST_F(AutoSaveWriterTest, ADiscardRemovesASideFileWhoseNameIsNoUtf8)
{
    const QByteArray folder = ns::PathString::fileSystemPath(pathOf(QString()));
    // The 0xff byte is not valid UTF-8, so the path only round-trips through its file-system
    // bytes.
    const QString side = ns::PathString::fromFileSystemPath(folder + "/bad\xff.temp");
    const QString document = ns::PathString::fromFileSystemPath(folder + "/bad\xff.txt");
    AutoSaveWriter writer;
    ASSERT_TRUE(writer.writeNow({inUtf8(QStringLiteral("discarded text")), side, document}));
    // access() checks the raw byte name, so the file exists under exactly those bytes.
    ASSERT_EQ(::access((folder + "/bad\xff.temp").constData(), F_OK), 0);
    writer.discard(document, side);
    EXPECT_NE(::access((folder + "/bad\xff.temp").constData(), F_OK), 0) << "no text the user discarded stays";
}

struct QueueCase {
    const char* label;
    bool discardMeanwhile;
    QStringList reported;  // the texts whose writes reported
};

void PrintTo(const QueueCase& queue, std::ostream* out)
{
    *out << queue.label;
}

class AutoSaveWriterQueue : public AutoSaveWriterTest, public ::testing::WithParamInterface<QueueCase> {};

// Asked for while the first runs, the second waits and the third takes its place.
TEST_P(AutoSaveWriterQueue, TheNewestTextAskedForMeanwhileIsWrittenWhenTheRunningWriteEnds)
{
    const QString side = pathOf(QStringLiteral("side.temp"));
    const QString document = pathOf(QStringLiteral("side.txt"));
    WriteGate gate;
    AutoSaveWriter writer(gate.write());
    QStringList reported;
    // Each request logs its text in reported only when its callback says the write succeeded.
    const auto ask = [&](const char* text) {
        const QString asked = QString::fromLatin1(text);
        writer.write({inUtf8(asked), side, document},
                     [&reported, asked](bool written) {
                         if (written)
                             reported.append(asked);
                     });
    };
    ask("first");
    gate.waitForWrites(1);
    if (GetParam().discardMeanwhile)
        writer.discard(document, side);
    ask("second");
    // "third" replaces the waiting "second", so "second" never reaches the gate.
    ask("third");
    gate.open();
    // Blocks until the running write and the queued one have both ended.
    writer.waitForWrites();
    EXPECT_EQ(gate.texts(), (QStringList{QStringLiteral("first"), QStringLiteral("third")}));
    EXPECT_EQ(readFile(side), QByteArray("third"));
    EXPECT_EQ(reported, GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, AutoSaveWriterQueue,
    ::testing::Values(QueueCase{"OneAfterTheOther", false, {QStringLiteral("first"), QStringLiteral("third")}},
                      QueueCase{"AfterADiscard", true, {QStringLiteral("third")}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AutoSaveWriterTest, TheNewestTextIsWrittenLast)
{
    const QString side = pathOf(QStringLiteral("side.temp"));
    AutoSaveWriter writer;
    const QString document = pathOf(QStringLiteral("side.txt"));
    // A 4 MiB write is started without a callback and is still running when the synchronous write
    // below is asked for.
    writer.write({inUtf8(QString(4 * 1024 * 1024, QLatin1Char('a'))), side, document}, {});
    EXPECT_TRUE(writer.writeNow({inUtf8(QStringLiteral("newest")), side, document}));
    ns::MainThread::waitUntil([&writer] { return !writer.isWriting(); });
    // The synchronous write's text survives, so the earlier, slower write does not overwrite it.
    EXPECT_EQ(readFile(side), QByteArray("newest"));
}

} // namespace
