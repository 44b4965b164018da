/*
 * Exercises the settings cells on their own, without an app on screen. The static switchAppIcons
 * helper is driven with a bare switch while an observer records which strip notifications go out,
 * and the stored hide preference must stay as it was set. SettingsTableViewCell and CellForMaster
 * are built directly, filled through setCellValue with a value map, and selected with selectCell.
 * Their background picture is compared as small renders before and after selection.
 * CellForMaster's picture choice is checked as a function of the status and position strings
 * alone.
 */
#include "ListTestSupport.h"

#include "app/MainViewController.h"
#include "library/CellForMaster.h"
#include "library/SettingsTableViewCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Switch.h"

#include <gtest/gtest.h>

namespace {

const QString hideRightMenuKey = QString::fromLatin1(MainViewController::hideRightMenuKey);

TEST(SettingsCellSwitchAppIcons, EachTurnFlipsTheSwitchAndTellsTheStripWithoutTouchingThePreference)
{
    // The preference is set to YES first, so the final check shows that neither turn wrote it.
    ns::UserDefaults::standardUserDefaults().setObject(QStringLiteral("YES"), hideRightMenuKey);
    QStringList heard;
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    // The int serves only as the observer's identity, used to remove it before the checks.
    int observer = 0;
    for (const char* name : {MainViewController::showAppsIconNotification, MainViewController::hideAppsIconNotification})
        center.addObserver(&observer, QString::fromLatin1(name), nullptr,
                           [&heard](const ns::Notification& notification) { heard.append(notification.name()); });
    ui::Switch toggle;

    // Two turns of a fresh switch. The state after the first turn decides which notification order
    // is expected.
    SettingsTableViewCell::switchAppIcons(&toggle);
    const bool firstTurn = toggle.isOn();
    SettingsTableViewCell::switchAppIcons(&toggle);

    center.removeObserver(&observer);
    EXPECT_NE(toggle.isOn(), firstTurn);
    const QString show = QString::fromLatin1(MainViewController::showAppsIconNotification);
    const QString hide = QString::fromLatin1(MainViewController::hideAppsIconNotification);
    // A first turn that leaves the switch on must post show then hide; one that leaves it off must
    // post hide then show.
    EXPECT_EQ(heard, firstTurn ? (QStringList{show, hide}) : (QStringList{hide, show}));
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(hideRightMenuKey), QStringLiteral("YES"));
    // Removes the key so that later tests do not start with it set.
    ns::UserDefaults::standardUserDefaults().removeObject(hideRightMenuKey);
}

TEST(SettingsCellSelect, ASettingsRowShowsNoSelection)
{
    SettingsTableViewCell cell(QStringLiteral("CellForMaster"));
    const QVariantMap row{{SettingsTableViewCell::titleKey, QStringLiteral("Data Statistics")},
                          {SettingsTableViewCell::logoKey, QStringLiteral("icon_s_remove")}};
    cell.setCellValue(row);
    // Renders at 32x8 pixels are compared, which catches a changed picture without depending on
    // fine detail.
    const QImage before = cell.imageViewBackground()->image().toImage(QSize(32, 8));
    cell.selectCell();
    // Selecting a settings row must leave its background, stored values and title as they were.
    EXPECT_EQ(cell.imageViewBackground()->image().toImage(QSize(32, 8)), before);
    EXPECT_EQ(cell.dictionaryCellValue(), row);
    EXPECT_EQ(cell.labelTitle()->text(), QStringLiteral("Data Statistics"));
}

TEST(CellForMasterBackground, ThePictureFollowsThePositionAndTheStatus)
{
    struct Case {
        const char* status;
        const char* position;
        const char* picture;
    };
    // Each entry pairs a status and a position string with the expected picture name. The last two
    // entries, an unlisted position and empty strings, expect no name.
    for (const Case& entry : {Case{"120426125", "120426110", "bg_tableview_toprow"},
                              Case{"120426124", "120426110", "bg_tableview_toprow_select"},
                              Case{"120426125", "120426112", "bg_tableview_middlerow"},
                              Case{"120426124", "120426112", "bg_tableview_middlerow_select"},
                              Case{"120426125", "120426111", "bg_tableview_bottomrow"},
                              Case{"120426124", "120426111", "bg_tableview_bottomrow_select"},
                              Case{"120426124", "120426113", ""}, Case{"", "", ""}}) {
        const QString status = QString::fromLatin1(entry.status);
        const QString position = QString::fromLatin1(entry.position);
        EXPECT_EQ(CellForMaster::backgroundNameWithRowStatus(status, position), QString::fromLatin1(entry.picture))
            << entry.status << " " << entry.position;
        // An image is expected exactly when a picture name is, so an empty name must give a null
        // image.
        EXPECT_EQ(CellForMaster::imageWithRowStatus(status, position).isNull(), entry.picture[0] == '\0')
            << entry.picture;
    }
}

TEST(CellForMasterRow, ARowShowsItsValuesAndEachSelectTogglesItsStatusAndBackground)
{
    CellForMaster cell(QStringLiteral("CellForMaster"));
    // The layout is set at construction, before any value, and the row-detail image is already
    // loaded.
    EXPECT_EQ(cell.imageViewLogo()->frame(), QRectF(20, 10, 30, 30));
    EXPECT_EQ(cell.labelTitle()->frame(), QRectF(70, 10, 240, 30));
    EXPECT_EQ(cell.imageViewRowDetail()->frame(), QRectF(285, 17, 12, 15));
    EXPECT_EQ(cell.imageViewBackground()->frame().height(), 51);
    EXPECT_FALSE(cell.imageViewRowDetail()->image().isNull());

    cell.setCellValue({{CellForMaster::titleKey, QStringLiteral("Data Statistics")},
                       {CellForMaster::logoKey, QStringLiteral("icon_s_remove")},
                       {CellForMaster::rowPositionKey, QStringLiteral("120426112")}});
    EXPECT_EQ(cell.labelTitle()->text(), QStringLiteral("Data Statistics"));
    EXPECT_FALSE(cell.imageViewBackground()->image().isNull());

    // selectCell toggles the status stored in the cell's value map, so two calls go to selected
    // and back to unselected, and the background changes with it.
    cell.selectCell();
    EXPECT_EQ(cell.dictionaryCellValue().value(CellForMaster::rowStatusKey), CellForMaster::selectedStatus);
    const QImage selected = cell.imageViewBackground()->image().toImage(QSize(32, 8));
    cell.selectCell();
    EXPECT_EQ(cell.dictionaryCellValue().value(CellForMaster::rowStatusKey), CellForMaster::unselectedStatus);
    EXPECT_NE(cell.imageViewBackground()->image().toImage(QSize(32, 8)), selected) << "the selected look differs";
}

} // namespace
