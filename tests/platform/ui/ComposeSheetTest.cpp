/*
 * Checks that a compose sheet for each service type can be filled with text, pictures and links
 * even though no service reports itself available. A null picture and an empty URL are refused and
 * left out of the counts, so each sheet ends with exactly one picture and one link.
 */
#include "platform/ui/ComposeViewController.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(ComposeViewController, NoServiceIsAvailableYetASheetCanBeFilled)
{
    using Service = ui::ComposeViewController::ServiceType;
    for (const Service service : {Service::Facebook, Service::Twitter}) {
        EXPECT_FALSE(ui::ComposeViewController::isAvailableForServiceType(service));
        ui::ComposeViewController sheet(service);
        EXPECT_EQ(sheet.serviceType(), service);
        EXPECT_TRUE(sheet.setInitialText(QStringLiteral("A note")));
        EXPECT_EQ(sheet.initialText(), QStringLiteral("A note"));
        EXPECT_FALSE(sheet.addImage(ui::Image())) << "no picture to add";
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(sheet.addImage(ui::Image(picture)));
        EXPECT_FALSE(sheet.addURL(QUrl()));
        EXPECT_TRUE(sheet.addURL(QUrl(QStringLiteral("https://store.quilmet.example/"))));
        EXPECT_EQ(sheet.images().size(), 1);
        EXPECT_EQ(sheet.urls().size(), 1);
    }
}

} // namespace
