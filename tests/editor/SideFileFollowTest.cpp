// When the library renames or moves a file, or a folder on its path, the open editor's
// path follows, and so do the side files that the record knows.
#include "EditorTestSupport.h"

#include "app/hooks/AppHooks.h"
#include "editor/SideFileRecord.h"
#include "platform/foundation/Scheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The side file the record vouches for as the document's, written last.
std::optional<QString> newestSideFileOf(const QString& documentPath)
{
    const QList<SideFileRecord::SideFile> sides = SideFileRecord::sideFilesOf(documentPath);
    if (sides.isEmpty())
        return std::nullopt;
    return sides.first().path;
}


using ns::StringEncoding;

struct MoveCase {
    const char* label;
    const char* from;  // below the test's folder, as the library moves it
    const char* to;
    const char* document;  // where the file then is
    const char* sideFile;  // where its side file then is
    bool editorOpen;
};

void PrintTo(const MoveCase& move, std::ostream* out)
{
    *out << move.label;
}

class SideFileFollow : public EditorTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("F")));
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("H")));
        path = writeFile(QStringLiteral("F/notes.txt"), QByteArray("abc"));
        writeFile(QStringLiteral("F/memo.temp"), QByteArray("someone else's"));
        writeFile(QStringLiteral("other.temp"), QByteArray("other"));
        SideFileRecord::vouch(pathOf(QStringLiteral("other.txt")), pathOf(QStringLiteral("other.temp")));
    }

    // The text typed into an editor of the file, in its side file.
    void typeIntoSideFile()
    {
        open(path, encodeObjOf(StringEncoding::UTF8));
        placeCaret(3);
        type(QStringLiteral("d"));
        settleWrites();
        ASSERT_EQ(readFile(pathOf(QStringLiteral("F/notes.temp"))), QByteArray("abcd"));
    }

    QString path;
};

TEST_P(SideFileFollow, TheSideFileAndTheEditorFollowTheMove)
{
    const MoveCase& move = GetParam();
    typeIntoSideFile();
    if (!move.editorOpen) {
        // An earlier session's side file, with no editor open.
        navigation()->popToViewController(list(), false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(TextEditViewController::openEditors().isEmpty());
    }
    ASSERT_TRUE(QDir().rename(pathOf(QString::fromLatin1(move.from)), pathOf(QString::fromLatin1(move.to))));
    AppHooks::editor().entryMoved(pathOf(QString::fromLatin1(move.from)), pathOf(QString::fromLatin1(move.to)));
    settleWrites();

    const QString document = pathOf(QString::fromLatin1(move.document));
    const QString sideFile = pathOf(QString::fromLatin1(move.sideFile));
    EXPECT_EQ(readFile(sideFile), QByteArray("abcd"));
    EXPECT_EQ(newestSideFileOf(document), sideFile);
    EXPECT_EQ(newestSideFileOf(path), std::nullopt);
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("F/notes.temp")))) << "nothing is left at the old place";
    EXPECT_EQ(newestSideFileOf(pathOf(QStringLiteral("other.txt"))), pathOf(QStringLiteral("other.temp")))
        << "another document's entry stays as it was";
    if (!move.editorOpen)
        return;
    EXPECT_EQ(editor()->filePath(), document);
    EXPECT_EQ(editor()->tempFilePath(), sideFile);
    EXPECT_EQ(editor()->title(), QFileInfo(document).fileName());
    type(QStringLiteral("e"));
    ns::Scheduler::advance(TextEditViewController::autoSaveInterval + 1);
    settleWrites();
    EXPECT_EQ(readFile(sideFile), QByteArray("abcde")) << "the autosave writes at the new place";
    tapToolBarItem(TextEditViewController::saveItemTag);
    EXPECT_EQ(readFile(document), QByteArray("abcde"));
    EXPECT_FALSE(QFile::exists(sideFile));
}

const MoveCase moves[] = {
    {"its folder renamed", "F", "G", "G/notes.txt", "G/notes.temp", true},
    {"its folder moved", "F", "H/F", "H/F/notes.txt", "H/F/notes.temp", true},
    {"the file renamed beside a taken side-file name", "F/notes.txt", "F/memo.txt", "F/memo.txt", "F/memo(0).temp",
     true},
    {"the file moved", "F/notes.txt", "H/notes.txt", "H/notes.txt", "H/notes.temp", true},
    {"its folder renamed with no editor open", "F", "G", "G/notes.txt", "G/notes.temp", false},
    {"the file renamed with no editor open", "F/notes.txt", "F/plan.txt", "F/plan.txt", "F/plan.temp", false},
};

INSTANTIATE_TEST_SUITE_P(Moves, SideFileFollow, ::testing::ValuesIn(moves));

} // namespace
