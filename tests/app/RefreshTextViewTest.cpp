#include "app/ORVABiz.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/TextView.h"

#include <gtest/gtest.h>

namespace {

struct ScrollCase {
    qreal textEndsBelow;    // at least this far below the view's bottom edge
    bool scrolls;
    qreal caretEndsBelow;   // where the caret ends when the view scrolls
};

// A 200-point-high text view whose text ends some distance below its bottom edge.
class RefreshTextViewTest : public ::testing::TestWithParam<ScrollCase> {
protected:
    void SetUp() override
    {
        QString text = QStringLiteral("first line");
        while (caretBottomAfter(text) - textView.bounds().height() < GetParam().textEndsBelow)
            text += QStringLiteral("\nanother line");
        textView.setText(text);
        below = caretBottom() - textView.bounds().height();
    }

    qreal caretBottomAfter(const QString& text)
    {
        textView.setText(text);
        return caretBottom();
    }
    qreal caretBottom() const { return textView.caretRectForPosition(textView.text().size()).bottom(); }
    // How far the caret's bottom lies below the visible part.
    qreal caretBelowView() const { return caretBottom() - (textView.contentOffset().y() + textView.bounds().height()); }

    ui::TextView textView{QRectF(0, 0, 320, 200)};
    qreal below = 0;
};

TEST_P(RefreshTextViewTest, PutsTheCaretAtTheEndAndScrollsItUp)
{
    ORVABiz::refreshTextView(&textView);
    EXPECT_EQ(textView.selectedRange(), (ns::Range{textView.text().size(), 0}));
    ns::Scheduler::advance(0.2);
    const qreal expected = GetParam().scrolls ? GetParam().caretEndsBelow : below;
    EXPECT_NEAR(caretBelowView(), expected, 0.5) << "the text ended " << below << " below";
}

// Text that fits stays where it is; a caret a little below ends 7 points above the
// bottom edge; one far below moves up by all but 200 points.
INSTANTIATE_TEST_SUITE_P(Distances, RefreshTextViewTest,
                         ::testing::Values(ScrollCase{-100, false, 0}, ScrollCase{60, true, -7},
                                           ScrollCase{400, true, 193}));

TEST(RefreshTextView, MovesOverAFifthOfASecond)
{
    ui::TextView textView(QRectF(0, 0, 320, 100));
    QString text = QStringLiteral("line");
    for (int line = 0; line < 12; ++line)
        text += QStringLiteral("\nline");
    textView.setText(text);
    ORVABiz::refreshTextView(&textView);
    const qreal target = textView.contentOffset().y();
    ns::Scheduler::advance(0.1);
    const qreal halfway = textView.presentationBoundsOrigin().y();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, target);
    ns::Scheduler::advance(0.1);
    EXPECT_EQ(textView.presentationBoundsOrigin().y(), target);
}

} // namespace
