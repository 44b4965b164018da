/*
 * Shows a classic alert view and a newer alert controller together, sends the app to the
 * background, and expects only the controller to stay. It must remain the single showing modal
 * panel until its own button is pressed. A QPointer watches the controller, so a deletion shows as
 * null instead of leaving a dangling pointer.
 */
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalPanel.h"
#include "support/ScreenTestSupport.h"

#include <QPointer>

namespace {

using AlertControllerTest = ScreenTest;

// Unlike an alert view, the newer alert stays through the background until its button.
TEST_F(AlertControllerTest, StaysWhenTheAppEntersTheBackgroundUntilItsButtonIsPressed)
{
    auto* classic = new ui::AlertView(QString(), QStringLiteral("classic"), nullptr, QStringLiteral("OK"));
    classic->show();
    const QPointer<ui::AlertController> alert = new ui::AlertController(QString(), QStringLiteral("Imported a.txt."),
                                                                        QStringLiteral("OK"));
    alert->show();
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("OK"));
    EXPECT_EQ(alert->tag(), 0);

    ui::Application::shared().enterBackground();
    settle();

    ASSERT_FALSE(alert.isNull());
    EXPECT_TRUE(alert->isShowing());
    EXPECT_EQ(ui::ModalPanel::showingPanels(), QList<ui::ModalPanel*>{alert.data()});
    ui::Application::shared().enterForeground();
    // Pressing button 0 dismisses it, and after settle no panels remain.
    alert->pressButtonAtIndex(0);
    settle();
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty());
}

} // namespace
