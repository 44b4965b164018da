/*
 * Checks that a view covered by an opaque image view is skipped when the window repaints, and is
 * drawn in every case where the cover does not hide all of it. Each case builds the same tree: a
 * root holding a box with the counting view inside, and a holder added after the box with the
 * cover in it. The case's arrange function then changes that tree before a repaint is counted.
 * Where the view was skipped, a grab of that view must still draw it.
 */
#include "UiTestSupport.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

namespace {

// Counts its drawings on the window's surface and in grabs alike.
class CountingView : public ui::View {
public:
    using ui::View::View;
    // Reset by the test just before the repaint it measures, so drawings made while the window was
    // exposed are not counted.
    int drawings = 0;

protected:
    void draw(QPainter&, const QRectF&) override { ++drawings; }
};

ui::Image opaquePicture()
{
    // The format has no alpha channel, so every pixel of the picture is opaque.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return ui::Image(picture);
}

// A counting view beneath, in a box; an opaque picture over the box unless the case moves it.
struct CoverCase {
    const char* name;
    std::function<void(ui::ImageView& cover, ui::View& box, ui::View& root)> arrange;
    bool beneathDrawn;
};

// Lets gtest print a case by its name instead of the bytes of its std::function.
void PrintTo(const CoverCase& coverCase, std::ostream* out)
{
    *out << coverCase.name;
}

class OpaqueCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(OpaqueCoverTest, ViewsBeneathAnOpaqueViewSkipTheirDrawingOnlyWhereItHidesThem)
{
    const std::unique_ptr<ui::Window> window = shownWindow();
    auto* root = new ui::View(QRectF(0, 0, 300, 300));
    window->addSubview(root);
    auto* box = new ui::View(QRectF(20, 20, 100, 100));
    root->addSubview(box);
    // In root coordinates the counting view spans 30 to 80 each way (box at 20 plus its own 10),
    // well inside the cover's 0 to 200.
    auto* beneath = new CountingView(QRectF(10, 10, 50, 50));
    box->addSubview(beneath);
    // Added after the box, so the holder and its cover lie in front; the Behind case reverses this
    // by bringing the box to the front.
    auto* holder = new ui::View(QRectF(0, 0, 300, 300));
    root->addSubview(holder);
    auto* cover = new ui::ImageView(QRectF(0, 0, 200, 200));
    cover->setImage(opaquePicture());
    cover->setOpaque(true);
    holder->addSubview(cover);
    GetParam().arrange(*cover, *box, *root);
    // Waits for exposure so the repaint below draws on the window's surface.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    beneath->drawings = 0;
    window->repaint();
    EXPECT_EQ(beneath->drawings > 0, GetParam().beneathDrawn);
    if (!GetParam().beneathDrawn) {
        beneath->drawings = 0;
        (void)beneath->grab();
        EXPECT_GT(beneath->drawings, 0) << "a grab of the view wants all of it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Covers, OpaqueCoverTest,
    ::testing::Values(
        CoverCase{"InFront", [](ui::ImageView&, ui::View&, ui::View&) {}, false},
        CoverCase{"Behind", [](ui::ImageView&, ui::View& box, ui::View&) { box.superview()->bringSubviewToFront(&box); },
                  true},
        CoverCase{"NotOpaque", [](ui::ImageView& cover, ui::View&, ui::View&) { cover.setOpaque(false); }, true},
        CoverCase{"Translucent", [](ui::ImageView& cover, ui::View&, ui::View&) { cover.setAlpha(0.5); }, true},
        CoverCase{"InATranslucentSuperview",
                  [](ui::ImageView& cover, ui::View&, ui::View&) { cover.superview()->setAlpha(0.5); }, true},
        CoverCase{"Turned", [](ui::ImageView& cover, ui::View&, ui::View&) { cover.setRotation(0.3); }, true},
        CoverCase{"RoundCornered", [](ui::ImageView& cover, ui::View&, ui::View&) { cover.setCornerRadius(4); },
                  true},
        CoverCase{"Hidden", [](ui::ImageView& cover, ui::View&, ui::View&) { cover.setHidden(true); }, true},
        CoverCase{"WithoutAPicture", [](ui::ImageView& cover, ui::View&, ui::View&) { cover.setImage(ui::Image()); },
                  true},
        CoverCase{"PictureNotFillingIt",
                  [](ui::ImageView& cover, ui::View&, ui::View&) {
                      cover.setContentMode(ui::ImageView::ContentMode::Center);
                  },
                  true},
        CoverCase{"CoveringPart",
                  [](ui::ImageView& cover, ui::View&, ui::View&) { cover.setFrame(QRectF(0, 0, 50, 200)); }, true},
        CoverCase{"ClippedBySuperview",
                  [](ui::ImageView& cover, ui::View&, ui::View&) {
                      // The holder shrinks to 40 wide and clips the cover, which then hides only x
                      // 30 to 40 of the view.
                      cover.superview()->setFrame(QRectF(0, 0, 40, 300));
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
