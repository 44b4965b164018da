#pragma once

#include "platform/ui/View.h"

#include <QHash>
#include <QImage>

#include <memory>

namespace ns {
class Animator;
}

namespace ui {

class PickerViewDataSource;
class PickerViewDelegate;

// A wheel of rows in one column: the selected row rests in the middle band, the others
// shrink and fade towards the top and bottom edges. The mouse wheel turns it a row a
// notch, a drag turns it with the pointer, and a click on a row turns that row into the
// band; the delegate hears of the row the wheel comes to rest on. Choosing a row from
// code tells nobody. Turning runs on the scheduler's clock.
class PickerView : public View {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 32;
    static constexpr qreal defaultHeight = 216;
    static constexpr double settleDuration = 0.25;

    explicit PickerView(const QRectF& frame = QRectF());
    ~PickerView() override;

    PickerViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(PickerViewDataSource* source);  // not owned
    PickerViewDelegate* delegate() const { return delegate_; }
    void setDelegate(PickerViewDelegate* delegate) { delegate_ = delegate; }  // not owned

    int numberOfRows() const { return rows_; }
    // The row in the band, or -1 when there are no rows.
    int selectedRow() const;
    void selectRow(int row, bool animated);
    // Asks the data source again; the selection stays where it can.
    void reloadAllComponents();

    // The row drawn at a point of the view's bounds, or -1.
    int rowAtPoint(const QPointF& point) const;
    // The rows' place: the fractional row now in the middle of the band.
    double position() const { return position_; }

protected:
    void draw(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int clampedRow(int row) const;
    void turnTo(int row, bool animated, bool tellsDelegate);
    void stopTurning();
    void setPosition(double position);
    QRectF band() const;
    QString titleFor(int row) const;
    // The delegate's view for the row, drawn once into a picture; null without one.
    QImage pictureFor(int row, qreal scale);

    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    int rows_ = 0;
    int selected_ = 0;
    double position_ = 0;
    std::shared_ptr<ns::Animator> turning_;
    qreal pressY_ = 0;
    double pressPosition_ = 0;
    bool pressed_ = false;
    bool dragged_ = false;
    int wheelDelta_ = 0;
    QHash<int, QImage> rowPictures_;
};

} // namespace ui
