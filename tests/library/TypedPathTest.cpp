/*
 * Checks TypedPath's handling of names and paths that a user types. isSafeName is run over a table
 * of names, and resolve is run against a temporary folder holding a subfolder, a plain file and a
 * link to the temporary root. Resolve is expected to refuse hidden names with Taken and to give
 * each refusal its own distinct reason text. makeFolder is expected to create missing parents and
 * to refuse existing entries and paths through files or links.
 */
#include "app/TypedPath.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/DirectoryHandle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

struct NameCase {
    QString typed;
    bool safe;
};

class TypedNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TypedNames, ANameStaysInsideItsFolder)
{
    EXPECT_EQ(TypedPath::isSafeName(GetParam().typed), GetParam().safe) << GetParam().typed.toStdString();
}

// A single inner slash passes, but a doubled, leading or trailing slash fails; "..." passes while
// "." and ".." fail, as do empty names and an embedded NUL.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedNames,
    ::testing::Values(NameCase{QStringLiteral("notes.txt"), true}, NameCase{QStringLiteral("x/y"), true},
                      NameCase{QStringLiteral(".hidden"), true}, NameCase{QStringLiteral("..."), true},
                      NameCase{QStringLiteral("caf\u00E9 \U0001F600"), true}, NameCase{QString(), false},
                      NameCase{QStringLiteral("."), false}, NameCase{QStringLiteral(".."), false},
                      NameCase{QStringLiteral("../x"), false}, NameCase{QStringLiteral("x/../../y"), false},
                      NameCase{QStringLiteral("/etc/passwd"), false}, NameCase{QStringLiteral("x//y"), false},
                      NameCase{QStringLiteral("x/"), false}, NameCase{QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
                      // A lone surrogate stands for a raw byte of a name on disk: never typed.
                      NameCase{QStringLiteral("a") + QChar(0xDC2F) + QStringLiteral("b"), false}));

class TypedPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("typed"));
        QDir().mkpath(folder + QStringLiteral("/sub"));
        QFile file(folder + QStringLiteral("/file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The link points at the temporary root, outside folder, so a path through it would
        // escape; an ASSERT here aborts the test.
        ASSERT_EQ(::symlink(QFile::encodeName(ns::Container::temporaryPath()).constData(),
                            QFile::encodeName(folder + QStringLiteral("/link")).constData()),
                  0);
    }
    // Removes the whole "typed" entry through a handle on the temporary directory.
    void TearDown() override { EXPECT_TRUE(ns::DirectoryHandle::open(ns::Container::temporaryPath()).removeEntry("typed")); }

    QString folder;
};

TEST_F(TypedPaths, APathNeverGoesThroughALinkOrAFile)
{
    // Missing folders on the way are allowed, and a link as the last component resolves to the
    // link's own path.
    EXPECT_EQ(TypedPath::resolve(folder, QStringLiteral("sub/new.txt")).path, folder + QStringLiteral("/sub/new.txt"));
    EXPECT_EQ(TypedPath::resolve(folder, QStringLiteral("new/deeper/x")).path, folder + QStringLiteral("/new/deeper/x"));
    EXPECT_EQ(TypedPath::resolve(folder, QStringLiteral("link")).path, folder + QStringLiteral("/link")) << "the link itself";
    // Passing through the link or the file is refused with NotAllowed, even when "sub/.." leads
    // back to the link.
    for (const char* through : {"link/x", "file/x", "sub/../link/x"}) {
        const TypedPath::Resolution refused = TypedPath::resolve(folder, QLatin1String(through));
        EXPECT_FALSE(refused) << through;
        EXPECT_EQ(refused.refusal, TypedPath::Refusal::NotAllowed) << through;
    }
    // With Slash::Refused, any slash is refused with Refusal::Slash.
    EXPECT_EQ(TypedPath::resolve(folder, QStringLiteral("sub/x"), TypedPath::Slash::Refused).refusal,
              TypedPath::Refusal::Slash);
}

// What the list hides is never a name for something new: ".Trash" anywhere, "Inbox" at
// the root only.
TEST(TypedPathHiddenNames, AreTaken)
{
    const QString root = ns::Container::documentsPath();
    const QString sub = root + QStringLiteral("/sub");
    const struct {
        QString folder;
        const char* typed;
        TypedPath::Refusal refusal;
    } cases[] = {{root, "Inbox", TypedPath::Refusal::Taken},       {root, ".Trash", TypedPath::Refusal::Taken},
                 {root, "x/.Trash/y", TypedPath::Refusal::Taken},  {root, "Inbox/y", TypedPath::Refusal::Taken},
                 {sub, ".Trash", TypedPath::Refusal::Taken},       {sub, "Inbox", TypedPath::Refusal::None},
                 {root, "x/Inbox", TypedPath::Refusal::None},      {root, "Inbox.txt", TypedPath::Refusal::None}};
    for (const auto& each : cases) {
        EXPECT_EQ(TypedPath::resolve(each.folder, QLatin1String(each.typed)).refusal, each.refusal)
            << each.typed << " in " << each.folder.toStdString();
    }
}

TEST(TypedPathReasons, EveryRefusalSaysWhy)
{
    using R = TypedPath::Refusal;
    EXPECT_TRUE(TypedPath::reasonFor(R::None).isEmpty());
    QStringList reasons;
    // Each refusal other than None must give a nonempty reason that is not a raw string-table
    // entry and differs from every earlier one.
    for (R refusal : {R::Empty, R::Slash, R::ControlCharacter, R::DirectionControl, R::InvisibleCharacter, R::TooLong,
                      R::NotAllowed, R::Taken}) {
        const QString reason = TypedPath::reasonFor(refusal);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(reason.startsWith(QStringLiteral("NameRefused"))) << "a text of the string table";
        EXPECT_FALSE(reasons.contains(reason));
        reasons.append(reason);
    }
}

TEST_F(TypedPaths, AFolderIsMadeWithWhatIsMissingOnTheWayButNeverOverSomething)
{
    // The missing intermediate "a" is made; repeating the call fails because the folder now
    // exists.
    EXPECT_TRUE(TypedPath::makeFolder(folder, QStringLiteral("sub/a/b")));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/sub/a/b")).isDir());
    EXPECT_FALSE(TypedPath::makeFolder(folder, QStringLiteral("sub/a/b")));
    EXPECT_FALSE(TypedPath::makeFolder(folder, QStringLiteral("file")));
    EXPECT_FALSE(TypedPath::makeFolder(folder, QStringLiteral("link/x")));
    // Refusing "link/x" must leave nothing at the link's target.
    EXPECT_FALSE(QFileInfo::exists(ns::Container::temporaryPath() + QStringLiteral("/x")));
}

} // namespace
