/*
 * Tests LibraryOperations on a small real library that SetUp builds under the root before each
 * test. Each table row gives an input, the expected status and refusal and, when something is
 * made, moved or copied, the resulting path relative to the root. Each test body runs one
 * operation and then checks the answer, folder listings before and after, and the moves that
 * EditorHearingMoves heard. EditorHearingMoves is installed through AppHooks in SetUp and removed
 * in TearDown. expectUntouched closes most tests. Cases that need the two mounts are skipped when
 * either could not be mounted.
 */
#include "library/LibraryOperations.h"

#include "app/FileManage.h"
#include "app/hooks/AppHooks.h"
#include "library/EntryMove.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/PathString.h"

#include "support/BindMount.h"
#include "support/FileContents.h"
#include "support/FullFileSystem.h"
#include "support/QtPrinters.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <unistd.h>

namespace {

using Made = LibraryOperations::Made;
using Status = Made::Status;
using Refusal = TypedPath::Refusal;
using ns::PathString;

// Each case struct carries a label, which becomes the test name suffix, so labels within one table
// must differ.
template <typename Case>
std::string labelOf(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.label;
}

// The moves the editor hears of, as paths relative to the library root.
class EditorHearingMoves : public EditorHooks {
public:
    // heard_ is not owned; it points at the fixture's list, and TearDown removes the editor before
    // that list goes away.
    explicit EditorHearingMoves(QStringList* heard) : heard_(heard) {}
    void entryMoved(const QString& from, const QString& to) override
    {
        // Both ends are made relative to the root, giving the same "from -> to" form as
        // MoveCase::heard.
        heard_->append(relative(from) + QStringLiteral(" -> ") + relative(to));
    }
    // A path outside the root comes back as a "../" form rather than failing.
    static QString relative(const QString& path) { return QDir(FileManage::getRootQuilFilePath()).relativeFilePath(path); }

private:
    QStringList* heard_;
};

// A small library with something in the way of every rule: a taken name, a FIFO named
// like a file, a file where a folder is expected, a link to a folder outside, the hidden
// "Inbox", a PDF with its side file, and two mounts: a full disk of its own ("Full") and
// a folder outside shown inside by a bind mount ("Bound"). The mounts need root; a case
// that needs them is skipped without.
class LibraryOperationsTest : public ::testing::Test {
protected:
    // Order matters: folders before the files put into them, the link to outside after that folder
    // exists, and the mounts last, over the "Full" and "Bound" folders made here.
    void SetUp() override
    {
        root = FileManage::getRootQuilFilePath();
        outside = PathString::appendingPathComponent(ns::Container::temporaryPath(), QStringLiteral("outside"));
        for (const char* folder : {"Folder", "Dest", "Inbox", "Full", "Bound"})
            ASSERT_TRUE(QDir(root).mkpath(QLatin1String(folder)));
        ASSERT_TRUE(QDir(outside).mkpath(QStringLiteral("bound")));
        for (const char* file : {"notes.txt", "clash.txt", "Dest/clash.txt", "report.pdf", "report.arch", "plain"})
            put(at(file), "kept");
        put(outside + QStringLiteral("/secret.txt"), "secret");
        SpecialFiles::makeFifo(at("fifo.txt"));
        // The link target is absolute, so the link leads to outside wherever the link itself is
        // moved.
        ASSERT_EQ(::symlink(PathString::fileSystemPath(outside).constData(), PathString::fileSystemPath(at("link")).constData()), 0);
        full = std::make_unique<FullFileSystem>(at("Full"));
        bound = std::make_unique<BindMount>(outside + QStringLiteral("/bound"), at("Bound"));
        // inside.txt is written before fill, so the full disk already holds a file that
        // expectUntouched can check.
        if (full->isMounted()) {
            put(at("Full/inside.txt"), "inside");
            full->fill();
        }
        // heard starts empty in every test, since setup writes files directly and never goes
        // through the operations.
        AppHooks::setEditor(std::make_unique<EditorHearingMoves>(&heard));
    }
    void TearDown() override { AppHooks::setEditor(nullptr); }

    QString at(const char* relative) const { return PathString::appendingPathComponent(root, QString::fromUtf8(relative)); }
    QString relative(const QString& path) const { return EditorHearingMoves::relative(path); }
    // Both mounts must have worked; whyNotMounted joins both reasons for the skip message.
    bool mounted() const { return full->isMounted() && bound->isMounted(); }
    QString whyNotMounted() const { return full->whyNotMounted() + bound->whyNotMounted(); }
    // Only path and name are set; elementType keeps its default, which is why the extension test
    // sets it itself.
    static DirectoryElementPtr entry(const QString& path)
    {
        auto element = std::make_shared<DirectoryElement>();
        element->path = path;
        element->name = PathString::displayName(PathString::lastPathComponent(path));
        return element;
    }
    DirectoryElementList entries(const QStringList& relatives) const
    {
        DirectoryElementList list;
        for (const QString& name : relatives)
            list.append(entry(PathString::appendingPathComponent(root, name)));
        return list;
    }
    QStringList namesIn(const QString& folder) const
    {
        // Hidden and system entries are included, so FIFOs, hidden names and links all count;
        // sorting makes before-and-after comparisons independent of listing order.
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    // What must never change, whatever an operation did: what the link leads to, and
    // what the other disk holds.
    void expectUntouched() const
    {
        // secret.txt is reachable through the link, so any write through "link" would show here.
        EXPECT_EQ(contentsOf(outside + QStringLiteral("/secret.txt")), "secret");
        if (full->isMounted()) {
            EXPECT_EQ(contentsOf(at("Full/inside.txt")), "inside");
        }
    }

    QString root;
    QString outside;
    std::unique_ptr<FullFileSystem> full;
    std::unique_ptr<BindMount> bound;
    QStringList heard;
};

// ---- New file and new folder ----

struct MakeCase {
    const char* label;
    const char* folder;  // relative to the root; "" is the root
    const char* typed;
    Status status;
    const char* made;  // relative to the root, when made
    // Compared on every case, so Made and Failed rows also expect Refusal::None.
    Refusal refusal;
    // When true, the case needs both mounts and is skipped without them.
    bool needsMounts;
};

class NewEntries : public LibraryOperationsTest, public ::testing::WithParamInterface<MakeCase> {
protected:
    // The base SetUp runs first so the mount state exists; GTEST_SKIP here skips the test body
    // too.
    void SetUp() override
    {
        LibraryOperationsTest::SetUp();
        if (GetParam().needsMounts && !mounted())
            GTEST_SKIP() << whyNotMounted().toStdString();
    }
    // A fresh LibraryOperations for the case's folder on every call.
    LibraryOperations operations() const { return LibraryOperations(at(GetParam().folder)); }
    void expectAnswer(const Made& answer) const
    {
        const MakeCase& c = GetParam();
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.refusal, c.refusal);
        // The made path is compared only for Made; refusals and failures have none to compare.
        if (c.status == Status::Made) {
            EXPECT_EQ(relative(answer.path), QString::fromUtf8(c.made));
        }
        expectUntouched();
    }
};

class NewFiles : public NewEntries {};

TEST_P(NewFiles, AreEmptyFilesUnderAFreeNameOrSayWhyNot)
{
    // Captured before the operation, so any file created and left behind by a failed attempt shows
    // as a difference.
    const QStringList before = namesIn(at(GetParam().folder));
    const Made made = operations().newFile(QString::fromUtf8(GetParam().typed));
    expectAnswer(made);
    // Made converts to bool; the true branch expects a regular file of zero bytes.
    if (made) {
        EXPECT_TRUE(QFileInfo(made.path).isFile());
        EXPECT_EQ(QFileInfo(made.path).size(), 0);
    } else {
        EXPECT_EQ(namesIn(at(GetParam().folder)), before) << "nothing left behind";
    }
}

// No extension typed gives ".txt" ("new" becomes new.txt) and a dotted name stays as typed. A name
// taken by a file or a FIFO moves to the "(0)" form, such as notes(0).txt. A slash makes the entry
// in a subfolder, but a hidden name on the way counts as taken, and a link or a file on the way is
// not allowed. A folder that is a file fails outright, while the full disk and the bind mount both
// accept an empty file.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewFiles,
    ::testing::Values(MakeCase{"free", "", "new", Status::Made, "new.txt", Refusal::None, false},
                      MakeCase{"dotted", "", "a.b.c", Status::Made, "a.b.c", Refusal::None, false},
                      MakeCase{"taken", "", "notes", Status::Made, "notes(0).txt", Refusal::None, false},
                      MakeCase{"fifo", "", "fifo.txt", Status::Made, "fifo(0).txt", Refusal::None, false},
                      MakeCase{"sub", "", "Folder/x", Status::Made, "Folder/x.txt", Refusal::None, false},
                      MakeCase{"empty", "", "", Status::Refused, "", Refusal::Empty, false},
                      MakeCase{"hidden", "", ".Trash", Status::Refused, "", Refusal::Taken, false},
                      MakeCase{"hiddenOnTheWay", "", "Inbox/x", Status::Refused, "", Refusal::Taken, false},
                      MakeCase{"link", "", "link/x", Status::Refused, "", Refusal::NotAllowed, false},
                      MakeCase{"fileOnTheWay", "", "plain/x", Status::Refused, "", Refusal::NotAllowed, false},
                      MakeCase{"folderIsAFile", "plain", "x", Status::Failed, "", Refusal::None, false},
                      // An empty file needs no room.
                      MakeCase{"fullDisk", "Full", "x", Status::Made, "Full/x.txt", Refusal::None, true},
                      MakeCase{"bindMount", "", "Bound/x", Status::Made, "Bound/x.txt", Refusal::None, true}),
    labelOf<MakeCase>);

class NewFolders : public NewEntries {};

TEST_P(NewFolders, AreMadeWithTheFoldersOnTheWayOrSayWhyNot)
{
    const QStringList before = namesIn(at(GetParam().folder));
    const Made made = operations().newFolder(QString::fromUtf8(GetParam().typed));
    expectAnswer(made);
    // Only refusals are checked for leftovers; the Failed case names a file as its folder, so
    // there is no listing to compare.
    if (made) {
        EXPECT_TRUE(QFileInfo(made.path).isDir());
    } else if (made.status == Status::Refused) {
        EXPECT_EQ(namesIn(at(GetParam().folder)), before);
    }
}

// Folders get no extension, and intermediate folders are made ("x/y"). Unlike new files, a name
// taken by a folder, a FIFO, a link or the hidden Inbox is refused as Taken rather than numbered.
// A slash through a link is not allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewFolders,
    ::testing::Values(MakeCase{"free", "", "New", Status::Made, "New", Refusal::None, false},
                      MakeCase{"nested", "", "x/y", Status::Made, "x/y", Refusal::None, false},
                      MakeCase{"taken", "", "Folder", Status::Refused, "", Refusal::Taken, false},
                      MakeCase{"takenByAFifo", "", "fifo.txt", Status::Refused, "", Refusal::Taken, false},
                      MakeCase{"takenByALink", "", "link", Status::Refused, "", Refusal::Taken, false},
                      MakeCase{"hidden", "", "Inbox", Status::Refused, "", Refusal::Taken, false},
                      MakeCase{"link", "", "link/x", Status::Refused, "", Refusal::NotAllowed, false},
                      MakeCase{"folderIsAFile", "plain", "x", Status::Failed, "", Refusal::None, false},
                      MakeCase{"fullDisk", "Full", "x", Status::Made, "Full/x", Refusal::None, true},
                      MakeCase{"bindMount", "", "Bound/x", Status::Made, "Bound/x", Refusal::None, true}),
    labelOf<MakeCase>);

// ---- Rename ----

struct RenameCase {
    const char* label;
    const char* entry;
    const char* typed;
    Status status;
    Refusal refusal;
};

class Renames : public LibraryOperationsTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(Renames, MoveTheEntryItselfOrSayWhyNot)
{
    const RenameCase& c = GetParam();
    // from is absolute under the root; every case renames within the root itself.
    const QString from = at(c.entry);
    const QStringList before = namesIn(root);
    const Made renamed = LibraryOperations(root).rename(from, QString::fromUtf8(c.typed));
    EXPECT_EQ(renamed.status, c.status);
    EXPECT_EQ(renamed.refusal, c.refusal);
    if (renamed) {
        // The new path is the typed name under the same folder, and exactly one move, "entry ->
        // typed", must have been heard.
        EXPECT_EQ(relative(renamed.path), QString::fromUtf8(c.typed));
        EXPECT_FALSE(QFileInfo::exists(from));
        EXPECT_EQ(heard, QStringList{QString::fromUtf8(c.entry) + QStringLiteral(" -> ") + QString::fromUtf8(c.typed)});
    } else {
        // A refused or failed rename leaves the root listing as it was and tells the editor
        // nothing.
        EXPECT_EQ(namesIn(root), before);
        EXPECT_TRUE(heard.isEmpty());
    }
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Renames,
    ::testing::Values(RenameCase{"free", "notes.txt", "renamed.md", Status::Made, Refusal::None},
                      RenameCase{"folder", "Folder", "Other", Status::Made, Refusal::None},
                      RenameCase{"fifo", "fifo.txt", "pipe", Status::Made, Refusal::None},
                      RenameCase{"taken", "notes.txt", "clash.txt", Status::Refused, Refusal::Taken},
                      RenameCase{"takenByAFifo", "notes.txt", "fifo.txt", Status::Refused, Refusal::Taken},
                      RenameCase{"takenByALink", "notes.txt", "link", Status::Refused, Refusal::Taken},
                      RenameCase{"hidden", "notes.txt", "Inbox", Status::Refused, Refusal::Taken},
                      RenameCase{"hiddenTrash", "notes.txt", ".Trash", Status::Refused, Refusal::Taken},
                      RenameCase{"slash", "notes.txt", "Folder/x", Status::Refused, Refusal::Slash},
                      RenameCase{"empty", "notes.txt", "", Status::Refused, Refusal::Empty},
                      RenameCase{"gone", "missing.txt", "found.txt", Status::Failed, Refusal::None}),
    labelOf<RenameCase>);

TEST_F(LibraryOperationsTest, ARenamedLinkIsTheLinkItself)
{
    // The link itself moves: "moved" still points at outside and the file behind it keeps its
    // contents.
    const Made renamed = LibraryOperations(root).rename(at("link"), QStringLiteral("moved"));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(QFileInfo(at("moved")).symLinkTarget(), outside);
    EXPECT_EQ(contentsOf(outside + QStringLiteral("/secret.txt")), "secret");
}

// A file keeps its extension unless the user says otherwise; a folder has none to keep.
TEST_F(LibraryOperationsTest, OnlyAFileAsksBeforeItsExtensionChanges)
{
    // Going from .txt to .md asks, keeping .txt does not, and dropping the extension asks; the
    // folder never asks even for a dotted name.
    const struct {
        const char* entry;
        const char* typed;
        bool asks;
    } cases[] = {{"notes.txt", "b.md", true}, {"notes.txt", "b.txt", false}, {"notes.txt", "b", true},
                 {"Folder", "c.d", false}};
    for (const auto& c : cases) {
        DirectoryElementPtr element = entry(at(c.entry));
        // entry() leaves elementType at its default, so it is taken from the disk here.
        element->elementType = QFileInfo(element->path).isDir() ? DirectoryElement::Folder : DirectoryElement::File;
        EXPECT_EQ(LibraryOperations::changesExtension(*element, QString::fromUtf8(c.typed)), c.asks) << c.typed;
    }
}

// ---- Move and trash ----

struct MoveCase {
    const char* label;
    // Names relative to the root, moved in this order.
    QStringList entries;
    // The destination folder relative to the root; the trash cases leave it empty and do not use
    // it.
    const char* into;
    QStringList heard;  // "from -> to", relative to the root
    // Whether every listed entry moved; one skipped entry makes it false even when others moved.
    bool allMoved;
    bool needsMounts;
};

class MovesHere : public LibraryOperationsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovesHere, MoveEachEntryThatCanGoAndSayWhetherAllDid)
{
    const MoveCase& c = GetParam();
    if (c.needsMounts && !mounted())
        GTEST_SKIP() << whyNotMounted().toStdString();
    // All entries go in one call into the case's folder.
    const LibraryOperations::Moves moves = LibraryOperations(at(c.into)).moveHere(entries(c.entries));
    EXPECT_EQ(moves.allMoved, c.allMoved);
    // Both the editor and the returned list must match heard, in order, so each move is heard once
    // and reported once.
    EXPECT_EQ(heard, c.heard);
    QStringList answered;
    for (const LibraryOperations::Moved& moved : moves.moved) {
        answered.append(relative(moved.from) + QStringLiteral(" -> ") + relative(moved.to));
        // exists() follows a link, so isSymLink also accepts a moved link whose target does not
        // resolve.
        EXPECT_TRUE(QFileInfo(moved.to).exists() || QFileInfo(moved.to).isSymLink());
    }
    EXPECT_EQ(answered, c.heard);
    EXPECT_EQ(contentsOf(at("Dest/clash.txt")), "kept");
    expectUntouched();
}

// In secondClashes, clash.txt is skipped but Folder after it still moves, and allMoved is false.
// The PDF's move is the only one heard; its side file goes along unheard. Moving a folder into
// itself, an entry to where it already is, or into a file moves nothing. So do the full disk and
// the bind mount.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovesHere,
    ::testing::Values(
        MoveCase{"files", {"notes.txt", "fifo.txt"}, "Dest", {"notes.txt -> Dest/notes.txt", "fifo.txt -> Dest/fifo.txt"}, true, false},
        MoveCase{"secondClashes", {"notes.txt", "clash.txt", "Folder"}, "Dest",
                 {"notes.txt -> Dest/notes.txt", "Folder -> Dest/Folder"}, false, false},
        MoveCase{"link", {"link"}, "Folder", {"link -> Folder/link"}, true, false},
        MoveCase{"pdfWithSideFile", {"report.pdf"}, "Dest", {"report.pdf -> Dest/report.pdf"}, true, false},
        MoveCase{"intoItself", {"Folder"}, "Folder", {}, false, false},
        MoveCase{"whereItIs", {"notes.txt"}, "", {}, false, false},
        MoveCase{"intoAFile", {"notes.txt"}, "plain", {}, false, false},
        MoveCase{"ontoAFullDisk", {"notes.txt"}, "Full", {}, false, true},
        MoveCase{"throughABindMount", {"notes.txt"}, "Bound", {}, false, true}),
    labelOf<MoveCase>);

// The side file follows over a stale one; a PDF without one leaves the stale one be.
TEST_F(LibraryOperationsTest, APdfTakesItsSideFileAlong)
{
    // The stale Dest/report.arch ends up holding the moved side file's "kept", and report.arch is
    // gone from the root. alone.pdf has no side file, so Dest/alone.arch keeps "other's".
    put(at("Dest/report.arch"), "stale");
    put(at("Dest/alone.arch"), "other's");
    put(at("alone.pdf"), "pdf");
    EXPECT_TRUE(LibraryOperations(at("Dest")).moveHere(entries({QStringLiteral("report.pdf"), QStringLiteral("alone.pdf")})).allMoved);
    EXPECT_EQ(contentsOf(at("Dest/report.arch")), "kept");
    EXPECT_FALSE(QFileInfo::exists(at("report.arch")));
    EXPECT_EQ(contentsOf(at("Dest/alone.arch")), "other's");
}

// Reuses the MoveCase tables; only entries, heard, allMoved and needsMounts matter here.
class Trash : public MovesHere {};

TEST_P(Trash, TakesEachEntryItselfUnderAFreeName)
{
    const MoveCase& c = GetParam();
    if (c.needsMounts && !mounted())
        GTEST_SKIP() << whyNotMounted().toStdString();
    ASSERT_TRUE(QDir().mkpath(EntryMove::trashPath()));
    // A clash.txt already in the trash makes the trashed clash.txt go to clash(1).txt, and the old
    // one must keep its content.
    put(EntryMove::trashPath() + QStringLiteral("/clash.txt"), "trashed before");
    const LibraryOperations::Moves moves = LibraryOperations::moveToTrash(entries(c.entries));
    EXPECT_EQ(moves.allMoved, c.allMoved);
    EXPECT_EQ(heard, c.heard);
    // Only the count of returned moves is compared here; their order is checked through heard.
    EXPECT_EQ(moves.moved.size(), c.heard.size());
    for (const LibraryOperations::Moved& moved : moves.moved)
        EXPECT_TRUE(QFileInfo(moved.to).exists() || QFileInfo(moved.to).isSymLink());
    const QFileInfo trashedLink(EntryMove::trashPath() + QStringLiteral("/link"));
    // When the link was trashed, it must still lead to outside rather than having been replaced by
    // a copy.
    if (trashedLink.isSymLink()) {
        EXPECT_EQ(trashedLink.symLinkTarget(), outside);
    }
    EXPECT_EQ(contentsOf(EntryMove::trashPath() + QStringLiteral("/clash.txt")), "trashed before");
    expectUntouched();
}

// Trashing numbers a taken name from (1), as in clash(1).txt. A missing entry is skipped while the
// next one still goes, with allMoved false. An entry on another disk and a mount point itself are
// not trashed at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, Trash,
    ::testing::Values(
        MoveCase{"files", {"notes.txt", "clash.txt", "Folder"}, "",
                 {"notes.txt -> .Trash/notes.txt", "clash.txt -> .Trash/clash(1).txt", "Folder -> .Trash/Folder"}, true, false},
        MoveCase{"linkAndFifo", {"link", "fifo.txt"}, "", {"link -> .Trash/link", "fifo.txt -> .Trash/fifo.txt"}, true, false},
        MoveCase{"gone", {"missing.txt", "notes.txt"}, "", {"notes.txt -> .Trash/notes.txt"}, false, false},
        MoveCase{"fromAnotherDisk", {"Full/inside.txt"}, "", {}, false, true},
        MoveCase{"aMountItself", {"Bound"}, "", {}, false, true}),
    labelOf<MoveCase>);

TEST_F(LibraryOperationsTest, NothingGoesToATrashThatIsNoFolder)
{
    // The trash path is taken by a regular file, so nothing moves and notes.txt keeps its content.
    put(EntryMove::trashPath(), "a file where the trash should be");
    const LibraryOperations::Moves moves = LibraryOperations::moveToTrash(entries({QStringLiteral("notes.txt")}));
    EXPECT_FALSE(moves.allMoved);
    EXPECT_TRUE(moves.moved.isEmpty());
    EXPECT_EQ(contentsOf(at("notes.txt")), "kept");
}

// ---- Remove All ----

TEST_F(LibraryOperationsTest, RemoveAllEmptiesTheLibraryButNeverLeavesIt)
{
    if (!mounted())
        GTEST_SKIP() << whyNotMounted().toStdString();
    EXPECT_FALSE(LibraryOperations::removeAll()) << "the mounts stay";
    // Everything else in the root goes, including hidden entries, and only the two mount folders
    // remain.
    EXPECT_EQ(namesIn(root), QStringList({QStringLiteral("Bound"), QStringLiteral("Full")}));
    expectUntouched();
}

TEST_F(LibraryOperationsTest, RemoveAllTakesHiddenEntriesLinksAndFifos)
{
    // With both mount helpers released first, removeAll is expected to succeed and leave the root
    // empty.
    full.reset();
    bound.reset();
    // The trash path made as a hidden regular file, which removeAll must take too.
    put(EntryMove::trashPath(), "trash");
    EXPECT_TRUE(LibraryOperations::removeAll());
    EXPECT_TRUE(namesIn(root).isEmpty());
    // Removing the link must not reach the folder it leads to.
    EXPECT_EQ(contentsOf(outside + QStringLiteral("/secret.txt")), "secret");
}

// ---- Copies from outside ----

struct CopyCase {
    const char* label;
    const char* source;  // in the folder outside
    const char* target;  // relative to the root, when copied
    // Copied or Failed; on failure nothing may be left in the root.
    ns::FileCopy::Outcome outcome;
};

// Files outside the library to copy in: a name the root has, the name the root hides, a
// FIFO and a link to a file.
class CopiesFromOutside : public LibraryOperationsTest {
protected:
    void SetUp() override
    {
        LibraryOperationsTest::SetUp();
        // Inbox here is a regular file outside, bearing the name the root hides.
        put(outside + QStringLiteral("/notes.txt"), "handed over");
        put(outside + QStringLiteral("/Inbox"), "handed over");
        SpecialFiles::makeFifo(outside + QStringLiteral("/pipe.txt"));
        // The target is relative, so shortcut.txt resolves to outside/notes.txt.
        ASSERT_EQ(::symlink("notes.txt", PathString::fileSystemPath(outside + QStringLiteral("/shortcut.txt")).constData()), 0);
    }
};

class HandOvers : public CopiesFromOutside, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(HandOvers, CopyTheFileIntoTheRootUnderAFreeName)
{
    const CopyCase& c = GetParam();
    const QStringList before = namesIn(root);
    // A static call that always copies into the library root.
    const LibraryOperations::Copy copy
        = LibraryOperations::copyHandedOver(PathString::appendingPathComponent(outside, QString::fromUtf8(c.source)));
    EXPECT_EQ(copy.result.outcome, c.outcome) << copy.result.errorDescription.toStdString();
    if (c.outcome == ns::FileCopy::Outcome::Copied) {
        EXPECT_EQ(relative(copy.target), QString::fromUtf8(c.target));
        EXPECT_EQ(contentsOf(copy.target), "handed over");
        // A linked source is copied as the contents it leads to, never as a link.
        EXPECT_FALSE(QFileInfo(copy.target).isSymLink());
    } else {
        EXPECT_EQ(namesIn(root), before) << "nothing left behind";
    }
    EXPECT_EQ(contentsOf(at("notes.txt")), "kept");
    expectUntouched();
}

// A taken name goes to notes(0).txt. The link is copied under its own name, and the hidden name
// gives "Inbox(0)." as the table shows. A FIFO or a missing source fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandOvers,
    ::testing::Values(CopyCase{"taken", "notes.txt", "notes(0).txt", ns::FileCopy::Outcome::Copied},
                      CopyCase{"link", "shortcut.txt", "shortcut.txt", ns::FileCopy::Outcome::Copied},
                      CopyCase{"hidden", "Inbox", "Inbox(0).", ns::FileCopy::Outcome::Copied},
                      CopyCase{"fifo", "pipe.txt", "", ns::FileCopy::Outcome::Failed},
                      CopyCase{"gone", "missing.txt", "", ns::FileCopy::Outcome::Failed}),
    labelOf<CopyCase>);

struct ImportCase {
    const char* label;
    const char* source;  // in the folder outside
    const char* folder;  // relative to the root
    const char* target;  // relative to the root, when copied
    ns::FileCopy::Outcome outcome;
    bool needsMounts;
};

class Imports : public CopiesFromOutside, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(Imports, CopyTheDocumentIntoTheFolderUnderAFreeName)
{
    const ImportCase& c = GetParam();
    if (c.needsMounts && !mounted())
        GTEST_SKIP() << whyNotMounted().toStdString();
    // folder() gives back the path this object was made for, used for the listings.
    const LibraryOperations folder(at(c.folder));
    const QString source = PathString::appendingPathComponent(outside, QString::fromUtf8(c.source));
    const QStringList before = namesIn(folder.folder());
    // Two steps: importTarget picks the name, then import copies to it, so a name can be taken in
    // between.
    const LibraryOperations::Copy copy = folder.import(source, folder.importTarget(source));
    EXPECT_EQ(copy.result.outcome, c.outcome) << copy.result.errorDescription.toStdString();
    if (c.outcome == ns::FileCopy::Outcome::Copied) {
        EXPECT_EQ(relative(copy.target), QString::fromUtf8(c.target));
        EXPECT_EQ(contentsOf(copy.target), "handed over");
    } else {
        EXPECT_EQ(namesIn(folder.folder()), before) << "nothing left behind";
    }
    expectUntouched();
}

// Importing onto a taken name in the root gives notes(2).txt, unlike the hand-over's notes(0).txt.
// A link, a FIFO, a folder that is a file and the full disk all fail, while the bind mount accepts
// the copy.
INSTANTIATE_TEST_SUITE_P(
    Cases, Imports,
    ::testing::Values(ImportCase{"free", "notes.txt", "Folder", "Folder/notes.txt", ns::FileCopy::Outcome::Copied, false},
                      ImportCase{"taken", "notes.txt", "", "notes(2).txt", ns::FileCopy::Outcome::Copied, false},
                      ImportCase{"fifo", "pipe.txt", "Folder", "", ns::FileCopy::Outcome::Failed, false},
                      ImportCase{"link", "shortcut.txt", "Folder", "", ns::FileCopy::Outcome::Failed, false},
                      ImportCase{"folderIsAFile", "notes.txt", "plain", "", ns::FileCopy::Outcome::Failed, false},
                      ImportCase{"fullDisk", "notes.txt", "Full", "", ns::FileCopy::Outcome::Failed, true},
                      ImportCase{"bindMount", "notes.txt", "Bound", "Bound/notes.txt", ns::FileCopy::Outcome::Copied, true}),
    labelOf<ImportCase>);

// A name taken between the pick and the copy goes to the next free one, never over it.
TEST_F(CopiesFromOutside, AnImportNeverCopiesOverANameTakenMeanwhile)
{
    const LibraryOperations folder(at("Folder"));
    const QString source = outside + QStringLiteral("/notes.txt");
    // first is whatever importTarget picks; filling it before import stands in for another writer.
    const QString first = folder.importTarget(source);
    put(first, "made meanwhile");
    const LibraryOperations::Copy copy = folder.import(source, first);
    ASSERT_EQ(copy.result.outcome, ns::FileCopy::Outcome::Copied);
    // The copy lands on Folder/notes(2).txt, while first keeps "made meanwhile".
    EXPECT_EQ(relative(copy.target), QStringLiteral("Folder/notes(2).txt"));
    EXPECT_EQ(contentsOf(first), "made meanwhile");
    EXPECT_EQ(contentsOf(copy.target), "handed over");
}

} // namespace
