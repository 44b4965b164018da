#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QPointer>

// A row of the panel's picture column: the picture's thumbnail.
class ThemePickerCell : public ui::View {
    Q_OBJECT
public:
    static constexpr qreal width = 250;
    static constexpr qreal height = 40;

    static ThemePickerCell* sharedThemePikerCell();

    ui::ImageView* themeImageView() const { return themeImageView_; }

private:
    ThemePickerCell();

    QPointer<ui::ImageView> themeImageView_;
};
