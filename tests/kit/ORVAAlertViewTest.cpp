/*
 * Exercises ORVAAlertView, which keeps a registry of showing alerts by tag: while a tag is
 * registered, a second alert with it is refused, and answering, removing or entering the
 * background frees it. Blocking calls wait in a loop and return an answer mapped from the pressed
 * button, so tests either set the answer beforehand with setTestAnswer or use whileBlocked to post
 * work that runs inside that loop, finds the one showing alert and presses it. Text-entry alerts
 * are checked for their field's layout and for the string each kind returns.
 */
#include "kit/ORVAAlertView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "support/ScreenTestSupport.h"

#include <functional>

namespace {

using ui::AlertView;

// Runs while the blocking call that follows waits in its loop.
void whileBlocked(std::function<void()> work)
{
    // Posted, not run: it must be called before the blocking show so the work is waiting when that
    // call's loop starts.
    ns::MainThread::post(std::move(work));
}

AlertView* onlyShowingAlert()
{
    const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
    // Null when no panel or more than one is showing, or when the only one is not an AlertView, so
    // a stray extra panel fails the caller's assert.
    return panels.size() == 1 ? qobject_cast<AlertView*>(panels.first()) : nullptr;
}

struct ScreenDelegate : ui::AlertViewDelegate {
    QList<qint64> clicks;
    // Records each index reported, in order, so tests can see both that the delegate heard a press
    // and which button it was.
    void alertViewClickedButtonAtIndex(AlertView&, qint64 index) override { clicks.append(index); }
};

class ORVAAlertViewTest : public ScreenTest {
protected:
    ScreenDelegate screen;
};

TEST_F(ORVAAlertViewTest, ASecondAlertWithAShowingTagIsNotShown)
{
    AlertView* first = ORVAAlertView::showAlertViewWithTag(120608, nullptr, QString(), QStringLiteral("m"),
                                                           QStringLiteral("OK"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ORVAAlertView::isShowingAlertView(120608));

    // A second show with a showing tag returns null; the blocking overloads return false for one
    // or two buttons and 2 for three, and still only one panel appears.
    EXPECT_EQ(ORVAAlertView::showAlertViewWithTag(120608, nullptr, QString(), QStringLiteral("m"),
                                                  QStringLiteral("OK")),
              nullptr);
    EXPECT_FALSE(ORVAAlertView::showAlertViewWithTag(120608, QString(), QStringLiteral("m"), QStringLiteral("OK")));
    EXPECT_FALSE(ORVAAlertView::showAlertViewWithTag(120608, QString(), QStringLiteral("m"), QStringLiteral("OK"),
                                                     QStringLiteral("Cancel")));
    EXPECT_EQ(ORVAAlertView::showAlertViewWithTag(120608, QString(), QStringLiteral("m"), QStringLiteral("T"),
                                                  QStringLiteral("C"), QStringLiteral("B")),
              2);
    EXPECT_EQ(ui::ModalPanel::showingPanels().size(), 1);
}

TEST_F(ORVAAlertViewTest, ANilDelegateAlertLeavesTheRegistryWhenPressed)
{
    AlertView* alert = ORVAAlertView::showAlertViewWithTag(120730182, nullptr, QString(), QStringLiteral("m"),
                                                           QStringLiteral("OK"));
    // With a null delegate the shared ORVAAlertView is set in its place, and after the press the
    // tag is free again, so a new alert with it is shown.
    EXPECT_EQ(alert->delegate(), ORVAAlertView::shareORVAAlertView());

    alert->pressButtonAtIndex(0);

    EXPECT_FALSE(ORVAAlertView::isShowingAlertView(120730182));
    EXPECT_NE(ORVAAlertView::showAlertViewWithTag(120730182, nullptr, QString(), QStringLiteral("m"),
                                                  QStringLiteral("OK")),
              nullptr);
}

TEST_F(ORVAAlertViewTest, AnAlertWithTheCallersDelegateFreesItsTagOnceItHasGone)
{
    AlertView* alert = ORVAAlertView::showAlertViewWithTag(9, &screen, QString(), QStringLiteral("m"),
                                                           QStringLiteral("OK"));
    alert->pressButtonAtIndex(0);

    // The caller's own delegate still hears the press, and the tag is freed as well.
    EXPECT_EQ(screen.clicks, QList<qint64>{0});
    EXPECT_FALSE(ORVAAlertView::isShowingAlertView(9));
}

TEST_F(ORVAAlertViewTest, RemovingAnswersWhetherTheAlertWasThere)
{
    AlertView* alert = ORVAAlertView::showAlertViewWithTag(3, nullptr, QString(), QStringLiteral("m"),
                                                           QStringLiteral("OK"));
    // The first removal answers true and the second false, since the alert is no longer
    // registered.
    EXPECT_TRUE(ORVAAlertView::removeShowingAlertView(alert));
    EXPECT_FALSE(ORVAAlertView::removeShowingAlertView(alert));
    EXPECT_FALSE(ORVAAlertView::isShowingAlertView(3));
}

struct BlockingCase {
    const char* name;
    int buttons;
    qint64 pressed;
    int expected;  // the call's answer (a bool as 0 or 1)
};

// Picks the overload by button count; any count other than 1 or 2 uses the three-button one.
int showBlocking(int buttons, qint64 tag)
{
    const QString message = QStringLiteral("Question");
    switch (buttons) {
    case 1:
        return ORVAAlertView::showAlertViewWithTag(tag, QString(), message, QStringLiteral("OK"));
    case 2:
        return ORVAAlertView::showAlertViewWithTag(tag, QString(), message, QStringLiteral("OK"),
                                                   QStringLiteral("Cancel"));
    default:
        return ORVAAlertView::showAlertViewWithTag(tag, QString(), message, QStringLiteral("Top"),
                                                   QStringLiteral("Centre"), QStringLiteral("Bottom"));
    }
}

class BlockingAlert : public ORVAAlertViewTest, public ::testing::WithParamInterface<BlockingCase> {};

TEST_P(BlockingAlert, ReturnsThePressedButtonsAnswer)
{
    const BlockingCase& test = GetParam();
    // Setting the answer for this tag before the call lets it return without a press from posted
    // work.
    AlertView::setTestAnswer(120510131, test.pressed);

    EXPECT_EQ(showBlocking(test.buttons, 120510131), test.expected);
    EXPECT_FALSE(ORVAAlertView::isShowingAlertView(120510131));
}

// Answers are not button indexes: with two buttons, index 0 (OK) gives 1 and index 1 gives 0; with
// three, index 1 (Top) gives 1, index 2 (Centre) gives 0 and index 0 (Bottom) gives 2.
INSTANTIATE_TEST_SUITE_P(Buttons, BlockingAlert,
                         ::testing::Values(BlockingCase{"OkOnly", 1, 0, 1},
                                           BlockingCase{"OkOfTwo", 2, 0, 1},
                                           BlockingCase{"CancelOfTwo", 2, 1, 0},
                                           BlockingCase{"Top", 3, 1, 1},
                                           BlockingCase{"Centre", 3, 2, 0},
                                           BlockingCase{"Bottom", 3, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ORVAAlertViewTest, ThreeButtonsShowTheBottomOneLast)
{
    AlertView* shown = nullptr;
    whileBlocked([&] {
        shown = onlyShowingAlert();
        ASSERT_NE(shown, nullptr);
        // Index 0 lies lowest, index 2 above it and index 1 at the top, so the top-down order is
        // 1, 2, 0.
        EXPECT_GT(shown->buttonAtIndex(0)->frame().top(), shown->buttonAtIndex(2)->frame().top());
        EXPECT_GT(shown->buttonAtIndex(2)->frame().top(), shown->buttonAtIndex(1)->frame().top());
        shown->pressButtonAtIndex(1);
    });
    // Pressing index 1, the top button, answers 1.
    EXPECT_EQ(showBlocking(3, 4), 1);
}

class BackgroundAnswer : public ORVAAlertViewTest, public ::testing::WithParamInterface<BlockingCase> {};

TEST_P(BackgroundAnswer, ReturnsAsIfButtonZeroWasPressedAndTheAlertIsGoneAtOnce)
{
    const BlockingCase& test = GetParam();
    // Entering the background while the call waits answers as if button 0 were pressed: 1 for one
    // or two buttons, 2 for three.
    whileBlocked([] { ui::Application::shared().enterBackground(); });

    EXPECT_EQ(showBlocking(test.buttons, 120510131), test.expected);

    EXPECT_FALSE(ORVAAlertView::isShowingAlertView(120510131));
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty());
    // The alert must be gone from the window itself at once, not merely from the showing panels.
    EXPECT_TRUE(window().findChildren<AlertView*>().isEmpty());  // no fade-out left on screen
}

INSTANTIATE_TEST_SUITE_P(Buttons, BackgroundAnswer,
                         ::testing::Values(BlockingCase{"OkOnly", 1, 0, 1}, BlockingCase{"OkOfTwo", 2, 0, 1},
                                           BlockingCase{"ThreeGiveBottom", 3, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ORVAAlertViewTest, EnteringTheBackgroundTellsTheScreensOwnDelegateButtonZero)
{
    // A non-blocking alert with the caller's delegate, which the background must answer with
    // button 0.
    ORVAAlertView::showAlertViewWithTag(11, &screen, QString(), QStringLiteral("m"), QStringLiteral("OK"));

    ui::Application::shared().enterBackground();

    EXPECT_EQ(screen.clicks, QList<qint64>{0});
    EXPECT_FALSE(ORVAAlertView::isShowingAlertView(11));
}

// A screen that asks again, with the same tag, as soon as its alert is answered.
struct AskingAgainDelegate : ui::AlertViewDelegate {
    QList<AlertView*> shownAgain;
    void alertViewClickedButtonAtIndex(AlertView&, qint64) override
    {
        // Showing again with tag 12 from inside the callback gives a non-null alert only if the
        // tag is already free.
        shownAgain.append(ORVAAlertView::showAlertViewWithTag(12, this, QString(), QStringLiteral("again"),
                                                              QStringLiteral("OK")));
    }
};

TEST_F(ORVAAlertViewTest, TheBackgroundAnswerFreesTheTagBeforeTheDelegateHearsIt)
{
    AskingAgainDelegate asking;
    ORVAAlertView::showAlertViewWithTag(12, &asking, QString(), QStringLiteral("first"), QStringLiteral("OK"));

    ui::Application::shared().enterBackground();

    ASSERT_EQ(asking.shownAgain.size(), 1);
    ASSERT_NE(asking.shownAgain.first(), nullptr);
    // The tag now belongs to the second alert, which is the only one showing.
    EXPECT_TRUE(ORVAAlertView::isShowingAlertView(12));
    ASSERT_NE(onlyShowingAlert(), nullptr);
    EXPECT_EQ(onlyShowingAlert()->message(), QStringLiteral("again"));
    onlyShowingAlert()->dismissWithClickedButtonIndex(0, false);  // before its delegate goes
}

TEST_F(ORVAAlertViewTest, ANestedBlockingAlertMustBeAnsweredBeforeTheOuterReturns)
{
    QStringList order;
    whileBlocked([&] {
        // The outer alert is answered first, yet its call waits for the inner one.
        onlyShowingAlert()->pressButtonAtIndex(1);
        // The inner alert's answer is preset, since no more posted work is waiting to press it.
        AlertView::setTestAnswer(2, 0);
        const bool inner = ORVAAlertView::showAlertViewWithTag(2, QString(), QStringLiteral("inner"),
                                                               QStringLiteral("OK"));
        order.append(QStringLiteral("inner %1").arg(inner));
    });

    const bool outer = ORVAAlertView::showAlertViewWithTag(1, QString(), QStringLiteral("outer"),
                                                           QStringLiteral("OK"), QStringLiteral("Cancel"));
    order.append(QStringLiteral("outer %1").arg(outer));

    // The inner call returns first with 1 from OK; the outer call, answered earlier with Cancel,
    // returns 0 only after it.
    EXPECT_EQ(order, QStringList({"inner 1", "outer 0"}));
}

TEST_F(ORVAAlertViewTest, NestedBlockingAlertsBothReturnWhenTheAppEntersTheBackground)
{
    QStringList order;
    whileBlocked([&] {
        // Posted before the inner call, so it runs inside the inner loop and both calls answer
        // with button 0: 2 for the inner three-button alert, 1 for the outer two-button one.
        whileBlocked([] { ui::Application::shared().enterBackground(); });
        const int inner = showBlocking(3, 2);
        order.append(QStringLiteral("inner %1").arg(inner));
    });

    const int outer = showBlocking(2, 1);
    order.append(QStringLiteral("outer %1").arg(outer));

    EXPECT_EQ(order, QStringList({"inner 2", "outer 1"}));
}

enum class TextAlert { AddFolder, Rename, NewRename };

// Passes tag 0, yet the shown alert carries the kind's own tag from alertTagOf, which is the tag
// an answer must be set for.
QString showTextAlert(TextAlert kind, const QString& text)
{
    const QString question = QStringLiteral("Name");
    const QString prompt = QStringLiteral("Enter a name");
    switch (kind) {
    case TextAlert::AddFolder:
        return ORVAAlertView::showAddFolderViewWithTag(0, question, text, prompt, QStringLiteral("OK"),
                                                       QStringLiteral("Cancel"));
    case TextAlert::Rename:
        return ORVAAlertView::showRenameViewWithTag(0, question, text, prompt, QStringLiteral("OK"),
                                                    QStringLiteral("Cancel"));
    case TextAlert::NewRename:
        return ORVAAlertView::showNewRenameViewWithTag(0, question, text, prompt, QStringLiteral("OK"),
                                                       QStringLiteral("Cancel"));
    }
    // Reached only for a value outside the three kinds.
    return {};
}

qint64 alertTagOf(TextAlert kind)
{
    // NewRename shares renameAlertTag with Rename.
    return kind == TextAlert::AddFolder ? ORVAAlertView::addFolderAlertTag : ORVAAlertView::renameAlertTag;
}

struct TextCase {
    const char* name;
    TextAlert kind;
    QString typed;
    qint64 pressed;  // 1 OK, 0 Cancel
    QString expected;
};

class TextAlertAnswer : public ORVAAlertViewTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextAlertAnswer, ReturnsTheEntryAsEachKindKeepsIt)
{
    const TextCase& test = GetParam();
    AlertView::setTestAnswer(alertTagOf(test.kind), test.pressed, test.typed);

    const QString answer = showTextAlert(test.kind, QStringLiteral("old"));

    // QString equality treats null and empty alike, so nullness is compared on its own.
    EXPECT_EQ(answer.isNull(), test.expected.isNull());
    EXPECT_EQ(answer, test.expected);
}

// AddFolder trims spaces and tabs from both ends and turns a blank entry into null; Rename keeps
// blanks but gives null for empty; NewRename returns empty as empty; Cancel gives null for every
// kind.
INSTANTIATE_TEST_SUITE_P(
    Entries, TextAlertAnswer,
    ::testing::Values(TextCase{"AddFolderBlankIsNil", TextAlert::AddFolder, QStringLiteral("  "), 1, QString()},
                      TextCase{"AddFolderTrimsSpacesAndTabs", TextAlert::AddFolder, QStringLiteral(" \tNotes \t"), 1,
                               QStringLiteral("Notes")},
                      TextCase{"AddFolderKeepsInnerBlanks", TextAlert::AddFolder, QStringLiteral(" a b "), 1,
                               QStringLiteral("a b")},
                      TextCase{"AddFolderCancelIsNil", TextAlert::AddFolder, QStringLiteral("Notes"), 0, QString()},
                      TextCase{"RenameKeepsBlanks", TextAlert::Rename, QStringLiteral("  "), 1, QStringLiteral("  ")},
                      TextCase{"RenameEmptyIsNil", TextAlert::Rename, QString(""), 1, QString()},
                      TextCase{"RenameCancelIsNil", TextAlert::Rename, QStringLiteral("new"), 0, QString()},
                      TextCase{"NewRenameEmptyStaysEmpty", TextAlert::NewRename, QString(""), 1, QString("")},
                      TextCase{"NewRenameKeepsBlanks", TextAlert::NewRename, QStringLiteral(" x "), 1,
                               QStringLiteral(" x ")},
                      TextCase{"NewRenameCancelIsNil", TextAlert::NewRename, QStringLiteral("new"), 0, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ORVAAlertViewTest, TextAlertsAreNotRegistered)
{
    whileBlocked([] {
        // Checked while the add-folder alert is showing, so its tag is not in the registry even
        // then; index 0 then cancels it.
        EXPECT_FALSE(ORVAAlertView::isShowingAlertView(ORVAAlertView::addFolderAlertTag));
        onlyShowingAlert()->pressButtonAtIndex(0);
    });
    showTextAlert(TextAlert::AddFolder, QString());
}

class TextAlertField : public ORVAAlertViewTest, public ::testing::WithParamInterface<TextAlert> {};

TEST_P(TextAlertField, IsA240By30FieldCentredAt142By60ThatTakesTheKeyboardAfter0_6Seconds)
{
    const TextAlert kind = GetParam();
    whileBlocked([kind] {
        AlertView* alert = onlyShowingAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->tag(), alertTagOf(kind));
        EXPECT_EQ(alert->message(), QStringLiteral("\n"));
        auto* field = qobject_cast<ui::TextField*>(alert->viewWithTag(ORVAAlertView::textFieldTag));
        ASSERT_NE(field, nullptr);
        // 240 by 30 at (22, 45) puts the centre at 22 + 120 = 142 and 45 + 15 = 60.
        EXPECT_EQ(field->frame(), QRectF(22, 45, 240, 30));
        EXPECT_EQ(field->text(), QString(""));
        // The call passed a null text, yet the field holds an empty non-null one; the EXPECT_EQ
        // above could not tell these apart.
        EXPECT_TRUE(field->text().isEmpty() && !field->text().isNull());
        EXPECT_EQ(field->placeholder(), QStringLiteral("Enter a name"));
        EXPECT_EQ(field->clearButtonMode(), ui::TextField::ClearButtonMode::WhileEditing);
        EXPECT_FALSE(field->autocorrects());
        // The field takes the keyboard only once 0.6 seconds have passed: not at 0.5, yes at 0.6.
        ns::Scheduler::advance(0.5);
        EXPECT_FALSE(field->isFirstResponder());
        ns::Scheduler::advance(0.1);
        EXPECT_TRUE(field->isFirstResponder());
        alert->pressButtonAtIndex(0);
    });
    showTextAlert(kind, QString());
}

// NewRename is left out: its field is the alert's own plain-text input, with nothing under
// textFieldTag, as the next test shows.
INSTANTIATE_TEST_SUITE_P(Kinds, TextAlertField, ::testing::Values(TextAlert::AddFolder, TextAlert::Rename));

TEST_F(ORVAAlertViewTest, TheNewRenameAlertUsesThePlainTextInputStyle)
{
    whileBlocked([] {
        AlertView* alert = onlyShowingAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->tag(), ORVAAlertView::renameAlertTag);
        EXPECT_EQ(alert->alertViewStyle(), AlertView::Style::PlainTextInput);
        // The text passed in is placed in the field, and pressing OK (index 1) returns it
        // unchanged.
        EXPECT_EQ(alert->textFieldAtIndex(0)->text(), QStringLiteral("old.txt"));
        EXPECT_EQ(alert->textFieldAtIndex(0)->clearButtonMode(), ui::TextField::ClearButtonMode::Always);
        EXPECT_EQ(alert->viewWithTag(ORVAAlertView::textFieldTag), nullptr);
        alert->pressButtonAtIndex(1);
    });
    EXPECT_EQ(showTextAlert(TextAlert::NewRename, QStringLiteral("old.txt")), QStringLiteral("old.txt"));
}

} // namespace

namespace {

TEST_F(ORVAAlertViewTest, TextAlertScreenshot)
{
    // A white page behind the alert, inserted at index 0 so it lies under everything else in the
    // window.
    auto* page = new ui::View(window().bounds());
    page->setBackgroundColor(Qt::white);
    window().insertSubviewAt(page, 0);
    QString path;
    whileBlocked([this, &path] {
        // The grab happens inside the blocking call's loop while the alert is showing; pressing
        // index 0 afterwards lets the call return.
        settle();
        path = grab(QStringLiteral("text-alert"));
        onlyShowingAlert()->pressButtonAtIndex(0);
    });
    ORVAAlertView::showAddFolderViewWithTag(0, QStringLiteral("New Folder"), QStringLiteral("Projects"),
                                            QStringLiteral("Folder name"), QStringLiteral("OK"),
                                            QStringLiteral("Cancel"));
    EXPECT_FALSE(path.isEmpty());
}

} // namespace
