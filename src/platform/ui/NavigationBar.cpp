/*
 * Builds and lays out the bar's contents from a top and a back NavigationItem. Every change goes
 * through rebuild: new items, a new tint, an item's changed signal, or refreshAll after an
 * appearance change. rebuild tears down the placed views and recreates views for the top item's
 * left and right items. It adds a back button when there are no left items, then lays out.
 * layoutSubviews packs the left row from the left edge and the right row from the right edge, and
 * fits the title into the gap between them. The constructor and destructor keep the static
 * liveBars list, which refreshAll walks.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/NavigationItem.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ui {

namespace {

// Measured in points: the margin from each bar edge to the first item, the gap between neighbours,
// and the widest back title in the 17-point system font before it becomes "Back".
constexpr qreal edgeMargin = 8;
constexpr qreal itemSpacing = 8;
constexpr qreal backTitleLimit = 110;
const QColor defaultTint(0, 122, 255);
const QColor hairline(0, 0, 0, 77);

QList<NavigationBar*>& liveBars()
{
    // A function-local static, shared by all bars and created on first use.
    static QList<NavigationBar*> bars;
    return bars;
}

// The back arrow is SVG text with the colour's name substituted for %1, so each tint yields an
// arrow drawn in that colour.
Image chevron(const QColor& color)
{
    const QByteArray svg = QByteArrayLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' width='13' height='21' viewBox='0 0 13 21'>"
        "<path d='M11 1.5 L2 10.5 L11 19.5' fill='none' stroke='%1' stroke-width='3' "
        "stroke-linecap='round' stroke-linejoin='round'/></svg>");
    return Image::fromData(QString::fromLatin1(svg).arg(color.name()).toLatin1());
}

} // namespace

NavigationBar::NavigationBar(qreal width)
    : View(QRectF(0, 0, width, height)), tintColor_(defaultTint), titleLabel_(new Label)
{
    setAutoresizingMask(FlexibleWidth);
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
    // The bar is registered before its first rebuild, so it takes part in refreshAll from
    // construction on.
    liveBars().append(this);
    rebuild();
}

NavigationBar::~NavigationBar()
{
    liveBars().removeAll(this);
    // Detaches the placed views and schedules deletion of the buttons the bar made itself.
    clearPlaced();
}

void NavigationBar::refreshAll()
{
    for (NavigationBar* bar : liveBars())
        bar->rebuild();
}

void NavigationBar::watch(NavigationItem* item)
{
    // UniqueConnection stops a repeated watch of the same item from connecting twice and
    // rebuilding twice per change. This happens when setItems gets an item that was already top or
    // back.
    if (item)
        connect(item, &NavigationItem::changed, this, &NavigationBar::rebuild, Qt::UniqueConnection);
}

void NavigationBar::setItems(NavigationItem* top, NavigationItem* back)
{
    // Only old items that are neither of the new ones are disconnected. An item that moves from
    // top to back keeps its connection.
    for (NavigationItem* old : {top_.data(), back_.data()}) {
        if (old && old != top && old != back)
            disconnect(old, &NavigationItem::changed, this, &NavigationBar::rebuild);
    }
    top_ = top;
    back_ = back;
    watch(top);
    watch(back);
    rebuild();
}

void NavigationBar::setBarTintColor(const QColor& color)
{
    barTintColor_ = color;
    update();
    // Emitted so a view drawing this background elsewhere can repaint; rebuild is not needed
    // because no item view changes.
    emit backgroundChanged();
}

void NavigationBar::setTintColor(const QColor& color)
{
    tintColor_ = color;
    rebuild();
}

void NavigationBar::setBackgroundImage(const Image& image)
{
    backgroundImage_ = image;
    update();
    emit backgroundChanged();
}

View* NavigationBar::viewForItem(const BarButtonItem* item) const
{
    // Returns null for a fixed space, which is placed with no view, and for an item that is not
    // shown. The back button has no item, so it is never found here.
    for (const QList<Placed>* row : {&left_, &right_}) {
        for (const Placed& placed : *row) {
            if (placed.item == item)
                return placed.view;
        }
    }
    return nullptr;
}

void NavigationBar::clearPlaced()
{
    for (QList<Placed>* row : {&left_, &right_}) {
        for (const Placed& placed : *row) {
            // Skips views already destroyed, and views that now sit in another superview, so the
            // bar never pulls a view out of another hierarchy.
            if (!placed.view || placed.view->superview() != this)
                continue;
            placed.view->removeFromSuperview();
            // Deferred: the view may be the button whose tap is being handled.
            if (placed.ownView)
                placed.view->deleteLater();
        }
        row->clear();
    }
    if (titleView_ && titleView_->superview() == this)
        titleView_->removeFromSuperview();
    // The title view belongs to the navigation item and is never deleted here.
    titleView_ = nullptr;
    backButton_ = nullptr;
}

Button* NavigationBar::makeTitledButton(const QString& title, const Image& image, const BarButtonItem* item)
{
    // Done items get a bold title and other items a regular one. An item's own valid tint wins
    // over the bar's. sizeToFit gives the natural size, which placeRow keeps.
    auto* button = new Button(QRectF(), Button::Type::System);
    const bool done = item && item->style() == BarButtonItem::Style::Done;
    button->setTintColor(item && item->tintColor().isValid() ? item->tintColor() : tintColor_);
    button->titleLabel()->setFont(done ? FontRegistry::boldSystemFont(17) : FontRegistry::systemFont(17));
    button->setTitle(title);
    button->setImage(image);
    button->sizeToFit();
    return button;
}

// Fixed spaces get no view, and placeRow advances by the item's width instead. A custom view is
// used as it is and is not owned. Every other item gets a new button that the bar owns and deletes
// in clearPlaced.
View* NavigationBar::makeItemView(BarButtonItem* item, bool& ownView)
{
    ownView = false;
    if (item->isFixedSpace())
        return nullptr;
    if (item->customView())
        return item->customView();
    ownView = true;
    Button* button = makeTitledButton(item->title(), item->image(), item);
    button->setEnabled(item->isEnabled());
    // The item may be destroyed while its button still exists, so the action checks the guarded
    // pointer before triggering.
    const QPointer<BarButtonItem> guarded(item);
    button->addTarget(item, [guarded](Control*) {
        if (guarded)
            guarded->trigger();
    }, Control::TouchUpInside);
    return button;
}

void NavigationBar::rebuild()
{
    clearPlaced();
    NavigationItem* top = top_;
    const NavigationBarAppearance& appearance = NavigationBarAppearance::global();
    titleLabel_->setFont(appearance.titleFont());
    titleLabel_->setTextColor(appearance.titleColor());
    titleLabel_->setText(top ? top->title() : QString());
    // The text is set even when the label is hidden, which happens with no top item and when the
    // top item supplies its own title view.
    titleLabel_->setHidden(!top || top->titleView());
    if (top) {
        for (BarButtonItem* item : top->leftBarButtonItems()) {
            bool own = false;
            left_.append({item, makeItemView(item, own), own});
        }
        for (BarButtonItem* item : top->rightBarButtonItems()) {
            bool own = false;
            right_.append({item, makeItemView(item, own), own});
        }
        titleView_ = top->titleView();
    }
    // A back button appears only with an item below, when the top item has no left items and does
    // not hide the button.
    if (top && back_ && left_.isEmpty() && !top->hidesBackButton()) {
        // A back item titled "" leaves the chevron alone; one without a title (null) is none.
        const BarButtonItem* backItem = back_->backBarButtonItem();
        const bool ownTitle = backItem && !backItem->title().isNull();
        QString title = ownTitle ? backItem->title() : back_->title();
        // Examples: a back item titled "" keeps an empty title and shows only the chevron. With no
        // back item and a lower item titled "", the button reads "Back". Any title wider than 110
        // points, from either source, also becomes "Back".
        if ((title.isEmpty() && !ownTitle)
            || QFontMetricsF(FontRegistry::systemFont(17)).horizontalAdvance(title) > backTitleLimit)
            title = QStringLiteral("Back");
        backButton_ = makeTitledButton(title, chevron(tintColor_));
        backButton_->addTarget(this, [this](Control*) { emit backButtonPressed(); }, Control::TouchUpInside);
        // Since left_ was empty, the back button is the only left entry and sits at the left
        // margin. ownView is true, so clearPlaced deletes it.
        left_.append({nullptr, backButton_.data(), true});
    }
    for (const QList<Placed>* row : {&left_, &right_}) {
        for (const Placed& placed : *row) {
            if (placed.view)
                addSubview(placed.view);
        }
    }
    if (titleView_)
        addSubview(titleView_);
    // Frames are set right after rebuilding, so the new views are placed at once.
    layoutSubviews();
    update();
}

// Walks a row inward from one edge. From the left, each view starts at the edge, and the edge
// moves past it plus the spacing. From the right, the edge first moves left by the width, so the
// view ends where the edge was. Example: a right row of widths 40 and 30 starting at 312 places
// them at 272 and 234 and returns 226. The returned edge includes one trailing spacing.
qreal NavigationBar::placeRow(const QList<Placed>& row, qreal edge, bool fromRight)
{
    for (const Placed& placed : row) {
        const qreal width = placed.view ? placed.view->frame().width() : placed.item ? placed.item->width() : 0;
        if (fromRight)
            edge -= width;
        if (placed.view) {
            const qreal viewHeight = placed.view->frame().height();
            // Views are centred vertically: a 30-point view on the 44-point bar gets y 7.
            placed.view->setFrame(QRectF(edge, (height - viewHeight) / 2, width, viewHeight));
        }
        edge = fromRight ? edge - itemSpacing : edge + width + itemSpacing;
    }
    return edge;
}

void NavigationBar::layoutSubviews()
{
    const qreal width = frame().width();
    const qreal leftEnd = placeRow(left_, edgeMargin, false);
    const qreal rightStart = placeRow(right_, width - edgeMargin, true);
    View* middle = titleView_ ? titleView_.data() : titleLabel_;
    QSizeF size = middle->frame().size();
    // Only labels are resized to their text. Other title views keep their own size, capped below
    // by the bar height and the room.
    if (auto* label = qobject_cast<Label*>(middle)) {
        // A title takes the room it needs, up to all the room the items leave.
        label->setLineBreakMode(Label::LineBreakMode::TruncatingMiddle);
        size.setWidth(label->sizeThatFits(QSizeF()).width());
        // A label given as a title view keeps its own height; the bar's own label takes its fitted
        // height.
        if (label == titleLabel_)
            size.setHeight(label->sizeThatFits(QSizeF()).height());
    }
    size.setHeight(qMin(size.height(), height));
    // When the rows overlap, room clamps to 0 and the title gets zero width.
    const qreal room = qMax<qreal>(0, rightStart - leftEnd);
    size.setWidth(qMin(size.width(), room));
    // The title is centred on the whole bar, then kept between the two rows. qMax keeps the upper
    // bound at least the lower, as qBound needs. Example: width 320, leftEnd 66, rightStart 226. A
    // title of width 100 sits at x 110, within [66,126]. One of width 200 is cut to 160, and its
    // centre of 80 is clamped to 66.
    const qreal x = qBound(leftEnd, (width - size.width()) / 2, qMax(leftEnd, rightStart - size.width()));
    middle->setFrame(QRectF(x, (height - size.height()) / 2, size.width(), size.height()));
}

QColor NavigationBar::effectiveBackgroundColor() const
{
    return barTintColor_.isValid() ? barTintColor_ : NavigationBarAppearance::global().backgroundColor();
}

void NavigationBar::drawBackground(QPainter& painter, const QRectF& rect) const
{
    // A background picture, when set, replaces the colour entirely.
    if (!backgroundImage_.isNull())
        backgroundImage_.draw(painter, rect);
    else
        painter.fillRect(rect, effectiveBackgroundColor());
}

void NavigationBar::draw(QPainter& painter, const QRectF& rect)
{
    drawBackground(painter, rect);
    // A one-point line along the bottom of rect.
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), hairline);
}

} // namespace ui
