/*
 * Tests the simulated on-screen keyboard that a text view and a text field bring up: its frame for
 * phone and tablet, with and without an accessory bar, and its will and did notifications.
 * Scheduler::advance by the animation duration stands in for the animation, turning each will
 * notification into its did notification. Further tests cover moving focus between inputs, clicks,
 * the editable flag, destroying the view, overlays that block keys, and keys reaching only the
 * first responder.
 */
#include "TextViewTestSupport.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"

#include <QLineEdit>
#include <QTest>

namespace {

using ui::Keyboard;

struct KeyboardFrameCase {
    const char* name;
    bool tablet;
    bool accessory;
    // The frame's bottom (y plus height) is 667 on a phone and 768 on a tablet.
    QRectF frame;  // where the keyboard ends up, accessory bar included
};

void PrintTo(const KeyboardFrameCase& frameCase, std::ostream* out)
{
    *out << frameCase.name;
}

// The accessory bar adds 44 above the keyboard: 451 − 44 = 407 and 216 + 44 = 260 on a phone, and
// 416 − 44 = 372 on a tablet.
const KeyboardFrameCase keyboardFrames[] = {
    {"Phone", false, false, QRectF(0, 451, 375, 216)},
    {"PhoneWithAccessoryBar", false, true, QRectF(0, 407, 375, 260)},
    {"Tablet", true, false, QRectF(0, 416, 1024, 352)},
    {"TabletWithAccessoryBar", true, true, QRectF(0, 372, 1024, 396)},
};

// Returns its argument so that it can initialise the first member.
bool useDevice(bool tablet)
{
    ui::DeviceProfile::setCurrent(tablet ? ui::DeviceProfile::tablet() : ui::DeviceProfile::phone());
    return tablet;
}

// A text view in a window of the case's device, the keyboard's notifications logged.
class KeyboardFrameTest : public ::testing::TestWithParam<KeyboardFrameCase> {
protected:
    // Members are initialised in declaration order, so this sets the device profile before
    // shownWindow runs and before the view takes the window's width.
    const bool tablet = useDevice(GetParam().tablet);
    KeyboardNotificationLog log;
    std::unique_ptr<ui::Window> window = shownWindow();
    ui::TextView* view = new ui::TextView(QRectF(0, 64, window->frame().width(), 300));
    ui::View* accessory = nullptr;

    void SetUp() override
    {
        window->addSubview(view);
        if (GetParam().accessory) {
            accessory = new ui::View(QRectF(0, 0, window->frame().width(), 44));
            view->setInputAccessoryView(accessory);
        }
    }

    // Puts the phone profile back, so later tests, which expect the phone's frames, do not inherit
    // the tablet.
    void TearDown() override { useDevice(false); }

    // The frame moved down by its own height, just below the bottom edge. The keyboard starts
    // there when showing and ends there when hiding.
    QRectF below(const QRectF& frame) const { return frame.translated(0, frame.height()); }
};

TEST_P(KeyboardFrameTest, BecomingFirstResponderShowsTheKeyboardAlongTheBottom)
{
    const QRectF expected = GetParam().frame;
    ASSERT_TRUE(view->becomeFirstResponder());
    // Only willShow is posted at once. currentFrame already reports the final frame before the
    // animation ends.
    ASSERT_EQ(log.names(), QStringList{Keyboard::willShowNotification});
    EXPECT_EQ(log.entries[0].end, expected);
    EXPECT_EQ(log.entries[0].begin, below(expected));
    EXPECT_EQ(log.entries[0].duration, Keyboard::animationDuration);
    EXPECT_EQ(Keyboard::currentFrame(), expected);

    // Advancing the scheduler by the animation's length is what posts didShow.
    ns::Scheduler::advance(Keyboard::animationDuration);
    EXPECT_EQ(log.names(), (QStringList{Keyboard::willShowNotification, Keyboard::didShowNotification}));
    ASSERT_NE(Keyboard::panel(), nullptr);
    EXPECT_EQ(Keyboard::panel()->superview(), window.get());
    const qreal panelHeight = tablet ? Keyboard::tabletHeight : Keyboard::phoneHeight;
    // The panel takes the bottom of the frame at the device's keyboard height, for example y 667 −
    // 216 = 451 on a phone, leaving room for the bar above it.
    EXPECT_EQ(Keyboard::panel()->frame(), QRectF(0, expected.bottom() - panelHeight, expected.width(), panelHeight));
    if (accessory) {
        EXPECT_EQ(accessory->superview(), window.get());
        EXPECT_EQ(accessory->frame(), QRectF(expected.topLeft(), QSizeF(expected.width(), 44)));
    }
}

TEST_P(KeyboardFrameTest, ResigningHidesTheKeyboardAndKeepsTheAccessoryBar)
{
    const QRectF expected = GetParam().frame;
    view->becomeFirstResponder();
    ns::Scheduler::advance(Keyboard::animationDuration);
    // Cleared so that only the hide notifications are checked.
    log.entries.clear();

    ASSERT_TRUE(view->resignFirstResponder());
    ASSERT_EQ(log.names(), QStringList{Keyboard::willHideNotification});
    EXPECT_EQ(log.entries[0].begin, expected);
    EXPECT_EQ(log.entries[0].end, below(expected));
    // Once the view resigns, the frame reads as empty, even before the animation ends.
    EXPECT_TRUE(Keyboard::currentFrame().isEmpty());

    ns::Scheduler::advance(Keyboard::animationDuration);
    EXPECT_EQ(log.names(), (QStringList{Keyboard::willHideNotification, Keyboard::didHideNotification}));
    EXPECT_EQ(Keyboard::panel(), nullptr);
    if (accessory) {
        EXPECT_EQ(accessory->superview(), nullptr);
        // The bar leaves the window, but the view keeps it as its accessory view.
        EXPECT_EQ(view->inputAccessoryView(), accessory);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, KeyboardFrameTest, ::testing::ValuesIn(keyboardFrames),
                         [](const auto& info) { return std::string(info.param.name); });

// The keyboard on a phone, shared by the text view and a text field.
class KeyboardTest : public TextViewTest {
protected:
    KeyboardNotificationLog log;
    ui::TextField* field = new ui::TextField(QRectF(20, 380, 200, 30));

    void SetUp() override
    {
        TextViewTest::SetUp();
        window->addSubview(field);
    }

    // A view over the whole window that takes touches.
    ui::View* addOverlay()
    {
        auto* overlay = new ui::View(window->bounds());
        window->addSubview(overlay);
        return overlay;
    }
};

TEST_F(KeyboardTest, MovingFromAFieldToTheTextViewHidesAndShowsAgain)
{
    // The accessory goes on the view only, so the field shows the plain 216-high keyboard and the
    // view shows the 260-high one.
    view->setInputAccessoryView(new ui::View(QRectF(0, 0, 375, 44)));
    field->becomeFirstResponder();
    view->becomeFirstResponder();
    // Without an advance in between, no did notification is posted. The switch shows up as a hide
    // between two shows.
    EXPECT_EQ(log.names(), (QStringList{Keyboard::willShowNotification, Keyboard::willHideNotification,
                                        Keyboard::willShowNotification}));
    EXPECT_EQ(log.entries[0].end, QRectF(0, 451, 375, 216));
    EXPECT_EQ(log.entries[2].end, QRectF(0, 407, 375, 260));
    ns::Scheduler::advance(Keyboard::animationDuration);
    EXPECT_EQ(log.names().last(), Keyboard::didShowNotification);
    EXPECT_EQ(Keyboard::input(), view);
}

TEST_F(KeyboardTest, AClickMakesTheTextViewFirstResponderAndBeginsEditing)
{
    clickWindow(*window, view->frame().center());
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_EQ(delegate.events, QStringList{QStringLiteral("didBegin")});
    EXPECT_EQ(log.names(), QStringList{Keyboard::willShowNotification});
    type(QStringLiteral("hi"));
    EXPECT_EQ(view->text(), QStringLiteral("hi"));
}

TEST_F(KeyboardTest, TheAccessoryBarTakesTouchesWhileDocked)
{
    auto* bar = new ui::View(QRectF(0, 0, 375, 44));
    auto* key = new ui::Button(QRectF(5, 8, 30, 30));
    bar->addSubview(key);
    int presses = 0;
    key->addTarget(nullptr, [&presses](ui::Control*) { ++presses; }, ui::Control::TouchUpInside);
    view->setInputAccessoryView(bar);
    view->becomeFirstResponder();
    ns::Scheduler::advance(Keyboard::animationDuration);
    // y 430 falls within the bar, which starts at 407, and within the button's 8..38. x 20 falls
    // within 5..35.
    clickWindow(*window, QPointF(20, 407 + 23));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(view->isFirstResponder());
}

TEST_F(KeyboardTest, ATextViewThatIsNotEditableShowsNoKeyboardButSelects)
{
    view->setText(QStringLiteral("read\r\nonly"));
    view->setEditable(false);
    ASSERT_TRUE(view->becomeFirstResponder());
    // First responder without a keyboard: no notification at all.
    EXPECT_TRUE(log.names().isEmpty());
    view->setSelectedRange({0, 0});
    type(QStringLiteral("xy"));
    press(Qt::Key_Backspace);
    press(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(view->text(), QStringLiteral("read\r\nonly"));
    // Shift+End still selects, and stops at 4, just before the CRLF.
    EXPECT_EQ(view->selectedRange(), (ns::Range{0, 4}));
    EXPECT_EQ(delegate.changes, 0);
    // No didBegin either, since editing never started.
    EXPECT_TRUE(delegate.events.isEmpty());
}

TEST_F(KeyboardTest, EditableTurnedOffWhileEditingTakesTheKeyboardAway)
{
    view->becomeFirstResponder();
    // Taking away editability while editing hides the keyboard but leaves the view first
    // responder.
    view->setEditable(false);
    EXPECT_EQ(log.names(), (QStringList{Keyboard::willShowNotification, Keyboard::willHideNotification}));
    EXPECT_TRUE(view->isFirstResponder());
}

TEST_F(KeyboardTest, ADestroyedTextViewGivesUpTheKeyboard)
{
    view->becomeFirstResponder();
    // The view is deleted while it is first responder, and that alone must start the hide.
    delete view;
    EXPECT_EQ(log.names(), (QStringList{Keyboard::willShowNotification, Keyboard::willHideNotification}));
    ns::Scheduler::advance(Keyboard::animationDuration);
    EXPECT_EQ(Keyboard::panel(), nullptr);
    EXPECT_FALSE(Keyboard::isShown());
}

TEST_F(KeyboardTest, ACoveringViewThatTakesTouchesBlocksTyping)
{
    view->becomeFirstResponder();
    ui::View* overlay = addOverlay();
    type(QStringLiteral("ab"));
    // Ctrl+Z is blocked as well, so nothing is edited or undone.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->text(), QString());
    EXPECT_EQ(delegate.changes, 0);

    // An overlay that ignores touches, or one that is hidden, lets keys through again. The c and
    // the d check each case.
    overlay->setUserInteractionEnabled(false);
    type(QStringLiteral("c"));
    overlay->setUserInteractionEnabled(true);
    overlay->setHidden(true);
    type(QStringLiteral("d"));
    EXPECT_EQ(view->text(), QStringLiteral("cd"));
}

TEST_F(KeyboardTest, ACoveringViewBlocksTypingIntoATextField)
{
    field->becomeFirstResponder();
    // Keys are sent straight to the field's QLineEdit, yet the overlay still stops the b.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("a"));
    addOverlay();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("b"));
    EXPECT_EQ(field->text(), QStringLiteral("a"));
}

TEST_F(KeyboardTest, TheKeyboardItselfDoesNotBlockTypingIntoAViewItCovers)
{
    // The frame reaches the window's bottom, under the keyboard and its bar.
    view->setFrame(QRectF(0, 64, 375, 603));
    view->setInputAccessoryView(new ui::View(QRectF(0, 0, 375, 44)));
    view->becomeFirstResponder();
    ns::Scheduler::advance(Keyboard::animationDuration);
    type(QStringLiteral("under"));
    EXPECT_EQ(view->text(), QStringLiteral("under"));
}

TEST_F(KeyboardTest, KeysGoOnlyToTheFirstResponder)
{
    // Before the view is first responder its keys are dropped, and after it resigns they are
    // dropped again.
    type(QStringLiteral("a"));
    EXPECT_EQ(view->text(), QString());
    view->becomeFirstResponder();
    view->resignFirstResponder();
    type(QStringLiteral("b"));
    EXPECT_EQ(view->text(), QString());
    EXPECT_EQ(delegate.events, (QStringList{QStringLiteral("didBegin"), QStringLiteral("didEnd")}));
}

} // namespace
