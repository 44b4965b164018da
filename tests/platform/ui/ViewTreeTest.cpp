/*
 * Tests the view tree: tag lookup, the order of subviews, moving views between superviews, drawing
 * with alpha, frame, bounds and centre, autoresizing, the single first responder, label
 * truncation, how backgrounds are drawn, and how translucent subtrees fade, including Qt's own
 * widgets inside them. Drawing tests grab a shown window or view and compare pixels with colours
 * worked out from alpha blending over white, within 3 per channel. Views removed from a superview
 * are deleted by the test itself.
 */
#include "UiTestSupport.h"

#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>
#include <QtMath>

#include <functional>
#include <memory>

namespace {

// Tags in the list's order, so a subview order can be compared as numbers.
QList<qint64> tagsOf(const QList<ui::View*>& views)
{
    QList<qint64> tags;
    for (const ui::View* view : views)
        tags.append(view->tag());
    return tags;
}

// A new heap view that the caller must add to a superview or delete.
ui::View* tagged(qint64 tag, const QRectF& frame = QRectF(0, 0, 10, 10))
{
    auto* view = new ui::View(frame);
    view->setTag(tag);
    return view;
}

TEST(ViewWithTag, FindsTheViewItselfFirstThenDepthFirstBackToFront)
{
    ui::View root;
    root.setTag(7);
    ui::View* first = tagged(1);
    ui::View* deep = tagged(7);
    ui::View* second = tagged(7);
    first->addSubview(deep);
    root.addSubview(first);
    root.addSubview(second);
    // The receiver itself is checked before any subview.
    EXPECT_EQ(root.viewWithTag(7), &root);
    root.setTag(0);
    // Depth first: the grandchild under the first child comes before the second child.
    EXPECT_EQ(root.viewWithTag(7), deep);
    EXPECT_EQ(root.viewWithTag(99), nullptr);
    deep->removeFromSuperview();
    EXPECT_EQ(root.viewWithTag(7), second);
    // Removed from the tree, deep is deleted by hand.
    delete deep;
}

TEST(SubviewOrder, FollowsInsertsAndMoves)
{
    ui::View root;
    ui::View* a = tagged(1);
    ui::View* b = tagged(2);
    ui::View* c = tagged(3);
    root.addSubview(a);
    root.addSubview(b);
    // Index 0 is the first place in subviews(), ahead of a and b.
    root.insertSubviewAt(c, 0);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{3, 1, 2}));
    root.bringSubviewToFront(c);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{1, 2, 3}));
    root.sendSubviewToBack(b);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{2, 1, 3}));
    // Moves b to just after c: {2, 1, 3} becomes {1, 3, 2}.
    root.insertSubviewAbove(b, c);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{1, 3, 2}));
    // Moves b to just before a: {1, 3, 2} becomes {2, 1, 3}.
    root.insertSubviewBelow(b, a);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{2, 1, 3}));
    ui::View* d = tagged(4);
    // A view not yet in the tree is inserted the same way, right after a.
    root.insertSubviewAbove(d, a);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{2, 1, 4, 3}));
    a->removeFromSuperview();
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{2, 4, 3}));
    EXPECT_EQ(a->superview(), nullptr);
    delete a;
}

TEST(SubviewOrder, AddingMovesAViewFromItsOldSuperviewAndRefusesCycles)
{
    ui::View root;
    auto* left = new ui::View;
    auto* right = new ui::View;
    auto* item = new ui::View;
    root.addSubview(left);
    root.addSubview(right);
    left->addSubview(item);
    // Adding to right takes item out of left's subviews.
    right->addSubview(item);
    EXPECT_EQ(item->superview(), right);
    EXPECT_TRUE(left->subviews().isEmpty());
    // Root is item's grandparent, so this is refused and root keeps no superview.
    item->addSubview(&root);  // an ancestor cannot become a subview
    EXPECT_EQ(root.superview(), nullptr);
}

TEST(Alpha, AppliesToTheWholeSubtreeWhenDrawn)
{
    const auto window = shownWindow();
    auto* parent = new ui::View(QRectF(0, 100, 100, 100));
    auto* child = new ui::View(QRectF(0, 0, 50, 50));
    window->setBackgroundColor(Qt::white);
    child->setBackgroundColor(Qt::black);
    parent->addSubview(child);
    window->addSubview(parent);
    // Black at half alpha over white gives about 255 × 0.5 ≈ 128 in each channel.
    parent->setAlpha(0.5);
    const QImage picture = window->grab().toImage();
    const QColor childPixel = picture.pixelColor(10, 110);
    EXPECT_NEAR(childPixel.red(), 128, 3) << "the child is drawn at its parent's alpha";
    parent->setAlpha(0);
    // At zero alpha nothing of the subtree shows.
    EXPECT_EQ(window->grab().toImage().pixelColor(10, 110), QColor(Qt::white));
    EXPECT_EQ(child->alpha(), 1.0) << "the child keeps its own alpha";
}

TEST(Geometry, FrameBoundsAndCenterAgree)
{
    ui::View view(QRectF(10, 20, 100, 50));
    EXPECT_EQ(view.bounds(), QRectF(0, 0, 100, 50));
    // Centre = origin + half the size = (10 + 50, 20 + 25).
    EXPECT_EQ(view.center(), QPointF(60, 45));
    view.setCenter(QPointF(100, 100));
    // The size is kept: origin = (100 - 50, 100 - 25) = (50, 75).
    EXPECT_EQ(view.frame(), QRectF(50, 75, 100, 50));
    view.setBounds(QRectF(0, 0, 20, 10));  // the centre stays
    // A 20 by 10 size about the centre (100, 100) gives origin (90, 95).
    EXPECT_EQ(view.frame(), QRectF(90, 95, 20, 10));
}

TEST(Geometry, AutoresizingSharesTheChangeAmongFlexibleParts)
{
    ui::View parent(QRectF(0, 0, 100, 100));
    auto* stretch = new ui::View(QRectF(10, 10, 80, 80));
    stretch->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    auto* pinnedRight = new ui::View(QRectF(70, 0, 20, 20));
    pinnedRight->setAutoresizingMask(ui::View::FlexibleLeftMargin);
    auto* fixed = new ui::View(QRectF(0, 0, 10, 10));
    parent.addSubview(stretch);
    parent.addSubview(pinnedRight);
    parent.addSubview(fixed);
    // The parent grows by 100 in width and 50 in height. The stretch view takes all of it (80 +
    // 100, 80 + 50), the right-pinned view's left margin takes the width (70 + 100), and the view
    // with no flexible parts stays where it is.
    parent.setFrame(QRectF(0, 0, 200, 150));
    EXPECT_EQ(stretch->frame(), QRectF(10, 10, 180, 130));
    EXPECT_EQ(pinnedRight->frame(), QRectF(170, 0, 20, 20));
    EXPECT_EQ(fixed->frame(), QRectF(0, 0, 10, 10));
}

TEST(Geometry, FractionalFramesKeepTheirValues)
{
    ui::View parent(QRectF(0, 0, 64, 49));
    auto* icon = new ui::View(QRectF(19.5, 6.5, 25, 25));
    parent.addSubview(icon);
    // Fractional values are kept as given, not rounded to whole points.
    EXPECT_EQ(icon->frame(), QRectF(19.5, 6.5, 25, 25));
}

TEST(FirstResponder, IsOneViewAtATime)
{
    class Responder : public ui::View {
    public:
        bool canBecomeFirstResponder() const override { return true; }
    };
    ui::View root;
    auto* a = new Responder;
    auto* b = new Responder;
    root.addSubview(a);
    root.addSubview(b);
    ui::View plain;
    EXPECT_FALSE(plain.becomeFirstResponder());
    EXPECT_TRUE(a->becomeFirstResponder());
    // b taking over makes a resign, so at most one view is first responder.
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(ui::View::firstResponder(), b);
    // Returns true and clears the first responder within root's subtree.
    EXPECT_TRUE(root.endEditing());
    EXPECT_EQ(ui::View::firstResponder(), nullptr);
    a->becomeFirstResponder();
    a->removeFromSuperview();
    EXPECT_EQ(ui::View::firstResponder(), nullptr) << "a view that leaves its superview resigns";
    delete a;
}

TEST(Label, TruncatesOneLineAsItsModeSays)
{
    ui::Label label(QRectF(0, 0, 80, 20));
    label.setText(QStringLiteral("a rather long file name.txt"));
    label.setLineBreakMode(ui::Label::LineBreakMode::TruncatingMiddle);
    const QString shown = label.displayedText();
    EXPECT_TRUE(shown.startsWith(QLatin1Char('a')));
    EXPECT_TRUE(shown.endsWith(QLatin1String("txt")));
    // U+2026 is the ellipsis; middle truncation keeps the start and the end.
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    // A label takes no user interaction.
    EXPECT_FALSE(label.isUserInteractionEnabled());
}

// The truncated text is kept between drawings; each change it depends on shows at once.
TEST(Label, TruncationFollowsTextWidthFontAndMode)
{
    ui::Label label(QRectF(0, 0, 80, 20));
    label.setText(QStringLiteral("a rather long file name.txt"));
    const QString tail = label.displayedText();
    ASSERT_TRUE(tail.endsWith(QChar(0x2026)));
    // The changes build on one another, so each runs on the state the one before left behind.
    const std::function<void()> changes[] = {
        [&] { label.setText(QStringLiteral("another long name of a file.txt")); },
        [&] { label.setFrame(QRectF(0, 0, 400, 20)); },
        [&] { label.setFrame(QRectF(0, 0, 80, 20)); },
        [&] { label.setFont(ui::FontRegistry::systemFont(9)); },
        [&] { label.setLineBreakMode(ui::Label::LineBreakMode::TruncatingHead); },
        [&] { label.setLineBreakMode(ui::Label::LineBreakMode::Clipping); },
    };
    for (const auto& change : changes) {
        change();
        // Clipping shows the whole text; TruncatingHead elides on the left and every other mode
        // here on the right, each to the frame's width.
        const QString expected =
            label.lineBreakMode() == ui::Label::LineBreakMode::Clipping
                ? label.text()
                : QFontMetricsF(label.font())
                      .elidedText(label.text(),
                                  label.lineBreakMode() == ui::Label::LineBreakMode::TruncatingHead ? Qt::ElideLeft
                                                                                                      : Qt::ElideRight,
                                  label.frame().width());
        EXPECT_EQ(label.displayedText(), expected);
    }
}

// Name used for the trace, frame in the holder's coordinates, and rotation in radians (converted
// with qRadiansToDegrees).
struct BackgroundCase {
    const char* name;
    QRectF frame;
    qreal rotation;
};

// A square-cornered background fills its frame as the traced rectangle would: on whole
// pixels, at half a point (a hairline), at a fractional size and turned.
TEST(Background, FillsItsFrameAsTheTracedRectangle)
{
    const BackgroundCase cases[] = {
        {"whole pixels", QRectF(10, 10, 40, 30), 0},
        {"a hairline", QRectF(5, 20, 60, 0.5), 0},
        {"a fractional size", QRectF(8, 8, 33.25, 21.75), 0},
        {"turned", QRectF(20, 20, 30, 20), 0.4},
    };
    const std::unique_ptr<ui::Window> window = shownWindow();
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh white 90 by 70 holder for each case, so one case's drawing cannot leak into the
        // next.
        auto* holder = new ui::View(QRectF(0, 0, 90, 70));
        holder->setBackgroundColor(Qt::white);
        window->addSubview(holder);
        auto* view = new ui::View(c.frame);
        holder->addSubview(view);
        view->setBackgroundColor(QColor(30, 120, 200));
        view->setRotation(c.rotation);
        const QImage drawn = holder->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The whole-pixel rectangle the view occupies in the holder, taken before the holder and
        // its subview are deleted.
        const QRect pixels = view->geometry();
        delete holder;

        // The reference: white, clipped to the view's pixels, with the exact size drawn
        // antialiased about its centre from the pixel rectangle's origin.
        QImage traced(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        traced.fill(Qt::white);
        QPainter painter(&traced);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(pixels);  // a view draws within its pixels
        // Translate, rotate, translate back: the rotation turns about the area's centre, not its
        // corner.
        painter.translate(pixels.topLeft());
        const QRectF area(QPointF(0, 0), c.frame.size());
        painter.translate(area.center());
        painter.rotate(qRadiansToDegrees(c.rotation));
        painter.translate(-area.center());
        QPainterPath path;
        path.addRoundedRect(area, 0, 0);
        painter.fillPath(path, QColor(30, 120, 200));
        painter.end();
        // Allows 3 per channel, for rounding along antialiased edges.
        EXPECT_LE(largestDifference(drawn, traced), 3);  // within a step of the edge's rounding
    }
}

} // namespace

namespace {

// A translucent view fades its whole subtree: its subviews at every depth, and a widget
// of Qt's own inside it, blend with what lies under them, and show their own colours
// again once it is opaque. Views draw each at the product of the alphas above them, a
// subview over its faded superview; a subtree that holds a widget of Qt's own is faded
// as one picture.
struct FadeCase {
    // Test name suffix.
    const char* name;
    // Builds the subtree in the faded view (red, 100 x 100, on white); blue shows at the
    // point answered while the view is opaque.
    std::function<QPointF(ui::View& faded)> build;
    // Colour expected at the built point while the faded view's alpha is 0.5.
    QColor atHalfAlpha;
};

// Red at half alpha over white gives (255, 128, 128); blue at half alpha over that gives (128, 128
// × 0.5, 128 × 0.5 + 255 × 0.5) ≈ (128, 64, 191).
const QColor blueOverFadedRed(128, 64, 191);
// The subtree is drawn opaque first, blue on top, and the whole picture is then blended once at
// half alpha over white: (128, 128, 255).
const QColor blueFadedAsOnePicture(128, 128, 255);

ui::View* blueSquareIn(ui::View& parent, const QRectF& frame)
{
    auto* square = new ui::View(frame);
    square->setBackgroundColor(Qt::blue);
    parent.addSubview(square);
    return square;
}

// A widget of Qt's own that draws a blue picture.
QWidget* blueWidgetIn(QWidget& parent, const QRect& frame)
{
    // A pixmap the widget's size, filled blue, so the whole label is blue.
    QPixmap blue(frame.size());
    blue.fill(Qt::blue);
    auto* label = new QLabel(&parent);
    label->setGeometry(frame);
    label->setPixmap(blue);
    label->show();
    return label;
}

class FadedSubtreeTest : public ::testing::TestWithParam<FadeCase> {
protected:
    std::unique_ptr<ui::Window> window = shownWindow();

    QColor shownAt(const QPointF& point)
    {
        // Points come from convertPointToView with a null target and go back through the window
        // before the grabbed pixel is read.
        return window->grab().toImage().pixelColor(window->convertPointFromView(point, nullptr).toPoint());
    }
};

// Each channel within a step of rounding of what the blend gives.
void expectColour(const QColor& shown, const QColor& expected)
{
    EXPECT_NEAR(shown.red(), expected.red(), 3) << shown.name().toStdString();
    EXPECT_NEAR(shown.green(), expected.green(), 3) << shown.name().toStdString();
    EXPECT_NEAR(shown.blue(), expected.blue(), 3) << shown.name().toStdString();
}

TEST_P(FadedSubtreeTest, ChildrenFadeWithTheirTranslucentAncestor)
{
    auto* ground = new ui::View(QRectF(0, 20, 200, 200));
    ground->setBackgroundColor(Qt::white);
    window->addSubview(ground);
    auto* faded = new ui::View(QRectF(0, 0, 100, 100));
    faded->setBackgroundColor(Qt::red);
    ground->addSubview(faded);
    // (90, 90) lies outside every subtree that build makes, so only the faded red shows there:
    // (255, 128, 128) at half alpha.
    const QPointF inFaded(90, 90);
    // Faded sits at (0, 0) in ground, so build's point in faded's coordinates converts through
    // ground unchanged.
    const QPointF inChild = ground->convertPointToView(GetParam().build(*faded), nullptr);
    const QPointF inGround = ground->convertPointToView(inFaded, nullptr);

    faded->setAlpha(0.5);
    expectColour(shownAt(inChild), GetParam().atHalfAlpha);
    expectColour(shownAt(inGround), QColor(255, 128, 128));

    // Fully opaque again, the colours show unblended.
    faded->setAlpha(1);
    expectColour(shownAt(inChild), QColor(Qt::blue));
    expectColour(shownAt(inGround), QColor(Qt::red));
}

INSTANTIATE_TEST_SUITE_P(
    Subtrees, FadedSubtreeTest,
    ::testing::Values(
        FadeCase{"Subview", [](ui::View& faded) { return blueSquareIn(faded, QRectF(10, 10, 30, 30))->center(); },
                 blueOverFadedRed},
        FadeCase{"SubviewOfAClearSubview",
                 [](ui::View& faded) {
                     auto* clear = new ui::View(QRectF(10, 10, 60, 60));
                     faded.addSubview(clear);
                     // The square's centre (15, 15) in the clear view is (25, 25) in faded.
                     return clear->convertPointToView(blueSquareIn(*clear, QRectF(5, 5, 20, 20))->center(), &faded);
                 },
                 blueOverFadedRed},
        FadeCase{"WidgetOfQtsOwn",
                 [](ui::View& faded) {
                     // The label covers 10 to 40, so (25, 25) is on it.
                     blueWidgetIn(faded, QRect(10, 10, 30, 30));
                     return QPointF(25, 25);
                 },
                 blueFadedAsOnePicture},
        FadeCase{"WidgetOfQtsOwnInASubview", [](ui::View& faded) {
                     auto* holder = new ui::View(QRectF(10, 10, 60, 60));
                     faded.addSubview(holder);
                     // Inside the holder at 10, the widget covers 15 to 35 in faded, which
                     // contains (25, 25).
                     blueWidgetIn(*holder, QRect(5, 5, 20, 20));
                     return QPointF(25, 25);
                 },
                 blueFadedAsOnePicture}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

// A widget of Qt's own that joins a subtree after the fade began fades with it too.
TEST(FadedSubtree, AWidgetOfQtsOwnAddedToAFadedSubtreeFadesWithIt)
{
    const std::unique_ptr<ui::Window> window = shownWindow();
    auto* ground = new ui::View(QRectF(0, 20, 200, 200));
    ground->setBackgroundColor(Qt::white);
    window->addSubview(ground);
    auto* faded = new ui::View(QRectF(0, 0, 100, 100));
    ground->addSubview(faded);
    // The alpha is set before any subview or widget is added.
    faded->setAlpha(0.5);
    // Faded has no background colour here, so this square blends straight over white, giving the
    // same colour as the widget.
    blueSquareIn(*faded, QRectF(0, 0, 50, 50));
    auto* holder = new ui::View(QRectF(50, 50, 50, 50));
    faded->addSubview(holder);
    blueWidgetIn(*holder, QRect(0, 0, 50, 50));
    const QImage shown = window->grab().toImage();
    const auto at = [&](const QPointF& point) {
        return shown.pixelColor(ground->convertPointToView(point, nullptr).toPoint());
    };
    expectColour(at(QPointF(25, 25)), blueFadedAsOnePicture);
    // The holder at (50, 50) puts the widget over 50 to 100 in faded, so (75, 75) is on it.
    expectColour(at(QPointF(75, 75)), blueFadedAsOnePicture);
}

} // namespace
