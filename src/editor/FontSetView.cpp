/*
 * Holds the panel's tables and preference keys, builds its wheels and picture strip, and serves as
 * each wheel's data source and delegate. The constructor fills the tables by type, then makes one
 * wheel per component and the strip. Wheel callbacks find their component by position in pickers_
 * and run through the component methods. A selection maps its row back into its table, goes to the
 * delegate, and is stored. pickerViewLoaded restores the stored values when the panel joins a
 * superview.
 */
#include "editor/FontSetView.h"

#include "app/CommonFunction.h"
#include "editor/FontPickerCell.h"
#include "editor/FontSetDelegate.h"
#include "editor/ThemePickerCell.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"

namespace {

// These keys are read in pickerViewLoaded and written by each selection, all in the standard user
// defaults.
const QString fontKey = QStringLiteral("editTextFont");
const QString sizeKey = QStringLiteral("editTextSize");
const QString colorKey = QStringLiteral("editTextColor");
const QString themeKey = QStringLiteral("editTextTheme");
// Index 9 of the size table is "14", the size a missing or unknown stored size comes back to.
constexpr int defaultSizeIndex = 9;

const QRectF fontRowFrame(-6, 0, 132, 45);
const QRectF sizeRowFrame(15, 0, 40, 45);
const QRectF colorRowFrame(9, 0, 80, 45);
// Compared with QColor::lightnessF, which runs from 0 to 1.
constexpr double lightColourLimit = 0.8;
constexpr qreal colourChipInset = 8;
const QColor colourChipGrey(96, 96, 96);

ns::UserDefaults& defaults()
{
    return ns::UserDefaults::standardUserDefaults();
}

void store(const QString& value, const QString& key)
{
    defaults().setObject(value, key);
}

// An exact, case-sensitive match; a value not in the table, an empty one included, gives the
// missing index.
int indexIn(const QStringList& table, const QString& value, int missing)
{
    const qsizetype index = table.indexOf(value);
    return index < 0 ? missing : int(index);
}

} // namespace

const QStringList& FontSetView::fontTable()
{
    // The order here is the wheel's order. Choices are stored by entry, not by position, so
    // reordering keeps stored choices.
    static const QStringList fonts{
        QStringLiteral("ArialHebrew"),
        QStringLiteral("ArialHebrew-Bold"),
        QStringLiteral("Baskerville"),
        QStringLiteral("Baskerville-BoldItalic"),
        QStringLiteral("Baskerville-Italic"),
        QStringLiteral("Baskerville-Bold"),
        QStringLiteral("Georgia"),
        QStringLiteral("Georgia-Bold"),
        QStringLiteral("Georgia-Italic"),
        QStringLiteral("Georgia-BoldItalic"),
        QStringLiteral("Helvetica"),
        QStringLiteral("Helvetica-Bold"),
        QStringLiteral("TimesNewRomanPSMT"),
        QStringLiteral("TimesNewRomanPS-BoldMT"),
        QStringLiteral("TimesNewRomanPS-ItalicMT"),
        QStringLiteral("TimesNewRomanPS-BoldItalicMT"),
        systemFontName,
        QStringLiteral("Fixedsys Excelsior 3.01"),
        QStringLiteral("DFPShaoNvW5-GB"),
        QStringLiteral("SimSun"),
    };
    return fonts;
}

QString FontSetView::shownFontName(const QString& entry)
{
    if (entry == QLatin1String("Fixedsys Excelsior 3.01"))
        return QStringLiteral("Fixedsys");
    if (entry == QLatin1String("DFPShaoNvW5-GB"))
        return QStringLiteral("少女体");
    if (entry == QLatin1String("SimSun"))
        return QStringLiteral("仿宋体");
    return entry;
}

const QStringList& FontSetView::sizeTable()
{
    // Sizes 5 to 25, then 30, 35, 40 and 50: 25 entries in all.
    static const QStringList sizes = [] {
        QStringList table;
        for (int size = 5; size <= 25; ++size)
            table.append(QString::number(size));
        for (int size : {30, 35, 40, 50})
            table.append(QString::number(size));
        return table;
    }();
    return sizes;
}

QList<ColorPick> FontSetView::colorTable()
{
    QList<ColorPick> colors;
    // Made afresh on each call, in the order the common colour list gives its name and colour
    // pairs.
    for (const auto& [name, color] : CommonFunction::editTextColours())
        colors.append(ColorPick::shareColorPick(color, name));
    return colors;
}

const QStringList& FontSetView::pictureTable()
{
    // Each name is used as an image name for a picture button, and with a "thumb_" prefix for a
    // picture wheel row.
    static const QStringList pictures{
        QStringLiteral("icon_m_bg"),
        QStringLiteral("icon_u_upgradeTextBg"),
        QStringLiteral("icon_f_settingsbg"),
        QStringLiteral("bgShadow"),
        QStringLiteral("icon_f_bg2"),
        QStringLiteral("bg_facebook_PostToWall.jpg"),
        QStringLiteral("textEditTheme-linen.jpg"),
        QStringLiteral("textEditTheme-gray1.jpg"),
        QStringLiteral("textEditTheme-gray2.jpg"),
        QStringLiteral("textEditTheme-gray3.jpg"),
    };
    return pictures;
}

QFont FontSetView::fontForName(const QString& name, qreal size)
{
    if (name == systemFontName)
        return ui::FontRegistry::systemFont(size);
    return ui::FontRegistry::fontWithName(name, size).value_or(ui::FontRegistry::systemFont(size));
}

int FontSetView::indexFont(const QString& name, const QStringList& fonts)
{
    return indexIn(fonts, name, 0);
}

int FontSetView::indexSize(const QString& size, const QStringList& sizes)
{
    return indexIn(sizes, size, defaultSizeIndex);
}

int FontSetView::indexColorPick(const QString& name, const QList<ColorPick>& colors)
{
    for (qsizetype index = 0; index < colors.size(); ++index) {
        if (colors.at(index).colorName() == name)
            return int(index);
    }
    return 0;
}

int FontSetView::indexTheme(const QString& picture, const QStringList& pictures)
{
    return indexIn(pictures, picture, 0);
}

// The wheels take the top four sixths of the frame and the strip the bottom two. setTables must
// run before addPictureStrip, which builds its buttons from themePics_.
FontSetView::FontSetView(const QRectF& frame, int type, bool isFullScreen4iPad)
    : View(frame), type_(type), isFullScreen4iPad_(isFullScreen4iPad)
{
    setTables();
    const qreal width = frame.width();
    const qreal height = frame.height();
    auto* background = new ui::ImageView(QRectF(0, 0, width, height));
    background->setImage(ui::Image::named(QStringLiteral("ios7_pad_table_bg")));
    addSubview(background);
    addPickers(height / 6 * 4);
    addPictureStrip(QRectF(0, height / 6 * 4, width, height / 6 * 2));
}

// No background picture and no scroll view here, so themesScrollView() stays null.
FontSetView::FontSetView(const QRectF& frame, int type) : View(frame), type_(type), isFullScreen4iPad_(false)
{
    setTables();
    const qreal height = frame.height();
    addPickers(height / 5 * 3);
    auto* strip = new ui::View(QRectF(0, height / 5 * 3, frame.width(), height / 5 * 2));
    strip->setBackgroundColor(Qt::red);
    addSubview(strip);
    stripView_ = strip;
}

void FontSetView::setTables()
{
    // Types 1 and 3 fill the font, size and colour tables, and every type but 1 fills the
    // pictures. Any other number therefore acts as a picture wheel.
    if (showsFonts()) {
        fontNames_ = fontTable();
        fontsizes_ = sizeTable();
        fontColors_ = colorTable();
    }
    if (type_ != FontsOnly)
        themePics_ = pictureTable();
}

void FontSetView::didClick(ui::Control*)
{
    if (delegate_)
        delegate_->didSelect();
    removeFromSuperview();
    // Deleted later rather than now, so the panel outlives the control action still running on it.
    deleteLater();
}

void FontSetView::addPickers(qreal height)
{
    qreal x = 0;
    // The wheels sit side by side, each starting where the last ended. pickers_ is appended in
    // component order, which componentOf depends on.
    for (int component = 0; component < numberOfComponentsInPickerView(); ++component) {
        const qreal width = widthForComponent(component);
        auto* picker = new ui::PickerView(QRectF(x, 0, width, height));
        picker->setBackgroundColor(Qt::transparent);
        pickers_.append(picker);
        picker->setDelegate(this);
        picker->setDataSource(this);
        addSubview(picker);
        x += width;
    }
}

int FontSetView::picturesAcross() const
{
    if (ui::DeviceProfile::current().isPhone())
        return 4;
    return isFullScreen4iPad_ ? 14 : 9;
}

void FontSetView::addPictureStrip(const QRectF& frame)
{
    auto* strip = new ui::View(frame);
    strip->setBackgroundColor(Qt::gray);
    addSubview(strip);
    stripView_ = strip;
    auto* scroll = new ui::ScrollView(QRectF(0, 0, frame.width(), frame.height()));
    scroll->setBackgroundColor(Qt::transparent);
    strip->addSubview(scroll);
    themesScrollView_ = scroll;
    // Strip and scroll view exist for every type, but only the editor's panel gets buttons.
    if (type_ != FontsAndPictures)
        return;
    const int across = picturesAcross();
    // The gaps share out the width left by one row of buttons. On a phone 320 wide, four 35-point
    // buttons leave 180, so each gap is 36. Ten pictures then need 11 × 36 + 10 × 35 = 746 points
    // and scroll.
    const qreal gap = (frame.width() - across * pictureButtonSide) / (across + 1);
    const qreal top = (frame.height() - pictureButtonSide) / 2;
    for (qsizetype index = 0; index < themePics_.size(); ++index) {
        auto* button = new ui::Button(
            QRectF((index + 1) * gap + index * pictureButtonSide, top, pictureButtonSide, pictureButtonSide));
        button->setImage(ui::Image::named(themePics_.at(index)));
        button->setTitle(QString());
        // The tag offset lets didClick_color turn the button back into its picture index.
        button->setTag(firstPictureButtonTag + index);
        button->addTarget(this, [this](ui::Control* sender) { didClick_color(sender); }, ui::Control::TouchUpInside);
        scroll->addSubview(button);
    }
    const qsizetype count = themePics_.size();
    scroll->setContentSize(QSizeF((count + 1) * gap + count * pictureButtonSide, pictureButtonSide));
}

QList<ui::PickerView*> FontSetView::pickers() const
{
    QList<ui::PickerView*> wheels;
    // A wheel already destroyed comes back as a null entry.
    for (const QPointer<ui::PickerView>& picker : pickers_)
        wheels.append(picker);
    return wheels;
}

int FontSetView::numberOfComponentsInPickerView() const
{
    return showsFonts() ? 3 : 1;
}

int FontSetView::countOfComponent(int component) const
{
    // A picture panel has one wheel, so the component is not looked at.
    if (!showsFonts())
        return int(themePics_.size());
    switch (component) {
    case FontComponent:
        return int(fontNames_.size());
    case SizeComponent:
        return int(fontsizes_.size());
    default:
        return int(fontColors_.size());
    }
}

int FontSetView::numberOfRowsInComponent(int component) const
{
    return countOfComponent(component) * tableRepeats;
}

qreal FontSetView::widthForComponent(int component) const
{
    // With a width of 600, FontsOnly gives the font 400 and size and colour 100 each.
    // FontsAndPictures gives 300, 100 and 200. A picture wheel takes the whole width.
    const qreal width = frame().width();
    const qreal sixth = width / 6;
    if (type_ == FontsOnly)
        return component == FontComponent ? width - 2 * sixth : sixth;
    if (type_ == FontsAndPictures) {
        if (component == FontComponent)
            return width - 3 * sixth;
        return component == SizeComponent ? sixth : 2 * sixth;
    }
    return width;
}

ui::View* FontSetView::viewForRow(int row, int component) const
{
    const int count = countOfComponent(component);
    // An empty table gives no row view, which also keeps the modulo below from dividing by zero.
    if (count == 0)
        return nullptr;
    // Every one of the sixteen repeats maps to the same entries: row 30 of the 25 sizes is index
    // 5, "10".
    const int index = row % count;
    if (!showsFonts()) {
        ThemePickerCell* cell = ThemePickerCell::sharedThemePikerCell();
        cell->themeImageView()->setImage(ui::Image::named(QStringLiteral("thumb_") + themePics_.at(index)));
        return cell;
    }
    if (component == FontComponent) {
        FontPickerCell* cell = FontPickerCell::shareFontPickerCellWithFrame(fontRowFrame);
        const QString entry = fontNames_.at(index);
        cell->titleLabel()->setText(shownFontName(entry));
        // Each font row is drawn in the font it names, at size 13.
        cell->titleLabel()->setFont(fontForName(entry, rowFontSize));
        return cell;
    }
    if (component == SizeComponent) {
        FontPickerCell* cell = FontPickerCell::shareFontPickerCellWithFrame(sizeRowFrame);
        cell->titleLabel()->setText(fontsizes_.at(index));
        return cell;
    }
    FontPickerCell* cell = FontPickerCell::shareFontPickerCellWithFrame(colorRowFrame);
    const ColorPick& color = fontColors_.at(index);
    cell->titleLabel()->setText(color.colorName());
    cell->titleLabel()->setTextColor(color.color());
    // The chip insets the label by 8 on every side, gives it a grey background and rounds its
    // corners.
    if (color.color().lightnessF() > lightColourLimit) {
        // A colour as light as the panel gets a dark chip behind its name to be read.
        cell->titleLabel()->setFrame(cell->bounds().adjusted(colourChipInset, colourChipInset, -colourChipInset,
                                                             -colourChipInset));
        cell->titleLabel()->setBackgroundColor(colourChipGrey);
        cell->titleLabel()->setCornerRadius(colourChipInset);
    }
    return cell;
}

// The delegate hears first, then the choice is stored.
void FontSetView::didSelectRow(int row, int component)
{
    const int count = countOfComponent(component);
    // An empty table ignores the selection, which also guards the modulo against zero.
    if (count == 0)
        return;
    const int index = row % count;
    if (!showsFonts()) {
        // A picture wheel goes the same way as a picture button: delegate first, then the theme
        // key.
        selectTheme(themePics_.at(index));
    } else if (component == FontComponent) {
        if (delegate_)
            delegate_->didSelectFontName(fontNames_.at(index));
        // The table entry is stored, not the name the row shows, so indexFont can find it again.
        store(fontNames_.at(index), fontKey);
    } else if (component == SizeComponent) {
        if (delegate_)
            delegate_->didSelectFontSize(fontsizes_.at(index));
        store(fontsizes_.at(index), sizeKey);
    } else {
        if (delegate_)
            delegate_->didSelectFontColor(fontColors_.at(index).color());
        // Colours are stored by name, which indexColorPick matches when restoring.
        store(fontColors_.at(index).colorName(), colorKey);
    }
}

void FontSetView::selectTheme(const QString& picture)
{
    if (delegate_)
        delegate_->didSelectTheme(picture);
    store(picture, themeKey);
}

void FontSetView::didMoveToSuperview()
{
    View::didMoveToSuperview();
    // Restored on every move into a superview; a removal, with no superview, restores nothing.
    if (superview())
        pickerViewLoaded();
}

void FontSetView::pickerViewLoaded()
{
    const auto rest = [this](int component, int index) {
        // QList::value gives a null pointer for a component with no wheel or a destroyed one, so
        // that wheel is skipped.
        if (ui::PickerView* picker = pickers_.value(component))
            picker->selectRow(countOfComponent(component) * (tableRepeats / 2) + index, false);
    };
    if (!showsFonts()) {
        // ThemeComponent is 0, the only wheel of a picture panel.
        rest(ThemeComponent, indexTheme(defaults().stringForKey(themeKey), themePics_));
        return;
    }
    rest(FontComponent, indexFont(defaults().stringForKey(fontKey), fontNames_));
    rest(SizeComponent, indexSize(defaults().stringForKey(sizeKey), fontsizes_));
    rest(ColorComponent, indexColorPick(defaults().stringForKey(colorKey), fontColors_));
}

void FontSetView::didClick_color(ui::Control* sender)
{
    auto* button = qobject_cast<ui::Button*>(sender);
    if (!button)
        return;
    const qint64 index = button->tag() - firstPictureButtonTag;
    // A tag outside the picture range, from any other control, is ignored.
    if (index >= 0 && index < themePics_.size())
        selectTheme(themePics_.at(index));
}

int FontSetView::componentOf(ui::PickerView& picker) const
{
    // A linear search by wheel position. A wheel not of this panel gives -1, which the callers
    // turn into no rows, no view or no selection.
    for (qsizetype component = 0; component < pickers_.size(); ++component) {
        if (pickers_.at(component) == &picker)
            return int(component);
    }
    return -1;
}

int FontSetView::numberOfRows(ui::PickerView& picker)
{
    const int component = componentOf(picker);
    return component < 0 ? 0 : numberOfRowsInComponent(component);
}

ui::View* FontSetView::viewForRow(ui::PickerView& picker, int row)
{
    const int component = componentOf(picker);
    return component < 0 ? nullptr : viewForRow(row, component);
}

void FontSetView::didSelectRow(ui::PickerView& picker, int row)
{
    const int component = componentOf(picker);
    if (component >= 0)
        didSelectRow(row, component);
}
