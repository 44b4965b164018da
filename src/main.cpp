#include "app/AppDelegate.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/LargeBlocks.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/Application.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontConfigWarmUp.h"
#include "platform/ui/LaunchArguments.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Window.h"
#include "services/ScreenHooks.h"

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
// this start is to become the running instance. No display is needed for this.
std::optional<int> handOverToRunningInstance(ui::SingleInstance& instance, const QStringList& files)
{
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + seconds(20);
    for (;;) {
        switch (instance.claim()) {
        case ui::SingleInstance::Claim::Taken:
            return std::nullopt;
        case ui::SingleInstance::Claim::Refused:
            complain(QStringLiteral("cannot start safely: %1").arg(instance.error()));
            return 1;
        case ui::SingleInstance::Claim::HeldByAnother:
            break;
        }
        const ui::SingleInstance::HandOver answer = instance.handOver(files);
        if (answer.outcome != ui::SingleInstance::HandOver::Outcome::NotReached) {
            for (const QString& refusal : answer.refusals)
                complain(refusal);
            return answer.refusals.isEmpty() ? 0 : 1;
        }
        if (steady_clock::now() > giveUp) {
            complain(QStringLiteral("another instance runs on this home but does not answer"));
            return 1;
        }
        std::this_thread::sleep_for(milliseconds(100));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    ns::LargeBlocks::keepForReuse();
    // The one reading of the command line, by the arguments' bytes.
    const ui::LaunchArguments arguments = ui::LaunchArguments::parse(argc, argv);
    if (!arguments.isValid()) {
        complain(arguments.error());
        complain(ui::LaunchArguments::usage());
        return 2;
    }
    if (arguments.wantsHelp()) {
        std::printf("%s\n", ui::LaunchArguments::usage().toLocal8Bit().constData());
        return 0;
    }
    const QString home = ns::Container::resolveHome(arguments.home());
    if (home.isEmpty()) {
        complain(QStringLiteral("no home folder: HOME is not set and the user database has no entry for this user "
                                "(give one with --home DIR)"));
        return 1;
    }
    QString homeError;
    if (!ns::Container::isUsableAsHome(home, &homeError) || !ns::Container::setHome(home, &homeError)) {
        complain(QStringLiteral("the home %1 cannot be used: %2").arg(ns::PathString::displayName(home), homeError));
        return 1;
    }

    ui::SingleInstance instance(ns::Container::home());
    if (const std::optional<int> status = handOverToRunningInstance(instance, arguments.files()))
        return *status;
    if (!instance.isUsable()) {
        complain(QStringLiteral("cannot start safely: %1").arg(instance.error()));
        return 1;
    }
    if (!hasDisplay()) {
        complain(QStringLiteral("no display is available (set DISPLAY, or QT_QPA_PLATFORM=offscreen)"));
        return 1;
    }
    const ui::FontConfigWarmUp fontConfiguration;
    // Qt is given none of the arguments: it would take some of them (a FILE named
    // "-reverse") as its own options.
    int qtArgumentCount = 1;
    QApplication qtApplication(qtArgumentCount, argv);
    ui::DeviceProfile::setCurrent(arguments.device());
    ui::Appearance::applyLight(qtApplication);
    ui::Application& application = ui::Application::shared();
    application.handleTerminationSignals();

    ScreenHooks::installAll();
    AppDelegate delegate;
    application.setDelegate(&delegate);
    if (!instance.listen([&application](const QStringList& files) { return receiveHandedOverFiles(application, files); }))
        complain(QStringLiteral("later starts cannot hand their files to this one: %1").arg(instance.error()));
    application.finishLaunching(arguments.files());
    return QApplication::exec();
}
