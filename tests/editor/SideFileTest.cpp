/*
 * Tests how the editor claims, reuses and leaves alone the side file "notes.temp" of "notes.txt"
 * across editors. The SideFiles fixture writes the document and keeps the side file's path; its
 * helpers open the document, wait until any offer of kept text is either showing or no longer
 * pending, and type at the end of the text, then wait for the writes to finish. The parameterized
 * suites cover several situations: a crash (dropEditor) followed by a change to notes.temp, an
 * empty side file left with or without a reservation in SideFileRecord, a foreign file appearing
 * between two writes, and an autosave whose encode fails. Each case checks which path the editor
 * writes to, which bytes remain at notes.temp and what the record vouches for.
 */
#include "EditorTestSupport.h"

#include "editor/SideFileRecord.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

using ns::StringEncoding;

// What happens to the side file "notes.temp" between an editor that went without saving
// (a crash) and the next editor of "notes.txt".
enum class Meanwhile { Nothing, RewrittenLonger, SameSizeOtherTime, RecordLost };

// One row for each Meanwhile value; offered is compared with whether a kept-text offer is showing
// once the later editor has opened.
struct LaterEditorCase {
    const char* label;
    Meanwhile meanwhile;
    bool offered;  // the later editor offers the text back
};

void PrintTo(const LaterEditorCase& later, std::ostream* out)
{
    *out << later.label;
}

class SideFiles : public EditorTest {
protected:
    QString path;
    QString sidePath;

    void SetUp() override
    {
        EditorTest::SetUp();
        path = writeFile(QStringLiteral("notes.txt"), QByteArray("abc"));
        sidePath = pathOf(QStringLiteral("notes.temp"));
    }

    // Opens the file; the offer of a kept text, when there is one, waits for its answer.
    void openNotes()
    {
        openText(path, QStringLiteral("abc"), encodeObjOf(StringEncoding::UTF8));
        // The wait ends when an offer panel is up or when the editor has no unanswered kept text,
        // so it returns whether or not there is something to offer, and the checks after it see
        // the settled state.
        ns::MainThread::waitUntil([this] { return keptTextOffer() != nullptr || !editor()->isKeptTextUnanswered(); });
        settle();
    }

    void typeAtEnd(const QString& typed)
    {
        // The caret goes after the last character the editor shows now, which is longer than "abc"
        // once an earlier text has been taken back.
        placeCaret(editor()->editTextView()->text().size());
        type(typed);
        settleWrites();
    }

    void openNotesAndType(const QString& typed)
    {
        openNotes();
        typeAtEnd(typed);
    }

};

class LaterEditor : public SideFiles, public ::testing::WithParamInterface<LaterEditorCase> {};

// Whatever the record says, the later editor never writes over what is at notes.temp.
TEST_P(LaterEditor, OffersTheEarlierTextOnlyWhileTheRecordVouchesForIt)
{
    openNotesAndType(QStringLiteral("d"));
    ASSERT_EQ(readFile(sidePath), QByteArray("abcd"));
    dropEditor();
    // left holds what notes.temp must still contain at the end: the crashed editor's "abcd",
    // unless a case below rewrites the file.
    QByteArray left = "abcd";
    switch (GetParam().meanwhile) {
    case Meanwhile::Nothing:
        break;
    case Meanwhile::RewrittenLonger:
        left = "someone else's";
        writeFile(QStringLiteral("notes.temp"), left);
        break;
    // "wxyz" has the same four-byte size as "abcd", so only the modification time, forced to a
    // fixed value, sets it apart from what the record noted.
    case Meanwhile::SameSizeOtherTime: {
        left = "wxyz";
        writeFile(QStringLiteral("notes.temp"), left);
        QFile side(sidePath);
        ASSERT_TRUE(side.open(QIODevice::ReadWrite));
        ASSERT_TRUE(side.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000), QFileDevice::FileModificationTime));
        break;
    }
    // With the record file gone, nothing vouches for notes.temp, even though its bytes are
    // unchanged.
    case Meanwhile::RecordLost:
        ASSERT_TRUE(QFile::remove(SideFileRecord::recordPath()));
        break;
    }

    openNotes();
    EXPECT_EQ(keptTextOffer() != nullptr, GetParam().offered);
    // Answer 0 leaves the text as it was loaded: the "e" typed next gives "abce", not "abcde".
    if (keptTextOffer())
        answerKeptTextOffer(0);
    typeAtEnd(QStringLiteral("e"));
    // Even in the Nothing case, where the text was offered, the later editor writes to
    // "notes(0).temp" and never to notes.temp.
    const QString own = pathOf(QStringLiteral("notes(0).temp"));
    EXPECT_EQ(editor()->tempFilePath(), own);
    EXPECT_EQ(readFile(own), QByteArray("abce"));
    EXPECT_EQ(readFile(sidePath), left) << "what the later editor did not take is never touched";

    tapToolBarItem(TextEditViewController::saveItemTag);
    settleWrites();
    EXPECT_FALSE(QFile::exists(own)) << "its own side file goes with the save";
    // Only notes.temp remains, so the save removed the editor's own side file and nothing else.
    EXPECT_EQ(sideFilesOnDisk(), QStringList{QStringLiteral("notes.temp")});
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, LaterEditor,
                         ::testing::Values(LaterEditorCase{"Nothing", Meanwhile::Nothing, true},
                                           LaterEditorCase{"RewrittenLonger", Meanwhile::RewrittenLonger, false},
                                           LaterEditorCase{"SameSizeOtherTime", Meanwhile::SameSizeOtherTime, false},
                                           LaterEditorCase{"RecordLost", Meanwhile::RecordLost, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Answer 1 takes the kept text back, so over three crashes the digits build up to "abc123" in a
// single notes.temp instead of spreading into notes(0).temp and beyond.
TEST_F(SideFiles, AfterEachCrashTheNextEditorTakesTheTextBackIntoTheSameSideFile)
{
    for (const char* typed : {"1", "2", "3"}) {
        openNotes();
        if (keptTextOffer())
            answerKeptTextOffer(1);
        typeAtEnd(QString::fromLatin1(typed));
        // Advancing the clock by one interval lets the periodic autosave write before the editor
        // is dropped.
        ns::Scheduler::advance(TextEditViewController::autoSaveInterval);
        settleWrites();
        dropEditor();
    }
    EXPECT_EQ(sideFilesOnDisk(), QStringList{QStringLiteral("notes.temp")});
    EXPECT_EQ(readFile(sidePath), QByteArray("abc123"));
}

struct EmptyLeftCase {
    const char* label;
    bool reserved;         // the app had recorded the name before the crash
    const char* sideName;  // where the next editor writes
};

void PrintTo(const EmptyLeftCase& left, std::ostream* out)
{
    *out << left.label;
}

class EmptySideFileLeft : public SideFiles, public ::testing::WithParamInterface<EmptyLeftCase> {};

// A crash after the name was claimed and before the first write ended leaves it empty.
TEST_P(EmptySideFileLeft, IsTakenUpAgainOnlyWhenTheAppHadRecordedIt)
{
    // This puts a reservation of notes.temp for the document in the record before the empty file
    // appears, as if the name had been claimed and the first write had not finished.
    if (GetParam().reserved)
        SideFileRecord::reserve(path, sidePath);
    writeFile(QStringLiteral("notes.temp"), QByteArray());
    openNotesAndType(QStringLiteral("d"));
    const QString expected = pathOf(QString::fromLatin1(GetParam().sideName));
    EXPECT_EQ(editor()->tempFilePath(), expected);
    EXPECT_EQ(readFile(expected), QByteArray("abcd"));
    // In the Recorded case this is the reused side file; in NotRecorded it is the untouched empty
    // file that sits beside notes(0).temp.
    EXPECT_TRUE(QFile::exists(sidePath)) << "an empty file the app did not record stays where it is";
}

INSTANTIATE_TEST_SUITE_P(Left, EmptySideFileLeft,
                         ::testing::Values(EmptyLeftCase{"Recorded", true, "notes.temp"},
                                           EmptyLeftCase{"NotRecorded", false, "notes(0).temp"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SideFiles, AFilePutInTheSideFilesPlaceBetweenTwoWritesIsLeftAlone)
{
    openNotesAndType(QStringLiteral("d"));
    // After the editor's first write, a foreign file takes notes.temp; the next autosave moves to
    // notes(0).temp instead of writing over it.
    writeFile(QStringLiteral("notes.temp"), QByteArray("someone else's"));
    type(QStringLiteral("e"));
    ns::Scheduler::advance(TextEditViewController::autoSaveInterval);
    settleWrites();
    EXPECT_EQ(editor()->tempFilePath(), pathOf(QStringLiteral("notes(0).temp")));
    EXPECT_EQ(readFile(editor()->tempFilePath()), QByteArray("abcde"));
    // The unsave notification discards the unsaved text: the editor's notes(0).temp goes, and the
    // foreign notes.temp stays.
    ns::NotificationCenter::defaultCenter().postNotificationName(TextEditViewController::unsaveNotification);
    settleWrites();
    EXPECT_EQ(sideFilesOnDisk(), QStringList{QStringLiteral("notes.temp")});
    EXPECT_EQ(readFile(sidePath), QByteArray("someone else's"));
}

struct FailedWriteCase {
    const char* label;
    const char* writtenBefore;  // typed and written before the write that fails
    QByteArray left;            // in notes.temp afterwards
    bool exists;
};

void PrintTo(const FailedWriteCase& failed, std::ostream* out)
{
    *out << failed.label;
}

class FailedAutoSave : public SideFiles, public ::testing::WithParamInterface<FailedWriteCase> {};

// Windows-1251 has no CJK characters, so the encode of the typed one fails.
TEST_P(FailedAutoSave, RemovesTheEmptyFileItReservedAndKeepsAnEarlierText)
{
    // Windows-1251 encoding, so the "中" typed below cannot be encoded and that autosave fails.
    openText(path, QStringLiteral("abc"), encodeObjOf(StringEncoding::Windows1251));
    placeCaret(3);
    // An empty writtenBefore types nothing, so the failing autosave is the first write and its
    // reserved empty file must go; "d" leads to an earlier write of "abcd", which must survive the
    // failure.
    type(QString::fromLatin1(GetParam().writtenBefore));
    settleWrites();
    type(QString::fromUtf8("中"));
    ns::Scheduler::advance(TextEditViewController::autoSaveInterval);
    settleWrites();
    EXPECT_EQ(QFile::exists(sidePath), GetParam().exists);
    EXPECT_EQ(readFile(sidePath), GetParam().left);
    // The record follows the file: once the reservation is removed it vouches for nothing at
    // notes.temp.
    EXPECT_EQ(SideFileRecord::vouchesFor(sidePath), GetParam().exists);
}

INSTANTIATE_TEST_SUITE_P(Before, FailedAutoSave,
                         ::testing::Values(FailedWriteCase{"TheFirstWrite", "", QByteArray(), false},
                                           FailedWriteCase{"AnEarlierWrite", "d", QByteArray("abcd"), true}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
