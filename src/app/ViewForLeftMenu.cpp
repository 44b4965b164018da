/*
 * Builds the left menu column: a background image stretched over its bounds, a title label
 * titleHeight tall across the top, and one square button per row of the entries table. The buttons
 * are stacked downward from 12 points below the title. The table pairs each Entry with an icon
 * name and a member action. makeButton wires that action to touch-up-inside, and buttonForEntry
 * finds a button by its position in the same table, so buttons_ must stay in table order.
 */
#include "app/ViewForLeftMenu.h"

#include "app/LeftMenuBiz.h"
#include "app/LeftViewBiz.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr qreal kFirstButtonGap = 12;

} // namespace

const QList<ViewForLeftMenu::EntryLook>& ViewForLeftMenu::entries()
{
    // Built once; its order fixes both the buttons' order on screen and the indexes that
    // buttonForEntry uses.
    static const QList<EntryLook> looks = {
        {Entry::Home, "pad_menu_home", &ViewForLeftMenu::event_Home},
        {Entry::List, "pad_menu_list", &ViewForLeftMenu::event_List},
        {Entry::Recommend, "pad_menu_recommend", &ViewForLeftMenu::event_Recommend},
        {Entry::Settings, "pad_menu_settings", &ViewForLeftMenu::event_Settings},
        {Entry::Info, "pad_menu_info", &ViewForLeftMenu::event_Info},
    };
    return looks;
}

ViewForLeftMenu::ViewForLeftMenu(const QRectF& frame) : ui::View(frame)
{
    setAutoresizingMask(FlexibleHeight);
    auto* background = new ui::ImageView(bounds());
    background->setImage(ui::Image::named(QStringLiteral("pad_left_menu_bg")));
    background->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(background);

    labelTitle_ = new ui::Label(QRectF(0, 0, frame.width(), titleHeight));
    labelTitle_->setBackgroundColor(QColor(68, 68, 68));
    labelTitle_->setTextColor(Qt::white);
    labelTitle_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(labelTitle_);

    // With the title 44 tall and a 12-point gap, the button tops are 56, 120, 184, 248 and 312.
    qreal top = titleHeight + kFirstButtonGap;
    for (const EntryLook& look : entries()) {
        buttons_.append(makeButton(look, top));
        top += buttonSize;
    }
}

ui::Button* ViewForLeftMenu::makeButton(const EntryLook& look, qreal top)
{
    auto* button = new ui::Button(QRectF(0, top, buttonSize, buttonSize));
    button->setImage(ui::Image::named(QString::fromLatin1(look.icon)));
    button->setBackgroundImage(ui::Image::named(QStringLiteral("pad_menu_selected")), ui::Control::Highlighted);
    const auto action = look.action;
    // The member pointer is captured by value, and (this->*action)() calls that table entry's
    // handler on this menu.
    button->addTarget(this, [this, action](ui::Control*) { (this->*action)(); }, ui::Control::TouchUpInside);
    addSubview(button);
    return button;
}

ui::Button* ViewForLeftMenu::buttonForEntry(Entry entry) const
{
    // A linear search: value() gives null for an index past the end of buttons_, and the QPointer
    // gives null for a button that has been deleted.
    for (qsizetype index = 0; index < entries().size(); ++index) {
        if (entries().at(index).entry == entry)
            return buttons_.value(index);
    }
    return nullptr;
}

void ViewForLeftMenu::event_Home()
{
    LeftMenuBiz::switchToHomeGroup();
}

// A tap on List reaches this handler, which does nothing.
void ViewForLeftMenu::event_List() {}

void ViewForLeftMenu::event_Recommend()
{
    LeftViewBiz::recommend();
}

void ViewForLeftMenu::event_Settings()
{
    LeftViewBiz::setting();
}

void ViewForLeftMenu::event_Info()
{
    LeftViewBiz::info();
}
