#include "ListTestSupport.h"

#include "app/AppConfigure.h"
#include "app/AppDelegate.h"
#include "platform/foundation/AppSettings.h"
#include "app/hooks/AppHooks.h"
#include "library/ListViewControllerHooks.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonValue>
#include <QThreadPool>

namespace {

// The app started as main() starts it, with the file list registered first.
class ListStartup : public ::testing::Test {
protected:
    void launch(const ui::DeviceProfile& device)
    {
        ui::DeviceProfile::setCurrent(device);
        ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QStringLiteral("127.0.0.1"));
        ListFixtures::makeLibrary();
        // A first launch, whichever test ran before: only a first launch brings the sample.
        ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(AppConfigure::useCountKey));
        ListViewControllerHooks::install();
        delegate = std::make_unique<AppDelegate>();
        ui::Application::shared().setDelegate(delegate.get());
        delegate->didFinishLaunchingWithOptions(ui::Application::shared(), {});
        ns::Scheduler::advance(5);
        QThreadPool::globalInstance()->waitForDone();
        ns::MainThread::drain();
    }
    void TearDown() override
    {
        delegate.reset();
        ns::MainThread::drain();
        AppHooks::reset();
        ui::Application::shared().reset();
        ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QJsonValue(QJsonValue::Undefined));
        ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
    }
    ListViewController* rootList() const
    {
        ui::NavigationController* navigation = delegate->navigationController();
        return navigation ? qobject_cast<ListViewController*>(navigation->viewControllers().value(0)) : nullptr;
    }
    QImage grab(const QString& name) const
    {
        const QImage picture = delegate->window()->grab().toImage();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
        QDir().mkpath(folder);
        picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        return picture;
    }

    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(ListStartup, APhonesRootIsTheLibrarysList)
{
    launch(ui::DeviceProfile::phone());
    ListViewController* list = rootList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->navigationController());
    EXPECT_EQ(list->folderPath(), ListFixtures::root());
    EXPECT_EQ(list->arrayOfSearch().size(), ListFixtures::rootEntriesInCreationOrder().size() + 1) << "with the sample";
    const QImage picture = grab(QStringLiteral("phone-list"));
    EXPECT_EQ(picture.pixelColor(280, 58), QColor(68, 68, 68)) << "the navigation bar";
}

TEST_F(ListStartup, ATabletShowsTheListInItsCentreColumn)
{
    launch(ui::DeviceProfile::tablet());
    ListViewController* list = rootList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->view()->window(), delegate->window());
    const QRectF inWindow = list->view()->convertRectToView(list->view()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(inWindow.left(), 64);
    EXPECT_DOUBLE_EQ(inWindow.width(), 320);
    EXPECT_EQ(list->navigationItem()->leftBarButtonItems(), QList<ui::BarButtonItem*>{}) << "no more menu on a tablet";
    grab(QStringLiteral("tablet-list"));
}

} // namespace
