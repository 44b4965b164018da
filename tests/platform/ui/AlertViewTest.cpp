/*
 * Tests the modal alert view: button layout and numbering, the dimmed backdrop, delegate callbacks
 * on a press, and dismissal by code or by the app going to the background. It also covers canned
 * test answers keyed by tag, stacking of several alerts, keyboard shortcuts, and placement above
 * the on-screen keyboard. RecordingDelegate turns each callback into a string so whole sequences
 * can be compared, and QObjectDelegate adds a QObject base so the alert can notice when its
 * delegate is deleted. The fixture's showAlert builds and shows an alert in one step, and the
 * parameterised suites AlertButtonLayout and AlertKeys run one test body over tables of cases.
 * Tests with a local recorder clear the delegate before cleanup, so no callback reaches a recorder
 * that is going out of scope.
 */
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "support/ScreenTestSupport.h"

#include <QLineEdit>
#include <QTest>

namespace {

using ui::AlertView;

struct RecordingDelegate : ui::AlertViewDelegate {
    QStringList events;

    void alertViewClickedButtonAtIndex(AlertView&, qint64 index) override
    {
        events.append(QStringLiteral("click %1").arg(index));
    }
    void alertViewWillDismissWithButtonIndex(AlertView&, qint64 index) override
    {
        events.append(QStringLiteral("will dismiss %1").arg(index));
    }
    void alertViewDidDismissWithButtonIndex(AlertView&, qint64 index) override
    {
        events.append(QStringLiteral("did dismiss %1").arg(index));
    }
};

// The QObject base is what lets AGoneDelegateIsNotCalled expect the alert's delegate to read null
// once this object is deleted.
struct QObjectDelegate : QObject, RecordingDelegate {};

class AlertViewTest : public ScreenTest {
protected:
    RecordingDelegate delegate;  // outlives the alerts that TearDown dismisses

    // The default null delegate lets the layout and backdrop tests run without recording anything.
    AlertView* showAlert(const QString& cancel, const QStringList& others, ui::AlertViewDelegate* delegate = nullptr)
    {
        auto* alert = new AlertView(QStringLiteral("Title"), QStringLiteral("A message"), delegate, cancel, others);
        alert->show();
        return alert;
    }

    // Static because it needs no fixture state; a failed ASSERT here returns from this helper
    // only, so the calling test carries on.
    static void click(ui::Button* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

// One row of the layout table; name becomes the generated test name.
struct ButtonLayoutCase {
    const char* name;
    QString cancel;
    QStringList others;
    // Each index's button frame, relative to the first hairline under the text.
    QList<QRectF> frames;
};

class AlertButtonLayout : public AlertViewTest, public ::testing::WithParamInterface<ButtonLayoutCase> {};

TEST_P(AlertButtonLayout, PlacesTheButtonsAsThePlatformDoes)
{
    const ButtonLayoutCase& layout = GetParam();
    AlertView* alert = showAlert(layout.cancel, layout.others);
    settle();

    ASSERT_EQ(alert->numberOfButtons(), layout.frames.size());
    EXPECT_EQ(alert->frame().width(), AlertView::width);
    EXPECT_DOUBLE_EQ(alert->frame().center().x(), window().bounds().center().x());
    EXPECT_NEAR(alert->frame().center().y(), window().bounds().center().y(), 0.5);
    // The button rows start this far from the alert's top: two buttons share one row 44 high,
    // otherwise each button takes its own row, so three buttons give the height minus 132.
    const qreal buttonsTop = alert->frame().height() - 44 * (layout.frames.size() == 2 ? 1 : layout.frames.size());
    for (qsizetype index = 0; index < layout.frames.size(); ++index) {
        ui::Button* button = alert->buttonAtIndex(index);
        ASSERT_NE(button, nullptr) << index;
        // Table frames are relative to the first button row, so they are shifted down by
        // buttonsTop before the comparison.
        EXPECT_EQ(button->frame(), layout.frames[index].translated(0, buttonsTop)) << index;
        EXPECT_EQ(button->currentTitle(), alert->buttonTitleAtIndex(index));
    }
}

// In the three-button case the cancel button, index 0, lies lowest at y 88, while the others fill
// the rows at 0 and 44 in order; with two buttons the cancel button is on the left.
INSTANTIATE_TEST_SUITE_P(
    Buttons, AlertButtonLayout,
    ::testing::Values(
        ButtonLayoutCase{"One", QStringLiteral("OK"), {}, {QRectF(0, 0, 284, 44)}},
        ButtonLayoutCase{"TwoSideBySideCancelLeft", QStringLiteral("Cancel"), {QStringLiteral("OK")},
                         {QRectF(0, 0, 142, 44), QRectF(142, 0, 142, 44)}},
        ButtonLayoutCase{"ThreeStackedCancelLast", QStringLiteral("Bottom"),
                         {QStringLiteral("Top"), QStringLiteral("Centre")},
                         {QRectF(0, 88, 284, 44), QRectF(0, 0, 284, 44), QRectF(0, 44, 284, 44)}},
        ButtonLayoutCase{"TwoWithoutCancel", QString(), {QStringLiteral("A"), QStringLiteral("B")},
                         {QRectF(0, 0, 142, 44), QRectF(142, 0, 142, 44)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertViewTest, ShowsTitleAndMessageInFrontOfADimmedBackdrop)
{
    AlertView* alert = showAlert(QStringLiteral("OK"), {});
    settle();

    // The alert's superview must be a backdrop covering the whole window, tinted and taking
    // touches so nothing behind receives them.
    ui::View* backdrop = alert->superview();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->superview(), &window());
    EXPECT_EQ(backdrop->frame(), window().bounds());
    EXPECT_GT(backdrop->backgroundColor().alpha(), 0);
    EXPECT_TRUE(backdrop->takesTouches());
    QStringList texts;
    // Only visible labels count, and the title must also be bold.
    for (ui::Label* label : alert->findChildren<ui::Label*>()) {
        if (!label->isHidden() && label->font().bold() && label->text() == QStringLiteral("Title"))
            texts.append(QStringLiteral("bold title"));
        if (!label->isHidden() && label->text() == QStringLiteral("A message"))
            texts.append(QStringLiteral("message"));
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("bold title")));
    EXPECT_TRUE(texts.contains(QStringLiteral("message")));
}

TEST_F(AlertViewTest, PressedButtonTellsTheClickThenGoesAfterItsFade)
{
    QPointer<AlertView> alert = showAlert(QStringLiteral("Cancel"), {QStringLiteral("OK")}, &delegate);
    settle();

    // Button 1 is OK, the first other button, because Cancel takes index 0.
    click(alert->buttonAtIndex(1));

    // Straight after the click the alert is already out of the showing panels while its fade runs;
    // "did dismiss" only comes after settle.
    EXPECT_EQ(delegate.events, QStringList({"click 1", "will dismiss 1"}));
    EXPECT_FALSE(alert->isShowing());
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty());
    settle();
    EXPECT_EQ(delegate.events.last(), QStringLiteral("did dismiss 1"));
    // The alert is freed by deferred deletion, so posted DeferredDelete events are flushed before
    // the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
    EXPECT_TRUE(window().findChildren<AlertView*>().isEmpty());
}

TEST_F(AlertViewTest, ProgrammaticDismissalDoesNotTellAClick)
{
    AlertView* alert = showAlert(QStringLiteral("OK"), {}, &delegate);

    // Dismissing with animation off reports both dismissal callbacks at once and no click.
    alert->dismissWithClickedButtonIndex(0, false);

    EXPECT_EQ(delegate.events, QStringList({"will dismiss 0", "did dismiss 0"}));
    EXPECT_TRUE(window().findChildren<AlertView*>().isEmpty());
}

TEST_F(AlertViewTest, EnteringTheBackgroundAnswersButtonZeroWithoutAnimation)
{
    showAlert(QStringLiteral("Cancel"), {QStringLiteral("OK")}, &delegate);

    // Unlike the action sheet, the alert reports a click on button 0 as well as the two
    // dismissals, all without settle.
    ui::Application::shared().enterBackground();

    EXPECT_EQ(delegate.events, QStringList({"click 0", "will dismiss 0", "did dismiss 0"}));
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty());
    EXPECT_TRUE(window().findChildren<AlertView*>().isEmpty());
}

TEST_F(AlertViewTest, TestAnswerTypesIntoThePlainTextFieldAndPresses)
{
    auto* alert = new AlertView(QStringLiteral("Name"), QString(), &delegate, QStringLiteral("Cancel"),
                                {QStringLiteral("OK")});
    // The plain text style gives the alert one field, at index 0.
    alert->setAlertViewStyle(AlertView::Style::PlainTextInput);
    alert->setTag(77);
    // The canned answer for tag 77 types the text into the field and presses button 1.
    AlertView::setTestAnswer(77, 1, QStringLiteral("typed"));
    QString textAtClick;
    // Reads the field when the panel closes, to show the typed text was already in place at the
    // press.
    QObject::connect(alert, &ui::ModalPanel::closed, [&] { textAtClick = alert->textFieldAtIndex(0)->text(); });

    alert->show();
    EXPECT_TRUE(alert->textFieldAtIndex(0)->isFirstResponder());
    EXPECT_TRUE(delegate.events.isEmpty());  // answered on the next turn, not inside show()
    ns::MainThread::drain();

    EXPECT_EQ(delegate.events.first(), QStringLiteral("click 1"));
    EXPECT_EQ(textAtClick, QStringLiteral("typed"));
}

TEST_F(AlertViewTest, TestAnswerWaitsForItsTag)
{
    // An answer stored for tag 5 is not used by an alert with another tag, which stays up after
    // the drain.
    AlertView::setTestAnswer(5, 0);
    AlertView* other = showAlert(QStringLiteral("OK"), {}, &delegate);
    ns::MainThread::drain();
    EXPECT_TRUE(other->isShowing());

    // Shown after the answer was stored, the tagged alert picks it up on the next drain, while the
    // other alert stays up.
    auto* tagged = new AlertView(QString(), QStringLiteral("m"), &delegate, QStringLiteral("OK"));
    tagged->setTag(5);
    tagged->show();
    ns::MainThread::drain();
    EXPECT_FALSE(tagged->isShowing());
    EXPECT_TRUE(other->isShowing());
}

TEST_F(AlertViewTest, ANewerAlertHidesTheOlderUntilItGoes)
{
    AlertView* older = showAlert(QStringLiteral("OK"), {});
    AlertView* newer = showAlert(QStringLiteral("OK"), {});

    // Only the newest alert's backdrop is visible; dismissing that alert shows the older one
    // again.
    EXPECT_TRUE(older->superview()->isHidden());
    EXPECT_FALSE(newer->superview()->isHidden());
    newer->dismissWithClickedButtonIndex(0, false);
    EXPECT_FALSE(older->superview()->isHidden());
}

TEST_F(AlertViewTest, AGoneDelegateIsNotCalled)
{
    auto* delegate = new QObjectDelegate;
    AlertView* alert = showAlert(QStringLiteral("OK"), {}, delegate);
    // The delegate is deleted before the press, and the alert is expected to drop it to null
    // instead of calling it.
    delete delegate;

    alert->pressButtonAtIndex(0);  // would crash on a dangling delegate

    EXPECT_EQ(alert->delegate(), nullptr);
    EXPECT_FALSE(alert->isShowing());
}

TEST_F(AlertViewTest, TheBackdropKeepsTypingFromTheViewsBehind)
{
    auto* behind = new ui::TextField(QRectF(10, 100, 200, 30));
    window().addSubview(behind);
    behind->becomeFirstResponder();
    AlertView* alert = new AlertView(QStringLiteral("Name"), QString(), nullptr, QStringLiteral("OK"));
    alert->setAlertViewStyle(AlertView::Style::PlainTextInput);
    alert->show();
    settle();

    // While the alert is up, keys sent to the field behind change nothing, but the alert's own
    // field still takes typing.
    QTest::keyClicks(behind->lineEdit(), QStringLiteral("abc"));
    QTest::keyClicks(alert->textFieldAtIndex(0)->lineEdit(), QStringLiteral("xyz"));
    EXPECT_EQ(behind->text(), QString());
    EXPECT_EQ(alert->textFieldAtIndex(0)->text(), QStringLiteral("xyz"));

    alert->dismissWithClickedButtonIndex(0, false);
    // After the dismissal the field behind takes keys again.
    QTest::keyClicks(behind->lineEdit(), QStringLiteral("abc"));
    EXPECT_EQ(behind->text(), QStringLiteral("abc"));
}

struct KeyCase {
    const char* name;
    QString cancel;
    QStringList others;
    Qt::Key key;
    qint64 pressedInQuestion;  // -1: the alert stays
    qint64 pressedInPrompt;    // the same alert with a text field
};

class AlertKeys : public AlertViewTest, public ::testing::WithParamInterface<KeyCase> {};

// Return presses the default button, which is the one drawn bold: in a question the
// cancel button (the safe answer), in a prompt with a field the first other button
// (it takes what was typed). Escape presses the cancel button. Wherever the key goes in
// the window: into the alert's field or into a view behind it.
TEST_P(AlertKeys, ReturnPressesTheBoldButtonAndEscapeTheCancelOne)
{
    auto* behind = new ui::TextField(QRectF(10, 100, 200, 30));
    window().addSubview(behind);
    behind->becomeFirstResponder();
    // Each case runs twice, as a question and as a prompt, with a fresh recorder for each pass.
    for (const bool withField : {false, true}) {
        SCOPED_TRACE(withField ? "a prompt, the key typed into its field" : "a question, the key sent to the view behind");
        RecordingDelegate recorder;
        AlertView* alert = new AlertView(QStringLiteral("Name"), QString(), &recorder, GetParam().cancel,
                                         GetParam().others);
        if (withField)
            alert->setAlertViewStyle(AlertView::Style::PlainTextInput);
        alert->show();
        settle();
        // Escape cases skip the bold check; all other cases require that only the default button
        // is bold.
        if (GetParam().key != Qt::Key_Escape) {
            for (qint64 index = 0; index < alert->numberOfButtons(); ++index) {
                EXPECT_EQ(alert->buttonAtIndex(index)->titleLabel()->font().bold(),
                          index == alert->defaultButtonIndex())
                    << "button " << index;
            }
        }
        // In a question the key goes to the field behind, so the alert has to catch it from there.
        QWidget* target = withField ? alert->textFieldAtIndex(0)->lineEdit() : behind->lineEdit();
        QTest::keyClick(target, GetParam().key);
        const qint64 pressed = withField ? GetParam().pressedInPrompt : GetParam().pressedInQuestion;
        const QStringList expected = pressed < 0 ? QStringList()
                                                 : QStringList{QStringLiteral("click %1").arg(pressed),
                                                               QStringLiteral("will dismiss %1").arg(pressed)};
        EXPECT_EQ(recorder.events, expected);
        EXPECT_EQ(alert->isShowing(), pressed < 0);
        // The delegate is cleared before the cleanup dismissal, so the recorder local to this pass
        // records nothing more.
        alert->setDelegate(nullptr);
        alert->dismissWithClickedButtonIndex(0, false);
        settle();
    }
    // Neither pass may let a key reach the field behind.
    EXPECT_EQ(behind->text(), QString()) << "the key went no further";
}

// For example, ReturnOk presses Cancel, index 0, in a question but OK, index 1, in a prompt;
// without a cancel button Escape does nothing, and Return only presses a button in a prompt.
INSTANTIATE_TEST_SUITE_P(
    Keys, AlertKeys,
    ::testing::Values(
        KeyCase{"ReturnOk", QStringLiteral("Cancel"), {QStringLiteral("OK")}, Qt::Key_Return, 0, 1},
        KeyCase{"EnterOk", QStringLiteral("Cancel"), {QStringLiteral("OK")}, Qt::Key_Enter, 0, 1},
        KeyCase{"EscapeCancel", QStringLiteral("Cancel"), {QStringLiteral("OK")}, Qt::Key_Escape, 0, 0},
        KeyCase{"ReturnFirstOfMany", QStringLiteral("Cancel"), {QStringLiteral("A"), QStringLiteral("B")},
                Qt::Key_Return, 0, 1},
        KeyCase{"ReturnLoneButton", QStringLiteral("OK"), {}, Qt::Key_Return, 0, 0},
        KeyCase{"ReturnLoneOtherButton", QString(), {QStringLiteral("OK")}, Qt::Key_Return, 0, 0},
        KeyCase{"EscapeLoneButton", QStringLiteral("OK"), {}, Qt::Key_Escape, 0, 0},
        KeyCase{"ReturnWithoutCancel", QString(), {QStringLiteral("Yes"), QStringLiteral("No")}, Qt::Key_Return, -1,
                0},
        KeyCase{"EscapeWithoutCancel", QString(), {QStringLiteral("Yes"), QStringLiteral("No")}, Qt::Key_Escape, -1,
                -1}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A question without a cancel button names its safe answer: Return presses it, and it shows bold.
TEST_F(AlertViewTest, AQuestionWithoutACancelButtonMayNameItsDefault)
{
    RecordingDelegate recorder;
    AlertView* alert = new AlertView(QStringLiteral("Sure?"), QString(), &recorder, QString(),
                                     {QStringLiteral("Yes"), QStringLiteral("No")});
    // Index 1 is No, because with no cancel button the other buttons start at 0.
    alert->setDefaultButtonIndex(1);
    alert->show();
    settle();
    EXPECT_TRUE(alert->buttonAtIndex(1)->titleLabel()->font().bold());
    EXPECT_FALSE(alert->buttonAtIndex(0)->titleLabel()->font().bold());
    // The key is sent to the window itself, not to a field.
    QTest::keyClick(&window(), Qt::Key_Return);
    EXPECT_EQ(recorder.events, (QStringList{QStringLiteral("click 1"), QStringLiteral("will dismiss 1")}));
    // Cleared so nothing calls the local recorder after it goes out of scope.
    alert->setDelegate(nullptr);
}

// On either device an alert with a field moves above the keyboard its field brings up,
// below the status bar, and goes back to the middle when the keyboard goes.
TEST_F(AlertViewTest, AnAlertWithAFieldSitsAboveTheKeyboard)
{
    // The same checks run on both profiles, and showWindow switches the window for each one.
    for (const ui::DeviceProfile& device : {ui::DeviceProfile::phone(), ui::DeviceProfile::tablet()}) {
        SCOPED_TRACE(device.name().toStdString());
        showWindow(device);
        AlertView* alert = new AlertView(QStringLiteral("Type a file name: "), QString(), nullptr,
                                         QStringLiteral("Cancel"), {QStringLiteral("OK")});
        alert->setAlertViewStyle(AlertView::Style::PlainTextInput);
        alert->show();
        settle();
        const QRectF keyboard = ui::Keyboard::currentFrame();
        ASSERT_FALSE(keyboard.isEmpty());
        // Converting with a null view gives the frame in the space the keyboard frame is compared
        // in.
        const QRectF shown = alert->convertRectToView(alert->bounds(), nullptr);
        EXPECT_LE(shown.bottom(), keyboard.top());
        EXPECT_GE(shown.top(), 20.0);
        EXPECT_DOUBLE_EQ(shown.center().x(), window().bounds().center().x());
        // Taking focus from the field removes the keyboard, after which the alert is expected back
        // at the window's centre.
        alert->textFieldAtIndex(0)->resignFirstResponder();
        settle();
        EXPECT_DOUBLE_EQ(alert->convertRectToView(alert->bounds(), nullptr).center().y(),
                         window().bounds().center().y())
            << "back in the middle";
        alert->dismissWithClickedButtonIndex(0, false);
        settle();
    }
}

TEST_F(AlertViewTest, Screenshot)
{
    auto* page = new ui::View(window().bounds());
    page->setBackgroundColor(Qt::white);
    auto* heading = new ui::Label(QRectF(0, 20, 375, 44));
    heading->setText(QStringLiteral("Documents"));
    heading->setTextAlignment(ui::TextAlignment::Center);
    page->addSubview(heading);
    // Inserted at index 0, so the page lies behind everything else in the window, the alert's
    // backdrop included.
    window().insertSubviewAt(page, 0);
    auto* alert = new AlertView(QStringLiteral("Delete the file?"),
                                QStringLiteral("The file cannot be restored once it is deleted."), nullptr,
                                QStringLiteral("Cancel"), {QStringLiteral("Delete")});
    alert->show();
    settle();
    // The check only requires a non-empty result from grab.
    EXPECT_FALSE(grab(QStringLiteral("alert")).isEmpty());
}

} // namespace
