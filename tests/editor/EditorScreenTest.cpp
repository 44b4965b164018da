/*
 * Screen tests of the text editor controller, on a phone through EditorTest's navigation and on a
 * tablet inside the main screen's contents pane. The Appearance fixture opens a small UTF-8 file
 * and removes the editor's four preference keys afterwards. Its tests check the tool bar,
 * background picture, font and colour, focus, and the keyboard with its accessory bar, partly by
 * counting pixels in a screenshot. TabletEditor installs the controller hooks, shows the pane,
 * hands a decoded file to an editor made by TextEditorHooks and pushes it. Derived fixtures open
 * the editor from a full-screen viewer, drive the full-screen button with the keyboard up or down,
 * and pass a recording file list to see which list Done reloads.
 */
#include "DeviceEditorTestSupport.h"
#include "EditorTestSupport.h"

#include "app/CommonFunction.h"
#include "app/MainViewBiz.h"

#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "app/MainViewController.h"
#include "editor/QuilmetAlertViews.h"
#include "editor/TextEditViewControllerHooks.h"
#include "kit/ORVALoadingView.h"
#include "kit/ORVAToolBarItem.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ModalPanel.h"
#include "viewer/CurrentFileList.h"
#include "viewer/TextEditorFileList.h"
#include "viewer/TextEditorHooks.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QImage>
#include <QTest>

#include <functional>

namespace {

using ns::StringEncoding;

// The shared store the editor's preferences are read from. Values set here outlive a test unless
// they are removed.
ns::UserDefaults& defaults()
{
    return ns::UserDefaults::standardUserDefaults();
}

// The preferences the editor reads, put back afterwards.
class Appearance : public EditorTest {
protected:
    // The keys are removed, not restored to earlier values, before the base teardown. A font,
    // size, colour or theme set by one test therefore never reaches the next.
    void TearDown() override
    {
        for (const char* key : {"editTextFont", "editTextSize", "editTextColor", "editTextTheme"})
            defaults().removeObject(QString::fromLatin1(key));
        EditorTest::TearDown();
    }

    // Writes the four bytes "text" and opens them as UTF-8 explicitly, without detection.
    void openNotes() { open(writeFile(QStringLiteral("notes.txt"), QByteArray("text")), encodeObjOf(StringEncoding::UTF8)); }
};

// Collects the bottom captions of the bar's ORVAToolBarItem subviews in subview order; any other
// kind of subview is skipped.
QStringList captions(ORVAToolBar* bar)
{
    QStringList texts;
    for (ui::View* view : bar->subviews()) {
        if (auto* item = qobject_cast<ORVAToolBarItem*>(view))
            texts.append(item->labelBottomTitle()->text());
    }
    return texts;
}

TEST_F(Appearance, FourToolBarItemsAtTheFootOfTheScreen)
{
    openNotes();
    ORVAToolBar* bar = editor()->orvaToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tag(), TextEditViewController::toolBarTag);
    // In window coordinates the bar ends at 618 + 49 = 667, the window's bottom.
    EXPECT_EQ(bar->convertRectToView(bar->bounds(), nullptr), QRectF(0, 618, 375, 49));
    EXPECT_EQ(captions(bar), (QStringList{localized("Save"), localized("OperationSaveAsTitleKey"), localized("Export"),
                                          localized("Statistics")}));
    auto* save = qobject_cast<ORVAToolBarItem*>(bar->viewWithTag(TextEditViewController::saveItemTag));
    ASSERT_NE(save, nullptr);
    // Four items share 375 points, 93.75 each, with Save first at the left edge.
    EXPECT_EQ(save->frame(), QRectF(0, 0, 375 / 4.0, 49));
    EXPECT_FALSE(save->imageItemIcon().isNull());
    EXPECT_FALSE(save->imageItemIcon_Select().isNull());
}

TEST_F(Appearance, AFileTheViewerDecodedForTheEditorGetsEncodingsFirst)
{
    const QString path = writeFile(QStringLiteral("notes.txt"), QByteArray("text"));
    TextEditorHooks* hooks = TextEditorHooks::make();
    TextEditorHandOver handOver;
    handOver.filePath = path;
    // A file that arrives through TextEditorHooks, already decoded and marked as newly loaded,
    // adds an Encodings item in front. Five items then share 375 points, 75 each.
    handOver.file = DecodedFile{QStringLiteral("text"), encodeObjOf(StringEncoding::UTF8), {}, {}};
    handOver.isNewLoadText = true;
    handOver.fileList = std::make_shared<CurrentFileList>();
    hooks->handOver(handOver);
    auto* editor = qobject_cast<TextEditViewController*>(hooks->viewController());
    navigation()->pushViewController(editor, false);
    settle();
    EXPECT_EQ(captions(editor->orvaToolBar()).size(), 5);
    EXPECT_EQ(captions(editor->orvaToolBar()).first(), localized("Encodings"));
    EXPECT_EQ(editor->orvaToolBar()->viewWithTag(TextEditViewController::encodingsItemTag)->frame().width(), 75);
}

// Export and Statistics carry no tag: each opens its own screen and leaves the text alone.
TEST_F(Appearance, ExportAndStatisticsOpenTheirScreensAndLeaveTheText)
{
    openNotes();
    // The typed x and the finished writes make the text captured below the baseline the screens
    // must leave unchanged.
    type(QStringLiteral("x"));
    settleWrites();
    const QString text = editor()->editTextView()->text();
    // Only untagged items are searched, so the tagged Save and Save As items can never match. The
    // lambda taps the first match and returns, and fails the test if no item has the caption.
    const auto tapCaption = [this](const QString& caption) {
        for (ORVAToolBarItem* item : editor()->orvaToolBar()->findChildren<ORVAToolBarItem*>()) {
            if (item->tag() == 0 && item->labelBottomTitle()->text() == caption)
                return tap(item->buttonClickable());
        }
        ADD_FAILURE() << "no item " << caption.toStdString();
    };

    tapCaption(localized("Export"));
    settle();
    QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
    ASSERT_NE(dialog, nullptr) << "the export dialog shows";
    // On the phone the export dialog is hosted in the navigation controller's view.
    EXPECT_EQ(dialog->view()->superview(), navigation()->view());
    EXPECT_EQ(dialog->viewForExport2()->superview(), dialog->view());
    tap(dialog->buttonCancel_export());
    settle();
    // Cancel removes the dialog: nothing tagged viewTag is left under the navigation view.
    EXPECT_EQ(navigation()->view()->viewWithTag(QuilmetAlertViews::viewTag), nullptr);

    tapCaption(localized("Statistics"));
    // The statistics pop-up appears only after scheduled work, so time is advanced and the main
    // thread drained before it is looked for.
    ns::Scheduler::advance(0.05);
    ns::MainThread::drain();
    ASSERT_NE(editor()->showStatisticsView(), nullptr) << "the statistics pop-up shows";
    EXPECT_NE(editor()->showStatisticsView()->view()->superview(), nullptr);

    // Neither screen edited the text, pushed a controller or left a modal panel behind.
    EXPECT_EQ(editor()->editTextView()->text(), text);
    EXPECT_EQ(navigation()->topViewController(), editor());
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty());
}

TEST_F(Appearance, ThePhoneLeavesThroughItsOwnBackButtonUnderAWhiteTint)
{
    openNotes();
    // The editor puts its own back button, a custom view, on the left; tapping it has to return to
    // the list.
    ui::BarButtonItem* back = editor()->navigationItem()->leftBarButtonItem();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->customView(), nullptr);
    EXPECT_EQ(navigation()->navigationBar()->tintColor(), QColor(Qt::white));
    EXPECT_EQ(editor()->navigationItem()->titleView(), editor()->viewTitle());
    tap(back->customView());
    settle();
    EXPECT_EQ(navigation()->topViewController(), list());
}

// stored is the theme preference to set (nullopt leaves the key unset); shown is the image name
// expected as the background.
struct ThemeCase {
    const char* label;
    std::optional<QString> stored;
    const char* shown;
};

void PrintTo(const ThemeCase& theme, std::ostream* out)
{
    *out << theme.label;
}

class BackgroundPicture : public Appearance, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(BackgroundPicture, ComesFromThePreferenceOrTheDefault)
{
    // Only a case with a value writes the key; the Absent case relies on Appearance's TearDown
    // having removed it.
    if (GetParam().stored)
        defaults().setObject(*GetParam().stored, QStringLiteral("editTextTheme"));
    openNotes();
    ui::ImageView* background = editor()->editTextBg();
    EXPECT_EQ(background->image().bitmap(), ui::Image::named(QString::fromLatin1(GetParam().shown)).bitmap());
    EXPECT_EQ(editor()->view()->subviews().first(), background) << "behind everything";
    // The picture hangs 10 points past each side (-10 to 385) and fills the 603 points from the
    // bar's bottom at 64 to 667.
    EXPECT_EQ(background->frame(), QRectF(-10, 64, 395, 603));
}

// An absent key, an empty string, "null" in any letter case and "nil" all fall back to the default
// picture; any other name is used as given.
INSTANTIATE_TEST_SUITE_P(Themes, BackgroundPicture,
                         ::testing::Values(ThemeCase{"Absent", std::nullopt, "icon_u_upgradeTextBg"},
                                           ThemeCase{"Empty", QString(), "icon_u_upgradeTextBg"},
                                           ThemeCase{"NullInMixedCase", QStringLiteral("nUlL"), "icon_u_upgradeTextBg"},
                                           ThemeCase{"Nil", QStringLiteral("nil"), "icon_u_upgradeTextBg"},
                                           ThemeCase{"Named", QStringLiteral("bgShadow"), "bgShadow"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Size and colour are stored as strings: "22" becomes 22 points and "blue" becomes (0, 0, 1). The
// editor also keeps the stored name, size and colour string.
TEST_F(Appearance, TheTextTakesTheUsersFontSizeAndColour)
{
    defaults().setObject(QStringLiteral("Helvetica-Bold"), QStringLiteral("editTextFont"));
    defaults().setObject(QStringLiteral("22"), QStringLiteral("editTextSize"));
    defaults().setObject(QStringLiteral("blue"), QStringLiteral("editTextColor"));
    openNotes();
    EXPECT_EQ(editor()->editTextView()->font(), *ui::FontRegistry::fontWithName(QStringLiteral("Helvetica-Bold"), 22));
    EXPECT_EQ(editor()->editTextView()->textColor(), QColor::fromRgbF(0, 0, 1));
    EXPECT_EQ(editor()->fontName(), QStringLiteral("Helvetica-Bold"));
    EXPECT_EQ(editor()->fontSize(), 22);
    EXPECT_EQ(editor()->fontColor(), QStringLiteral("blue"));
}

// "IOS System" selects the system font, a size of "0" falls back to 14, and an unknown colour name
// gives black.
TEST_F(Appearance, TheDefaultsAndTheSystemFont)
{
    defaults().setObject(QStringLiteral("IOS System"), QStringLiteral("editTextFont"));
    defaults().setObject(QStringLiteral("0"), QStringLiteral("editTextSize"));
    defaults().setObject(QStringLiteral("chartreuse"), QStringLiteral("editTextColor"));
    openNotes();
    EXPECT_EQ(editor()->editTextView()->font(), ui::FontRegistry::systemFont(14));
    EXPECT_EQ(editor()->fontSize(), 14);
    EXPECT_EQ(editor()->editTextView()->textColor(), QColor::fromRgbF(0, 0, 0));
}

TEST_F(Appearance, TheEditorsTextViewIsTheAppsAndTheCaretIsInIt)
{
    openNotes();
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->textView(), editor()->editTextView());
    EXPECT_TRUE(editor()->editTextView()->isFirstResponder());
    // The text view is inset 30 points at the top and 200 at the bottom, and the phone editor
    // allows portrait only.
    EXPECT_EQ(editor()->editTextView()->contentInset(), (ui::EdgeInsets{30, 0, 200, 0}));
    EXPECT_EQ(editor()->supportedInterfaceOrientations(), ui::DeviceProfile::portraitMask);
}

TEST_F(Appearance, TheEditorWithItsKeyboardAndBar)
{
    QString text;
    // Forty CRLF lines, enough to fill the screen above the keyboard.
    for (int line = 1; line <= 40; ++line)
        text += QString::fromUtf8("Line %1: the quick brown fox, Straße, 数据\r\n").arg(line);
    open(writeFile(QStringLiteral("notes.txt"), text.toUtf8()), encodeObjOf(StringEncoding::UTF8));
    placeCaret(text.indexOf(QStringLiteral("Line 3")));
    type(QString::fromUtf8("é日"));
    settleWrites();
    // Scheduled work up to 0.6 s runs before the picture is grabbed.
    ns::Scheduler::advance(0.6);
    grab(QStringLiteral("editor-phone-keyboard"));
    EXPECT_TRUE(editor()->editTextView()->text().contains(QString::fromUtf8("é日Line 3")));

    // The text shows above the bar, and the keyboard, not the text, fills the foot.
    const QImage shot = window().grab().toImage().scaled(375, 667);
    ASSERT_FALSE(shot.isNull());
    ui::View* bar = editor()->editTextView()->inputAccessoryView();
    ASSERT_NE(bar, nullptr);
    const QRectF barInWindow = bar->convertRectToView(bar->bounds(), nullptr);
    // The accessory bar's top is at 667 - 216 - 44 = 407, and it is 44 high.
    EXPECT_EQ(barInWindow, QRectF(0, 667 - 216 - 44, 375, 44));
    // The pixel at (360, 250) is taken as the text's background colour for the checks below.
    const QRgb paper = shot.pixel(360, 250);
    // Counts the pixels across the full width, in rows top up to but not including bottom, that
    // satisfy the predicate.
    const auto count = [&shot](int top, int bottom, const std::function<bool(QRgb)>& wanted) {
        int found = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < shot.width(); ++x)
                found += wanted(shot.pixel(x, y));
        }
        return found;
    };
    // Dark pixels between y 70 and the bar's top show that lines of text are drawn there.
    EXPECT_GT(count(70, int(barInWindow.top()), [](QRgb c) { return qGray(c) < 100; }), 2000) << "the lines of text";
    // Starting two rows below the bar keeps its bottom edge out of the check; no pixel down to 667
    // may match the text's background.
    EXPECT_EQ(count(int(barInWindow.bottom()) + 2, 667, [paper](QRgb c) { return c == paper; }), 0)
        << "the text's paper shows through the keyboard";
    EXPECT_GT(count(int(barInWindow.bottom()) + 2, 667, [](QRgb c) { return qGray(c) > 240; }), 5000) << "the keys";
    // Runs any remaining scheduled work before teardown.
    ns::Scheduler::advance(3);
}

// A tablet: the editor in the contents pane's own navigation controller on the main screen.
class TabletEditor : public ScreenTest {
protected:
    // The handed-over path lies in this temporary folder, and Save As and export write their files
    // beside it.
    QTemporaryDir folder;
    // Filled in by showTabletPane. QPointer lets these become null if the controllers are
    // destroyed.
    QPointer<ui::ViewController> mainScreen;
    QPointer<ui::NavigationController> pane;
    QPointer<TextEditViewController> editor;

    void SetUp() override
    {
        showMainScreen();
        openEditor(false);
    }

    void showMainScreen()
    {
        showWindow(ui::DeviceProfile::tablet());
        // The controller hooks are installed before the pane exists.
        TextEditViewControllerHooks::install();
        pane = showTabletPane(window(), mainScreen);
        settle();
    }

    // As the viewer hands over; a full-screen viewer has widened the pane before.
    void openEditor(bool fromFullScreenViewer,
                    std::shared_ptr<TextEditorFileList> fileList = std::make_shared<CurrentFileList>())
    {
        if (fromFullScreenViewer)
            pane->view()->setFrame(MainViewBiz::newFrameForContentsNavigationControllerView(true));
        auto* hooks = TextEditorHooks::make();
        // The title is what Save As offers as the file name, without its extension.
        hooks->viewController()->setTitle(QStringLiteral("notes.txt"));
        TextEditorHandOver handOver;
        // Nothing is written at this path beforehand: the decoded text is handed over directly,
        // and the file appears only when the editor saves.
        handOver.filePath = folder.filePath(QStringLiteral("notes.txt"));
        handOver.file = DecodedFile{QStringLiteral("tablet text"),
                                    EncodeObj::encoding(StringEncoding::UTF8, QStringLiteral("UTF-8")), {}, {}};
        handOver.isFullScreen = fromFullScreenViewer;
        handOver.isFullScreen4iPad = fromFullScreenViewer;
        handOver.fileList = std::move(fileList);
        hooks->handOver(handOver);
        // The same controller the hooks answered with is what gets pushed into the pane.
        editor = qobject_cast<TextEditViewController*>(hooks->viewController());
        pane->pushViewController(editor, false);
        settle();
    }

    // The base teardown runs first; then AppHooks is reset and any registered editor maker is
    // cleared, so neither reaches the next test.
    void TearDown() override
    {
        ScreenTest::TearDown();
        AppHooks::reset();
        TextEditorHooks::registerMaker(nullptr);
    }

    // A view's bounds converted to window coordinates.
    QRectF onScreen(ui::View* view) const { return view->convertRectToView(view->bounds(), nullptr); }
};

TEST_F(TabletEditor, LaysOutBesideTheColumns)
{
    // Worked numbers: the text is 640 × 655 from y 44, so the tool bar starts at 44 + 655 = 699.
    // On screen the pane's offset (384, 20) puts it at (384, 719).
    EXPECT_EQ(editor->savedEditFrame(), QRectF(0, 44, 640, 655));
    EXPECT_EQ(editor->orvaToolBar()->frame(), QRectF(0, 699, 640, 49));
    EXPECT_EQ(onScreen(editor->orvaToolBar()), QRectF(384, 719, 640, 49));
    EXPECT_EQ(editor->supportedInterfaceOrientations(), ui::DeviceProfile::landscapeMask);
    ui::View* bar = editor->editTextView()->inputAccessoryView();
    // Eight keys tagged tabKeyTag to tabKeyTag + 7 sit 50 points apart from x 620 to 970.
    for (qint64 index = 0; index < 8; ++index) {
        ui::View* key = bar->viewWithTag(TextEditViewController::tabKeyTag + index);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->frame().topLeft(), QPointF(620 + 50 * index, 10));
    }
    ASSERT_NE(editor->selectedTextLabel(), nullptr);
    EXPECT_EQ(editor->selectedTextLabel()->frame(), QRectF(20, 7, 580, 44));
    // Selecting the first six characters of "tablet text" shows "tablet" in the label.
    editor->editTextView()->setSelectedRange({0, 6});
    EXPECT_EQ(editor->selectedTextLabel()->text(), QStringLiteral("tablet"));
}

TEST_F(TabletEditor, TheKeyboardLeavesRoomForTheToolBar)
{
    ASSERT_TRUE(editor->keyboardShown());
    // The keyboard is up after opening: 655 - (352 + 44 - 49) - 5 = 655 - 347 - 5 = 303.
    EXPECT_EQ(editor->editTextView()->frame().height(), 655 - (352 + 44 - 49) - 5);
}

TEST_F(TabletEditor, FullScreenAndBack)
{
    auto* button = qobject_cast<ui::Button*>(editor->viewTitle()->viewWithTag(TextEditViewController::fullScreenButtonTag));
    ASSERT_NE(button, nullptr);
    // The tap swaps the button's tag, widens the pane to 1024 from x 0 and stretches the bar and
    // text to match.
    tap(button);
    EXPECT_TRUE(editor->isFullScreen());
    EXPECT_EQ(button->tag(), TextEditViewController::backScreenButtonTag);
    EXPECT_EQ(pane->view()->frame(), QRectF(0, 20, 1024, 748));
    EXPECT_EQ(editor->orvaToolBar()->frame(), QRectF(0, 699, 1024, 49));
    EXPECT_EQ(editor->editTextView()->frame().width(), 1024);
    ns::Scheduler::advance(0.6);
    // After 0.6 s the keyboard has gone, and the text keeps the full 1024 width at its full 655
    // height.
    EXPECT_FALSE(editor->editTextView()->isFirstResponder());
    EXPECT_EQ(editor->editTextView()->frame(), QRectF(0, 44, 1024, 655)) << "the keyboard's going keeps the width";
    tap(button);
    EXPECT_FALSE(editor->isFullScreen());
    EXPECT_EQ(button->tag(), TextEditViewController::fullScreenButtonTag);
    ns::Scheduler::advance(0.6);
    // A second tap puts the pane back at x 384 with a width of 640.
    EXPECT_EQ(pane->view()->frame(), QRectF(384, 20, 640, 748));
    EXPECT_EQ(editor->editTextView()->frame(), QRectF(0, 44, 640, 655));
    EXPECT_EQ(editor->orvaToolBar()->frame().width(), 640);
}

struct FullScreenCase {
    const char* label;
    bool fromFullScreenViewer;
    // The keyboard is put in this state again before every tap.
    bool keyboardUp;  // when the button is tapped
};

void PrintTo(const FullScreenCase& fullScreen, std::ostream* out)
{
    *out << fullScreen.label;
}

class TabletFullScreen : public TabletEditor, public ::testing::WithParamInterface<FullScreenCase> {
protected:
    // Unlike the base SetUp, the editor opens from a full-screen viewer when the case asks for it.
    void SetUp() override
    {
        showMainScreen();
        openEditor(GetParam().fromFullScreenViewer);
    }

    // The button's tag toggles with each tap, so it is looked for under either tag.
    ui::Button* fullScreenButton() const
    {
        for (qint64 tag : {TextEditViewController::fullScreenButtonTag, TextEditViewController::backScreenButtonTag}) {
            if (auto* button = qobject_cast<ui::Button*>(editor->viewTitle()->viewWithTag(tag)))
                return button;
        }
        return nullptr;
    }

    void showKeyboard(bool up)
    {
        if (up)
            editor->editTextView()->becomeFirstResponder();
        else
            editor->editTextView()->resignFirstResponder();
        settle();
        // ASSERT_EQ in a void helper returns only from the helper on failure; the calling test
        // goes on.
        ASSERT_EQ(editor->keyboardShown(), up);
    }

    // Everything takes the pane's width; the button offers the other state.
    void expectLaidOutFor(bool full, const char* step)
    {
        // Tags every failure below with the step it happened in.
        SCOPED_TRACE(step);
        const qreal width = full ? 1024 : 640;
        const qreal paneLeft = full ? 0 : 384;
        EXPECT_EQ(editor->isFullScreen(), full);
        EXPECT_EQ(pane->view()->frame(), QRectF(paneLeft, 20, width, 748));
        const qreal textHeight = editor->keyboardShown() ? 655 - (352 + 44 - 49) - 5 : 655;
        EXPECT_EQ(editor->editTextView()->frame(), QRectF(0, 44, width, textHeight));
        EXPECT_EQ(onScreen(editor->editTextView()).top(), onScreen(pane->navigationBar()).bottom())
            << "the paper starts right under the bar";
        EXPECT_EQ(editor->editTextBg()->frame().left(), -10);
        EXPECT_EQ(editor->editTextBg()->frame().width(), width + 20) << "no blank band beside the text";
        EXPECT_EQ(onScreen(editor->orvaToolBar()), QRectF(paneLeft, 719, width, 49));
        const QList<ui::View*> items = editor->orvaToolBar()->subviews();
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(onScreen(items.last()).right(), paneLeft + width) << "the last item ends at the bar's end";
        EXPECT_EQ(onScreen(editor->viewTitle()).center().x(), paneLeft + width / 2);
        EXPECT_EQ(onScreen(editor->titleLabel()).center().x(), paneLeft + width / 2) << "the file's name in the middle";
        EXPECT_EQ(onScreen(editor->navigationItem()->leftBarButtonItem()->customView()).left(), paneLeft + 8);
        ui::Button* button = fullScreenButton();
        ASSERT_NE(button, nullptr);
        EXPECT_GT(onScreen(button).left(), paneLeft + width * 0.75) << "the title's items keep to the bar's right end";
        EXPECT_EQ(button->tag(), full ? TextEditViewController::backScreenButtonTag
                                      : TextEditViewController::fullScreenButtonTag);
        EXPECT_EQ(button->currentImage(),
                  ui::Image::named(full ? QStringLiteral("icon_backscreen") : QStringLiteral("icon_fullscreen")));
    }

    void tapFullScreen(const char* step)
    {
        showKeyboard(GetParam().keyboardUp);
        const bool before = editor->isFullScreen();
        // The button's place is recorded before the tap so the check below can require it not to
        // move.
        const QRectF pressed = onScreen(fullScreenButton());
        tap(fullScreenButton());
        settle();
        EXPECT_EQ(onScreen(fullScreenButton()), pressed) << step << ": the button stays under the pointer";
        EXPECT_FALSE(editor->keyboardShown()) << "the keyboard goes once the pane has its width";
        // The layout is checked for the flipped state, checked again with the keyboard up, and the
        // keyboard is then put down.
        expectLaidOutFor(!before, step);
        showKeyboard(true);
        expectLaidOutFor(!before, step);
        showKeyboard(false);
    }
};

TEST_P(TabletFullScreen, TheTextTitleAndItemsFollowThePanesWidthBothWays)
{
    // Two taps flip the layout twice, so the editor ends in the state it opened in.
    const bool full = GetParam().fromFullScreenViewer;
    expectLaidOutFor(full, "opened");
    tapFullScreen("first tap");
    tapFullScreen("second tap");
    EXPECT_EQ(editor->isFullScreen(), full);
}

INSTANTIATE_TEST_SUITE_P(Taps, TabletFullScreen,
                         ::testing::Values(FullScreenCase{"BesideTheList", false, false},
                                           FullScreenCase{"BesideTheListKeyboardUp", false, true},
                                           FullScreenCase{"FromAFullScreenViewer", true, false},
                                           FullScreenCase{"FromAFullScreenViewerKeyboardUp", true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TabletEditor, FullScreenPictures)
{
    tap(qobject_cast<ui::Button*>(editor->viewTitle()->viewWithTag(TextEditViewController::fullScreenButtonTag)));
    settle();
    const QImage full = grabPicture(QStringLiteral("editor-tablet-full-screen"));
    tap(qobject_cast<ui::Button*>(editor->viewTitle()->viewWithTag(TextEditViewController::backScreenButtonTag)));
    settle();
    const QImage beside = grabPicture(QStringLiteral("editor-tablet-beside-the-list"));
    ASSERT_FALSE(full.isNull());
    ASSERT_FALSE(beside.isNull());
    // The paper's colour reaches the pane's right edge in full screen, at the middle height.
    const QColor paper = full.pixelColor(200, 400);
    EXPECT_EQ(full.pixelColor(1010, 400), paper);
    // Beside the list, x 200 lies left of the pane, which starts at 384, so it must show something
    // else.
    EXPECT_NE(beside.pixelColor(200, 400), paper) << "beside the list the pane starts at 384";
    EXPECT_EQ(beside.pixelColor(1010, 400), paper);
}

TEST_F(TabletEditor, SaveAsShowsItsDialogOverTheMainScreen)
{
    auto* item = qobject_cast<ORVAToolBarItem*>(editor->orvaToolBar()->viewWithTag(TextEditViewController::saveAsItemTag));
    ASSERT_NE(item, nullptr);
    tap(item->buttonClickable());
    // The dialog appears after 0.2 s of scheduled time.
    ns::Scheduler::advance(0.2);
    QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
    ASSERT_NE(dialog, nullptr);
    ui::View* container = dialog->view()->superview();
    ASSERT_NE(container, nullptr);
    // The dialog's container hangs off the main screen's view and covers all of it, 1024 × 768,
    // not only the pane.
    EXPECT_EQ(container->superview(), mainScreen->view());
    EXPECT_EQ(container->frame(), QRectF(0, 0, 1024, 768));
    EXPECT_EQ(dialog->view()->frame(), QRectF(0, 0, 1024, 768));
    EXPECT_EQ(dialog->fileNameTextField()->text(), QStringLiteral("notes"));
    dialog->fileNameTextField()->setText(QStringLiteral("copy"));
    // OK writes "copy.txt" beside the edited file with the editor's text and removes the dialog.
    tap(dialog->buttonOk());
    QFile file(folder.filePath(QStringLiteral("copy.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("tablet text"));
    EXPECT_EQ(dialog->view()->superview(), nullptr);
    EXPECT_EQ(mainScreen->view()->viewWithTag(QuilmetAlertViews::viewTag), nullptr);
}

// The Export dialog covers the whole main screen; the file goes beside the edited one.
TEST_F(TabletEditor, ExportShowsItsDialogOverTheMainScreen)
{
    // Every item captioned Export is tapped; the loop does not stop at the first.
    for (ORVAToolBarItem* item : editor->orvaToolBar()->findChildren<ORVAToolBarItem*>()) {
        if (item->labelBottomTitle()->text() == CommonFunction::localizationStringWithKey(QStringLiteral("Export")))
            tap(item->buttonClickable());
    }
    settle();
    QuilmetAlertViews* dialog = QuilmetAlertViews::currentOperationDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->view()->superview(), nullptr);
    EXPECT_EQ(dialog->view()->superview()->superview(), mainScreen->view());
    EXPECT_EQ(dialog->view()->frame(), QRectF(0, 0, 1024, 768));
    EXPECT_EQ(dialog->viewForExport2()->superview(), dialog->view());
    grab(QStringLiteral("editor-tablet-export"));
    tap(dialog->buttonExport2JPG());
    // The dialog is gone as soon as JPG is tapped; the export itself finishes after the loading
    // view's fade.
    EXPECT_EQ(mainScreen->view()->viewWithTag(QuilmetAlertViews::viewTag), nullptr);
    ns::Scheduler::advance(ORVALoadingView::fadeSeconds);
    ASSERT_TRUE(ns::MainThread::waitUntil([this] { return !editor->isExporting(); }));
    QImage picture;
    ASSERT_TRUE(picture.load(folder.filePath(QStringLiteral("notes.jpg")), "PNG"));
    // The picture is at most the pane's 640 points plus 8.
    EXPECT_LE(picture.width(), 640 + 8);
    settle();
    grab(QStringLiteral("editor-tablet-export-done"));
}

TEST_F(TabletEditor, CloseEmptiesThePane)
{
    auto* close = editor->navigationItem()->leftBarButtonItem();
    ASSERT_NE(close, nullptr);
    // Closing with the left button empties the pane: no contents controller is left.
    tap(close->customView());
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->currentContentsViewController(), nullptr);
    EXPECT_TRUE(editor->closed());
}

TEST_F(TabletEditor, DoneWritesAndClosesThePane)
{
    editor->editTextView()->becomeFirstResponder();
    // The caret is at the start after opening, so "!" makes "!tablet text".
    QTest::keyClicks(editor->editTextView()->textWidget(), QStringLiteral("!"));
    // Waits until the auto-save write is done, or the editor has gone, before Done.
    ns::MainThread::waitUntil([this] { return !editor || !editor->isAutoSaveWriting(); });
    ns::MainThread::drain();
    editor->editDone(nullptr);
    QFile file(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("!tablet text"));
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->currentContentsViewController(), nullptr);
}

// A file list that writes down what the editor asks of it.
class RecordingEditorList : public TextEditorFileList {
public:
    QPointer<ui::ViewController> list;
    QList<ui::ViewController*> reloads;

    ui::ViewController* currentList() const override { return list; }
    void reloadFolderContents(ui::ViewController* value) override { reloads.append(value); }
    void highlightSpeciaCell(ui::ViewController*, const QString&) override {}
};

// Whether the hand-over gives a file list, and whether that list has a current list to show.
struct GivenListCase {
    const char* name;
    bool givesFileList;
    bool hasCurrentList;
};

class TabletEditorGivenAList : public TabletEditor, public ::testing::WithParamInterface<GivenListCase> {
protected:
    // The recording list handed over; the fixture's own list is what it answers as current.
    std::shared_ptr<RecordingEditorList> given = std::make_shared<RecordingEditorList>();
    ui::ViewController list;

    void SetUp() override
    {
        showMainScreen();
        if (GetParam().hasCurrentList)
            given->list = &list;
        // When no file list is given the hand-over carries nullptr.
        openEditor(false, GetParam().givesFileList ? given : nullptr);
    }
};

TEST_P(TabletEditorGivenAList, DoneReloadsOnlyTheListTheHandOverGave)
{
    // The app-wide current list is set to the main screen, so a reload of it would be caught by
    // the expectation below.
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentListViewController(mainScreen);
    editor->editDone(nullptr);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("notes.txt")))) << "the save does not wait on a list";
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->currentContentsViewController(), nullptr);
    // A reload happens only when a list was given and that list had a current list: only
    // GivenWithAList reloads, and only the fixture's list.
    const bool reloads = GetParam().givesFileList && GetParam().hasCurrentList;
    EXPECT_EQ(given->reloads, reloads ? QList<ui::ViewController*>{&list} : QList<ui::ViewController*>{})
        << "never the app-wide list behind the hand-over's back";
}

INSTANTIATE_TEST_SUITE_P(Lists, TabletEditorGivenAList,
                         ::testing::Values(GivenListCase{"GivenWithAList", true, true},
                                           GivenListCase{"GivenWithNoListShowing", true, false},
                                           GivenListCase{"NoneGiven", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
