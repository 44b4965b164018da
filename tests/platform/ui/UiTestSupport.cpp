/*
 * Helpers shared by the UI tests. TouchView records in one static pointer the last view of its
 * kind that was pressed. RecordingController appends "name:event" to a list owned by the caller.
 * The window and mouse helpers send real QTest mouse events to a shown window's handle, and
 * largestDifference compares pictures channel by channel.
 */
#include "UiTestSupport.h"

#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// Starts null and is overwritten by each press on any TouchView; nothing here clears it.
TouchView* TouchView::lastTouched = nullptr;

void TouchView::mousePressEvent(QMouseEvent* event)
{
    lastTouched = this;
    // Accepting the press stops Qt from passing it on to the parent widget.
    event->accept();
}

// The log is not owned: it must outlive the controller, since every callback appends to it.
RecordingController::RecordingController(QString name, QStringList* log, QObject* parent)
    : ui::ViewController(parent), name_(std::move(name)), log_(log)
{
}

void RecordingController::viewDidLoad()
{
    log_->append(name_ + QStringLiteral(":load"));
}

void RecordingController::viewWillAppear(bool)
{
    log_->append(name_ + QStringLiteral(":willAppear"));
}

void RecordingController::viewDidAppear(bool)
{
    log_->append(name_ + QStringLiteral(":didAppear"));
}

void RecordingController::viewWillDisappear(bool)
{
    log_->append(name_ + QStringLiteral(":willDisappear"));
}

void RecordingController::viewDidDisappear(bool)
{
    log_->append(name_ + QStringLiteral(":didDisappear"));
}

std::unique_ptr<ui::Window> shownWindow()
{
    auto window = std::make_unique<ui::Window>();
    // Made key and visible before it is returned, so events sent to its handle are delivered at
    // once.
    window->makeKeyAndVisible();
    return window;
}

void clickWindow(ui::Window& window, const QPointF& point)
{
    // toPoint rounds to whole pixels, so a point such as (10.6, 4.2) clicks at (11, 4).
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point.toPoint());
}

void pressWindow(ui::Window& window, const QPointF& point)
{
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, point.toPoint());
}

void releaseWindow(ui::Window& window, const QPointF& point)
{
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, point.toPoint());
}

// Walks over the first picture's size and compares red, green and blue but not alpha. For example,
// (255, 0, 0) against (250, 3, 0) gives 5.
int largestDifference(const QImage& one, const QImage& other)
{
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return largest;
}
