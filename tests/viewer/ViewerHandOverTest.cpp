// Edit: what the viewer hands the editor, and when it opens none.
#include "ViewerTestSupport.h"

#include "app/FileManage.h"
#include "app/StaticObjects.h"
#include "kit/ORVALoadingView.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "viewer/EncodingsViewController.h"
#include "viewer/TextEditorHooks.h"

#include <algorithm>

namespace {

// An editor that writes down what it was given.
class RecordingEditor : public ui::ViewController, public TextEditorHooks {
public:
    // Returns itself, so the viewer pushes this very object and pushedEditor can find it.
    ui::ViewController* viewController() override { return this; }
    // Each hand-over is appended, so a test can check there was exactly one.
    void handOver(const TextEditorHandOver& value) override { handOvers.append(value); }

    // The one hand-over; an empty one when there was none.
    TextEditorHandOver given() const { return handOvers.value(0); }

    // Every hand-over received, in order. given() reads the first.
    QList<TextEditorHandOver> handOvers;
};

class ViewerHandOverTest : public ViewerScreenTest {
protected:
    // QPointer to each editor the maker made. Tests see both how many were made and, through a
    // null pointer, whether the viewer deleted one.
    QList<QPointer<RecordingEditor>> made;

    void SetUp() override
    {
        ViewerScreenTest::SetUp();
        // The maker captures this, so it is cleared in TearDown before the fixture goes; otherwise
        // a later viewer could call into a destroyed fixture.
        TextEditorHooks::registerMaker([this] {
            auto* editor = new RecordingEditor;
            made.append(editor);
            return editor;
        });
    }
    void TearDown() override
    {
        TextEditorHooks::registerMaker({});
        ViewerScreenTest::TearDown();
    }

    void tapEdit()
    {
        pressEdit();
        settle();
    }
    // Only the delay before the hand-over runs.
    void pressEdit()
    {
        // Triggers the bar item and, when it has a custom button, also sends the button's tap,
        // covering both forms the Edit item can take.
        viewer->navigationItem()->rightBarButtonItem()->trigger();
        ui::Button* button = qobject_cast<ui::Button*>(viewer->navigationItem()->rightBarButtonItem()->customView());
        if (button)
            button->sendActionsForControlEvents(ui::Control::TouchUpInside);
        // Advances the scheduler by the viewer's hand-over delay, so the delayed step starts. Work
        // it queues, such as a worker decode, still needs settle().
        ns::Scheduler::advance(FileContentsViewController_New::handOverDelay);
    }
    RecordingEditor* pushedEditor() const
    {
        // dynamic_cast, not qobject_cast, since RecordingEditor declares no Q_OBJECT of its own.
        return viewerNavigation() ? dynamic_cast<RecordingEditor*>(viewerNavigation()->topViewController()) : nullptr;
    }
    EncodingsViewController* picker() const
    {
        // Same lookup as in the other suites: the picker is the top of a presented navigation
        // controller, or null.
        auto* navigation = qobject_cast<ui::NavigationController*>(presented());
        return navigation ? qobject_cast<EncodingsViewController*>(navigation->topViewController()) : nullptr;
    }
};

TEST_F(ViewerHandOverTest, TheShownTextGoesOverWithItsEncodingPlaceAndFlags)
{
    start(ui::DeviceProfile::phone());
    QString text;
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("line\u00A0%1\r\n").arg(line);
    openFile(QStringLiteral("long.txt"), ns::StringEncoding::encode(text, ns::StringEncoding::UTF8).value());
    // Scrolled to 300 so the editor can be checked to start at the same point.
    viewer->fileTextView()->setContentOffset(QPointF(0, 300));
    tapEdit();
    RecordingEditor* editor = pushedEditor();
    ASSERT_TRUE(editor);
    // The text was already decoded for the viewer, so it goes over as is, and isNewLoadText stays
    // false.
    EXPECT_EQ(text, editor->given().file.text) << "the decoded text, not the widget's form of it";
    EXPECT_EQ(viewer->encoding(), editor->given().file.encoding);
    EXPECT_EQ(QPointF(0, 300), editor->given().startPoint);
    EXPECT_FALSE(editor->given().isNewLoadText);
    EXPECT_EQ(QStringLiteral("long.txt"), editor->title());
    EXPECT_EQ(viewer->stringForFileFullPath(), editor->given().filePath);
    EXPECT_FALSE(editor->given().isFullScreen);
    EXPECT_EQ(viewer->directoryElementFile(), editor->given().element);
    EXPECT_EQ(1, editor->handOvers.size()) << "handed over once";
    // One hand-over and one editor made: Edit does not run twice.
    EXPECT_EQ(1, made.size());
}

// A name that would pass for another ("bidiexe.txt") shows what it holds, in the viewer's
// title and the editor's.
TEST_F(ViewerHandOverTest, ANameThatHidesCharactersShowsThemInTheTitles)
{
    start(ui::DeviceProfile::phone());
    // The name holds U+202E, the right-to-left override, which would show the rest of the name
    // reversed.
    writeFile(QStringLiteral("bidi\u202Etxt.c"), QByteArray("int x;\n"));
    // The entry as the list has it.
    const DirectoryElementList listed = FileManage::getFolderContents(FileManage::getRootQuilFilePath());
    const auto entry = std::find_if(listed.cbegin(), listed.cend(), [](const DirectoryElementPtr& element) {
        return element->path.endsWith(QStringLiteral("/bidi\u202Etxt.c"));
    });
    ASSERT_NE(entry, listed.cend());
    open(*entry);
    // The override is shown as the visible "<U+202E>" rather than acting on the text, in both
    // titles.
    EXPECT_EQ(viewer->title(), QStringLiteral("bidi<U+202E>txt.c"));
    tapEdit();
    RecordingEditor* editor = pushedEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), QStringLiteral("bidi<U+202E>txt.c"));
}

TEST_F(ViewerHandOverTest, TheFileListGoesOverAndAnswersTheListThatAppearedLastWhenAsked)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), QByteArray("notes\n"));
    tapEdit();
    RecordingEditor* editor = pushedEditor();
    ASSERT_TRUE(editor);
    // Held as a shared_ptr, so the list object outlives this test's use of the editor.
    const std::shared_ptr<TextEditorFileList> fileList = editor->given().fileList;
    ASSERT_TRUE(fileList) << "the editor is given the list to reload, not left to find it";
    ui::ViewController first;
    ui::ViewController second;
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    // currentList is read at call time from shared state. It answers first, then second, then
    // null, not whatever was current at hand-over.
    state->setStaticCurrentListViewController(&first);
    EXPECT_EQ(&first, fileList->currentList());
    state->setStaticCurrentListViewController(&second);
    EXPECT_EQ(&second, fileList->currentList()) << "a list that appears after the hand-over is the one asked";
    // Reset so the shared state keeps no pointer to these stack objects after the test.
    state->setStaticCurrentListViewController(nullptr);
    EXPECT_EQ(nullptr, fileList->currentList());
}

// Detected as UTF-8 from its ASCII start; the Latin-1 "é" at the end does not decode.
TEST_F(ViewerHandOverTest, TheBytesReadAndTheDroppedTailGoOverWithTheText)
{
    start(ui::DeviceProfile::tablet());
    // 1100 bytes: 1096 'a', then "caf" and one E9 byte. The text is the first 1099 bytes, 1096 'a'
    // then "caf", and the E9 goes over as the dropped tail.
    const QByteArray bytes = QByteArray(1096, 'a') + QByteArray("caf\xE9");
    openFile(QStringLiteral("cafe.txt"), bytes);
    tapEdit();
    RecordingEditor* editor = pushedEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(QString::fromLatin1(bytes.chopped(1)), editor->given().file.text);
    EXPECT_EQ(QByteArray("\xE9"), editor->given().file.droppedTail);
    // loadedBytes holds all 1100 bytes read, including the dropped one.
    EXPECT_EQ(bytes, editor->given().file.loadedBytes);
    // The editor's file type is what the viewer's own static mapping gives for this path.
    EXPECT_EQ(FileContentsViewController_New::editFileTypeForPath(viewer->stringForFileFullPath()),
              editor->given().editFileType);
}

TEST_F(ViewerHandOverTest, ADocumentIsDecodedFirst)
{
    start(ui::DeviceProfile::tablet());
    // An .xml document is not shown as decoded text, so Edit has to decode it first. That is why
    // isNewLoadText is true and the encoding comes from that decode.
    openFile(QStringLiteral("data.xml"), "<a>\u00e9</a>");
    tapEdit();
    RecordingEditor* editor = pushedEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->given().isNewLoadText);
    EXPECT_EQ(QStringLiteral("<a>\u00e9</a>"), editor->given().file.text);
    ASSERT_TRUE(editor->given().file.encoding);
    EXPECT_EQ(ns::StringEncoding::UTF8, editor->given().file.encoding->encoding());
}

// Edit's decode runs on the worker: nothing is pushed until its text has come back, and
// a viewer that goes meanwhile opens no editor and keeps none.
TEST_F(ViewerHandOverTest, EditDecodesOnTheWorkerAndAViewerGoneMeanwhileOpensNoEditor)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("data.xml"), "<a>\u00e9</a>");
    // pressEdit without settle catches the decode still running: the viewer reports loading and
    // nothing is pushed yet.
    pressEdit();
    ASSERT_TRUE(viewer->isLoadingText());
    EXPECT_FALSE(pushedEditor());
    settle();
    ASSERT_TRUE(pushedEditor());
    EXPECT_EQ(QStringLiteral("<a>\u00e9</a>"), pushedEditor()->given().file.text);

    // Back to the viewer, for a second Edit.
    viewerNavigation()->popViewControllerAnimated(false);
    settle();
    pressEdit();
    ASSERT_TRUE(viewer->isLoadingText());
    // Taken before the pop. What is checked afterwards is this stack, which may be null.
    ui::NavigationController* navigation = viewerNavigation();
    // The viewer is popped while its second decode runs.
    navigation->popViewControllerAnimated(false);
    settle();
    // The second editor was made, then deleted with the abandoned load; the QPointer shows it
    // null.
    EXPECT_EQ(made.size(), 2);
    EXPECT_TRUE(made.last().isNull()) << "the second editor was dropped with the load";
    EXPECT_FALSE(navigation && dynamic_cast<RecordingEditor*>(navigation->topViewController()));
}

TEST_F(ViewerHandOverTest, TheTabletsFullScreenGoesOver)
{
    start(ui::DeviceProfile::tablet());
    openFile(QStringLiteral("notes.txt"), "text");
    // On the tablet, the first left bar item's button is full screen. After it is pressed, both
    // full-screen flags go over as true.
    auto* full = qobject_cast<ui::Button*>(viewer->navigationItem()->leftBarButtonItems().first()->customView());
    full->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    tapEdit();
    ASSERT_TRUE(pushedEditor());
    EXPECT_TRUE(pushedEditor()->given().isFullScreen4iPad);
    EXPECT_TRUE(pushedEditor()->given().isFullScreen);
}

// Eight high bytes, for which no encoding is detected.
const QByteArray undetectable("\x80\x81\x82\x83\x84\x85\x86\x87", 8);

TEST_F(ViewerHandOverTest, AnUndetectedFileAsksThePickerForTheEditor)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("legacy.xml"), undetectable);
    // With no encoding, Edit opens the picker.
    tapEdit();
    ASSERT_TRUE(picker());
    // The picker is handed the editor already made, as its destination.
    EXPECT_EQ(made.first().data(), picker()->toViewController());
    const QList<AvilableEncode> rows = picker()->avilableEncodes();
    // The Windows-1251 row's position in the picker's list, used as the table row.
    const qsizetype cyrillic = std::find_if(rows.cbegin(), rows.cend(), [](const AvilableEncode& row) {
                                   return row.encode().encoding() == ns::StringEncoding::Windows1251;
                               }) - rows.cbegin();
    picker()->didSelectRowAtIndexPath(*picker()->encodingsTableView(), ui::IndexPath::indexPathForRow(int(cyrillic), 0));
    settle();
    RecordingEditor* editor = pushedEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->given().isNewLoadText);
    EXPECT_EQ(ns::StringEncoding::Windows1251, editor->given().file.encoding->encoding());
    // The chosen encoding's decode of the file goes over with isNewLoadText set.
    EXPECT_EQ(ns::StringEncoding::decode(undetectable, ns::StringEncoding::Windows1251).value(), editor->given().file.text);
}

TEST_F(ViewerHandOverTest, APickerClosedWithoutAnEncodingOpensNoEditorAndLeavesNone)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("legacy.xml"), undetectable);
    tapEdit();
    ASSERT_TRUE(picker());
    // With no rows, closing has nothing to try, so no encoding is found.
    picker()->setAvilableEncodes({});
    picker()->close();
    settle();
    EXPECT_EQ(nullptr, pushedEditor());
    // The editor made for this Edit was deleted, and no loading view remains on screen.
    EXPECT_TRUE(made.first().isNull()) << "a refused Edit leaves nothing behind";
    EXPECT_EQ(nullptr, ORVALoadingView::currentLoadingView());
}

// Detected as UTF-8 from its ASCII start; the whole file is not UTF-8.
TEST_F(ViewerHandOverTest, EditNeverOpensTheEditorOnAFailedDecode)
{
    start(ui::DeviceProfile::phone());
    // 1100 'a', one FF byte, then 20 'b'. Detection sees only the ASCII start, but a full UTF-8
    // decode fails at the FF.
    openFile(QStringLiteral("mixed.xml"), QByteArray(1100, 'a') + QByteArray("\xff", 1) + QByteArray(20, 'b'));
    tapEdit();
    EXPECT_EQ(nullptr, pushedEditor());
    ASSERT_TRUE(picker()) << "the encoding is asked for instead";
    // A row whose preview reads but which cannot read the whole file opens no editor either.
    const QList<AvilableEncode> rows = picker()->avilableEncodes();
    const qsizetype utf8 = std::find_if(rows.cbegin(), rows.cend(), [](const AvilableEncode& row) {
                               return row.encode().encoding() == ns::StringEncoding::UTF8;
                           }) - rows.cbegin();
    // Choosing UTF-8 again still fails on the whole file, so no editor is opened, and the viewer
    // is left with no encoding.
    picker()->didSelectRowAtIndexPath(*picker()->encodingsTableView(), ui::IndexPath::indexPathForRow(int(utf8), 0));
    settle();
    EXPECT_EQ(nullptr, pushedEditor());
    EXPECT_FALSE(viewer->encoding());
}

TEST_F(ViewerHandOverTest, WithoutAnEditorEditDoesNothing)
{
    // Cleared before start, so the viewer is made with no editor maker at all.
    TextEditorHooks::registerMaker({});
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "text");
    tapEdit();
    // The viewer stays on top and nothing is presented: Edit is a no-op.
    EXPECT_EQ(viewer, viewerNavigation()->topViewController());
    EXPECT_EQ(nullptr, presented());
}

} // namespace

#include "editor/TextEditViewController.h"
#include "editor/TextEditViewControllerHooks.h"
#include "platform/ui/TextView.h"

namespace {

// With the app's own editor registered as start-up registers it.
class ViewerToTheEditorTest : public ViewerScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    // Clears the maker that install() registered, so the real editor does not carry over into
    // other suites.
    void TearDown() override
    {
        TextEditorHooks::registerMaker({});
        ViewerScreenTest::TearDown();
    }
};

TEST_P(ViewerToTheEditorTest, EditOpensTheEditorOnTheShownText)
{
    TextEditViewControllerHooks::install();
    start(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    // Cyrillic, CRLF and a no-break space, encoded as Windows-1251, which the viewer must detect
    // when opening.
    const QString text = QStringLiteral("Сегодня отличная погода.\r\nline\u00A0two");
    openFile(QStringLiteral("weather.txt"), ns::StringEncoding::encode(text, ns::StringEncoding::Windows1251).value());
    ASSERT_TRUE(viewer->encoding());
    ui::BarButtonItem* edit = viewer->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(edit);
    // Fires Edit one way only: the custom button's tap if there is one, otherwise the item's
    // trigger.
    if (auto* button = qobject_cast<ui::Button*>(edit->customView()))
        button->sendActionsForControlEvents(ui::Control::TouchUpInside);
    else
        edit->trigger();
    settle();
    auto* editor = qobject_cast<TextEditViewController*>(viewerNavigation()->topViewController());
    ASSERT_TRUE(editor);
    // The real editor keeps the exact text both as its original content and in its text view.
    EXPECT_EQ(text, editor->originalTextContent());
    EXPECT_EQ(text, editor->editTextView()->text());
    grab(QStringLiteral("%1-editor-from-viewer").arg(QLatin1StringView(GetParam() ? "phone" : "tablet")));
}

INSTANTIATE_TEST_SUITE_P(Devices, ViewerToTheEditorTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
