/*
 * Checks that choosing an encoding for an open file re-reads the file's bytes in that encoding, on
 * both a phone and a tablet profile. openPicker taps the Encodings tool-bar item and returns the
 * presented picker; reloadIn then selects the row offered for an encoding and lets the reload and
 * the screen settle before any check. The tests cover a successful switch and switch back, a save
 * in the new encoding, a reload that cannot decode the whole file, unsaved edits kept as undo, and
 * closing the picker on a file opened without an encoding.
 */
#include "DeviceEditorTestSupport.h"

#include "app/StaticObjects.h"
#include "encoding/PickEncodingOperation.h"
#include "kit/ORVALoadingView.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalPanel.h"
#include "viewer/EncodingsViewController.h"

#include <QFile>
#include <QTest>

namespace {

using ns::StringEncoding;

// Half-width katakana in Shift_JIS, two kanji in EUC-JP.
const QByteArray kanaOrKanji("abc \xB1\xB2\xB3\xB4\n");
// The texts the same bytes are expected to show when read as Shift_JIS and as EUC-JP; the tests
// compare the editor's text view against these.
const QString asShiftJIS = QString::fromUtf8("abc ｱｲｳｴ\n");
const QString asEUCJP = QString::fromUtf8("abc 渦慨\n");

// An unreadable or missing file reads as an empty array, which differs from any non-empty expected
// bytes.
QByteArray readBack(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only panels that are alert views are collected, so the count in the failed-reload test counts
// alerts and ignores any other modal panel still showing.
QStringList alertMessages()
{
    QStringList messages;
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        if (auto* alert = qobject_cast<ui::AlertView*>(panel))
            messages.append(alert->message());
    }
    return messages;
}

// The bool parameter picks the device: true starts the editor on a tablet profile, false on a
// phone; the suite names the two runs at the bottom.
class EncodingReloadOnScreen : public DeviceEditorTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        DeviceEditorTest::SetUp();
        start(GetParam() ? ui::DeviceProfile::tablet() : ui::DeviceProfile::phone());
    }

    EncodingsViewController* picker() const
    {
        // Yields nullptr unless the editor presents a navigation controller whose top is an
        // encodings picker, so callers can assert on null instead of crashing.
        auto* shown = qobject_cast<ui::NavigationController*>(editor->presentedViewController());
        return shown ? qobject_cast<EncodingsViewController*>(shown->topViewController()) : nullptr;
    }

    EncodingsViewController* openPicker()
    {
        tapToolBarItem(TextEditViewController::encodingsItemTag);
        // Settling lets the presentation finish before the picker is looked up.
        settle();
        return picker();
    }

    // Chooses the encoding's row in the picker the Encodings button opens.
    void reloadIn(StringEncoding::Number encoding)
    {
        EncodingsViewController* shown = openPicker();
        ASSERT_NE(shown, nullptr);
        // The rows come from the picker's own list, so a position in it is the table row to select
        // in section 0.
        const QList<AvilableEncode> rows = shown->avilableEncodes();
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [encoding](const AvilableEncode& candidate) {
            return candidate.encode().encoding() == encoding;
        });
        // The test fails here if the picker does not offer the encoding at all.
        ASSERT_NE(row, rows.cend());
        shown->didSelectRowAtIndexPath(*shown->encodingsTableView(),
                                       ui::IndexPath::indexPathForRow(int(row - rows.cbegin()), 0));
        // The reload is run to its end first, then the screen settles, so the checks that follow
        // see the final text, overlay and presented controller.
        settleReload();
        settle();
    }

    // True while a view with the reload overlay's tag is inside the editor's view; the pointer
    // converts to bool.
    bool overlayShows() const { return editor->view()->viewWithTag(TextEditViewController::reloadOverlayTag); }
};

TEST_P(EncodingReloadOnScreen, TheEncodingsButtonOpensThePickerOfTheFile)
{
    open(writeFile(QStringLiteral("kana.txt"), kanaOrKanji), StringEncoding::ShiftJIS);
    EncodingsViewController* shown = openPicker();
    ASSERT_NE(shown, nullptr);
    // The shared static objects are expected to hold both the shown picker and the modal
    // controller the editor presents.
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->staticEncoding(), shown);
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController(),
              editor->presentedViewController());
    EXPECT_EQ(editor->presentedViewController()->modalPresentationStyle(),
              ui::ViewController::ModalPresentationStyle::FormSheet);
    EXPECT_EQ(shown->delegate(), static_cast<EncodingsViewControllerDelegate*>(editor.data()));
    // The picker offers as many rows as PickEncodingOperation lists for this file's path.
    EXPECT_EQ(shown->avilableEncodes().size(),
              PickEncodingOperation::avilableEncodesList(editor->filePath()).size());
    grab(QString::fromLatin1(isPhone() ? "editor-encodings-phone" : "editor-encodings-tablet"));

    // Closing without a choice must leave nothing presented, the same text, the same encoding and
    // no overlay.
    shown->close();
    settle();
    EXPECT_EQ(editor->presentedViewController(), nullptr);
    EXPECT_EQ(editor->editTextView()->text(), asShiftJIS) << "closing the picker changes nothing";
    EXPECT_EQ(editor->encodingMethod()->encoding(), StringEncoding::ShiftJIS);
    EXPECT_FALSE(overlayShows());
}

// The same bytes read the other way, and back; each reload is as good as a fresh load,
// and a save writes in the encoding now in use.
TEST_P(EncodingReloadOnScreen, FromShiftJISToEUCJPAndBack)
{
    const QString path = writeFile(QStringLiteral("kana.txt"), kanaOrKanji);
    open(path, StringEncoding::ShiftJIS);
    ASSERT_EQ(editor->editTextView()->text(), asShiftJIS);

    reloadIn(StringEncoding::EUCJP);
    EXPECT_EQ(editor->editTextView()->text(), asEUCJP);
    EXPECT_EQ(editor->encodingMethod()->encoding(), StringEncoding::EUCJP);
    // After the reload only one save point is expected, so undo cannot step back into the
    // Shift_JIS reading.
    EXPECT_EQ(editor->numberOfSavePoints(), 1) << "nothing to undo into the other reading";
    EXPECT_FALSE(overlayShows());
    EXPECT_EQ(editor->presentedViewController(), nullptr);
    grab(QString::fromLatin1(isPhone() ? "editor-reloaded-phone" : "editor-reloaded-tablet"));

    // A save with no edit must leave the file's bytes as they were.
    tapToolBarItem(TextEditViewController::saveItemTag);
    EXPECT_EQ(readBack(path), kanaOrKanji) << "unchanged, the file keeps its bytes";
    // The caret goes to the end of the text (offset asEUCJP.size(), empty selection) and the
    // insert is announced through textViewDidChange, as typing would be.
    editor->editTextView()->setSelectedRange({asEUCJP.size(), 0});
    editor->editTextView()->insertText(QString::fromUtf8("渦"));
    editor->textViewDidChange(*editor->editTextView());
    tapToolBarItem(TextEditViewController::saveItemTag);
    // The file is expected to grow only by the inserted text, written in EUC-JP, with the original
    // bytes kept in front.
    EXPECT_EQ(readBack(path), kanaOrKanji + QByteArray("\xB1\xB2")) << "written in EUC-JP";

    // Reading the saved file back as Shift_JIS gives the first text plus two more characters from
    // the appended bytes.
    reloadIn(StringEncoding::ShiftJIS);
    EXPECT_EQ(editor->encodingMethod()->encoding(), StringEncoding::ShiftJIS);
    EXPECT_EQ(editor->editTextView()->text(), asShiftJIS + QString::fromUtf8("ｱｲ"));
}

// The whole file does not read in the chosen encoding, though its first bytes do.
TEST_P(EncodingReloadOnScreen, AFailedReloadKeepsTextAndEncodingAndSaysSo)
{
    // 60 'a' bytes, one 0xFF byte and 20 'b' bytes: 81 bytes in all, which ISO-8859-1 reads as 81
    // characters; 0xFF is not valid UTF-8, so the UTF-8 reload must fail.
    const QByteArray bytes = QByteArray(60, 'a') + QByteArray("\xFF") + QByteArray(20, 'b');
    open(writeFile(QStringLiteral("mixed.txt"), bytes), StringEncoding::ISO8859_1);
    const QString text = editor->editTextView()->text();
    ASSERT_EQ(text.size(), 81);
    reloadIn(StringEncoding::UTF8);
    EXPECT_EQ(editor->editTextView()->text(), text);
    EXPECT_EQ(editor->encodingMethod()->encoding(), StringEncoding::ISO8859_1);
    EXPECT_FALSE(overlayShows());
    // Exactly one alert must show, naming the failure and the localized name of the encoding that
    // was tried.
    const QStringList messages = alertMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("Cannot be read in this encoding")));
    EXPECT_TRUE(messages.first().contains(StringEncoding::localizedName(StringEncoding::UTF8)));
}

// Unsaved edits are not lost: they are one undo away, and leaving still asks.
TEST_P(EncodingReloadOnScreen, UnsavedEditsStayOneUndoAway)
{
    const QString path = writeFile(QStringLiteral("kana.txt"), kanaOrKanji);
    open(path, StringEncoding::ShiftJIS);
    editor->editTextView()->setSelectedRange({0, 0});
    editor->editTextView()->insertText(QStringLiteral("edited "));
    editor->textViewDidChange(*editor->editTextView());
    const QString edited = editor->editTextView()->text();

    // Reloading even in the file's own encoding replaces the edited text with the file's text and
    // does not write the file.
    reloadIn(StringEncoding::ShiftJIS);
    EXPECT_EQ(editor->editTextView()->text(), asShiftJIS) << "the file's own text again";
    EXPECT_EQ(readBack(path), kanaOrKanji);
    // Three save points are expected here, where a plain reload leaves one; the undo below returns
    // to the edited text.
    EXPECT_EQ(editor->numberOfSavePoints(), 3);
    editor->didStart_undo();
    // The undo's effect is checked only after the main thread's queued work has run.
    ns::MainThread::drain();
    EXPECT_EQ(editor->editTextView()->text(), edited);
}

TEST_P(EncodingReloadOnScreen, APickerClosedBeforeAnyEncodingReadsInTheFirstUsableOne)
{
    const QString path = writeFile(QStringLiteral("kana.txt"), kanaOrKanji);
    // Opened with no text and no encoding, so closing the picker must supply one.
    openText(path, QString(), std::nullopt);
    // With no encoding yet, Close with an encoding object returns true and starts a reload behind
    // the overlay.
    EXPECT_TRUE(editor->didSelectEncodingCancel(encodeObjOf(StringEncoding::EUCJP)));
    EXPECT_TRUE(overlayShows());
    settleReload();
    EXPECT_EQ(editor->encodingMethod()->encoding(), StringEncoding::EUCJP);
    EXPECT_EQ(editor->editTextView()->text(), asEUCJP);
    // Once the file has an encoding, Close still returns true but the encoding stays EUC-JP.
    EXPECT_TRUE(editor->didSelectEncodingCancel(encodeObjOf(StringEncoding::ShiftJIS)));
    settleReload();
    EXPECT_EQ(editor->encodingMethod()->encoding(), StringEncoding::EUCJP) << "with an encoding, Close changes nothing";
}

// The test names end in Tablet or Phone by the parameter.
INSTANTIATE_TEST_SUITE_P(Editor, EncodingReloadOnScreen, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tablet" : "Phone"; });

} // namespace
