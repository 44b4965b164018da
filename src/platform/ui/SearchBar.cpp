/*
 * Builds a search bar from a rounded white background view, which holds a magnifier image and a
 * text field, plus a Cancel button to its right that shows only on request. The bar is the field's
 * delegate and passes begin/end editing, the return key and Cancel on to its own delegate. Each
 * typed change is compared with the last accepted text, so the delegate is asked about the one
 * replaced range, and a refusal puts the old text back. layoutSubviews places every subview from
 * the bounds and the cancel-button flag; the constructor calls it once and setShowsCancelButton
 * calls it again, possibly inside an animation.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TextField.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {

constexpr qreal barPadding = 8;
constexpr qreal fieldHeight = 28;
constexpr qreal fieldCornerRadius = 7;
constexpr qreal magnifierSide = 14;
constexpr qreal magnifierLeft = 8;
constexpr qreal textLeft = 28;
constexpr double cancelAnimationDuration = 0.25;

// Drawn once into a 14-point transparent picture and kept in a function-local static, so every bar
// shares one image; the ring (1 to 10) and the handle (9,9 to 13,13) both stay inside the 14-point
// side.
Image magnifierImage()
{
    static const Image image = [] {
        const int side = int(magnifierSide);
        QImage picture(QSize(side, side), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(142, 142, 147), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawEllipse(QRectF(1, 1, 9, 9));
        painter.drawLine(QPointF(9, 9), QPointF(13, 13));
        return Image(picture);
    }();
    return image;
}

// The part of the old text that the new one replaces: what lies between their common
// start and their common end.
struct Change {
    int location;
    int length;
    QString replacement;
};

// Example: "cart" to "cost" gives start 1 (the shared "c"), then end 1 (the shared "t"), so
// location 1, length 4-1-1 = 2 and replacement "os". The end loop stops at shorter - start, so the
// common start and end never overlap: "aa" to "aaa" gives start 2, end 0, an insertion of "a" at 2
// with length 0.
Change changeBetween(const QString& before, const QString& after)
{
    const int shorter = int(qMin(before.size(), after.size()));
    int start = 0;
    while (start < shorter && before.at(start) == after.at(start))
        ++start;
    int end = 0;
    while (end < shorter - start && before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end))
        ++end;
    return {start, int(before.size()) - start - end, after.mid(start, after.size() - start - end)};
}

} // namespace

SearchBar::SearchBar(const QRectF& frame)
    : View(frame), fieldBackground_(new View), magnifier_(new ImageView(magnifierImage())), field_(new TextField),
      cancelButton_(new Button(QRectF(), Button::Type::System))
{
    setBackgroundColor(barColor);
    fieldBackground_->setBackgroundColor(Qt::white);
    fieldBackground_->setCornerRadius(fieldCornerRadius);
    addSubview(fieldBackground_);
    fieldBackground_->addSubview(magnifier_);
    fieldBackground_->addSubview(field_);
    field_->setFont(FontRegistry::systemFont(15));
    field_->setClearButtonMode(TextField::ClearButtonMode::WhileEditing);
    // The destructor sets this back to null, so the field does not call back into a bar that is
    // being destroyed.
    field_->setDelegate(this);
    // Only a click (or becomeFirstResponder) gives the field the keyboard, not the window's first focus.
    field_->lineEdit()->setFocusPolicy(Qt::ClickFocus);

    cancelButton_->setTitle(QStringLiteral("Cancel"));
    cancelButton_->titleLabel()->setFont(FontRegistry::systemFont(17));
    cancelButton_->setHidden(true);
    // Only reports the click: the button neither hides itself nor clears the text; the delegate
    // decides what Cancel does.
    cancelButton_->addTarget(
        this, [this](Control*) {
            if (delegate_)
                delegate_->searchBarCancelButtonClicked(*this);
        },
        Control::TouchUpInside);
    addSubview(cancelButton_);
    // Runs after the cancel title and font are set, because layout measures the cancel width from
    // them.
    layoutSubviews();
}

SearchBar::~SearchBar()
{
    field_->setDelegate(nullptr);
}

QString SearchBar::text() const
{
    return field_->text();
}

void SearchBar::setText(const QString& text)
{
    field_->setText(text);
    // Taken from the field after setting it, so the next textFieldDidChange compares against this
    // and a text set from code is never reported as a change.
    lastText_ = field_->text();
}

QString SearchBar::placeholder() const
{
    return field_->placeholder();
}

void SearchBar::setPlaceholder(const QString& placeholder)
{
    field_->setPlaceholder(placeholder);
}

void SearchBar::setShowsCancelButton(bool shows, bool animated)
{
    // An unchanged value returns early, with no relayout and no animation.
    if (shows == showsCancelButton_)
        return;
    showsCancelButton_ = shows;
    if (!animated) {
        layoutSubviews();
        return;
    }
    // Inside the animation block the frames move over 0.25 s, but the cancel button's hidden flag
    // changes at once.
    View::animate(cancelAnimationDuration, [this] { layoutSubviews(); });
}

QSizeF SearchBar::sizeThatFits(const QSizeF& size) const
{
    // A zero or negative width falls back to the screen's width; the height is always
    // defaultHeight.
    const qreal width = size.width() > 0 ? size.width() : DeviceProfile::current().bounds().width();
    return QSizeF(width, defaultHeight);
}

bool SearchBar::becomeFirstResponder()
{
    return field_->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder()
{
    return field_->resignFirstResponder();
}

bool SearchBar::isFirstResponder() const
{
    return field_->isFirstResponder();
}

// Example: bounds 320 by 44 with a 52-point Cancel gives fieldRight = 320 - 8 - 60 = 252, so the
// field background is at x 8, y 8 and 244 wide, and Cancel is at x 260, 52 wide and the full
// height. Without Cancel, fieldRight is 312. qMax keeps widths at zero or more on very narrow
// bars.
void SearchBar::layoutSubviews()
{
    const QRectF area = bounds();
    const qreal cancelWidth =
        std::ceil(QFontMetricsF(cancelButton_->titleLabel()->font()).horizontalAdvance(cancelButton_->currentTitle()));
    const qreal fieldRight = area.width() - barPadding - (showsCancelButton_ ? cancelWidth + barPadding : 0);
    const qreal top = (area.height() - fieldHeight) / 2;
    fieldBackground_->setFrame(QRectF(barPadding, top, qMax<qreal>(0, fieldRight - barPadding), fieldHeight));
    magnifier_->setFrame(QRectF(magnifierLeft, (fieldHeight - magnifierSide) / 2, magnifierSide, magnifierSide));
    // Starts after the magnifier (x 28) and keeps a 4-point right margin inside the background:
    // 244 - 28 - 4 = 212 in the example above.
    field_->setFrame(QRectF(textLeft, 0, qMax<qreal>(0, fieldBackground_->frame().width() - textLeft - 4), fieldHeight));
    cancelButton_->setHidden(!showsCancelButton_);
    // The frame is set even while the button is hidden, so an animated show slides it in from
    // where it sits.
    cancelButton_->setFrame(QRectF(fieldRight + barPadding, 0, cancelWidth, area.height()));
}

bool SearchBar::textFieldShouldBeginEditing(TextField&)
{
    return !delegate_ || delegate_->searchBarShouldBeginEditing(*this);
}

void SearchBar::textFieldDidBeginEditing(TextField&)
{
    if (delegate_)
        delegate_->searchBarTextDidBeginEditing(*this);
}

bool SearchBar::textFieldShouldEndEditing(TextField&)
{
    return !delegate_ || delegate_->searchBarShouldEndEditing(*this);
}

void SearchBar::textFieldDidEndEditing(TextField&)
{
    if (delegate_)
        delegate_->searchBarTextDidEndEditing(*this);
}

// A refused edit restores lastText_. If that setText fires this callback again, the equal-text
// check ends it, so the delegate is not asked twice.
void SearchBar::textFieldDidChange(TextField&)
{
    const QString now = field_->text();
    if (now == lastText_)
        return;
    const Change change = changeBetween(lastText_, now);
    if (delegate_ && !delegate_->shouldChangeTextInRange(*this, change.location, change.length, change.replacement)) {
        field_->setText(lastText_);
        return;
    }
    lastText_ = now;
    if (delegate_)
        delegate_->textDidChange(*this, now);
}

bool SearchBar::textFieldShouldReturn(TextField&)
{
    if (delegate_)
        delegate_->searchBarSearchButtonClicked(*this);
    // The delegate hears the search button, and the bar always answers false to the field.
    return false;
}

} // namespace ui
