/*
 * Exercises the encoding picker through its delegate while it is presented as a form sheet. A
 * recording delegate logs each answer as a "select", "cancel" or "target" line and can refuse
 * chosen encoding names. The fixture presents the picker in a navigation controller over the
 * window's root controller. The tests then tap rows, call close and advance the scheduler, and
 * compare the log and whether the picker is still shown. A row whose preview is the localized
 * unsupported text counts as unusable, and parameterised suites cover how close falls back over
 * such rows and over refusals.
 */
#include "app/AppDelegateBiz.h"
#include "app/CommonFunction.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "viewer/EncodingsViewController.h"

#include "support/QtPrinters.h"
#include "support/ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Writes down every answer of the picker, and refuses the encodings named in `refused`
// as a screen refuses one in which its file does not decode.
class RecordingDelegate : public EncodingsViewControllerDelegate {
public:
    // The answers in call order. Each entry is the kind, then the encoding name or "nil"; a
    // targeted entry also ends with the target's object name.
    QStringList calls;
    // Encoding names this delegate answers false for.
    QStringList refused;

    bool didSelectEncoding(const EncodeObj& encode) override { return record("select ", encode); }
    bool didSelectEncodingCancel(const std::optional<EncodeObj>& encode) override { return record("cancel ", encode); }
    // Logged as "target <name> <objectName>". With the fixture's target set, this is the only
    // answer the picker sends.
    bool selectEncoding(const std::optional<EncodeObj>& encode, QObject* viewController) override
    {
        calls.append("target " + (encode ? encode->encodingName() : QStringLiteral("nil")) + " "
                     + viewController->objectName());
        // A nil answer is never refused; a named one is refused only when it is listed in refused.
        return !encode || !refused.contains(encode->encodingName());
    }

private:
    // Shared by the select and cancel answers, with the same refusal rule as the targeted answer.
    bool record(const char* kind, const std::optional<EncodeObj>& encode)
    {
        calls.append(QString::fromLatin1(kind) + (encode ? encode->encodingName() : QStringLiteral("nil")));
        return !encode || !refused.contains(encode->encodingName());
    }
};

// The preview a row carries when its file does not decode in that encoding. Such a row cannot be
// highlighted, and tapping it or closing the picker never sends it.
QString unsupported()
{
    return CommonFunction::localizationStringWithKey(QStringLiteral("NoSupportedEncoding"));
}

// Every row uses the same ASCII encoding constant, so only the display name tells rows apart in
// the delegate's log.
AvilableEncode row(const char* name, const QString& preview)
{
    return AvilableEncode::avilableWithEncode(EncodeObj::encoding(ns::StringEncoding::ASCII, QString::fromLatin1(name)), preview);
}

// The picker in its navigation controller, presented over a root controller of the window.
class EncodingsViewControllerTest : public ScreenTest {
protected:
    RecordingDelegate delegate;
    ui::ViewController* root = new ui::ViewController;
    // A QPointer reads null once its object is destroyed, so isShown stays valid if the picker
    // goes away when it is dismissed.
    QPointer<EncodingsViewController> picker = new EncodingsViewController;
    // Its object name "editor" ends every targeted log entry.
    QObject target;

    void SetUp() override
    {
        ScreenTest::SetUp();
        // The root has to be in the window before show presents over it.
        window().setRootViewController(root);
        target.setObjectName(QStringLiteral("editor"));
    }

    // Rows and delegate are set before the picker is wrapped and presented, without animation, as
    // a form sheet. settle then lets the presentation finish, so cells exist when a test reads
    // them.
    void show(const QList<AvilableEncode>& rows)
    {
        picker->setAvilableEncodes(rows);
        picker->setDelegate(&delegate);
        ui::NavigationController* navigation = AppDelegateBiz::customNavigation(picker);
        navigation->setModalPresentationStyle(ui::ViewController::ModalPresentationStyle::FormSheet);
        root->presentViewController(navigation, false);
        settle();
    }

    // Calls the picker's row handler directly, in section 0, as a tap on that row would.
    void tapRow(int index) { picker->didSelectRowAtIndexPath(*picker->encodingsTableView(), ui::IndexPath::indexPathForRow(index, 0)); }
    ui::TableViewCell* cell(int index) const
    {
        return picker->encodingsTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(index, 0));
    }
    // True only while the picker object exists and the root still presents a controller.
    bool isShown() const { return picker && root->presentedViewController(); }
};

TEST_F(EncodingsViewControllerTest, RowsShowTheDisplayNameAndAOneLinePreview)
{
    show({row("Unicode (UTF-8)", QStringLiteral("first\nsecond")), row("Empty", QString()),
          row("Western (ISO 8859-1)", unsupported()), row("Chinese Simplified (GB18030)", QStringLiteral("我们的城市"))});
    ASSERT_TRUE(cell(0));
    EXPECT_EQ(QStringLiteral("Unicode (UTF-8)"), cell(0)->textLabel()->text());
    // The preview's line feed shows as a space, keeping the detail on one line.
    EXPECT_EQ(QStringLiteral("first second"), cell(0)->detailTextLabel()->text());
    // An empty preview shows as "*".
    EXPECT_EQ(QStringLiteral("*"), cell(1)->detailTextLabel()->text());
    // Only the unsupported row has selection style None.
    EXPECT_EQ(ui::TableViewCell::SelectionStyle::None, cell(2)->selectionStyle());
    EXPECT_NE(ui::TableViewCell::SelectionStyle::None, cell(3)->selectionStyle());
    EXPECT_EQ(QStringLiteral("我们的城市"), cell(3)->detailTextLabel()->text());
    EXPECT_EQ(EncodingsViewController::rowHeight, picker->encodingsTableView()->rectForRowAtIndexPath(ui::IndexPath::indexPathForRow(1, 0)).height());
    EXPECT_TRUE(ns::MainThread::waitUntil([this] { return !picker->activitor()->isAnimating(); }))
        << "the spinner stops once the picker has appeared";
    grab(QStringLiteral("encodings-picker"));
}

// Row A is unusable, so tapping B sends exactly one select answer and the picker is dismissed.
TEST_F(EncodingsViewControllerTest, AUsableRowIsSentAndThePickerGoes)
{
    show({row("A", unsupported()), row("B", QStringLiteral("text"))});
    tapRow(1);
    settle();
    EXPECT_EQ((QStringList{"select B"}), delegate.calls);
    EXPECT_FALSE(isShown());
}

// With a target, the tap sends the targeted answer in place of select.
TEST_F(EncodingsViewControllerTest, WithATargetOnlyTheTargetedAnswerIsSent)
{
    picker->setToViewController(&target);
    show({row("A", QStringLiteral("text"))});
    tapRow(0);
    settle();
    EXPECT_EQ((QStringList{"target A editor"}), delegate.calls);
}

// The first tap turns the preview red. The second tap, 0.5 s later, does not restart the flash: at
// 1.1 s after the first tap (0.6 s after the second) it is grey again. No answer is sent and the
// picker stays.
TEST_F(EncodingsViewControllerTest, AnUnusableRowFlashesRedOnceAndSendsNothing)
{
    show({row("A", unsupported()), row("B", QStringLiteral("text"))});
    tapRow(0);
    EXPECT_EQ(QColor(Qt::red), cell(0)->detailTextLabel()->textColor());
    ns::Scheduler::advance(0.5);
    tapRow(0);
    ns::Scheduler::advance(0.6);
    EXPECT_EQ(QColor(Qt::gray), cell(0)->detailTextLabel()->textColor()) << "grey one second after the first tap";
    ns::Scheduler::advance(1);
    EXPECT_TRUE(delegate.calls.isEmpty());
    EXPECT_TRUE(isShown());
}

// A's select answer is refused, so the picker stays up, A's preview becomes the unsupported text
// and the spinner stops. A is now unusable, so a second tap sends nothing and close offers B
// instead.
TEST_F(EncodingsViewControllerTest, ARefusedRowSaysSoAndThePickerStays)
{
    delegate.refused = {QStringLiteral("A")};
    show({row("A", QStringLiteral("text")), row("B", QStringLiteral("more"))});
    tapRow(0);
    EXPECT_EQ(QColor(Qt::red), cell(0)->detailTextLabel()->textColor());
    settle();
    EXPECT_EQ((QStringList{"select A"}), delegate.calls);
    EXPECT_TRUE(isShown());
    EXPECT_EQ(unsupported(), cell(0)->detailTextLabel()->text());
    EXPECT_FALSE(picker->activitor()->isAnimating());
    tapRow(0);
    EXPECT_EQ(1, delegate.calls.size()) << "the refused row cannot be chosen again";
    picker->close();
    settle();
    EXPECT_EQ((QStringList{"select A", "cancel B"}), delegate.calls) << "Close passes over it";
    EXPECT_FALSE(isShown());
}

// name becomes the test name; calls is the whole log expected after close.
struct CloseRefusalCase {
    const char* name;
    bool withTarget;
    QStringList refused;
    QStringList calls;
};

class EncodingsCloseRefusalTest : public EncodingsViewControllerTest,
                                  public ::testing::WithParamInterface<CloseRefusalCase> {};

// Close offers each usable row in order, as a cancel or targeted answer, until one is accepted.
// When all are refused it sends nil, which the delegate accepts. A is unusable and is never
// offered.
TEST_P(EncodingsCloseRefusalTest, CloseOffersTheUsableRowsInTurnUntilOneIsTaken)
{
    if (GetParam().withTarget)
        picker->setToViewController(&target);
    delegate.refused = GetParam().refused;
    show({row("A", unsupported()), row("B", QStringLiteral("b")), row("C", QStringLiteral("c"))});
    picker->close();
    settle();
    EXPECT_EQ(GetParam().calls, delegate.calls);
    EXPECT_FALSE(isShown());
}

// SecondTaken: B is refused, C is accepted, and close stops there. NoneTaken: B and C are refused,
// so the nil answer follows. With a target, the same sequence arrives as targeted entries.
INSTANTIATE_TEST_SUITE_P(
    Refusals, EncodingsCloseRefusalTest,
    ::testing::Values(CloseRefusalCase{"SecondTaken", false, {"B"}, {"cancel B", "cancel C"}},
                      CloseRefusalCase{"NoneTaken", false, {"B", "C"}, {"cancel B", "cancel C", "cancel nil"}},
                      CloseRefusalCase{"NoneTakenWithATarget", true, {"B", "C"},
                                       {"target B editor", "target C editor", "target nil editor"}}),
    [](const ::testing::TestParamInfo<CloseRefusalCase>& info) { return std::string(info.param.name); });

// answer is the single log entry close must produce.
struct CloseCase {
    const char* name;
    QList<AvilableEncode> rows;
    bool withTarget;
    QString answer;
};

class EncodingsCloseTest : public EncodingsViewControllerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(EncodingsCloseTest, CloseAnswersTheFirstUsableRowOrNothing)
{
    if (GetParam().withTarget)
        picker->setToViewController(&target);
    show(GetParam().rows);
    picker->close();
    settle();
    EXPECT_EQ(QStringList{GetParam().answer}, delegate.calls);
    EXPECT_FALSE(isShown());
}

// Twelve unusable rows (A to L) come before M, and the answer is M, not the later N. An empty list
// and an all-unusable list both end with a nil answer.
INSTANTIATE_TEST_SUITE_P(
    Lists, EncodingsCloseTest,
    ::testing::Values(
        CloseCase{"FirstUsableFurtherDown",
                  {row("A", unsupported()), row("B", unsupported()), row("C", unsupported()), row("D", unsupported()),
                   row("E", unsupported()), row("F", unsupported()), row("G", unsupported()), row("H", unsupported()),
                   row("I", unsupported()), row("J", unsupported()), row("K", unsupported()), row("L", unsupported()),
                   row("M", QStringLiteral("m")), row("N", QStringLiteral("n"))},
                  false,
                  QStringLiteral("cancel M")},
        CloseCase{"NoneUsable", {row("A", unsupported())}, false, QStringLiteral("cancel nil")},
        CloseCase{"EmptyList", {}, false, QStringLiteral("cancel nil")},
        CloseCase{"NoneUsableWithATarget", {row("A", unsupported())}, true, QStringLiteral("target nil editor")}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// The picker is never presented here; encodingArray() runs before the list and its display strings
// are read, and index 1 must be shown as "GB-2312".
TEST(EncodingsFixedList, ReadsTheFileInEachEncodingOfTheOlderList)
{
    EncodingsViewController picker;
    picker.encodingArray();
    ASSERT_EQ(24, picker.encodingsArray().size());
    EXPECT_EQ(QStringLiteral("GB-2312"), picker.encodingStringsArray().at(1));
    // A fixed GB2312 byte sequence must convert to the expected UTF-8 text.
    EXPECT_EQ(QStringLiteral("我们"), EncodingsViewController::gb2312toutf8(QByteArray::fromHex("ced2c3c7")));
}

} // namespace
