// The app's start inside the process, on the phone and the tablet: from the launch (the
// delegate's window, the library listing, the screens, the start-up service) until the
// window has painted its first frame. What the process costs before main() (loading and
// linking the libraries) lies outside: the side-by-side run of whole processes shows it.
#include "app/AppDelegate.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "services/ScreenHooks.h"
#include "support/BenchRun.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

QTemporaryDir& home()
{
    static QTemporaryDir folder;
    return folder;
}

// Sees the first paint of any widget of a shown top-level window.
class FirstFrame : public QObject {
public:
    FirstFrame() { QApplication::instance()->installEventFilter(this); }
    ~FirstFrame() override { QApplication::instance()->removeEventFilter(this); }

    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            seen_ = seen_ || (widget && widget->window()->isVisible());
        }
        return false;
    }

private:
    bool seen_ = false;
};

void BM_StartToFirstFrame(benchmark::State& state)
{
    ui::DeviceProfile::setCurrent(state.range(0) ? ui::DeviceProfile::tablet() : ui::DeviceProfile::phone());
    ui::Application& application = ui::Application::shared();
    for (auto _ : state) {
        auto delegate = std::make_unique<AppDelegate>();
        application.setDelegate(delegate.get());
        const FirstFrame frame;
        application.finishLaunching();
        QTimer limit;
        limit.setSingleShot(true);
        limit.start(std::chrono::seconds(30));
        while (!frame.seen() && limit.isActive())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        if (!frame.seen())
            state.SkipWithError("no frame was painted");
        ns::MainThread::drain();
        delegate.reset();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_StartToFirstFrame)->ArgName("tablet")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {
        ns::Container::setHome(home().path());
        QDir(home().path()).mkpath(QStringLiteral("Documents"));
        // The start-up service asks a host that answers at once, refusing.
        ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QStringLiteral("127.0.0.1"));
        ScreenHooks::installAll();
    });
}
