#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <QString>

// A text button for a navigation bar: a white label of the system font over the
// control's whole frame.
class V_NavBarItem : public ui::Control {
    Q_OBJECT
public:
    static constexpr qreal itemWidth = 70;
    static constexpr qreal itemHeight = 40;
    static constexpr qreal titleFontSize = 16;

    explicit V_NavBarItem(const QRectF& frame = QRectF());

    // A new item on every call, 70 x 40, its title left-aligned.
    static V_NavBarItem* sharedNavBarItem();

    ui::Label* itemTitleLabel() const { return itemTitleLabel_; }
    void setItemTitleLabel(ui::Label* label) { itemTitleLabel_ = label; }

    using Control::addTarget;
    // Titles the item and adds the action for the events; the item.
    V_NavBarItem* addTarget(QObject* target, Action action, int controlEvents, const QString& title);
    // The title right-aligned, the item back at 70 x 40.
    void signAsRightButton();
    void setTitle(const QString& title);

private:
    QPointer<ui::Label> itemTitleLabel_;
};
