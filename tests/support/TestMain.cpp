#include "platform/foundation/Container.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Every test executable runs offscreen on a fresh temporary home.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("QUILMET_HOME", home.path().toUtf8());
    ns::Container::setHome(home.path());
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
