// The editor's document without a screen: snapshots made by hand stand for the text view.
#include "editor/EditorDocument.h"

#include "editor/SideFileRecord.h"
#include "encoding/PickEncodingOperation.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/StringEncoding.h"
#include "support/FileContents.h"
#include "support/FullFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

using ns::StringEncoding;
using SaveResult = EditorDocument::SaveResult;
using Status = EditorDocument::SaveAsTarget::Status;

// NEC and IBM duplicates: 87 90 and ED 40 read as characters whose own forms are 81 E0
// and FA 5C; the line breaks are CRLF.
const QByteArray shiftJisDuplicates("\x87\x90 one \xED\x40\r\ntwo \xEE\xF9 \xFA\x54 end");
// Half-width katakana in Shift_JIS, two kanji in EUC-JP.
const QByteArray kanaOrKanji("abc \xB1\xB2\xB3\xB4\n");

// Wraps an encoding number in an EncodeObj named by its localized name, the form the decoder and
// the document take.
EncodeObj encodeObjOf(StringEncoding::Number encoding)
{
    return EncodeObj::encoding(encoding, StringEncoding::localizedName(encoding));
}

// Builds a save point from text and a selection, the caret at the start unless a range is given.
TextEditSavePoint snapshot(const QString& text, ns::Range selection = {0, 0})
{
    TextEditSavePoint point;
    point.setTextContent(text);
    point.setSelectRange(selection);
    return point;
}

class EditorDocumentTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder under the documents path, removed with the fixture, so side
    // files and copies of one test never meet another's.
    QTemporaryDir folder{ns::Container::documentsPath() + QStringLiteral("/documentXXXXXX")};
    EditorDocument document;

    QString pathOf(const QString& name) const { return folder.filePath(name); }

    // Read and decoded as the viewer hands it over.
    void openFile(const QString& path, StringEncoding::Number encoding)
    {
        // Decoding goes through PickEncodingOperation with the named encoding, so the document
        // receives the same DecodedFile the viewer would pass.
        const std::optional<DecodedFile> decoded = PickEncodingOperation::decodeFile(encodeObjOf(encoding), path);
        ASSERT_TRUE(decoded.has_value());
        document.open(path, *decoded);
        // The opened text becomes the first and only snapshot; isChanged stays false until a
        // change adds another.
        document.resetSnapshots(snapshot(decoded->text));
    }
    QString writeAndOpen(const QString& name, const QByteArray& bytes, StringEncoding::Number encoding)
    {
        const QString path = pathOf(name);
        put(path, bytes);
        openFile(path, encoding);
        return path;
    }
    void edit(const QString& text)
    {
        // Each edit records the whole new text with the caret after its last character, and the
        // document must accept it as a change.
        ASSERT_TRUE(document.change(snapshot(text, {text.size(), 0})));
    }
    QStringList filesOfFolder() const
    {
        // Hidden and system files are listed too, so a leftover temporary or side file starting
        // with a dot would still show up.
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

// Opening and the snapshots.

struct CapCase {
    // fileBytes is the size of the file opened; cap is how many snapshots the document keeps after
    // 40 changes.
    qsizetype fileBytes;
    qint64 cap;
};

TEST_F(EditorDocumentTest, TheSnapshotLimitFollowsTheSizeOfTheFileOpened)
{
    // The limit drops in steps at the sizes shown: 51199 bytes still keeps 30, while 51200 keeps
    // 20, 102400 keeps 10 and 204800 keeps 5.
    for (const CapCase& size : {CapCase{10, 30}, CapCase{51199, 30}, CapCase{51200, 20}, CapCase{102400, 10},
                                CapCase{204800, 5}}) {
        SCOPED_TRACE(size.fileBytes);
        EditorDocument sized;
        const QString path = pathOf(QStringLiteral("sized.txt"));
        // The same path is rewritten for each size and a fresh document opens it, so no count
        // carries over between cases.
        put(path, QByteArray(size.fileBytes, 'a'));
        sized.open(path, DecodedFile{QString(size.fileBytes, u'a'), encodeObjOf(StringEncoding::UTF8), {}, {}});
        sized.resetSnapshots(snapshot(QStringLiteral("a")));
        // Forty changes plus the opened snapshot make 41, more than any cap here, so the count
        // shows the cap itself.
        for (int change = 0; change < 40; ++change)
            ASSERT_TRUE(sized.change(snapshot(QString::number(change))));
        EXPECT_EQ(sized.snapshots().count(), size.cap);
        // The newest change, "39", stays in; trimming drops from the old end.
        EXPECT_EQ(sized.snapshots().points().last().textContent(), QStringLiteral("39")) << "the oldest drop out";
    }
}

TEST_F(EditorDocumentTest, OpensTheHandedOverFileWhole)
{
    const QString path = pathOf(QStringLiteral("notes.txt"));
    // The length 11 keeps the embedded zero bytes; open must keep droppedTail and loadedBytes
    // exactly as handed.
    const DecodedFile handed{QStringLiteral("text"), encodeObjOf(StringEncoding::UTF16LE), QByteArray("\xFF"),
                             QByteArray("\xFF\xFEt\0e\0x\0t\0\xFF", 11)};
    document.open(path, handed);
    EXPECT_EQ(document.filePath(), path);
    EXPECT_EQ(document.file().text, handed.text);
    EXPECT_EQ(document.file().encoding->encoding(), StringEncoding::UTF16LE);
    EXPECT_EQ(document.file().droppedTail, handed.droppedTail);
    EXPECT_EQ(document.file().loadedBytes, handed.loadedBytes);
    // Opening alone is not a change.
    EXPECT_FALSE(document.isChanged());
}

TEST_F(EditorDocumentTest, UndoAndRedoWalkTheChangesAndARestoreEchoIsNotAChange)
{
    writeAndOpen(QStringLiteral("notes.txt"), "a", StringEncoding::UTF8);
    edit(QStringLiteral("ab"));
    edit(QStringLiteral("abc"));
    EXPECT_TRUE(document.isChanged());

    // Undo hands back the earlier snapshot for the caller to put in the view; its selection {2, 0}
    // is the caret at the end of "ab", as edit set it.
    const std::optional<TextEditSavePoint> back = document.undo();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->textContent(), QStringLiteral("ab"));
    EXPECT_EQ(back->selectRange(), (ns::Range{2, 0}));
    // restored marks the snapshot as put back, so the view's report of the same text right after
    // is not taken as a new change, and redo of "abc" still works below.
    document.restored();
    EXPECT_FALSE(document.change(snapshot(QStringLiteral("ab")))) << "the restore's own echo";

    const std::optional<TextEditSavePoint> on = document.redo();
    ASSERT_TRUE(on.has_value());
    EXPECT_EQ(on->textContent(), QStringLiteral("abc"));
    EXPECT_FALSE(document.redo().has_value()) << "nothing past the newest";

    ASSERT_TRUE(document.undo().has_value());
    ASSERT_TRUE(document.undo().has_value());
    // Three snapshots in all: "a" as opened, "ab" and "abc"; from "abc" two undos reach "a" and a
    // third finds nothing.
    EXPECT_FALSE(document.undo().has_value()) << "nothing before the text as opened";
    EXPECT_EQ(document.snapshots().count(), 3);
}

// Saving.

struct RoundTripCase {
    const char* label;
    QByteArray bytes;
    StringEncoding::Number encoding;
    qsizetype at;          // where "X" is typed, in the text as decoded
    QByteArray afterEdit;  // the bytes written then
};

// at counts characters of the decoded text: with a byte-order mark, X lands after one more
// character than the letters before it (at 4 after "one", at 2 after "o"); the mixed case decodes
// to 8 characters, each break kept as read, so at 8 appends after "d"; in Shift_JIS at 6 is byte
// 7, as the first character takes two bytes and " one " five.
const RoundTripCase roundTrips[] = {
    {"UTF-8 with a byte-order mark and CRLF", QByteArray("\xEF\xBB\xBFone\r\ntwo\r\n"), StringEncoding::UTF8, 4,
     QByteArray("\xEF\xBB\xBFoneX\r\ntwo\r\n")},
    {"UTF-16LE with a byte-order mark and CR", QByteArray("\xFF\xFEo\0\r\0k\0", 8), StringEncoding::UTF16LE, 2,
     QByteArray("\xFF\xFEo\0X\0\r\0k\0", 10)},
    {"mixed line breaks, no final newline", QByteArray("a\nb\r\nc\rd"), StringEncoding::UTF8, 8,
     QByteArray("a\nb\r\nc\rdX")},
    {"Shift_JIS duplicates, edited between them", shiftJisDuplicates, StringEncoding::ShiftJIS, 6,
     shiftJisDuplicates.first(7) + "X" + shiftJisDuplicates.sliced(7)},
};

TEST_F(EditorDocumentTest, ASaveWritesTheFileAsItWasReadAndAnEditChangesOnlyItsOwnBytes)
{
    // Each case reuses trip.txt and the same document, reopened by writeAndOpen, so one case's
    // state is replaced by the next.
    for (const RoundTripCase& trip : roundTrips) {
        SCOPED_TRACE(trip.label);
        const QString path = writeAndOpen(QStringLiteral("trip.txt"), trip.bytes, trip.encoding);
        const QString text = document.file().text;
        // An unedited save must first rewrite the exact bytes read, byte-order mark and line
        // breaks included.
        ASSERT_EQ(document.save(snapshot(text)), SaveResult::Saved);
        EXPECT_EQ(contentsOf(path), trip.bytes) << "unedited: byte for byte";

        const QString edited = QString(text).insert(trip.at, u'X');
        edit(edited);
        // The saved snapshot carries the caret after X, and after the save it is the one snapshot
        // kept, selection included.
        ASSERT_EQ(document.save(snapshot(edited, {trip.at + 1, 0})), SaveResult::Saved);
        EXPECT_EQ(contentsOf(path), trip.afterEdit);
        EXPECT_FALSE(document.isChanged()) << "the saved text is the one snapshot";
        EXPECT_EQ(document.snapshots().points().constFirst().selectRange(), (ns::Range{trip.at + 1, 0}));
        EXPECT_EQ(document.file().text, edited);
        // loadedBytes is replaced by what was written, so the following save starts from the file
        // as now on disk.
        EXPECT_EQ(document.file().loadedBytes, trip.afterEdit) << "the next save starts from what is on disk";
    }
}

// After the save of a large text the file's text is made a copy of its own off the main
// thread, so the editor's next key does not have to copy the whole text; a small one
// stays shared, as copying it on the key is quick.
TEST_F(EditorDocumentTest, AfterASaveALargeTextIsKeptApartFromTheEditorsOwn)
{
    // 1<<20 gives 1,048,576 'a' characters plus a short tail, the large case; the small case at
    // the end is a few characters.
    const QString large = QString(1 << 20, u'a') + QStringLiteral("\u00e9 end\n");
    const QString path = writeAndOpen(QStringLiteral("large.txt"), large.toUtf8(), StringEncoding::UTF8);
    const QString edited = large + QStringLiteral("more");
    edit(edited);
    ASSERT_EQ(document.save(snapshot(edited)), SaveResult::Saved);
    // Comparing constData pointers tells a string sharing the snapshot's data from a separate
    // copy.
    EXPECT_EQ(document.file().text.constData(), edited.constData()) << "shared as written";
    // Once the main thread's queue is drained, the copy has replaced the shared text: the pointers
    // differ while the contents stay equal.
    ASSERT_TRUE(ns::MainThread::drain());
    EXPECT_NE(document.file().text.constData(), edited.constData());
    EXPECT_EQ(document.file().text, edited);
    EXPECT_EQ(contentsOf(path), edited.toUtf8());

    // An edit and a save again while a copy runs: the later copy wins, none is lost.
    const QString again = edited + QStringLiteral("!");
    edit(again);
    ASSERT_EQ(document.save(snapshot(again)), SaveResult::Saved);
    // Two saves in a row start two copies; after draining, the text must be the later one, here
    // the same "again".
    ASSERT_EQ(document.save(snapshot(again)), SaveResult::Saved);
    ASSERT_TRUE(ns::MainThread::drain());
    EXPECT_EQ(document.file().text, again);
    EXPECT_EQ(contentsOf(path), again.toUtf8());

    const QString small = QStringLiteral("small\n");
    writeAndOpen(QStringLiteral("small.txt"), small.toUtf8(), StringEncoding::UTF8);
    const QString smallEdited = small + QStringLiteral("x");
    edit(smallEdited);
    ASSERT_EQ(document.save(snapshot(smallEdited)), SaveResult::Saved);
    ASSERT_TRUE(ns::MainThread::drain());
    // The small file's text still shares data with the snapshot after draining, so no copy was
    // made.
    EXPECT_EQ(document.file().text.constData(), smallEdited.constData());
}

struct RefusedSaveCase {
    const char* label;
    // An empty encoding opens the document with no encoding at all.
    std::optional<StringEncoding::Number> encoding;
    QString text;
    SaveResult result;
};

TEST_F(EditorDocumentTest, ASaveThatCannotWriteSaysWhyAndChangesNothing)
{
    // Each refusal returns its own result: no encoding gives NoEncoding, and a CJK character saved
    // as ISO 8859-1 gives DoesNotConvert.
    const RefusedSaveCase refusals[] = {
        {"without an encoding", std::nullopt, QStringLiteral("abc!"), SaveResult::NoEncoding},
        {"a character the encoding lacks", StringEncoding::ISO8859_1, QString::fromUtf8("abc数"), SaveResult::DoesNotConvert},
    };
    for (const RefusedSaveCase& refused : refusals) {
        SCOPED_TRACE(refused.label);
        const QString path = pathOf(QStringLiteral("refused.txt"));
        put(path, "abc");
        std::optional<EncodeObj> encoding;
        if (refused.encoding)
            encoding = encodeObjOf(*refused.encoding);
        document.open(path, DecodedFile{QStringLiteral("abc"), encoding, {}, QByteArray("abc")});
        document.resetSnapshots(snapshot(QStringLiteral("abc")));
        edit(refused.text);
        // After a refused save the file on disk, the changed state and the document's text all
        // stay as before.
        EXPECT_EQ(document.save(snapshot(refused.text)), refused.result);
        EXPECT_EQ(contentsOf(path), QByteArray("abc"));
        EXPECT_TRUE(document.isChanged());
        EXPECT_EQ(document.file().text, QStringLiteral("abc"));
    }
}

TEST_F(EditorDocumentTest, ASaveNeverWritesThroughALinkAtThePath)
{
    // The link points into a separate temporary folder, so any write through it would show in
    // outside's contents.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("target.txt"));
    put(outside, "outside");
    const QString path = pathOf(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(outside, path));
    document.open(path, DecodedFile{QStringLiteral("outside"), encodeObjOf(StringEncoding::UTF8), {}, "outside"});
    document.resetSnapshots(snapshot(QStringLiteral("outside")));
    edit(QStringLiteral("written"));

    // The save is refused with LinkAtPath instead of replacing or following the link; the link
    // remains and the target keeps its text.
    EXPECT_EQ(document.save(snapshot(QStringLiteral("written"))), SaveResult::LinkAtPath);
    EXPECT_EQ(contentsOf(outside), QByteArray("outside"));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(document.isChanged());
    EXPECT_EQ(filesOfFolder(), QStringList{QStringLiteral("link.txt")}) << "no temporary left behind";
}

TEST_F(EditorDocumentTest, OnAFullDiskSaveSaveAsAndAutosaveFailAndLoseNothing)
{
    QTemporaryDir mountPoint(ns::Container::temporaryPath() + QStringLiteral("/fullXXXXXX"));
    const FullFileSystem disk(mountPoint.path());
    // The test is skipped, with the reason FullFileSystem gives, where such a file system cannot
    // be mounted.
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    const QString path = disk.path() + QStringLiteral("/notes.txt");
    // The file is written and opened before fill, so only the later writes meet the full disk.
    const QByteArray before(4000, 'o');
    put(path, before);
    openFile(path, StringEncoding::UTF8);
    disk.fill();
    const QString edited = QString(8000, u'n');
    edit(edited);

    EXPECT_EQ(document.save(snapshot(edited)), SaveResult::DiskFull);
    EXPECT_EQ(document.saveAs(disk.path() + QStringLiteral("/copy.txt"), snapshot(edited)), SaveResult::DiskFull);
    // autosaveNow answers an empty path when the side file could not be written.
    EXPECT_EQ(document.autosaveNow(edited), QString());
    EXPECT_EQ(contentsOf(path), before);
    EXPECT_EQ(document.filePath(), path);
    EXPECT_TRUE(document.isChanged());
    // Only the filler and the untouched file are there: no copy.txt, no side file and no
    // temporary.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("filler"), QStringLiteral("notes.txt")}));
}

// Save As.

struct TargetCase {
    const char* typed;
    Status status;
    // name is the expected file name; the path is checked as that name in the folder, except for
    // NotEditable.
    const char* name;  // when not refused
    TypedPath::Refusal refusal;
};

TEST_F(EditorDocumentTest, SaveAsTakesTheTypedNameByTheTypedPathRule)
{
    writeAndOpen(QStringLiteral("notes.txt"), "abc", StringEncoding::UTF8);
    put(pathOf(QStringLiteral("taken.txt")), "taken");
    // A name without extension gets .txt, one with .log keeps it, an existing name is Taken, a
    // .png is NotEditable, and a slash, an empty name and ".." are each refused with their own
    // reason.
    const TargetCase targets[] = {
        {"copy", Status::Free, "copy.txt", TypedPath::Refusal::None},
        {"copy.log", Status::Free, "copy.log", TypedPath::Refusal::None},
        {"taken", Status::Taken, "taken.txt", TypedPath::Refusal::None},
        {"picture.png", Status::NotEditable, "picture.png", TypedPath::Refusal::None},
        {"sub/copy", Status::Refused, "", TypedPath::Refusal::Slash},
        {"", Status::Refused, "", TypedPath::Refusal::Empty},
        {"..", Status::Refused, "", TypedPath::Refusal::NotAllowed},
    };
    for (const TargetCase& target : targets) {
        SCOPED_TRACE(target.typed);
        const EditorDocument::SaveAsTarget found = document.saveAsTarget(QString::fromUtf8(target.typed));
        EXPECT_EQ(found.status, target.status);
        EXPECT_EQ(found.refusal, target.refusal);
        // Refused targets carry no name or path to check.
        if (target.status == Status::Refused)
            continue;
        EXPECT_EQ(found.name, QString::fromUtf8(target.name));
        if (target.status != Status::NotEditable) {
            EXPECT_EQ(found.path, pathOf(QString::fromUtf8(target.name)));
        }
    }
}

TEST_F(EditorDocumentTest, SaveAsGoesOnAsTheNewFileAndLeavesTheOldOne)
{
    const QString path = writeAndOpen(QStringLiteral("sjis.txt"), shiftJisDuplicates, StringEncoding::ShiftJIS);
    const QString edited = document.file().text + QStringLiteral("!");
    edit(edited);
    // saveAsTarget turns "copy" into the path of copy.txt beside sjis.txt.
    const QString copy = document.saveAsTarget(QStringLiteral("copy")).path;

    ASSERT_EQ(document.saveAs(copy, snapshot(edited)), SaveResult::Saved);
    // The expected bytes are the original ones plus "!", so the duplicates keep the byte forms
    // they were read with.
    EXPECT_EQ(contentsOf(copy), shiftJisDuplicates + "!") << "in the file's own encoding and byte forms";
    EXPECT_EQ(contentsOf(path), shiftJisDuplicates);
    EXPECT_EQ(document.filePath(), copy);
    EXPECT_FALSE(document.isChanged());

    edit(edited + QStringLiteral("?"));
    // The next plain save goes to the copy, while the first file stays as it was.
    ASSERT_EQ(document.save(snapshot(edited + QStringLiteral("?"))), SaveResult::Saved);
    EXPECT_EQ(contentsOf(copy), shiftJisDuplicates + "!?");
    EXPECT_EQ(contentsOf(path), shiftJisDuplicates);
}

TEST_F(EditorDocumentTest, ACopyOverAnotherFileLeavesTheDocumentItsOwnFile)
{
    const QString path = writeAndOpen(QStringLiteral("notes.txt"), "abc", StringEncoding::UTF8);
    const QString other = pathOf(QStringLiteral("other.txt"));
    put(other, "other");
    edit(QStringLiteral("abcd"));

    // saveCopy writes the edited text to other.txt but leaves the document's path and text on
    // notes.txt.
    ASSERT_EQ(document.saveCopy(other, snapshot(QStringLiteral("abcd"))), SaveResult::Saved);
    EXPECT_EQ(contentsOf(other), QByteArray("abcd"));
    EXPECT_EQ(contentsOf(path), QByteArray("abc"));
    EXPECT_EQ(document.filePath(), path);
    EXPECT_EQ(document.file().text, QStringLiteral("abc")) << "its next save starts from its own file";
}

// The side file.

TEST_F(EditorDocumentTest, AutosaveWritesTheSideFileInTheFilesEncodingAndRecordsIt)
{
    const QString path = writeAndOpen(QStringLiteral("notes.txt"), kanaOrKanji, StringEncoding::ShiftJIS);
    // One character is appended so the side file holds more than the file on disk.
    const QString edited = document.file().text + QString::fromUtf8("ｵ");
    edit(edited);
    bool reported = false;
    bool written = false;
    // autosave writes asynchronously: it returns at once and the callback reports the result
    // later, which waitUntil waits for.
    ASSERT_TRUE(document.autosave(edited, [&](bool result) {
        reported = true;
        written = result;
    }));
    ASSERT_TRUE(ns::MainThread::waitUntil([&] { return reported; }));

    // The side file is named after the file with .temp instead of .txt, in the same folder.
    const QString side = pathOf(QStringLiteral("notes.temp"));
    EXPECT_TRUE(written);
    EXPECT_EQ(document.sideFilePath(), side);
    EXPECT_EQ(contentsOf(side), kanaOrKanji + "\xB5");
    // SideFileRecord lists the side file against notes.txt, and vouchesFor confirms the app wrote
    // it.
    EXPECT_TRUE(SideFileRecord::vouchesFor(side));
    ASSERT_EQ(SideFileRecord::sideFilesOf(path).size(), 1);
    EXPECT_EQ(SideFileRecord::sideFilesOf(path).first().path, side);
    EXPECT_EQ(contentsOf(path), kanaOrKanji) << "the file itself waits for a save";

    // autosaveNow writes at once, to the same side file, and returns its path.
    EXPECT_EQ(document.autosaveNow(edited + QStringLiteral("a")), side);
    EXPECT_EQ(contentsOf(side), kanaOrKanji + "\xB5" "a");

    // discardSideFile deletes both the side file and its record.
    document.discardSideFile();
    EXPECT_FALSE(QFileInfo::exists(side));
    EXPECT_TRUE(SideFileRecord::sideFilesOf(path).isEmpty());
}

TEST_F(EditorDocumentTest, AFileTheAppDidNotWriteIsNeverTakenAsTheSideFile)
{
    writeAndOpen(QStringLiteral("notes.txt"), "abc", StringEncoding::UTF8);
    const QString foreign = pathOf(QStringLiteral("notes.temp"));
    put(foreign, "someone else's");
    edit(QStringLiteral("abcd"));

    const QString side = document.autosaveNow(QStringLiteral("abcd"));
    // notes.temp exists but has no record, so the document picks notes(0).temp instead and neither
    // writes nor deletes the foreign file.
    EXPECT_EQ(side, pathOf(QStringLiteral("notes(0).temp")));
    EXPECT_EQ(contentsOf(side), QByteArray("abcd"));
    document.discardSideFile();
    EXPECT_EQ(contentsOf(foreign), QByteArray("someone else's"));
    EXPECT_EQ(filesOfFolder(), (QStringList{QStringLiteral("notes.temp"), QStringLiteral("notes.txt")}));
}

// The earlier text stays until the user's word: the later document writes beside it
// until it takes the text back, and its discard is of its own side file.
TEST_F(EditorDocumentTest, ADocumentOpenedAgainNeverWritesOverTheSideFileAnEarlierOneLeft)
{
    const QString path = writeAndOpen(QStringLiteral("notes.txt"), "abc", StringEncoding::UTF8);
    edit(QStringLiteral("abcd"));
    const QString side = document.autosaveNow(QStringLiteral("abcd"));
    ASSERT_FALSE(side.isEmpty());

    EditorDocument later;
    // A second document on the same path, opened while the earlier side file is still there.
    later.open(path, *PickEncodingOperation::decodeFile(encodeObjOf(StringEncoding::UTF8), path));
    later.resetSnapshots(snapshot(QStringLiteral("abc")));
    // keptSideFile reports the earlier document's side file, whose text the user can take back.
    EXPECT_EQ(later.keptSideFile(), side);
    ASSERT_TRUE(later.change(snapshot(QStringLiteral("abcx"))));
    const QString own = later.autosaveNow(QStringLiteral("abcx"));
    // Until the kept text is taken back, the later document autosaves to notes(0).temp, leaving
    // the earlier text in notes.temp.
    EXPECT_EQ(own, pathOf(QStringLiteral("notes(0).temp")));
    later.discardSideFile();
    EXPECT_EQ(contentsOf(side), QByteArray("abcd"));
    EXPECT_FALSE(QFileInfo::exists(own));

    // takeKeptText adopts the kept side file and its text; from then on autosave writes to that
    // file.
    later.takeKeptText(side, snapshot(QStringLiteral("abcd")));
    EXPECT_TRUE(later.keptSideFile().isEmpty()) << "taken back, it is the document's own";
    EXPECT_EQ(later.autosaveNow(QStringLiteral("abcde")), side);
    EXPECT_EQ(contentsOf(side), QByteArray("abcde"));
}

// The reload in another encoding.

TEST_F(EditorDocumentTest, AReloadReadsTheFileAgainInTheChosenEncoding)
{
    const QString path = writeAndOpen(QStringLiteral("kana.txt"), kanaOrKanji, StringEncoding::ShiftJIS);
    std::optional<DecodedFile> reloaded;
    bool answered = false;
    // reload decodes the file anew in EUC-JP and hands the result to the callback; the document
    // keeps its own state until takeReloaded.
    document.reload(encodeObjOf(StringEncoding::EUCJP), [&](const std::optional<DecodedFile>& file) {
        answered = true;
        reloaded = file;
    });
    ASSERT_TRUE(ns::MainThread::waitUntil([&] { return answered; }));
    // isReloading is false again once the answer has arrived.
    EXPECT_FALSE(document.isReloading());
    ASSERT_TRUE(reloaded.has_value());
    EXPECT_EQ(reloaded->text, QString::fromUtf8("abc 渦慨\n"));

    // takeReloaded makes the reloaded text and encoding current; with no edit pending the document
    // reads as unchanged.
    document.takeReloaded(*reloaded, snapshot(reloaded->text));
    EXPECT_EQ(document.file().encoding->encoding(), StringEncoding::EUCJP);
    EXPECT_FALSE(document.isChanged()) << "unedited, the file is as good as opened afresh";
    const QString edited = reloaded->text + QString::fromUtf8("渦");
    edit(edited);
    ASSERT_EQ(document.save(snapshot(edited)), SaveResult::Saved);
    // The appended character is written in EUC-JP, after the unchanged bytes.
    EXPECT_EQ(contentsOf(path), kanaOrKanji + "\xB1\xB2") << "written in the encoding reloaded with";
}

TEST_F(EditorDocumentTest, AReloadOverEditsKeepsThemOneUndoAway)
{
    writeAndOpen(QStringLiteral("kana.txt"), kanaOrKanji, StringEncoding::ShiftJIS);
    const QString edited = document.file().text + QStringLiteral("typed");
    edit(edited);
    const DecodedFile reloaded = *PickEncodingOperation::decodeFile(encodeObjOf(StringEncoding::EUCJP),
                                                                    document.filePath());
    document.takeReloaded(reloaded, snapshot(reloaded.text));
    // Three snapshots: the text as opened, the edit and the reloaded text, so one undo returns the
    // edit.
    EXPECT_EQ(document.snapshots().count(), 3);
    const std::optional<TextEditSavePoint> back = document.undo();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->textContent(), edited);
}

TEST_F(EditorDocumentTest, AReloadOfAFileThatIsGoneOrDoesNotDecodeAnswersNothing)
{
    // Opened in ISO 8859-1; as the case label says, the bytes are not UTF-8, so the reload in
    // UTF-8 below fails.
    const QString path = writeAndOpen(QStringLiteral("bytes.txt"), QByteArray("ok \xFF\xFE\xFD\xFC\xFB\xFA\xF9\xF8\xF7\xF6\xF5 ok"),
                                      StringEncoding::ISO8859_1);
    // Each case runs a step before the reload: nothing, or removing the file.
    struct Case {
        const char* label;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"not UTF-8", [] {}},
        {"gone", [&] { ASSERT_TRUE(QFile::remove(path)); }},
    };
    for (const Case& reloadCase : cases) {
        SCOPED_TRACE(reloadCase.label);
        reloadCase.before();
        bool answered = false;
        // reloaded starts out holding a value so the test sees the callback set it to empty, not
        // merely leave it unset.
        std::optional<DecodedFile> reloaded{DecodedFile{}};
        document.reload(encodeObjOf(StringEncoding::UTF8), [&](const std::optional<DecodedFile>& file) {
            answered = true;
            reloaded = file;
        });
        ASSERT_TRUE(ns::MainThread::waitUntil([&] { return answered; }));
        EXPECT_FALSE(reloaded.has_value());
        // A failed reload leaves the document's encoding at ISO 8859-1.
        EXPECT_EQ(document.file().encoding->encoding(), StringEncoding::ISO8859_1) << "nothing changes";
    }
}

} // namespace
