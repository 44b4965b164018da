#pragma once

#include "app/DirectoryElement.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

// A row of the move picker: an entry's logo, its name and its detail line over the
// row's background, which turns blue while the row is the picked one. Taller on a
// tablet, whose picker is a wider sheet.
class CellForMove : public ui::TableViewCell {
    Q_OBJECT
public:
    static constexpr char reuseIdentifier[] = "CellForMove";
    static constexpr qreal phoneRowHeight = 60;
    static constexpr qreal tabletRowHeight = 90;

    explicit CellForMove(const QString& identifier = QString::fromLatin1(reuseIdentifier));

    // The device's row height.
    static qreal rowHeight();

    ui::ImageView* imageViewBackground() const { return imageViewBackground_; }
    ui::ImageView* imageViewLogo() const { return imageViewLogo_; }
    ui::Label* labelTitle() const { return labelTitle_; }
    ui::Label* labelDetailTitle() const { return labelDetailTitle_; }

    void setCellValue(const DirectoryElement& element);
    void addBlueBackgroundForCell();
    void removeBlueBackgroundForCell();

private:
    QPointer<ui::ImageView> imageViewBackground_;
    QPointer<ui::ImageView> imageViewLogo_;
    QPointer<ui::Label> labelTitle_;
    QPointer<ui::Label> labelDetailTitle_;
};
