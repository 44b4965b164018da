/*
 * Checks FontSetView, the panel whose wheels choose the editor's font, size and colour and whose
 * strip of buttons chooses a background picture. Each wheel repeats its table a fixed number of
 * times and starts in the middle copy at the entry matching the stored user default; a choice is
 * told to the delegate and then stored under editTextFont, editTextSize, editTextColor or
 * editTextTheme. PanelTest builds a panel in a host view and clears those keys afterwards. The
 * later tests open the panel inside the editor on phone and tablet, apply choices at once, and
 * close it through Done, typing or tool-bar actions.
 */
#include "DeviceEditorTestSupport.h"

#include "app/CommonFunction.h"
#include "editor/EditorThemeSetView.h"
#include "editor/FontPickerCell.h"
#include "editor/FontSetDelegate.h"
#include "editor/FontSetView.h"
#include "editor/ThemePickerCell.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

using ns::StringEncoding;

ns::UserDefaults& defaults()
{
    // One shared defaults store, which is why PanelTest removes its four keys after each test.
    return ns::UserDefaults::standardUserDefaults();
}

// The string stored under a key, for comparing with expected choices.
QString stored(const char* key)
{
    return defaults().stringForKey(QString::fromLatin1(key));
}

// What the panel told its delegate, in order.
class RecordingDelegate : public FontSetDelegate {
public:
    // Each call appends one line to heard, so tests can check both what the delegate was told and
    // in what order.
    void didSelect(QObject*, quint64) override { heard.append(QStringLiteral("didSelect")); }
    void didSelectFontName(const QString& name) override { heard.append(QStringLiteral("font ") + name); }
    void didSelectFontSize(const QString& size) override { heard.append(QStringLiteral("size ") + size); }
    void didSelectFontColor(const QColor& color) override { heard.append(QStringLiteral("colour ") + color.name()); }
    void didSelectTheme(const QString& picture) override { heard.append(QStringLiteral("theme ") + picture); }
    QStringList heard;
};

class PanelTest : public ScreenTest {
protected:
    void TearDown() override
    {
        // The panel is destroyed first, then the four stored choices are removed, before the
        // screen itself is torn down.
        panel.reset();
        for (const char* key : {"editTextFont", "editTextSize", "editTextColor", "editTextTheme"})
            defaults().removeObject(QString::fromLatin1(key));
        ScreenTest::TearDown();
    }

    FontSetView* make(int type, const QRectF& frame = QRectF(0, 0, 375, 200), bool fullWidth = false)
    {
        // Each call replaces any earlier panel and host; the host is a 375 by 667 view that holds
        // the panel.
        panel = std::make_unique<FontSetView>(frame, type, fullWidth);
        panel->setDelegate(&delegate);
        host = std::make_unique<ui::View>(QRectF(0, 0, 375, 667));
        host->addSubview(panel.get());
        return panel.get();
    }

    // The row the wheel of the component rests on, as its table's entry.
    int restingIndex(int component) const
    {
        ui::PickerView* picker = panel->pickers().at(component);
        // The number of rows divided by tableRepeats is the table size; the remainder of the
        // selected row gives the entry. With 25 sizes and 16 repeats, row 25 * 8 + 9 = 209 gives
        // 209 % 25 = 9.
        return picker->selectedRow() % (picker->numberOfRows() / FontSetView::tableRepeats);
    }

    QString rowText(int row, int component) const
    {
        // The cell is made only to read its title and is deleted on return; a cell of another kind
        // yields an empty string.
        std::unique_ptr<ui::View> cell(panel->viewForRow(row, component));
        auto* fontCell = qobject_cast<FontPickerCell*>(cell.get());
        return fontCell ? fontCell->titleLabel()->text() : QString();
    }

    RecordingDelegate delegate;
    std::unique_ptr<ui::View> host;
    std::unique_ptr<FontSetView> panel;
};

// A null string leaves that key unset; the three indices are the entries each wheel is expected to
// rest on.
struct StoredCase {
    const char* font;
    const char* size;
    const char* colour;
    int fontIndex;
    int sizeIndex;
    int colourIndex;
};

class StoredValues : public PanelTest, public ::testing::WithParamInterface<StoredCase> {};

// Values the tables do not hold rest on their first entry, a size on "14"; the readers
// still use what is stored.
TEST_P(StoredValues, TheWheelsRestOnTheStoredValues)
{
    const StoredCase& values = GetParam();
    if (values.font)
        defaults().setObject(QString::fromUtf8(values.font), QStringLiteral("editTextFont"));
    if (values.size)
        defaults().setObject(QString::fromUtf8(values.size), QStringLiteral("editTextSize"));
    if (values.colour)
        defaults().setObject(QString::fromUtf8(values.colour), QStringLiteral("editTextColor"));
    make(FontSetView::FontsAndPictures);
    EXPECT_EQ(restingIndex(FontSetView::FontComponent), values.fontIndex);
    EXPECT_EQ(restingIndex(FontSetView::SizeComponent), values.sizeIndex);
    EXPECT_EQ(restingIndex(FontSetView::ColorComponent), values.colourIndex);
    // Every wheel starts in its middle copy: the selected row divided by the table size equals
    // tableRepeats / 2.
    for (int component = 0; component < 3; ++component) {
        const int count = panel->pickers().at(component)->numberOfRows() / FontSetView::tableRepeats;
        EXPECT_EQ(panel->pickers().at(component)->selectedRow() / count, FontSetView::tableRepeats / 2)
            << "the wheel starts in its middle copy";
    }
    if (values.size) {
        // Even when the wheel rests elsewhere, as with "26" resting on entry 9, the row showing
        // "14", the reader returns the stored size.
        EXPECT_EQ(CommonFunction::userEditTextSize(), QString::fromUtf8(values.size).toLongLong());
    }
}

// Nothing stored rests on font 0, size entry 9 and colour 0; unknown values such as "Comic" and
// "26" rest there too.
INSTANTIATE_TEST_SUITE_P(Panel, StoredValues,
                         ::testing::Values(StoredCase{nullptr, nullptr, nullptr, 0, 9, 0},
                                           StoredCase{"IOS System", "30", "purple", 16, 21, 11},
                                           StoredCase{"SimSun", "50", "white", 19, 24, 13},
                                           StoredCase{"Comic", "26", "Red", 0, 9, 0},
                                           StoredCase{"Georgia-Italic", "5", "black", 8, 0, 0}));

TEST_F(PanelTest, TheRowsRepeatTheirTables)
{
    make(FontSetView::FontsAndPictures);
    EXPECT_EQ(panel->numberOfComponentsInPickerView(), 3);
    // 20 fonts, 25 sizes and 14 colours, each repeated 16 times.
    EXPECT_EQ(panel->numberOfRowsInComponent(FontSetView::FontComponent), 20 * 16);
    EXPECT_EQ(panel->numberOfRowsInComponent(FontSetView::SizeComponent), 25 * 16);
    EXPECT_EQ(panel->numberOfRowsInComponent(FontSetView::ColorComponent), 14 * 16);
    // Entry 9 shows "14" in the first, ninth and sixteenth copy alike.
    for (int row : {9, 25 * 8 + 9, 25 * 15 + 9})
        EXPECT_EQ(rowText(row, FontSetView::SizeComponent), QStringLiteral("14")) << row;
    // The very last row is the last size, "50".
    EXPECT_EQ(rowText(25 * 16 - 1, FontSetView::SizeComponent), QStringLiteral("50"));
    // 20 * 3 + 17 is entry 17 of the fourth copy.
    EXPECT_EQ(rowText(20 * 3 + 17, FontSetView::FontComponent), QStringLiteral("Fixedsys"));
    EXPECT_EQ(rowText(18, FontSetView::FontComponent), QStringLiteral("少女体"));
    EXPECT_EQ(rowText(19, FontSetView::FontComponent), QStringLiteral("仿宋体"));
    // 14 * 2 + 12 is entry 12 of the third copy.
    EXPECT_EQ(rowText(14 * 2 + 12, FontSetView::ColorComponent), QStringLiteral("brown"));
}

// Each row shows its entry in its own font (the system font for the system entry) and
// each colour name in its colour.
TEST_F(PanelTest, RowsShowTheirFontsAndColours)
{
    make(FontSetView::FontsAndPictures);
    const QStringList fonts = FontSetView::fontTable();
    for (int index = 0; index < fonts.size(); ++index) {
        std::unique_ptr<ui::View> cell(panel->viewForRow(index, FontSetView::FontComponent));
        const QFont font = qobject_cast<FontPickerCell*>(cell.get())->titleLabel()->font();
        // The system entry is drawn in the system font, every other entry in the font of its own
        // name, all at size 13.
        const QFont wanted = fonts.at(index) == FontSetView::systemFontName
                               ? ui::FontRegistry::systemFont(13)
                               : ui::FontRegistry::fontWithName(fonts.at(index), 13).value();
        EXPECT_EQ(font, wanted) << fonts.at(index).toStdString();
    }
    // Colour entry 8 is drawn in pure red.
    std::unique_ptr<ui::View> red(panel->viewForRow(8, FontSetView::ColorComponent));
    EXPECT_EQ(qobject_cast<FontPickerCell*>(red.get())->titleLabel()->textColor(), QColor::fromRgbF(1, 0, 0));
}

// The delegate hears of the choice before it is stored.
TEST_F(PanelTest, EveryChoiceIsToldAndStoredAtOnce)
{
    make(FontSetView::FontsAndPictures);
    // 20 * 5 + 16 is font entry 16 in the sixth copy, so any copy of an entry chooses it.
    panel->didSelectRow(20 * 5 + 16, FontSetView::FontComponent);
    EXPECT_EQ(stored("editTextFont"), QStringLiteral("IOS System"));
    // 25 * 3 + 21 chooses size entry 21, stored as the string "30".
    panel->didSelectRow(25 * 3 + 21, FontSetView::SizeComponent);
    EXPECT_EQ(defaults().objectForKey(QStringLiteral("editTextSize")), QVariant(QStringLiteral("30")));
    // 14 * 9 + 10 chooses colour entry 10, orange.
    panel->didSelectRow(14 * 9 + 10, FontSetView::ColorComponent);
    EXPECT_EQ(stored("editTextColor"), QStringLiteral("orange"));
    // Buttons carry tags counting up from 140102, one per picture; this one is picture 6.
    panel->didClick_color(qobject_cast<ui::Control*>(panel->themesScrollView()->viewWithTag(140102 + 6)));
    EXPECT_EQ(stored("editTextTheme"), QStringLiteral("textEditTheme-linen.jpg"));
    // A click with no sender neither stores nor tells anything: heard holds exactly four lines.
    panel->didClick_color(nullptr);
    // A colour is told by QColor::name, its #rrggbb form.
    EXPECT_EQ(delegate.heard, (QStringList{QStringLiteral("font IOS System"), QStringLiteral("size 30"),
                                           QStringLiteral("colour #ff8000"),
                                           QStringLiteral("theme textEditTheme-linen.jpg")}));
}

TEST_F(PanelTest, ThePicturePickerAloneStoresThePicture)
{
    defaults().setObject(QStringLiteral("textEditTheme-gray2.jpg"), QStringLiteral("editTextTheme"));
    make(FontSetView::PicturesOnly);
    EXPECT_EQ(panel->numberOfComponentsInPickerView(), 1);
    // With pictures alone, the one wheel takes the panel's whole width of 375.
    EXPECT_EQ(panel->widthForComponent(0), 375);
    EXPECT_EQ(restingIndex(FontSetView::ThemeComponent), 8);
    // 10 * 4 + 5 is picture entry 5 in the fifth copy; its cell is 250 by 40 and shows that
    // picture's thumb_ image.
    std::unique_ptr<ui::View> cell(panel->viewForRow(10 * 4 + 5, FontSetView::ThemeComponent));
    auto* theme = qobject_cast<ThemePickerCell*>(cell.get());
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->frame(), QRectF(0, 0, 250, 40));
    EXPECT_EQ(theme->themeImageView()->image(), ui::Image::named(QStringLiteral("thumb_bg_facebook_PostToWall.jpg")));
    // 10 * 7 + 3 chooses picture entry 3; only the theme is told and stored.
    panel->didSelectRow(10 * 7 + 3, FontSetView::ThemeComponent);
    EXPECT_EQ(stored("editTextTheme"), QStringLiteral("bgShadow"));
    EXPECT_EQ(delegate.heard, QStringList{QStringLiteral("theme bgShadow")});
    defaults().setObject(QStringLiteral("elsewhere.png"), QStringLiteral("editTextTheme"));
    // After an unknown picture is stored, pickerViewLoaded reads the default again and the wheel
    // rests on entry 0.
    panel->pickerViewLoaded();
    EXPECT_EQ(restingIndex(FontSetView::ThemeComponent), 0) << "an unknown picture rests on icon_m_bg";
}

// The rosette's plainer panel: the wheels over three fifths, a red strip of no buttons.
TEST_F(PanelTest, ThePlainerPanelPutsItsWheelsOverAStripWithoutButtons)
{
    for (const int type : {int(FontSetView::FontsOnly), int(FontSetView::PicturesOnly)}) {
        // Built without the fullWidth argument; the wheels take 120 of the 200 points, three
        // fifths, and the red strip the lower 80.
        FontSetView plain(QRectF(0, 0, 300, 200), type);
        EXPECT_EQ(plain.pickers().size(), type == FontSetView::FontsOnly ? 3 : 1);
        EXPECT_EQ(plain.pickers().first()->frame().height(), 120);
        ASSERT_NE(plain.stripView(), nullptr);
        EXPECT_EQ(plain.stripView()->frame(), QRectF(0, 120, 300, 80));
        EXPECT_EQ(plain.stripView()->backgroundColor(), QColor(Qt::red));
        EXPECT_TRUE(plain.findChildren<ui::Button*>().isEmpty());
        // The font names are empty only for the pictures-only panel, the pictures only for the
        // fonts-only one.
        EXPECT_EQ(plain.fontNames().isEmpty(), type == FontSetView::PicturesOnly);
        EXPECT_EQ(plain.themePics().isEmpty(), type == FontSetView::FontsOnly);
    }
}

// Overrides the argument-free didSelect, which the panel's own Done calls.
class DoneDelegate : public RecordingDelegate {
public:
    void didSelect() override { heard.append(QStringLiteral("done")); }
};

TEST_F(PanelTest, ItsOwnDoneTellsTheDelegateAndTakesThePanelAway)
{
    DoneDelegate done;
    ui::View parent(QRectF(0, 0, 375, 667));
    // A raw panel watched through QPointer, which turns null once the panel is deleted.
    QPointer<FontSetView> shown = new FontSetView(QRectF(0, 0, 375, 200), FontSetView::FontsAndPictures, false);
    shown->setDelegate(&done);
    parent.addSubview(shown);
    // Done tells the delegate, removes the panel from its parent and leaves its deletion as a
    // deferred event, which sendPostedEvents then runs.
    shown->didClick(nullptr);
    EXPECT_EQ(done.heard, QStringList{QStringLiteral("done")});
    EXPECT_TRUE(parent.subviews().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

TEST(EditorThemeSetView, HoldsTheViewsItIsGiven)
{
    EditorThemeSetView frame(QRectF(0, 0, 320, 140));
    // A new frame holds no background image view until one is set.
    EXPECT_EQ(frame.backgroundImageView(), nullptr);
    auto* picture = new ui::ImageView;
    auto* strip = new ui::ScrollView;
    auto* title = new ui::View;
    // The views are added as subviews before the setters store the same pointers.
    for (ui::View* view : {static_cast<ui::View*>(picture), static_cast<ui::View*>(strip), title})
        frame.addSubview(view);
    frame.setBackgroundImageView(picture);
    frame.setThemesScrollView(strip);
    frame.setTitleView(title);
    EXPECT_EQ(frame.backgroundImageView(), picture);
    EXPECT_EQ(frame.themesScrollView(), strip);
    EXPECT_EQ(frame.titleView(), title);
}

TEST_F(PanelTest, EveryPictureAndItsThumbnailIsInTheBundle)
{
    // Every picture and its thumb_ counterpart must load from the bundle.
    for (const QString& picture : FontSetView::pictureTable()) {
        EXPECT_FALSE(ui::Image::named(picture).isNull()) << picture.toStdString();
        EXPECT_FALSE(ui::Image::named(QStringLiteral("thumb_") + picture).isNull()) << picture.toStdString();
    }
    EXPECT_FALSE(ui::Image::named(QStringLiteral("ios7_pad_table_bg")).isNull());
}

// The device, the fullWidth flag, the panel width and how many 35-point buttons are expected to
// fit across.
struct StripCase {
    bool tablet;
    bool fullWidth;
    qreal width;
    int across;
};

class PictureStrip : public PanelTest, public ::testing::WithParamInterface<StripCase> {};

// As many buttons fit across as the device says; the rest of the ten scroll in.
TEST_P(PictureStrip, TheButtonsSpreadEvenly)
{
    const StripCase& strip = GetParam();
    if (strip.tablet)
        showWindow(ui::DeviceProfile::tablet());
    make(FontSetView::FontsAndPictures, QRectF(0, 0, strip.width, 200), strip.fullWidth);
    // The strip fills the lower third of the 200-point panel: y = 200 / 6 * 4, about 133.3, height
    // about 66.7.
    EXPECT_EQ(panel->stripView()->frame(), QRectF(0, 200.0 / 6 * 4, strip.width, 200.0 / 6 * 2));
    // The leftover width is shared among across + 1 equal gaps: for 375 and 4 buttons, (375 - 140)
    // / 5 = 47.
    const qreal gap = (strip.width - strip.across * 35) / (strip.across + 1);
    for (int index = 0; index < 10; ++index) {
        auto* button = qobject_cast<ui::Button*>(panel->themesScrollView()->viewWithTag(140102 + index));
        ASSERT_NE(button, nullptr);
        // Button i sits at x = (i + 1) * gap + i * 35 and is centred in the strip's height: (66.7
        // - 35) / 2, about 15.8.
        EXPECT_EQ(button->frame(), QRectF((index + 1) * gap + index * 35, (200.0 / 3 - 35) / 2, 35, 35));
        EXPECT_EQ(button->imageForState(ui::Control::Normal), ui::Image::named(FontSetView::pictureTable().at(index)));
    }
    // Ten buttons and eleven gaps: 11 * 47 + 350 = 867 for the phone, wider than 375, so it
    // scrolls; for 1024 and 14, the gap is 35.6 and 741.6 fits.
    const qreal contentWidth = 11 * gap + 10 * 35;
    EXPECT_DOUBLE_EQ(panel->themesScrollView()->contentSize().width(), contentWidth);
    EXPECT_EQ(contentWidth > strip.width, strip.across < 10) << "the strip scrolls only when the pictures do not fit";
}

INSTANTIATE_TEST_SUITE_P(Panel, PictureStrip,
                         ::testing::Values(StripCase{false, false, 375, 4}, StripCase{true, false, 640, 9},
                                           StripCase{true, true, 1024, 14}));

// The editor's panel, opened, used and closed through its buttons.
class FontPanelOnScreen : public DeviceEditorTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        DeviceEditorTest::SetUp();
        start(GetParam() ? ui::DeviceProfile::tablet() : ui::DeviceProfile::phone());
        // Each test opens two lines of UTF-8 text on a phone or a tablet.
        open(writeFile(QStringLiteral("notes.txt"), QByteArray("Some words to dress.\nAnd a second line.\n")),
             StringEncoding::UTF8);
    }

    FontSetView* shownPanel() const
    {
        // Null when no view with the font panel's tag is in the editor's view.
        return qobject_cast<FontSetView*>(editor->view()->viewWithTag(TextEditViewController::fontPanelTag));
    }

    // The "Done"s a person sees on the editor's navigation bar.
    int shownDones() const
    {
        int shown = 0;
        for (ui::Button* button : editor->navigationController()->navigationBar()->findChildren<ui::Button*>())
            shown += button->isVisible() && button->currentTitle() == QStringLiteral("Done");
        return shown;
    }

    static QString restingColourName(FontSetView* panel)
    {
        ui::PickerView* picker = panel->pickers().at(FontSetView::ColorComponent);
        const qsizetype count = FontSetView::colorTable().size();
        // The selected row modulo the colour table's size gives the resting entry.
        return FontSetView::colorTable().at(picker->selectedRow() % count).colorName();
    }

    // A click one row below the band turns the wheel to the next entry.
    void clickNextRow(int component)
    {
        ui::PickerView* picker = shownPanel()->pickers().at(component);
        // One row height below the wheel's centre, so the click turns the wheel by one entry.
        const QPoint below(int(picker->bounds().center().x()), int(picker->bounds().center().y() + ui::PickerView::rowHeight));
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, below);
        settle();
    }
};

TEST_P(FontPanelOnScreen, TheFontButtonOpensThePanelWhoseChoicesApplyAtOnce)
{
    const int donesBefore = shownDones();
    // A tablet's editor shows its own Done before the panel opens; a phone's shows none.
    EXPECT_EQ(donesBefore, isPhone() ? 0 : 1) << "a tablet's editor has its own Done";
    tapView(titleButton(QStringLiteral("icon_font")));
    FontSetView* panel = shownPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->superview(), editor->view());
    EXPECT_EQ(panel->type(), FontSetView::FontsAndPictures);
    EXPECT_EQ(shownDones(), 1) << "the panel's Done alone";
    const QRectF bar = editor->orvaToolBar()->frame();
    // The 200-point panel sits right above the tool bar and as wide: 375 on a phone, 1024 - 384 =
    // 640 on a tablet.
    EXPECT_EQ(panel->frame(), QRectF(0, bar.top() - 200, bar.width(), 200)) << "on the tool bar, as wide";
    EXPECT_EQ(panel->frame().width(), isPhone() ? 375 : 1024 - 384);
    EXPECT_FALSE(editor->editTextView()->isFirstResponder()) << "the keyboard goes";
    ui::BarButtonItem* done = editor->navigationItem()->rightBarButtonItem();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->title(), QStringLiteral("Done"));
    EXPECT_EQ(done->style(), ui::BarButtonItem::Style::Done);
    settle();
    grab(QString::fromLatin1(isPhone() ? "font-panel-phone" : "font-panel-tablet"));

    tapView(titleButton(QStringLiteral("icon_font")));
    // A second tap on the font button leaves exactly one panel.
    EXPECT_EQ(editor->view()->findChildren<FontSetView*>().size(), 1) << "a second tap shows no second panel";

    clickNextRow(FontSetView::FontComponent);
    // From resting entry 0 the next font is entry 1, applied to the editor at once.
    EXPECT_EQ(stored("editTextFont"), QStringLiteral("ArialHebrew-Bold"));
    EXPECT_EQ(editor->fontName(), QStringLiteral("ArialHebrew-Bold"));
    clickNextRow(FontSetView::SizeComponent);
    // From resting on "14" the next size is "15", and the text view's font takes it together with
    // the chosen name.
    EXPECT_EQ(stored("editTextSize"), QStringLiteral("15"));
    EXPECT_EQ(editor->fontSize(), 15);
    EXPECT_EQ(editor->editTextView()->font(), ui::FontRegistry::fontWithName(QStringLiteral("ArialHebrew-Bold"), 15));
    clickNextRow(FontSetView::ColorComponent);
    EXPECT_EQ(stored("editTextColor"), QStringLiteral("darkGray"));
    // The next colour, darkGray, is entry 1 of the editor's colour list.
    EXPECT_EQ(editor->editTextView()->textColor(), CommonFunction::editTextColours().at(1).second);
    // Picture button 2 sets the background image at once.
    tapView(panel->themesScrollView()->viewWithTag(140102 + 2));
    EXPECT_EQ(stored("editTextTheme"), QStringLiteral("icon_f_settingsbg"));
    EXPECT_EQ(editor->editTextBg()->image(), ui::Image::named(QStringLiteral("icon_f_settingsbg")));
    grab(QString::fromLatin1(isPhone() ? "font-panel-phone-chosen" : "font-panel-tablet-chosen"));

    ui::BarButtonItem* doneItem = editor->navigationItem()->rightBarButtonItem();
    ASSERT_NE(doneItem, nullptr);
    // Done closes the panel, clears the right item and brings back the editor's own Done; the
    // chosen font stays.
    doneItem->trigger();
    ns::MainThread::drain();
    EXPECT_EQ(shownPanel(), nullptr);
    EXPECT_EQ(editor->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(shownDones(), donesBefore) << "the editor's own Done is back";
    EXPECT_EQ(editor->editTextView()->font(), ui::FontRegistry::fontWithName(QStringLiteral("ArialHebrew-Bold"), 15))
        << "the choices stay";
}

// The wheel resting on "white" shows the name in white on something dark enough to read
// it: the band of the colour column holds both white and dark pixels.
TEST_P(FontPanelOnScreen, WhiteIsReadableOnThePanel)
{
    // White is stored before the panel opens, so the colour wheel rests on it.
    defaults().setObject(QStringLiteral("white"), QStringLiteral("editTextColor"));
    tapView(titleButton(QStringLiteral("icon_font")));
    FontSetView* panel = shownPanel();
    ASSERT_NE(panel, nullptr);
    settle();
    ASSERT_EQ(restingColourName(panel), QStringLiteral("white"));
    ui::PickerView* colours = panel->pickers().at(FontSetView::ColorComponent);
    // The colour column's rectangle in window coordinates, as the grabbed picture is.
    const QRectF column = colours->convertRectToView(colours->bounds(), nullptr);
    // The band is one row high about the column's centre, where the resting entry is drawn.
    const QRectF band(column.left(), column.center().y() - ui::PickerView::rowHeight / 2, column.width(),
                      ui::PickerView::rowHeight);
    const QImage picture = grabPicture(QString::fromLatin1(isPhone() ? "font-panel-white-phone" : "font-panel-white-tablet"));
    int white = 0;
    int dark = 0;
    for (int y = int(band.top()); y < int(band.bottom()); ++y) {
        for (int x = int(band.left()); x < int(band.right()); ++x) {
            const int lightness = picture.pixelColor(x, y).lightness();
            // Lightness above 245 counts as white, below 120 as dark; the expectations below want
            // more than 20 white and 200 dark pixels.
            white += lightness > 245;
            dark += lightness < 120;
        }
    }
    EXPECT_GT(white, 20) << "the name is drawn";
    EXPECT_GT(dark, 200) << "behind it lies something dark";
}

TEST_P(FontPanelOnScreen, TheSystemFontChosenIsStoredByItsName)
{
    defaults().setObject(QStringLiteral("22"), QStringLiteral("editTextSize"));
    // The stored size of 22 is read before the panel opens directly through showFontPage.
    editor->refreshEditTextStatus();
    editor->showFontPage();
    // 20 * 8 + 16 is the system entry in the ninth copy: stored by its name, with the system font
    // at 22 applied.
    shownPanel()->didSelectRow(20 * 8 + 16, FontSetView::FontComponent);
    EXPECT_EQ(stored("editTextFont"), QStringLiteral("IOS System"));
    EXPECT_EQ(editor->editTextView()->font(), ui::FontRegistry::systemFont(22));
}

// Editing and every tool-bar action close the panel.
TEST_P(FontPanelOnScreen, TypingOrAToolBarActionClosesThePanel)
{
    editor->showFontPage();
    ASSERT_NE(shownPanel(), nullptr);
    // Focusing the text view closes the panel once queued main-thread work has run.
    editor->editTextView()->becomeFirstResponder();
    ns::MainThread::drain();
    EXPECT_EQ(shownPanel(), nullptr);
    editor->showFontPage();
    ASSERT_NE(shownPanel(), nullptr);
    // A tool-bar action such as Save closes a panel opened again.
    tapToolBarItem(TextEditViewController::saveItemTag);
    ns::MainThread::drain();
    EXPECT_EQ(shownPanel(), nullptr);
}

// On a tablet the panel moves to the middle of the text view when the pane goes full screen.
TEST_P(FontPanelOnScreen, AFullScreenChangeMovesThePanelToTheTextViewsCentre)
{
    // Phones have no full screen, so the test is skipped there.
    if (isPhone())
        GTEST_SKIP() << "a phone has no full screen";
    editor->showFontPage();
    const QRectF before = shownPanel()->frame();
    tapView(titleButton(QStringLiteral("icon_fullscreen")));
    settle();
    ASSERT_TRUE(editor->isFullScreen());
    EXPECT_EQ(shownPanel()->frame().size(), before.size());
    // The panel keeps its size and moves its centre to the text view's centre, and the vertical
    // position changes too.
    EXPECT_EQ(shownPanel()->center(), editor->editTextView()->frame().center());
    EXPECT_NE(shownPanel()->center().y(), before.center().y()) << "not only sideways";
}

// The test names end in Tablet or Phone by the parameter.
INSTANTIATE_TEST_SUITE_P(Editor, FontPanelOnScreen, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tablet" : "Phone"; });

} // namespace
