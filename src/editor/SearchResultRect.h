#pragma once

#include <QRectF>

namespace ui {
class View;
}

// A match's rectangle in the text view's content, kept whole and as four floats.
// Nothing draws match rectangles yet.
class SearchResultRect {
public:
    explicit SearchResultRect(const QRectF& rect);

    QRectF resultRect() const { return resultRect_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float heigth() const { return heigth_; }

    // Whether the rectangle's top lies inside the screenful (568 points on a phone, 768
    // on a tablet) below the scrolling view's content offset, its bounds' origin.
    bool inVisiableRect(const ui::View& scrollView) const;

private:
    QRectF resultRect_;
    float x_;
    float y_;
    float width_;
    float heigth_;
};
