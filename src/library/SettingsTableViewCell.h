#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <QVariantMap>

// A row of the settings: the cell background picture, the row's logo and title, and on
// the tablet's first row the switch for the main screen's strip of the maker's other
// apps. The strip's choice is the preference "isHideRightMenu": "YES" hides the strip,
// anything else (or nothing) shows it.
class SettingsTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString titleKey = QStringLiteral("title");
    static inline const QString logoKey = QStringLiteral("logo");
    static inline const QString detailKey = QStringLiteral("detail");

    explicit SettingsTableViewCell(const QString& reuseIdentifier);

    ui::ImageView* imageViewBackground() const { return imageViewBackground_; }
    ui::ImageView* imageViewLogo() const { return imageViewLogo_; }
    ui::Label* labelTitle() const { return labelTitle_; }
    ui::ImageView* imageViewRowDetail() const { return imageViewRowDetail_; }
    QVariantMap dictionaryCellValue() const { return dictionaryCellValue_; }
    ui::Switch* switchButton() const { return switchButton_; }

    // Shows the row: its logo, its title and what the subclass adds.
    virtual void setCellValue(const QVariantMap& row);
    // A tapped row looks like the others: both put the plain background back.
    void addBlueBackgroundForCell();
    void removeBlueBackgroundForCell();

    // The strip switch as the row's accessory, on while the strip shows.
    void addSwitcher();
    void switchValueChanged(ui::Switch* sender);
    // Nothing: a settings row shows no selection.
    void selectCell() {}
    // Flips a choice of its own (off at start), turns the switch to it and tells the main
    // screen to show (on) or hide (off) its strip; the preference stays as it is.
    static void switchAppIcons(ui::Switch* sender);

    // Whether the strip is hidden by choice; the main screen's strip follows the answer.
    static bool isHideRightMenu();
    // Flips the stored choice; the strip follows the new one.
    static void setHideRightMenuStatus();

protected:
    // The row-detail picture goes (a subclass without one).
    void removeRowDetail();

private:
    void showPlainBackground();
    static QString storedHideRightMenu();
    static void applyToStrip(bool hidden);

    QPointer<ui::ImageView> imageViewBackground_;
    QPointer<ui::ImageView> imageViewLogo_;
    QPointer<ui::Label> labelTitle_;
    QPointer<ui::ImageView> imageViewRowDetail_;
    QVariantMap dictionaryCellValue_;
    QPointer<ui::Switch> switchButton_;
};
