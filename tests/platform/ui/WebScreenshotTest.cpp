/*
 * Renders the layer's web view, mail composer, picker and share sheet in a shown window. Each
 * screen is saved as a PNG in a screenshots folder beside the test executable, so it can be looked
 * at. A few tolerant pixel counts then check that each saved picture shows what it should. The
 * fixture gives every test a window whose root is a navigation controller over a page titled
 * paper.pdf, plus a temporary folder for input files. After loading or presenting, tests run the
 * scheduler, and sometimes Qt's events, before grabbing, since nothing is drawn until that work
 * has run.
 */
#include "UiTestSupport.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/WebView.h"
#include "support/DesktopRecorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The folder is made on every call, and mkpath succeeds when it already exists, so a file of an
// earlier run with the same name is overwritten.
QString screenshotPath(const QString& name)
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// A pixel counts when each of red, green and blue differs by less than 24 from the colour. For
// (30, 90, 200), the pixel (40, 100, 210) counts, but (30, 90, 224) does not, as 24 is not below
// 24.
int countNear(const QImage& picture, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) < 24 && qAbs(pixel.green() - colour.green()) < 24
                && qAbs(pixel.blue() - colour.blue()) < 24)
                ++count;
        }
    }
    return count;
}

// Both bounds are inclusive, matching QRect's bottom() and right(), which are top + height - 1 and
// left + width - 1. Each pixel adds one when its grey value is below `below`.
int countDark(const QImage& picture, const QRect& area, int below)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(picture.pixel(x, y)) < below;
    }
    return count;
}

// Screens of this layer's sheets and views, saved under the build folder to be looked at.
class WebScreenshot : public ::testing::Test {
protected:
    // QTemporaryDir replaces the XXXXXX with a unique suffix and removes the folder and its files
    // when the fixture is destroyed.
    QTemporaryDir folder{QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("shots-XXXXXX"))};
    DesktopRecorder desktop;
    std::unique_ptr<ui::Window> window = shownWindow();
    ui::ViewController* page = new ui::ViewController;
    // Members initialise in declaration order, so page already exists when the navigation
    // controller is built over it.
    ui::NavigationController* navigation = new ui::NavigationController(page);

    void SetUp() override
    {
        page->setTitle(QStringLiteral("paper.pdf"));
        window->setRootViewController(navigation);
    }

    // The grab is taken as the window shows now, so callers run pending work first. A failed save
    // is not checked.
    QImage grab(const QString& name)
    {
        const QImage picture = window->grab().toImage();
        picture.save(screenshotPath(name));
        return picture;
    }
};

TEST_F(WebScreenshot, WebViewShowingAPdfPage)
{
    const QString pdf = folder.filePath(QStringLiteral("paper.pdf"));
    {
        // The writer and painter live in an inner scope so that painting ends and the PDF is
        // complete on disk before the web view reads it.
        QPdfWriter writer(pdf);
        // At 72 dots per inch, one painter unit is one PDF point, so the blue block is 300 by 160
        // points.
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Liberation Serif"), 28));
        painter.drawText(QPointF(60, 90), QStringLiteral("Quarterly notes"));
        painter.fillRect(QRectF(60, 130, 300, 160), QColor(30, 90, 200));
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
        for (int line = 0; line < 12; ++line)
            painter.drawText(QPointF(60, 330 + line * 20), QStringLiteral("Line %1 of the first page.").arg(line + 1));
        writer.newPage();
        painter.drawText(QPointF(60, 90), QStringLiteral("Second page"));
    }
    auto* webView = new ui::WebView(page->view()->bounds());
    page->view()->addSubview(webView);
    webView->loadRequest(QUrl::fromLocalFile(pdf));
    // loadRequest only queues the load; advancing the scheduler runs it, so pageCount is known at
    // the next line.
    ns::Scheduler::advance(0);
    ASSERT_EQ(webView->pageCount(), 2);
    // Qt PDF renders its pages on a thread of its own.
    const QColor blue(30, 90, 200);
    // The window is polled for up to 10000 ms. Requiring 5000 near-blue pixels, well under the
    // block's 48000 points, leaves room for the page being drawn smaller to fit the view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return countNear(window->grab().toImage(), blue) > 5000; }, 10000))
        << "the blue block of the first page shows";
    grab(QStringLiteral("webview-pdf.png"));
}

TEST_F(WebScreenshot, MailComposerOverTheScreen)
{
    auto* composer = new ui::MailComposer;
    composer->setToRecipients({QStringLiteral("support@quilmet.example")});
    composer->setSubject(QStringLiteral("Quarterly notes"));
    composer->setMessageBody(QStringLiteral("<p>Here is the file <b>paper.pdf</b>.</p><p>Sent from Quilmet</p>"), true);
    composer->addAttachmentData(QByteArray(48213, 'x'), QStringLiteral("application/pdf"), QStringLiteral("paper.pdf"));
    navigation->presentViewController(composer, true);
    // The scheduler and then Qt's events are run so the presented composer is laid out and painted
    // before the grab.
    ns::Scheduler::advance(1);
    QCoreApplication::processEvents();
    const QImage shown = grab(QStringLiteral("mail-composer.png"));
    // The point (200, 400) is expected to fall inside the message body, which is drawn white.
    EXPECT_EQ(shown.pixelColor(200, 400), QColor(Qt::white)) << "the body";
}

// One object serves as both data source and delegate for the picker. QStringList::value returns an
// empty string for a row outside the nine names.
class Names : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    QStringList names{"ASCII", "Big5", "EUC-JP", "GB18030", "ISO-8859-1", "KOI8-R", "Shift_JIS", "UTF-8", "UTF-16"};
    int numberOfRows(ui::PickerView&) override { return int(names.size()); }
    QString titleForRow(ui::PickerView&, int row) override { return names.value(row); }
};

TEST_F(WebScreenshot, PickerAndShareSheet)
{
    Names names;
    auto* picker = new ui::PickerView(QRectF(0, 100, 375, ui::PickerView::defaultHeight));
    picker->setDelegate(&names);
    picker->setDataSource(&names);
    // Row 4, "ISO-8859-1", is chosen so there are rows on both sides of the selection.
    picker->selectRow(4, false);
    page->view()->addSubview(picker);
    const QString file = folder.filePath(QStringLiteral("notes.txt"));
    // Opening for writing creates the empty file. The temporary QFile closes it at the end of the
    // statement.
    QFile(file).open(QIODevice::WriteOnly);
    navigation->presentViewController(new ui::ActivitySheet(QStringLiteral("Share by Quilmet"), {}, {QUrl::fromLocalFile(file)}), true);
    ns::Scheduler::advance(1);
    QCoreApplication::processEvents();
    // Scaling to 375 by 667 puts the checks below in view points, whatever the device pixel ratio
    // of the grab.
    const QImage shown = grab(QStringLiteral("picker-and-share-sheet.png")).scaled(375, 667);
    // The chosen row is drawn black in the middle of the wheel, its neighbours fade.
    const qreal middle = 64 + 100 + ui::PickerView::defaultHeight / 2;
    // The first band spans middle - 10 to middle + 9 and must hold over 100 pixels darker than
    // grey 60. The second band starts at middle + 22, on the next row, and must hold none.
    EXPECT_GT(countDark(shown, QRect(0, int(middle) - 10, 375, 20), 60), 100) << "the chosen row";
    EXPECT_EQ(countDark(shown, QRect(0, int(middle) + 22, 375, 20), 60), 0) << "the row below it";
    // The sheet's white cards with their blue actions, the screen behind them dimmed.
    EXPECT_GT(countNear(shown.copy(0, 420, 375, 247), QColor(0, 122, 255)), 800) << "the action titles";
    EXPECT_GT(countNear(shown.copy(0, 420, 375, 247), QColor(248, 248, 248)), 40000) << "the cards";
    // A point of the page outside the sheet must have a grey value below 200.
    EXPECT_LT(qGray(shown.pixel(5, 120)), 200) << "the page behind the sheet is dimmed";
}

} // namespace
