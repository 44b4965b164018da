// The encoding picker's roads when the file does not decode in the chosen encoding.
#include "ViewerTestSupport.h"

#include "app/CommonFunction.h"
#include "app/FileManage.h"
#include "encoding/TextSizeLimit.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringEncoding.h"
#include "viewer/EncodingsViewController.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

using ns::StringEncoding;

// Bytes no single-byte detection places; windows-1251 reads them, ASCII and UTF-8 do not.
const QByteArray undetectable("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f", 16);

// Builds a picker row for an encoding, with its localized name and a fixed preview. Tests replace
// the picker's rows with these to decide which encodings closing the picker tries, and in what
// order.
AvilableEncode usableRow(StringEncoding::Number encoding)
{
    return AvilableEncode::avilableWithEncode(EncodeObj::encoding(encoding, StringEncoding::localizedName(encoding)),
                                              QStringLiteral("a preview"));
}

// Runs on the phone when the parameter is true and on the tablet otherwise, like the other viewer
// suites.
class ViewerFailedDecodeTest : public ViewerScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ViewerScreenTest::SetUp();
        start(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    }

    // The picker is presented inside a navigation controller. Null, when nothing is presented or
    // the top is something else, is how tests check that the picker closed.
    EncodingsViewController* picker() const
    {
        auto* navigation = qobject_cast<ui::NavigationController*>(presented());
        return navigation ? qobject_cast<EncodingsViewController*>(navigation->topViewController()) : nullptr;
    }
    // Selects an encoding's row as a tap would. It finds the row's position in the picker's own
    // list and sends it through the table delegate at that row of section 0, e.g. the third row is
    // row 2. The ASSERT_NE, being in a helper, ends only this helper when the encoding has no row.
    void tapRowOf(StringEncoding::Number encoding)
    {
        const QList<AvilableEncode> rows = picker()->avilableEncodes();
        const auto found = std::find_if(rows.cbegin(), rows.cend(), [encoding](const AvilableEncode& row) {
            return row.encode().encoding() == encoding;
        });
        ASSERT_NE(rows.cend(), found);
        picker()->didSelectRowAtIndexPath(*picker()->encodingsTableView(),
                                          ui::IndexPath::indexPathForRow(int(found - rows.cbegin()), 0));
        settle();
    }
    // True when the top alert is the open-option offer, the answer the viewer gives when it cannot
    // show a file.
    static bool showsLoadFailureAnswer()
    {
        ui::AlertView* alert = topAlert();
        return alert && alert->tag() == FileContentsViewController_New::openOptionAlertTag;
    }
};

// Its first 51 bytes read in ASCII, the whole file does not.
TEST_P(ViewerFailedDecodeTest, AChoiceTheFileDoesNotDecodeInKeepsTheTextAndEncodingAndThePicker)
{
    // Sixty ASCII letters, then Cyrillic. Encoded as UTF-8, this is detected as UTF-8 when opened.
    const QString text = QString(60, QLatin1Char('a')) + QString::fromUtf8("Привет, мир");
    FileContentsViewController_New* shown = openFile(QStringLiteral("notes.txt"), text.toUtf8());
    ASSERT_TRUE(shown->encoding());
    ASSERT_EQ(StringEncoding::UTF8, shown->encoding()->encoding());
    // Opens the encoding picker as the encoding button does; no sender is needed.
    shown->touchBtnEnCoding(nullptr);
    settle();
    ASSERT_TRUE(picker());
    // The Cyrillic bytes do not read as ASCII, so this choice fails.
    tapRowOf(StringEncoding::ASCII);
    ASSERT_TRUE(picker()) << "the picker stays open";
    const QList<AvilableEncode> rows = picker()->avilableEncodes();
    // The failed row is now marked unsupported in the picker's list.
    EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(), [](const AvilableEncode& row) {
        return row.encode().encoding() == StringEncoding::ASCII && EncodingsViewController::isUnsupported(row);
    })) << "the row says the choice failed";
    ASSERT_TRUE(shown->encoding());
    // The failed choice changes nothing: the encoding, the decoded text and the text view all keep
    // the UTF-8 reading.
    EXPECT_EQ(StringEncoding::UTF8, shown->encoding()->encoding());
    EXPECT_EQ(text, shown->fileText());
    EXPECT_EQ(text, shown->fileTextView()->text());
    // A choice that reads the whole file closes the picker and becomes the encoding.
    tapRowOf(StringEncoding::Windows1251);
    EXPECT_EQ(nullptr, picker());
    EXPECT_EQ(StringEncoding::Windows1251, shown->encoding()->encoding());
}

TEST_P(ViewerFailedDecodeTest, ClosingThePickerUsesTheFirstRowInWhichTheWholeFileDecodes)
{
    FileContentsViewController_New* shown = openFile(QStringLiteral("legacy.txt"), undetectable);
    // Nothing was detected, so the picker opened by itself when the file opened.
    ASSERT_FALSE(shown->encoding());
    ASSERT_TRUE(picker());
    // Closing tries the rows in order. ASCII and UTF-8 fail on these bytes, as their comment says,
    // so Windows-1251 is the first that reads them and is taken.
    picker()->setAvilableEncodes(
        {usableRow(StringEncoding::ASCII), usableRow(StringEncoding::UTF8), usableRow(StringEncoding::Windows1251)});
    picker()->close();
    settle();
    EXPECT_EQ(nullptr, picker());
    ASSERT_TRUE(shown->encoding());
    EXPECT_EQ(StringEncoding::Windows1251, shown->encoding()->encoding());
    EXPECT_EQ(StringEncoding::decode(undetectable, StringEncoding::Windows1251).value(), shown->fileTextView()->text());
    // A decode found on close is a normal result, so the option alert is not shown.
    EXPECT_FALSE(showsLoadFailureAnswer());
}

TEST_P(ViewerFailedDecodeTest, ClosingThePickerWhenNoRowDecodesTheFileShowsTheLoadFailureAnswer)
{
    FileContentsViewController_New* shown = openFile(QStringLiteral("legacy.txt"), undetectable);
    ASSERT_TRUE(picker());
    // With only the two rows that fail, closing finds no encoding, so the viewer falls back to the
    // option offer.
    picker()->setAvilableEncodes({usableRow(StringEncoding::ASCII), usableRow(StringEncoding::UTF8)});
    picker()->close();
    settle();
    EXPECT_EQ(nullptr, picker());
    EXPECT_FALSE(shown->encoding());
    EXPECT_TRUE(showsLoadFailureAnswer());
}

// The size is looked at when the file opens. One that grows past the text limit while
// the picker shows (a sparse file: no disk is used) is read no further than the limit
// by a choice: the user is told, and the picker closes without a text.
TEST_P(ViewerFailedDecodeTest, AChoiceInAFileThatGrewPastTheLimitSaysItIsTooLarge)
{
    FileContentsViewController_New* shown = openFile(QStringLiteral("grows.txt"), undetectable);
    ASSERT_TRUE(picker());
    {
        // The library's copy of the file, at its root. The braces close it before the tap, so the
        // picker reads it at its new size.
        QFile file(QDir(FileManage::getRootQuilFilePath()).filePath(QStringLiteral("grows.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // One byte past the limit. The file was checked at open, when it was small, so only the
        // read made by the choice can catch this.
        ASSERT_TRUE(file.resize(TextSizeLimit::maximumTextBytes + 1));
    }
    tapRowOf(StringEncoding::Windows1251);
    // Exactly one alert, with the localized too-large message.
    EXPECT_EQ(alertMessages(), QStringList{ns::localized(TextSizeLimit::tooLargeMessageKey)});
    EXPECT_EQ(nullptr, picker());
    EXPECT_FALSE(shown->encoding());
    // No encoding is kept and the text view stays empty, so no partial text is shown.
    EXPECT_TRUE(shown->fileTextView()->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Devices, ViewerFailedDecodeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
