/*
 * Adds a right bar button to the inherited social page: a 58x30 button with the done image and a
 * bold 14-point localized title. Tapping it dismisses this controller with animation.
 */
#include "services/CFacebookViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

#include <QFont>

CFacebookViewController::CFacebookViewController(std::unique_ptr<SocialNetworkClient> client)
    : FacebookViewController(std::move(client))
{
    auto* close = new ui::Button(QRectF(0, 0, 58, 30));
    close->setBackgroundImage(ui::Image::named(QStringLiteral("icon_s_done")));
    close->setTitle(ns::localized("Close"));
    QFont font(QStringLiteral("Helvetica"), 14);
    font.setBold(true);
    close->titleLabel()->setFont(font);
    // The button reacts on touch-up inside, so a touch dragged off the button before release does
    // not close the page.
    close->addTarget(this, [this](ui::Control*) { done(); }, ui::Control::TouchUpInside);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(close, this));
}

void CFacebookViewController::done()
{
    dismissViewControllerAnimated(true);
}
