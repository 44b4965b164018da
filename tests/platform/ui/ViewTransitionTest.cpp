/*
 * Tests ViewTransition, a cross-fade kept on a view under a key, by grabbing the window at points
 * in time set with Scheduler::advance. A transition adds a subview holding the old look over the
 * view, and that subview goes when the fade ends. A view outside any window gets neither a
 * transition nor a subview.
 */
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewTransition.h"
#include "support/ScreenTestSupport.h"

#include <QImage>

namespace {

QImage solid(const QColor& colour)
{
    // The same 100 by 100 size as the image view that shows it.
    QImage picture(QSize(100, 100), QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

using ViewTransitionTest = ScreenTest;

// The old look lies over the new one and fades out over the duration; a new transition
// under the same key takes the place of the running one.
TEST_F(ViewTransitionTest, TheOldLookFadesOutOverTheNewAndThenGoes)
{
    auto* view = new ui::ImageView(QRectF(20, 40, 100, 100));
    view->setImage(ui::Image(solid(Qt::red)));
    window().addSubview(view);
    settle();
    ui::ViewTransition fade;
    fade.duration = 1.2;
    ui::ViewTransition::add(*view, fade, QStringLiteral("key"));
    view->setImage(ui::Image(solid(Qt::blue)));
    // Adding again under the same key replaces the first transition: there is still one overlay.
    ui::ViewTransition::add(*view, fade, QStringLiteral("key"));
    EXPECT_EQ(view->subviews().size(), 1) << "one transition under a key";
    ASSERT_TRUE(ui::ViewTransition::forKey(*view, QStringLiteral("key")));
    EXPECT_FALSE(ui::ViewTransition::forKey(*view, QStringLiteral("other")));

    // 0.6 of the 1.2-second duration is half way through the fade.
    ns::Scheduler::advance(0.6);
    const QImage halfway = window().grab().toImage();
    // Window point (70, 90) is the centre (50, 50) of the view framed at (20, 40).
    const QColor middle = halfway.pixelColor(70, 90);
    EXPECT_GT(middle.red(), 40) << "the old look still shows";
    EXPECT_GT(middle.blue(), 40) << "the new one shows through";

    // 0.6 + 0.7 = 1.3 seconds, past the 1.2-second duration.
    ns::Scheduler::advance(0.7);
    settle();
    EXPECT_FALSE(ui::ViewTransition::forKey(*view, QStringLiteral("key")));
    EXPECT_TRUE(view->subviews().isEmpty());
}

TEST_F(ViewTransitionTest, AViewInNoWindowHasNothingToFadeFrom)
{
    ui::ImageView view(QRectF(0, 0, 50, 50));
    ui::ViewTransition::add(view, ui::ViewTransition{}, QStringLiteral("key"));
    EXPECT_FALSE(ui::ViewTransition::forKey(view, QStringLiteral("key")));
    EXPECT_TRUE(view.subviews().isEmpty());
}

} // namespace
