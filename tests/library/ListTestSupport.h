#pragma once

#include "library/ListViewController.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

// A small library in the Documents folder, made afresh for each test: folders, text
// files, pictures (one stored turned, with an EXIF orientation), a TIFF, a short video
// made with ffmpeg when it is installed, a hidden file, ".Trash" and "Inbox". The
// entries are made one after the other, each with a creation time later than the one before.
namespace ListFixtures {

QString root();
QString pathOf(const QString& relative);
void write(const QString& relative, const QByteArray& bytes);
void makeFolder(const QString& relative);
void emptyLibrary();
void makeLibrary();
// A 2-second clip, red, of 160 x 120; false when ffmpeg is missing or fails.
bool makeVideo(const QString& relative);
// The order in which makeLibrary makes the entries of the root that the list shows.
QStringList rootEntriesInCreationOrder();
QImage quarteredPicture(int width, int height);

} // namespace ListFixtures

// Holds a file copy on its worker in its first piece until the copy is asked to stop, as
// a slow disk keeps a copy going, and notes the thread it runs on. The source is made
// sparse, of several pieces, so that no disk is used.
class HeldCopy {
public:
    explicit HeldCopy(const QString& source);
    ~HeldCopy();
    HeldCopy(const HeldCopy&) = delete;
    HeldCopy& operator=(const HeldCopy&) = delete;

    // Runs the main thread's events (and the scheduler) until the copy is held, expects it
    // on another thread behind "Please wait", and quits the app as SIGTERM does.
    void quitWhileHeld();

private:
    bool waitUntilHeld();

    std::atomic<bool> held_{false};
    std::atomic<QThread*> thread_{nullptr};
};

// The library's list on screen (offscreen) for a phone unless a test shows a tablet:
// the list at the root of its own navigation stack in a shown window.
class ListScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The list of the folder (relative to the root; empty: the root) at the root of the stack.
    void showRoot(const ui::DeviceProfile& profile, const QString& folder = QString());
    ListViewController* list() const;
    ListViewController* topList() const;
    PullToRefreshTableView* table() const { return list()->tableViewCenter(); }
    QStringList rowNames(ListViewController* shown = nullptr) const;
    CellForList* cellAt(int row, ListViewController* shown = nullptr) const;
    void tap(int row, ListViewController* shown = nullptr);
    // A real click at a point of the row (in the row's own coordinates).
    void clickRow(int row, const QPointF& point);
    // Runs the main thread until every pass of thumbnails has handed back.
    void waitForWorkers();
    static void settle();
    QString grab(const QString& name);

    std::unique_ptr<ui::Window> window;
    QPointer<ui::NavigationController> navigation;
};
