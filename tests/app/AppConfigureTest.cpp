/*
 * Checks AppConfigure::configureApp on launch. The bundled Example.txt should appear in the
 * library root only when the "uskeyusecount" counter is absent or zero and nothing already sits at
 * that name, and the counter should rise by one on each run. Each parameterized case prepares the
 * stored counter and the root's contents, runs configureApp once, and checks the counter and what
 * lies at Example.txt. A separate test runs on a full file system mounted at the root to check
 * that a failed copy leaves no sample behind.
 */
#include "TestFiles.h"

#include "app/AppConfigure.h"
#include "app/FileManage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "support/FullFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using namespace TestFiles;

// The state of the library root before the launch; each value is set up by prepare().
enum class Root { Missing, Empty, HoldsUserExample, HoldsExampleFolder, HoldsDanglingExampleLink };

struct LaunchCase {
    const char* name;
    QVariant storedCount;  // invalid: never launched
    Root root;
    // The counter expected after one configureApp run.
    qint64 countAfter;
    bool sampleCopied;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const LaunchCase& launch, std::ostream* os) { *os << launch.name; }

const QByteArray kUserText = "my own notes\r\n";

// Each launch starts from a prepared library root and counter and leaves both clean.
class FirstLaunchTest : public ::testing::TestWithParam<LaunchCase> {
protected:
    void SetUp() override { prepare(GetParam()); }
    void TearDown() override
    {
        // Recreates the root first, because the Missing case removes it, then empties it and
        // removes the counter so the next case starts clean.
        QDir().mkpath(root());
        emptyFolder(root());
        defaults().removeObject(QStringLiteral("uskeyusecount"));
    }

    static void prepare(const LaunchCase& launch)
    {
        defaults().setObject(launch.storedCount, QStringLiteral("uskeyusecount"));
        switch (launch.root) {
        case Root::Missing: ASSERT_TRUE(QDir(root()).removeRecursively()); break;
        case Root::Empty: break;
        case Root::HoldsUserExample: writeFile(example(), kUserText); break;
        case Root::HoldsExampleFolder: makeFolder(example() + QStringLiteral("/inside")); break;
        // A link whose target is never created, so any write through the link would make the
        // target appear.
        case Root::HoldsDanglingExampleLink: makeLink(linkTarget(), example()); break;
        }
    }

    static ns::UserDefaults& defaults() { return ns::UserDefaults::standardUserDefaults(); }
    static QString root() { return FileManage::getRootQuilFilePath(); }
    static QString example() { return root() + QStringLiteral("/Example.txt"); }
    static QString linkTarget() { return QDir::tempPath() + QStringLiteral("/quilmet-never-written-example.txt"); }
    static QByteArray contentsOf(const QString& path)
    {
        QFile file(path);
        // An unreadable or absent file reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(FirstLaunchTest, CopiesTheSampleOnlyWhileTheCounterIsZeroAndRaisesIt)
{
    const LaunchCase& launch = GetParam();
    AppConfigure::configureApp();

    EXPECT_EQ(defaults().integerForKey(QStringLiteral("uskeyusecount")), launch.countAfter);
    const QByteArray bundled = ns::Bundle::resourceData(QStringLiteral("Example.txt"));
    // The bundled sample must not be empty; otherwise a copied file could not be told apart from
    // an empty one.
    ASSERT_FALSE(bundled.isEmpty());
    if (launch.sampleCopied) {
        EXPECT_EQ(contentsOf(example()), bundled);
    } else if (launch.root == Root::HoldsUserExample) {
        EXPECT_EQ(contentsOf(example()), kUserText);
    } else if (launch.root == Root::HoldsExampleFolder) {
        EXPECT_TRUE(QFileInfo(example() + QStringLiteral("/inside")).isDir());
    } else if (launch.root == Root::HoldsDanglingExampleLink) {
        EXPECT_TRUE(QFileInfo(example()).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(linkTarget())) << "nothing is written through a link";
    } else {
        EXPECT_FALSE(QFileInfo::exists(example()));
    }
}

// Example: LaterLaunch starts at 3 and expects 4 with no sample. CounterStoredAsText stores the
// string "2" and expects 3, so a text counter is read as a number. The lambda names each case
// after its name field.
INSTANTIATE_TEST_SUITE_P(
    Launches, FirstLaunchTest,
    ::testing::Values(LaunchCase{"FirstLaunch", QVariant(), Root::Empty, 1, true},
                      LaunchCase{"FirstLaunchWithoutRoot", QVariant(), Root::Missing, 1, true},
                      LaunchCase{"CounterZeroKeepsTheUsersExample", qint64(0), Root::HoldsUserExample, 1, false},
                      LaunchCase{"CounterZeroKeepsAFolderNamedExample", qint64(0), Root::HoldsExampleFolder, 1, false},
                      LaunchCase{"FirstLaunchNeverWritesThroughALink", QVariant(), Root::HoldsDanglingExampleLink, 1, false},
                      LaunchCase{"LaterLaunchNeverBringsTheSampleBack", qint64(3), Root::Empty, 4, false},
                      LaunchCase{"CounterStoredAsText", QStringLiteral("2"), Root::Empty, 3, false}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST(FirstLaunchOnAFullDisk, LeavesNoEmptySample)
{
    const QString root = FileManage::getRootQuilFilePath();
    const FullFileSystem disk(root);
    // The test is skipped when no full file system can be mounted at the root.
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    disk.fill();
    // Removes the counter so that this run is a first launch, which would normally copy the
    // sample.
    ns::UserDefaults::standardUserDefaults().removeObject(QStringLiteral("uskeyusecount"));
    AppConfigure::configureApp();
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Example.txt")));
    // Removes the counter again so later tests start without it.
    ns::UserDefaults::standardUserDefaults().removeObject(QStringLiteral("uskeyusecount"));
}

} // namespace
