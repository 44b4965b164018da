#include "editor/ExclusiveFile.h"

#include "platform/foundation/PathString.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

enum class Before { Nothing, AFile, NoFolder };

struct ExclusiveCase {
    const char* label;
    Before before;
    bool made;
    QByteArray after;  // at the path
};

void PrintTo(const ExclusiveCase& exclusive, std::ostream* out)
{
    *out << exclusive.label;
}

class Exclusive : public ::testing::TestWithParam<ExclusiveCase> {};

TEST_P(Exclusive, MakesANewFileWholeAndNeverReplacesOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString path = folder.filePath(QStringLiteral("side.temp"));
    if (GetParam().before == Before::AFile) {
        QFile theirs(path);
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        theirs.write("theirs");
    } else if (GetParam().before == Before::NoFolder) {
        path = folder.filePath(QStringLiteral("missing/side.temp"));
    }
    EXPECT_EQ(ExclusiveFile::create(path, QByteArray("ours")), GetParam().made);
    QFile written(path);
    EXPECT_EQ(written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray(), GetParam().after);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), GetParam().before == Before::NoFolder ? 0 : 1)
        << "nothing else is left in the folder";
}

INSTANTIATE_TEST_SUITE_P(Before, Exclusive,
                         ::testing::Values(ExclusiveCase{"Nothing", Before::Nothing, true, QByteArray("ours")},
                                           ExclusiveCase{"AFile", Before::AFile, false, QByteArray("theirs")},
                                           ExclusiveCase{"NoFolder", Before::NoFolder, false, QByteArray()}),
                         [](const auto& info) { return std::string(info.param.label); });

// A name that is not UTF-8 is made at its own bytes, never at the look-alike whose
// shown form replaced them.
TEST(ExclusiveName, MakesTheFileAtTheNamesOwnBytes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray base = QFile::encodeName(folder.path()) + '/';
    const QString path = ns::PathString::fromFileSystemPath(base + "bad\xff.temp");
    ASSERT_TRUE(ExclusiveFile::create(path, QByteArray("ours")));
    EXPECT_EQ(::access((base + "bad\xff.temp").constData(), F_OK), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("bad\uFFFD.temp"))));
}

} // namespace
