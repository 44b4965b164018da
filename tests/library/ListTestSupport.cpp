/*
 * Builds the test library on disk and drives the list screen for the list tests. ListFixtures
 * writes files and folders under the app's root, and before each one waits until a new item gets a
 * creation time later than the last entry's (lastCreation), so date order follows the order of
 * making. Pictures are drawn in four coloured quarters and encoded in memory; the video is made
 * with ffmpeg at most once per run. ListScreenTest resets the sort setting and rebuilds the
 * library in SetUp, shows a list in a window through showRoot, taps or really clicks rows, and
 * waits on both thread pools; TearDown closes panels, waits for workers and resets shared state in
 * order. HeldCopy installs a copy hook that stalls a copy early on until it is asked to stop.
 */
#include "ListTestSupport.h"

#include "app/FileManage.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "kit/ORVALoadingView.h"
#include "library/CellForList.h"
#include "library/FolderThumbnails.h"
#include "library/ListViewerHooks.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/FileCopy.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalPanel.h"
#include "support/ChildProcess.h"
#include "support/SpecialFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <iterator>
#include <optional>

namespace ListFixtures {

QString root()
{
    return FileManage::getRootQuilFilePath();
}

// QDir::filePath joins the path onto the root; a path that is already absolute comes back
// unchanged.
QString pathOf(const QString& relative)
{
    return QDir(root()).filePath(relative);
}

namespace {

// The file system's clock is coarse: neighbours made in the same tick share a
// creation time, and the date sort would keep the folder's own order for them.
QDateTime lastCreation;

// std::nullopt when the item's attributes cannot be read.
std::optional<QDateTime> creationOf(const QString& path)
{
    const auto attributes = ns::FileAttributes::ofItemAtPath(path);
    return attributes ? std::optional<QDateTime>(attributes->creationDate) : std::nullopt;
}

// Returns once an item made now gets a creation time, read as the list reads it,
// later than the last entry's.
void waitForALaterCreationTime()
{
    // An invalid lastCreation (after emptyLibrary) means there is no earlier entry to follow, so
    // there is nothing to wait for.
    if (!lastCreation.isValid())
        return;
    // The probe is made one level above the root so it never shows among the library's entries.
    const QString probe = QDir(root()).filePath(QStringLiteral("../creation-probe"));
    for (;;) {
        QFile file(probe);
        // When the probe cannot be made it returns without waiting rather than looping forever.
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.close();
        const std::optional<QDateTime> made = creationOf(probe);
        QFile::remove(probe);
        // For example, with lastCreation at tick T, a probe also made in T is not later, so it is
        // removed and remade until the clock reaches the next tick; an unreadable time also ends
        // the wait.
        if (!made || *made > lastCreation)
            return;
        QThread::yieldCurrentThread();
    }
}

// Keeps the earlier lastCreation when the new item's creation time cannot be read.
void noteCreation(const QString& relative)
{
    if (const std::optional<QDateTime> made = creationOf(pathOf(relative)))
        lastCreation = *made;
}

} // namespace

// QSaveFile writes to a temporary file and commit() renames it into place, so the list never sees
// a half-written file. ASSERT_* inside this void helper only returns from write; the calling test
// goes on.
void write(const QString& relative, const QByteArray& bytes)
{
    waitForALaterCreationTime();
    QSaveFile file(pathOf(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.commit());
    noteCreation(relative);
}

// mkpath also makes any missing parents and succeeds when the folder already exists.
void makeFolder(const QString& relative)
{
    waitForALaterCreationTime();
    ASSERT_TRUE(QDir().mkpath(pathOf(relative)));
    noteCreation(relative);
}

// Resetting lastCreation lets the first write after emptying start without waiting.
void emptyLibrary()
{
    QDir().mkpath(root());
    SpecialFiles::emptyFolder(root());
    lastCreation = QDateTime();
}

// Odd sizes give the remainder to the right and bottom quarters: with a width of 5, red and blue
// cover columns 0 to 1 and green and yellow cover columns 2 to 4.
QImage quarteredPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

// Encodes into memory through a QBuffer; quality 95 matters only to lossy formats, and turn asks
// the writer to store an orientation instead of turning the pixels.
QByteArray encoded(const QImage& image, const char* format,
                   QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.setTransformation(turn);
    writer.write(image);
    return bytes;
}

namespace {

// The clip is encoded once a run: starting ffmpeg for every fixture slows a loaded machine.
std::optional<QByteArray> encodedClip()
{
    // std::nullopt when ffmpeg is not found on PATH.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return std::nullopt;
    // Made outside the root so a half-written clip never shows in the library.
    const QString path = QDir(root()).filePath(QStringLiteral("../clip-making.mp4"));
    const QStringList arguments
        = QStringLiteral("-v error -y -f lavfi -i color=c=red:s=160x120:r=15:d=2 -c:v mpeg4").split(u' ') << path;
    const bool made = ChildProcess::run(ffmpeg, arguments).exitCode == 0;
    QFile file(path);
    // std::nullopt when ffmpeg exits with an error or its output cannot be read; the temporary
    // file is removed either way.
    const std::optional<QByteArray> clip =
        made && file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
    QFile::remove(path);
    return clip;
}

} // namespace

bool makeVideo(const QString& relative)
{
    // A function-local static: encodedClip runs on the first call only, and a failure is kept too,
    // so later calls return false without starting ffmpeg again.
    static const std::optional<QByteArray> clip = encodedClip();
    if (!clip)
        return false;
    write(relative, *clip);
    return true;
}

// Must match the order in which makeLibrary makes the root's shown entries; clip.mp4 is added on
// the same ffmpeg check that encodedClip makes first.
QStringList rootEntriesInCreationOrder()
{
    QStringList names = {QStringLiteral("Projects"), QStringLiteral("notes.txt"), QStringLiteral("Text.md"),
                         QStringLiteral("photo.png"), QStringLiteral("tall.jpg"), QStringLiteral("turned.jpg"),
                         QStringLiteral("scan.tif"), QStringLiteral(".hidden"), QStringLiteral("Empty"),
                         QStringLiteral("archive.zip")};
    if (!QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        names.append(QStringLiteral("clip.mp4"));
    return names;
}

// Each write and makeFolder waits for a later creation time, so the root's entries get strictly
// rising times in this order; .Trash and Inbox are made after archive.zip.
void makeLibrary()
{
    emptyLibrary();
    makeFolder(QStringLiteral("Projects"));
    write(QStringLiteral("Projects/inner.txt"), "inside");
    makeFolder(QStringLiteral("Projects/Deep"));
    write(QStringLiteral("notes.txt"), "Some notes\n");
    write(QStringLiteral("Text.md"), QByteArray(3000, 'x'));
    write(QStringLiteral("photo.png"), encoded(quarteredPicture(120, 60), "png"));
    write(QStringLiteral("tall.jpg"), encoded(quarteredPicture(60, 120), "jpeg"));
    // Stored lying on its side, with the orientation that stands it up as 60 x 120.
    write(QStringLiteral("turned.jpg"), encoded(quarteredPicture(60, 120).transformed(QTransform().rotate(-90)), "jpeg",
                                                QImageIOHandler::TransformationRotate90));
    write(QStringLiteral("scan.tif"), encoded(quarteredPicture(80, 80), "tiff"));
    write(QStringLiteral(".hidden"), "h");
    makeFolder(QStringLiteral("Empty"));
    write(QStringLiteral("archive.zip"), QByteArray(100, 'z'));
    makeFolder(QStringLiteral(".Trash"));
    write(QStringLiteral(".Trash/gone.txt"), "gone");
    makeFolder(QStringLiteral("Inbox"));
    write(QStringLiteral("Inbox/handed.txt"), "handed");
    makeVideo(QStringLiteral("clip.mp4"));
}

} // namespace ListFixtures

// The sort setting is removed before the library is built so every test starts from the default
// order.
void ListScreenTest::SetUp()
{
    ns::UserDefaults::standardUserDefaults().removeObject(QStringLiteral("filesSortMethod"));
    ListFixtures::makeLibrary();
}

// Panels are dismissed and test answers cleared first, then workers are waited on so no job calls
// back into a list that is about to be deleted; the stack goes before the window, and the drain
// runs what the deletions queued before hooks and shared objects are reset.
void ListScreenTest::TearDown()
{
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
        panel->dismissWithClickedButtonIndex(0, false);
    ui::ModalPanel::clearTestAnswers();
    waitForWorkers();
    // data() is null if the controller is already gone, and deleting null does nothing.
    delete navigation.data();
    window.reset();
    ns::MainThread::drain();
    AppHooks::reset();
    ListViewerHooks::setCurrent(nullptr);
    ui::Application::shared().reset();
    StaticObjects::shareCurrentStaticObjects()->setAnimating(false);
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
    ns::UserDefaults::standardUserDefaults().removeObject(QStringLiteral("filesSortMethod"));
}

// An empty folder shows the root. Waiting for workers at the end lets the first passes of
// thumbnails hand back before the test looks at rows.
void ListScreenTest::showRoot(const ui::DeviceProfile& profile, const QString& folder)
{
    ui::DeviceProfile::setCurrent(profile);
    window = std::make_unique<ui::Window>();
    auto* root = new ListViewController;
    root->setFolderPath(folder.isEmpty() ? ListFixtures::root() : ListFixtures::pathOf(folder));
    navigation = new ui::NavigationController(root);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    waitForWorkers();
}

// The list at index 0 of the stack, even after a folder has been pushed; value(0) gives null on an
// empty stack.
ListViewController* ListScreenTest::list() const
{
    return qobject_cast<ListViewController*>(navigation->viewControllers().value(0));
}

ListViewController* ListScreenTest::topList() const
{
    return qobject_cast<ListViewController*>(navigation->topViewController());
}

// Read from arrayOfSearch, so the names are the rows as filtered and sorted, in row order.
QStringList ListScreenTest::rowNames(ListViewController* shown) const
{
    QStringList names;
    for (const DirectoryElementPtr& element : (shown ? shown : list())->arrayOfSearch())
        names.append(element->name);
    return names;
}

// qobject_cast gives null when no cell comes back or the cell is not a CellForList.
CellForList* ListScreenTest::cellAt(int row, ListViewController* shown) const
{
    ListViewController* target = shown ? shown : list();
    return qobject_cast<CellForList*>(target->tableViewCenter()->cellForRowAtIndexPath(ui::IndexPath(row, 0)));
}

// Calls the table delegate method directly, so no hit-testing or mouse event is involved.
void ListScreenTest::tap(int row, ListViewController* shown)
{
    ListViewController* target = shown ? shown : list();
    target->didSelectRowAtIndexPath(*target->tableViewCenter(), ui::IndexPath(row, 0));
}

// Unlike tap, it converts the point to window coordinates (a null view means the window) and sends
// a real mouse click, so it goes through the cell's own handling of clicks.
void ListScreenTest::clickRow(int row, const QPointF& point)
{
    CellForList* cell = cellAt(row);
    ASSERT_NE(cell, nullptr);
    const QPointF inWindow = cell->convertPointToView(point, nullptr);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow.toPoint());
}

// Loops because draining the main thread can queue more work on either pool; it stops only when
// both pools are idle after a drain.
void ListScreenTest::waitForWorkers()
{
    QThreadPool* const pools[] = {QThreadPool::globalInstance(), &FolderThumbnails::pool()};
    const auto busy = [&pools] {
        return std::any_of(std::begin(pools), std::end(pools), [](QThreadPool* pool) { return pool->activeThreadCount() > 0; });
    };
    do {
        for (QThreadPool* pool : pools)
            pool->waitForDone();
        ns::MainThread::drain();
    } while (busy());
}

// Five seconds of scheduled time, enough for the timers these tests wait on.
void ListScreenTest::settle()
{
    ns::Scheduler::advance(5);
}

// Saves the window as a PNG in a screens folder beside the test program and returns the file's
// path.
QString ListScreenTest::grab(const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    window->grab().save(path);
    return path;
}

// Resizing a file opened for writing to 8 MiB writes no bytes. Every hook call with at most 1 MiB
// copied blocks, notes the worker's thread and sets held_.
HeldCopy::HeldCopy(const QString& source)
{
    QFile file(source);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(qint64(8) << 20));
    ns::FileCopy::setPieceCopiedForTesting([this](qint64 copied, const std::stop_token& stop) {
        thread_ = QThread::currentThread();
        held_ = true;
        // Bounded, so that a copy that is never stopped cannot hang the test.
        const QDeadlineTimer bound(20000);
        // Waits in 1 ms steps until more than 1 MiB is copied, the copy's stop is requested, or 20
        // seconds have passed.
        while (copied <= (qint64(1) << 20) && !stop.stop_requested() && !bound.hasExpired())
            QThread::msleep(1);
    });
}

// Removes the hook so later copies in the run are not held.
HeldCopy::~HeldCopy()
{
    ns::FileCopy::setPieceCopiedForTesting(nullptr);
}

// Advances the scheduler one second on each check so timers the copy needs still fire while
// waiting.
bool HeldCopy::waitUntilHeld()
{
    return ns::MainThread::waitUntil([this] {
        ns::Scheduler::advance(1);
        return held_.load();
    });
}

// The copy must be held on a worker, not the main thread, with the loading view shown, before
// termination is posted.
void HeldCopy::quitWhileHeld()
{
    ASSERT_TRUE(waitUntilHeld());
    EXPECT_NE(QThread::currentThread(), thread_.load());
    EXPECT_TRUE(ORVALoadingView::currentLoadingView()) << "Please wait shows while it copies";
    // After the notification, the scheduler and the main thread are run so the app's quitting work
    // happens while the copy is still held.
    ns::NotificationCenter::defaultCenter().postNotificationName(ui::Application::willTerminateNotification);
    ns::Scheduler::advance(5);
    ns::MainThread::drain();
}
