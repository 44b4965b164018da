/*
 * Builds a fixed set of clear subviews in the content view, with some sizes and positions chosen
 * by whether the device is a phone, and fills them from an app's JSON object. An empty object
 * gives no background image, so that row draws no card. It still sets the given logo and empty
 * title and description.
 */
#include "services/CellForOrvaneApps.h"

#include "app/DeviceResolutions.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QFont>

CellForOrvaneApps::CellForOrvaneApps(const QString& reuseIdentifier)
    : ui::TableViewCell(Style::Default, reuseIdentifier)
{
    // The phone flag picks the narrower layout: background 310 against 530 wide, and description
    // 220 against 440 wide and lower, at y 30 against 23.
    const bool phone = DeviceResolutions::isRunningOniPhone();
    setBackgroundColor(Qt::transparent);
    imageViewBackground_ = addClearSubview<ui::ImageView>(QRectF(5, 0, phone ? 310 : 530, 101));
    imageViewLogo_ = addClearSubview<ui::ImageView>(QRectF(15, 25, 50, 50));
    labelTitle_ = addClearSubview<ui::Label>(QRectF(75, 7, 240, 30));
    labelTitle_->setTextColor(Qt::white);
    labelDetailsTitle_ = addClearSubview<ui::Label>(QRectF(75, phone ? 30 : 23, phone ? 220 : 440, 70));
    labelDetailsTitle_->setTextColor(Qt::gray);
    labelDetailsTitle_->setFont(QFont(QStringLiteral("Helvetica"), 12));
    labelDetailsTitle_->setLineBreakMode(ui::Label::LineBreakMode::WordWrapping);
    labelDetailsTitle_->setNumberOfLines(4);
    imageViewRowDetail_ = addClearSubview<ui::ImageView>(QRectF(285, 42, 12, 15));
}

// Works for any view type built from a frame; each view gets a transparent background and is added
// to the content view, not to the cell itself.
template<typename T> T* CellForOrvaneApps::addClearSubview(const QRectF& frame)
{
    auto* view = new T(frame);
    view->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(view);
    return view;
}

void CellForOrvaneApps::configureCellValues(const QJsonObject& values, const ui::Image& logo)
{
    dicOfCellValues_ = values;
    const bool hasApp = !values.isEmpty();
    const bool phone = DeviceResolutions::isRunningOniPhone();
    // A missing Title or Description key reads as an empty string, so a partial object still fills
    // the labels.
    imageViewBackground_->setImage(hasApp ? ui::Image::named(phone ? QStringLiteral("bg_orvaneAppsPageCell")
                                                                   : QStringLiteral("bg_orvaneAppsPageCell_iPad"))
                                          : ui::Image());
    imageViewLogo_->setImage(logo);
    labelTitle_->setText(values.value(QStringLiteral("Title")).toString());
    labelDetailsTitle_->setText(values.value(QStringLiteral("Description")).toString());
}
