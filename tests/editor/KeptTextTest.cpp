// The text an earlier editor of a file kept in its side file, offered back by the next
// editor of that file, on both devices.
#include "EditorTestSupport.h"

#include "editor/SideFileRecord.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

using ns::StringEncoding;

// Each test runs once as on a phone and once as on a tablet; tablet is handed to EditorTest
// through onTablet.
struct Device {
    const char* label;
    bool tablet;
};

void PrintTo(const Device& device, std::ostream* out)
{
    *out << device.label;
}

const Device devices[] = {{"Phone", false}, {"Tablet", true}};

// "notes.txt" holds "file text"; an editor typed " kept" into it and went without a word
// (as in a crash: nothing discarded its side file).
class KeptText : public EditorTest, public ::testing::WithParamInterface<Device> {
protected:
    QString path;
    QString sidePath;

    bool onTablet() const override { return GetParam().tablet; }

    void SetUp() override
    {
        EditorTest::SetUp();
        path = writeFile(QStringLiteral("notes.txt"), QByteArray("file text"));
        // The side file name the tests expect beside notes.txt; it is not created here.
        sidePath = pathOf(QStringLiteral("notes.temp"));
    }

    // Types at the end of the file, lets the autosave interval pass so the side file gets written,
    // and drops the editor without discarding anything, so the side file stays as after a crash.
    // The first settleWrites finishes the writes of the typing, the second those of the autosave.
    void leaveTextBehind(const QString& typed, StringEncoding::Number encoding = StringEncoding::UTF8)
    {
        open(path, encodeObjOf(encoding));
        placeCaret(editor()->editTextView()->text().size());
        type(typed);
        settleWrites();
        ns::Scheduler::advance(TextEditViewController::autoSaveInterval);
        settleWrites();
        ASSERT_TRUE(QFile::exists(sidePath));
        dropEditor();
    }

    // Opens the file again and waits for the offer.
    ui::AlertView* openAgain(StringEncoding::Number encoding = StringEncoding::UTF8)
    {
        open(path, encodeObjOf(encoding));
        // The side file is read on another thread, so the offer shows up only after the main
        // thread has run.
        ns::MainThread::waitUntil([] { return keptTextOffer() != nullptr; });
        settle();
        return keptTextOffer();
    }

    QString shownText() const { return editor()->editTextView()->text(); }
};

TEST_P(KeptText, TheNextEditorOffersItAndTakenBackItIsAnUnsavedChangeOneUndoAway)
{
    leaveTextBehind(QStringLiteral(" kept"));
    ui::AlertView* question = openAgain();
    ASSERT_NE(question, nullptr) << "the kept text is offered";
    EXPECT_TRUE(question->message().contains(QStringLiteral("notes.txt")));
    EXPECT_TRUE(question->message().contains(QStringLiteral("notes.temp in the folder Quilmet Pro/")))
        << question->message().toStdString();
    EXPECT_EQ(question->buttonTitleAtIndex(question->cancelButtonIndex()), localized("KeptText_NotNow"));
    EXPECT_EQ(question->buttonTitleAtIndex(question->defaultButtonIndex()), localized("KeptText_TakeBack"))
        << "the safe answer is the default";
    EXPECT_EQ(shownText(), QStringLiteral("file text")) << "the file's own text shows until the answer";

    // Button 1 takes the text back: it shows as an unsaved change, the editor adopts notes.temp as
    // its own side file, and the file itself keeps its text.
    answerKeptTextOffer(1);
    EXPECT_EQ(shownText(), QStringLiteral("file text kept"));
    EXPECT_TRUE(editor()->document().isChanged());
    EXPECT_EQ(editor()->tempFilePath(), sidePath) << "the kept side file is the editor's own now";
    EXPECT_EQ(readFile(sidePath), QByteArray("file text kept"));
    EXPECT_EQ(readFile(path), QByteArray("file text"));

    placeCaret(shownText().size());
    type(QStringLiteral("!"));
    ns::Scheduler::advance(TextEditViewController::autoSaveInterval);
    settleWrites();
    EXPECT_EQ(readFile(sidePath), QByteArray("file text kept!"));
    // The first undo removes the typed !, the second the whole taken-back text, so taking it back
    // is a single undo step.
    undo();
    undo();
    EXPECT_EQ(shownText(), QStringLiteral("file text")) << "one undo before the typed letter, the file's text";

    redo();
    redo();
    // Saving after both redos writes the file and leaves no side file on disk.
    tapToolBarItem(TextEditViewController::saveItemTag);
    settleWrites();
    EXPECT_EQ(readFile(path), QByteArray("file text kept!"));
    EXPECT_EQ(sideFilesOnDisk(), QStringList());
}

TEST_P(KeptText, DiscardRemovesTheSideFileAndTheEditorGoesOnWithTheFile)
{
    leaveTextBehind(QStringLiteral(" kept"));
    ASSERT_NE(openAgain(), nullptr);
    // Button 2 discards: the side file and its record go, and the editor shows the file unchanged.
    answerKeptTextOffer(2);
    EXPECT_FALSE(QFile::exists(sidePath));
    EXPECT_TRUE(SideFileRecord::sideFilesOf(path).isEmpty());
    EXPECT_EQ(shownText(), QStringLiteral("file text"));
    EXPECT_FALSE(editor()->document().isChanged());

    placeCaret(0);
    type(QStringLiteral(">"));
    settleWrites();
    // With notes.temp gone, the editor's own side file takes that name again rather than a
    // numbered one.
    EXPECT_EQ(readFile(sidePath), QByteArray(">file text")) << "the name is free again";
}

// Not Now and Escape leave the side file as it is, and the editor writes beside it; a
// discard of the editor's changes takes only its own side file; the text is offered
// again the next time.
TEST_P(KeptText, NotNowAndEscapeLeaveTheKeptTextWhereItIs)
{
    leaveTextBehind(QStringLiteral(" kept"));
    // Both answers run on the same kept text; dropping the editor at the end of each round lets
    // the next opening offer it again.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Not Now");
        ASSERT_NE(openAgain(), nullptr) << "offered while it is there";
        if (escape)
            pressKey(Qt::Key_Escape);
        else
            answerKeptTextOffer(0);
        settle();
        EXPECT_EQ(keptTextOffer(), nullptr) << "answered";
        placeCaret(0);
        type(QStringLiteral("#"));
        settleWrites();
        // notes.temp still belongs to the kept text, so the editor writes its own side file under
        // the numbered name.
        EXPECT_EQ(editor()->tempFilePath(), pathOf(QStringLiteral("notes(0).temp")));
        EXPECT_EQ(readFile(editor()->tempFilePath()), QByteArray("#file text"));
        // Discarding the editor's changes removes only notes(0).temp; notes.temp and its text
        // stay.
        ns::NotificationCenter::defaultCenter().postNotificationName(TextEditViewController::unsaveNotification);
        settleWrites();
        EXPECT_EQ(sideFilesOnDisk(), QStringList{QStringLiteral("notes.temp")});
        EXPECT_EQ(readFile(sidePath), QByteArray("file text kept"));
        dropEditor();
    }
}

// Return answers the default, which never discards.
TEST_P(KeptText, ReturnAtTheOfferKeepsTheText)
{
    leaveTextBehind(QStringLiteral(" kept"));
    ASSERT_NE(openAgain(), nullptr);
    pressKey(Qt::Key_Return);
    settle();
    settleWrites();
    EXPECT_EQ(keptTextOffer(), nullptr) << "answered";
    EXPECT_EQ(readFile(sidePath), QByteArray("file text kept"));
    // Either outcome is accepted, but the kept side file must still hold its text, since nothing
    // was typed.
    EXPECT_TRUE(shownText() == QStringLiteral("file text kept") || !editor()->document().ownsSideFile())
        << "taken back, or left where it is";
}

TEST_P(KeptText, NothingIsWrittenUntilTheAnswer)
{
    leaveTextBehind(QStringLiteral(" kept"));
    // Typed before the read of the side file has ended: the read runs on a thread and its
    // answer waits for the event loop, which the opening runs; when the read won, Not Now
    // (which writes nothing without a change) and a new try.
    bool offerStillToCome = false;
    // Up to five openings are tried until one returns before the offer has arrived, so that the
    // typing lands while the read is still pending.
    for (int attempt = 0; attempt < 5 && !offerStillToCome; ++attempt) {
        open(path, encodeObjOf(StringEncoding::UTF8));
        offerStillToCome = keptTextOffer() == nullptr;
        if (!offerStillToCome) {
            answerKeptTextOffer(0);
            dropEditor();
        }
    }
    ASSERT_TRUE(offerStillToCome) << "the offer came before any typing could";
    placeCaret(0);
    type(QStringLiteral("x"));
    ns::MainThread::waitUntil([] { return keptTextOffer() != nullptr; });
    ASSERT_NE(keptTextOffer(), nullptr);
    // Three autosave intervals pass while the offer is up; nothing may be written to any side file
    // in that time.
    ns::Scheduler::advance(3 * TextEditViewController::autoSaveInterval);
    settleWrites();
    EXPECT_EQ(sideFilesOnDisk(), QStringList{QStringLiteral("notes.temp")}) << "no autosave while it asks";
    EXPECT_EQ(readFile(sidePath), QByteArray("file text kept"));

    answerKeptTextOffer(0);
    // Not Now then writes the pending x to a numbered side file next to the untouched notes.temp.
    EXPECT_EQ(sideFilesOnDisk(), (QStringList{QStringLiteral("notes(0).temp"), QStringLiteral("notes.temp")}));
    EXPECT_EQ(readFile(pathOf(QStringLiteral("notes(0).temp"))), QByteArray("xfile text")) << "written once answered";
    EXPECT_EQ(readFile(sidePath), QByteArray("file text kept"));
}

// Written in the file's encoding, which is no UTF-8: offered back decoded in it.
TEST_P(KeptText, ASideFileInTheFilesEncodingIsOfferedBackDecoded)
{
    const QString kana = QString::fromUtf8("ｱｲｳ データ");
    // Replaces notes.txt with Shift JIS bytes before leaveTextBehind opens it.
    writeFile(QStringLiteral("notes.txt"), encoded(QStringLiteral("file "), StringEncoding::ShiftJIS));
    leaveTextBehind(kana, StringEncoding::ShiftJIS);
    ASSERT_EQ(readFile(sidePath), encoded(QStringLiteral("file ") + kana, StringEncoding::ShiftJIS));
    // Shows that the side file is not UTF-8 on disk, so the taken-back text comes out right only
    // if it is decoded as Shift JIS.
    ASSERT_FALSE(QString::fromUtf8(readFile(sidePath)).contains(kana)) << "not UTF-8 on disk";

    ASSERT_NE(openAgain(StringEncoding::ShiftJIS), nullptr);
    answerKeptTextOffer(1);
    EXPECT_EQ(shownText(), QStringLiteral("file ") + kana);
    tapToolBarItem(TextEditViewController::saveItemTag);
    settleWrites();
    EXPECT_EQ(readFile(path), encoded(QStringLiteral("file ") + kana, StringEncoding::ShiftJIS));
}

TEST_P(KeptText, ASideFileThatHoldsTheFilesOwnTextIsNotOffered)
{
    leaveTextBehind(QStringLiteral("!"));
    // Rewrites the file so that it matches the side file exactly.
    QFile::remove(path);
    writeFile(QStringLiteral("notes.txt"), QByteArray("file text!"));
    open(path, encodeObjOf(StringEncoding::UTF8));
    // With nothing different to offer, the editor takes the side file over silently, so the test
    // waits for that instead of for an offer.
    ns::MainThread::waitUntil([this] { return editor()->document().ownsSideFile(); });
    settle();
    EXPECT_EQ(keptTextOffer(), nullptr);
    placeCaret(0);
    type(QStringLiteral("?"));
    settleWrites();
    // The typed ? goes into notes.temp itself, with no numbered side file.
    EXPECT_EQ(sideFilesOnDisk(), QStringList{QStringLiteral("notes.temp")});
    EXPECT_EQ(readFile(sidePath), QByteArray("?file text!"));
}

// Names each instance after its device label, Phone or Tablet.
INSTANTIATE_TEST_SUITE_P(Devices, KeptText, ::testing::ValuesIn(devices),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
