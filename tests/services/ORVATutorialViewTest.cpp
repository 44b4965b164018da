/*
 * Tests the tutorial overlay. Its JSON body for the redirect service depends on the device and the
 * default locale. Sliding it into a controller's view ends in a form-encoded POST, and the loading
 * cover goes once the load ends either way. The region flag bands the video area on a phone, and
 * closing acts only on a phone. The fixture points the services at one local server with a small
 * HTML reply; TearDown clears the overlay, runs deferred deletions and puts the locale and device
 * back to C and phone, since tests change both.
 */
#include "services/BundleInfo.h"
#include "services/ORVATutorialView.h"
#include "services/ServicesTestSupport.h"
#include "support/LocalHttpServer.h"

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/PageWebView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace {

class ORVATutorialViewTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        pointServicesAt(server.authority());
        server.setReply(200, QByteArray("<html></html>"));
    }

    void TearDown() override
    {
        ORVATutorialView::clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(QLocale::c());
        ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
        ServicesTest::TearDown();
    }

    // Shows the overlay and lets its slide end, which sends the request.
    ORVATutorialView* show()
    {
        ORVATutorialView::showTutorialViewInViewController(&controller, true);
        ns::Scheduler::advance(0.3);
        return ORVATutorialView::sharedOverlay();
    }

    LocalHttpServer server;
    ui::ViewController controller;
};

TEST_F(ORVATutorialViewTest, BodyHoldsItsMembersInTheServicesOrder)
{
    struct Case {
        bool tablet;
        const char* language;
        QByteArray idiom;
        QByteArray languageJson;
    };
    // Phone with de_DE gives idiom 0 and language de-DE; tablet with fr_FR gives idiom 1 and
    // fr-FR.
    const QList<Case> cases = {{false, "de_DE", "0", "de-DE"}, {true, "fr_FR", "1", "fr-FR"}};
    for (const Case& c : cases) {
        ui::DeviceProfile::setCurrent(c.tablet ? ui::DeviceProfile::tablet() : ui::DeviceProfile::phone());
        QLocale::setDefault(QLocale(QString::fromLatin1(c.language)));
        // Compared byte for byte, so key order and spacing are part of the check.
        const QByteArray expected = "{\"interfaceIdiom\":\"" + c.idiom + "\",\"bundle_id\":\"" +
                                    BundleInfo::bundleIdentifier().toUtf8() + "\",\"version\":\"" +
                                    BundleInfo::shortVersionString().toUtf8() + "\",\"language\":\"" +
                                    c.languageJson + "\"}";
        EXPECT_EQ(ORVATutorialView::tutorialRequestBody().toStdString(), expected.toStdString()) << c.language;
    }
}

TEST_F(ORVATutorialViewTest, TheSlideEndsInThePostToTheRedirectService)
{
    ORVATutorialView* overlay = show();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->superview(), controller.view());
    // The overlay covers the whole screen of the current device.
    EXPECT_EQ(overlay->frame(), ui::DeviceProfile::current().bounds());
    ASSERT_TRUE(server.waitForRequests(1));
    const LocalHttpServer::Request& request = server.requests.at(0);
    EXPECT_EQ(request.requestLine(), "POST /app_services/redirectvideo/redirect_video_request.php HTTP/1.1");
    // The form content type is sent although the body is the JSON built above.
    EXPECT_TRUE(request.head.contains("Content-Type: application/x-www-form-urlencoded\r\n"));
    // No Cookie header goes with the request.
    EXPECT_FALSE(request.head.contains("Cookie:"));
    EXPECT_EQ(request.body, ORVATutorialView::tutorialRequestBody());
    // The region flag of the call is not passed on: the video area fills the screen.
    EXPECT_EQ(overlay->videoArea()->frame(), ui::DeviceProfile::current().bounds());
    EXPECT_EQ(overlay->topBand(), nullptr);
}

TEST_F(ORVATutorialViewTest, AnEndedLoadRemovesTheCoverWhetherItWorkedOrNot)
{
    for (const bool serverListens : {true, false}) {
        // The second pass points the services at a closed port, so the load fails and the cover
        // must still go.
        if (!serverListens)
            pointServicesAt(QStringLiteral("127.0.0.1:%1").arg(LocalHttpServer::closedPort()));
        ORVATutorialView* overlay = show();
        ASSERT_NE(overlay->loadingCover(), nullptr);
        EXPECT_TRUE(ns::MainThread::waitUntil([overlay] { return overlay->loadingCover() == nullptr; }))
            << serverListens;
        // Clearing and running deferred deletions ends the first overlay before the second pass
        // shows another.
        ORVATutorialView::clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ORVATutorialViewTest, RegionLayoutOnAPhoneBandsTheVideoArea)
{
    // Built without being shown in a controller, so only the layout is checked.
    ORVATutorialView* overlay = ORVATutorialView::create();
    overlay->loadTutorialInChina(true);
    const QSizeF size = ui::DeviceProfile::current().bounds().size();
    // The video is 300 high and centred: on a 480-high screen each band is 90, the video starts at
    // y 90 and the bottom band at y 390.
    const qreal band = (size.height() - 300) / 2;
    EXPECT_EQ(overlay->videoArea()->frame(), QRectF(0, band, size.width(), 300));
    ASSERT_NE(overlay->topBand(), nullptr);
    EXPECT_EQ(overlay->topBand()->frame(), QRectF(0, 0, size.width(), band));
    EXPECT_EQ(overlay->bottomBand()->frame(), QRectF(0, band + 300, size.width(), band));
    // The close button stays the topmost subview, above the bands.
    EXPECT_EQ(overlay->subviews().last(), static_cast<ui::View*>(overlay->closeButton()));
}

TEST_F(ORVATutorialViewTest, ClosingSlidesTheOverlayDownAndDropsIt)
{
    // A silent server keeps the load running, so the cover is still up when closing takes it away.
    server.setSilent(true);
    QPointer<ORVATutorialView> overlay = show();
    ASSERT_TRUE(server.waitForRequests(1));
    ORVATutorialView::closeTutorialViewOnPhone();
    // The cover goes at once, before the slide down.
    EXPECT_EQ(overlay->loadingCover(), nullptr);
    ns::Scheduler::advance(0.3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
    EXPECT_EQ(ORVATutorialView::sharedOverlay(), nullptr);
}

TEST_F(ORVATutorialViewTest, OnATabletClosingOnPhoneDoesNothing)
{
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::tablet());
    ORVATutorialView* overlay = show();
    ORVATutorialView::closeTutorialViewOnPhone();
    ns::Scheduler::advance(0.3);
    // On a tablet the overlay stays shared and in place after the slide time has passed.
    EXPECT_EQ(ORVATutorialView::sharedOverlay(), overlay);
    EXPECT_EQ(overlay->frame(), ui::DeviceProfile::current().bounds());
}

// The overlay over a screen in a window, on a phone and on a tablet.
class TutorialOnScreenTest : public ORVATutorialViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialOnScreenTest, TheVideoAreaShowsWhatTheServiceAnswers)
{
    // The parameter true means a phone.
    ui::DeviceProfile::setCurrent(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    server.setContentType("text/html; charset=utf-8");
    server.setReply(200, QByteArray("<html><body><h1>Quilmet tutorial</h1><p>Watch how to edit a text file.</p>"
                                    "</body></html>"));
    ui::Window window;
    auto* screen = new ui::ViewController;
    screen->view()->setBackgroundColor(Qt::darkCyan);
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    ORVATutorialView::showTutorialViewInViewController(screen, false);
    ns::Scheduler::advance(0.3);
    ORVATutorialView* overlay = ORVATutorialView::sharedOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests.at(0).body, ORVATutorialView::tutorialRequestBody());
    ASSERT_TRUE(ns::MainThread::waitUntil([overlay] { return overlay->loadingCover() == nullptr; }));
    EXPECT_TRUE(overlay->videoArea()->displayedText().contains(u"Watch how to edit a text file."));
    EXPECT_EQ(overlay->videoArea()->url().path(), QString::fromLatin1(ORVATutorialView::requestPath));
    EXPECT_EQ(overlay->subviews().last(), static_cast<ui::View*>(overlay->closeButton()));
    EXPECT_FALSE(overlay->closeButton()->currentImage().isNull()) << "the close mark is drawn";
    // Each run saves a grab of the window under screens beside the test program, one file per
    // device.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    window.grab().save(folder + QStringLiteral("/tutorial-overlay-") +
                       (GetParam() ? QStringLiteral("phone") : QStringLiteral("tablet")) + QStringLiteral(".png"));
    ORVATutorialView::clear();
}

INSTANTIATE_TEST_SUITE_P(Devices, TutorialOnScreenTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
