#pragma once

#include "editor/ColorPick.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QStringList>

class FontSetDelegate;

namespace ui {
class Control;
} // namespace ui

// The font and appearance panel: wheels of fonts, sizes and colours above a strip of
// background-picture buttons (or a wheel of pictures alone). Every choice is stored in
// the preferences at once and told to the delegate, which applies it; there is nothing
// to confirm or cancel, and whoever shows the panel removes it. The wheels seem endless:
// each lists its table sixteen times and starts in the middle, at the stored value.
// Main thread only.
class FontSetView : public ui::View, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
    Q_OBJECT
public:
    enum Type {
        FontsOnly = 1,        // font, size and colour wheels
        PicturesOnly = 2,     // a wheel of pictures
        FontsAndPictures = 3, // the wheels over the picture strip: the editor's panel
    };
    enum Component { FontComponent = 0, SizeComponent = 1, ColorComponent = 2, ThemeComponent = 0 };

    static constexpr qint64 firstPictureButtonTag = 140102;
    static constexpr qreal pictureButtonSide = 35;
    static constexpr int tableRepeats = 16;
    static constexpr qreal rowFontSize = 13;
    static inline const QString systemFontName = QStringLiteral("IOS System");

    FontSetView(const QRectF& frame, int type, bool isFullScreen4iPad);
    // The plainer panel of the rosette's items: the wheels over the top three fifths, a
    // red strip without buttons over the rest.
    FontSetView(const QRectF& frame, int type);

    // The tables, in the panel's order.
    static const QStringList& fontTable();
    static const QStringList& sizeTable();
    static QList<ColorPick> colorTable();
    static const QStringList& pictureTable();
    // What a font row shows for an entry.
    static QString shownFontName(const QString& entry);
    // The font an entry stands for, at that size; "IOS System" is the system font, and
    // a name the platform does not know falls back to it too.
    static QFont fontForName(const QString& name, qreal size);

    // Where a stored value stands in a table; a value not in it gives 0 (sizes: 9, "14").
    static int indexFont(const QString& name, const QStringList& fonts);
    static int indexSize(const QString& size, const QStringList& sizes);
    static int indexColorPick(const QString& name, const QList<ColorPick>& colors);
    static int indexTheme(const QString& picture, const QStringList& pictures);

    int type() const { return type_; }
    bool isFullScreen4iPad() const { return isFullScreen4iPad_; }
    QStringList fontNames() const { return fontNames_; }
    QStringList fontsizes() const { return fontsizes_; }
    QList<ColorPick> fontColors() const { return fontColors_; }
    QStringList themePics() const { return themePics_; }
    FontSetDelegate* delegate() const { return delegate_; }
    void setDelegate(FontSetDelegate* delegate) { delegate_ = delegate; }  // not owned

    // One wheel a component, left to right, and the strip of picture buttons.
    QList<ui::PickerView*> pickers() const;
    ui::View* stripView() const { return stripView_; }
    ui::ScrollView* themesScrollView() const { return themesScrollView_; }

    int numberOfComponentsInPickerView() const;
    int numberOfRowsInComponent(int component) const;
    qreal widthForComponent(int component) const;
    ui::View* viewForRow(int row, int component) const;
    void didSelectRow(int row, int component);
    // The stored values come to rest in each wheel's middle band.
    void pickerViewLoaded();
    // The action of the picture buttons.
    void didClick_color(ui::Control* sender);
    // Tells the delegate the panel is done and takes the panel away.
    void didClick(ui::Control* sender);

    // The wheels' data source and delegate.
    int numberOfRows(ui::PickerView& picker) override;
    ui::View* viewForRow(ui::PickerView& picker, int row) override;
    void didSelectRow(ui::PickerView& picker, int row) override;

protected:
    void didMoveToSuperview() override;

private:
    bool showsFonts() const { return type_ == FontsOnly || type_ == FontsAndPictures; }
    void setTables();
    int countOfComponent(int component) const;
    int componentOf(ui::PickerView& picker) const;
    void addPickers(qreal height);
    void addPictureStrip(const QRectF& frame);
    int picturesAcross() const;
    void selectTheme(const QString& picture);

    int type_;
    bool isFullScreen4iPad_;
    QStringList fontNames_;
    QStringList fontsizes_;
    QList<ColorPick> fontColors_;
    QStringList themePics_;
    FontSetDelegate* delegate_ = nullptr;
    QList<QPointer<ui::PickerView>> pickers_;
    QPointer<ui::View> stripView_;
    QPointer<ui::ScrollView> themesScrollView_;
};
