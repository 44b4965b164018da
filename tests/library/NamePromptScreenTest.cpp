/*
 * Drives the library's name prompts (Add File, Add Folder, Rename, Zip) through real clicks and
 * key presses on each device profile, and checks where the prompt sits and what it makes on disk.
 * The NamePromptOnScreen fixture launches the app for one profile. ask() opens a prompt from a bar
 * item, and prompt() finds the alert on top of the showing modal panels. Geometry is compared in
 * window coordinates through inWindow(), and reached() hit-tests a view's centre so that a button
 * under the keyboard shows up as another view. The table's cases share one library and run in
 * order, so a later case can rely on a file an earlier one made.
 */
#include "LibraryAppFixture.h"

#include "kit/ORVAToolBar.h"
#include "kit/ORVAToolBarItem.h"
#include "library/ListViewController.h"
#include "library/ModalAlert.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <cstring>

namespace {

// The three ways a case answers its prompt: the hardware Return key sent to the field, the Return
// key of the on-screen keyboard, or a click on the alert's button at index 1.
enum class Answer { PhysicalReturn, ScreenReturn, ClickOk };

// One row of the prompt table. ask() reads only item, editBar and ticked; the other fields steer
// the typing, the answer and the file check.
struct PromptCase {
    const char* item;     // the bar item that asks
    bool editBar;         // the item is on the edit bar
    const char* ticked;   // the entry ticked first, or nullptr
    const char* typed;    // typed after the field is emptied
    Answer answer;
    const char* made;     // the entry the answer makes
};

// Converts the view's own bounds into window coordinates by passing a null target view. This is
// the space that the keyboard frame and the window's hit test use below.
QRectF inWindow(const ui::View* view)
{
    return view->convertRectToView(view->bounds(), nullptr);
}

class NamePromptOnScreen : public LibraryAppFixture, public ::testing::WithParamInterface<ui::DeviceProfile> {
protected:
    void SetUp() override { launch(GetParam()); }

    // The prompt asked for by a real click on the bar item.
    ui::AlertView* ask(const PromptCase& each)
    {
        // Edit-bar items are looked up on the edit bar, so the list is put into edit mode and
        // settled first.
        if (each.editBar) {
            rootList()->edit();
            settle();
        }
        if (each.ticked)
            tick(QString::fromLatin1(each.ticked));
        ORVAToolBarItem* item = barItem(each.item, each.editBar);
        // A missing item is recorded as a failure and returns null, and the caller's ASSERT then
        // stops the test.
        if (!item) {
            ADD_FAILURE() << "no item " << each.item;
            return nullptr;
        }
        click(item);
        settle();
        return prompt();
    }

    static ui::AlertView* prompt()
    {
        const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
        // Only the topmost panel is looked at; the result is null when no panel shows or the top
        // one is not an alert.
        return panels.isEmpty() ? nullptr : qobject_cast<ui::AlertView*>(panels.last());
    }

    // What a touch at the middle of the view reaches.
    ui::View* reached(ui::View* view) const
    {
        // A covering view, such as the keyboard, is returned here instead of the view or one of
        // its subviews.
        return delegate->window()->hitTest(inWindow(view).center());
    }

    void clickAt(const QPointF& point) const
    {
        QTest::mouseClick(delegate->window()->windowHandle(), Qt::LeftButton, {}, point.toPoint());
    }

    void clickScreenReturn() const
    {
        ui::Keyboard* panel = ui::Keyboard::panel();
        ASSERT_NE(panel, nullptr);
        // Takes the first key of Return kind and clicks its centre, converted from keyboard to
        // window coordinates. If the layout has no such key, the loop falls through to a failure.
        for (const ui::KeyboardLayout::Key& key : panel->keys()) {
            if (key.kind == ui::KeyboardLayout::Kind::Return)
                return clickAt(panel->convertRectToView(key.frame, nullptr).center());
        }
        ADD_FAILURE() << "no return key";
    }
};

// The prompt, with the keyboard up, sits above the keyboard with both buttons in reach,
// and whichever way it is answered (return on either keyboard, a click on OK) the
// typed name is taken.
TEST_P(NamePromptOnScreen, ThePromptClearsTheKeyboardAndReturnOrOkAnswersIt)
{
    // The cases run in this order on one library. Rename turns notes.txt into renamed.txt, and Zip
    // then ticks renamed.txt, so Zip depends on Rename. The expected names show how each prompt
    // completes a bare name: typed becomes typed.txt and packed becomes packed.zip, while the
    // folder stays Made.
    const PromptCase cases[] = {
        {"Add File", false, nullptr, "typed", Answer::PhysicalReturn, "typed.txt"},
        {"Add Folder", true, nullptr, "Made", Answer::ScreenReturn, "Made"},
        {"Rename", true, "notes.txt", "renamed.txt", Answer::ClickOk, "renamed.txt"},
        {"Zip", true, "renamed.txt", "packed", Answer::PhysicalReturn, "packed.zip"},
    };
    for (const PromptCase& each : cases) {
        SCOPED_TRACE(each.item);
        // A case that used the edit bar leaves the list editing. Calling edit() again leaves edit
        // mode, so each case starts from the plain list.
        if (rootList()->isEditing()) {
            rootList()->edit();
            settle();
        }
        ui::AlertView* alert = ask(each);
        ASSERT_NE(alert, nullptr);
        ui::TextField* field = alert->textFieldAtIndex(0);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(ui::Keyboard::isShown());
        // Window y grows downward. The alert's bottom must therefore be at or above the keyboard's
        // top, and its top at least 20 points down.
        EXPECT_LE(inWindow(alert).bottom(), ui::Keyboard::currentFrame().top());
        EXPECT_GE(inWindow(alert).top(), 20.0) << "below the status bar";
        for (qint64 index : {qint64(0), qint64(1)}) {
            ui::Button* button = alert->buttonAtIndex(index);
            ASSERT_NE(button, nullptr);
            ui::View* hit = reached(button);
            EXPECT_TRUE(hit && hit->isDescendantOfView(button)) << "button " << index << " is covered";
        }
        // Rename fills the field with the ticked entry's name.
        if (std::strcmp(each.item, "Rename") == 0) {
            EXPECT_EQ(field->text(), QStringLiteral("notes.txt"));
        }

        // Select-all followed by Backspace empties the field, whatever it held, before the name is
        // typed key by key.
        QLineEdit* typing = field->lineEdit();
        typing->selectAll();
        QTest::keyClick(typing, Qt::Key_Backspace);
        QTest::keyClicks(typing, QString::fromLatin1(each.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(each.typed));
        switch (each.answer) {
        case Answer::PhysicalReturn:
            QTest::keyClick(typing, Qt::Key_Return);
            break;
        case Answer::ScreenReturn:
            clickScreenReturn();
            break;
        case Answer::ClickOk:
            click(alert->buttonAtIndex(1));
            break;
        }
        settle();
        settle();
        // The expected name is looked up under the library root; finding it shows that the typed
        // text was taken.
        EXPECT_TRUE(QFileInfo::exists(ListFixtures::pathOf(QString::fromLatin1(each.made)))) << each.made;
        EXPECT_EQ(prompt(), nullptr) << "the prompt is answered";
    }
    grab(QStringLiteral("name-prompt-%1").arg(GetParam().name()));
}

// Escape answers Cancel: nothing is made and the list no longer waits for the prompt.
TEST_P(NamePromptOnScreen, EscapeCancelsThePrompt)
{
    // ask() does not read the typed and made fields, so empty strings serve here.
    ui::AlertView* alert = ask({"Add File", false, nullptr, "", Answer::PhysicalReturn, ""});
    ASSERT_NE(alert, nullptr);
    const QStringList before = rowNames(rootList());
    // Taking this name would make never.txt, and the checks below rule that out.
    QTest::keyClicks(alert->textFieldAtIndex(0)->lineEdit(), QStringLiteral("never"));
    QTest::keyClick(alert->textFieldAtIndex(0)->lineEdit(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(prompt(), nullptr);
    // Besides closing, the prompt must leave the list no longer registered for the Add File
    // prompt's tag.
    EXPECT_FALSE(rootList()->isRegisteredForPrompt(ModalAlert::addFileTag));
    EXPECT_FALSE(QFileInfo::exists(ListFixtures::pathOf(QStringLiteral("never.txt"))));
    EXPECT_EQ(rowNames(rootList()), before);
}

// Each test runs once for every profile that bothDevices() gives, named by deviceName.
INSTANTIATE_TEST_SUITE_P(Devices, NamePromptOnScreen, LibraryAppFixture::bothDevices(),
                         LibraryAppFixture::deviceName);

} // namespace
