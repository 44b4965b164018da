#pragma once

#include "AppHookFakes.h"

#include "app/AppDelegate.h"
#include "platform/ui/DeviceProfile.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh application delegate on the phone or the tablet, with recording fakes for the
// later screens, the app-services host at 127.0.0.1 and a fresh library and
// preferences. Nothing is launched until launch().
class AppLaunchFixture {
public:
    explicit AppLaunchFixture(const ui::DeviceProfile& device);
    ~AppLaunchFixture();

    void launch();
    AppDelegate& delegate() { return *delegate_; }
    ui::Application& application();

    AppHookFakes::Recorder recorder;
    AppHookFakes::Answers answers;
    // The messages of the alerts showing now, the oldest first.
    QStringList alertMessages() const;

    static void clearPreferences();

private:
    std::unique_ptr<AppDelegate> delegate_;
};
