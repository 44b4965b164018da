#pragma once

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace ui {

// Content that can print itself across pages, as a view's print formatter asks it to.
class Printable {
public:
    virtual ~Printable() = default;

    // Draws the content into `area` of each page with the painter, which is active on
    // the device and measures in points (1/72 inch); newPage() on the device between
    // pages. Answers the number of pages drawn, 0 when there is nothing to print.
    virtual int printPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& area) const = 0;
};

} // namespace ui
