#pragma once

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QPointF>
#include <QStringList>

#include <memory>

// A view that takes the mouse presses that reach it and remembers the last one.
class TouchView : public ui::View {
public:
    using ui::View::View;

    static TouchView* lastTouched;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A controller that writes its life-cycle callbacks into a shared log as "name:event".
class RecordingController : public ui::ViewController {
public:
    RecordingController(QString name, QStringList* log, QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    QString name_;
    QStringList* log_;
};

// A shown window of the current device's size.
std::unique_ptr<ui::Window> shownWindow();

// A real click, delivered through the window system to whatever lies under the point.
void clickWindow(ui::Window& window, const QPointF& point);
void pressWindow(ui::Window& window, const QPointF& point);
void releaseWindow(ui::Window& window, const QPointF& point);

// The largest difference of one colour channel between two pictures of one size.
int largestDifference(const QImage& one, const QImage& other);
