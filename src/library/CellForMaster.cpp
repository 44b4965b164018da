/*
 * Makes a grouped-list row whose background picture follows its data map. setCellValue stores the
 * map and shows the plain background. selectCell flips the map's status entry and picks the top,
 * middle or bottom picture, adding "_select" when the row is selected.
 */
#include "library/CellForMaster.h"

#include <QHash>

namespace {

constexpr qreal backgroundHeight = 51;

} // namespace

CellForMaster::CellForMaster(const QString& reuseIdentifier) : ui::TableViewCell(Style::Default, reuseIdentifier)
{
    imageViewBackground_ = new ui::ImageView(QRectF(0, 0, frame().width(), backgroundHeight));
    addSubview(imageViewBackground_);
    imageViewLogo_ = new ui::ImageView(QRectF(20, 10, 30, 30));
    addSubview(imageViewLogo_);
    labelTitle_ = new ui::Label(QRectF(70, 10, 240, 30));
    addSubview(labelTitle_);
    imageViewRowDetail_ = new ui::ImageView(QRectF(285, 17, 12, 15));
    imageViewRowDetail_->setImage(ui::Image::named(QStringLiteral("icon_row_detail")));
    addSubview(imageViewRowDetail_);
}

void CellForMaster::setCellValue(const QVariantMap& row)
{
    // The plain background is shown here whatever status the map carries.
    imageViewBackground_->setImage(ui::Image::named(QStringLiteral("ios7_cell_bg")));
    imageViewLogo_->setImage(ui::Image::named(row.value(logoKey).toString()));
    labelTitle_->setText(row.value(titleKey).toString());
    dictionaryCellValue_ = row;
}

void CellForMaster::selectCell()
{
    // Any status other than the selected one, including none, counts as unselected, so the first
    // call selects the row.
    const QString status
        = dictionaryCellValue_.value(rowStatusKey).toString() == selectedStatus ? unselectedStatus : selectedStatus;
    dictionaryCellValue_.insert(rowStatusKey, status);
    imageViewBackground_->setImage(imageWithRowStatus(status, dictionaryCellValue_.value(rowPositionKey).toString()));
}

QString CellForMaster::backgroundNameWithRowStatus(const QString& status, const QString& position)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("120426110"), QStringLiteral("bg_tableview_toprow")},
        {QStringLiteral("120426112"), QStringLiteral("bg_tableview_middlerow")},
        {QStringLiteral("120426111"), QStringLiteral("bg_tableview_bottomrow")},
    };
    const QString name = names.value(position);
    // An unknown position gives an empty name with no suffix, and the caller then sets an empty
    // image. For example, position "120426112" when selected gives
    // "bg_tableview_middlerow_select".
    if (name.isEmpty() || status != selectedStatus)
        return name;
    return name + QStringLiteral("_select");
}

ui::Image CellForMaster::imageWithRowStatus(const QString& status, const QString& position)
{
    const QString name = backgroundNameWithRowStatus(status, position);
    return name.isEmpty() ? ui::Image() : ui::Image::named(name);
}
