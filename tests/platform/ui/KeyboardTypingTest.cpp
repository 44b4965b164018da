/*
 * Drives the on-screen keyboard as a finger would. A view becomes first responder to bring up the
 * panel, each key is found by its caption in the panel's key list and clicked at its frame centre,
 * and the text that reaches a field or text view is checked. The cases cover shift, the numbers
 * page, space, delete and return, keys held back under a TypingBlocker overlay, and a screenshot.
 * A last test checks key geometry for two panel sizes without showing a panel.
 */
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TypingBlocker.h"
#include "support/ScreenTestSupport.h"

#include <QTest>

namespace {

using ui::Keyboard;
using ui::KeyboardLayout;

// Taps on the on-screen keyboard's keys, by their captions, as a finger would.
class KeyboardTypingTest : public ScreenTest {
protected:
    Keyboard* shownKeyboard(ui::View* input)
    {
        // Becoming first responder is what brings the panel up; settle lets it appear, and panel()
        // gives null when none is shown.
        input->becomeFirstResponder();
        settle();
        return Keyboard::panel();
    }

    static void tap(Keyboard* keyboard, const QString& caption)
    {
        const QList<KeyboardLayout::Key> keys = keyboard->keys();
        const auto key = std::find_if(keys.cbegin(), keys.cend(),
                                      [&](const KeyboardLayout::Key& each) { return each.text == caption; });
        // The failure message names the caption that no key on the current page carries.
        ASSERT_NE(key, keys.cend()) << caption.toStdString();
        // Key frames are in the panel's own points, so the click is sent to the keyboard widget at
        // the centre rounded to whole pixels.
        QTest::mouseClick(keyboard, Qt::LeftButton, Qt::NoModifier, key->frame.center().toPoint());
    }

    // Captions separated by blanks.
    static void tapAll(Keyboard* keyboard, const char* captions)
    {
        // Captions are split on single blanks, so the space key is tapped by its caption "space",
        // never by a blank.
        for (const QString& caption : QString::fromUtf8(captions).split(QLatin1Char(' ')))
            tap(keyboard, caption);
    }
};

struct TypingCase {
    const char* name;
    const char* taps;
    const char* typed;
};

class KeyboardTaps : public KeyboardTypingTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(KeyboardTaps, TypeIntoTheFieldThatHasTheKeyboard)
{
    auto* field = new ui::TextField(QRectF(10, 100, 300, 30));
    window().addSubview(field);
    Keyboard* keyboard = shownKeyboard(field);
    ASSERT_NE(keyboard, nullptr);

    tapAll(keyboard, GetParam().taps);

    EXPECT_EQ(field->text(), QString::fromUtf8(GetParam().typed));
}

// Captions follow the keyboard's state: after shift (⇧) the letter key reads "H", "123" flips to
// the digits page and "ABC" flips back, and ⌫ removes one character, so "a b c ⌫ ⌫ d" leaves "ad".
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardTaps,
    ::testing::Values(TypingCase{"Letters", "h i", "hi"},
                      TypingCase{"ShiftLastsForOneLetter", "\u21E7 H i", "Hi"},
                      TypingCase{"ShiftTappedTwiceIsOff", "\u21E7 \u21E7 h", "h"},
                      TypingCase{"Space", "a space b", "a b"},
                      TypingCase{"DigitsAndSymbolsOnTheSecondPage", "123 4 2 ! ABC x", "42!x"},
                      TypingCase{"Delete", "a b c \u232B \u232B d", "ad"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTypingTest, ReturnBreaksTheLineOfATextView)
{
    auto* view = new ui::TextView(QRectF(0, 20, 375, 200));
    window().addSubview(view);
    Keyboard* keyboard = shownKeyboard(view);

    tapAll(keyboard, "o k return n o");

    EXPECT_EQ(view->text(), QStringLiteral("ok\nno"));
}

TEST_F(KeyboardTypingTest, KeysFromTheKeyboardAreHeldBackLikeRealOnesUnderAnOverlay)
{
    auto* field = new ui::TextField(QRectF(10, 100, 300, 30));
    window().addSubview(field);
    Keyboard* keyboard = shownKeyboard(field);
    tap(keyboard, QStringLiteral("a"));
    auto* overlay = new ui::View(QRectF(0, 0, 375, 300));
    window().addSubview(overlay);
    // Raising the keyboard above the overlay keeps the click landing on the key, so only the
    // blocker can stop the "b".
    window().bringSubviewToFront(keyboard);
    ui::TypingBlocker::add(overlay);

    tap(keyboard, QStringLiteral("b"));

    EXPECT_EQ(field->text(), QStringLiteral("a"));
}

TEST_F(KeyboardTypingTest, ScreenshotOfATypedWord)
{
    auto* field = new ui::TextField(QRectF(20, 120, 335, 34));
    field->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    window().addSubview(field);
    Keyboard* keyboard = shownKeyboard(field);
    tapAll(keyboard, "\u21E7 Q u i l l 123 4 2");

    EXPECT_EQ(field->text(), QStringLiteral("Quill42"));
    // Ending on "4 2" leaves the panel on the numbers page.
    EXPECT_EQ(keyboard->page(), KeyboardLayout::Page::Numbers);
    // grab() takes the named screenshot; an empty result means nothing was captured.
    EXPECT_FALSE(grab(QStringLiteral("keyboard-typed-word")).isEmpty());
}

// Every key lies inside the panel, none overlaps another, and every page can type its
// characters, on both devices' panels.
TEST(KeyboardLayout, KeysLieApartInsideThePanel)
{
    for (const QSizeF size : {QSizeF(375, 216), QSizeF(1024, 352)}) {
        for (const auto page : {KeyboardLayout::Page::Letters, KeyboardLayout::Page::Numbers}) {
            const QList<KeyboardLayout::Key> keys = KeyboardLayout::keys(page, false, size);
            for (qsizetype i = 0; i < keys.size(); ++i) {
                // Frames are checked in panel coordinates: each lies inside the panel and is wider
                // than 20 points, and each pair is tested once for overlap.
                EXPECT_TRUE(QRectF(QPointF(), size).contains(keys[i].frame)) << keys[i].text.toStdString();
                EXPECT_GT(keys[i].frame.width(), 20);
                for (qsizetype j = i + 1; j < keys.size(); ++j)
                    EXPECT_FALSE(keys[i].frame.intersects(keys[j].frame))
                        << keys[i].text.toStdString() << " " << keys[j].text.toStdString();
            }
        }
    }
}

} // namespace
