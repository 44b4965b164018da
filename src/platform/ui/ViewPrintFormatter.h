#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>

class QPagedPaintDevice;
class QPainter;


namespace ui {

class Printable;
class View;

// Lays a printable view's content out on the pages of a print job: from the start
// page on (the pages before it stay blank), within the page's printable area and at
// most the maximum content size (in points; 0: no limit). The view owns its formatter.
class ViewPrintFormatter : public QObject {
    Q_OBJECT
public:
    ViewPrintFormatter(View* view, const Printable* printable);

    View* view() const;
    int startPage() const { return startPage_; }
    void setStartPage(int page) { startPage_ = qMax(0, page); }
    qreal maximumContentWidth() const { return maximumContentWidth_; }
    void setMaximumContentWidth(qreal width) { maximumContentWidth_ = qMax<qreal>(0, width); }
    qreal maximumContentHeight() const { return maximumContentHeight_; }
    void setMaximumContentHeight(qreal height) { maximumContentHeight_ = qMax<qreal>(0, height); }

    // Draws the job's pages; the number of pages with content.
    int drawPages(QPagedPaintDevice& device) const;

    // Makes the painter, active on the device, measure in points; the page's printable
    // area in those points.
    static QRectF measureInPoints(QPainter& painter, const QPagedPaintDevice& device);

private:
    QPointer<View> view_;
    const Printable* printable_;
    int startPage_ = 0;
    qreal maximumContentWidth_ = 0;
    qreal maximumContentHeight_ = 0;
};

} // namespace ui
