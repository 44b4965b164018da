#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/LayerTransform.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;

namespace ui {

// A picture drawn inside a view without being a view of its own, as the platform's
// layers are: its anchor point (a fraction of its size) sits at its position in the
// view, and its transform and opacity apply about that point. Its explicit animations
// run on the scheduler's clock (virtual time in tests); each has a key, and an animation
// added under a key replaces the one under it. Later animations show over earlier ones.
// The model values never change by an animation; the presentation values are what the
// screen shows. Main thread only.
class Layer : public QObject {
    Q_OBJECT
public:
    explicit Layer(const Image& contents, QObject* parent = nullptr);
    ~Layer() override;

    Image contents() const { return contents_; }
    QSizeF size() const { return size_; }  // the picture's own size at first
    void setSize(const QSizeF& size);
    QPointF position() const { return position_; }
    void setPosition(const QPointF& position);
    QPointF anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(const QPointF& anchorPoint);
    LayerTransform transform() const { return transform_; }
    void setTransform(const LayerTransform& transform);
    qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);

    void addAnimation(const LayerAnimation& animation, const QString& key);
    void removeAllAnimations();
    QStringList animationKeys() const;

    LayerTransform presentationTransform() const;
    QPointF presentationPosition() const;

    void draw(QPainter& painter) const;

signals:
    // The layer shows something new.
    void changed();

private:
    struct Running;

    LayerTransform transformBelow(qsizetype index) const;
    QPointF positionBelow(qsizetype index) const;
    void begin(Running& running, qsizetype index);
    void finish(const Running* running);

    Image contents_;
    QSizeF size_;
    QPointF position_;
    QPointF anchorPoint_{0.5, 0.5};
    LayerTransform transform_;
    qreal opacity_ = 1;
    QList<std::shared_ptr<Running>> animations_;
};

} // namespace ui
