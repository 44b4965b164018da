#pragma once

#include "platform/ui/View.h"

#include <QList>

namespace ui {

class Layer;

// A view that shows layers, back to front, over its background and takes no touches,
// so that they reach what lies beneath.
class LayerView : public View {
    Q_OBJECT
public:
    explicit LayerView(const QRectF& frame = QRectF());

    // On top of the others; the view owns it.
    void addSublayer(Layer* layer);
    QList<Layer*> sublayers() const { return sublayers_; }
    // Removes and deletes every layer.
    void removeAllSublayers();

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    QList<Layer*> sublayers_;
};

} // namespace ui
