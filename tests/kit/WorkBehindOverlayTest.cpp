#include "kit/WorkBehindOverlay.h"

#include "kit/ORVALoadingView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "support/ScreenTestSupport.h"

#include <QThread>

#include <atomic>
#include <future>
#include <optional>

namespace {

class WorkBehindOverlayTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        controller = new ui::ViewController;
        window().setRootViewController(controller);
        settle();
    }

    // A job that waits for the gate (or a stop) and answers the thread it ran on.
    WorkBehindOverlay::Job gatedJob()
    {
        return [this](std::stop_token stop) {
            started = true;
            while (!stop.stop_requested() && gate.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            }
            stopped = stop.stop_requested();
            jobThread = QThread::currentThread();
        };
    }

    ui::ViewController* controller = nullptr;
    std::promise<void> opened;
    std::shared_future<void> gate = opened.get_future().share();
    std::atomic<bool> started = false;
    std::atomic<bool> stopped = false;
    std::atomic<QThread*> jobThread = nullptr;
};

// The overlay shows first; the job starts once it has faded in and runs off the main
// thread, which goes on answering; the result comes back on the main thread.
TEST_F(WorkBehindOverlayTest, TheJobRunsOnAWorkerOnceTheOverlayShows)
{
    WorkBehindOverlay work;
    std::optional<int> result;
    work.start<int>(
        controller,
        [job = gatedJob()](std::stop_token stop) {
            job(stop);
            return 42;
        },
        [&result](int value) {
            EXPECT_TRUE(ns::MainThread::isCurrent());
            result = value;
        });
    ui::View* overlay = ORVALoadingView::currentLoadingView();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->superview(), controller->view());
    EXPECT_EQ(qobject_cast<ui::Label*>(overlay->viewWithTag(ORVALoadingView::titleTag))->text(),
              ns::localized("Please wait"));
    EXPECT_TRUE(work.isRunning());

    ns::Scheduler::advance(ORVALoadingView::fadeSeconds / 2);
    ns::MainThread::drain();
    EXPECT_FALSE(started) << "the job waits for the overlay to show";
    ns::Scheduler::advance(ORVALoadingView::fadeSeconds / 2);
    EXPECT_EQ(overlay->alpha(), 1);
    ASSERT_TRUE(ns::MainThread::waitUntil([this] { return bool(started); }));

    bool answered = false;
    ns::onMainThread([&answered] { answered = true; });
    EXPECT_TRUE(ns::MainThread::waitUntil([&answered] { return answered; })) << "the main loop answers meanwhile";
    EXPECT_FALSE(result);
    EXPECT_TRUE(work.isRunning());

    opened.set_value();
    ASSERT_TRUE(ns::MainThread::waitUntil([&result] { return result.has_value(); }));
    EXPECT_EQ(*result, 42);
    EXPECT_FALSE(work.isRunning());
    EXPECT_NE(jobThread.load(), QThread::currentThread());
    EXPECT_FALSE(stopped);
}

// A job that starts at once runs beside the overlay's fade and may end before it.
TEST_F(WorkBehindOverlayTest, AJobStartedAtOnceRunsWhileTheOverlayFadesIn)
{
    WorkBehindOverlay work(WorkBehindOverlay::Start::AtOnce);
    bool finished = false;
    work.start(controller, gatedJob(), [&finished] { finished = true; });
    ui::View* overlay = ORVALoadingView::currentLoadingView();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(work.isRunning());
    // No scheduled time passes: the fade has not ended.
    ASSERT_TRUE(ns::MainThread::waitUntil([this] { return bool(started); })) << "no wait for the fade";

    opened.set_value();
    ASSERT_TRUE(ns::MainThread::waitUntil([&finished] { return finished; }));
    EXPECT_FALSE(work.isRunning());
    EXPECT_NE(jobThread.load(), QThread::currentThread());
    EXPECT_FALSE(stopped);
}

// A job started at once that is over in a moment shows no overlay: it finishes before
// start() returns.
TEST_F(WorkBehindOverlayTest, AJobStartedAtOnceThatEndsInAMomentShowsNoOverlay)
{
    WorkBehindOverlay work(WorkBehindOverlay::Start::AtOnce);
    std::optional<int> result;
    work.start<int>(controller, [](std::stop_token) { return 5; }, [&](int value) {
        result = value;
        work.removeOverlay(controller);
    });
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(work.isRunning());
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
}

// Going away or a quit stops the job and drops what it made, without waiting for its end.
TEST_F(WorkBehindOverlayTest, AnOwnerThatGoesOrAQuitStopsTheJob)
{
    for (const bool quit : {false, true}) {
        started = false;
        stopped = false;
        bool finished = false;
        auto work = std::make_unique<WorkBehindOverlay>();
        work->start(controller, gatedJob(), [&finished] { finished = true; });
        ns::Scheduler::advance(ORVALoadingView::fadeSeconds);
        ASSERT_TRUE(ns::MainThread::waitUntil([this] { return bool(started); }));
        if (quit) {
            ns::NotificationCenter::defaultCenter().postNotificationName(ui::Application::willTerminateNotification);
            EXPECT_TRUE(stopped) << "the job has ended when the quit goes on";
            EXPECT_FALSE(work->isRunning());
        }
        work.reset();
        EXPECT_TRUE(stopped) << quit;
        ns::MainThread::drain();
        EXPECT_FALSE(finished) << quit;
        ORVALoadingView::removeLoadingViewAnyway(controller);
        settle();
    }
}

// Going away before the overlay has shown starts nothing.
TEST_F(WorkBehindOverlayTest, AnOwnerGoneBeforeTheStartRunsNothing)
{
    bool finished = false;
    {
        WorkBehindOverlay work;
        work.start(controller, gatedJob(), [&finished] { finished = true; });
    }
    ns::Scheduler::advance(ORVALoadingView::fadeSeconds);
    ns::MainThread::drain();
    EXPECT_FALSE(started);
    EXPECT_FALSE(finished);
}

} // namespace
