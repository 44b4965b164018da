/*
 * Checks that DeviceResolutions assigns a screen a numbered class from its idiom, its scale and
 * its portrait height in points. It also checks that the current-device helpers follow the
 * process-wide ui::DeviceProfile.
 */
#include "app/DeviceResolutions.h"

#include <gtest/gtest.h>

namespace {

using Idiom = ui::DeviceProfile::Idiom;

struct ScreenCase {
    const char* name;
    std::optional<Idiom> idiom;
    std::optional<qreal> scale;
    qreal height;
    quint64 resolution;
};

void PrintTo(const ScreenCase& screen, std::ostream* os) { *os << screen.name; }

class ScreenClassTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenClassTest, FollowsThePortraitHeightInPixels)
{
    const ScreenCase& c = GetParam();
    EXPECT_EQ(DeviceResolutions::resolutionOf(c.idiom, c.scale, c.height), c.resolution);
}

// Height times scale gives the pixel height: 480 at scale 2 is 960 and gives 2, and 568 at scale 2
// is 1136 and gives 3. 667 without a scale gives 1, as a scale-1 screen of 480 does. A missing
// idiom is treated as a phone, and tablets get their own classes, 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenClassTest,
    ::testing::Values(ScreenCase{"Phone480AtScale1", Idiom::Phone, 1.0, 480, 1},
                      ScreenCase{"Phone480AtScale2", Idiom::Phone, 2.0, 480, 2},
                      ScreenCase{"Phone568AtScale2", Idiom::Phone, 2.0, 568, 3},
                      ScreenCase{"PhoneWithoutScale", Idiom::Phone, std::nullopt, 667, 1},
                      ScreenCase{"UnknownIdiomCountsAsPhone", std::nullopt, 2.0, 667, 3},
                      ScreenCase{"Tablet", Idiom::Pad, 2.0, 768, 5},
                      ScreenCase{"TabletWithoutScale", Idiom::Pad, std::nullopt, 768, 4}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// setCurrent changes state shared by the whole process, so the test ends by making the phone
// profile current again.
TEST(CurrentDevice, TheAppsPhoneAndTablet)
{
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
    EXPECT_TRUE(DeviceResolutions::isRunningOniPhone());
    EXPECT_EQ(DeviceResolutions::currentResolution(), 3u);
    EXPECT_TRUE(DeviceResolutions::isRunningOniPhone5());
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::tablet());
    EXPECT_FALSE(DeviceResolutions::isRunningOniPhone());
    EXPECT_EQ(DeviceResolutions::currentResolution(), 5u);
    EXPECT_FALSE(DeviceResolutions::isRunningOniPhone5());
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
}

} // namespace
