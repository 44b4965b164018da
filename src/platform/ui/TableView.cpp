/*
 * Lays out a scrolling table from a data source and a delegate. A reload asks them for section
 * counts, row counts and heights and stores these in a geometry; each layout pass then makes,
 * places or recycles cells and section views for just the visible band. Changes set needsReload_
 * and schedule one layout on the next loop turn, and beginUpdates/endUpdates batch them. Touch
 * handlers drive the highlight, the selection (kept sorted), swipe to delete and the Delete
 * confirmation; every reload clears the confirming, swiping and highlighted rows.
 */
#include "platform/ui/TableView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include <QSet>

#include <algorithm>

namespace ui {

namespace {

// Cells kept for reuse beyond those on screen, per identifier.
constexpr int spareReusableCells = 4;

void release(View* view)
{
    // Hidden at once, so the view leaves the screen before its deferred deletion.
    view->setHidden(true);
    view->deleteLater();
}

} // namespace

TableView::TableView(const QRectF& frame, Style style)
    : ScrollView(frame), style_(style),
      sectionHeaderHeight_(style == Style::Plain ? plainHeaderHeight : groupedHeaderHeight),
      sectionFooterHeight_(style == Style::Plain ? plainHeaderHeight : groupedSpacing)
{
    setBackgroundColor(style == Style::Plain ? QColor(Qt::white) : groupedBackground);
    setAlwaysBounceVertical(true);
    setShowsHorizontalScrollIndicator(false);
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    dataSource_ = dataSource;
    // The data source is not asked anything now; the next layout rebuilds from it.
    needsReload_ = true;
    scheduleLayout();
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    tableDelegate_ = delegate;
    // Also handed to the scroll view, so scroll callbacks reach the same delegate.
    ScrollView::setDelegate(delegate);
    needsReload_ = true;
    scheduleLayout();
}

// Like the platform, a table given its data source loads at its next layout; one in a
// window lays out on the next turn of the loop.
void TableView::scheduleLayout()
{
    // The flag merges many changes into one deferred pass; a table outside a window schedules
    // nothing and loads at its next layout.
    if (layoutScheduled_ || !window())
        return;
    layoutScheduled_ = true;
    const QPointer<TableView> self(this);
    ns::Scheduler::performAfterDelay(0, [self] {
        if (!self)
            return;
        // Cleared before the layout, so a reload asked for during that layout can schedule again.
        self->layoutScheduled_ = false;
        self->layoutSubviews();
    });
}

void TableView::setRowHeight(qreal height)
{
    rowHeight_ = height;
    needsReload_ = true;
    scheduleLayout();
}

qreal TableView::sectionHeaderHeight() const
{
    return sectionHeaderHeight_;
}

void TableView::setSectionHeaderHeight(qreal height)
{
    sectionHeaderHeight_ = height;
    needsReload_ = true;
    scheduleLayout();
}

qreal TableView::sectionFooterHeight() const
{
    return sectionFooterHeight_;
}

void TableView::setSectionFooterHeight(qreal height)
{
    sectionFooterHeight_ = height;
    needsReload_ = true;
    scheduleLayout();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    separatorStyle_ = style;
    // Separator changes only re-place the cells; nothing is asked again.
    layoutSubviews();
}

void TableView::setSeparatorColor(const QColor& color)
{
    separatorColor_ = color;
    layoutSubviews();
}

void TableView::setSeparatorInset(const EdgeInsets& insets)
{
    separatorInset_ = insets;
    layoutSubviews();
}

// The table's own views.

void TableView::setTableHeaderView(View* view)
{
    if (view == headerView_)
        return;
    // The old view is released only if it is still this table's subview.
    if (headerView_ && headerView_->superview() == this)
        release(headerView_);
    headerView_ = view;
    if (view)
        addSubview(view);
    placeForContent();
}

void TableView::setTableFooterView(View* view)
{
    if (view == footerView_)
        return;
    if (footerView_ && footerView_->superview() == this)
        release(footerView_);
    footerView_ = view;
    if (view)
        addSubview(view);
    placeForContent();
}

void TableView::setBackgroundView(View* view)
{
    if (view == backgroundView_)
        return;
    if (backgroundView_ && backgroundView_->superview() == this)
        release(backgroundView_);
    backgroundView_ = view;
    if (view) {
        // Index 0 puts it behind the cells and section views; each layout resets its frame to the
        // visible bounds.
        insertSubviewAt(view, 0);
        view->setFrame(bounds());
    }
}

// The sections move below a new header view without asking the data source again.
void TableView::placeForContent()
{
    // With a reload pending the rebuild uses the new header height anyway; otherwise the stored
    // spans shift, so a 50-point header makes section 0 start at y 50.
    if (!needsReload_) {
        geometry_.moveTo(headerView_ ? headerView_->frame().height() : 0);
        const qreal footer = footerView_ ? footerView_->frame().height() : 0;
        setContentSize(QSizeF(frame().width(), geometry_.bottom() + footer));
    }
    layoutSubviews();
}

void TableView::layoutTableViews()
{
    const qreal width = frame().width();
    if (headerView_)
        headerView_->setFrame(QRectF(0, 0, width, headerView_->frame().height()));
    if (footerView_)
        footerView_->setFrame(QRectF(0, geometry_.bottom(), width, footerView_->frame().height()));
}

// Loading.

void TableView::reloadData()
{
    refreshAfterChange(false);
}

// Reloading rows keeps the selection, while reloadData, inserts and deletes clear it.
void TableView::reloadRowsAtIndexPaths(const QList<IndexPath>&, RowAnimation)
{
    refreshAfterChange(true);
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath>&, RowAnimation)
{
    refreshAfterChange(false);
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath>&, RowAnimation)
{
    refreshAfterChange(false);
}

void TableView::beginUpdates()
{
    ++updateDepth_;
}

void TableView::endUpdates()
{
    // An unbalanced endUpdates is ignored, and only the outermost one refreshes.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    refreshAfterChange(!pendingSelectionReset_);
}

void TableView::refreshAfterChange(bool keepSelection)
{
    if (updateDepth_ > 0) {
        // Inside a batch this only records whether any change asked to clear the selection.
        pendingSelectionReset_ = pendingSelectionReset_ || !keepSelection;
        return;
    }
    pendingSelectionReset_ = false;
    confirmingRow_.reset();
    swipingRow_.reset();
    highlightedRow_.reset();
    if (!keepSelection)
        selectedRows_.clear();
    // Every cell goes to the reuse queues and every section view is released, so the next layout
    // asks the data source afresh.
    recycleAllCells();
    releaseAllSectionViews();
    needsReload_ = true;
    layoutSubviews();
}

void TableView::rebuildGeometry()
{
    // Cleared before the data source is asked, so a reload it asks for sets the flag again and is
    // caught after the layout.
    needsReload_ = false;
    geometry_.reset(headerView_ ? headerView_->frame().height() : 0);
    // Negative counts from the data source count as zero.
    const int sections = dataSource_ ? qMax(0, dataSource_->numberOfSectionsInTableView(*this)) : 0;
    QList<qreal> heights;
    for (int section = 0; section < sections; ++section) {
        const int rows = qMax(0, dataSource_->numberOfRowsInSection(*this, section));
        // The one heights list is reused for every section, resized to that section's row count.
        heights.resize(rows);
        for (int row = 0; row < rows; ++row)
            heights[row] = tableDelegate_ ? tableDelegate_->heightForRowAtIndexPath(*this, IndexPath(row, section))
                                          : rowHeight_;
        geometry_.appendSection(headerHeightFor(section), heights, footerHeightFor(section));
    }
    // Selected rows that no longer exist are dropped.
    selectedRows_.removeIf([this](const IndexPath& path) { return !geometry_.contains(path); });
    const qreal footer = footerView_ ? footerView_->frame().height() : 0;
    setContentSize(QSizeF(frame().width(), geometry_.bottom() + footer));
}

qreal TableView::headerHeightFor(int section)
{
    const qreal asked = tableDelegate_ ? tableDelegate_->heightForHeaderInSection(*this, section) : automaticDimension;
    // Any non-negative delegate answer is used as is; otherwise the height depends on the style
    // and on whether the section has a title.
    if (asked >= 0)
        return asked;
    const bool titled = !dataSource_->titleForHeaderInSection(*this, section).isEmpty();
    if (style_ == Style::Grouped)
        return titled ? sectionHeaderHeight_ : groupedSpacing;
    return titled ? sectionHeaderHeight_ : 0;
}

qreal TableView::footerHeightFor(int section)
{
    const qreal asked = tableDelegate_ ? tableDelegate_->heightForFooterInSection(*this, section) : automaticDimension;
    if (asked >= 0)
        return asked;
    const bool titled = !dataSource_->titleForFooterInSection(*this, section).isEmpty();
    if (style_ == Style::Grouped)
        return titled ? qMax(sectionFooterHeight_, groupedHeaderHeight) : sectionFooterHeight_;
    return titled ? sectionFooterHeight_ : 0;
}

qreal TableView::rowLeft() const
{
    return style_ == Style::Grouped ? groupedInset : 0;
}

qreal TableView::tableWidthForRows() const
{
    // Grouped rows are inset by groupedInset on both sides, clamped at zero for very narrow
    // tables.
    return qMax<qreal>(0, frame().width() - 2 * rowLeft());
}

// Layout: what is on screen gets its cells and section views.

void TableView::layoutSubviews()
{
    // Guards against re-entry through data source or delegate callbacks, or through content size
    // changes that lead back here.
    if (inLayout_)
        return;
    inLayout_ = true;
    if (needsReload_)
        rebuildGeometry();
    else if (contentSize().width() != frame().width())
        setContentSize(QSizeF(frame().width(), contentSize().height()));
    ScrollView::layoutSubviews();
    // The bounds serve as the visible band of the content.
    const QRectF visible = bounds();
    if (backgroundView_)
        backgroundView_->setFrame(visible);
    layoutTableViews();
    layoutCells(visible);
    layoutSectionViews(visible);
    inLayout_ = false;
    // A reload asked for while the data source was handing out cells.
    if (needsReload_)
        scheduleLayout();
}

void TableView::layoutCells(const QRectF& visible)
{
    const QList<IndexPath> rows = geometry_.rowsBetween(visible.top(), visible.bottom());
    const QSet<IndexPath> wanted(rows.cbegin(), rows.cend());
    // Cells leaving the band are queued before new ones are made, so the data source can dequeue
    // them in this same pass.
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        enqueueCell(it.value());
        it = visibleCells_.erase(it);
    }
    for (const IndexPath& row : rows) {
        TableViewCell* cell = visibleCells_.value(row);
        if (!cell) {
            // A new cell is placed and then configured; a cell already on screen is only re-placed
            // and keeps its state.
            cell = makeCell(row);
            visibleCells_.insert(row, cell);
            placeCell(cell, row);
            configureCell(cell, row);
            continue;
        }
        placeCell(cell, row);
    }
    // This high-water mark bounds the size of the reuse queues.
    mostVisibleCells_ = qMax(mostVisibleCells_, visibleCells_.size());
}

TableViewCell* TableView::makeCell(const IndexPath& indexPath)
{
    TableViewCell* cell = dataSource_->cellForRowAtIndexPath(*this, indexPath);
    // A null cell is replaced with an empty one, so the row still gets a view.
    if (!cell) {
        NSLOG(QStringLiteral("The table's data source gave no cell for a row; it shows empty"));
        cell = new TableViewCell;
    }
    // Dequeued cells are already subviews; new ones go to the bottom, above the background, so
    // section views stay on top.
    if (cell->superview() != this) {
        if (backgroundView_)
            insertSubviewAbove(cell, backgroundView_);
        else
            insertSubviewAt(cell, 0);
    }
    cell->setHidden(false);
    return cell;
}

void TableView::configureCell(TableViewCell* cell, const IndexPath& indexPath)
{
    cell->setTable(this);
    applyCellState(cell, indexPath);
    if (tableDelegate_)
        tableDelegate_->willDisplayCell(*this, *cell, indexPath);
}

void TableView::applyCellState(TableViewCell* cell, const IndexPath& indexPath)
{
    const TableViewCell::EditingStyle editingStyle = editingStyleFor(indexPath);
    cell->setEditingStyle(editingStyle);
    // The delete button's title is asked for only for Delete-style rows.
    if (editingStyle == TableViewCell::EditingStyle::Delete && tableDelegate_)
        cell->setDeleteConfirmationTitle(
            tableDelegate_->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath));
    // Every piece of state is set each time a cell is shown, because a dequeued cell still carries
    // its old row's state.
    cell->setEditing(editing_, false);
    cell->setSelected(selectedRows_.contains(indexPath), false);
    cell->setHighlighted(false, false);
    cell->setShowingDeleteConfirmation(confirmingRow_ == indexPath, false);
}

void TableView::placeCell(TableViewCell* cell, const IndexPath& indexPath)
{
    const TableViewGeometry::Span span = geometry_.row(indexPath);
    cell->setFrame(QRectF(rowLeft(), span.top, tableWidthForRows(), span.height));
    TableViewCell::Placement placement;
    placement.rounded = style_ == Style::Grouped;
    placement.firstInSection = indexPath.row() == 0;
    placement.lastInSection = indexPath.row() == geometry_.numberOfRows(indexPath.section()) - 1;
    placement.separator = separatorStyle_ == SeparatorStyle::SingleLine;
    placement.separatorInset = separatorInset_.left;
    placement.separatorColor = separatorColor_;
    cell->setPlacement(placement);
}

void TableView::enqueueCell(TableViewCell* cell)
{
    // The confirmation belongs to the row, so recycling that row's cell drops it.
    if (confirmingRow_ && visibleCells_.value(*confirmingRow_) == cell)
        confirmingRow_.reset();
    cell->setHidden(true);
    const QString identifier = cell->reuseIdentifier();
    QList<TableViewCell*>& queue = reusableCells_[identifier];
    // Cells without an identifier are never reused, and each queue holds at most mostVisibleCells_
    // + 4: with 10 cells once visible, 14 at most.
    if (identifier.isEmpty() || queue.size() >= mostVisibleCells_ + spareReusableCells) {
        cell->deleteLater();  // later: the cell may be inside one of its own event handlers
        return;
    }
    queue.append(cell);
}

void TableView::recycleAllCells()
{
    for (TableViewCell* cell : std::as_const(visibleCells_))
        enqueueCell(cell);
    visibleCells_.clear();
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    auto queue = reusableCells_.find(identifier);
    if (identifier.isEmpty() || queue == reusableCells_.end() || queue->isEmpty())
        return nullptr;
    // The last queued cell is handed out first, reset by prepareForReuse.
    TableViewCell* cell = queue->takeLast();
    cell->prepareForReuse();
    return cell;
}

int TableView::liveCellCount() const
{
    qsizetype count = visibleCells_.size();
    for (const QList<TableViewCell*>& queue : reusableCells_)
        count += queue.size();
    // Counts the visible cells plus the queued ones; cells already set for deletion are not
    // counted.
    return int(count);
}

// Section headers and footers.

void TableView::layoutSectionViews(const QRectF& visible)
{
    const QList<int> sections = geometry_.sectionsBetween(visible.top(), visible.bottom());
    for (auto it = sectionViews_.begin(); it != sectionViews_.end();) {
        if (sections.contains(it.key())) {
            ++it;
            continue;
        }
        releaseSectionView(it->header);
        releaseSectionView(it->footer);
        it = sectionViews_.erase(it);
    }
    for (const int section : sections) {
        SectionViews& views = sectionViews_[section];
        TableViewGeometry::Span header = geometry_.header(section);
        if (style_ == Style::Plain) {
            // Stays at the top while its section scrolls under it.
            const qreal lowest = qMax(header.top, geometry_.rows(section).bottom() - header.height);
            header.top = qBound(header.top, visible.top() + contentInset().top, lowest);
        }
        placeSectionView(views.header, section, true, header, visible);
        placeSectionView(views.footer, section, false, geometry_.footer(section), visible);
    }
    // Called after the raises, once the section views have their final order.
    subviewOrderChanged();
}

void TableView::placeSectionView(QPointer<View>& view, int section, bool header, const TableViewGeometry::Span& span,
                                 const QRectF& visible)
{
    // An empty or off-screen span releases the view and nulls the pointer, so scrolling back asks
    // for a new one.
    const bool onScreen = span.height > 0 && span.bottom() > visible.top() && span.top < visible.bottom();
    if (!onScreen) {
        releaseSectionView(view);
        view = nullptr;
        return;
    }
    if (!view)
        view = makeSectionView(section, header);
    // With no view and no title nothing shows; the next layout asks again.
    if (!view)
        return;
    view->setFrame(QRectF(0, span.top, frame().width(), span.height));
    // Raised so headers and footers lie above the cells.
    view->raise();
}

View* TableView::makeSectionView(int section, bool header)
{
    View* view = nullptr;
    if (tableDelegate_)
        view = header ? tableDelegate_->viewForHeaderInSection(*this, section)
                      : tableDelegate_->viewForFooterInSection(*this, section);
    if (!view && dataSource_) {
        const QString title = header ? dataSource_->titleForHeaderInSection(*this, section)
                                     : dataSource_->titleForFooterInSection(*this, section);
        if (title.isEmpty())
            return nullptr;
        using Kind = TableViewHeaderFooterView::Kind;
        const Kind kind = style_ == Style::Plain ? (header ? Kind::PlainHeader : Kind::PlainFooter)
                                                 : (header ? Kind::GroupedHeader : Kind::GroupedFooter);
        auto* titled = new TableViewHeaderFooterView(kind, title);
        // Indents the title to line up with the rows' inset.
        titled->setTextInset(rowLeft() + TableViewHeaderFooterView::textInset);
        view = titled;
    }
    if (view) {
        addSubview(view);
        view->setHidden(false);
    }
    return view;
}

void TableView::releaseSectionView(View* view)
{
    if (view && view->superview() == this)
        release(view);
}

void TableView::releaseAllSectionViews()
{
    for (const SectionViews& views : std::as_const(sectionViews_)) {
        releaseSectionView(views.header);
        releaseSectionView(views.footer);
    }
    sectionViews_.clear();
}

View* TableView::headerViewForSection(int section) const
{
    // A section with no entry yields null pointers, and a deleted view reads as null through its
    // QPointer.
    return sectionViews_.value(section).header;
}

View* TableView::footerViewForSection(int section) const
{
    return sectionViews_.value(section).footer;
}

// Questions about rows.

int TableView::numberOfSections() const
{
    return geometry_.numberOfSections();
}

int TableView::numberOfRowsInSection(int section) const
{
    return geometry_.numberOfRows(section);
}

QRectF TableView::rectForSection(int section) const
{
    const TableViewGeometry::Span span = geometry_.section(section);
    // Section, header and footer rects span the full width, while row rects are inset.
    return QRectF(0, span.top, frame().width(), span.height);
}

QRectF TableView::rectForHeaderInSection(int section) const
{
    const TableViewGeometry::Span span = geometry_.header(section);
    return QRectF(0, span.top, frame().width(), span.height);
}

QRectF TableView::rectForFooterInSection(int section) const
{
    const TableViewGeometry::Span span = geometry_.footer(section);
    return QRectF(0, span.top, frame().width(), span.height);
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const
{
    if (!geometry_.contains(indexPath))
        return QRectF();
    const TableViewGeometry::Span span = geometry_.row(indexPath);
    return QRectF(rowLeft(), span.top, tableWidthForRows(), span.height);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point) const
{
    // Only the point's y is used.
    return geometry_.rowAt(point.y());
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const
{
    // A linear search over the visible cells; a cell that is off screen has no index path.
    for (auto it = visibleCells_.cbegin(); it != visibleCells_.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

QList<IndexPath> TableView::indexPathsForRowsInRect(const QRectF& rect) const
{
    return geometry_.rowsBetween(rect.top(), rect.bottom());
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const
{
    return visibleCells_.value(indexPath);
}

QList<TableViewCell*> TableView::visibleCells() const
{
    return visibleCells_.values();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return visibleCells_.keys();
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated)
{
    if (!geometry_.contains(indexPath)) {
        NSLOG(QStringLiteral("A table was asked to scroll to a row it does not have"));
        return;
    }
    const TableViewGeometry::Span row = geometry_.row(indexPath);
    const EdgeInsets inset = contentInset();
    const qreal height = frame().height();
    const qreal visibleHeight = height - inset.top - inset.bottom;
    const qreal top = row.top - inset.top;
    // This offset puts the row's bottom at the bottom of the visible area.
    const qreal bottom = row.bottom() - height + inset.bottom;
    qreal y = contentOffset().y();
    switch (position) {
    case ScrollPosition::Top:
        y = top;
        break;
    case ScrollPosition::Bottom:
        y = bottom;
        break;
    case ScrollPosition::Middle:
        y = row.top + row.height / 2 - inset.top - visibleHeight / 2;
        break;
    case ScrollPosition::None:
        // None scrolls as little as possible: with offset 0, a row at 500 of height 44, a frame
        // 400 tall and no insets, top is 500 and bottom is 144, so y becomes 144.
        if (y > top)
            y = top;
        else if (y < bottom)
            y = bottom;
        break;
    }
    const qreal lowest = minimumContentOffset().y();
    // The result is clamped to the scroll range.
    setContentOffset(QPointF(contentOffset().x(), qBound(lowest, y, maximumContentOffset().y())), animated);
}

// Selection.

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    if (selectedRows_.isEmpty())
        return std::nullopt;
    // The smallest selected row, since the list is sorted.
    return selectedRows_.first();
}

QList<IndexPath> TableView::indexPathsForSelectedRows() const
{
    return selectedRows_;
}

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated, ScrollPosition position)
{
    // A missing or unknown row clears the whole selection.
    if (!indexPath || !geometry_.contains(*indexPath)) {
        deselectAllRows();
        return;
    }
    if (!allowsMultipleSelection_)
        deselectAllRows();
    setRowSelected(*indexPath, true, animated);
    if (position != ScrollPosition::None)
        scrollToRowAtIndexPath(*indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    setRowSelected(indexPath, false, animated);
}

void TableView::setRowSelected(const IndexPath& indexPath, bool selected, bool animated)
{
    // The binary search keeps selectedRows_ sorted and free of duplicates.
    const auto place = std::lower_bound(selectedRows_.begin(), selectedRows_.end(), indexPath);
    const bool present = place != selectedRows_.end() && *place == indexPath;
    if (selected && !present)
        selectedRows_.insert(place, indexPath);
    else if (!selected && present)
        selectedRows_.erase(place);
    if (TableViewCell* cell = visibleCells_.value(indexPath))
        cell->setSelected(selected, animated);
}

void TableView::deselectAllRows()
{
    // A copy, because setRowSelected changes the list while it is walked.
    const QList<IndexPath> selected = selectedRows_;
    for (const IndexPath& path : selected)
        setRowSelected(path, false, false);
}

void TableView::selectTappedRow(const IndexPath& indexPath)
{
    // With multiple selection, tapping a selected row deselects it; the delegate may redirect that
    // or veto it with nullopt.
    if (allowsMultipleSelection_ && selectedRows_.contains(indexPath)) {
        const std::optional<IndexPath> leaving =
            tableDelegate_ ? tableDelegate_->willDeselectRowAtIndexPath(*this, indexPath) : indexPath;
        if (!leaving)
            return;
        setRowSelected(*leaving, false, false);
        if (tableDelegate_)
            tableDelegate_->didDeselectRowAtIndexPath(*this, *leaving);
        return;
    }
    const std::optional<IndexPath> target =
        tableDelegate_ ? tableDelegate_->willSelectRowAtIndexPath(*this, indexPath) : indexPath;
    // The delegate may redirect the selection or cancel it; a redirected row outside the table is
    // ignored.
    if (!target || !geometry_.contains(*target))
        return;
    if (!allowsMultipleSelection_) {
        const QList<IndexPath> previous = selectedRows_;
        // Single selection deselects every other row, each through the delegate, which may keep it
        // selected.
        for (const IndexPath& old : previous) {
            if (old == *target)
                continue;
            const std::optional<IndexPath> leaving =
                tableDelegate_ ? tableDelegate_->willDeselectRowAtIndexPath(*this, old) : old;
            if (!leaving)
                continue;
            setRowSelected(*leaving, false, false);
            if (tableDelegate_)
                tableDelegate_->didDeselectRowAtIndexPath(*this, *leaving);
        }
    }
    setRowSelected(*target, true, false);
    if (tableDelegate_)
        tableDelegate_->didSelectRowAtIndexPath(*this, *target);
}

// Touches on rows.

void TableView::touchBegan(const QPointF& point)
{
    swallowTouch_ = false;
    if (confirmingRow_) {
        // A press anywhere while a Delete button shows only puts the button away.
        hideDeleteConfirmation(true);
        // The swallow flag makes the rest of this touch do nothing, whether it ends as a tap or a
        // swipe.
        swallowTouch_ = true;
        return;
    }
    const std::optional<IndexPath> row = rowForTouch(point);
    // Highlights only when selection is allowed in the current mode.
    if (!row || !(editing_ ? allowsSelectionDuringEditing_ : allowsSelection_))
        return;
    if (tableDelegate_ && !tableDelegate_->shouldHighlightRowAtIndexPath(*this, *row))
        return;
    highlightedRow_ = row;
    if (TableViewCell* cell = visibleCells_.value(*row))
        cell->setHighlighted(true, false);
}

void TableView::touchCancelled()
{
    if (!highlightedRow_)
        return;
    if (TableViewCell* cell = visibleCells_.value(*highlightedRow_))
        cell->setHighlighted(false, false);
    highlightedRow_.reset();
}

void TableView::tapped(const QPointF& point)
{
    // The highlight is cleared before the tap is judged.
    touchCancelled();
    if (swallowTouch_)
        return;
    const std::optional<IndexPath> row = rowForTouch(point);
    if (!row || !(editing_ ? allowsSelectionDuringEditing_ : allowsSelection_))
        return;
    selectTappedRow(*row);
}

// The row under a touch, unless a header or footer lies over it there.
std::optional<IndexPath> TableView::rowForTouch(const QPointF& point) const
{
    // A header or footer over the point blocks the row beneath, as with a sticky plain header
    // lying over rows.
    for (const SectionViews& views : sectionViews_) {
        for (const View* view : {views.header.data(), views.footer.data()}) {
            if (view && !view->isHidden() && view->frame().contains(point))
                return std::nullopt;
        }
    }
    return indexPathForRowAtPoint(point);
}

bool TableView::canSwipeToDelete(const IndexPath& indexPath)
{
    // Swiping needs a data source that commits edits and a row whose style is Delete.
    return dataSource_ && dataSource_->implementsCommitEditingStyle()
        && editingStyleFor(indexPath) == TableViewCell::EditingStyle::Delete;
}

TableViewCell::EditingStyle TableView::editingStyleFor(const IndexPath& indexPath)
{
    if (!dataSource_ || !dataSource_->canEditRowAtIndexPath(*this, indexPath))
        return TableViewCell::EditingStyle::None;
    // An editable row defaults to Delete when there is no delegate.
    return tableDelegate_ ? tableDelegate_->editingStyleForRowAtIndexPath(*this, indexPath)
                          : TableViewCell::EditingStyle::Delete;
}

bool TableView::beginHorizontalSwipe(const QPointF& point)
{
    // A swallowed touch claims the swipe without setting swipingRow_, so its moves and end do
    // nothing.
    if (swallowTouch_)
        return true;
    if (editing_)
        return false;
    const std::optional<IndexPath> row = rowForTouch(point);
    if (!row || !visibleCells_.value(*row) || !canSwipeToDelete(*row))
        return false;
    swipingRow_ = row;
    if (tableDelegate_)
        tableDelegate_->willBeginEditingRowAtIndexPath(*this, *row);
    return true;
}

void TableView::horizontalSwipeMoved(qreal distance)
{
    if (!swipingRow_)
        return;
    // A leftward drag has a negative distance, which becomes a positive reveal.
    if (TableViewCell* cell = visibleCells_.value(*swipingRow_))
        cell->setSwipeReveal(-distance);
}

void TableView::horizontalSwipeEnded(qreal distance)
{
    if (!swipingRow_)
        return;
    const IndexPath row = *swipingRow_;
    swipingRow_.reset();
    TableViewCell* cell = visibleCells_.value(row);
    if (!cell)
        return;
    // With an 80-point button, dragging more than 40 points left keeps the confirmation open; less
    // closes it and ends the row's editing.
    if (-distance > cell->deleteButtonWidth() / 2) {
        confirmingRow_ = row;
        cell->setShowingDeleteConfirmation(true, true);
        return;
    }
    cell->setShowingDeleteConfirmation(false, true);
    if (tableDelegate_)
        tableDelegate_->didEndEditingRowAtIndexPath(*this, row);
}

void TableView::hideDeleteConfirmation(bool animated)
{
    if (!confirmingRow_)
        return;
    const IndexPath row = *confirmingRow_;
    confirmingRow_.reset();
    if (TableViewCell* cell = visibleCells_.value(row))
        cell->setShowingDeleteConfirmation(false, animated);
    // Editing-ended goes to the delegate only outside editing mode, where the confirmation came
    // from a swipe.
    if (!editing_ && tableDelegate_)
        tableDelegate_->didEndEditingRowAtIndexPath(*this, row);
}

// Editing.

void TableView::setEditing(bool editing, bool animated)
{
    if (editing == editing_)
        return;
    // Hidden while editing_ still has its old value, so leaving normal mode still tells the
    // delegate the row's editing ended.
    hideDeleteConfirmation(false);
    editing_ = editing;
    for (TableViewCell* cell : std::as_const(visibleCells_))
        cell->setEditing(editing, animated);
}

void TableView::deleteButtonTappedInCell(TableViewCell* cell)
{
    const std::optional<IndexPath> row = indexPathForCell(cell);
    if (!row || !dataSource_)
        return;
    // Cleared before the commit, so a reload the commit triggers finds nothing left to hide.
    confirmingRow_.reset();
    cell->setShowingDeleteConfirmation(false, false);
    dataSource_->commitEditingStyle(*this, TableViewCell::EditingStyle::Delete, *row);
}

void TableView::editingControlTappedInCell(TableViewCell* cell)
{
    const std::optional<IndexPath> row = indexPathForCell(cell);
    if (!row || !dataSource_)
        return;
    if (cell->editingStyle() == TableViewCell::EditingStyle::Insert) {
        dataSource_->commitEditingStyle(*this, TableViewCell::EditingStyle::Insert, *row);
        return;
    }
    // A second tap on the same row's editing control only hides its confirmation.
    const bool wasShowing = confirmingRow_ == row;
    hideDeleteConfirmation(true);
    if (wasShowing)
        return;
    confirmingRow_ = row;
    cell->setShowingDeleteConfirmation(true, true);
}

void TableView::accessoryButtonTappedInCell(TableViewCell* cell)
{
    const std::optional<IndexPath> row = indexPathForCell(cell);
    if (row && tableDelegate_)
        tableDelegate_->accessoryButtonTappedForRowWithIndexPath(*this, *row);
}

} // namespace ui
