/*
 * Checks the seam through which the app reaches the desktop. In tests the current desktop is a
 * recorder that keeps every URL, file, picture, print job and mail instead of passing them on. A
 * recorder made in a scope becomes the current desktop and gives the previous one back when the
 * scope ends. The system desktop's mail and the free-name file writer are checked against real
 * folders from the container.
 */
#include "platform/foundation/Container.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FreeNameFile.h"
#include "platform/ui/SystemDesktop.h"
#include "support/DesktopRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QTemporaryDir>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives empty bytes, so it fails the comparisons instead of
    // stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DesktopSeam, TestsRunWithARecorderInPlaceOfTheDesktop)
{
    // Even with no recorder made in this test, one is already current.
    EXPECT_NE(dynamic_cast<DesktopRecorder*>(&ui::Desktop::current()), nullptr);
}

TEST(DesktopSeam, RecorderTakesEverythingThatLeavesTheApp)
{
    ui::Desktop* before = &ui::Desktop::current();
    {
        DesktopRecorder recorder;
        // Print jobs are rendered as a PDF at this path so the test can check the output.
        recorder.printPdfPath = QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("job.pdf"));
        ui::Desktop& desktop = ui::Desktop::current();
        EXPECT_EQ(&desktop, &recorder);
        EXPECT_TRUE(desktop.openURL(QStringLiteral("https://example.org/faq")));
        EXPECT_TRUE(desktop.openFile(QStringLiteral("/home/Documents/a.pdf")));
        EXPECT_FALSE(desktop.saveToPictures("png", QStringLiteral("photo.png")).isEmpty());
        // The print callback paints on the paged device it is given; the job is recorded under its
        // name.
        EXPECT_TRUE(desktop.print(QStringLiteral("notes.txt"), [](QPagedPaintDevice& device) {
            QPainter painter(&device);
            painter.drawText(100, 100, QStringLiteral("page one"));
        }));
        EXPECT_TRUE(desktop.sendMail("Subject: hi\r\n\r\nbody"));
        EXPECT_EQ(recorder.openedURLs, (QStringList{"https://example.org/faq"}));
        EXPECT_EQ(recorder.openedFiles, (QStringList{"/home/Documents/a.pdf"}));
        EXPECT_EQ(recorder.savedPictures.first().first, QStringLiteral("photo.png"));
        EXPECT_EQ(recorder.printJobs, (QStringList{"notes.txt"}));
        EXPECT_TRUE(contentsOf(recorder.printPdfPath).startsWith("%PDF"));
        EXPECT_EQ(recorder.mails.size(), 1);
    }
    EXPECT_EQ(&ui::Desktop::current(), before) << "the recorder puts back what it replaced";
}

TEST(SystemDesktop, MailGoesIntoTheOutboxUnderAFreeName)
{
    ui::SystemDesktop desktop;
    EXPECT_TRUE(desktop.sendMail("first"));
    EXPECT_TRUE(desktop.sendMail("second"));
    // The outbox may hold mails from earlier tests, hence the check for at least two mails and the
    // search by contents.
    const QStringList mails = QDir(ns::Container::outboxPath()).entryList({QStringLiteral("*.eml")}, QDir::Files);
    ASSERT_GE(mails.size(), 2);
    QList<QByteArray> bodies;
    for (const QString& mail : mails)
        bodies.append(contentsOf(QDir(ns::Container::outboxPath()).filePath(mail)));
    EXPECT_TRUE(bodies.contains("first"));
    EXPECT_TRUE(bodies.contains("second"));
}

TEST(FreeNameFile, NeverWritesOverAFile)
{
    const QTemporaryDir pictures(QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("pictures-XXXXXX")));
    const QString folder = pictures.path();
    // Each write under a taken name gets the next free number in brackets before the extension.
    const QString first = ui::FreeNameFile::write(folder, QStringLiteral("photo.png"), "one");
    const QString second = ui::FreeNameFile::write(folder, QStringLiteral("photo.png"), "two");
    const QString third = ui::FreeNameFile::write(folder, QStringLiteral("photo.png"), "three");
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("photo.png"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("photo(1).png"));
    EXPECT_EQ(QFileInfo(third).fileName(), QStringLiteral("photo(2).png"));
    EXPECT_EQ(contentsOf(first), "one");
    EXPECT_EQ(contentsOf(second), "two");
    // Hidden files are listed too, so a leftover temporary file would show in the count.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file is left";
    // A name without an extension gets the number at its end.
    EXPECT_EQ(ui::FreeNameFile::candidate(QStringLiteral("README"), 2), QStringLiteral("README(2)"));
}

TEST(FreeNameFile, FolderThatCannotBeMadeTakesNothing)
{
    const QString blocker = QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("blocker"));
    // A plain file stands where a folder is needed, so no folder can be made beneath it.
    QFile(blocker).open(QIODevice::WriteOnly);
    EXPECT_TRUE(ui::FreeNameFile::write(blocker + QStringLiteral("/sub"), QStringLiteral("a.png"), "x").isEmpty());
    // A write with no file name returns no path either.
    EXPECT_TRUE(ui::FreeNameFile::write(ns::Container::temporaryPath(), QString(), "x").isEmpty());
}

} // namespace
