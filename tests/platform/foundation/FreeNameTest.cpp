/*
 * Checks FreeName's three jobs: spelling a name with a counter, searching candidates for the first
 * one won, and claiming a path on disk. The naming cases compare counted and parenthesised
 * spellings for the same name and counter. The search cases drive firstWon with a fake claim that
 * records every candidate it is asked about. A fixture then builds a file, a folder, a link and a
 * dangling link in a temporary folder, so look and createFile can be checked against each kind of
 * entry.
 */
#include "platform/foundation/Container.h"
#include "platform/foundation/FreeName.h"
#include "platform/foundation/PathString.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ns::FreeName;

// One name and counter, with both expected spellings; for example "a.tar.gz" with 3 puts "(3)"
// before the last extension only, giving "a.tar(3).gz".
struct NamingCase {
    QString name;
    qint64 counter;
    QString counted;
    QString parenthesised;
};

class FreeNameNaming : public ::testing::TestWithParam<NamingCase> {};

TEST_P(FreeNameNaming, PutsTheCounterBeforeTheExtension)
{
    const NamingCase& c = GetParam();
    // The cases show where the two spellings differ. With no extension, as in "README" or
    // ".profile", counted still ends in a dot and parenthesised does not. With counter 0, counted
    // adds "(0)" while parenthesised gives the name back unchanged.
    EXPECT_EQ(FreeName::counted(c.name, c.counter), c.counted);
    EXPECT_EQ(FreeName::parenthesised(c.name, c.counter), c.parenthesised);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FreeNameNaming,
    ::testing::Values(NamingCase{QStringLiteral("/d/notes.txt"), 0, QStringLiteral("/d/notes(0).txt"), QStringLiteral("/d/notes.txt")},
                      NamingCase{QStringLiteral("a.tar.gz"), 3, QStringLiteral("a.tar(3).gz"), QStringLiteral("a.tar(3).gz")},
                      NamingCase{QStringLiteral("README"), 12, QStringLiteral("README(12)."), QStringLiteral("README(12)")},
                      NamingCase{QStringLiteral(".profile"), 1, QStringLiteral(".profile(1)."), QStringLiteral(".profile(1)")},
                      NamingCase{QStringLiteral("caf\u00E9.md"), 2, QStringLiteral("caf\u00E9(2).md"), QStringLiteral("caf\u00E9(2).md")}));

// A base name of "w", the names the claim should answer Taken to, the highest counter to try
// (last), and every candidate expected to be offered, in order.
struct SearchCase {
    QStringList taken;
    QString failing;  // the attempt at this candidate fails; empty for none
    qint64 last;
    QString found;    // null for none
    QStringList tried;
};

class FreeNameSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FreeNameSearch, TakesTheFirstCandidateWonAndStopsAtAFailure)
{
    const SearchCase& c = GetParam();
    QStringList tried;
    // The base "w" is offered first, then counters 1 to last, each spelled by the lambda as the
    // bare number. With "w" and "1" taken and last 3, the tries are "w", "1", "2" and the answer
    // is "2".
    const QString found = FreeName::firstWon(
        QStringLiteral("w"), 1, c.last, [](qint64 counter) { return QString::number(counter); },
        [&](const QString& candidate) {
            tried.append(candidate);
            // Failure is checked before the taken list, so the case's failing name ends the search
            // wherever it falls.
            if (candidate == c.failing)
                return FreeName::Claim::Failed;
            return c.taken.contains(candidate) ? FreeName::Claim::Taken : FreeName::Claim::Won;
        });
    EXPECT_EQ(found, c.found);
    // QString's == treats a null string and an empty one as equal, so whether the result is null
    // is compared on its own.
    EXPECT_EQ(found.isNull(), c.found.isNull());
    EXPECT_EQ(tried, c.tried);
}

// The third case shows that last is inclusive: with last 2 and "w", "1", "2" all taken, exactly
// three names are tried and none is found. The last two cases stop at a failure, and no later
// candidate is offered.
INSTANTIATE_TEST_SUITE_P(
    Searches, FreeNameSearch,
    ::testing::Values(
        SearchCase{{}, {}, 3, QStringLiteral("w"), {QStringLiteral("w")}},
        SearchCase{{QStringLiteral("w"), QStringLiteral("1")}, {}, 3, QStringLiteral("2"),
                   {QStringLiteral("w"), QStringLiteral("1"), QStringLiteral("2")}},
        SearchCase{{QStringLiteral("w"), QStringLiteral("1"), QStringLiteral("2")}, {}, 2, QString(),
                   {QStringLiteral("w"), QStringLiteral("1"), QStringLiteral("2")}},
        SearchCase{{QStringLiteral("w")}, QStringLiteral("1"), 3, QString(), {QStringLiteral("w"), QStringLiteral("1")}},
        SearchCase{{}, QStringLiteral("w"), 3, QString(), {QStringLiteral("w")}}));

// The fixture: a file, a folder, a link to the file and a dangling link.
class FreeNameClaims : public ::testing::Test {
protected:
    // Both links are relative, so "link" resolves to the fixture's file and "dangling" names an
    // entry that is never made.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(pathOf("folder")));
        // close(-1) returns -1, so this one assert also catches a failed open.
        ASSERT_EQ(::close(::open(bytesOf("file").constData(), O_WRONLY | O_CREAT, 0600)), 0);
        ASSERT_EQ(::symlink("file", bytesOf("link").constData()), 0);
        ASSERT_EQ(::symlink("missing", bytesOf("dangling").constData()), 0);
    }
    void TearDown() override { SpecialFiles::emptyFolder(folder.path()); }
    QByteArray bytesOf(const char* name) const
    {
        // Paths are built as raw file-system bytes, so names holding bytes that are not valid
        // text, such as "\xFF", reach the system unchanged.
        return ns::PathString::fileSystemPath(folder.path()) + '/' + QByteArray(name);
    }
    QString pathOf(const char* name) const { return ns::PathString::fromFileSystemPath(bytesOf(name)); }
    // lstat does not follow links, so the dangling link counts as existing here.
    bool exists(const char* name) const
    {
        struct stat info {};
        return ::lstat(bytesOf(name).constData(), &info) == 0;
    }
    // stat follows links, and a missing entry gives -1 rather than 0.
    off_t sizeOf(const char* name) const
    {
        struct stat info {};
        return ::stat(bytesOf(name).constData(), &info) == 0 ? info.st_size : -1;
    }

    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/freeXXXXXX")};
};

TEST_F(FreeNameClaims, AnythingAtThePathIsTakenAndNoLinkIsFollowed)
{
    for (const char* name : {"file", "folder", "link", "dangling"}) {
        // Every kind of entry is Taken, both to a plain look and to an attempt to create a file.
        EXPECT_EQ(FreeName::look(pathOf(name)), FreeName::Claim::Taken) << name;
        EXPECT_EQ(FreeName::createFile(pathOf(name)), FreeName::Claim::Taken) << name;
    }
    // Creating over the dangling link must not make the link's target.
    EXPECT_FALSE(exists("missing")) << "the dangling link's target was made";
    // The file stays empty, so createFile neither truncated it nor wrote to it through "link".
    EXPECT_EQ(sizeOf("file"), 0);
    EXPECT_EQ(FreeName::look(pathOf("new")), FreeName::Claim::Won);
    EXPECT_FALSE(exists("new")) << "a look makes nothing";
}

TEST_F(FreeNameClaims, ACreatedFileIsHandedOverOpenAndABadPlaceFails)
{
    int descriptor = -1;
    // The 0xFF byte checks that a name which is not valid UTF-8 survives the round trip through
    // pathOf. The new file comes back open for writing through the descriptor.
    ASSERT_EQ(FreeName::createFile(pathOf("new\xFF"), &descriptor), FreeName::Claim::Won);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(::write(descriptor, "abc", 3), 3);
    ::close(descriptor);
    EXPECT_EQ(sizeOf("new\xFF"), 3);
    // A file standing where a folder should be, or a missing folder, is Failed rather than Taken,
    // so a search ends instead of trying further counters.
    EXPECT_EQ(FreeName::createFile(pathOf("file/inner")), FreeName::Claim::Failed);
    EXPECT_EQ(FreeName::createFile(pathOf("absent/inner")), FreeName::Claim::Failed);
}

} // namespace
