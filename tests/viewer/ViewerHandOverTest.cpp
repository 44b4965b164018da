// Edit: what the viewer hands the editor, and when it opens none.
#include "ViewerTestSupport.h"

#include "kit/ORVALoadingView.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "viewer/EncodingsViewController.h"
#include "viewer/TextEditorPort.h"

namespace {

// An editor that writes down what it was given.
class RecordingEditor : public ui::ViewController, public TextEditorPort {
public:
    ui::ViewController* viewController() override { return this; }
    void setEncodingMethod(const std::optional<EncodeObj>& value) override { encoding = value; }
    void setIsFullScreen4iPad(bool value) override { fullScreen4iPad = value; }
    void setOriginalTextContent(const QString& value) override { text = value; }
    void setStartPoint(const QPointF& value) override { startPoint = value; }
    void setIsNewLoadText(bool value) override { newLoadText = value; }
    void setFilePath(const QString& value) override { path = value; }
    void setIsFullScreen(bool value) override { fullScreen = value; }

    std::optional<EncodeObj> encoding;
    bool fullScreen4iPad = false;
    QString text;
    std::optional<QPointF> startPoint;
    bool newLoadText = false;
    QString path;
    bool fullScreen = false;
};

class ViewerHandOverTest : public ViewerScreenTest {
protected:
    QList<QPointer<RecordingEditor>> made;

    void SetUp() override
    {
        ViewerScreenTest::SetUp();
        TextEditorPort::registerMaker([this] {
            auto* editor = new RecordingEditor;
            made.append(editor);
            return editor;
        });
    }
    void TearDown() override
    {
        TextEditorPort::registerMaker({});
        ViewerScreenTest::TearDown();
    }

    void tapEdit()
    {
        viewer->navigationItem()->rightBarButtonItem()->trigger();
        ui::Button* button = qobject_cast<ui::Button*>(viewer->navigationItem()->rightBarButtonItem()->customView());
        if (button)
            button->sendActionsForControlEvents(ui::Control::TouchUpInside);
        settle();
    }
    RecordingEditor* pushedEditor() const
    {
        return viewerNavigation() ? dynamic_cast<RecordingEditor*>(viewerNavigation()->topViewController()) : nullptr;
    }
    EncodingsViewController* picker() const
    {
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
    viewer->fileTextView()->setContentOffset(QPointF(0, 300));
    tapEdit();
    RecordingEditor* editor = pushedEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(text, editor->text) << "the decoded text, not the widget's form of it";
    EXPECT_EQ(viewer->encoding(), editor->encoding);
    EXPECT_EQ(QPointF(0, 300), editor->startPoint);
    EXPECT_FALSE(editor->newLoadText);
    EXPECT_EQ(QStringLiteral("long.txt"), editor->title());
    EXPECT_EQ(viewer->stringForFileFullPath(), editor->path);
    EXPECT_FALSE(editor->fullScreen);
    EXPECT_EQ(1, made.size());
}

TEST_F(ViewerHandOverTest, ADocumentIsDecodedFirst)
{
    start(ui::DeviceProfile::tablet());
    openFile(QStringLiteral("data.xml"), "<a>\u00e9</a>");
    tapEdit();
    RecordingEditor* editor = pushedEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->newLoadText);
    EXPECT_EQ(QStringLiteral("<a>\u00e9</a>"), editor->text);
    ASSERT_TRUE(editor->encoding);
    EXPECT_EQ(ns::StringEncoding::UTF8, editor->encoding->encoding());
}

TEST_F(ViewerHandOverTest, TheTabletsFullScreenGoesOver)
{
    start(ui::DeviceProfile::tablet());
    openFile(QStringLiteral("notes.txt"), "text");
    auto* full = qobject_cast<ui::Button*>(viewer->navigationItem()->leftBarButtonItems().first()->customView());
    full->sendActionsForControlEvents(ui::Control::TouchUpInside);
    settle();
    tapEdit();
    ASSERT_TRUE(pushedEditor());
    EXPECT_TRUE(pushedEditor()->fullScreen4iPad);
    EXPECT_TRUE(pushedEditor()->fullScreen);
}

const QByteArray undetectable("\x80\x81\x82\x83\x84\x85\x86\x87", 8);

TEST_F(ViewerHandOverTest, AnUndetectedFileAsksThePickerForTheEditor)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("legacy.xml"), undetectable);
    tapEdit();
    ASSERT_TRUE(picker());
    EXPECT_EQ(made.first().data(), picker()->toViewController());
    const QList<AvilableEncode> rows = picker()->avilableEncodes();
    const qsizetype cyrillic = std::find_if(rows.cbegin(), rows.cend(), [](const AvilableEncode& row) {
                                   return row.encode().encoding() == ns::StringEncoding::Windows1251;
                               }) - rows.cbegin();
    picker()->didSelectRowAtIndexPath(*picker()->encodingsTableView(), ui::IndexPath::indexPathForRow(int(cyrillic), 0));
    settle();
    RecordingEditor* editor = pushedEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->newLoadText);
    EXPECT_EQ(ns::StringEncoding::Windows1251, editor->encoding->encoding());
    EXPECT_EQ(ns::StringEncoding::decode(undetectable, ns::StringEncoding::Windows1251).value(), editor->text);
}

TEST_F(ViewerHandOverTest, APickerClosedWithoutAnEncodingOpensNoEditorAndLeavesNone)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("legacy.xml"), undetectable);
    tapEdit();
    ASSERT_TRUE(picker());
    picker()->setAvilableEncodes({});
    picker()->close();
    settle();
    EXPECT_EQ(nullptr, pushedEditor());
    EXPECT_TRUE(made.first().isNull()) << "a refused Edit leaves nothing behind";
    EXPECT_EQ(nullptr, ORVALoadingView::currentLoadingView());
}

// Detected as UTF-8 from its ASCII start; the whole file is not UTF-8.
TEST_F(ViewerHandOverTest, EditNeverOpensTheEditorOnAFailedDecode)
{
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("mixed.xml"), QByteArray(1100, 'a') + QByteArray("\xff", 1) + QByteArray(20, 'b'));
    tapEdit();
    EXPECT_EQ(nullptr, pushedEditor());
    ASSERT_TRUE(picker()) << "the encoding is asked for instead";
    // A row whose preview reads but which cannot read the whole file opens no editor either.
    const QList<AvilableEncode> rows = picker()->avilableEncodes();
    const qsizetype utf8 = std::find_if(rows.cbegin(), rows.cend(), [](const AvilableEncode& row) {
                               return row.encode().encoding() == ns::StringEncoding::UTF8;
                           }) - rows.cbegin();
    picker()->didSelectRowAtIndexPath(*picker()->encodingsTableView(), ui::IndexPath::indexPathForRow(int(utf8), 0));
    settle();
    EXPECT_EQ(nullptr, pushedEditor());
    EXPECT_FALSE(viewer->encoding());
}

TEST_F(ViewerHandOverTest, WithoutAnEditorEditDoesNothing)
{
    TextEditorPort::registerMaker({});
    start(ui::DeviceProfile::phone());
    openFile(QStringLiteral("notes.txt"), "text");
    tapEdit();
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
    void TearDown() override
    {
        TextEditorPort::registerMaker({});
        ViewerScreenTest::TearDown();
    }
};

TEST_P(ViewerToTheEditorTest, EditOpensTheEditorOnTheShownText)
{
    TextEditViewControllerHooks::install();
    start(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    const QString text = QStringLiteral("Сегодня отличная погода.\r\nline\u00A0two");
    openFile(QStringLiteral("weather.txt"), ns::StringEncoding::encode(text, ns::StringEncoding::Windows1251).value());
    ASSERT_TRUE(viewer->encoding());
    ui::BarButtonItem* edit = viewer->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(edit);
    if (auto* button = qobject_cast<ui::Button*>(edit->customView()))
        button->sendActionsForControlEvents(ui::Control::TouchUpInside);
    else
        edit->trigger();
    settle();
    auto* editor = qobject_cast<TextEditViewController*>(viewerNavigation()->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(text, editor->originalTextContent());
    EXPECT_EQ(text, editor->editTextView()->text());
    grab(QStringLiteral("%1-editor-from-viewer").arg(GetParam() ? "phone" : "tablet"));
}

INSTANTIATE_TEST_SUITE_P(Devices, ViewerToTheEditorTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
