#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

// A row of the panel's font, size and colour columns: one centred line of text.
class FontPickerCell : public ui::View {
    Q_OBJECT
public:
    static FontPickerCell* shareFontPickerCellWithFrame(const QRectF& frame);

    ui::Label* titleLabel() const { return titleLabel_; }

private:
    explicit FontPickerCell(const QRectF& frame);

    QPointer<ui::Label> titleLabel_;
};
