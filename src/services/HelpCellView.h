#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <QVariantMap>

// A row of the Info screen: its icon and title over the separator line.
class HelpCellView : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString titleKey = QStringLiteral("title");
    static inline const QString logoKey = QStringLiteral("logo");

    HelpCellView(Style style, const QString& reuseIdentifier);

    ui::Label* labelTitle() const { return labelTitle_; }
    ui::ImageView* imageViewLogo() const { return imageViewLogo_; }
    ui::ImageView* imageViewBackground() const { return imageViewBackground_; }

    // The row's icon ("logo", a picture name) and title ("title").
    void setCellValue(const QVariantMap& row);

private:
    QPointer<ui::Label> labelTitle_;
    QPointer<ui::ImageView> imageViewLogo_;
    QPointer<ui::ImageView> imageViewBackground_;
};
