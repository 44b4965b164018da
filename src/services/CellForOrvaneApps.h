#pragma once

#include "platform/ui/TableViewCell.h"

#include <QJsonObject>

namespace ui {
class Image;
class ImageView;
class Label;
} // namespace ui

// A row of the maker's apps page: background picture, logo, title and up to four lines
// of description, all over a clear background.
class CellForOrvaneApps : public ui::TableViewCell {
public:
    explicit CellForOrvaneApps(const QString& reuseIdentifier);

    // An app's object of the list, or an empty object for the empty last row.
    void configureCellValues(const QJsonObject& values, const ui::Image& logo);

    ui::ImageView* imageViewLogo() const { return imageViewLogo_; }
    ui::Label* labelTitle() const { return labelTitle_; }
    ui::Label* labelDetailsTitle() const { return labelDetailsTitle_; }

private:
    template<typename T> T* addClearSubview(const QRectF& frame);

    ui::ImageView* imageViewBackground_;
    ui::ImageView* imageViewLogo_;
    ui::Label* labelTitle_;
    ui::Label* labelDetailsTitle_;
    ui::ImageView* imageViewRowDetail_;
    QJsonObject dicOfCellValues_;
};
