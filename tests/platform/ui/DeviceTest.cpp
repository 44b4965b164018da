/*
 * Checks the fixed device profiles, the parsing of launch arguments, the mapping of the app's font
 * names to installed families, and named and SVG pictures. The argument and font checks are
 * tables: each case gives its input and what must come out, and a case that must fail gives only
 * that. The font table needs the listed families installed, because the last check of each case
 * asks the font system which family it really picked.
 */
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LaunchArguments.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

namespace {

using ui::DeviceProfile;

TEST(DeviceProfile, PhoneAndTabletScreens)
{
    const DeviceProfile phone = DeviceProfile::phone();
    EXPECT_EQ(phone.bounds(), QRectF(0, 0, 375, 667));
    EXPECT_EQ(phone.scale(), 2.0);
    EXPECT_TRUE(phone.isPhone());
    EXPECT_EQ(phone.orientation(), DeviceProfile::Orientation::Portrait);
    EXPECT_EQ(phone.supportedOrientationsMask(), 2);
    const DeviceProfile tablet = DeviceProfile::tablet();
    EXPECT_EQ(tablet.bounds(), QRectF(0, 0, 1024, 768));
    EXPECT_EQ(tablet.idiom(), DeviceProfile::Idiom::Pad);
    // Masking the current orientation's bit with the supported mask leaves it unchanged, so the
    // tablet's own orientation is one that it supports.
    EXPECT_EQ(DeviceProfile::maskOf(tablet.orientation()) & tablet.supportedOrientationsMask(),
              DeviceProfile::maskOf(tablet.orientation()));
    EXPECT_EQ(tablet.supportedOrientationsMask(), 24);
}

TEST(DeviceProfile, WindowHasTheScreensFixedSize)
{
    // A window built on the tablet bounds has equal minimum and maximum sizes, so it cannot be
    // resized.
    const ui::Window window(DeviceProfile::tablet().bounds());
    EXPECT_EQ(window.minimumSize(), QSize(1024, 768));
    EXPECT_EQ(window.maximumSize(), QSize(1024, 768));
    EXPECT_EQ(window.bounds(), QRectF(0, 0, 1024, 768));
}

// valid says whether the parse succeeds; the remaining fields are compared only when it does.
struct ArgumentsCase {
    QStringList arguments;
    bool valid;
    QString home;
    QString device;
    QStringList files;
};

class LaunchArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(LaunchArgumentsTest, Parses)
{
    const ArgumentsCase& c = GetParam();
    // The program name is put in front, as in argv, so each case lists only what follows it.
    const ui::LaunchArguments parsed = ui::LaunchArguments::parse(QStringList{"quilmet"} + c.arguments);
    // The parser's error is printed if the validity differs from the case's.
    ASSERT_EQ(parsed.isValid(), c.valid) << parsed.error().toStdString();
    if (!c.valid) {
        EXPECT_FALSE(parsed.error().isEmpty());
        return;
    }
    EXPECT_EQ(parsed.home(), c.home);
    EXPECT_EQ(parsed.device().name(), c.device);
    EXPECT_EQ(parsed.files(), c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LaunchArgumentsTest,
    ::testing::Values(ArgumentsCase{{}, true, {}, "phone", {}},
                      ArgumentsCase{{"--device", "tablet", "a.txt"}, true, {}, "tablet", {"a.txt"}},
                      ArgumentsCase{{"--home", "/h", "a.txt", "b.txt"}, true, "/h", "phone", {"a.txt", "b.txt"}},
                      ArgumentsCase{{"--", "--device"}, true, {}, "phone", {"--device"}},
                      ArgumentsCase{{"--device", "watch"}, false, {}, {}, {}},
                      ArgumentsCase{{"--device"}, false, {}, {}, {}},
                      ArgumentsCase{{"--colour", "red"}, false, {}, {}, {}},
                      // One parse says where the home is: after "--" every word is a FILE,
                      // and two homes are refused rather than one of them picked.
                      ArgumentsCase{{"--", "--home", "/x"}, true, {}, "phone", {"--home", "/x"}},
                      ArgumentsCase{{"--home", "/a", "--", "--home", "/b"}, true, "/a", "phone", {"--home", "/b"}},
                      ArgumentsCase{{"--home", "/a", "--home", "/b"}, false, {}, {}, {}},
                      ArgumentsCase{{"--home", "/a", "--home", "/a"}, false, {}, {}, {}},
                      ArgumentsCase{{"--device", "phone", "--device", "tablet"}, false, {}, {}, {}}));

TEST(LaunchArguments, HelpIsAskedForBeforeTheFiles)
{
    EXPECT_TRUE(ui::LaunchArguments::parse(QStringList{"quilmet", "--help"}).wantsHelp());
    // "--help" counts even after other options.
    EXPECT_TRUE(ui::LaunchArguments::parse(QStringList{"quilmet", "--home", "/h", "--help"}).wantsHelp());
    // After "--", "--help" is only a file.
    const ui::LaunchArguments file = ui::LaunchArguments::parse(QStringList{"quilmet", "--", "--help"});
    EXPECT_FALSE(file.wantsHelp());
    EXPECT_EQ(file.files(), QStringList{QStringLiteral("--help")});
    const ui::LaunchArguments twice = ui::LaunchArguments::parse(QStringList{"quilmet", "--home", "/a", "--home", "/b"});
    // The error for a doubled home names the option.
    EXPECT_TRUE(twice.error().contains(QStringLiteral("--home"))) << twice.error().toStdString();
}

struct FontCase {
    const char* name;
    const char* family;  // empty: no such font
    bool bold;
    bool italic;
};

class FontRegistryTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontRegistryTest, MapsTheAppsNamesToInstalledFamilies)
{
    const FontCase& c = GetParam();
    // Every name is asked for at size 14, which must come back as a pixel size.
    const std::optional<QFont> font = ui::FontRegistry::fontWithName(QString::fromLatin1(c.name), 14);
    if (QByteArray(c.family).isEmpty()) {
        EXPECT_FALSE(font.has_value());
        return;
    }
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->families().first(), QString::fromLatin1(c.family));
    EXPECT_EQ(font->bold(), c.bold);
    EXPECT_EQ(font->italic(), c.italic);
    EXPECT_EQ(font->pixelSize(), 14);
    EXPECT_EQ(QFontInfo(*font).family(), QString::fromLatin1(c.family)) << "the family is installed";
}

INSTANTIATE_TEST_SUITE_P(
    Names, FontRegistryTest,
    ::testing::Values(FontCase{"Helvetica", "Liberation Sans", false, false},
                      FontCase{"Helvetica-Bold", "Liberation Sans", true, false},
                      FontCase{"ArialHebrew", "Liberation Sans", false, false},
                      FontCase{"ArialHebrew-Bold", "Liberation Sans", true, false},
                      FontCase{"TimesNewRomanPSMT", "Liberation Serif", false, false},
                      FontCase{"TimesNewRomanPS-BoldItalicMT", "Liberation Serif", true, true},
                      FontCase{"Georgia-Italic", "DejaVu Serif", false, true},
                      FontCase{"Menlo", "DejaVu Sans Mono", false, false},
                      FontCase{"SimSun", "WenQuanYi Micro Hei", false, false},
                      FontCase{"DFPShaoNvW5-GB", "WenQuanYi Micro Hei", false, false},
                      FontCase{"HelveticalNeue-Bold", "", false, false},
                      FontCase{"Helvetica-Sparkly", "", false, false}));

TEST(FontRegistry, SystemFontsHaveTheirSizeInPixels)
{
    // The size is given in pixels.
    EXPECT_EQ(ui::FontRegistry::systemFont(17).pixelSize(), 17);
    EXPECT_TRUE(ui::FontRegistry::boldSystemFont(12).bold());
}

TEST(Image, NamedPictureComesFromTheResourcesAndAMissingOneIsNull)
{
    // The resource picture is 10 by 20, both as an image and as a QImage.
    const ui::Image icon = ui::Image::named(QStringLiteral("ios7_back_icon"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSizeF(10, 20));
    EXPECT_EQ(icon.toImage().size(), QSize(10, 20));
    const ui::Image missing = ui::Image::named(QStringLiteral("no_such_picture"));
    EXPECT_TRUE(missing.isNull());
    EXPECT_TRUE(missing.size().isEmpty());
    EXPECT_TRUE(missing.toImage().isNull());
    // Bytes that are not a picture give a null image.
    EXPECT_TRUE(ui::Image::fromData("not a picture").isNull());
}

// The drawing of an SVG is kept for the sizes it is drawn at; a picture shown at two
// sizes in turn (a bar's background on a narrow and a wide bar) must show each size's
// own drawing every time.
TEST(Image, AnSvgDrawnAtSeveralSizesInTurnShowsEachSizesOwnDrawing)
{
    const ui::Image halves = ui::Image::fromData(
        "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='1' viewBox='0 0 2 1' preserveAspectRatio='none'>"
        "<rect width='1' height='1' fill='#ff0000'/><rect x='1' width='1' height='1' fill='#0000ff'/></svg>");
    ASSERT_FALSE(halves.isNull());
    const auto drawnAt = [&halves](int width) {
        // The canvas is 4 columns wider than the drawing, which spans x from 2 to width+2, so
        // there is white on either side.
        QImage canvas(width + 4, 10, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        halves.draw(painter, QRectF(2, 0, width, 10));
        return canvas;
    };
    // The sizes repeat out of order, so a drawing kept from one size and shown at another would
    // put the colours in the wrong places.
    for (const int width : {20, 60, 20, 36, 52, 90, 20, 60}) {
        SCOPED_TRACE(width);
        const QImage canvas = drawnAt(width);
        // Samples a quarter and three quarters across, and one column past the right edge; at
        // width 20 these are columns 7, 17 and 23.
        EXPECT_EQ(canvas.pixelColor(2 + width / 4, 5), QColor(Qt::red));
        EXPECT_EQ(canvas.pixelColor(2 + width * 3 / 4, 5), QColor(Qt::blue));
        EXPECT_EQ(canvas.pixelColor(2 + width + 1, 5), QColor(Qt::white));
    }
}

} // namespace
