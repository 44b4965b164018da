// Files that are not text: the web view shows what it can, and for the rest the viewer
// offers "View as Text" and "Open in", once.
#include "ViewerTestSupport.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ChoiceSheet.h"
#include "kit/ORVAOpenIn.h"
#include "platform/ui/DocumentInteraction.h"
#include "platform/ui/TextView.h"
#include "support/DesktopRecorder.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Builds a one-page PDF in memory by drawing a single line of text through QPdfWriter into a file
// in the container's temporary folder, then reading that file back. Test 60 expects a page count
// of 1 for these bytes.
QByteArray pdfBytes()
{
    const QString path = ns::Container::temporaryPath() + QStringLiteral("/made.pdf");
    {
        // The braces end the painter and then the writer before the file is read. Qt finishes
        // writing the PDF when painting ends, so reading inside this scope would get an unfinished
        // document.
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.drawText(QPointF(500, 500), QStringLiteral("a page"));
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    // The bytes are already in memory, so the file is removed and leaves nothing in the temporary
    // folder.
    QFile::remove(path);
    return bytes;
}

// The first bytes of an office file: a zip archive.
const QByteArray docxBytes = QByteArray::fromHex("504b030414000600080000002100") + QByteArray(40, '\x01');

// Parameterised on a bool: true runs every test on the phone profile, false on the tablet profile.
// Each TEST_P below therefore runs twice, and some checks compare a result with GetParam()
// directly.
class ViewerDocumentTest : public ViewerScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ViewerScreenTest::SetUp();
        // start() must come after the base SetUp, which prepares what the device profile is
        // started on.
        start(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    }

    // Gives the prefix for screenshot names passed to grab, so the same test writes, for example,
    // "phone-pdf" and "tablet-pdf".
    QString device() const { return GetParam() ? QStringLiteral("phone") : QStringLiteral("tablet"); }

    // A phone pops the viewer; a tablet's pane keeps it.
    bool viewerLeft() const { return viewer.isNull() || !viewer->view()->window() || (GetParam() && delegate->navigationController()->topViewController() != viewer); }

    // Returns the top alert only when it carries the viewer's open-option tag. Any other alert,
    // such as an error message, counts as none, so tests can tell the View as Text / Open in offer
    // apart from other alerts.
    ui::AlertView* optionAlert() const
    {
        ui::AlertView* alert = topAlert();
        return alert && alert->tag() == FileContentsViewController_New::openOptionAlertTag ? alert : nullptr;
    }
};

// An HTML page and a PDF built on the fly both go to the web view. The HTML's text is readable
// there, no text view is made, and the activity indicator has stopped.
TEST_P(ViewerDocumentTest, AWebPageAndAPdfShowInTheWebView)
{
    FileContentsViewController_New* page
        = openFile(QStringLiteral("page.html"), "<html><body><h1>Title</h1><p>Some words.</p></body></html>");
    ASSERT_TRUE(page->orvaWebView());
    EXPECT_EQ(ui::WebView::ContentKind::Html, page->orvaWebView()->contentKind());
    EXPECT_TRUE(page->orvaWebView()->displayedText().contains(QStringLiteral("Some words.")));
    // A file the web view shows gets no text view.
    EXPECT_EQ(nullptr, page->fileTextView());
    EXPECT_FALSE(page->orvaWebView()->activitor()->isAnimating());
    grab(device() + QStringLiteral("-page"));

    FileContentsViewController_New* paper = openFile(QStringLiteral("paper.pdf"), pdfBytes());
    EXPECT_EQ(ui::WebView::ContentKind::Pdf, paper->orvaWebView()->contentKind());
    EXPECT_EQ(1, paper->orvaWebView()->pageCount());
    grab(device() + QStringLiteral("-pdf"));
    // Neither file raised any alert on the way.
    EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_P(ViewerDocumentTest, AnOfficeFileOffersViewAsTextAndOpenInOnce)
{
    // The extension and zip-like bytes make a file the web view does not show, so the option alert
    // comes up straight away.
    FileContentsViewController_New* shown = openFile(QStringLiteral("letter.docx"), docxBytes);
    ui::AlertView* alert = optionAlert();
    ASSERT_TRUE(alert);
    // The button order matters: the tests below press index 0 for Cancel, 1 for View as Text and 2
    // for Open in.
    EXPECT_EQ((QStringList{"Cancel", "View as Text", "Open in"}),
              (QStringList{alert->buttonTitleAtIndex(0), alert->buttonTitleAtIndex(1), alert->buttonTitleAtIndex(2)}));
    EXPECT_TRUE(shown->isNotWebviewFile());
    grab(device() + QStringLiteral("-docx"));
    alert->dismissWithClickedButtonIndex(0, false);
    // After the offer is dismissed, a second load failure is delivered directly. The offer must
    // not come back: it is made once per opened file.
    shown->didFailLoadWithError();
    EXPECT_EQ(nullptr, optionAlert()) << "a later failure is not answered again";
}

TEST_P(ViewerDocumentTest, AWebPageThatFailsShowsNoAlert)
{
    // An .mp3 of 64 repeated bytes is marked as a file the web view cannot show, yet no alert of
    // any kind appears, unlike the office file above.
    FileContentsViewController_New* shown = openFile(QStringLiteral("song.mp3"), QByteArray(64, '\x07'));
    EXPECT_TRUE(shown->isNotWebviewFile());
    EXPECT_TRUE(alertMessages().isEmpty());
}

// A page of the user's nested past what the rich-text engine lays out in time is not
// laid out: the viewer offers its text or another app at once, as for a file the web
// view cannot show, though a web page's failures are otherwise only remembered.
TEST_P(ViewerDocumentTest, APageNestedTooDeeplyOffersViewAsText)
{
    // 8000 nested divs around one word. The page is pure ASCII, so reading its bytes as Latin-1 at
    // the end gives the same text as any ASCII-compatible decode.
    const QByteArray page = QByteArray("<div>").repeated(8000) + "deep" + QByteArray("</div>").repeated(8000);
    FileContentsViewController_New* shown = openFile(QStringLiteral("deep.html"), page);
    // None means nothing was laid out. The activity indicator must still have stopped, or the
    // screen would spin forever.
    EXPECT_EQ(ui::WebView::ContentKind::None, shown->orvaWebView()->contentKind());
    ASSERT_TRUE(optionAlert());
    EXPECT_FALSE(shown->orvaWebView()->activitor()->isAnimating());
    // Index 1 is View as Text. settle then lets the decode and the text view's creation run.
    optionAlert()->pressButtonAtIndex(1);
    settle();
    auto* plain = qobject_cast<ui::TextView*>(
        viewer->orvaWebView()->viewWithTag(FileContentsViewController_New::plainTextViewTag));
    ASSERT_TRUE(plain);
    EXPECT_EQ(QString::fromLatin1(page), plain->text());
}

TEST_P(ViewerDocumentTest, ViewAsTextShowsUtf8)
{
    // An unknown extension gets the option offer. The CRLF must reach the text view unchanged,
    // with no line-ending normalisation.
    openFile(QStringLiteral("notes.xyz"), "plain words\r\nsecond line");
    ASSERT_TRUE(optionAlert());
    optionAlert()->pressButtonAtIndex(1);
    settle();
    ASSERT_TRUE(viewer);
    auto* plain = qobject_cast<ui::TextView*>(
        viewer->orvaWebView()->viewWithTag(FileContentsViewController_New::plainTextViewTag));
    ASSERT_TRUE(plain);
    EXPECT_EQ(QStringLiteral("plain words\r\nsecond line"), plain->text());
    // The text is read-only here and exactly covers the web view's frame.
    EXPECT_FALSE(plain->isEditable());
    EXPECT_EQ(viewer->orvaWebView()->frame().size(), plain->frame().size());
    grab(device() + QStringLiteral("-view-as-text"));
}

TEST_P(ViewerDocumentTest, ViewAsTextFallsBackToUtf16)
{
    // The string is encoded as UTF-16. Getting back the original string shows View as Text read
    // the bytes as UTF-16.
    openFile(QStringLiteral("wide.xyz"), ns::StringEncoding::encode(QStringLiteral("широкий текст"), ns::StringEncoding::UTF16).value());
    ASSERT_TRUE(optionAlert());
    optionAlert()->pressButtonAtIndex(1);
    settle();
    auto* plain = qobject_cast<ui::TextView*>(
        viewer->orvaWebView()->viewWithTag(FileContentsViewController_New::plainTextViewTag));
    ASSERT_TRUE(plain);
    EXPECT_EQ(QStringLiteral("широкий текст"), plain->text());
}

// Neither UTF-8 nor UTF-16: a phone leaves the viewer, a tablet keeps the pane.
TEST_P(ViewerDocumentTest, ViewAsTextOfSomethingElseLeavesWithTheAlert)
{
    openFile(QStringLiteral("odd.xyz"), QByteArray::fromHex("ff00d8"));
    ASSERT_TRUE(optionAlert());
    optionAlert()->pressButtonAtIndex(1);
    settle();
    // alertMessages lists the messages of alerts shown; exactly one is expected.
    EXPECT_EQ(QStringList{"This file cannot be shown as text."}, alertMessages());
    // Comparing with GetParam checks both runs in one line: true, meaning the viewer left, on the
    // phone; false, meaning the pane kept it, on the tablet.
    EXPECT_EQ(GetParam(), viewerLeft());
}

TEST_P(ViewerDocumentTest, ViewAsTextOfAFileThatCannotBeEditedLeavesWithTheAlert)
{
    // The office bytes take the same road as bytes that read as neither encoding: one message,
    // then the same phone and tablet split.
    openFile(QStringLiteral("letter.docx"), docxBytes);
    ASSERT_TRUE(optionAlert());
    optionAlert()->pressButtonAtIndex(1);
    settle();
    EXPECT_EQ(QStringList{"This file cannot be shown as text."}, alertMessages());
    EXPECT_EQ(GetParam(), viewerLeft());
}

TEST_P(ViewerDocumentTest, CancelClosesTheViewer)
{
    openFile(QStringLiteral("letter.docx"), docxBytes);
    ASSERT_TRUE(optionAlert());
    // Cancel is index 0. It closes the viewer on both devices, by destroying it or by taking it
    // out of the window.
    optionAlert()->pressButtonAtIndex(0);
    settle();
    EXPECT_TRUE(viewer.isNull() || !viewer->view()->window());
}

// "Open in" hands over a copy in the temporary folder, never the library's file.
TEST_P(ViewerDocumentTest, OpenInHandsOverATemporaryCopy)
{
    FileContentsViewController_New* shown = openFile(QStringLiteral("letter.docx"), docxBytes);
    ASSERT_TRUE(optionAlert());
    optionAlert()->pressButtonAtIndex(2);
    settle();
    // The Open In helper is reached through the viewer and cast to its own type to get at the
    // document interaction controller it holds.
    auto* orvaOpenIn = qobject_cast<ORVAOpenIn*>(shown->orvaOpenIn());
    ASSERT_TRUE(orvaOpenIn);
    ui::DocumentInteraction* openIn = orvaOpenIn->pDocInteractCtrl();
    ASSERT_TRUE(openIn);
    // The copy keeps the file's name and sits directly in the temporary folder, e.g.
    // <temporary>/letter.docx.
    EXPECT_EQ(ns::Container::temporaryPath() + QStringLiteral("/letter.docx"), openIn->url().toLocalFile());
    QFile copy(openIn->url().toLocalFile());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy holds exactly the library file's bytes, and the Open In menu is showing.
    EXPECT_EQ(docxBytes, copy.readAll());
    EXPECT_TRUE(openIn->isMenuShown());
}

TEST_P(ViewerDocumentTest, OpenInWithoutAnApplicationSaysSoAndItsOkClosesTheViewer)
{
    // The recorder's application list is emptied before the file opens, so no application can take
    // the file.
    DesktopRecorder desktop;
    desktop.applications.clear();
    FileContentsViewController_New* shown = openFile(QStringLiteral("letter.docx"), docxBytes);
    ASSERT_TRUE(optionAlert());
    optionAlert()->pressButtonAtIndex(2);
    settle();
    ui::AlertView* noApp = topAlert();
    ASSERT_TRUE(noApp);
    // The no-application alert has its own tag, which keeps it distinct from the option alert it
    // replaces.
    EXPECT_EQ(FileContentsViewController_New::noOtherAppAlertTag, noApp->tag());
    EXPECT_EQ(QStringLiteral("No application on this computer opens this file."), noApp->message());
    // The missing application is counted as one error on the viewer.
    EXPECT_EQ(1, shown->errorCount());
    // Index 0 is the alert's OK. Pressing it closes the viewer, as the test name says.
    noApp->pressButtonAtIndex(0);
    settle();
    EXPECT_TRUE(viewer.isNull() || !viewer->view()->window());
}

// Runs the suite for false and true. The name generator gives the runs "Tablet" and "Phone"
// suffixes instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Devices, ViewerDocumentTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
