/*
 * Turns the settings row into the data-statistics row. The title is moved and a detail label is
 * added, both placed by device, and setCellValue fills the detail from the row's detail key.
 */
#include "library/CellForDataSS.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"

namespace {

constexpr qreal detailFontSize = 14;

} // namespace

CellForDataSS::CellForDataSS(const QString& reuseIdentifier) : SettingsTableViewCell(reuseIdentifier)
{
    const bool tablet = !ui::DeviceProfile::current().isPhone();
    // On a phone the title starts 5 points above the row's top, which leaves room for the detail
    // at y 25.
    labelTitle()->setFrame(tablet ? QRectF(64, 5, 240, 30) : QRectF(64, -5, 240, 30));
    labelDetail_ = new ui::Label(tablet ? QRectF(64, 35, 480, 30) : QRectF(64, 25, 240, 30));
    labelDetail_->setBackgroundColor(Qt::transparent);
    labelDetail_->setFont(ui::FontRegistry::systemFont(detailFontSize));
    labelDetail_->setTextColor(Qt::black);
    addSubview(labelDetail_);
    removeRowDetail();
}

void CellForDataSS::setCellValue(const QVariantMap& row)
{
    SettingsTableViewCell::setCellValue(row);
    labelDetail_->setText(row.value(detailKey).toString());
}
