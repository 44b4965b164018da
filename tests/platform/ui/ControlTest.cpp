/*
 * Checks buttons and text fields in a shown window, driven by simulated clicks and key presses.
 * Each button test starts with one target per touch event, and each target appends that event's
 * name to a log. A test then compares the log with the events in the order they were sent. Buttons
 * are also checked for their per-state pictures and titles, and a text field for what it reports
 * to its delegate and to its targets.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

using ui::Button;
using ui::Control;

// A button in a shown window, with every touch event it sends written to a log.
class ButtonTest : public ::testing::Test {
protected:
    std::unique_ptr<ui::Window> window = shownWindow();
    Button* button = new Button(QRectF(100, 200, 120, 44));
    QStringList log;
    // Owner of the logging actions; removeTarget matches on this object.
    QObject target;

    void SetUp() override
    {
        window->addSubview(button);
        // The event kinds are stored as int so that one pair type holds all three; each lambda
        // captures the name as its own QString.
        for (const auto& [event, name] : {std::pair{int(Control::TouchDown), "down"},
                                          std::pair{int(Control::TouchUpInside), "upInside"},
                                          std::pair{int(Control::TouchUpOutside), "upOutside"}}) {
            const QString text = QString::fromLatin1(name);
            // The lambda captures this, and it also checks that the sender is the button itself.
            button->addTarget(&target, [this, text](Control* sender) {
                EXPECT_EQ(sender, button);
                log.append(text);
            }, event);
        }
    }

    QPointF centre() const { return button->frame().center(); }
};

TEST_F(ButtonTest, ClickSendsTouchDownThenTouchUpInside)
{
    clickWindow(*window, centre());
    EXPECT_EQ(log, (QStringList{"down", "upInside"}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ButtonTest, ReleaseOutsideSendsTouchUpOutside)
{
    pressWindow(*window, centre());
    EXPECT_TRUE(button->isHighlighted());
    // The release point lies far outside the button's frame (100,200 to 220,244), so the touch
    // ends as up-outside.
    releaseWindow(*window, QPointF(20, 500));
    EXPECT_EQ(log, (QStringList{"down", "upOutside"}));
}

TEST_F(ButtonTest, DisabledButtonSendsNothingAndKeepsTheTouch)
{
    // A touch-recording view with the same frame sits under the button; a disabled button must not
    // pass the click down to it either.
    auto* beneath = new TouchView(button->frame());
    window->insertSubviewBelow(beneath, button);
    // The static is reset first so that a touch left over from an earlier test cannot show here.
    TouchView::lastTouched = nullptr;
    button->setEnabled(false);
    clickWindow(*window, centre());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(TouchView::lastTouched, nullptr);
}

TEST_F(ButtonTest, ActionOfAGoneTargetIsNotSent)
{
    bool sent = false;
    {
        // This target is destroyed at the end of the block, before the click, so its action is
        // dropped while the fixture's own actions still run.
        QObject shortLived;
        button->addTarget(&shortLived, [&sent](Control*) { sent = true; }, Control::TouchUpInside);
    }
    clickWindow(*window, centre());
    EXPECT_FALSE(sent);
    EXPECT_EQ(log, (QStringList{"down", "upInside"}));
}

TEST_F(ButtonTest, RemovedTargetGetsNoMoreEvents)
{
    // Only the touch-down action is removed; the same target's up-inside action still fires.
    button->removeTarget(&target, Control::TouchDown);
    clickWindow(*window, centre());
    EXPECT_EQ(log, (QStringList{"upInside"}));
}

TEST(ButtonState, PicturesAndTitlesFallBackToNormal)
{
    Button button(QRectF(0, 0, 60, 30));
    const ui::Image normal(QImage(10, 10, QImage::Format_ARGB32));
    const ui::Image pressed(QImage(12, 12, QImage::Format_ARGB32));
    button.setImage(normal);
    // Only normal and highlighted pictures are set, and only a normal title; the other states fall
    // back to the normal ones.
    button.setImage(pressed, Control::Highlighted);
    button.setTitle(QStringLiteral("More"));
    EXPECT_EQ(button.currentImage(), normal);
    button.setHighlighted(true);
    EXPECT_EQ(button.currentImage(), pressed);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("More"));
    button.setSelected(true);
    EXPECT_EQ(button.currentImage(), pressed) << "highlighted wins over selected";
    // Asking for the selected state directly, with no selected picture set, falls back to normal.
    EXPECT_EQ(button.imageForState(Control::Selected), normal);
}

// Records what a text field tells its delegate.
class FieldLog : public ui::TextFieldDelegate {
public:
    QStringList events;
    // Value that textFieldShouldReturn hands back; when it is false, a return key press does not
    // end editing on exit.
    bool allowReturn = true;

    void textFieldDidBeginEditing(ui::TextField&) override { events.append(QStringLiteral("begin")); }
    void textFieldDidEndEditing(ui::TextField&) override { events.append(QStringLiteral("end")); }
    void textFieldDidChange(ui::TextField& field) override { events.append(QStringLiteral("change:") + field.text()); }
    bool textFieldShouldReturn(ui::TextField&) override
    {
        events.append(QStringLiteral("return"));
        return allowReturn;
    }
};

TEST(TextField, ReportsUserEditsReturnAndFirstResponder)
{
    const auto window = shownWindow();
    auto* field = new ui::TextField(QRectF(20, 100, 240, 30));
    field->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    field->setPlaceholder(QStringLiteral("Name"));
    window->addSubview(field);
    FieldLog delegate;
    field->setDelegate(&delegate);
    int exits = 0;
    // The target is null, yet the action is still sent and counted in exits.
    field->addTarget(nullptr, [&exits](Control*) { ++exits; }, Control::EditingDidEndOnExit);

    field->setText(QStringLiteral("draft"));
    EXPECT_TRUE(delegate.events.isEmpty()) << "text set from code is not an edit";
    clickWindow(*window, field->frame().center());
    EXPECT_TRUE(field->isFirstResponder());
    // Typing one character after the text set from code gives the single change event, with the
    // text "drafts".
    QTest::keyClicks(field->lineEdit(), QStringLiteral("s"));
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(exits, 1);
    delegate.allowReturn = false;
    // The delegate still hears this return but refuses it, so no exit action is sent.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(delegate.events, (QStringList{"begin", "change:drafts", "return", "return", "end"}));
    EXPECT_EQ(field->placeholder(), QStringLiteral("Name"));
    // Unsets the delegate before the local object it points to goes out of scope.
    field->setDelegate(nullptr);
}

} // namespace
