/*
 * Builds and lays out one table row: a white background, a content view holding an optional image
 * and two labels arranged by the cell's style, a trailing accessory, an editing control and a
 * Delete button that slides in from the right. The table wires itself in through setTable, and the
 * buttons report taps back to it. Layout runs from layoutSubviews through layoutContent to
 * layoutLabels and layoutImage. The horizontal swipe offset (swipeReveal_) shifts everything left
 * by the same amount while the Delete button moves into the space it frees. The table's Placement
 * decides the painted shape and separator: rounded ends for grouped sections, and a one-point line
 * inset to the text.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewGlyphs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace ui {

namespace {

constexpr qreal accessoryGap = 5;
constexpr qreal subtitleGap = 2;
constexpr qreal value1Gap = 8;
constexpr qreal value2LabelWidth = 67;
constexpr qreal value2Gap = 6;
constexpr qreal groupedCornerRadius = 10;
constexpr qreal editingControlSide = 22;
constexpr qreal editingControlLeft = 8;
constexpr double editingAnimationDuration = 0.3;
const QColor detailGrey(142, 142, 147);

// Walks the whole subtree so that images nested in custom subviews of the content view also switch
// to their highlighted state.
void setImageViewsHighlighted(View* view, bool highlighted)
{
    if (auto* imageView = qobject_cast<ImageView*>(view))
        imageView->setHighlighted(highlighted);
    for (View* subview : view->subviews())
        setImageViewsHighlighted(subview, highlighted);
}

void setLabelFont(Label* label, qreal size, bool bold = false)
{
    label->setFont(bold ? FontRegistry::boldSystemFont(size) : FontRegistry::systemFont(size));
}

} // namespace

// The starting size is 320 wide by the table's default row height; the table places the cell and
// sets its real frame. The content view takes these bounds, and the labels and image live inside
// it, so they move with it when editing indents it or a swipe shifts it.
TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier)
    : View(QRectF(0, 0, 320, TableView::defaultRowHeight)), style_(style), reuseIdentifier_(reuseIdentifier),
      contentView_(new View(bounds())), textLabel_(new Label), detailTextLabel_(new Label), imageView_(new ImageView),
      deleteButton_(new Button)
{
    setBackgroundColor(Qt::white);
    addSubview(contentView_);
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    contentView_->addSubview(detailTextLabel_);
    imageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);

    // Value2 uses a 12-point bold title with a 15-point detail, Subtitle a 12-point detail, and
    // every other case 17 points.
    setLabelFont(textLabel_, style == Style::Value2 ? 12 : 17, style == Style::Value2);
    setLabelFont(detailTextLabel_, style == Style::Subtitle ? 12 : style == Style::Value2 ? 15 : 17);
    if (style == Style::Value1)
        detailTextLabel_->setTextColor(detailGrey);
    if (style == Style::Value1)
        detailTextLabel_->setTextAlignment(TextAlignment::Right);
    if (style == Style::Value2) {
        textLabel_->setTextColor(TableViewGlyphs::tint);
        textLabel_->setTextAlignment(TextAlignment::Right);
    }
    // Default has no detail line at all; the other styles keep the detail label even when its text
    // is empty.
    detailTextLabel_->setHidden(style == Style::Default);

    deleteButton_->setBackgroundColor(TableViewGlyphs::deleteRed);
    deleteButton_->titleLabel()->setFont(FontRegistry::systemFont(17));
    deleteButton_->setHidden(true);
    addSubview(deleteButton_);
    // Taps on a cell that has no table are ignored, here and in the accessory and editing-control
    // handlers.
    deleteButton_->addTarget(
        this, [this](Control*) {
            if (table_)
                table_->deleteButtonTappedInCell(this);
        },
        Control::TouchUpInside);
    setDeleteConfirmationTitle(QStringLiteral("Delete"));
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::setTable(TableView* table)
{
    table_ = table;
}

// Parts.

void TableViewCell::setBackgroundView(View* view)
{
    // The cell owns its background view: the old one is deleted, and index 0 puts the new one
    // behind every other subview.
    if (backgroundView_ == view)
        return;
    delete backgroundView_.data();
    backgroundView_ = view;
    if (view)
        insertSubviewAt(view, 0);
    layoutSubviews();
}

void TableViewCell::setSelectedBackgroundView(View* view)
{
    if (selectedBackgroundView_ == view)
        return;
    delete selectedBackgroundView_.data();
    selectedBackgroundView_ = view;
    // Below the content view but above the background view. applyHighlight shows it only while the
    // row is highlighted or selected.
    if (view)
        insertSubviewBelow(view, contentView_);
    applyHighlight();
    layoutSubviews();
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    if (type == accessoryType_)
        return;
    accessoryType_ = type;
    rebuildAccessory();
}

void TableViewCell::setAccessoryView(View* view)
{
    if (view == customAccessory_)
        return;
    // The old custom view is deleted only while it is still this cell's subview, so a view the
    // caller has moved elsewhere survives.
    if (customAccessory_ && customAccessory_->superview() == this)
        delete customAccessory_.data();
    customAccessory_ = view;
    if (view)
        addSubview(view);
    rebuildAccessory();
}

View* TableViewCell::displayedAccessoryView() const
{
    View* accessory = customAccessory_ ? customAccessory_.data() : typeAccessory_.data();
    return accessory && !editing_ ? accessory : nullptr;
}

// The typed accessory is always thrown away and rebuilt. A custom accessory view wins, so none is
// built while one is set. Both detail button types get the same round button, which reports to
// accessoryButtonTappedInCell.
void TableViewCell::rebuildAccessory()
{
    delete typeAccessory_.data();
    typeAccessory_ = nullptr;
    if (!customAccessory_) {
        switch (accessoryType_) {
        case AccessoryType::None:
            break;
        case AccessoryType::DisclosureIndicator:
            typeAccessory_ = new ImageView(TableViewGlyphs::disclosureIndicator());
            break;
        case AccessoryType::Checkmark:
            typeAccessory_ = new ImageView(TableViewGlyphs::checkmark());
            break;
        case AccessoryType::DetailButton:
        case AccessoryType::DetailDisclosureButton: {
            auto* button = new Button(QRectF(QPointF(), TableViewGlyphs::detailButton().size()));
            button->setBackgroundImage(TableViewGlyphs::detailButton());
            button->addTarget(
                this, [this](Control*) {
                    if (table_)
                        table_->accessoryButtonTappedInCell(this);
                },
                Control::TouchUpInside);
            typeAccessory_ = button;
            break;
        }
        }
        if (typeAccessory_)
            addSubview(typeAccessory_);
    }
    layoutSubviews();
}

// Selection.

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    selectionStyle_ = style;
    applyHighlight();
}

// The animated flag is not used; the change shows at once.
void TableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    applyHighlight();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    highlighted_ = highlighted;
    applyHighlight();
}

bool TableViewCell::showsHighlight() const
{
    // SelectionStyle::None suppresses the grey fill and highlighted images even for a selected
    // row.
    return (selected_ || highlighted_) && selectionStyle_ != SelectionStyle::None;
}

void TableViewCell::applyHighlight()
{
    const bool shown = showsHighlight();
    if (selectedBackgroundView_)
        selectedBackgroundView_->setHidden(!shown);
    setImageViewsHighlighted(contentView_, shown);
    update();
}

// Clears only the touch, selection and swipe state. Text, image, accessory and editing state stay
// as they were, for the data source to set again.
void TableViewCell::prepareForReuse()
{
    highlighted_ = false;
    selected_ = false;
    swipeReveal_ = 0;
    showingDeleteConfirmation_ = false;
    applyHighlight();
    layoutSubviews();
}

// Editing.

void TableViewCell::setEditing(bool editing, bool animated)
{
    // Leaving edit mode also drops a showing Delete confirmation. The editing control is created
    // lazily here, the first time it is needed.
    if (editing == editing_)
        return;
    editing_ = editing;
    if (!editing)
        showingDeleteConfirmation_ = false;
    makeEditingControl();
    animateLayout(animated);
}

void TableViewCell::setEditingStyle(EditingStyle style)
{
    if (style == editingStyle_)
        return;
    editingStyle_ = style;
    // The control's image depends on the style, so it is destroyed and rebuilt rather than
    // updated.
    delete editingControl_;
    editingControl_ = nullptr;
    makeEditingControl();
    layoutSubviews();
}

void TableViewCell::makeEditingControl()
{
    // EditingStyle::Delete gets the minus image; any other non-None style gets the insert image.
    if (editingControl_ || editingStyle_ == EditingStyle::None)
        return;
    editingControl_ = new Button(QRectF(0, 0, editingControlSide, editingControlSide));
    editingControl_->setBackgroundImage(editingStyle_ == EditingStyle::Delete ? TableViewGlyphs::deleteControl()
                                                                               : TableViewGlyphs::insertControl());
    editingControl_->addTarget(
        this, [this](Control*) {
            if (table_)
                table_->editingControlTappedInCell(this);
        },
        Control::TouchUpInside);
    addSubview(editingControl_);
}

void TableViewCell::setDeleteConfirmationTitle(const QString& title)
{
    deleteButton_->setTitle(title);
    deleteButton_->setTitleColor(Qt::white);
}

qreal TableViewCell::deleteButtonWidth() const
{
    const QFontMetricsF metrics(deleteButton_->titleLabel()->font());
    // Title width rounded up plus a margin on each side plus 8. For example, a title 58.3 points
    // wide gives 59 + 2 × margin + 8.
    return std::ceil(metrics.horizontalAdvance(deleteButton_->currentTitle())) + 2 * horizontalMargin + 8;
}

void TableViewCell::setSwipeReveal(qreal width)
{
    // Clamped to 0 to the button width. A 200-point drag with a 90-point button reveals 90, and a
    // drag back past the start reveals 0.
    swipeReveal_ = qBound<qreal>(0, width, deleteButtonWidth());
    layoutSubviews();
}

void TableViewCell::setShowingDeleteConfirmation(bool showing, bool animated)
{
    showingDeleteConfirmation_ = showing;
    // Showing jumps to the full button width and hiding to 0, whatever a swipe had reached.
    swipeReveal_ = showing ? deleteButtonWidth() : 0;
    animateLayout(animated);
}

void TableViewCell::animateLayout(bool animated)
{
    if (!animated) {
        layoutSubviews();
        return;
    }
    View::animate(editingAnimationDuration, [this] { layoutSubviews(); });
}

// Layout.

void TableViewCell::setPlacement(const Placement& placement)
{
    placement_ = placement;
    update();
}

void TableViewCell::layoutSubviews()
{
    const QRectF area = bounds();
    if (backgroundView_)
        backgroundView_->setFrame(area);
    if (selectedBackgroundView_)
        selectedBackgroundView_->setFrame(area);
    layoutContent(area);
}

void TableViewCell::layoutContent(const QRectF& area)
{
    // Edit mode indents the content only for rows that have an editing style. The swipe shift
    // moves the control, the accessory and the content left together.
    const bool indented = editing_ && editingStyle_ != EditingStyle::None;
    const qreal indent = indented ? editingIndent : 0;
    const qreal shift = -swipeReveal_;
    if (editingControl_) {
        editingControl_->setHidden(!indented);
        editingControl_->setFrame(QRectF(editingControlLeft + shift, (area.height() - editingControlSide) / 2,
                                         editingControlSide, editingControlSide));
        // The control turns a quarter turn while the Delete button shows, as its confirming state.
        editingControl_->setRotation(showingDeleteConfirmation_ ? -std::numbers::pi / 2 : 0);
    }
    qreal contentRight = area.width();
    // Both accessories may exist as subviews; only the one displayedAccessoryView picks stays
    // visible, and neither does in edit mode.
    for (View* accessory : {customAccessory_.data(), typeAccessory_.data()}) {
        if (accessory)
            accessory->setHidden(accessory != displayedAccessoryView());
    }
    if (View* accessory = displayedAccessoryView()) {
        const QSizeF size = accessory->frame().size();
        const qreal x = area.width() - horizontalMargin - size.width();
        accessory->setFrame(QRectF(QPointF(x + shift, (area.height() - size.height()) / 2), size));
        contentRight = x - accessoryGap;
    }
    // The content ends accessoryGap before the accessory, or at the right edge without one. The
    // width never goes below 0.
    contentView_->setFrame(QRectF(indent + shift, 0, qMax<qreal>(0, contentRight - indent), area.height()));
    const qreal buttonWidth = deleteButtonWidth();
    deleteButton_->setHidden(swipeReveal_ <= 0);
    // Sits just past the right edge when nothing is revealed. With a 320-wide cell and a 90-point
    // reveal, it fills x 230 to 320 while the content is shifted 90 left.
    deleteButton_->setFrame(QRectF(area.width() - swipeReveal_, 0, buttonWidth, area.height()));
    layoutLabels(contentView_->frame().size(), displayedAccessoryView() != nullptr);
}

QRectF TableViewCell::layoutImage(const QSizeF& size)
{
    const bool shown = !imageView_->image().isNull();
    imageView_->setHidden(!shown);
    if (!shown)
        return QRectF(0, 0, 0, 0);
    QSizeF picture = imageView_->image().size();
    // Fits the image into a square as tall as the row, never enlarging it. A 60×30 image in a
    // 44-high row becomes 44×22; a 20×20 one stays 20×20.
    picture.scale(picture.boundedTo(QSizeF(size.height(), size.height())), Qt::KeepAspectRatio);
    const QRectF frame(QPointF(horizontalMargin, (size.height() - picture.height()) / 2), picture);
    imageView_->setFrame(frame);
    return frame;
}

void TableViewCell::layoutLabels(const QSizeF& size, bool withAccessory)
{
    const QRectF image = layoutImage(size);
    // Text starts a margin after the image, or a margin in from the left when there is none.
    const qreal left = image.isEmpty() ? horizontalMargin : image.right() + horizontalMargin;
    // With an accessory the right margin is dropped, because accessoryGap already separates the
    // text from it.
    const qreal right = size.width() - (withAccessory ? 0 : horizontalMargin);
    const qreal width = qMax<qreal>(0, right - left);
    const qreal height = size.height();
    switch (style_) {
    case Style::Default:
        textLabel_->setFrame(QRectF(left, 0, width, height));
        break;
    case Style::Subtitle: {
        const qreal textHeight = std::ceil(QFontMetricsF(textLabel_->font()).height());
        const qreal detailHeight = std::ceil(QFontMetricsF(detailTextLabel_->font()).height());
        const bool hasDetail = !detailTextLabel_->text().isEmpty();
        const qreal total = textHeight + (hasDetail ? subtitleGap + detailHeight : 0);
        // The title and detail are centred as one block. Without detail text the title alone is
        // centred, and the detail frame is still set below it.
        const qreal top = (height - total) / 2;
        textLabel_->setFrame(QRectF(left, top, width, textHeight));
        detailTextLabel_->setFrame(QRectF(left, top + textHeight + subtitleGap, width, detailHeight));
        break;
    }
    case Style::Value1: {
        // The detail keeps its natural width, capped at the available width, against the right
        // edge; the title takes what is left minus value1Gap.
        const qreal detailWidth = qMin(width, detailTextLabel_->sizeThatFits(QSizeF()).width());
        detailTextLabel_->setFrame(QRectF(right - detailWidth, 0, detailWidth, height));
        textLabel_->setFrame(QRectF(left, 0, qMax<qreal>(0, width - detailWidth - value1Gap), height));
        break;
    }
    case Style::Value2:
        // The title column has a fixed width of 67 points, or less if the row is narrower, and the
        // detail starts 6 points after it.
        textLabel_->setFrame(QRectF(left, 0, qMin(width, value2LabelWidth), height));
        detailTextLabel_->setFrame(QRectF(left + value2LabelWidth + value2Gap, 0,
                                          qMax<qreal>(0, width - value2LabelWidth - value2Gap), height));
        break;
    }
}

// Drawing.

QPainterPath TableViewCell::outline(const QRectF& area) const
{
    QPainterPath path;
    const qreal top = placement_.rounded && placement_.firstInSection ? groupedCornerRadius : 0;
    const qreal bottom = placement_.rounded && placement_.lastInSection ? groupedCornerRadius : 0;
    if (top == 0 && bottom == 0) {
        path.addRect(area);
        return path;
    }
    // A rectangle with the top corners, the bottom corners or both rounded.
    path.addRoundedRect(area, groupedCornerRadius, groupedCornerRadius);
    QPainterPath square;
    if (top == 0)
        square.addRect(QRectF(area.left(), area.top(), area.width(), area.height() / 2));
    if (bottom == 0)
        square.addRect(QRectF(area.left(), area.center().y(), area.width(), area.height() / 2));
    return path.united(square);
}

void TableViewCell::drawSeparator(QPainter& painter, const QRectF& area) const
{
    // The last row of a rounded section has no separator; its rounded bottom edge closes the
    // block.
    if (!placement_.separator || (placement_.rounded && placement_.lastInSection))
        return;
    const qreal imageInset = imageView_->isHidden() ? 0 : imageView_->frame().right();
    // The line starts from the content view's left edge, so it follows the editing indent and the
    // swipe shift. It is inset by the table's inset or past the image, whichever is further.
    const qreal left = contentView_->frame().left() + qMax(placement_.separatorInset, imageInset + horizontalMargin);
    // Antialiasing is turned off so the one-point line is filled on whole pixels instead of
    // blending across two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(left, area.bottom() - 1, area.width() - left, 1), placement_.separatorColor);
}

void TableViewCell::paintEvent(QPaintEvent*)
{
    const qreal opacity = inheritedOpacity();
    if (opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    // Uses the presentation frame's size so the painted shape follows the frame while an animation
    // is running.
    const QRectF area(QPointF(0, 0), presentationFrame().size());
    const QPainterPath shape = outline(area);
    const QColor background = backgroundColor();
    if (background.isValid() && background.alpha() > 0)
        painter.fillPath(shape, background);
    // The painted selection colour is used only without a selected background view, which
    // otherwise shows the highlight itself.
    if (showsHighlight() && !selectedBackgroundView_)
        painter.fillPath(shape, selectionColor);
    drawSeparator(painter, area);
}

} // namespace ui
