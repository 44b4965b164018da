#pragma once

#include "ListTestSupport.h"

#include "app/AppDelegate.h"
#include "platform/ui/DeviceProfile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <memory>
#include <string>

class ORVAToolBarItem;

// The app started as main() starts it, with the file list registered first, on the
// fixture library (ListFixtures) unless a test fills the Documents folder itself.
class LibraryAppFixture : public ::testing::Test {
public:
    // For tests that run on both devices.
    static ::testing::internal::ParamGenerator<ui::DeviceProfile> bothDevices();
    static std::string deviceName(const ::testing::TestParamInfo<ui::DeviceProfile>& info);

protected:
    void TearDown() override;

    // A first launch, whichever test ran before: only a first launch brings the sample.
    void launch(const ui::DeviceProfile& device, bool withFixtureLibrary = true);
    // The real viewer, registered before the launch.
    void installViewer();
    // Taps the root list's row of that name.
    void open(const QString& name);
    ListViewController* rootList() const;
    ListViewController* topList() const;
    QStringList rowNames(const ListViewController* list) const;
    // Ticks the root list's row of that name.
    void tick(const QString& name) const;
    // The root list's tool-bar item of that caption, on its edit bar or its usual one.
    ORVAToolBarItem* barItem(const char* title, bool editBar) const;
    // The window as a picture under the build folder; answers the picture itself.
    QImage grab(const QString& name) const;
    // A real click at the middle of the view.
    void click(ui::View* view) const;
    // The messages of the alerts showing now, the oldest first.
    static QStringList alertMessages();
    // Lets every animation and delayed work end.
    static void settle();

    std::unique_ptr<AppDelegate> delegate;
};
