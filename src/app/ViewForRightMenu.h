#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

// The tablet's right-hand menu, a panel at the right edge under the contents pane: the
// button that opens the bar of background pictures, with its caption, and the strip of
// the maker's other apps, one entry per app of the list in the settings. An entry
// launches its app; when that fails (the app is not there) the "NoTheApp" alert offers
// the app's store page.
class ViewForRightMenu : public ui::View, public ui::AlertViewDelegate {
    Q_OBJECT
public:
    explicit ViewForRightMenu(const QRectF& frame);

    ui::Button* themeButton() const { return themeButton_; }
    ui::Label* themeTitleLabel() const { return themeTitleLabel_; }
    ui::View* otherAppsView() const { return otherAppsView_; }
    // The strip's entry of a store-page row, or nullptr when the list has no app there.
    ui::Button* appEntryAtRow(int row) const;

    void event_SwitchBackground();
    void event_App2();
    void event_App1();
    void event_App0();
    void event_App3();
    void event_App5();
    void event_App7();
    void event_App8();
    void event_App6();
    void event_App9();

    void showAlertView(qint64 tag);
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex) override;

    static constexpr int numberOfEntries = 9;
    // The alert of row r has this tag plus r.
    static constexpr qint64 firstAlertTag = 856341;
    static constexpr qint64 okButtonIndex = 1;
    static constexpr qreal width = 96;
    static constexpr qreal entryHeight = 72;

    // The app type that the entry of a store-page row launches (-1 outside the rows).
    static int appIndexOfRow(int row);

private:
    void addThemeButton();
    void addAppsStrip();
    ui::Button* makeAppEntry(int row, const QString& name, const QString& icon);
    void launchAppOfRow(int row);

    QPointer<ui::Button> themeButton_;
    QPointer<ui::Label> themeTitleLabel_;
    QPointer<ui::View> otherAppsView_;
};
