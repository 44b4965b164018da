#include "library/TypedPath.h"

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
        ASSERT_EQ(::symlink(QFile::encodeName(ns::Container::temporaryPath()).constData(),
                            QFile::encodeName(folder + QStringLiteral("/link")).constData()),
                  0);
    }
    void TearDown() override { EXPECT_TRUE(ns::DirectoryHandle::open(ns::Container::temporaryPath()).removeEntry("typed")); }

    QString folder;
};

TEST_F(TypedPaths, APathNeverGoesThroughALinkOrAFile)
{
    EXPECT_EQ(TypedPath::resolve(folder, QStringLiteral("sub/new.txt")), folder + QStringLiteral("/sub/new.txt"));
    EXPECT_EQ(TypedPath::resolve(folder, QStringLiteral("new/deeper/x")), folder + QStringLiteral("/new/deeper/x"));
    EXPECT_EQ(TypedPath::resolve(folder, QStringLiteral("link")), folder + QStringLiteral("/link")) << "the link itself";
    EXPECT_FALSE(TypedPath::resolve(folder, QStringLiteral("link/x")));
    EXPECT_FALSE(TypedPath::resolve(folder, QStringLiteral("file/x")));
    EXPECT_FALSE(TypedPath::resolve(folder, QStringLiteral("../x")));
}

TEST_F(TypedPaths, AFolderIsMadeWithWhatIsMissingOnTheWayButNeverOverSomething)
{
    EXPECT_TRUE(TypedPath::makeFolder(folder, QStringLiteral("sub/a/b")));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/sub/a/b")).isDir());
    EXPECT_FALSE(TypedPath::makeFolder(folder, QStringLiteral("sub/a/b")));
    EXPECT_FALSE(TypedPath::makeFolder(folder, QStringLiteral("file")));
    EXPECT_FALSE(TypedPath::makeFolder(folder, QStringLiteral("link/x")));
    EXPECT_FALSE(QFileInfo::exists(ns::Container::temporaryPath() + QStringLiteral("/x")));
}

} // namespace
