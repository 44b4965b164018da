#include "platform/foundation/Scheduler.h"
#include "support/FreshStatePerCase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

// The main of the test executables of a layer without a screen: no GUI application,
// each case on a fresh temporary home, with the scheduler in virtual time.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    const QString caseHomes = FreshStatePerCase::useProcessHome(home.path());
    QCoreApplication application(argc, argv);
    ns::Scheduler::useVirtualTime();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerCase(caseHomes));
    return RUN_ALL_TESTS();
}
