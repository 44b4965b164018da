// Text files opened as the file list opens them: decoded in their encoding, coloured by
// language, over the background picture, on both devices.
#include "ViewerTestSupport.h"

#include "encoding/KnownTexts.h"

#include "app/CommonFunction.h"
#include "app/MainViewBiz.h"
#include "app/StaticObjects.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Window.h"
#include "viewer/CUITextViewHighlighting.h"
#include "viewer/EncodingsViewController.h"

namespace {

// A library file name, its text written as UTF-8 in the source, and the encoding the test stores
// it in and expects detection to report back.
struct EncodedFile {
    const char* name;
    const char* utf8;
    ns::StringEncoding::Number encoding;
};

// Each case runs once per device, where true means the phone profile, against each encoded file.
class ViewerEncodedTextTest : public ViewerScreenTest,
                              public ::testing::WithParamInterface<std::tuple<bool, EncodedFile>> {};

TEST_P(ViewerEncodedTextTest, ShowsTheTextDecodedInItsEncoding)
{
    const auto& [phone, file] = GetParam();
    start(phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    const QString text = QString::fromUtf8(file.utf8);
    // The file on disk holds the text encoded in its own encoding, so the viewer has to detect
    // that encoding to show the same text again.
    const QByteArray bytes = ns::StringEncoding::encode(text, file.encoding).value();
    // openFile writes the bytes and opens them, letting every delay and animation run out, so the
    // load is over before anything is checked.
    FileContentsViewController_New* shown = openFile(QString::fromLatin1(file.name), bytes);
    ASSERT_TRUE(shown->fileTextView());
    ASSERT_TRUE(shown->encoding());
    EXPECT_EQ(file.encoding, shown->encoding()->encoding());
    EXPECT_EQ(text, shown->fileTextView()->text());
    EXPECT_EQ(text, shown->fileText());
    // A detected encoding must open the viewer directly; any presented controller here would be
    // the encoding picker.
    EXPECT_EQ(nullptr, presented()) << "no picker for a detected encoding";
    // Once the load has ended, the "Please wait" overlay must already have been removed from the
    // viewer's view.
    EXPECT_EQ(nullptr, shown->view()->viewWithTag(FileContentsViewController_New::firstTextLoadOverlayTag));
    // The picture is named by device and file, for example "phone-windows-1251.txt".
    grab(QStringLiteral("%1-%2").arg(QLatin1StringView(phone ? "phone" : "tablet"), QString::fromLatin1(file.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ViewerEncodedTextTest,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(EncodedFile{"utf8.txt", KnownTexts::greek, ns::StringEncoding::UTF8},
                                         EncodedFile{"shift_jis.txt", KnownTexts::japanese, ns::StringEncoding::ShiftJIS},
                                         EncodedFile{"windows-1251.txt", KnownTexts::russian,
                                                     ns::StringEncoding::Windows1251},
                                         EncodedFile{"utf16.txt", KnownTexts::korean, ns::StringEncoding::UTF16})),
    [](const ::testing::TestParamInfo<std::tuple<bool, EncodedFile>>& info) {
        // Test names may only hold letters, digits and underscores, so "." and "-" become "_". For
        // example, tablet with "windows-1251.txt" gives "Tablet_windows_1251_txt".
        QString name = QString::fromLatin1(std::get<1>(info.param).name);
        name.replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
        return (std::get<0>(info.param) ? "Phone_" : "Tablet_") + name.toStdString();
    });

} // namespace

namespace {

// The foreground expected on the first character of a C file opened from the list, where the text
// begins with the keyword "int".
const QColor keywordBlue(65, 105, 225);

// A file name with its contents, and whether the viewer must colour it as source code.
struct ColouredFile {
    const char* name;
    const char* text;
    bool coloured;
};

class ViewerColouringTest : public ViewerScreenTest, public ::testing::WithParamInterface<ColouredFile> {};

// Only the exact extension counts, so "Main.m" is coloured while "Main.M", holding the same kind
// of text, is not.
TEST_P(ViewerColouringTest, SourceFilesAreColouredByTheirExactExtension)
{
    start(ui::DeviceProfile::phone());
    // The user's text colour is set before the file opens, so plain text can be checked against
    // that colour.
    ns::UserDefaults::standardUserDefaults().setObject(QStringLiteral("darkGray"), QStringLiteral("editTextColor"));
    FileContentsViewController_New* shown = openFile(QString::fromLatin1(GetParam().name), GetParam().text);
    ASSERT_TRUE(shown->fileTextView());
    const ui::AttributedString text = shown->fileTextView()->attributedText();
    // Colouring shows as more than one attribute run, while plain text is a single run.
    // "notes.txt" holds code-like text but stays one run because of its extension.
    EXPECT_EQ(GetParam().coloured, text.runs().size() > 1) << GetParam().name;
    // The viewer's program-editing state must agree with the colouring for every file.
    EXPECT_EQ(GetParam().coloured, shown->isEditingProgram());
    if (!GetParam().coloured) {
        // Uncoloured text takes the colour the user set above, read back through CommonFunction.
        EXPECT_EQ(CommonFunction::userEditTextColor(), text.attributesAt(0).foregroundColor)
            << "plain text in the user's colour";
    }
    grab(QStringLiteral("coloured-%1").arg(QString::fromLatin1(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ViewerColouringTest,
    ::testing::Values(ColouredFile{"Main.m", "#import <UIKit/UIKit.h>\n@implementation Main\n- (void)run { return; }\n@end\n", true},
                      ColouredFile{"App.java", "public class App {\n  // entry\n  static int n = 0;\n}\n", true},
                      ColouredFile{"list.c", "#include \"list.h\"\nint main(void) { return 0; } /* done */\n", true},
                      ColouredFile{"list.h", "#ifndef LIST_H\ntypedef struct node { int v; } node;\n#endif\n", true},
                      ColouredFile{"Main.M", "#import <UIKit/UIKit.h>\n@implementation Main\n@end\n", false},
                      ColouredFile{"notes.txt", "if (x) { return \"y\"; } // z\n", false}),
    [](const ::testing::TestParamInfo<ColouredFile>& info) {
        // For example, "App.java" becomes "App_java".
        return QString::fromLatin1(info.param.name).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

class ViewerTextRoadTest : public ViewerScreenTest {
protected:
    // Returns the encodings list only when a navigation controller is presented with that list on
    // top, and nullptr otherwise, so ASSERT_TRUE(picker()) checks that the picker is showing.
    EncodingsViewController* picker() const
    {
        auto* navigation = qobject_cast<ui::NavigationController*>(presented());
        return navigation ? qobject_cast<EncodingsViewController*>(navigation->topViewController()) : nullptr;
    }
};

// Bytes that detection cannot place; in windows-1251 they read as Cyrillic letters.
const QByteArray undetectable("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f", 16);

// On a tablet the picker is the shared encodings controller shown as a form sheet, and each row
// previews the file decoded in its encoding.
TEST_F(ViewerTextRoadTest, AnUndetectedFileOpensThePickerWithPreviewsAndTheChoiceShowsTheText)
{
    start(ui::DeviceProfile::tablet());
    FileContentsViewController_New* shown = openFile(QStringLiteral("legacy.txt"), undetectable);
    EXPECT_FALSE(shown->encoding());
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker(), StaticObjects::shareCurrentStaticObjects()->staticEncoding());
    EXPECT_EQ(ui::ViewController::ModalPresentationStyle::FormSheet, presented()->modalPresentationStyle());
    const QList<AvilableEncode> rows = picker()->avilableEncodes();
    const auto cyrillic = std::find_if(rows.cbegin(), rows.cend(), [](const AvilableEncode& row) {
        return row.encode().encoding() == ns::StringEncoding::Windows1251;
    });
    ASSERT_NE(rows.cend(), cyrillic);
    // The preview must equal a decode of the whole buffer in windows-1251.
    const QString expected = ns::StringEncoding::decode(undetectable, ns::StringEncoding::Windows1251).value();
    EXPECT_EQ(expected, cyrillic->text());
    EXPECT_EQ(nullptr, MainViewBiz::shareMainViewController()->view()->viewWithTag(MainViewBiz::openingOverlayTag))
        << "the picker lifts the opening overlay";
    grab(QStringLiteral("tablet-picker"));

    // The row index is the Cyrillic entry's position in avilableEncodes, in section 0, as a tap
    // would give it.
    picker()->didSelectRowAtIndexPath(*picker()->encodingsTableView(),
                                      ui::IndexPath::indexPathForRow(int(cyrillic - rows.cbegin()), 0));
    settle();
    // Choosing a row dismisses the picker and decodes the file in the chosen encoding.
    EXPECT_EQ(nullptr, presented());
    ASSERT_TRUE(shown->encoding());
    EXPECT_EQ(ns::StringEncoding::Windows1251, shown->encoding()->encoding());
    EXPECT_EQ(expected, shown->fileTextView()->text());
}

TEST_F(ViewerTextRoadTest, ClosingThePickerDecodesWithTheFirstUsableEncoding)
{
    start(ui::DeviceProfile::phone());
    FileContentsViewController_New* shown = openFile(QStringLiteral("legacy.txt"), undetectable);
    ASSERT_TRUE(picker());
    // The expected answer is worked out the same way the test expects Close to choose it: the
    // first row that isUnsupported does not reject.
    std::optional<EncodeObj> first;
    for (const AvilableEncode& row : picker()->avilableEncodes()) {
        if (!EncodingsViewController::isUnsupported(row)) {
            first = row.encode();
            break;
        }
    }
    ASSERT_TRUE(first);
    picker()->close();
    settle();
    // After Close, the viewer's encoding is that first usable row's encoding, and the view shows
    // the file decoded with it.
    EXPECT_EQ(first, shown->encoding());
    EXPECT_EQ(ns::StringEncoding::decode(undetectable, first->encoding()).value(), shown->fileTextView()->text());
}

// Bytes no encoding reads: Close has no usable row to answer with, and the file cannot
// be shown as text.
TEST_F(ViewerTextRoadTest, ClosingAPickerWithoutAUsableRowShowsTheLoadFailureAnswer)
{
    start(ui::DeviceProfile::phone());
    // A single UTF-8 row whose text is the localized "NoSupportedEncoding" message replaces every
    // row before Close.
    const QList<AvilableEncode> none{AvilableEncode::avilableWithEncode(
        EncodeObj::encoding(ns::StringEncoding::UTF8, QStringLiteral("Unicode (UTF-8)")),
        CommonFunction::localizationStringWithKey(QStringLiteral("NoSupportedEncoding")))};
    FileContentsViewController_New* shown = openFile(QStringLiteral("legacy.txt"), undetectable);
    ASSERT_TRUE(picker());
    picker()->setAvilableEncodes(none);
    picker()->close();
    settle();
    EXPECT_FALSE(shown->encoding());
    // With no encoding there is no text: the view holds an empty string and no alert stays hidden
    // under a presented controller.
    EXPECT_EQ(QString(), shown->fileTextView()->text());
    EXPECT_EQ(nullptr, presented()) << (presented() ? presented()->metaObject()->className() : "");
    EXPECT_EQ(nullptr, shown->view()->viewWithTag(FileContentsViewController_New::closedPickerOverlayTag));
    ASSERT_TRUE(topAlert());
    // The answer to the failure is the alert tagged as the open-option alert, shown on top.
    EXPECT_EQ(FileContentsViewController_New::openOptionAlertTag, topAlert()->tag());
}

// The first 1024 bytes are ASCII, so detection says UTF-8; a byte further on is not
// UTF-8, and more than the ten bytes a retry may drop follow it.
TEST_F(ViewerTextRoadTest, AFailedWholeFileDecodeIsNoEmptyTextAndOpensThePickerAgain)
{
    start(ui::DeviceProfile::phone());
    // The bytes are 1100 'a's, then 0xff at offset 1100, then 20 'b's. The bad byte lies beyond
    // the first 1024 bytes that detection reads, and 20 bytes follow it, which is more than ten.
    const QByteArray bytes = QByteArray(1100, 'a') + QByteArray("\xff", 1) + QByteArray(20, 'b');
    FileContentsViewController_New* shown = openFile(QStringLiteral("mixed.txt"), bytes);
    EXPECT_FALSE(shown->encoding());
    // The text must be null, not merely empty, so that a failed decode cannot be taken for an
    // empty file.
    EXPECT_TRUE(shown->fileText().isNull());
    EXPECT_TRUE(picker()) << "the picker opens again";
    EXPECT_EQ(nullptr, shown->view()->viewWithTag(FileContentsViewController_New::firstTextLoadOverlayTag));
    // Opening the picker again must also lift the opening overlay from the window.
    EXPECT_EQ(nullptr, delegate->window()->viewWithTag(MainViewBiz::openingOverlayTag));
}

// Zero bytes still get an encoding and open with no picker, unlike bytes detection cannot place.
TEST_F(ViewerTextRoadTest, AReallyEmptyFileOpensEmpty)
{
    start(ui::DeviceProfile::phone());
    FileContentsViewController_New* shown = openFile(QStringLiteral("empty.txt"), QByteArray());
    EXPECT_TRUE(shown->encoding());
    EXPECT_EQ(nullptr, presented());
    EXPECT_EQ(QString(), shown->fileTextView()->text());
}

TEST_F(ViewerTextRoadTest, TheTextTakesTheUsersFontSizeColourAndPicture)
{
    ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
    start(ui::DeviceProfile::phone());
    // The settings are written after start and before the file opens, so the viewer picks them up
    // when it builds the text.
    defaults.setObject(QStringLiteral("IOS System"), QStringLiteral("editTextFont"));
    defaults.setObject(qint64(22), QStringLiteral("editTextSize"));
    defaults.setObject(QStringLiteral("blue"), QStringLiteral("editTextColor"));
    FileContentsViewController_New* shown = openFile(QStringLiteral("notes.txt"), "plain words\n");
    const ui::AttributedString text = shown->fileTextView()->attributedText();
    EXPECT_EQ(ui::FontRegistry::systemFont(22), text.attributesAt(0).font);
    // The "blue" setting is expected as pure blue in RGB floats (0, 0, 1).
    EXPECT_EQ(QColor::fromRgbF(0, 0, 1), text.attributesAt(0).foregroundColor);
    ASSERT_TRUE(shown->textThemeView());
    EXPECT_EQ(ui::Image::named(QStringLiteral("icon_u_upgradeTextBg")), shown->textThemeView()->image());
    const QRectF frame = shown->fileTextView()->frame();
    // The picture extends 10 points past the text frame on each side. For a frame 300 wide, the
    // picture starts at x −10 and is 320 wide, with the same height.
    EXPECT_EQ(QRectF(-10, 0, frame.width() + 20, frame.height()), shown->textThemeView()->frame());
    EXPECT_TRUE(shown->textThemeView()->isDescendantOfView(shown->orvaWebView()));
    // A lower index among the subviews means the view is drawn first, so the picture lies below
    // the text.
    EXPECT_LT(shown->orvaWebView()->subviews().indexOf(shown->textThemeView()),
              shown->orvaWebView()->subviews().indexOf(shown->fileTextView()))
        << "the text lies above its picture";
}

TEST_F(ViewerTextRoadTest, ASecondAppearanceKeepsTheContent)
{
    start(ui::DeviceProfile::phone());
    FileContentsViewController_New* shown = openFile(QStringLiteral("notes.txt"), "words\n");
    const QPointer<CUITextViewHighlighting> textView = shown->fileTextView();
    // Pushing another screen and popping it makes the viewer disappear and appear again without
    // being rebuilt.
    auto* over = new ui::ViewController;
    delegate->navigationController()->pushViewController(over, false);
    settle();
    delegate->navigationController()->popViewControllerAnimated(false);
    settle();
    // The QPointer compares the text view by identity, so a new view holding the same text would
    // still fail this check.
    EXPECT_EQ(textView, shown->fileTextView());
    EXPECT_EQ(QStringLiteral("words\n"), shown->fileTextView()->text());
}

} // namespace

#include "library/ListViewController.h"

namespace {

class ViewerFromTheListTest : public ViewerScreenTest, public ::testing::WithParamInterface<bool> {};

// The whole road: a tap on the list's row opens the viewer, which shows the text.
TEST_P(ViewerFromTheListTest, TappingARowShowsTheFile)
{
    start(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    writeFile(QStringLiteral("tapped.c"), "int main(void) { return 0; }\n");
    // On both devices the file list is the top of the main navigation controller.
    auto* list = qobject_cast<ListViewController*>(delegate->navigationController()->topViewController());
    ASSERT_TRUE(list);
    // The file was written after the list was built, so the list is reloaded to make a row for it.
    list->reloadFolderContents();
    settle();
    const DirectoryElementList rows = list->arrayOfSearch();
    const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                  [](const DirectoryElementPtr& element) { return element->name == QStringLiteral("tapped.c"); });
    ASSERT_NE(rows.cend(), row);
    // The row index is the file's position in arrayOfSearch, which the test takes to be the
    // table's order.
    list->didSelectRowAtIndexPath(*list->tableViewCenter(), ui::IndexPath::indexPathForRow(int(row - rows.cbegin()), 0));
    settle();
    // On a phone the viewer was pushed onto the list's stack. On a tablet it sits on top of the
    // navigation controller in the contents pane.
    ui::ViewController* contents = GetParam()
        ? delegate->navigationController()->topViewController()
        : qobject_cast<ui::NavigationController*>(StaticObjects::shareCurrentStaticObjects()->currentContentsViewController())
              ->topViewController();
    auto* shown = qobject_cast<FileContentsViewController_New*>(contents);
    ASSERT_TRUE(shown);
    // The fixture's QPointer keeps the viewer and turns null if the viewer is deleted.
    viewer = shown;
    EXPECT_EQ(QStringLiteral("int main(void) { return 0; }\n"), shown->fileTextView()->text());
    EXPECT_EQ(keywordBlue, shown->fileTextView()->attributedText().attributesAt(0).foregroundColor);
    grab(QStringLiteral("%1-from-the-list").arg(QLatin1StringView(GetParam() ? "phone" : "tablet")));
}

// Cases are named "Phone" or "Tablet" after the device flag.
INSTANTIATE_TEST_SUITE_P(Devices, ViewerFromTheListTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
