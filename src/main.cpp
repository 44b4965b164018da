#include "platform/foundation/Container.h"

#include <QApplication>

#include <cstdio>

namespace {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!hasDisplay()) {
        std::fprintf(stderr, "quilmet: no display is available (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n");
        return 1;
    }
    QApplication application(argc, argv);
    ns::Container::setHome(ns::Container::resolveHome(QApplication::arguments()));
    return 0;
}
