/*
 * Tests importing a file into the library. The list's Import runs with the document picker's
 * answer set by setTestAnswer, the copy runs behind a wait overlay on a worker, and an alert
 * reports the result. It also checks the picker's type list read from the bundle, the free-name
 * rule of name(2).ext and up, and folder creation. A link, FIFO, folder, changing source, missing
 * target folder, cancel or quit must leave the library root as it was.
 */
#include "ListTestSupport.h"

#include "library/QxiCloudDrive.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/FileCopy.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DocumentPickerTypes.h"
#include "platform/ui/DocumentPickerViewController.h"
#include "platform/ui/ModalPanel.h"

#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// An unreadable or missing file reads as empty bytes, so a comparison with expected content also
// fails when the file is absent.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper ends only this helper on failure, not the test that called it.
void writeOutside(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The list on a phone, a folder of the user's outside the home to pick from, and the
// picker answered without a dialog.
class ImportTest : public ListScreenTest {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        ASSERT_TRUE(userFolder.isValid());
        showRoot(ui::DeviceProfile::phone());
    }

    void TearDown() override
    {
        // Clears the picker's answer, so a later test does not get this test's path.
        ui::DocumentPickerViewController::clearTestAnswers();
        ListScreenTest::TearDown();
    }

    QString userFile(const QString& name) const { return QDir(userFolder.path()).filePath(name); }

    // The list's Import with the picker answering the path (nothing: Cancel); the alert
    // that shows afterwards, if any.
    ui::AlertView* importPicking(const std::optional<QString>& path)
    {
        ui::DocumentPickerViewController::setTestAnswer(path);
        list()->import();
        // The copy starts once "Please wait" has faded in and ends on a worker.
        for (int round = 0; round < 3; ++round) {
            settle();
            ns::MainThread::drain();
            // The rounds are repeated because each step starts the next one: the fade's end starts
            // the copy, and the copy's end posts the result back to the main thread.
            waitForWorkers();
        }
        settle();
        const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
        // The last showing panel is taken as the newest; a panel that is not an AlertView gives
        // null.
        return panels.isEmpty() ? nullptr : qobject_cast<ui::AlertView*>(panels.last());
    }

    QStringList libraryRoot() const
    {
        // Hidden and system entries are listed too and sorted by name, so a temporary left beside
        // the files shows up and two listings compare equal.
        return QDir(ListFixtures::root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                    QDir::Name);
    }

    QTemporaryDir userFolder;
};

TEST(QxiCloudDriveTypes, ThePickerOffersEveryTypeOfTheBundleInFileOrder)
{
    const QStringList types = QxiCloudDrive::readQxDocumentTypesPlist();
    ASSERT_GE(types.size(), 10);
    EXPECT_EQ(types.first(), QStringLiteral("public.text"));
    EXPECT_EQ(types.last(), QStringLiteral("com.pkware.zip-archive"));
    EXPECT_LT(types.indexOf(QStringLiteral("public.plain-text")), types.indexOf(QStringLiteral("com.adobe.pdf")));
    // Each type must map to at least one file pattern, or the dialog shows no file of it.
    for (const QString& type : types)
        EXPECT_FALSE(ui::DocumentPickerTypes::patternsOf(type).isEmpty()) << type.toStdString() << " shows no file";
}

TEST(QxiCloudDriveTypes, TheDialogShowsTheFilesOfThoseTypesOnly)
{
    const QStringList types = QxiCloudDrive::readQxDocumentTypesPlist();
    struct Case {
        const char* name;
        bool shown;
    };
    // Report.PDF shows and notes.txt.part does not, so the match ignores case and goes by the
    // name's ending, not by a .txt anywhere in it.
    for (const Case& entry : {Case{"notes.txt", true}, Case{"Report.PDF", true}, Case{"photo.jpeg", true},
                              Case{"main.cpp", true}, Case{"Sheet.xlsx", true}, Case{"clip.mov", true},
                              Case{"archive.zip", true}, Case{"README.md", true}, Case{"setup.exe", false},
                              Case{"disk.iso", false}, Case{"notes.txt.part", false}})
        EXPECT_EQ(ui::DocumentPickerTypes::accepts(types, QString::fromLatin1(entry.name)), entry.shown) << entry.name;
    EXPECT_TRUE(ui::DocumentPickerTypes::nameFilter(types).contains(QStringLiteral("*.txt")));
    // *.txt is in the filter and is counted just once among the patterns.
    EXPECT_EQ(ui::DocumentPickerTypes::namePatterns(types).count(QStringLiteral("*.txt")), 1);
}

TEST_F(ImportTest, FreeNamesCountFromTwoAndKeepTheDotOfANameWithoutExtension)
{
    // notes(2).txt is taken, so the free name for notes.txt skips to notes(3).txt. README has no
    // extension and gets README(2). with a trailing dot. new.txt is not taken and comes back
    // unchanged.
    ListFixtures::write(QStringLiteral("notes(2).txt"), "2");
    ListFixtures::write(QStringLiteral("README"), "r");
    EXPECT_EQ(QxiCloudDrive::newFilePathForCreateFileAtPath(ListFixtures::pathOf(QStringLiteral("notes.txt"))),
              ListFixtures::pathOf(QStringLiteral("notes(3).txt")));
    EXPECT_EQ(QxiCloudDrive::newFilePathForCreateFileAtPath(ListFixtures::pathOf(QStringLiteral("README"))),
              ListFixtures::pathOf(QStringLiteral("README(2).")));
    EXPECT_EQ(QxiCloudDrive::newFilePathForCreateFileAtPath(ListFixtures::pathOf(QStringLiteral("new.txt"))),
              ListFixtures::pathOf(QStringLiteral("new.txt")));
}

TEST_F(ImportTest, APickedFileIsCopiedUnderAFreeNameAndTheOriginalStays)
{
    const QString original = userFile(QStringLiteral("notes.txt"));
    writeOutside(original, "the user's own notes\r\n");
    ui::AlertView* alert = importPicking(original);
    ASSERT_NE(alert, nullptr);
    // notes.txt already exists in the library, so the copy takes notes(2).txt.
    EXPECT_EQ(alert->message(), QStringLiteral("Imported notes(2).txt."));
    grab(QStringLiteral("import-result"));
    EXPECT_EQ(contentsOf(ListFixtures::pathOf(QStringLiteral("notes(2).txt"))), QByteArray("the user's own notes\r\n"));
    EXPECT_EQ(contentsOf(ListFixtures::pathOf(QStringLiteral("notes.txt"))), QByteArray("Some notes\n"));
    EXPECT_EQ(contentsOf(original), QByteArray("the user's own notes\r\n"));
    EXPECT_TRUE(rowNames().contains(QStringLiteral("notes(2).txt"))) << "the list did not reload";
    // No entry starting with .quilmet may remain in the root once the import has ended.
    for (const QString& name : libraryRoot())
        EXPECT_FALSE(name.startsWith(QStringLiteral(".quilmet"))) << "left behind: " << name.toStdString();
}

// A name the list would hide is taken: the copy takes the next free name and shows.
TEST_F(ImportTest, AFileNamedAsAHiddenEntryIsImportedUnderAFreeName)
{
    ASSERT_TRUE(ns::DirectoryHandle::open(ListFixtures::root()).removeEntry("Inbox"));
    const QString picked = userFile(QStringLiteral(".Trash"));
    writeOutside(picked, "not hidden");
    ui::AlertView* alert = importPicking(picked);
    ASSERT_NE(alert, nullptr);
    // .Trash is named like README: .Trash(2). with its trailing dot, and the message adds its own
    // full stop, hence two dots.
    EXPECT_EQ(alert->message(), QStringLiteral("Imported .Trash(2).."));
    EXPECT_EQ(contentsOf(ListFixtures::pathOf(QStringLiteral(".Trash(2)."))), QByteArray("not hidden"));
    EXPECT_TRUE(rowNames().contains(QStringLiteral(".Trash(2).")));
}

// A source that changes while it is copied is a failed import, and nothing of it stays.
TEST_F(ImportTest, AFileThatChangesWhileItIsCopiedIsNotImported)
{
    const QString picked = userFile(QStringLiteral("big.txt"));
    // The source holds 3 MiB. The hook runs after each copied piece and cuts the source to 10
    // bytes, so the copy sees its source change.
    writeOutside(picked, QByteArray(3 << 20, 'x'));
    ns::FileCopy::setPieceCopiedForTesting(
        [picked](qint64, const std::stop_token&) { ::truncate(QFile::encodeName(picked).constData(), 10); });
    const QStringList before = libraryRoot();
    ui::AlertView* alert = importPicking(picked);
    // The hook is cleared before any assertion, because a failed ASSERT would return and leave it
    // set for the following tests.
    ns::FileCopy::setPieceCopiedForTesting(nullptr);
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->message().contains(QStringLiteral("changed while it was copied"))) << alert->message().toStdString();
    EXPECT_EQ(libraryRoot(), before);
}

// A large document is copied on a worker behind "Please wait" while the main thread
// answers; a quit stops the copy at once and leaves nothing in the folder.
TEST_F(ImportTest, ALargeFileCopiesBehindPleaseWaitAndAQuitLeavesNothing)
{
    const QString picked = userFile(QStringLiteral("large.bin"));
    HeldCopy copy(picked);
    const QStringList before = libraryRoot();
    ui::DocumentPickerViewController::setTestAnswer(picked);
    list()->import();
    copy.quitWhileHeld();
    EXPECT_EQ(libraryRoot(), before) << "neither the copy nor a temporary is left";
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty()) << "no result after a quit";
}

TEST_F(ImportTest, TheResultStaysWhenTheAppGoesToTheBackground)
{
    const QString original = userFile(QStringLiteral("notes.txt"));
    writeOutside(original, "kept");
    // A second alert already shows before the import, to check that going to the background
    // answers it but keeps the result.
    auto* classic = new ui::AlertView(QString(), QStringLiteral("a classic alert"), nullptr, QStringLiteral("OK"));
    classic->show();
    ui::AlertView* alert = importPicking(original);
    ASSERT_NE(alert, nullptr);
    // A QPointer lets the checks below see whether the background notification deleted the result
    // alert.
    const QPointer<ui::AlertView> result(alert);

    ns::NotificationCenter::defaultCenter().postNotificationName(ui::Application::didEnterBackgroundNotification);
    settle();

    ASSERT_FALSE(result.isNull());
    EXPECT_TRUE(result->isShowing());
    EXPECT_EQ(ui::ModalPanel::showingPanels(), QList<ui::ModalPanel*>{result.data()}) << "the classic one answered";
    result->pressButtonAtIndex(0);
    settle();
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty());
}

TEST(QxiCloudDriveFolders, AFolderIsMadeWhereNothingIsAndAnythingThereCounts)
{
    QTemporaryDir scratch;
    const QString base = scratch.path();
    writeOutside(base + QStringLiteral("/file"), "x");
    // The call reports true when anything already sits at the path, even a file, and leaves that
    // thing as it was.
    EXPECT_TRUE(QxiCloudDrive::createFolderIfNotExisting(base + QStringLiteral("/file"))) << "something is there";
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/file")).isFile());
    // The missing parents a and b are made as well.
    EXPECT_TRUE(QxiCloudDrive::createFolderIfNotExisting(base + QStringLiteral("/a/b/c")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/a/b/c")).isDir());
    // No folder can be made below a file, so the call fails.
    EXPECT_FALSE(QxiCloudDrive::createFolderIfNotExisting(base + QStringLiteral("/file/inside")))
        << "no folder below a file";
}

TEST_F(ImportTest, AFileGoesIntoTheFolderTheListShows)
{
    // setFolderPath sets where the import goes: the copy lands in Projects and nothing lands in
    // the root.
    list()->setFolderPath(ListFixtures::pathOf(QStringLiteral("Projects")));
    const QString original = userFile(QStringLiteral("plan.md"));
    writeOutside(original, "# plan");
    ui::AlertView* alert = importPicking(original);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("Imported plan.md."));
    EXPECT_EQ(contentsOf(ListFixtures::pathOf(QStringLiteral("Projects/plan.md"))), QByteArray("# plan"));
    EXPECT_FALSE(QFile::exists(ListFixtures::pathOf(QStringLiteral("plan.md"))));
}

TEST_F(ImportTest, OnlyARegularFileIsImported)
{
    const QString target = userFile(QStringLiteral("target.txt"));
    writeOutside(target, "the link's target");
    ASSERT_TRUE(QFile::link(target, userFile(QStringLiteral("link.txt"))));
    SpecialFiles::makeFifo(userFile(QStringLiteral("pipe.txt")));
    ASSERT_TRUE(QDir(userFolder.path()).mkdir(QStringLiteral("folder.txt")));
    struct Case {
        const char* name;
        const char* kind;
    };
    const QStringList before = libraryRoot();
    for (const Case& entry : {Case{"link.txt", "a symbolic link"}, Case{"pipe.txt", "a FIFO"},
                              Case{"folder.txt", "a folder"}}) {
        ui::AlertView* alert = importPicking(userFile(QString::fromLatin1(entry.name)));
        ASSERT_NE(alert, nullptr) << entry.name;
        EXPECT_TRUE(alert->message().startsWith(QStringLiteral("The import failed: "))) << alert->message().toStdString();
        EXPECT_TRUE(alert->message().contains(QString::fromLatin1(entry.kind))) << alert->message().toStdString();
        // The alert is dismissed before the next case, so importPicking's last showing panel is
        // the new one.
        alert->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(libraryRoot(), before) << entry.name;
    }
    // The target of the refused symbolic link keeps its content.
    EXPECT_EQ(contentsOf(target), QByteArray("the link's target"));
}

TEST_F(ImportTest, AFolderThatIsGoneFailsWithTheSystemsReason)
{
    const QString original = userFile(QStringLiteral("notes.txt"));
    writeOutside(original, "notes");
    // The list is pointed at a folder that does not exist; the import must fail with the system's
    // error text and must not create it.
    list()->setFolderPath(ListFixtures::pathOf(QStringLiteral("Gone")));
    ui::AlertView* alert = importPicking(original);
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->message().startsWith(QStringLiteral("The import failed: "))) << alert->message().toStdString();
    EXPECT_TRUE(alert->message().contains(QStringLiteral("No such file or directory"))) << alert->message().toStdString();
    EXPECT_FALSE(QFile::exists(ListFixtures::pathOf(QStringLiteral("Gone"))));
}

TEST_F(ImportTest, CancellingShowsNothingAndChangesNothing)
{
    const QStringList before = libraryRoot();
    // A cancel is an empty answer: no alert shows, nothing changes and nothing is left presented.
    EXPECT_EQ(importPicking(std::nullopt), nullptr);
    EXPECT_EQ(libraryRoot(), before);
    EXPECT_EQ(list()->presentedViewController(), nullptr);
}

} // namespace
