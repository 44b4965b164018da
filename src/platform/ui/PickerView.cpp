/*
 * Shows a one-column wheel of rows and turns it by mouse wheel, drag, click or code. Two values
 * are kept apart: selected_ is the chosen row, and position_ is the fractional row drawn in the
 * middle, which moves freely while dragging and animating. turnTo changes selected_ at once, eases
 * position_ onto it through the animator held in turning_, and tells the delegate only for user
 * input. The data source gives the row count and the delegate gives titles or views; views are
 * drawn once into rowPictures_, which only reloadAllComponents empties. stopTurning cancels a
 * running settle before any reload, press or new turn.
 */
#include "platform/ui/PickerView.h"

#include "platform/foundation/Animator.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/TimingCurve.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>

namespace ui {

namespace {

// Units of angleDelta in one wheel notch; wheelDelta_ keeps whatever is left over between events.
constexpr int wheelNotch = 120;
// The pointer must move more than this many pixels up or down before a press counts as a drag;
// below it the release is a click.
constexpr qreal dragThreshold = 4;
constexpr qreal bandLineWidth = 0.5;
const QColor bandLine(200, 199, 204);
const QColor selectedText(0, 0, 0);
const QColor otherText(128, 128, 128);

} // namespace

// A null frame becomes a 320-wide, defaultHeight-tall frame at the origin.
PickerView::PickerView(const QRectF& frame)
    : View(frame.isNull() ? QRectF(0, 0, 320, defaultHeight) : frame)
{
    setBackgroundColor(Qt::white);
}

PickerView::~PickerView()
{
    // A running settle is stopped so that it does not outlive the view.
    stopTurning();
}

void PickerView::setDataSource(PickerViewDataSource* source)
{
    dataSource_ = source;
    reloadAllComponents();
}

void PickerView::reloadAllComponents()
{
    // The settle is cancelled first because its target row may no longer exist, and the cached
    // pictures are dropped so the delegate is asked again. A negative count becomes 0. The
    // selection is clamped: row 7 with 5 rows left becomes 4; with no rows it becomes 0, though
    // selectedRow then answers -1.
    stopTurning();
    rowPictures_.clear();
    rows_ = dataSource_ ? qMax(0, dataSource_->numberOfRows(*this)) : 0;
    selected_ = clampedRow(selected_);
    setPosition(selected_);
}

int PickerView::selectedRow() const
{
    return rows_ > 0 ? selected_ : -1;
}

int PickerView::clampedRow(int row) const
{
    // With no rows the upper bound is 0, so every row clamps to 0.
    return qBound(0, row, qMax(0, rows_ - 1));
}

void PickerView::selectRow(int row, bool animated)
{
    // Selections made in code never tell the delegate; only user input does.
    turnTo(row, animated, false);
}

void PickerView::stopTurning()
{
    if (turning_) {
        // turning_ is emptied before stop is called, so nothing that runs during the stop finds
        // the old animator still set.
        const std::shared_ptr<ns::Animator> running = std::move(turning_);
        running->stop();
    }
}

void PickerView::setPosition(double position)
{
    position_ = position;
    update();
}

void PickerView::turnTo(int row, bool animated, bool tellsDelegate)
{
    stopTurning();
    if (rows_ == 0)
        return;
    // selected_ changes before any animation, so selectedRow already answers the new row while the
    // wheel is still turning.
    selected_ = clampedRow(row);
    const int target = selected_;
    auto rest = [this, target, tellsDelegate] {
        setPosition(target);
        if (tellsDelegate && delegate_)
            delegate_->didSelectRow(*this, target);
    };
    // With no animation asked for, or with the wheel already resting on the target, the rest step
    // runs now, still telling the delegate when asked.
    if (!animated || position_ == target) {
        rest();
        return;
    }
    const double from = position_;
    // Both callbacks hold a guarded pointer, so a view deleted during the turn is left alone.
    const QPointer<PickerView> self(this);
    const TimingCurve curve(TimingCurve::Kind::EaseOut);
    // The position eases from where it is now to the target over settleDuration: from 2.3 to 5 it
    // passes through 2.3 + 2.7 × curve(progress).
    turning_ = ns::Animator::start(0, settleDuration, [self, from, target, curve](double progress) {
        if (self)
            self->setPosition(from + (target - from) * curve.valueAt(progress));
    }, [self, rest](bool finished) {
        // Only a settle that ran to its end clears turning_, lands on the row and tells the
        // delegate; a stopped one leaves the position where it was, for the next turn to take
        // over.
        if (self && finished) {
            self->turning_.reset();
            rest();
        }
    });
}

QRectF PickerView::band() const
{
    const QRectF area = bounds();
    // One rowHeight tall, centred vertically in the bounds.
    return QRectF(area.left(), area.center().y() - rowHeight / 2, area.width(), rowHeight);
}

int PickerView::rowAtPoint(const QPointF& point) const
{
    if (rows_ == 0 || !bounds().contains(point))
        return -1;
    // The position plus the distance from the middle in rows, rounded. With position 3 and
    // rowHeight 32, a point 40 below the middle gives 3 + 1.25, row 4. draw places row centres by
    // the same formula and squeezes only their height, so the result matches what is drawn.
    const int row = int(std::lround(position_ + (point.y() - bounds().center().y()) / rowHeight));
    return row >= 0 && row < rows_ ? row : -1;
}

QString PickerView::titleFor(int row) const
{
    // The delegate takes a non-const picker, so the const view is cast for the call.
    return delegate_ ? delegate_->titleForRow(const_cast<PickerView&>(*this), row) : QString();
}

QImage PickerView::pictureFor(int row, qreal scale)
{
    // A cached null picture counts as well, so a row without a view asks the delegate only once
    // per reload.
    const auto kept = rowPictures_.constFind(row);
    if (kept != rowPictures_.constEnd())
        return *kept;
    // The picker owns the returned view and deletes it when this call returns; only its picture is
    // kept.
    const std::unique_ptr<View> view(delegate_ ? delegate_->viewForRow(*this, row) : nullptr);
    QImage picture;
    if (view && !view->frame().isEmpty()) {
        // The picture is sized in device pixels and tagged with the ratio, so that it draws at the
        // view's logical size.
        picture = QImage((view->frame().size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        view->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    rowPictures_.insert(row, picture);
    return picture;
}

// Rows keep their places; only their height and colour follow the wheel's curve, so
// that a click lands on the row drawn under it.
void PickerView::draw(QPainter& painter, const QRectF& rect)
{
    const qreal middle = rect.center().y();
    const qreal radius = rect.height() / 2;
    const QFont font = FontRegistry::systemFont(21);
    // Only rows whose centres lie within half the height of the middle are drawn, plus one more at
    // each end. With position 5 and height 216 the radius is 108, or 3.375 rows: first is
    // floor(1.625) - 1 = 0, last is ceil(8.375) + 1 = 10, then capped at the last row.
    const int first = qMax(0, int(std::floor(position_ - radius / rowHeight)) - 1);
    const int last = qMin(rows_ - 1, int(std::ceil(position_ + radius / rowHeight)) + 1);
    for (int row = first; row <= last; ++row) {
        const qreal centre = middle + (row - position_) * rowHeight;
        // 0 for a row centred in the middle, 1 at the top or bottom edge and beyond.
        const qreal away = qMin<qreal>(1, qAbs(centre - middle) / radius);
        // The cosine of at most 0.9 of a right angle, so even a row at the edge keeps about 16% of
        // its height.
        const qreal squeeze = std::cos(away * M_PI / 2 * 0.9);
        // Only a row whose centre lies within half a row of the middle gets the selected text
        // colour.
        const bool inBand = qAbs(centre - middle) < rowHeight / 2;
        painter.save();
        painter.translate(rect.center().x(), centre);
        painter.scale(1, squeeze);
        // Opacity falls from 1 in the middle to 0.35 at the edges.
        painter.setOpacity(1 - 0.65 * away);
        const QImage picture = pictureFor(row, painter.device()->devicePixelRatioF());
        if (!picture.isNull()) {
            const QSizeF size = picture.deviceIndependentSize();
            painter.drawImage(QPointF(-size.width() / 2, -size.height() / 2), picture);
        } else {
            painter.setFont(font);
            painter.setPen(inBand ? selectedText : otherText);
            painter.drawText(QRectF(-rect.width() / 2 + 8, -rowHeight / 2, rect.width() - 16, rowHeight),
                             Qt::AlignCenter,
                             painter.fontMetrics().elidedText(titleFor(row), Qt::ElideRight, int(rect.width() - 16)));
        }
        painter.restore();
    }
    // The band lines are drawn after the rows, so they stay on top.
    const QRectF middleBand = band();
    painter.setPen(QPen(bandLine, bandLineWidth));
    painter.drawLine(QLineF(middleBand.topLeft(), middleBand.topRight()));
    painter.drawLine(QLineF(middleBand.bottomLeft(), middleBand.bottomRight()));
}

void PickerView::mousePressEvent(QMouseEvent* event)
{
    // Every press is accepted, even an ignored one, so none reaches the views beneath.
    event->accept();
    if (event->button() != Qt::LeftButton || rows_ == 0)
        return;
    // A press stops any settle and keeps the position it found, which a drag then moves from.
    stopTurning();
    pressed_ = true;
    dragged_ = false;
    pressY_ = event->position().y();
    pressPosition_ = position_;
}

void PickerView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!pressed_)
        return;
    const qreal moved = event->position().y() - pressY_;
    // Once past the threshold a press stays a drag, even if the pointer comes back.
    dragged_ = dragged_ || qAbs(moved) > dragThreshold;
    if (dragged_)
        setPosition(qBound<double>(-0.5, pressPosition_ - moved / rowHeight, rows_ - 0.5));
}

void PickerView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!pressed_ || event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    if (dragged_) {
        // A drag settles on the nearest row and tells the delegate; -0.5 rounds to -1, which
        // turnTo clamps to row 0.
        turnTo(int(std::lround(position_)), true, true);
        return;
    }
    // A click on another row turns to it; a click on the selected row, or off every row, only puts
    // the position back on the selected row, telling nobody.
    const int row = rowAtPoint(event->position());
    if (row >= 0 && row != selected_)
        turnTo(row, true, true);
    else
        setPosition(selected_);
}

void PickerView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (rows_ == 0)
        return;
    // Fine-grained wheels send parts of a notch; a row turns once a whole notch is in.
    wheelDelta_ += event->angleDelta().y();
    // Integer division truncates towards zero, so the remainder keeps its sign: 250 gives 2
    // notches with 10 left, -130 gives -1 with -10 left.
    const int notches = wheelDelta_ / wheelNotch;
    wheelDelta_ -= notches * wheelNotch;
    if (notches != 0)
        turnTo(selected_ - notches, true, true);
}

} // namespace ui
