/*
 * Checks TextExporter's PDF and PNG exports, and ExportLineBreaker, by reading back what they
 * produce. PDFs are inspected with pdfinfo and pdftotext -bbox run as child processes, and
 * rendered with QPdfDocument at four times their point size so single-point lines can be probed;
 * pictures are loaded as QImage. The fixture gives each test a temporary folder and sets the text
 * size preference to 14; TearDown removes the font, size, colour and theme preferences and
 * restores the phone profile, so every test starts from the same look. The tests cover layout,
 * pagination, frames, colours, the preference readers, the size limit, refusing existing files, a
 * full disk, and drawing on a worker with a stop token.
 */
#include "app/CommonFunction.h"
#include "editor/ExportLineBreaker.h"
#include "editor/TextExporter.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"
#include "support/ChildProcess.h"
#include "support/FullFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

ns::UserDefaults& defaults()
{
    return ns::UserDefaults::standardUserDefaults();
}

// One word as the PDF's text layer places it.
struct Word {
    // Counted from 1, because pdfWords increments the page on each "<page" before any word on it.
    int page = 0;  // from 1
    QString text;
    QRectF box;
};

QString output(const QString& program, const QStringList& arguments)
{
    // A non-zero exit fails the test but lets it continue, and the output is returned anyway.
    const ChildProcess::Finished finished = ChildProcess::run(program, arguments);
    EXPECT_EQ(finished.exitCode, 0) << program.toStdString() << ": " << finished.errors.toStdString();
    return QString::fromUtf8(finished.output);
}

QMap<QString, QString> pdfInfo(const QString& path)
{
    QMap<QString, QString> info;
    // Multiline mode lets ^ and $ match on each line; the key is everything before the first
    // colon, so "Pages:    20" gives "Pages" mapped to "20".
    static const QRegularExpression field(QStringLiteral("^([^:]+):\\s*(.*)$"), QRegularExpression::MultilineOption);
    for (auto match = field.globalMatch(output(QStringLiteral("pdfinfo"), {path})); match.hasNext();) {
        const QRegularExpressionMatch entry = match.next();
        info.insert(entry.captured(1), entry.captured(2).trimmed());
    }
    return info;
}

QList<Word> pdfWords(const QString& path)
{
    const QString html = output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A "<page " token moves to the next page; a word token captures xMin, yMin, xMax, yMax and
    // the text, with yMin as the box's top edge, growing down the page.
    static const QRegularExpression token(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    int page = 0;
    for (auto match = token.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(found.captured(1).toDouble(), found.captured(2).toDouble());
        const QPointF bottomRight(found.captured(3).toDouble(), found.captured(4).toDouble());
        words.append({page, found.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

class TextExporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        (void)defaults().setObject(qint64(14), QStringLiteral("editTextSize"));
    }

    void TearDown() override
    {
        for (const char* key : {"editTextFont", "editTextSize", "editTextColor", "editTextTheme"})
            defaults().removeObject(QString::fromLatin1(key));
        // The profile is shared state, and the tablet test changes it.
        ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
    }

    QString pathOf(const QString& name) const { return folder.filePath(name); }

    // A 612 by 792 point page renders at 2448 by 3168 pixels, so point (x, y) is pixel (4x, 4y).
    static constexpr int renderScale = 4;

    static QImage renderedPage(const QString& path, int page)
    {
        QPdfDocument document;
        EXPECT_EQ(document.load(path), QPdfDocument::Error::None);
        return document.render(page, QSize(612 * renderScale, 792 * renderScale));
    }

    // Pages render on a transparent ground.
    static bool isDark(const QColor& colour) { return colour.alpha() > 128 && colour.lightness() < 128; }
    // A line of one point at a point of the page.
    static bool hasLineAt(const QImage& picture, int x, int y)
    {
        // Scans one pixel row from one point left of x to one point right of it, for example
        // pixels 196 to 204 of row 2400 for (50, 600); any pixel with alpha above 60 counts.
        for (int near = (x - 1) * renderScale; near <= (x + 1) * renderScale; ++near) {
            if (picture.pixelColor(near, y * renderScale).alpha() > 60)
                return true;
        }
        return false;
    }

    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/exportXXXXXX")};
};

// Lines of one word each, "w0000" to "w0739": 39 on the first page, 38 on every other.
QString numberedLines(int count)
{
    QStringList lines;
    for (int line = 0; line < count; ++line)
        lines.append(QStringLiteral("w%1 tail").arg(line, 4, 10, QLatin1Char('0')));
    return lines.join(QLatin1Char('\n'));
}

TEST_F(TextExporterTest, APdfOfTwentyLetterPagesWithItsTitleAndCreator)
{
    const QString path = pathOf(QStringLiteral("long.pdf"));
    // 740 lines need 39 on the first page and 701 after it, which is 19 pages of 38 (the last
    // partly filled), so 20 pages.
    ASSERT_TRUE(TextExporter::createPdf(numberedLines(740), path));
    const QMap<QString, QString> info = pdfInfo(path);
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("My PDF File"));
    EXPECT_EQ(info.value(QStringLiteral("Creator")), QStringLiteral("Orvane"));
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("20"));
    // startsWith because pdfinfo may add a paper name after the size.
    EXPECT_TRUE(info.value(QStringLiteral("Page size")).startsWith(QLatin1String("612 x 792 pts")))
        << info.value(QStringLiteral("Page size")).toStdString();
}

// A look taken on the main thread draws the same PDF on a worker; a stop asked for
// writes nothing.
TEST_F(TextExporterTest, APdfDrawnOnAWorkerFromItsLookOrStopped)
{
    // The look is read here on the main thread and handed to the worker; the thread is joined
    // before written is read.
    const TextExporter::Look look = TextExporter::currentLook();
    const QString path = pathOf(QStringLiteral("worker.pdf"));
    bool written = false;
    std::thread([&] { written = TextExporter::createPdf(numberedLines(100), path, look); }).join();
    ASSERT_TRUE(written);
    // 100 lines: 39 on page 1, 38 on page 2, 23 on page 3.
    EXPECT_EQ(pdfInfo(path).value(QStringLiteral("Pages")), QStringLiteral("3"));

    std::stop_source stop;
    // With the stop already requested, createPdf must return false and leave no file.
    stop.request_stop();
    const QString stopped = pathOf(QStringLiteral("stopped.pdf"));
    EXPECT_FALSE(TextExporter::createPdf(numberedLines(100), stopped, look, stop.get_token()));
    EXPECT_FALSE(QFile::exists(stopped));
}

// Every line starts at x 60; the first page holds y 60, 77 ... 706, every later page
// starts at 77. The words' boxes sit at one fixed offset from the top-left corner the
// text is drawn from.
TEST_F(TextExporterTest, LinesFallWhereTheLayoutPutsThemOnEveryPage)
{
    const QString path = pathOf(QStringLiteral("long.pdf"));
    ASSERT_TRUE(TextExporter::createPdf(numberedLines(740), path));
    std::optional<qreal> offset;
    int lines = 0;
    for (const Word& word : pdfWords(path)) {
        // Skips the "tail" words and keeps only the numbered ones.
        if (!word.text.startsWith(u'w'))
            continue;
        const int line = word.text.mid(1).toInt();
        const int page = line < 39 ? 1 : 2 + (line - 39) / 38;
        const int y = line < 39 ? 60 + 17 * line : 77 + 17 * ((line - 39) % 38);
        EXPECT_EQ(word.page, page) << word.text.toStdString();
        EXPECT_NEAR(word.box.left(), 60, 1.5) << word.text.toStdString();
        if (!offset)
            offset = word.box.top() - y;
        EXPECT_NEAR(word.box.top() - y, *offset, 0.05) << word.text.toStdString();
        ++lines;
    }
    EXPECT_EQ(lines, 740);
    ASSERT_TRUE(offset);
    EXPECT_GE(*offset, -1);
    EXPECT_LE(*offset, 4);
}

// No spaces: the pieces are cut at the width, each just past 480 points but the last,
// one below the other, and only "\n" ends a line.
TEST_F(TextExporterTest, ALongLineIsCutIntoPiecesOfTheWidth)
{
    const QString path = pathOf(QStringLiteral("wide.pdf"));
    // 300 m's, then "\r", "end", "\n", "next": "\r" does not end a line, so only "next" starts a
    // new one.
    ASSERT_TRUE(TextExporter::createPdf(QString(300, u'm') + QStringLiteral("\rend\nnext"), path));
    const QList<Word> words = pdfWords(path);
    ASSERT_GE(words.size(), 3);
    const qreal mWidth = QFontMetricsF(TextExporter::exportFont()).horizontalAdvance(u'm');
    QString joined;
    for (qsizetype index = 0; index + 1 < words.size(); ++index) {
        const Word& word = words.at(index);
        joined += word.text;
        // Each piece is exactly 17 points below the previous one.
        EXPECT_NEAR(word.box.top() - words.first().box.top(), 17 * index, 0.05);
        EXPECT_NEAR(word.box.left(), 60, 1.5);
        if (index + 2 < words.size()) {
            // The shortest prefix that reaches 480 is at least 480 wide and overshoots by less
            // than one extra "m"; the last piece before "next" is exempt.
            EXPECT_GE(word.box.width(), 480 - 1.5);
            EXPECT_LE(word.box.width(), 480 + mWidth + 1.5);
        }
    }
    EXPECT_TRUE(joined.startsWith(QString(300, u'm'))) << joined.toStdString();
    EXPECT_EQ(words.last().text, QStringLiteral("next"));
    EXPECT_NEAR(words.last().box.top() - words.at(words.size() - 2).box.top(), 17, 0.05);
}

// A line that would hang below the page's bottom edge (after a run of empty lines, or in
// a large size) starts the next page instead of being lost; the lines after it follow.
TEST_F(TextExporterTest, NoLineIsDrawnBelowThePage)
{
    // 38 numbered lines plus 4 empty ones put the marker at 60 + 17 * 42 = 774, still on page 1;
    // with 6 empty lines it would be at 808, so it starts page 2 at 60. At size 80 the line space
    // is 143 - 60 = 83.
    const struct {
        int size;
        int linesBefore;  // numbered lines before the marker
        int emptyLines;
        int page;
        int y;
        int nextY;
    } cases[] = {{14, 38, 6, 2, 60, 77}, {14, 38, 4, 1, 774, 77}, {80, 8, 0, 2, 60, 143}};
    for (const auto& entry : cases) {
        (void)defaults().setObject(qint64(entry.size), QStringLiteral("editTextSize"));
        const QString path = pathOf(QStringLiteral("hanging-%1-%2.pdf").arg(entry.size).arg(entry.emptyLines));
        QStringList lines = numberedLines(entry.linesBefore).split(u'\n');
        for (int empty = 0; empty < entry.emptyLines; ++empty)
            lines.append(QString());
        lines << QStringLiteral("marker") << QStringLiteral("next");
        ASSERT_TRUE(TextExporter::createPdf(lines.join(u'\n'), path));
        const QList<Word> words = pdfWords(path);
        const auto find = [&words](const QString& text) {
            return *std::find_if(words.begin(), words.end(), [&text](const Word& word) { return word.text == text; });
        };
        // The offset is measured from w0000, whose layout y is 60.
        const qreal offset = find(QStringLiteral("w0000")).box.top() - 60;
        const Word marker = find(QStringLiteral("marker"));
        EXPECT_EQ(marker.page, entry.page) << entry.size << "/" << entry.emptyLines;
        EXPECT_NEAR(marker.box.top() - offset, entry.y, 0.05) << entry.size << "/" << entry.emptyLines;
        EXPECT_NEAR(find(QStringLiteral("next")).box.top() - offset, entry.nextY, 0.05);
    }
}

// Below size 30 a frame surrounds the text on every page; an empty text still makes
// its page.
TEST_F(TextExporterTest, TheFrameOfSmallSizes)
{
    // A size of 29 is framed and 30 is not; an empty text still gives one framed page.
    const struct {
        int size;
        QString text;
        int pages;
        bool framed;
    } cases[] = {{14, QString(), 1, true}, {29, QStringLiteral("a"), 1, true}, {30, QStringLiteral("a"), 1, false},
                 {14, numberedLines(50), 2, true}};
    for (const auto& entry : cases) {
        (void)defaults().setObject(qint64(entry.size), QStringLiteral("editTextSize"));
        const QString path = pathOf(QStringLiteral("framed-%1-%2.pdf").arg(entry.size).arg(entry.pages));
        ASSERT_TRUE(TextExporter::createPdf(entry.text, path));
        EXPECT_EQ(pdfInfo(path).value(QStringLiteral("Pages")).toInt(), entry.pages);
        for (int page = 0; page < entry.pages; ++page) {
            const QImage picture = renderedPage(path, page);
            // The side probes sit 50 points in from each edge of the 612-wide page, at y 600; the
            // probe at (300, 760) checks the bottom middle, where neither frame nor text is drawn.
            EXPECT_EQ(hasLineAt(picture, 50, 600), entry.framed) << entry.size << " page " << page;
            EXPECT_EQ(hasLineAt(picture, 562, 600), entry.framed) << entry.size;
            EXPECT_FALSE(hasLineAt(picture, 300, 760));
        }
    }
}

// White would not show on paper: the PDF draws it black, the picture keeps it.
TEST_F(TextExporterTest, WhiteTextIsBlackOnPaperAndWhiteOnThePicture)
{
    (void)defaults().setObject(QStringLiteral("white"), QStringLiteral("editTextColor"));
    (void)defaults().setObject(qint64(40), QStringLiteral("editTextSize"));
    // The PDF turns the white preference into black.
    EXPECT_EQ(TextExporter::userEditPDFColor(), QColor(Qt::black));
    const QString pdf = pathOf(QStringLiteral("white.pdf"));
    // The full-block character U+2588 fills its cell, so at size 40 the probe at point (80, 80)
    // lands on ink.
    ASSERT_TRUE(TextExporter::createPdf(QString(8, QChar(0x2588)), pdf));
    EXPECT_TRUE(isDark(renderedPage(pdf, 0).pixelColor(80 * renderScale, 80 * renderScale)));
    const std::optional<QImage> text = TextExporter::imageFromText(QString(4, QChar(0x2588)), 320);
    ASSERT_TRUE(text && !text->isNull());
    // The picture, unlike the PDF, keeps white for the same preference.
    EXPECT_EQ(text->pixelColor(text->width() / 4, text->height() / 2), QColor(Qt::white));
}

// The PNG picture: as wide as its longest line plus 8, the text 10 points down on the
// background picture stretched over the whole canvas.
TEST_F(TextExporterTest, ThePictureIsPngOnTheBackgroundAsWideAsItsText)
{
    (void)defaults().setObject(QStringLiteral("red"), QStringLiteral("editTextColor"));
    // The extension does not choose the format: the file is checked for the PNG signature and
    // loaded as PNG.
    const QString path = pathOf(QStringLiteral("notes.jpg"));
    ASSERT_TRUE(TextExporter::exportImage(path, QStringLiteral("short\nlines")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(8).startsWith("\x89PNG\r\n\x1a\n"));
    QImage picture;
    ASSERT_TRUE(picture.load(path, "PNG"));
    const QFontMetricsF metrics(TextExporter::exportFont());
    // The width is the longest line plus 8, and the height is two lines plus 20.
    EXPECT_NEAR(picture.width(), metrics.horizontalAdvance(QStringLiteral("short")) + 8, 1.5);
    EXPECT_NEAR(picture.height(), 2 * metrics.height() + 20, 2.5);
    const QImage background = ui::Image::named(TextExporter::userEditTextTheme()).toImage(picture.size());
    // The corner shows the background picture, scaled to the canvas size.
    EXPECT_EQ(picture.pixelColor(1, 1), background.pixelColor(1, 1));
    bool red = false;
    for (int x = 0; x < picture.width() && !red; ++x)
        red = picture.pixelColor(x, 10 + int(metrics.ascent()) - 3).red() > 200
           && picture.pixelColor(x, 10 + int(metrics.ascent()) - 3).green() < 80;
    EXPECT_TRUE(red) << "the text is drawn in the chosen colour";
}

TEST_F(TextExporterTest, ATabletPictureWrapsAtTwiceThePhonesWidth)
{
    const QString text = QStringList(60, QStringLiteral("word")).join(u' ');
    // Each profile wraps 60 words at its own width; the picture must come within one "word " of
    // width + 8 without going past it.
    for (const auto& [profile, width] : {std::pair{ui::DeviceProfile::phone(), 320}, std::pair{ui::DeviceProfile::tablet(), 640}}) {
        ui::DeviceProfile::setCurrent(profile);
        const QString path = pathOf(QStringLiteral("wrapped-%1.jpg").arg(width));
        ASSERT_TRUE(TextExporter::exportImage(path, text));
        const QImage picture(path);
        EXPECT_LE(picture.width(), width + 8);
        EXPECT_GT(picture.width(), width + 8 - QFontMetricsF(TextExporter::exportFont()).horizontalAdvance(QStringLiteral("word ")));
    }
}

// Nothing to draw is still a picture: the background alone, never a zero-size image.
TEST_F(TextExporterTest, AnEmptyTextGivesTheBackgroundAlone)
{
    const QString path = pathOf(QStringLiteral("empty.jpg"));
    ASSERT_TRUE(TextExporter::exportImage(path, QString()));
    const QImage picture(path, "PNG");
    ASSERT_FALSE(picture.isNull());
    // With no text, only the 8 and 20 points of margin remain.
    EXPECT_EQ(picture.size(), QSize(8, 20));
}

TEST_F(TextExporterTest, TheReadersOfThePreferencesAsTheExportSeesThem)
{
    EXPECT_EQ(TextExporter::userEditTextTheme(), QStringLiteral("icon_u_upgradeTextBg")) << "absent";
    (void)defaults().setObject(QString(), QStringLiteral("editTextTheme"));
    EXPECT_EQ(TextExporter::userEditTextTheme(), QString()) << "an empty name is a name";
    (void)defaults().setObject(QStringLiteral("bgShadow"), QStringLiteral("editTextTheme"));
    EXPECT_EQ(TextExporter::userEditTextTheme(), QStringLiteral("bgShadow"));

    const struct {
        const char* font;  // nullptr: absent
        QByteArray fontChar;
        qint32 pdfWidth;
        bool italic;
    } fonts[] = {{nullptr, "ArialHebrew", 480, false},
                 {"IOS System", "IOS System", 480, false},
                 {"Georgia-Bold", "Georgia-Bold", 450, false},
                 {"Georgia-BoldItalic", "Georgia-BoldItalic", 480, true},
                 {"TimesNewRomanPS-ItalicMT", "TimesNewRomanPS-ItalicMT", 480, true},
                 {"\xE5\xB0\x91\xE5\xA5\xB3", QByteArray(), 480, false}};
    for (const auto& entry : fonts) {
        if (entry.font)
            (void)defaults().setObject(QString::fromUtf8(entry.font), QStringLiteral("editTextFont"));
        else
            defaults().removeObject(QStringLiteral("editTextFont"));
        EXPECT_EQ(TextExporter::userEditTextFontChar(), entry.fontChar) << (entry.font ? entry.font : "absent");
        EXPECT_EQ(TextExporter::pdfWidthWithUserFont(), entry.pdfWidth) << (entry.font ? entry.font : "absent");
        EXPECT_EQ(TextExporter::isItalicFont(), entry.italic) << (entry.font ? entry.font : "absent");
    }

    EXPECT_EQ(TextExporter::userEditTextColor(), QColor(Qt::black));
    (void)defaults().setObject(QStringLiteral("white"), QStringLiteral("editTextColor"));
    EXPECT_EQ(TextExporter::userEditTextColor(), QColor(Qt::white)) << "unlike the PDF's colour";
    (void)defaults().setObject(QStringLiteral("Red"), QStringLiteral("editTextColor"));
    // The colour names are case-sensitive: "red" drew red above, but "Red" falls back to black.
    EXPECT_EQ(TextExporter::userEditTextColor(), QColor(Qt::black));
}

// The start plus one line space for every piece after the first, pieces cut as the PDF cuts.
TEST_F(TextExporterTest, TheHeightOfATextCountsThePiecesOfItsLine)
{
    const QFont font = TextExporter::exportFont();
    const QFontMetricsF metrics(font);
    const QString unit = QStringLiteral("m");
    const qreal width = metrics.horizontalAdvance(unit.repeated(10));
    // Width is ten m's at a start of 60 with a line space of 17: ten m's make one piece (60),
    // eleven make two (77), 35 make four (60 + 51).
    EXPECT_EQ(TextExporter::heightOfText(QString(), width, 60, font, 17), 60);
    EXPECT_EQ(TextExporter::heightOfText(unit.repeated(10), width, 60, font, 17), 60) << "exactly the width: one piece";
    EXPECT_EQ(TextExporter::heightOfText(unit.repeated(11), width, 60, font, 17), 77);
    EXPECT_EQ(TextExporter::heightOfText(unit.repeated(35), width, 60, font, 17), 60 + 3 * 17);
}

// Under the program's flag the export ignores the user's choice: the system font of
// 14 points, no frame around small sizes, the default background picture.
TEST_F(TextExporterTest, TheProgramsFlagDrawsInTheSystemFontWithoutFrameOnTheDefaultPicture)
{
    (void)defaults().setObject(qint64(40), QStringLiteral("editTextSize"));
    EXPECT_EQ(TextExporter::exportFont(true), ui::FontRegistry::systemFont(14));
    const QString longer = QStringList(30, QStringLiteral("word")).join(u' ');
    const std::optional<QImage> user = TextExporter::imageFromText(longer, 320);
    const std::optional<QImage> program = TextExporter::imageFromText(longer, 320, true);
    ASSERT_TRUE(user && program);
    // The program's picture uses 14 points against the user's 40, so 30 words take less than half
    // the height.
    EXPECT_LT(program->deviceIndependentSize().height(), user->deviceIndependentSize().height() / 2);

    (void)defaults().setObject(qint64(14), QStringLiteral("editTextSize"));
    const QString framed = pathOf(QStringLiteral("user.pdf"));
    const QString plain = pathOf(QStringLiteral("program.pdf"));
    ASSERT_TRUE(TextExporter::createPdf(QStringLiteral("a"), framed));
    ASSERT_TRUE(TextExporter::createPdf(QStringLiteral("a"), plain, true));
    EXPECT_TRUE(hasLineAt(renderedPage(framed, 0), 50, 600));
    EXPECT_FALSE(hasLineAt(renderedPage(plain, 0), 50, 600));

    (void)defaults().setObject(QStringLiteral("bgShadow"), QStringLiteral("editTextTheme"));
    const QString picture = pathOf(QStringLiteral("program.jpg"));
    ASSERT_TRUE(TextExporter::exportImage(picture, QString(), true));
    const QImage drawn(picture, "PNG");
    // The program's flag ignores the bgShadow theme set above and uses the default picture.
    const QImage expected = ui::Image::named(QStringLiteral("icon_u_upgradeTextBg")).toImage(drawn.size());
    EXPECT_EQ(drawn.pixelColor(4, 10), expected.pixelColor(4, 10));
}

// 10000 points is still allowed; anything taller is refused with the notification.
TEST_F(TextExporterTest, ATooTallPictureIsRefusedWithTheNotification)
{
    int posted = 0;
    int observer = 0;
    // A local int's address serves as the observer token and is removed at the end.
    ns::NotificationCenter::defaultCenter().addObserver(&observer, TextExporter::exportImageSizeTooBigNotification,
                                                        nullptr, [&posted](const ns::Notification&) { ++posted; });
    const auto lines = [](int count) { return QStringList(count, QStringLiteral("x")).join(u'\n'); };
    const std::optional<QImage> hundred = TextExporter::imageFromText(lines(100), 320);
    ASSERT_TRUE(hundred);
    // Example: if 100 lines are 1720 tall, each line is 17.2, and 10000 / 17.2 = 581.4 gives 581 -
    // 1 = 580 lines that still fit.
    const int fitting = int(10000 / (hundred->deviceIndependentSize().height() / 100)) - 1;
    EXPECT_TRUE(TextExporter::imageFromText(lines(fitting), 320));
    EXPECT_EQ(posted, 0);
    const QString path = pathOf(QStringLiteral("tall.jpg"));
    // Three more lines go past 10000: no file is written and exactly one notification is posted.
    EXPECT_FALSE(TextExporter::exportImage(path, lines(fitting + 3)));
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(QFile::exists(path));
    ns::NotificationCenter::defaultCenter().removeObserver(&observer);
}

// An export is always a new file: a name taken meanwhile is not written over.
TEST_F(TextExporterTest, AnExistingFileIsNeverReplaced)
{
    const QString pdf = pathOf(QStringLiteral("taken.pdf"));
    const QString picture = pathOf(QStringLiteral("taken.jpg"));
    for (const QString& path : {pdf, picture}) {
        QFile file(path);
        // Both names are taken before the export, so the files' bytes prove whether the export
        // wrote over them.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    EXPECT_FALSE(TextExporter::createPdf(QStringLiteral("text"), pdf));
    EXPECT_FALSE(TextExporter::exportImage(picture, QStringLiteral("text")));
    for (const QString& path : {pdf, picture}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("mine"));
    }
}

TEST_F(TextExporterTest, AFullDiskWritesNothing)
{
    QTemporaryDir mountPoint(ns::Container::temporaryPath() + QStringLiteral("/fullXXXXXX"));
    const FullFileSystem disk(mountPoint.path());
    // Skips the test when the small file system cannot be mounted here.
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    disk.fill();
    EXPECT_FALSE(TextExporter::createPdf(numberedLines(100), disk.path() + QStringLiteral("/notes.pdf")));
    EXPECT_FALSE(TextExporter::exportImage(disk.path() + QStringLiteral("/notes.jpg"), numberedLines(10)));
    // Only the filler remains, so neither export left a partial file.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
}

// The cut as the exporter makes it: the whole rest when it fits, else the shortest prefix that
// reaches the width, moved forward only so as not to split a character.
qsizetype shortestReaching(const QString& line, qsizetype position, const QFontMetricsF& metrics, qreal width)
{
    // The reference measures every prefix: the whole rest if it fits, otherwise the first length
    // whose advance reaches the width.
    const qsizetype rest = line.size() - position;
    if (metrics.horizontalAdvance(line.mid(position)) <= width)
        return rest;
    for (qsizetype length = 1; length < rest; ++length) {
        if (metrics.horizontalAdvance(line.mid(position, length)) >= width)
            return length;
    }
    return rest;
}

TEST(ExportLineBreaker, CutsWhereMeasuringEveryPrefixWould)
{
    const QFontMetricsF metrics(ui::FontRegistry::fontWithName(QStringLiteral("ArialHebrew"), 14).value());
    // The lines include empty, short, narrow, wide and spaced text, along with combining marks and
    // surrogate pairs for the boundary step below.
    const QString lines[] = {
        QString(),
        QStringLiteral("short"),
        QString(200, u'i'),
        QString(300, u'W'),
        QStringList(80, QStringLiteral("words and")).join(u' '),
        QString::fromUtf8("\u65e5\u672c\u8a9e\u306e\u6587\u7ae0").repeated(20),
        QString::fromUtf8("a\u0301e\u0301").repeated(90),
        QString::fromUtf8("\xf0\x9f\x98\x80x").repeated(70),
    };
    ExportLineBreaker breaker(metrics);
    for (const QString& line : lines) {
        qsizetype position = 0;
        while (position < line.size()) {
            const qsizetype length = breaker.pieceLength(line, position, 480);
            qsizetype expected = shortestReaching(line, position, metrics, 480);
            // The expected cut moves past low surrogates and non-spacing marks, so a pair is never
            // split and a mark stays with its base.
            while (position + expected < line.size()
                   && (line.at(position + expected).isLowSurrogate() || line.at(position + expected).category() == QChar::Mark_NonSpacing))
                ++expected;
            ASSERT_EQ(length, expected) << line.left(10).toStdString() << " at " << position;
            position += length;
        }
    }
}

} // namespace
