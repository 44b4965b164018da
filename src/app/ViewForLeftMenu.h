#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QList>
#include <QPointer>

// The tablet's menu column, 64 points wide: Home, List, Recommend, Settings and Info,
// one icon button each, under the column's title.
class ViewForLeftMenu : public ui::View {
    Q_OBJECT
public:
    enum class Entry { Home, List, Recommend, Settings, Info };

    explicit ViewForLeftMenu(const QRectF& frame);

    ui::Label* labelTitle() const { return labelTitle_; }
    ui::Button* buttonForEntry(Entry entry) const;

    // Home unless a file is opening in the contents pane.
    void event_Home();
    // Kept in the menu for its place; it changes nothing.
    void event_List();
    void event_Recommend();
    void event_Settings();
    void event_Info();

    static constexpr qreal titleHeight = 44;
    static constexpr qreal buttonSize = 64;

private:
    struct EntryLook {
        Entry entry;
        const char* icon;
        void (ViewForLeftMenu::*action)();
    };
    static const QList<EntryLook>& entries();
    ui::Button* makeButton(const EntryLook& look, qreal top);

    QPointer<ui::Label> labelTitle_;
    QList<QPointer<ui::Button>> buttons_;
};
