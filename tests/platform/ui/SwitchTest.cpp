/*
 * Checks that a switch takes its own fixed size whatever frame it gets and starts off. Setting it
 * from code tells nobody. Each simulated tap flips it and reports the new state to its
 * ValueChanged target.
 */
#include "platform/ui/Switch.h"

#include <gtest/gtest.h>

namespace {

TEST(Switch, ATapFlipsItAndTellsOnlyThen)
{
    ui::Switch toggle(QRectF(10, 20, 100, 100));
    EXPECT_EQ(toggle.frame(), QRectF(10, 20, ui::Switch::width, ui::Switch::height));
    QList<bool> told;
    toggle.addTarget(nullptr, [&](ui::Control* sender) { told.append(static_cast<ui::Switch*>(sender)->isOn()); },
                     ui::Control::ValueChanged);
    EXPECT_FALSE(toggle.isOn());
    toggle.setOn(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(told.isEmpty()) << "setting it from code told the target";
    toggle.sendActionsForControlEvents(ui::Control::TouchUpInside);
    toggle.sendActionsForControlEvents(ui::Control::TouchUpInside);
    // Taps start from on, so the first reports off and the second on.
    EXPECT_EQ(told, QList<bool>({false, true}));
}

} // namespace
