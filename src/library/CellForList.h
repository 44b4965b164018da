#pragma once

#include "app/DirectoryElement.h"
#include "library/BasicCell.h"

#include <QPointer>

// The row of one library entry: its tick, its icon or thumbnail (with a play badge on a
// video's), its name, and its date with its size or item count.
class CellForList : public BasicCell {
    Q_OBJECT
public:
    static constexpr char reuseIdentifier[] = "CellForFile";
    static constexpr qint64 playIconTag = 2013112612;
    static constexpr qreal playIconSide = 17;

    CellForList();

    DirectoryElementPtr element() const { return element_; }
    void setElement(const DirectoryElementPtr& element) { element_ = element; }
    ui::ImageView* playIcon() const { return playIcon_; }

    void setCellValue() override;
    // Flips the entry's tick.
    void select(ui::Control* sender) override;

    // The entry's thumbnail in the logo, with the badge for a video; nothing without one.
    void showThumbnail();

    static QString checkboxImageName(bool selected);
    static QString detailText(const DirectoryElement& element);

private:
    void showLogo();
    void addPlayIcon();

    DirectoryElementPtr element_;
    QPointer<ui::ImageView> playIcon_;
};
