#pragma once

#include "editor/AURosetteItem.h"
#include "editor/TouchableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerView.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QList>
#include <QPointer>

// A round pop-out menu the user can drag about: a wheel button in the middle and, per
// item, a leaf and an icon that fan out clockwise from the lower side when the wheel is
// tapped, and fold back when it is tapped again. While it is open a tap inside an item's
// sector (a triangle from the centre) sends the item's action.
class AURosetteView : public TouchableView, public ui::GestureRecognizerDelegate {
    Q_OBJECT
public:
    static constexpr qreal side = 150;
    static constexpr qreal wheelSide = 30;
    static constexpr qreal stepDegrees = 53;
    static constexpr qreal iconRadius = 63.05;
    static constexpr qreal sectorRadius = 105;
    static constexpr qreal foldedLeafScale = 0.15;
    static constexpr qreal foldedIconScale = 0.01;
    static constexpr qreal iconOpacity = 0.6;
    static constexpr double hideDelay = 0.7;

    explicit AURosetteView(const QList<AURosetteItem>& items);

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated);
    void toggleWithAnimation(bool animated);
    void wheelButtonAction(ui::Control* sender);
    // Builds the leaf and icon layers afresh, folded.
    void setImages();

    ui::Button* wheelButton() const { return wheelButton_; }
    ui::TapGestureRecognizer* tapRecognizer() const { return tapRecognizer_; }
    QList<ui::Layer*> leafLayers() const { return leafLayers_; }
    QList<ui::Layer*> iconLayers() const { return iconLayers_; }
    // The angle in degrees at which item i fans out.
    static qreal expandedAngle(int index) { return 106 + stepDegrees * index; }

    bool gestureRecognizerShouldReceiveTouch(ui::TapGestureRecognizer& recognizer, const ui::Touch& touch) override;

protected:
    void layoutSubviews() override;

private:
    QPointF centre() const;
    void expand();
    void fold();
    void tapAction(ui::TapGestureRecognizer& recognizer);
    bool sectorContains(int index, const QPointF& point) const;
    void hideRosetteView();

    QList<AURosetteItem> items_;
    bool on_ = false;
    QPointer<ui::TapGestureRecognizer> tapRecognizer_;
    QPointer<ui::LayerView> layerView_;
    QList<ui::Layer*> leafLayers_;
    QList<ui::Layer*> iconLayers_;
    QPointer<ui::Button> wheelButton_;
};
