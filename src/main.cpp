#include "app/AppDelegate.h"
#include "editor/TextEditViewControllerHooks.h"
#include "library/ListViewControllerHooks.h"
#include "library/SettingsViewControllerHooks.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/LargeBlocks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/LaunchArguments.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Window.h"
#include "services/AskForReviewHooks.h"
#include "services/HelpViewControllerHooks.h"
#include "services/ORVAOrvaneAppsHooks.h"
#include "services/ServiceAlertHooks.h"
#include "viewer/FileContentsViewerHooks.h"

#include <QApplication>

#include <chrono>
#include <optional>
#include <cstdio>
#include <thread>

namespace {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void complain(const QString& message)
{
    std::fprintf(stderr, "quilmet: %s\n", message.toLocal8Bit().constData());
}

// A later instance's files arrive here; with none it only asks for the window. The
// answer is what was refused.
QStringList receiveHandedOverFiles(ui::Application& application, const QStringList& files)
{
    if (ui::Window* window = application.keyWindow()) {
        window->raise();
        window->activateWindow();
    }
    QStringList refusals;
    for (const QString& file : files) {
        QString refusal;
        if (!application.openFile(file, &refusal))
            refusals.append(refusal);
    }
    return refusals;
}

// The running instance of the home takes the files and answers; while it is still
// starting (it holds the claim but does not listen yet) it is asked again. Nothing when
// this start is to become the running instance.
std::optional<int> handOverToRunningInstance(ui::SingleInstance& instance, const QStringList& files)
{
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + seconds(20);
    while (!instance.claim()) {
        if (const std::optional<QStringList> refusals = instance.handOver(files)) {
            for (const QString& refusal : *refusals)
                complain(refusal);
            return refusals->isEmpty() ? 0 : 1;
        }
        if (steady_clock::now() > giveUp) {
            complain(QStringLiteral("another instance runs on this home but does not answer"));
            return 1;
        }
        std::this_thread::sleep_for(milliseconds(100));
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!hasDisplay()) {
        std::fprintf(stderr, "quilmet: no display is available (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n");
        return 1;
    }
    ns::LargeBlocks::keepForReuse();
    QApplication qtApplication(argc, argv);
    // The arguments by their bytes: QApplication::arguments() decodes them lossily.
    const QStringList rawArguments = ui::LaunchArguments::fromArgv(argc, argv);
    const ui::LaunchArguments arguments = ui::LaunchArguments::parse(rawArguments);
    if (!arguments.isValid()) {
        complain(arguments.error());
        complain(ui::LaunchArguments::usage());
        return 2;
    }
    const QString home = ns::Container::resolveHome(rawArguments);
    if (home.isEmpty()) {
        complain(QStringLiteral("no home folder: HOME is not set and the user database has no entry for this user "
                                "(give one with --home DIR)"));
        return 1;
    }
    QString homeError;
    if (!ns::Container::isUsableAsHome(home, &homeError)) {
        complain(QStringLiteral("the home %1 cannot be used: %2").arg(home, homeError));
        return 1;
    }
    if (!ns::Container::setHome(home, &homeError)) {
        complain(QStringLiteral("the home %1 cannot be used: %2").arg(home, homeError));
        return 1;
    }

    ui::SingleInstance instance(ns::Container::home());
    if (!instance.isUsable()) {
        complain(QStringLiteral("cannot start safely: %1").arg(instance.error()));
        return 1;
    }
    if (const std::optional<int> status = handOverToRunningInstance(instance, arguments.files()))
        return *status;

    ui::DeviceProfile::setCurrent(arguments.device());
    ui::Appearance::applyLight(qtApplication);
    ui::Application& application = ui::Application::shared();
    application.handleTerminationSignals();

    ListViewControllerHooks::install();
    SettingsViewControllerHooks::install();
    FileContentsViewerHooks::install();
    TextEditViewControllerHooks::install();
    ServiceAlertHooks::install();
    AskForReviewHooks::install();
    HelpViewControllerHooks::install();
    ORVAOrvaneAppsHooks::install();
    AppDelegate delegate;
    application.setDelegate(&delegate);
    if (!instance.listen([&application](const QStringList& files) { return receiveHandedOverFiles(application, files); }))
        complain(QStringLiteral("another instance may start beside this one: its socket could not be made"));
    application.finishLaunching(arguments.files());
    return QApplication::exec();
}
