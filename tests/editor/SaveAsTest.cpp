/*
 * Tests the editor's Save and Save As on a windows-1253 Greek file with one typed character
 * appended. SaveAs opens the file, puts the caret at its end and types "ά", so the editor holds
 * two save points. openDialog taps the Save As item and advances the scheduler 0.2 s for the
 * dialog to appear; answer types a name and taps OK. The suites cover the offered name, new and
 * existing names with the overwrite question, names refused with a reason, an unsupported kind,
 * cancel, and write failures. The failures come from a folder replaced by a file, a missing
 * encoding, a character the encoding lacks, or a full disk.
 */
#include "EditorTestSupport.h"

#include "editor/QuilmetAlertViews.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertView.h"
#include "support/FullFileSystem.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

using ns::StringEncoding;

const QString greek = QString::fromUtf8("Καλημέρα\r\nκόσμε");

// An editor on a windows-1253 file "notes.txt" with one typed change.
class SaveAs : public EditorTest {
protected:
    QString path;

    void SetUp() override
    {
        EditorTest::SetUp();
        // The file is written as windows-1253 bytes and opened with that encoding, so later byte
        // checks prove a save kept the encoding.
        path = writeFile(QStringLiteral("notes.txt"), encoded(greek, StringEncoding::Windows1253));
        open(path, encodeObjOf(StringEncoding::Windows1253));
        // greek.size() counts UTF-16 units, which puts the caret after the last character.
        placeCaret(greek.size());
        type(QString::fromUtf8("ά"));
        settleWrites();
    }

    QString changed() const { return greek + QString::fromUtf8("ά"); }

    QuilmetAlertViews* openDialog()
    {
        tapToolBarItem(TextEditViewController::saveAsItemTag);
        // The dialog appears after a short delay; 0.2 s of scheduler time lets it show before it
        // is looked up.
        ns::Scheduler::advance(0.2);
        return QuilmetAlertViews::currentOperationDialog();
    }

    bool dialogShows() const
    {
        ui::View* dialog = navigation()->view()->viewWithTag(QuilmetAlertViews::viewTag);
        // A tag match on the navigation view itself does not count as a shown dialog.
        return dialog && dialog != navigation()->view();
    }

    void answer(const QString& name)
    {
        QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
        ASSERT_NE(dialog, nullptr);
        QLineEdit* field = dialog->fileNameTextField()->lineEdit();
        // Clearing first replaces the offered name rather than appending to it.
        field->clear();
        // keyClicks types character by character, so the field's input handling runs as for a
        // user.
        QTest::keyClicks(field, name);
        tap(dialog->buttonOk());
        settleWrites();
    }
};

TEST_F(SaveAs, TheDialogOffersTheNameWithoutItsExtension)
{
    QuilmetAlertViews* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialogShows());
    // "notes.txt" is offered as "notes", without its extension.
    EXPECT_EQ(dialog->fileNameTextField()->text(), QStringLiteral("notes"));
    EXPECT_TRUE(dialog->fileNameTextField()->isFirstResponder());
    EXPECT_EQ(dialog->buttonOk()->tag(), TextEditViewController::saveAsOkTag);
    EXPECT_EQ(dialog->buttonCancel()->tag(), TextEditViewController::saveAsCancelTag);
    EXPECT_EQ(dialog->labelTitle()->text(), localized("OperationSaveAsContentKey"));
    // On the phone profile the dialog covers the 375 by 667 screen.
    EXPECT_EQ(dialog->view()->frame(), QRectF(0, 0, 375, 667));
    settle();
    EXPECT_FALSE(grabPicture(QStringLiteral("editor-phone-save-as")).isNull());
}

TEST_F(SaveAs, ANewNameWritesANewFileInTheSameEncodingAndTheListHighlightsIt)
{
    openDialog();
    answer(QStringLiteral("report"));
    const QString report = pathOf(QStringLiteral("report.txt"));
    EXPECT_EQ(readFile(report), encoded(changed(), StringEncoding::Windows1253));
    // Save As writes a new file; the open file keeps the Greek text without the typed "ά".
    EXPECT_EQ(readFile(path), encoded(greek, StringEncoding::Windows1253)) << "the open file stays as it was";
    EXPECT_FALSE(dialogShows());
    EXPECT_EQ(editor()->filePath(), report);
    EXPECT_EQ(editor()->title(), QStringLiteral("report.txt"));
    // The written state becomes the new baseline: one save point, at index 0.
    EXPECT_EQ(editor()->numberOfSavePoints(), 1);
    EXPECT_EQ(editor()->currentPoint(), 0);
    EXPECT_EQ(calls().highlights, QStringList{QStringLiteral("report.txt")});
    EXPECT_EQ(calls().reloads.size(), 1);
    EXPECT_EQ(calls().reviewAsks, 1);
    EXPECT_EQ(editor()->operationTypeIndex(), TextEditViewController::operationEndedIndex);
}

TEST_F(SaveAs, AnExistingNameAsksAndCancelWritesNothing)
{
    const QString other = writeFile(QStringLiteral("other.txt"), QByteArray("theirs"));
    openDialog();
    // Answer 0 to the overwrite question cancels it: other.txt keeps its bytes and the editor
    // still has two save points.
    ui::AlertView::setTestAnswer(TextEditViewController::overwriteAlertTag, 0);
    answer(QStringLiteral("other.txt"));
    EXPECT_EQ(readFile(other), QByteArray("theirs"));
    EXPECT_FALSE(dialogShows());
    EXPECT_EQ(editor()->numberOfSavePoints(), 2);
}

TEST_F(SaveAs, AnExistingNameIsWrittenOnlyOnOkAndTheEditorKeepsItsFile)
{
    const QString other = writeFile(QStringLiteral("other.txt"), QByteArray("theirs"));
    openDialog();
    QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
    dialog->fileNameTextField()->setText(QStringLiteral("other"));
    tap(dialog->buttonOk());
    ui::AlertView* question = showingAlert(localized("OverWrite Message"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->tag(), TextEditViewController::overwriteAlertTag);
    EXPECT_TRUE(dialogShows()) << "the dialog waits for the answer";
    EXPECT_EQ(readFile(other), QByteArray("theirs"));

    // Index 1 confirms the overwrite.
    question->pressButtonAtIndex(1);
    settleWrites();
    EXPECT_EQ(readFile(other), encoded(changed(), StringEncoding::Windows1253));
    EXPECT_EQ(readFile(path), encoded(greek, StringEncoding::Windows1253));
    // Although its text went to other.txt, the editor keeps its own path, yet its save points
    // collapse to one and no review is asked.
    EXPECT_EQ(editor()->filePath(), path);
    EXPECT_EQ(editor()->numberOfSavePoints(), 1);
    EXPECT_EQ(calls().highlights.last(), QStringLiteral("other.txt"));
    EXPECT_EQ(calls().reviewAsks, 0);
    EXPECT_FALSE(dialogShows());
}

struct AskedAgainCase {
    const char* label;
    QString typed;
    const char* why;  // the dialog's words when it comes back
};

// PrintTo lets the test framework show a case by its label in failure messages.
void PrintTo(const AskedAgainCase& askedAgain, std::ostream* out)
{
    *out << askedAgain.label;
}

class SaveAsAskedAgain : public SaveAs, public ::testing::WithParamInterface<AskedAgainCase> {};

TEST_P(SaveAsAskedAgain, AnEmptyOrUnsafeNameOpensTheDialogAgainWithWhatWasTypedAndWhy)
{
    QuilmetAlertViews* first = openDialog();
    const QStringList before = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString& typed = GetParam().typed;
    // Any unit below 0x20 is a control character, which keys cannot type, so the text is set
    // directly and OK tapped.
    if (std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.unicode() < 0x20; })) {
        // Keys cannot type a control character; a paste can.
        first->fileNameTextField()->setText(typed);
        tap(first->buttonOk());
        settleWrites();
    } else {
        answer(typed);
    }
    // A refused name reopens the dialog after a delay, which this advance lets happen.
    ns::Scheduler::advance(0.2);
    QuilmetAlertViews* again = QuilmetAlertViews::currentOperationDialog();
    ASSERT_NE(again, nullptr);
    // The dialog shown again is a new object, not the first one reused.
    EXPECT_NE(again, first);
    EXPECT_TRUE(dialogShows());
    EXPECT_EQ(again->fileNameTextField()->text(), typed) << "what was typed stays";
    EXPECT_EQ(again->labelTitle()->text(), QString::fromUtf8(GetParam().why));
    // The folder listing, hidden entries included, must not change: no file was created for a
    // refused name.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    // Resolved against the folder, "../x.txt" would land in its parent, so that path must not
    // exist either.
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("../x.txt"))));
    EXPECT_EQ(editor()->filePath(), path);
}

const char* const refusedHere = "That name is not allowed here. Type another name.";
const char* const withSlash = "A name cannot hold a slash (/). Type another name.";

INSTANTIATE_TEST_SUITE_P(
    Names, SaveAsAskedAgain,
    ::testing::Values(AskedAgainCase{"Empty", QString(), "The name is empty. Type a name."},
                      AskedAgainCase{"Slash", QStringLiteral("../x.txt"), withSlash},
                      AskedAgainCase{"Dot", QStringLiteral("."), refusedHere},
                      AskedAgainCase{"DotDot", QStringLiteral(".."), refusedHere},
                      AskedAgainCase{"Folder", QStringLiteral("sub/x"), withSlash},
                      AskedAgainCase{"Control", QStringLiteral("bad\x1B[2Jname"),
                                     "A name cannot hold a control character. Type another name."},
                      AskedAgainCase{"TooLong", QString(300, QLatin1Char('n')),
                                     "That name is too long. Type a shorter name."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SaveAs, ANameOfAnotherKindIsRefusedAndTheDialogStays)
{
    openDialog();
    answer(QStringLiteral("picture.png"));
    // A png name gets the not-supported alert, the dialog stays for another name, and nothing is
    // written.
    EXPECT_NE(showingAlert(localized("AM_NotSupportFormat")), nullptr);
    EXPECT_TRUE(dialogShows());
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("picture.png"))));
}

class SaveAsOnDevices : public SaveAs, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the device: true is the tablet, false the phone.
    bool onTablet() const override { return GetParam(); }
    QString device() const { return GetParam() ? QStringLiteral("tablet") : QStringLiteral("phone"); }
};

// Why a name was refused holds for that name only: the next name tried, refused for
// another reason or taken, shows the dialog's own words again.
TEST_P(SaveAsOnDevices, ARefusalsReasonGoesWithTheNameItWasFor)
{
    writeFile(QStringLiteral("taken.txt"), QByteArray("theirs"));
    openDialog();
    answer(QStringLiteral("a/b"));
    ns::Scheduler::advance(0.2);
    QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->labelTitle()->text(), QStringLiteral("A name cannot hold a slash (/). Type another name."));

    answer(QStringLiteral("picture.png"));
    ui::AlertView* notEditable = showingAlert(localized("AM_NotSupportFormat"));
    ASSERT_NE(notEditable, nullptr);
    EXPECT_NE(dialog->view()->window(), nullptr) << "the dialog stays";
    // After the slash refusal, a refusal of another kind shows the dialog's own title again, not
    // the slash reason.
    EXPECT_EQ(dialog->labelTitle()->text(), localized("OperationSaveAsContentKey"));
    grab(QStringLiteral("save-as-after-refusal-") + device());
    notEditable->pressButtonAtIndex(0);
    // Dismissing the alert and draining readies the dialog for the next answer.
    ns::MainThread::drain();

    answer(QStringLiteral("a/b"));
    ns::Scheduler::advance(0.2);
    dialog = QuilmetAlertViews::currentOperationDialog();
    // Answer 0 cancels the overwrite question for "taken", so taken.txt keeps "theirs".
    ui::AlertView::setTestAnswer(TextEditViewController::overwriteAlertTag, 0);
    answer(QStringLiteral("taken"));
    // If no dialog is found the comparison fails against an empty string instead of dereferencing
    // null.
    EXPECT_EQ(dialog ? dialog->labelTitle()->text() : QString(), localized("OperationSaveAsContentKey"))
        << "behind the overwrite question";
    EXPECT_EQ(readFile(pathOf(QStringLiteral("taken.txt"))), QByteArray("theirs"));
}

INSTANTIATE_TEST_SUITE_P(Devices, SaveAsOnDevices, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tablet" : "Phone"; });

TEST_F(SaveAs, AWebPageNameKeepsItsExtension)
{
    openDialog();
    answer(QStringLiteral("page.html"));
    EXPECT_EQ(readFile(pathOf(QStringLiteral("page.html"))), encoded(changed(), StringEncoding::Windows1253));
}

TEST_F(SaveAs, CancelClosesTheDialogAndKeepsEverything)
{
    openDialog();
    tap(QuilmetAlertViews::currentOperationDialog()->buttonCancel());
    EXPECT_FALSE(dialogShows());
    EXPECT_EQ(editor()->numberOfSavePoints(), 2);
    // Cancel keeps the side file notes.temp written while typing.
    EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("notes.temp"))));
}

// The folder of the open file was replaced by a file: no write can succeed.
class SaveFailure : public SaveAs {
protected:
    void replaceFolderByFile()
    {
        // Removing the folder and creating a file at its path makes any write under it fail.
        QDir(folder()).removeRecursively();
        QFile file(folder());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file now");
    }

    void expectNothingLost()
    {
        EXPECT_NE(showingAlert(localized("Save Failed")), nullptr);
        EXPECT_EQ(editor()->editTextView()->text(), changed());
        // Two save points mean the typed change still counts as unsaved after the failure.
        EXPECT_EQ(editor()->numberOfSavePoints(), 2) << "the editor still counts as changed";
        EXPECT_EQ(navigation()->topViewController(), editor());
    }
};

TEST_F(SaveFailure, SaveShowsSaveFailedAndLosesNothing)
{
    replaceFolderByFile();
    tapToolBarItem(TextEditViewController::saveItemTag);
    expectNothingLost();
    EXPECT_EQ(calls().reviewAsks, 0);
}

TEST_F(SaveFailure, SaveAsShowsSaveFailedAndLosesNothing)
{
    openDialog();
    // The folder is replaced only after the dialog opens, so the failure comes from the write on
    // OK.
    replaceFolderByFile();
    answer(QStringLiteral("report"));
    expectNothingLost();
}

TEST_F(SaveFailure, TheOverwriteAnswerShowsSaveFailedAndLosesNothing)
{
    writeFile(QStringLiteral("other.txt"), QByteArray("theirs"));
    openDialog();
    QuilmetAlertViews::currentOperationDialog()->fileNameTextField()->setText(QStringLiteral("other.txt"));
    tap(QuilmetAlertViews::currentOperationDialog()->buttonOk());
    ui::AlertView* question = showingAlert(localized("OverWrite Message"));
    ASSERT_NE(question, nullptr);
    // Replacing the folder while the overwrite question waits makes the confirmed write the one
    // that fails.
    replaceFolderByFile();
    question->pressButtonAtIndex(1);
    ns::MainThread::drain();
    expectNothingLost();
}

TEST_F(EditorTest, WithoutAnEncodingSaveFailsAndNothingIsWritten)
{
    const QString path = writeFile(QStringLiteral("plain.txt"), QByteArray("abc"));
    // std::nullopt opens the text with no encoding, which leaves the save nothing to encode with.
    openText(path, QStringLiteral("abc"), std::nullopt);
    placeCaret(3);
    type(QStringLiteral("d"));
    settleWrites();
    tapToolBarItem(TextEditViewController::saveItemTag);
    EXPECT_NE(showingAlert(localized("Save Failed")), nullptr);
    EXPECT_EQ(readFile(path), QByteArray("abc"));
    EXPECT_EQ(editor()->numberOfSavePoints(), 2);
}

struct SaveRefusal {
    const char* label;
    StringEncoding::Number encoding;
    const char* typed;
    bool onAFullDisk;
    const char* messageKey;  // its "%@" takes the encoding's name
};

class SaveRefused : public EditorTest, public ::testing::WithParamInterface<SaveRefusal> {};

// What stopped the save is what the alert says; the text, its changes and the file stay.
TEST_P(SaveRefused, TheAlertSaysWhatStoppedTheSave)
{
    QString folder = this->folder();
    // A full-disk filesystem is made only for that case; if it cannot be mounted the case is
    // skipped with the reason.
    std::optional<FullFileSystem> disk;
    if (GetParam().onAFullDisk) {
        folder += QStringLiteral("/full");
        QDir().mkpath(folder);
        disk.emplace(folder);
        if (!disk->isMounted())
            GTEST_SKIP() << disk->whyNotMounted().toStdString();
    }
    const QString path = folder + QStringLiteral("/notes.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("abc");
    }
    open(path, encodeObjOf(GetParam().encoding));
    placeCaret(3);
    type(QString::fromUtf8(GetParam().typed));
    settleWrites();
    // The disk is filled only after typing and settling, so only the save meets a full disk.
    if (disk)
        disk->fill();

    tapToolBarItem(TextEditViewController::saveItemTag);

    // The expected message is the localized key with the encoding's name in its "%@".
    const QString message
        = ns::StringFormat::with(localized(GetParam().messageKey), encodeObjOf(GetParam().encoding).encodingName());
    EXPECT_NE(showingAlert(message), nullptr) << message.toStdString();
    // The specific reason replaces the generic Save Failed alert.
    EXPECT_EQ(showingAlert(localized("Save Failed")), nullptr);
    EXPECT_EQ(readFile(path), QByteArray("abc"));
    EXPECT_EQ(editor()->numberOfSavePoints(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SaveRefused,
    ::testing::Values(SaveRefusal{"aCharacterTheEncodingLacks", StringEncoding::ISO8859_1, "数", false,
                                  "Save Failed_DoesNotConvert"},
                      SaveRefusal{"aFullDisk", StringEncoding::UTF8, "d", true, "Save Failed_DiskFull"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
