#pragma once

#include "app/AppDelegate.h"
#include "platform/ui/DeviceProfile.h"
#include "services/HelpViewController.h"
#include "support/DesktopRecorder.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <memory>
#include <string>

namespace ui {
class NavigationController;
}

// The app started as main() starts it, with the file list and the Info screen
// registered, on the device of the test's parameter; the desktop is a recorder and
// every web request goes to a silent server on 127.0.0.1, its proxy.
class InfoScreenFixture : public ::testing::TestWithParam<ui::DeviceProfile> {
public:
    static std::string deviceName(const ::testing::TestParamInfo<ui::DeviceProfile>& info);

protected:
    void SetUp() override;
    void TearDown() override;

    bool onPhone() const { return GetParam().isPhone(); }
    static void setReachable(bool reachable);
    static void setMailAccount(bool configured);

    // Opens the Info screen as the device does: the list's Info button on a phone, the
    // menu column on a tablet.
    HelpViewController* openInfo();
    ui::NavigationController* infoNavigation() const;
    void tapRow(HelpViewController::Row row);
    QStringList alertMessages() const;
    void answerAlerts();
    QImage grab(const QString& name) const;
    static void settle();

    DesktopRecorder desktop;
    LocalHttpServer proxy;
    std::unique_ptr<AppDelegate> delegate;
    HelpViewController* info = nullptr;
};
