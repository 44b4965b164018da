#include "platform/foundation/MainThread.h"
#include "platform/ui/PageWebView.h"
#include "platform/ui/PageWebViewDelegate.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <utility>

namespace {

using ui::PageWebView;

class LoadRecorder : public ui::PageWebViewDelegate {
public:
    void webViewDidFinishLoad(PageWebView&) override { ++finished; }
    void webViewDidFailLoadWithError(PageWebView&, const QString& error) override { failures.append(error); }

    int finished = 0;
    QStringList failures;
};

class PageWebViewTest : public ::testing::Test {
protected:
    // Loads the server's page and waits for the load to end either way.
    void load(const LocalHttpServer& server)
    {
        view.setDelegate(&recorder);
        view.loadRequest(QUrl(QStringLiteral("http://%1/faq.html").arg(server.authority())));
        EXPECT_TRUE(ns::MainThread::waitUntil([this] { return !view.isLoading(); }));
    }

    PageWebView view{QRectF(0, 0, 320, 480)};
    LoadRecorder recorder;
};

TEST_F(PageWebViewTest, APageWithinTheLimitsShows)
{
    LocalHttpServer server;
    server.setContentType("text/html");
    server.setReply(200, "<p>Questions and answers</p>");
    view.setLoadLimits({PageWebView::maximumPageSize, std::chrono::milliseconds(5000)});
    load(server);
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_EQ(view.displayedText(), QStringLiteral("Questions and answers"));
}

// A page that never ends, announces a terabyte or trickles in for ever fails to load
// while it downloads, once, and the page shown stays empty.
TEST_F(PageWebViewTest, APagePastTheLimitsFailsWhileItDownloads)
{
    // Each is stopped by its own limit, as the reason tells; only the trickle meets the
    // short time limit, so that a loaded machine's slow sending cannot decide the others.
    struct Case {
        LocalHttpServer::Body body;
        QString reason;
        std::chrono::milliseconds timeLimit;
    };
    const QList<Case> cases = {
        {LocalHttpServer::Body::Endless, QStringLiteral("larger than"), std::chrono::milliseconds(60000)},
        {LocalHttpServer::Body::HugeLength, QStringLiteral("announces"), std::chrono::milliseconds(60000)},
        {LocalHttpServer::Body::Drip, QStringLiteral("took longer"), std::chrono::milliseconds(500)}};
    for (const auto& [body, reason, timeLimit] : cases) {
        LocalHttpServer server;
        server.setContentType("text/html");
        server.setBody(body);
        recorder.failures.clear();
        view.setLoadLimits({PageWebView::maximumPageSize, timeLimit});
        load(server);
        ASSERT_EQ(recorder.failures.size(), 1) << int(body);
        EXPECT_TRUE(recorder.failures.first().contains(reason)) << recorder.failures.first().toStdString();
        EXPECT_EQ(recorder.finished, 0) << int(body);
        EXPECT_TRUE(view.displayedText().isEmpty()) << int(body);
        EXPECT_LE(server.bodyBytesSent(), 8 * PageWebView::maximumPageSize) << int(body);
    }
}

// The FAQ page comes from outside: one nested past the bound fails to load at once
// instead of holding the main thread in the rich-text engine.
TEST_F(PageWebViewTest, APageNestedTooDeeplyFailsToLoad)
{
    LocalHttpServer server;
    server.setContentType("text/html");
    server.setReply(200, QByteArray("<div>").repeated(8000) + "deep" + QByteArray("</div>").repeated(8000));
    load(server);
    ASSERT_EQ(recorder.failures.size(), 1);
    EXPECT_TRUE(recorder.failures.first().contains(QStringLiteral("nests"))) << recorder.failures.first().toStdString();
    EXPECT_EQ(recorder.finished, 0);
    EXPECT_TRUE(view.displayedText().isEmpty());
}

} // namespace
