/*
 * Checks that the shared print controller turns web view text, text view text, a PDF or a picture
 * into pages of a PDF, which a desktop recorder writes and the tests read back with QPdfDocument.
 * The fixture names the job. Each test writes a document into a temporary folder, shows it in a
 * web view inside a shown window, sets a formatter or item on the controller and presents it. It
 * then inspects the recorded job names and the text or pixels of each page. TearDown clears the
 * item and formatter, because the controller comes from sharedPrintController rather than from the
 * fixture.
 */
#include "UiTestSupport.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Image.h"
#include "platform/ui/PrintController.h"
#include "platform/ui/PrintLibrary.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewPrintFormatter.h"
#include "platform/ui/WebView.h"
#include "support/DesktopRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using ui::PrintController;

// Print jobs go to a recorder that draws them into a PDF file of the temporary home.
class PrintTest : public ::testing::Test {
protected:
    // The XXXXXX template lets QTemporaryDir pick a unique folder under the container's temporary
    // path, and the folder is removed with the fixture.
    QTemporaryDir folder{QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("print-XXXXXX"))};
    DesktopRecorder desktop;
    std::unique_ptr<ui::Window> window = shownWindow();
    ui::WebView* webView = new ui::WebView(QRectF(0, 20, 375, 600));
    PrintController* printer = PrintController::sharedPrintController();

    void SetUp() override
    {
        // Every job the recorder draws goes into this one file, so printed() reads back whatever
        // the test just printed.
        desktop.printPdfPath = folder.filePath(QStringLiteral("job.pdf"));
        window->addSubview(webView);
        // This name is what desktop.printJobs records, as the long-text test checks with {"job"}.
        printer->setJobName(QStringLiteral("job"));
    }
    void TearDown() override
    {
        // Without this reset, an item set by one test would still be on the shared controller in
        // the next, and an item takes precedence over the formatter, as the picture test shows.
        printer->setPrintingItem(ui::Image());
        printer->setPrintFormatter(nullptr);
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // Writes the data to a file in the temporary folder and loads that file in the web view.
    // Advancing the scheduler by zero runs pending work so the load has taken effect before
    // anything prints.
    void show(const QString& name, const QByteArray& data)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();
        webView->loadRequest(QUrl::fromLocalFile(path(name)));
        ns::Scheduler::advance(0);
    }

    // The printed PDF, loaded.
    std::unique_ptr<QPdfDocument> printed() const
    {
        // A fresh QPdfDocument is made on each call and returned through unique_ptr, since a
        // QObject cannot be copied.
        auto document = std::make_unique<QPdfDocument>();
        document->load(desktop.printPdfPath);
        return document;
    }
};

TEST_F(PrintTest, LongTextPrintsAcrossPagesInOrder)
{
    // 300 lines are more than one page holds. The first line must be on the first page and the
    // last line on the last page.
    QByteArray lines;
    for (int line = 0; line < 300; ++line)
        lines += "line number " + QByteArray::number(line) + '\n';
    show(QStringLiteral("long.txt"), lines);
    printer->setPrintFormatter(webView->viewPrintFormatter());
    bool told = false;
    // told is read straight after presentAnimated returns, so the handler must already have run
    // with completed true by then.
    EXPECT_TRUE(printer->presentAnimated(true, [&](PrintController&, bool completed) { told = completed; }));
    EXPECT_TRUE(told);
    EXPECT_EQ(desktop.printJobs, (QStringList{"job"}));
    const auto document = printed();
    ASSERT_GE(document->pageCount(), 2);
    EXPECT_TRUE(document->getAllText(0).text().contains(QStringLiteral("line number 0")));
    EXPECT_FALSE(document->getAllText(0).text().contains(QStringLiteral("line number 299")));
    EXPECT_TRUE(document->getAllText(document->pageCount() - 1).text().contains(QStringLiteral("line number 299")));
}

TEST_F(PrintTest, TextViewPrintsItsTextAcrossPages)
{
    QString text;
    // Rows end in \r\n, and 200 of them must still span at least two pages, with row 0 first and
    // row 199 last.
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("row %1\r\n").arg(line);
    auto* textView = new ui::TextView(QRectF(0, 20, 375, 600));
    window->addSubview(textView);
    textView->setText(text);
    printer->setPrintFormatter(textView->viewPrintFormatter());
    // No completion handler is given here; the return value alone shows that the dialog was
    // presented.
    EXPECT_TRUE(printer->presentAnimated(true));
    const auto document = printed();
    ASSERT_GE(document->pageCount(), 2);
    EXPECT_TRUE(document->getAllText(0).text().contains(QStringLiteral("row 0")));
    EXPECT_TRUE(document->getAllText(document->pageCount() - 1).text().contains(QStringLiteral("row 199")));
}

// The desktop's print job comes from a module loaded at the first print: its dialog sets
// up the very printer the pages are then drawn on.
TEST_F(PrintTest, TheFirstPrintJobLoadsItsModuleAndItsPrinterTakesThePages)
{
    // The ASSERT message covers the case where makeJob gives null because the module did not load.
    const std::unique_ptr<ui::PrintJob> job = ui::PrintLibrary::makeJob(QStringLiteral("Notes"));
    ASSERT_NE(job, nullptr) << "the print module loads from the build folder";
    // The casts check that the job's dialog and printer really are Qt's QPrintDialog and QPrinter.
    // The next checks then confirm that the dialog was built on that same printer.
    auto* dialog = qobject_cast<QPrintDialog*>(&job->dialog());
    auto* printer = dynamic_cast<QPrinter*>(&job->printer());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(dialog->printer(), printer);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Notes"));
    // The job name becomes both the dialog's window title and the printer's document name.
    EXPECT_EQ(printer->docName(), QStringLiteral("Notes"));
    // Sending the output to the recorder's PDF path lets printed() read these pages back.
    printer->setOutputFileName(desktop.printPdfPath);
    {
        // The painter lives in its own scope, so its destruction ends painting and finishes the
        // file before printed() loads it.
        QPainter painter(printer);
        painter.drawText(QPointF(100, 100), QStringLiteral("first"));
        // newPage starts a second page while the painter stays active, which gives the two pages
        // expected.
        printer->newPage();
        painter.drawText(QPointF(100, 100), QStringLiteral("second"));
    }
    EXPECT_EQ(printed()->pageCount(), 2);
}

TEST_F(PrintTest, PdfPrintsPageForPage)
{
    {
        // The writer starts with one page and the two newPage calls add two more, giving three.
        // The closing brace destroys the painter, then the writer, so the file is complete before
        // it is read.
        QPdfWriter writer(path(QStringLiteral("three.pdf")));
        QPainter painter(&writer);
        writer.newPage();
        writer.newPage();
    }
    QFile source(path(QStringLiteral("three.pdf")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The source PDF's bytes are saved under a new name and shown in the web view, which must
    // report all three pages before printing.
    show(QStringLiteral("shown.pdf"), source.readAll());
    ASSERT_EQ(webView->pageCount(), 3);
    printer->setPrintFormatter(webView->viewPrintFormatter());
    // Presenting from a rectangle in the window must keep the source's three pages, just as an
    // animated presentation does.
    EXPECT_TRUE(printer->presentFromRect(QRectF(0, 600, 375, 49), window.get(), true));
    EXPECT_EQ(printed()->pageCount(), 3);
}

TEST_F(PrintTest, FormatterStartsAtItsStartPageWithinItsMaximumSize)
{
    show(QStringLiteral("short.html"), "<p>Hello</p>");
    ui::ViewPrintFormatter* formatter = webView->viewPrintFormatter();
    // Start page 1 leaves the first page empty and puts the content on the second, so a
    // one-paragraph document prints two pages.
    formatter->setStartPage(1);
    formatter->setMaximumContentWidth(1024);
    formatter->setMaximumContentHeight(768);
    printer->setPrintFormatter(formatter);
    EXPECT_TRUE(printer->presentAnimated(false));
    const auto document = printed();
    ASSERT_EQ(document->pageCount(), 2);
    EXPECT_TRUE(document->getAllText(0).text().trimmed().isEmpty());
    EXPECT_TRUE(document->getAllText(1).text().contains(QStringLiteral("Hello")));
}

TEST_F(PrintTest, PictureItemPrintsThePictureItselfOnOnePage)
{
    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    show(QStringLiteral("notes.txt"), "the formatter is not used when an item is set");
    printer->setPrintFormatter(webView->viewPrintFormatter());
    printer->setPrintingItem(ui::Image(red));
    EXPECT_TRUE(printer->presentAnimated(true));
    const auto document = printed();
    ASSERT_EQ(document->pageCount(), 1);
    EXPECT_TRUE(document->getAllText(0).text().trimmed().isEmpty());
    // At 210 by 297 pixels, a 300 by 200 picture scaled to the page width is 140 pixels tall. The
    // point (105, 100) lies inside it whether the picture sits at the top (rows 0 to 140) or is
    // centred (rows 78.5 to 218.5).
    const QImage page = document->render(0, QSize(210, 297));
    const QColor middle = page.pixelColor(105, 100);
    // The thresholds allow for small colour shifts from rendering the PDF.
    EXPECT_TRUE(middle.red() > 240 && middle.green() < 16 && middle.blue() < 16) << "the picture fills the width of the page";
}

TEST_F(PrintTest, NothingToPrintOrNoPrintingShowsNoDialog)
{
    // With neither item nor formatter set there is nothing to print, so no dialog is presented.
    EXPECT_FALSE(printer->presentAnimated(true));
    show(QStringLiteral("notes.txt"), "text");
    printer->setPrintFormatter(webView->viewPrintFormatter());
    // Turning the recorder's printing off makes isPrintingAvailable false. After that, even a set
    // formatter presents no dialog and no job is recorded.
    desktop.printingAvailable = false;
    EXPECT_FALSE(PrintController::isPrintingAvailable());
    EXPECT_FALSE(printer->presentAnimated(true));
    EXPECT_TRUE(desktop.printJobs.isEmpty());
}

TEST_F(PrintTest, CancelledDialogIsToldAsNotCompleted)
{
    show(QStringLiteral("notes.txt"), "text");
    printer->setPrintFormatter(webView->viewPrintFormatter());
    desktop.answer = false;
    // An optional separates a handler that was never called (nullopt) from one told false, so only
    // a call with completed false passes.
    std::optional<bool> told;
    EXPECT_TRUE(printer->presentAnimated(true, [&](PrintController&, bool completed) { told = completed; }));
    EXPECT_EQ(told, false);
    EXPECT_FALSE(QFile::exists(desktop.printPdfPath));
}

TEST_F(PrintTest, FormatterOfAViewThatIsGoneIsNoLongerHeld)
{
    show(QStringLiteral("notes.txt"), "text");
    printer->setPrintFormatter(webView->viewPrintFormatter());
    // Deleting the view leaves the controller with no formatter, so there is nothing left to
    // present.
    delete webView;
    EXPECT_EQ(printer->printFormatter(), nullptr);
    EXPECT_FALSE(printer->presentAnimated(true));
}

} // namespace
