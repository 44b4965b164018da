/*
 * Tests the prompt helpers: prompts shown by tag post an ok or a cancel notification named for
 * that tag, and the blocking alerts return the pressed index, a yes or no, or the typed text.
 * PromptTest observes the ok and cancel names of all four prompt tags in SetUp and records every
 * post in heard. Each test presets the answer with setTestAnswer before showing a prompt, then
 * drains the main thread before reading heard. TearDown removes the observer before the base
 * fixture tears down.
 */
#include "ListTestSupport.h"

#include "library/ModalAlert.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"

#include <optional>

namespace {

// What the prompt posted, name by name.
struct Heard {
    // The notification's name as posted.
    QString name;
    // Kept apart from an empty string so the tests can tell "no text key" from "an empty text".
    std::optional<QString> text;  // the payload's text, when it has one
};

class PromptTest : public ListScreenTest {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        showRoot(ui::DeviceProfile::phone());
        // For each of the four tags both names are observed, so any post under another name is
        // never recorded.
        for (qint64 tag : {ModalAlert::addFolderTag, ModalAlert::renameTag, ModalAlert::addFileTag,
                           ModalAlert::zipFileTag}) {
            const ModalAlert::PromptNames names = ModalAlert::notificationNamesForTag(tag);
            for (const QString& name : {names.ok, names.cancel})
                ns::NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this](const ns::Notification& n) {
                    // A payload without promptTextKey gives an invalid QVariant, which is recorded
                    // as nullopt.
                    const QVariant text = n.userInfo().value(QString::fromLatin1(ModalAlert::promptTextKey));
                    heard.append({n.name(), text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt});
                });
        }
    }
    void TearDown() override
    {
        // The observer lambda captures this, so it must go before the fixture does.
        ns::NotificationCenter::defaultCenter().removeObserver(this);
        ListScreenTest::TearDown();
    }
    void show(qint64 tag, const QString& text = QString())
    {
        // Arguments after the tag are the message, the prefilled text, the placeholder and the two
        // button titles.
        ModalAlert::showNewAddFolderViewWithTag(tag, QStringLiteral("Type a file name:"), text,
                                                QStringLiteral("File name"), QStringLiteral("OK"),
                                                QStringLiteral("Cancel"));
    }
    // Null when no panel shows or when the topmost one is not an AlertView.
    static ui::AlertView* showingPrompt()
    {
        const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
        // Only the last panel is looked at, so with two prompts showing this is the later one.
        return panels.isEmpty() ? nullptr : qobject_cast<ui::AlertView*>(panels.last());
    }

    QList<Heard> heard;
};

struct PromptCase {
    qint64 tag;
    const char* okName;
    const char* cancelName;
};

// Runs the same test once for each tag with its own pair of names.
class PromptPairs : public PromptTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptPairs, OkPostsTheTextAsTypedAndCancelPostsNone)
{
    // Index 1 is ok; the spaces in " my name " must reach the payload untouched.
    ui::AlertView::setTestAnswer(GetParam().tag, 1, QStringLiteral(" my name "));
    show(GetParam().tag);
    ns::MainThread::drain();
    // Ok with an empty text still posts a text key, unlike askWithTextPrompt below, which answers
    // null for it.
    ui::AlertView::setTestAnswer(GetParam().tag, 1, QString());
    show(GetParam().tag);
    ns::MainThread::drain();
    // Index 0 is cancel; the typed text must not be posted.
    ui::AlertView::setTestAnswer(GetParam().tag, 0, QStringLiteral("typed"));
    show(GetParam().tag);
    ns::MainThread::drain();
    ASSERT_EQ(heard.size(), 3);
    EXPECT_EQ(heard[0].name, QString::fromLatin1(GetParam().okName));
    EXPECT_EQ(heard[0].text, std::optional<QString>(QStringLiteral(" my name ")));
    EXPECT_EQ(heard[1].name, QString::fromLatin1(GetParam().okName));
    EXPECT_EQ(heard[1].text, std::optional<QString>(QString()));
    EXPECT_EQ(heard[2].name, QString::fromLatin1(GetParam().cancelName));
    EXPECT_EQ(heard[2].text, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, PromptPairs,
    ::testing::Values(PromptCase{222222, "NotificationName_addfolder_ok", "NotificationName_addfolder_cancel"},
                      PromptCase{222223, "NotificationName_rename_ok", "NotificationName_rename_cancel"},
                      PromptCase{222224, "NotificationName_addfile_ok", "NotificationName_addfile_cancel"},
                      PromptCase{222225, "NotificationName_zipfile_ok", "NotificationName_zipfile_cancel"}));

// Field 0 holds the caller's text and placeholder, and its clear button shows always.
TEST_F(PromptTest, ThePromptShowsTheCallersTextWithItsClearButtonAlways)
{
    show(ModalAlert::renameTag, QStringLiteral("old name.txt"));
    ui::AlertView* alert = showingPrompt();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), ModalAlert::renameTag);
    ui::TextField* field = alert->textFieldAtIndex(0);
    EXPECT_EQ(field->text(), QStringLiteral("old name.txt"));
    EXPECT_EQ(field->placeholder(), QStringLiteral("File name"));
    EXPECT_EQ(field->clearButtonMode(), ui::TextField::ClearButtonMode::Always);
}

TEST_F(PromptTest, AnAlertOfAnotherTagPostsNothing)
{
    // 4711 is none of the four observed tags, so even an ok answer records nothing.
    ui::AlertView::setTestAnswer(4711, 1, QStringLiteral("x"));
    show(4711);
    ns::MainThread::drain();
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(PromptTest, GoingToTheBackgroundCancelsTheShowingPrompt)
{
    // No test answer is set, so only the move to the background closes the prompt.
    show(ModalAlert::zipFileTag);
    ui::Application::shared().enterBackground();
    ns::MainThread::drain();
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0].name, QStringLiteral("NotificationName_zipfile_cancel"));
}

// After didWillAddFolder, an ok post without text leaves the list registered; only ok pressed with
// the text "New" unregisters it.
TEST_F(PromptTest, TheListIsRegisteredUntilAHandledOkOrACancel)
{
    list()->didWillAddFolder();
    EXPECT_TRUE(list()->isRegisteredForPrompt(ModalAlert::addFolderTag));
    ns::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("NotificationName_addfolder_ok"));
    EXPECT_TRUE(list()->isRegisteredForPrompt(ModalAlert::addFolderTag)) << "an answer without text is no answer";
    showingPrompt()->textFieldAtIndex(0)->setText(QStringLiteral("New"));
    showingPrompt()->pressButtonAtIndex(1);
    EXPECT_FALSE(list()->isRegisteredForPrompt(ModalAlert::addFolderTag));

    list()->didWillRenameFile(QStringLiteral("notes.txt"));
    // Rename and zip prompts now both show; the zip prompt is the last panel, so pressing 0
    // (cancel) unregisters zip and leaves rename registered.
    list()->didWillZipFile();
    EXPECT_TRUE(list()->isRegisteredForPrompt(ModalAlert::renameTag));
    showingPrompt()->pressButtonAtIndex(0);
    EXPECT_FALSE(list()->isRegisteredForPrompt(ModalAlert::zipFileTag));
    EXPECT_TRUE(list()->isRegisteredForPrompt(ModalAlert::renameTag)) << "each prompt has its own pair";
}

class BlockingAlert : public ListScreenTest {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        showRoot(ui::DeviceProfile::phone());
    }
};

TEST_F(BlockingAlert, AskAnswersYesForItsFirstButton)
{
    // Tag 0 and index 0: ask answers true for its first button; "%@" is filled from the argument
    // list.
    ui::AlertView::setTestAnswer(0, 0);
    EXPECT_TRUE(ModalAlert::ask(QStringLiteral("Sure %@?"), {QStringLiteral("now")}));
    ui::AlertView::setTestAnswer(0, 1);
    EXPECT_FALSE(ModalAlert::ask(QStringLiteral("Sure?")));
}

TEST_F(BlockingAlert, ConfirmAndTheListOfButtonsAnswerThePressedIndex)
{
    // confirm answers true for index 1; the list form answers the raw index, here 2 for "Two".
    ui::AlertView::setTestAnswer(0, 1);
    EXPECT_TRUE(ModalAlert::confirm(QStringLiteral("Go on?")));
    ui::AlertView::setTestAnswer(0, 2);
    EXPECT_EQ(ModalAlert::ask(QStringLiteral("Which?"), QStringLiteral("Cancel"),
                              {QStringLiteral("One"), QStringLiteral("Two")}),
              2u);
}

struct QueryCase {
    qint64 button;
    const char* typed;
    const char* answer;  // nullptr: nil
};

class TextQuery : public BlockingAlert, public ::testing::WithParamInterface<QueryCase> {};

// Cases traced: button 1 with "abc" gives "abc"; button 1 with "" gives a null string; button 0
// with "abc" gives a null string.
TEST_P(TextQuery, AnswersTheTextOnlyForAnyButtonButTheFirstAndNeverAnEmptyOne)
{
    ui::AlertView::setTestAnswer(0, GetParam().button, QString::fromLatin1(GetParam().typed));
    const QString answer = ModalAlert::askWithTextPrompt(QStringLiteral("Name?"), QStringLiteral("name"));
    if (GetParam().answer)
        EXPECT_EQ(answer, QString::fromLatin1(GetParam().answer));
    else
        EXPECT_TRUE(answer.isNull()) << answer.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, TextQuery,
                         ::testing::Values(QueryCase{1, "abc", "abc"}, QueryCase{1, "", nullptr},
                                           QueryCase{0, "abc", nullptr}));

} // namespace
