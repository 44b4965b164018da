#include "library/FolderThumbnails.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Appearance.h"
#include "support/DesktopRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Each test starts on a fresh virtual clock, with no work left over from the one before,
// and on a fresh home of its own, which goes when it ends: the cases of a suite share a
// process, never a library.
class FreshStatePerTest : public ::testing::EmptyTestEventListener {
public:
    explicit FreshStatePerTest(const QString& homes) : homes_(homes) {}

private:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ns::Scheduler::reset();
        home_ = std::make_unique<QTemporaryDir>(homes_ + QStringLiteral("/case-XXXXXX"));
        qputenv("QUILMET_HOME", home_->path().toUtf8());
        ns::Container::setHome(home_->path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { home_.reset(); }

    QString homes_;
    std::unique_ptr<QTemporaryDir> home_;
};

} // namespace

// Every test executable runs offscreen, each case on a fresh temporary home, with the scheduler in
// virtual time, the app's light look, and a recorder in place of the desktop, so that
// no test opens anything outside the app.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("QUILMET_HOME", home.path().toUtf8());
    const QString caseHomes = home.path() + QStringLiteral("/homes");
    QDir().mkpath(caseHomes);
    // The desktop's application records are the test's own, read by GIO once.
    // The system's MIME database stays in reach of the system data folder.
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
        qputenv(name, (home.path() + QStringLiteral("/xdg/") + QString::fromLatin1(name)).toUtf8());
    QDir().mkpath(qEnvironmentVariable("XDG_DATA_DIRS"));
    QFile::link(QStringLiteral("/usr/share/mime"), qEnvironmentVariable("XDG_DATA_DIRS") + QStringLiteral("/mime"));
    ns::Container::setHome(home.path());
    QApplication application(argc, argv);
    ui::Appearance::applyLight(application);
    DesktopRecorder desktop;
    ns::Scheduler::useVirtualTime();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest(caseHomes));
    const int result = RUN_ALL_TESTS();
    FolderThumbnails::stopPasses();
    return result;
}
