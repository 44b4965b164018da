#pragma once

#include "library/SettingsTableViewCell.h"

// The data-statistics row: the title above the detail line (the count and the size),
// without the row-detail picture.
class CellForDataSS : public SettingsTableViewCell {
    Q_OBJECT
public:
    explicit CellForDataSS(const QString& reuseIdentifier);

    ui::Label* labelDetail() const { return labelDetail_; }

    void setCellValue(const QVariantMap& row) override;

private:
    ui::Label* labelDetail_;
};
