/*
 * Tests the editor's undo history of text snapshots. It checks how the snapshot cap follows the
 * file size, how each typed change adds a snapshot, and how undo and redo restore a snapshot with
 * its selection and leave the next change unrecorded. It also checks that a pending restore blocks
 * input behind an overlay and that saving resets the history. Fixtures write a file, open it as
 * UTF-8 through the EditorTest helpers, drive the editor with type, undo, redo and key presses,
 * and then read its counters.
 */
#include "EditorTestSupport.h"

#include "app/ORVABiz.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/Keyboard.h"

namespace {

using ns::StringEncoding;

// One file size in bytes, paired with the cap the editor is expected to derive from it.
struct CapCase {
    quint64 bytes;
    qint64 cap;
};

class SavePointCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(SavePointCap, FollowsTheFileSize)
{
    EXPECT_EQ(TextEditViewController::savePointCapForFileSize(GetParam().bytes), GetParam().cap);
}

// The values sit on each side of every threshold: 51199 bytes still gets 30 and 51200 gets 20,
// 102400 drops to 10, and 204800 drops to 5, which still holds at 50 MiB; an empty file gets the
// largest cap.
INSTANTIATE_TEST_SUITE_P(Sizes, SavePointCap,
                         ::testing::Values(CapCase{0, 30}, CapCase{51199, 30}, CapCase{51200, 20}, CapCase{102399, 20},
                                           CapCase{102400, 10}, CapCase{204799, 10}, CapCase{204800, 5},
                                           CapCase{50 * 1024 * 1024, 5}));

// An editor on a small UTF-8 file.
class SavePoints : public EditorTest {
protected:
    QString path;

    // The file holds "start" and the caret goes after its fifth character, so all typing in these
    // tests appends to the end.
    void SetUp() override
    {
        EditorTest::SetUp();
        path = writeFile(QStringLiteral("notes.txt"), QByteArray("start"));
        open(path, encodeObjOf(StringEncoding::UTF8));
        placeCaret(5);
    }

    QString text() const { return editor()->editTextView()->text(); }
};

// Opening records one snapshot and each of the three typed characters adds one, giving 4, with the
// current point, counted from 0, at 3; the newest snapshot keeps the caret at 8, the length of
// "startabc".
TEST_F(SavePoints, EveryTypedChangeIsRecordedUpToTheCap)
{
    EXPECT_EQ(editor()->maxSavePointNumber(), 30);
    EXPECT_EQ(editor()->numberOfSavePoints(), 1);
    type(QStringLiteral("abc"));
    EXPECT_EQ(editor()->numberOfSavePoints(), 4);
    EXPECT_EQ(editor()->currentPoint(), 3);
    EXPECT_EQ(editor()->textSavePoints().last().textContent(), QStringLiteral("startabc"));
    EXPECT_EQ(editor()->textSavePoints().last().selectRange(), (ns::Range{8, 0}));
}

// Undo from point 3 shows point 2, "startab" with the caret at 7; the x typed next is not
// recorded, so the count stays 4, while y adds a fifth snapshot and the current point reads 3.
TEST_F(SavePoints, UndoShowsTheSnapshotWithItsSelectionAndTheNextChangeIsNotRecorded)
{
    type(QStringLiteral("abc"));
    undo();
    EXPECT_EQ(text(), QStringLiteral("startab"));
    EXPECT_EQ(editor()->editTextView()->selectedRange(), (ns::Range{7, 0}));
    EXPECT_EQ(editor()->currentPoint(), 2);

    type(QStringLiteral("x"));
    EXPECT_EQ(text(), QStringLiteral("startabx"));
    EXPECT_EQ(editor()->numberOfSavePoints(), 4) << "the first change after an undo is not recorded";
    type(QStringLiteral("y"));
    EXPECT_EQ(editor()->numberOfSavePoints(), 5);
    EXPECT_EQ(editor()->currentPoint(), 3) << "a change after an undo appends at the end and counts on";
    EXPECT_EQ(editor()->textSavePoints().last().textContent(), QStringLiteral("startabxy"));
}

// Two undos go from point 2 to point 0 and redo returns to point 1; the z typed after the redo is
// not recorded, so only the loaded text and the two typed changes remain, giving 3.
TEST_F(SavePoints, RedoComesBackAndItsNextChangeIsNotRecordedEither)
{
    type(QStringLiteral("ab"));
    undo();
    undo();
    EXPECT_EQ(text(), QStringLiteral("start"));
    redo();
    EXPECT_EQ(text(), QStringLiteral("starta"));
    EXPECT_EQ(editor()->currentPoint(), 1);
    type(QStringLiteral("z"));
    EXPECT_EQ(editor()->numberOfSavePoints(), 3);
}

// With a single snapshot there is nothing before or after point 0, and after one typed change the
// current point is already the newest, so in both cases the calls change nothing and must not
// leave the busy flag set.
TEST_F(SavePoints, UndoAtTheOldestAndRedoAtTheNewestDoNothingAndLeaveNoBusyState)
{
    undo();
    redo();
    EXPECT_EQ(text(), QStringLiteral("start"));
    EXPECT_FALSE(editor()->isUndoRedoBusy());
    type(QStringLiteral("a"));
    redo();
    EXPECT_EQ(text(), QStringLiteral("starta"));
    EXPECT_FALSE(editor()->isUndoRedoBusy());
    EXPECT_EQ(editor()->numberOfSavePoints(), 2);
}

// Ctrl+Z sent as a key press, unlike the undo() helper, leaves the restore pending until the main
// thread drains; until then the overlay is up, the text view refuses typing, and the second Ctrl+Z
// does not add a second undo.
TEST_F(SavePoints, WhileARestoreWaitsTheOverlayBlocksTypingAndASecondUndo)
{
    type(QStringLiteral("ab"));
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(editor()->isUndoRedoBusy());
    ASSERT_NE(navigation()->view()->viewWithTag(ORVABiz::busyOverlayTag), nullptr);
    EXPECT_FALSE(ui::Keyboard::acceptsTyping(editor()->editTextView()));
    type(QStringLiteral("q"));
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    ns::MainThread::drain();
    EXPECT_EQ(text(), QStringLiteral("starta")) << "one undo, and the key typed meanwhile went nowhere";
    EXPECT_EQ(navigation()->view()->viewWithTag(ORVABiz::busyOverlayTag), nullptr);
    EXPECT_FALSE(editor()->isUndoRedoBusy());
}

// Saving writes the shown text "starta" and resets the history to that one snapshot at point 0.
TEST_F(SavePoints, ASaveResetsTheSnapshotsAndTheFlagAnUndoLeft)
{
    type(QStringLiteral("ab"));
    undo();
    tapToolBarItem(TextEditViewController::saveItemTag);
    EXPECT_EQ(readFile(path), QByteArray("starta"));
    EXPECT_EQ(editor()->numberOfSavePoints(), 1);
    EXPECT_EQ(editor()->currentPoint(), 0);

    // The reset also clears the flag the undo left: the next keystroke is recorded.
    type(QStringLiteral("c"));
    EXPECT_EQ(editor()->numberOfSavePoints(), 2);
    // Undo lands on the snapshot made by the save, which shows the c was recorded as a change.
    undo();
    EXPECT_EQ(text(), QStringLiteral("starta"));
}

// Popping back to the list and flushing deferred deletes destroys the editor while its restore
// waits, which the QPointer confirms; once the main thread drains, the overlay must be gone with
// it.
TEST_F(SavePoints, ASnapshotPendingForAnEditorThatWentRestoresNothing)
{
    type(QStringLiteral("ab"));
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(editor()->isUndoRedoBusy());
    QPointer<TextEditViewController> gone(editor());
    navigation()->popToViewController(list(), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());
    ns::MainThread::drain();
    EXPECT_EQ(navigation()->view()->viewWithTag(ORVABiz::busyOverlayTag), nullptr)
        << "the busy state goes with its editor";
}

// A file of the size, in lines; one change more than the cap drops the two oldest
// snapshots, the loaded text's and the first change's.
class SavePointsOfAFileSize : public EditorTest, public ::testing::WithParamInterface<CapCase> {};

// Builds a file of exactly the given size from 41-byte lines cut to length, then types cap+1
// characters at the start. With the loaded snapshot that makes cap+2 states, and dropping the two
// oldest leaves cap. For cap 5, "abcdef" is typed and the oldest kept state holds "ab". Then cap+2
// undos stop at point 0, and as many redos reach the newest.
TEST_P(SavePointsOfAFileSize, UndoGoesBackAsFarAsTheCapAllows)
{
    QByteArray bytes;
    while (bytes.size() < qsizetype(GetParam().bytes))
        bytes += "a line of forty characters, more or less\n";
    bytes.truncate(qsizetype(GetParam().bytes));
    open(writeFile(QStringLiteral("sized.txt"), bytes), encodeObjOf(StringEncoding::UTF8));
    const qint64 cap = GetParam().cap;
    ASSERT_EQ(editor()->maxSavePointNumber(), cap);
    // The string has 34 characters, enough for the 31 needed at the largest cap of 30.
    const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGH").left(cap + 1);
    placeCaret(0);
    type(typed);
    EXPECT_EQ(editor()->numberOfSavePoints(), cap);
    EXPECT_EQ(editor()->currentPoint(), cap - 1);
    for (qint64 step = 0; step < cap + 2; ++step)
        undo();
    EXPECT_EQ(editor()->currentPoint(), 0);
    // fromLatin1 reads the file back correctly only because the generated lines are plain ASCII.
    EXPECT_EQ(editor()->editTextView()->text(), typed.left(2) + QString::fromLatin1(bytes));
    for (qint64 step = 0; step < cap + 2; ++step)
        redo();
    EXPECT_EQ(editor()->editTextView()->text(), typed + QString::fromLatin1(bytes));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SavePointsOfAFileSize,
                         ::testing::Values(CapCase{51199, 30}, CapCase{51200, 20}, CapCase{102400, 10},
                                           CapCase{204800, 5}));

// gone.txt is never written to disk, and a size that cannot be read gives the same 30 as an empty
// file.
TEST_F(EditorTest, AMissingFileGetsTheLargestCap)
{
    openText(pathOf(QStringLiteral("gone.txt")), QStringLiteral("text"), encodeObjOf(StringEncoding::UTF8));
    EXPECT_EQ(editor()->maxSavePointNumber(), 30);
}

} // namespace
