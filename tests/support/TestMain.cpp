#include "library/FolderThumbnails.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Appearance.h"
#include "support/DesktopRecorder.h"
#include "support/FreshStatePerCase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Every test executable runs offscreen, each case on a fresh temporary home, with the scheduler in
// virtual time, the app's light look, and a recorder in place of the desktop, so that
// no test opens anything outside the app.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    const QString caseHomes = FreshStatePerCase::useProcessHome(home.path());
    // The desktop's application records are the test's own, read by GIO once.
    // The system's MIME database stays in reach of the system data folder.
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
        qputenv(name, (home.path() + QStringLiteral("/xdg/") + QString::fromLatin1(name)).toUtf8());
    QDir().mkpath(qEnvironmentVariable("XDG_DATA_DIRS"));
    QFile::link(QStringLiteral("/usr/share/mime"), qEnvironmentVariable("XDG_DATA_DIRS") + QStringLiteral("/mime"));
    QApplication application(argc, argv);
    ui::Appearance::applyLight(application);
    DesktopRecorder desktop;
    ns::Scheduler::useVirtualTime();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerCase(caseHomes));
    const int result = RUN_ALL_TESTS();
    FolderThumbnails::stopPasses();
    return result;
}
