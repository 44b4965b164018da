/*
 * Owns layers in sublayers_ and asks for a repaint whenever any of them emits changed(). draw()
 * paints the layers in the order they were added, so later ones cover earlier ones.
 */
#include "platform/ui/LayerView.h"

#include "platform/ui/Layer.h"

namespace ui {

LayerView::LayerView(const QRectF& frame) : View(frame)
{
    setUserInteractionEnabled(false);
}

void LayerView::addSublayer(Layer* layer)
{
    // With the view as parent, destroying the view deletes its layers as well.
    layer->setParent(this);
    sublayers_.append(layer);
    connect(layer, &Layer::changed, this, [this] { update(); });
    update();
}

void LayerView::removeAllSublayers()
{
    // Deleting the layers also ends their connections to this view.
    qDeleteAll(sublayers_);
    sublayers_.clear();
    update();
}

void LayerView::draw(QPainter& painter, const QRectF&)
{
    for (const Layer* layer : std::as_const(sublayers_))
        layer->draw(painter);
}

} // namespace ui
