/*
 * Tests how the web view loads local files by type, why it fails, where a page may take its
 * pictures from, how deeply a page may nest, and when it reports touches and taps. It also tests
 * how the page decoder picks a text encoding. The fixture puts a 375 by 600 view in a shown
 * window, with a RecordingDelegate whose event list is compared to the expected sequence.
 * loadRequest only queues a load and ns::Scheduler::advance(0) runs it. So each test writes files
 * into a temporary folder, requests a load, advances the scheduler and only then checks events,
 * content kind, shown text or grabbed pixels. Between loads, assigning a fresh RecordingDelegate
 * clears what was recorded.
 */
#include "UiTestSupport.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/LocalTextBrowser.h"
#include "platform/ui/WebPageDecoder.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewDelegate.h"
#include "support/QtPrinters.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>

#include <functional>

namespace {

using ui::WebView;
using Kind = WebView::ContentKind;
using Code = WebView::LoadError::Code;

// Writes down what a web view tells, in order.
class RecordingDelegate : public ui::WebViewDelegate {
public:
    // Events are appended in the order the view reports them. failure holds the code of the latest
    // failure and stays empty until one happens.
    QStringList events;
    std::optional<Code> failure;

    void webViewDidStartLoad(WebView&) override { events.append(QStringLiteral("start")); }
    void webViewDidFinishLoad(WebView&) override { events.append(QStringLiteral("finish")); }
    void webViewDidFailLoad(WebView&, const WebView::LoadError& error) override
    {
        events.append(QStringLiteral("fail"));
        failure = error.code;
    }
    void webViewTouchBegan(WebView&) override { events.append(QStringLiteral("touch")); }
    void webViewDidTap(WebView&) override { events.append(QStringLiteral("tap")); }
};

// A failing ASSERT inside a void helper returns only from the helper, so the calling test goes on
// with whatever file exists.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Format_RGB32 has no alpha and fill sets every pixel, so an unscaled drawing of the picture holds
// exactly this colour for hasColour to find.
void writePicture(const QString& path, const QColor& color, const QSize& size = QSize(40, 30))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path));
}

// Calling newPage before each page after the first yields exactly `pages` pages. The file is
// completed when writer and painter go out of scope at return.
void writePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawText(QPointF(500, 500), QStringLiteral("page %1").arg(page + 1));
    }
}

// The colour must match exactly, and the scan stops at the first match. A picture that is scaled
// or blended is therefore not found.
bool hasColour(const QImage& picture, const QColor& colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

// A web view in a shown window, over files in a folder of the temporary home.
class WebViewTest : public ::testing::Test {
protected:
    QTemporaryDir folder{QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("web-XXXXXX"))};
    std::unique_ptr<ui::Window> window = shownWindow();
    // The view is added to the window in SetUp, and the delegate is held by the fixture for the
    // view's whole life.
    WebView* webView = new WebView(QRectF(0, 20, 375, 600));
    RecordingDelegate delegate;

    void SetUp() override
    {
        window->addSubview(webView);
        webView->setNavigationDelegate(&delegate);
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // Advancing the scheduler right after the request means delegate events are complete when load
    // returns.
    void load(const QString& name)
    {
        webView->loadRequest(QUrl::fromLocalFile(path(name)));
        ns::Scheduler::advance(0);
    }
};

// fileName is the name that make writes and the test loads. shows selects a start-then-finish or a
// start-then-fail sequence, and kind is the content kind expected afterwards.
struct LoadCase {
    const char* fileName;
    std::function<void(const QString& path)> make;
    bool shows;
    Kind kind;
};

class WebViewLoads : public WebViewTest, public ::testing::WithParamInterface<LoadCase> {};

// The test checks that loading is under way after the call yet nothing is told until the scheduler
// runs. Exactly two events follow, with CannotShowType for every refused type.
TEST_P(WebViewLoads, ShowsWhatItCanAndFailsForTheRest)
{
    const LoadCase& type = GetParam();
    type.make(path(QString::fromLatin1(type.fileName)));
    webView->loadRequest(QUrl::fromLocalFile(path(QString::fromLatin1(type.fileName))));
    EXPECT_TRUE(webView->isLoading());
    EXPECT_TRUE(delegate.events.isEmpty()) << "a load runs on the scheduler, not inside the call";
    ns::Scheduler::advance(0);
    EXPECT_FALSE(webView->isLoading());
    const QStringList expected{QStringLiteral("start"), type.shows ? QStringLiteral("finish") : QStringLiteral("fail")};
    EXPECT_EQ(delegate.events, expected);
    EXPECT_EQ(webView->contentKind(), type.kind);
    if (!type.shows) {
        EXPECT_EQ(delegate.failure, Code::CannotShowType);
    }
}

// text returns a maker that writes the given bytes. It captures data by value, so each case keeps
// its own copy.
const auto text = [](const QByteArray& data) { return [data](const QString& path) { writeFile(path, data); }; };
const auto picture = [](const QString& path) { writePicture(path, Qt::red); };

// The type is judged by file name: data.xml shows as plain text, while letter.rtf, a name with an
// unknown extension and one with no extension at all fail with kind None.
INSTANTIATE_TEST_SUITE_P(
    Types, WebViewLoads,
    ::testing::Values(
        LoadCase{"page.html", text("<html><body><p>Hello</p></body></html>"), true, Kind::Html},
        LoadCase{"page.htm", text("<p>Hello</p>"), true, Kind::Html},
        LoadCase{"notes.txt", text("just text\n"), true, Kind::PlainText},
        LoadCase{"data.xml", text("<a>1</a>"), true, Kind::PlainText},
        LoadCase{"paper.pdf", [](const QString& path) { writePdf(path, 2); }, true, Kind::Pdf},
        LoadCase{"photo.png", picture, true, Kind::Picture},
        LoadCase{"photo.jpg", picture, true, Kind::Picture},
        LoadCase{"photo.bmp", picture, true, Kind::Picture},
        LoadCase{"photo.tiff", picture, true, Kind::Picture},
        LoadCase{"drawing.svg",
                 text("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><rect width='20' height='20'/></svg>"),
                 true, Kind::Picture},
        LoadCase{"letter.rtf", text("{\\rtf1\\ansi Hello}"), false, Kind::None},
        LoadCase{"report.docx", text("PK\x03\x04 not really"), false, Kind::None},
        LoadCase{"song.mp3", text("ID3\x03 noise"), false, Kind::None},
        LoadCase{"clip.mp4", text("....ftypisom"), false, Kind::None},
        LoadCase{"archive.zip", text("PK\x05\x06"), false, Kind::None},
        LoadCase{"thing.qqq", text("?"), false, Kind::None},
        LoadCase{"README", text("no extension"), false, Kind::None}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "page.html" becomes
        // "page_html".
        QString name = QString::fromLatin1(info.param.fileName);
        return name.replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

TEST_F(WebViewTest, PdfShowsEveryPage)
{
    writePdf(path(QStringLiteral("three.pdf")), 3);
    load(QStringLiteral("three.pdf"));
    EXPECT_EQ(webView->pageCount(), 3);
}

TEST_F(WebViewTest, BrokenFilesAndOtherPlacesFailWithTheirReason)
{
    // The file begins like a PDF but has nothing after its header line, so it is Unreadable rather
    // than refused by type.
    writeFile(path(QStringLiteral("broken.pdf")), "%PDF-1.4 and then nothing");
    writeFile(path(QStringLiteral("broken.png")), "not a picture");
    const struct {
        QUrl url;
        Code code;
    } cases[] = {
        {QUrl::fromLocalFile(path(QStringLiteral("broken.pdf"))), Code::Unreadable},
        {QUrl::fromLocalFile(path(QStringLiteral("broken.png"))), Code::Unreadable},
        {QUrl::fromLocalFile(path(QStringLiteral("missing.html"))), Code::FileNotFound},
        {QUrl::fromLocalFile(folder.path()), Code::FileNotFound},
        {QUrl(QStringLiteral("http://127.0.0.1:9/page.html")), Code::NotLocal},
    };
    // The folder itself exists but is not a file, and it still fails with FileNotFound. The http
    // address fails with NotLocal.
    for (const auto& failing : cases) {
        // Assigning a fresh RecordingDelegate clears both events and failure, while the view keeps
        // pointing at the same object.
        delegate = RecordingDelegate();
        webView->loadRequest(failing.url);
        ns::Scheduler::advance(0);
        EXPECT_EQ(delegate.events, (QStringList{"start", "fail"})) << failing.url.toString().toStdString();
        EXPECT_EQ(delegate.failure, failing.code) << failing.url.toString().toStdString();
        EXPECT_EQ(webView->contentKind(), Kind::None);
    }
}

// The rich-text engine's time grows with the elements times their depth: a page nested
// past the bound is refused before the engine sees it, and one within it still shows.
TEST_F(WebViewTest, APageNestedTooDeeplyFailsToLoad)
{
    // Wraps the text in depth nested divs. For example, depth 2 gives
    // "<div><div>text</div></div>".
    const auto nested = [](int depth, const QByteArray& text) {
        return QByteArray("<div>").repeated(depth) + text + QByteArray("</div>").repeated(depth);
    };
    writeFile(path(QStringLiteral("deep.html")), nested(8000, "deep"));
    writeFile(path(QStringLiteral("fine.html")), nested(400, "fine"));
    load(QStringLiteral("deep.html"));
    EXPECT_EQ(delegate.events, (QStringList{"start", "fail"}));
    EXPECT_EQ(delegate.failure, Code::TooComplex);
    EXPECT_EQ(webView->contentKind(), Kind::None);
    delegate = RecordingDelegate();
    load(QStringLiteral("fine.html"));
    EXPECT_EQ(delegate.events, (QStringList{"start", "finish"}));
    // Trimming allows for whitespace that laying out the nested blocks may add around the word.
    EXPECT_EQ(webView->displayedText().trimmed(), QStringLiteral("fine"));
}

TEST_F(WebViewTest, ANewLoadReplacesTheOneUnderWay)
{
    writeFile(path(QStringLiteral("a.txt")), "first");
    writeFile(path(QStringLiteral("b.txt")), "second");
    webView->loadRequest(QUrl::fromLocalFile(path(QStringLiteral("a.txt"))));
    // A second request before the scheduler runs replaces the first, so only one start and finish
    // pair is told and the second file is shown.
    webView->loadRequest(QUrl::fromLocalFile(path(QStringLiteral("b.txt"))));
    ns::Scheduler::advance(0);
    EXPECT_EQ(delegate.events, (QStringList{"start", "finish"}));
    EXPECT_EQ(webView->displayedText(), QStringLiteral("second"));
    webView->loadRequest(QUrl::fromLocalFile(path(QStringLiteral("a.txt"))));
    // The load is stopped before the scheduler runs, so the count stays at the two events of the
    // earlier load.
    webView->stopLoading();
    ns::Scheduler::advance(0);
    EXPECT_EQ(delegate.events.size(), 2) << "a stopped load says nothing more";
}

TEST_F(WebViewTest, PageTakesPicturesFromItsOwnFolderOnly)
{
    // The server listens on a free loopback port that one picture points at. No pending connection
    // afterwards shows nothing was fetched.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    writePicture(path(QStringLiteral("site/red.png")), QColor(255, 0, 0));
    writePicture(path(QStringLiteral("site/pictures/yellow.png")), QColor(255, 255, 0));
    writePicture(path(QStringLiteral("elsewhere/blue.png")), QColor(0, 0, 255));
    writePicture(path(QStringLiteral("elsewhere/green.png")), QColor(0, 255, 0));
    // A symbolic link inside the site folder points at a picture outside it, and that picture must
    // still not show.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere/green.png")), path(QStringLiteral("site/linked.png"))));
    const QString page = QStringLiteral(
                             "<html><body>"
                             "<img src='red.png' width='40' height='40'>"
                             "<img src='pictures/yellow.png' width='40' height='40'>"
                             "<img src='../elsewhere/blue.png' width='40' height='40'>"
                             "<img src='%1' width='40' height='40'>"
                             "<img src='linked.png' width='40' height='40'>"
                             "<img src='http://127.0.0.1:%2/cyan.png' width='40' height='40'>"
                             "</body></html>")
                             .arg(QUrl::fromLocalFile(path(QStringLiteral("elsewhere/blue.png"))).toString())
                             .arg(server.serverPort());
    writeFile(path(QStringLiteral("site/index.html")), page.toUtf8());
    load(QStringLiteral("site/index.html"));
    ASSERT_EQ(delegate.events, (QStringList{"start", "finish"}));

    const QImage shown = webView->grab().toImage();
    QCoreApplication::processEvents();
    EXPECT_TRUE(hasColour(shown, QColor(255, 0, 0))) << "a picture beside the page";
    EXPECT_TRUE(hasColour(shown, QColor(255, 255, 0))) << "a picture below the page's folder";
    EXPECT_FALSE(hasColour(shown, QColor(0, 0, 255))) << "a picture of another folder";
    EXPECT_FALSE(hasColour(shown, QColor(0, 255, 0))) << "a link out of the folder";
    EXPECT_FALSE(server.hasPendingConnections()) << "nothing is fetched from the network";
}

// The rows of the picture that hold a pixel of the colour: the first and the last.
std::pair<int, int> rowsWith(const QImage& picture, const std::function<bool(const QColor&)>& matches)
{
    // A row is scanned only up to its first match, then the break moves on to the next row. first
    // is set once and last on each matching row. Both stay -1 when no pixel matches.
    int first = -1;
    int last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (matches(picture.pixelColor(x, y))) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// A picture that follows a closed block starts a line of its own below it, as in a
// browser; one inside the paragraph stays on the paragraph's line.
TEST_F(WebViewTest, APictureAfterAParagraphShowsBelowIt)
{
    writePicture(path(QStringLiteral("red.png")), QColor(255, 0, 0), QSize(30, 30));
    struct PageCase {
        const char* body;
        bool below;
    };
    // The second case uses an upper-case IMG tag after whitespace. The last case keeps the picture
    // inside the open paragraph, so it is not expected below the words.
    const PageCase cases[] = {
        {"<p>Some words here</p><img src='red.png'>", true},
        {"<div>Some words here</div>\n  <IMG src='red.png'>", true},
        {"<h2>Some words here</h2><img src='red.png'>", true},
        {"<p>Some words here <img src='red.png'></p>", false},
    };
    for (const PageCase& each : cases) {
        SCOPED_TRACE(each.body);
        writeFile(path(QStringLiteral("page.html")),
                  QByteArray("<html><body>") + each.body + "</body></html>");
        load(QStringLiteral("page.html"));
        const QImage shown = webView->grab().toImage();
        // Text pixels are taken as dark and nearly grey, and picture pixels as strongly red, so
        // the two searches do not pick up each other's pixels.
        const auto text = rowsWith(shown, [](const QColor& c) { return c.lightness() < 60 && c.saturation() < 40; });
        const auto red = rowsWith(shown, [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; });
        ASSERT_GE(text.first, 0);
        ASSERT_GE(red.first, 0);
        if (each.below)
            EXPECT_GT(red.first, text.second) << "the picture starts below the words";
        else
            EXPECT_LE(red.first, text.second) << "the picture shares the words' line";
    }
}

// A refused picture must still be answered with a picture: for no picture Qt's text
// engine opens the raw source itself, from the working folder or anywhere.
TEST_F(WebViewTest, ARefusedPictureIsAnEmptyOneThatQtNeverLoadsItself)
{
    writePicture(path(QStringLiteral("site/red.png")), QColor(255, 0, 0));
    writePicture(path(QStringLiteral("elsewhere/blue.png")), QColor(0, 0, 255));
    writePicture(path(QStringLiteral("work/magenta.png")), QColor(255, 0, 255));
    // Opening a FIFO for reading blocks until something writes to it, so a picture source that got
    // opened would hang the load.
    SpecialFiles::makeFifo(path(QStringLiteral("site/pipe.png")));
    SpecialFiles::makeFifo(path(QStringLiteral("work/pipe.png")));
    const QString absoluteOutside = path(QStringLiteral("elsewhere/blue.png"));
    // The refused sources are an absolute path outside the folder, a ../ path out of it,
    // magenta.png (which exists only in the working folder) and pipe.png (a FIFO in both folders).
    const QStringList refused = {absoluteOutside, QStringLiteral("../elsewhere/blue.png"), QStringLiteral("magenta.png"),
                                 QStringLiteral("pipe.png")};
    QString page = QStringLiteral("<html><body><img src='red.png' width='40' height='40'>");
    for (const QString& source : refused)
        page += QStringLiteral("<img src='%1' width='40' height='40'>").arg(source);
    writeFile(path(QStringLiteral("site/index.html")), (page + QStringLiteral("</body></html>")).toUtf8());
    const QString workingFolder = QDir::currentPath();
    // The working folder is switched to work so that anything resolving a relative source there
    // would find magenta.png. It is restored right after the grab.
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("work"))));

    load(QStringLiteral("site/index.html"));
    const QImage shown = webView->grab().toImage();
    QDir::setCurrent(workingFolder);

    ASSERT_EQ(delegate.events, (QStringList{"start", "finish"}));
    EXPECT_TRUE(hasColour(shown, QColor(255, 0, 0))) << "a picture beside the page";
    EXPECT_FALSE(hasColour(shown, QColor(0, 0, 255))) << "an absolute path or a ../ path out of the folder";
    EXPECT_FALSE(hasColour(shown, QColor(255, 0, 255))) << "a path of the working folder";
    auto* browser = webView->findChild<ui::LocalTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    for (const QString& source : refused) {
        // Each refused source is asked of the browser directly. The answer must be a non-null
        // QImage whose first pixel is fully transparent.
        const QVariant answer = browser->loadResource(QTextDocument::ImageResource, QUrl(source));
        ASSERT_EQ(answer.typeId(), QMetaType::QImage) << source.toStdString();
        EXPECT_FALSE(answer.value<QImage>().isNull()) << source.toStdString();
        EXPECT_EQ(answer.value<QImage>().pixelColor(0, 0).alpha(), 0) << source.toStdString();
    }
}

TEST_F(WebViewTest, TapIsToldAfterTheContentHadItButADragIsNot)
{
    writeFile(path(QStringLiteral("notes.txt")), "text to tap on");
    load(QStringLiteral("notes.txt"));
    delegate.events.clear();
    // A click at one point tells the touch at once, and the tap only after the scheduler runs.
    clickWindow(*window, QPointF(100, 200));
    EXPECT_EQ(delegate.events, (QStringList{"touch"}));
    ns::Scheduler::advance(0);
    EXPECT_EQ(delegate.events, (QStringList{"touch", "tap"}));

    delegate.events.clear();
    // Pressing at y = 200 and releasing at y = 300 is a drag, so only the touch is told.
    pressWindow(*window, QPointF(100, 200));
    releaseWindow(*window, QPointF(100, 300));
    ns::Scheduler::advance(0);
    EXPECT_EQ(delegate.events, (QStringList{"touch"}));
}

TEST_F(WebViewTest, PictureAndPdfAreTappedOnceToo)
{
    // The 2000 by 1000 picture is larger than the 375 by 600 view.
    writePicture(path(QStringLiteral("photo.png")), Qt::red, QSize(2000, 1000));
    writePdf(path(QStringLiteral("paper.pdf")), 1);
    for (const QString& name : {QStringLiteral("photo.png"), QStringLiteral("paper.pdf")}) {
        load(name);
        delegate.events.clear();
        clickWindow(*window, QPointF(100, 200));
        ns::Scheduler::advance(0);
        EXPECT_EQ(delegate.events, (QStringList{"touch", "tap"})) << name.toStdString();
    }
}

// As a tap recogniser on the view sees the touches of what lies over its content.
TEST_F(WebViewTest, TapsOnSubviewsLaidOverTheContentAreToldOnce)
{
    // The web view sits at window y = 20, so the window point (50, 60) is (50, 40) in the cover
    // and lands on the label. The point (300, 200) is (300, 180), which is on the cover only. Each
    // click is told as one touch and one tap.
    auto* cover = new ui::View(QRectF(0, 0, 375, 300));
    cover->setBackgroundColor(Qt::yellow);
    webView->addSubview(cover);
    auto* label = new ui::View(QRectF(10, 10, 100, 100));
    cover->addSubview(label);
    delegate.events.clear();
    clickWindow(*window, QPointF(50, 60));
    ns::Scheduler::advance(0);
    EXPECT_EQ(delegate.events, (QStringList{"touch", "tap"}));
    delegate.events.clear();
    clickWindow(*window, QPointF(300, 200));
    ns::Scheduler::advance(0);
    EXPECT_EQ(delegate.events, (QStringList{"touch", "tap"}));
}

TEST_F(WebViewTest, ContentOffsetFollowsTheScrolling)
{
    QByteArray lines;
    // Five hundred lines make the text taller than the 600-point view, so an offset of 240 can be
    // reached.
    for (int line = 0; line < 500; ++line)
        lines += "line " + QByteArray::number(line) + '\n';
    writeFile(path(QStringLiteral("long.txt")), lines);
    load(QStringLiteral("long.txt"));
    EXPECT_EQ(webView->contentOffset(), QPointF(0, 0));
    webView->setContentOffset(QPointF(0, 240));
    EXPECT_EQ(webView->contentOffset(), QPointF(0, 240));
}

struct DecodeCase {
    const char* label;
    QByteArray bytes;
    QString text;
};

class WebPageDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WebPageDecoding, BytesBecomeTheRightText)
{
    // The decoded page need only contain the expected text, not equal it.
    EXPECT_TRUE(ui::WebPageDecoder::decodeHtml(GetParam().bytes).contains(GetParam().text));
}

QByteArray cp1251(const QString& text)
{
    // The result of encode is dereferenced without checking, so encoding the text must succeed.
    return *ns::StringEncoding::encode(text, ns::StringEncoding::Windows1251);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WebPageDecoding,
    ::testing::Values(
        DecodeCase{"utf8", QStringLiteral("<p>Grüße</p>").toUtf8(), QStringLiteral("Grüße")},
        DecodeCase{"utf8WithMark", "\xEF\xBB\xBF<p>" + QStringLiteral("Grüße").toUtf8(), QStringLiteral("<p>Grüße")},
        DecodeCase{"utf16WithMark", *ns::StringEncoding::encode(QStringLiteral("<p>Ωμέγα</p>"), ns::StringEncoding::UTF16),
                   QStringLiteral("Ωμέγα")},
        DecodeCase{"metaCharset", "<html><head><meta charset=\"windows-1251\"></head><body>" + cp1251(QStringLiteral("Привет")),
                   QStringLiteral("Привет")},
        DecodeCase{"metaHttpEquiv",
                   "<meta http-equiv='Content-Type' content='text/html; charset=KOI8-R'>"
                       + *ns::StringEncoding::encode(QStringLiteral("Привет"), ns::StringEncoding::KOI8R),
                   QStringLiteral("Привет")},
        DecodeCase{"latin1Fallback", "<p>caf\xE9</p>", QStringLiteral("café")},
        DecodeCase{"unknownCharsetFallsBack", "<meta charset='x-nothing'><p>caf\xE9</p>", QStringLiteral("café")}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WebPageDecoder, PlainTextIgnoresMetaTags)
{
    // Plain text does not read meta tags, so the byte CF is decoded as Latin-1 "Ï" despite the
    // windows-1251 tag.
    EXPECT_EQ(ui::WebPageDecoder::decodePlainText("<meta charset='windows-1251'>\xCF"), QStringLiteral("<meta charset='windows-1251'>Ï"));
}

} // namespace
