#include "UiTestSupport.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QList<qint64> tagsOf(const QList<ui::View*>& views)
{
    QList<qint64> tags;
    for (const ui::View* view : views)
        tags.append(view->tag());
    return tags;
}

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
    EXPECT_EQ(root.viewWithTag(7), &root);
    root.setTag(0);
    // Depth first: the grandchild under the first child comes before the second child.
    EXPECT_EQ(root.viewWithTag(7), deep);
    EXPECT_EQ(root.viewWithTag(99), nullptr);
    deep->removeFromSuperview();
    EXPECT_EQ(root.viewWithTag(7), second);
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
    root.insertSubviewAt(c, 0);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{3, 1, 2}));
    root.bringSubviewToFront(c);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{1, 2, 3}));
    root.sendSubviewToBack(b);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{2, 1, 3}));
    root.insertSubviewAbove(b, c);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{1, 3, 2}));
    root.insertSubviewBelow(b, a);
    EXPECT_EQ(tagsOf(root.subviews()), (QList<qint64>{2, 1, 3}));
    ui::View* d = tagged(4);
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
    right->addSubview(item);
    EXPECT_EQ(item->superview(), right);
    EXPECT_TRUE(left->subviews().isEmpty());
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
    parent->setAlpha(0.5);
    const QImage picture = window->grab().toImage();
    const QColor childPixel = picture.pixelColor(10, 110);
    EXPECT_NEAR(childPixel.red(), 128, 3) << "the child is drawn at its parent's alpha";
    parent->setAlpha(0);
    EXPECT_EQ(window->grab().toImage().pixelColor(10, 110), QColor(Qt::white));
    EXPECT_EQ(child->alpha(), 1.0) << "the child keeps its own alpha";
}

TEST(Geometry, FrameBoundsAndCenterAgree)
{
    ui::View view(QRectF(10, 20, 100, 50));
    EXPECT_EQ(view.bounds(), QRectF(0, 0, 100, 50));
    EXPECT_EQ(view.center(), QPointF(60, 45));
    view.setCenter(QPointF(100, 100));
    EXPECT_EQ(view.frame(), QRectF(50, 75, 100, 50));
    view.setBounds(QRectF(0, 0, 20, 10));  // the centre stays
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
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(ui::View::firstResponder(), b);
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
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_FALSE(label.isUserInteractionEnabled());
}

} // namespace
