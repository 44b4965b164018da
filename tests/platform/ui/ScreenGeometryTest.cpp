/*
 * Checks three ScreenGeometry answers: which orientation values count as landscape, whether the
 * current device profile counts as a phone, and the width left beside the tablet's columns.
 */
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ScreenGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using ui::DeviceProfile;
using ui::ScreenGeometry;

// Holds the orientation as a raw qint64, so the table can include values outside the enum such as
// -1 and 5.
struct OrientationCase {
    qint64 orientation;
    bool landscape;
};

// Lets gtest name a failing parameter by its orientation number instead of printing the struct's
// raw bytes.
void PrintTo(const OrientationCase& c, std::ostream* out)
{
    *out << "orientation " << c.orientation;
}

class ScreenGeometryLandscape : public testing::TestWithParam<OrientationCase> {};

TEST_P(ScreenGeometryLandscape, OnlyTheTwoLandscapesCount)
{
    EXPECT_EQ(ScreenGeometry::isLandscape(GetParam().orientation), GetParam().landscape);
}

INSTANTIATE_TEST_SUITE_P(Orientations, ScreenGeometryLandscape,
                         testing::Values(OrientationCase{0, false},  // unknown
                                         OrientationCase{qint64(DeviceProfile::Orientation::Portrait), false},
                                         OrientationCase{qint64(DeviceProfile::Orientation::PortraitUpsideDown), false},
                                         OrientationCase{qint64(DeviceProfile::Orientation::LandscapeRight), true},
                                         OrientationCase{qint64(DeviceProfile::Orientation::LandscapeLeft), true},
                                         OrientationCase{5, false},  // face up
                                         OrientationCase{-1, false}));

TEST(ScreenGeometry, IsPhoneFollowsTheCurrentProfile)
{
    // The current profile is global state, so the test saves it and restores it at the end to
    // leave other tests on the profile they started with.
    const DeviceProfile before = DeviceProfile::current();
    DeviceProfile::setCurrent(DeviceProfile::phone());
    EXPECT_TRUE(ScreenGeometry::isPhone());
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    EXPECT_FALSE(ScreenGeometry::isPhone());
    DeviceProfile::setCurrent(before);
}

TEST(ScreenGeometry, TabletColumnsLeaveThePaneItsWidth)
{
    // The contents pane starts where the menu column and the list end.
    EXPECT_EQ(ScreenGeometry::tabletColumnsWidth, 384);
    // 640 is left after subtracting the 384-point columns, so the tablet profile's bounds are 1024
    // points wide.
    EXPECT_EQ(DeviceProfile::tablet().bounds().width() - ScreenGeometry::tabletColumnsWidth, 640);
}

} // namespace
