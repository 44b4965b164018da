#pragma once

#include "platform/ui/View.h"

// A small white ring with an arrow head, turning once every 1.2 seconds while it animates.
class V_animateIndicator : public ui::View {
    Q_OBJECT
public:
    explicit V_animateIndicator(const QRectF& frame = QRectF());

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    // The ring and its arrow head in the 20 x 20 point square, filled even-odd.
    static QPainterPath arrowRingPath();

protected:
    void draw(QPainter& painter, const QRectF& rect) override;
};
