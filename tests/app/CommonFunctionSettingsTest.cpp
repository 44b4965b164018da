/*
 * Tests the editor settings that CommonFunction reads from the shared ns::UserDefaults store
 * (font, text size, colour and theme) and its pixel helpers on QImage. The store is process-wide,
 * so the fixture clears the four editor keys; otherwise a value left behind would change the
 * defaults the next test expects. Each read goes back to the store, so a value stored mid-test is
 * seen by the next call. The pixel tests need no stored state.
 */
#include "app/CommonFunction.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Each test starts and ends with none of the editor's settings stored.
class EditorSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    static void clear()
    {
        for (const char* key : {"editTextFont", "editTextSize", "editTextColor", "editTextTheme"})
            defaults().removeObject(QString::fromUtf8(key));
    }
    static void store(const char* key, const QVariant& value) { defaults().setObject(value, QString::fromUtf8(key)); }
    static ns::UserDefaults& defaults() { return ns::UserDefaults::standardUserDefaults(); }
};

// These are the values used when a key is absent; black is compared as an exact QColor.
TEST_F(EditorSettingsTest, NothingStoredGivesTheDefaults)
{
    EXPECT_EQ(CommonFunction::userEditTextFont(), QStringLiteral("ArialHebrew"));
    EXPECT_EQ(CommonFunction::userEditTextSize(), 14);
    EXPECT_EQ(CommonFunction::userEditTextColor(), QColor::fromRgbF(0, 0, 0));
    EXPECT_EQ(CommonFunction::userEditTextTheme(), QStringLiteral("icon_u_upgradeTextBg"));
}

TEST_F(EditorSettingsTest, StoredValuesAreRead)
{
    store("editTextFont", QStringLiteral("Courier"));
    store("editTextTheme", QStringLiteral("theme_2"));
    EXPECT_EQ(CommonFunction::userEditTextFont(), QStringLiteral("Courier"));
    EXPECT_EQ(CommonFunction::userEditTextTheme(), QStringLiteral("theme_2"));
    // An empty stored theme counts as unset and falls back to the default.
    store("editTextTheme", QStringLiteral(""));
    EXPECT_EQ(CommonFunction::userEditTextTheme(), QStringLiteral("icon_u_upgradeTextBg"));
}

struct SizeCase {
    const char* label;
    QVariant stored;
    qint64 size;
};

// Inherits the clearing fixture, so each row starts with no stored size.
class EditorTextSizes : public EditorSettingsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(EditorTextSizes, ReadTheIntegerValueWithFourteenForZero)
{
    store("editTextSize", GetParam().stored);
    EXPECT_EQ(CommonFunction::userEditTextSize(), GetParam().size) << GetParam().label;
}

// Text is parsed as a number and a real is cut to its integer part, so 18.5 gives 18. Anything
// that yields zero, including unparsable words, falls back to 14.
INSTANTIATE_TEST_SUITE_P(Table, EditorTextSizes,
                         ::testing::Values(SizeCase{"text", QStringLiteral("16"), 16},
                                           SizeCase{"integer", 20, 20}, SizeCase{"zero", 0, 14},
                                           SizeCase{"text zero", QStringLiteral("0"), 14},
                                           SizeCase{"words", QStringLiteral("large"), 14},
                                           SizeCase{"real", 18.5, 18}));

struct ColourCase {
    const char* name;
    float red, green, blue;
};

class EditorTextColours : public EditorSettingsTest, public ::testing::WithParamInterface<ColourCase> {};

// The stored value is a colour name. The 0.002 tolerance is just above half an 8-bit step (1/255 ≈
// 0.0039), so gray at 0.5 passes whether it is held as 127 or 128 of 255.
// useDefaultsTextColorForKey must give the identical colour.
TEST_P(EditorTextColours, AreThePlatformsNamedColours)
{
    const ColourCase& c = GetParam();
    store("editTextColor", QString::fromUtf8(c.name));
    const QColor colour = CommonFunction::userEditTextColor();
    EXPECT_NEAR(colour.redF(), c.red, 0.002) << c.name;
    EXPECT_NEAR(colour.greenF(), c.green, 0.002) << c.name;
    EXPECT_NEAR(colour.blueF(), c.blue, 0.002) << c.name;
    EXPECT_EQ(colour.alphaF(), 1.0f) << c.name;
    EXPECT_EQ(CommonFunction::useDefaultsTextColorForKey(), colour) << c.name;
}

// Names match exactly and case-sensitively: Red, the spelling grey and an empty name all give
// black, the same as nothing stored.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorTextColours,
    ::testing::Values(ColourCase{"black", 0, 0, 0}, ColourCase{"darkGray", 1.0f / 3, 1.0f / 3, 1.0f / 3},
                      ColourCase{"lightGray", 2.0f / 3, 2.0f / 3, 2.0f / 3}, ColourCase{"gray", 0.5f, 0.5f, 0.5f},
                      ColourCase{"green", 0, 1, 0}, ColourCase{"blue", 0, 0, 1}, ColourCase{"cyan", 0, 1, 1},
                      ColourCase{"yellow", 1, 1, 0}, ColourCase{"red", 1, 0, 0}, ColourCase{"magenta", 1, 0, 1},
                      ColourCase{"orange", 1, 0.5f, 0}, ColourCase{"purple", 0.5f, 0, 0.5f},
                      ColourCase{"brown", 0.6f, 0.4f, 0.2f}, ColourCase{"white", 1, 1, 1},
                      // Only exact names count.
                      ColourCase{"Red", 0, 0, 0}, ColourCase{"grey", 0, 0, 0}, ColourCase{"", 0, 0, 0}));

// The point is rounded to the nearest pixel, so (0.4, 0.4) reads (0, 0) and (1.6, 0.2) reads (2,
// 0). The colour comes back premultiplied: green 255 at alpha 128 is read as green 128.
TEST(PixelColour, ReadsThePremultipliedPixelNearestThePoint)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    image.setPixelColor(2, 0, QColor(0, 0, 255));
    image.setPixelColor(2, 1, QColor(0, 255, 0, 128));

    const std::optional<QColor> red = CommonFunction::getPixelColorAtLocation(QPointF(0.4, 0.4), image);
    ASSERT_TRUE(red.has_value());
    EXPECT_EQ(*red, QColor::fromRgbF(1, 0, 0, 1));
    const std::optional<QColor> blue = CommonFunction::getPixelColorAtLocation(QPointF(1.6, 0.2), image);
    ASSERT_TRUE(blue.has_value());
    EXPECT_EQ(*blue, QColor::fromRgbF(0, 0, 1, 1));
    const std::optional<QColor> halfGreen = CommonFunction::getPixelColorAtLocation(QPointF(2, 1), image);
    ASSERT_TRUE(halfGreen.has_value());
    EXPECT_EQ(halfGreen->green(), 128);
    EXPECT_EQ(halfGreen->alpha(), 128);
}

// Rounding decides what is outside a 3×2 image: -0.6 goes to column -1, 1.5 to row 2 and 2.6 to
// column 3. (2.4, 1.4) rounds into the last pixel, and a null image yields no colour.
TEST(PixelColour, NothingOutsideTheImageOrWithoutAnImage)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const QPointF& point : {QPointF(-0.6, 0), QPointF(3, 0), QPointF(0, 1.5), QPointF(2.6, 1)})
        EXPECT_FALSE(CommonFunction::getPixelColorAtLocation(point, image).has_value()) << point.x() << "," << point.y();
    EXPECT_TRUE(CommonFunction::getPixelColorAtLocation(QPointF(2.4, 1.4), image).has_value());
    EXPECT_FALSE(CommonFunction::getPixelColorAtLocation(QPointF(0, 0), QImage()).has_value());
}

// The context copies only the size: a 24-bit RGB source still gives premultiplied ARGB32 whose
// pixels start as 0, fully transparent. A null image gives a null context.
TEST(PixelColour, TheContextMatchesTheImageSizeAndStartsClear)
{
    const QImage context = CommonFunction::createARGBBitmapContextFromImage(QImage(5, 4, QImage::Format_RGB888));
    EXPECT_EQ(context.size(), QSize(5, 4));
    EXPECT_EQ(context.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(context.pixel(4, 3), 0u);
    EXPECT_TRUE(CommonFunction::createARGBBitmapContextFromImage(QImage()).isNull());
}

} // namespace
