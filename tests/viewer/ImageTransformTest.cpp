/*
 * Parametrised tests of the four ImageLargeImage operations, mirroUpDown, mirroLeftRight,
 * rotateLeft and rotateRight, run against the quartered picture. Each case gives the quarters the
 * upright picture should show afterwards. The tests check the size, the colours, that the
 * orientation resets to Up, that a picture stored turned is made upright before the operation,
 * that the full pixel size and a scale of 1 come out, and that a null picture gives null.
 */
#include "ImageTestSupport.h"
#include "viewer/ImageLargeImage.h"

#include <functional>

namespace {

using namespace ImageFixtures;
using Orientation = ui::Image::Orientation;
using C = Colour;

// One operation with its expected result. turns marks the operations that swap width and height.
struct TransformCase {
    const char* label;
    std::function<ui::Image(const ui::Image&)> operation;
    Quarters result;  // of the upright kUpright picture
    bool turns;
};

std::ostream& operator<<(std::ostream& out, const TransformCase& transformCase)
{
    return out << transformCase.label;
}

class MirrorAndRotate : public ::testing::TestWithParam<TransformCase> {};

TEST_P(MirrorAndRotate, ActsOnTheUprightPicture)
{
    const TransformCase& transformCase = GetParam();
    // An 80 x 60 picture comes back 60 x 80 after a quarter turn.
    const ui::Image result = transformCase.operation(ui::Image(quartered(80, 60)));
    EXPECT_EQ(result.size(), transformCase.turns ? QSizeF(60, 80) : QSizeF(80, 60));
    EXPECT_EQ(quartersOf(result.bitmap()), transformCase.result);
    // The operation bakes the turn into the pixels, so the result carries no orientation of its
    // own.
    EXPECT_EQ(result.orientation(), Orientation::Up);
}

TEST_P(MirrorAndRotate, MakesATurnedPhotoUprightFirst)
{
    const TransformCase& transformCase = GetParam();
    // Stored turned a quarter anticlockwise, shown upright once turned back.
    const ui::Image turned(quartered(60, 80, {C::Green, C::Yellow, C::Red, C::Blue}), 1, Orientation::Right);
    ASSERT_EQ(quartersOf(turned), kUpright);
    EXPECT_EQ(quartersOf(transformCase.operation(turned).bitmap()), transformCase.result);
}

TEST_P(MirrorAndRotate, WorksAtTheFullPixelSize)
{
    const TransformCase& transformCase = GetParam();
    // Scale 2 on an 80 x 60 bitmap: the result keeps all 80 x 60 pixels (60 x 80 after a turn) and
    // comes back at scale 1.
    const ui::Image result = transformCase.operation(ui::Image(quartered(80, 60), 2, Orientation::Up));
    EXPECT_EQ(result.bitmap().size(), transformCase.turns ? QSize(60, 80) : QSize(80, 60));
    EXPECT_EQ(result.scale(), 1);
}

TEST_P(MirrorAndRotate, NoPictureGivesNone)
{
    EXPECT_TRUE(GetParam().operation(ui::Image()).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Operations, MirrorAndRotate,
    ::testing::Values(TransformCase{"MirrorUpDown", ImageLargeImage::mirroUpDownImageWithImage,
                                    {C::Blue, C::Yellow, C::Red, C::Green}, false},
                      TransformCase{"MirrorLeftRight", ImageLargeImage::mirroLeftRightImageWithImage,
                                    {C::Green, C::Red, C::Yellow, C::Blue}, false},
                      TransformCase{"RotateLeft", ImageLargeImage::rotateLeftImageWithImage,
                                    {C::Green, C::Yellow, C::Red, C::Blue}, true},
                      TransformCase{"RotateRight", ImageLargeImage::rotateRightImageWithImage,
                                    {C::Blue, C::Red, C::Yellow, C::Green}, true}),
    [](const auto& info) { return std::string(info.param.label); });

// Four right turns must give back the same size and quarters, so each turn is a clean quarter with
// no drift or mirroring.
TEST(Rotation, FourQuarterTurnsComeBack)
{
    ui::Image image(quartered(80, 60));
    for (int turn = 0; turn < 4; ++turn)
        image = ImageLargeImage::rotateRightImageWithImage(image);
    EXPECT_EQ(image.size(), QSizeF(80, 60));
    EXPECT_EQ(quartersOf(image), kUpright);
}

} // namespace
