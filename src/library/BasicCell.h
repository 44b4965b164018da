#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

// A 50-point file-list row of fixed geometry: a check box at the left, a logo, a bold
// title and a grey detail line, and an arrow at the right. The left 70 points are a
// control of their own, so that a tap there ticks the entry and the rest of the row
// opens it. The open row shows a light mark behind its content.
class BasicCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static constexpr qint64 backgroundTag = 1207020;
    static constexpr qreal rowHeight = 50;
    static constexpr qreal checkboxAreaWidth = 70;

    BasicCell(Style style, const QString& reuseIdentifier);

    ui::ImageView* imageViewBackground() const { return imageViewBackground_; }
    ui::ImageView* imageViewCheckbox() const { return imageViewCheckbox_; }
    ui::ImageView* imageViewLogo() const { return imageViewLogo_; }
    ui::Label* labelTitle() const { return labelTitle_; }
    ui::Label* labelDetailTitle() const { return labelDetailTitle_; }
    ui::Control* controlClickableForCheckbox() const { return controlClickableForCheckbox_; }

    virtual void setCellValue() {}
    virtual void select(ui::Control* /*sender*/) {}
    // The open row's mark on and off.
    void selectCell();
    void unselctCell();

    // A new image view of the row's arrow.
    static ui::ImageView* newArrowView();

private:
    QPointer<ui::ImageView> imageViewBackground_;
    QPointer<ui::ImageView> imageViewCheckbox_;
    QPointer<ui::ImageView> imageViewLogo_;
    QPointer<ui::Label> labelTitle_;
    QPointer<ui::Label> labelDetailTitle_;
    QPointer<ui::Control> controlClickableForCheckbox_;
};
