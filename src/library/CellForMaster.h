#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

// A row of a grouped list drawn with pictures of its own: a background that shows
// whether the row is the first, a middle or the last one of its group and whether it is
// selected, a logo, a title and a detail arrow.
class CellForMaster : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString titleKey = QStringLiteral("title");
    static inline const QString logoKey = QStringLiteral("logo");
    static inline const QString rowStatusKey = QStringLiteral("rowStatus");
    // Where in its group the row sits: "120426110" top, "120426112" middle, "120426111" bottom.
    static inline const QString rowPositionKey = QStringLiteral("rowPosition");
    static inline const QString selectedStatus = QStringLiteral("120426124");
    static inline const QString unselectedStatus = QStringLiteral("120426125");

    explicit CellForMaster(const QString& reuseIdentifier);

    ui::ImageView* imageViewBackground() const { return imageViewBackground_; }
    ui::ImageView* imageViewLogo() const { return imageViewLogo_; }
    ui::Label* labelTitle() const { return labelTitle_; }
    ui::ImageView* imageViewRowDetail() const { return imageViewRowDetail_; }
    QVariantMap dictionaryCellValue() const { return dictionaryCellValue_; }

    void setCellValue(const QVariantMap& row);
    // Toggles the row between selected and not, and its background with it.
    void selectCell();

    // The background's picture name for a status and a position; empty for a position
    // that is none of the three.
    static QString backgroundNameWithRowStatus(const QString& status, const QString& position);
    static ui::Image imageWithRowStatus(const QString& status, const QString& position);

private:
    QPointer<ui::ImageView> imageViewBackground_;
    QPointer<ui::ImageView> imageViewLogo_;
    QPointer<ui::Label> labelTitle_;
    QPointer<ui::ImageView> imageViewRowDetail_;
    QVariantMap dictionaryCellValue_;
};
