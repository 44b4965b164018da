#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewGeometry.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>

#include <optional>

namespace ui {

class TableViewDataSource;
class TableViewDelegate;

// A scrolling list of rows in sections, filled by a data source and shaped by a
// delegate. Only the rows on screen have cells: when a row comes into view the data
// source makes its cell or takes one that left the screen from the reuse queue
// (dequeueReusableCellWithIdentifier), so a table of any length costs the cells of one
// screen. reloadData asks again for the sections, the row counts and the heights (one
// pass over the rows, kept as running sums) and for the cells on screen only.
//
// Above the sections sits the table's header view (a search bar, say), below them its
// footer view. A plain table has white rows with hairline separators inset by 15 points
// and headers that stay at the top while their section scrolls under them; a grouped
// table shows each section as a rounded white block inset from the sides, on a light
// grey background, with small grey capitals above it.
//
// A tap on a row selects it (the delegate may redirect or refuse) and tells the delegate
// did select; a press shows the grey highlight. A swipe to the left on a row brings up
// its Delete button when the data source implements commitEditingStyle and the row can
// be edited; in edit mode each deletable row shows a minus control instead. The Delete
// button tells the data source to commit the deletion. reloadData drops the selection.
//
// The delegate is also the scroll-view delegate. The table never scrolls sideways.
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class SeparatorStyle { None, SingleLine };
    // Kept for the callers; rows change without animation.
    enum class RowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

    // A header or footer height the delegate leaves to the table.
    static constexpr qreal automaticDimension = -1;
    static constexpr qreal defaultRowHeight = 44;
    static constexpr qreal plainHeaderHeight = 28;
    static constexpr qreal groupedHeaderHeight = 38;
    static constexpr qreal groupedSpacing = 18;
    static constexpr qreal groupedInset = 16;
    static inline const QColor groupedBackground = QColor(242, 242, 247);
    static inline const QColor defaultSeparatorColor = QColor(200, 199, 204);

    explicit TableView(const QRectF& frame = QRectF(), Style style = Style::Plain);
    ~TableView() override;

    Style style() const { return style_; }
    TableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* dataSource);  // not owned
    TableViewDelegate* delegate() const { return tableDelegate_; }
    void setDelegate(TableViewDelegate* delegate);  // not owned; also the scroll-view delegate

    qreal rowHeight() const { return rowHeight_; }
    void setRowHeight(qreal height);
    qreal sectionHeaderHeight() const;
    void setSectionHeaderHeight(qreal height);
    qreal sectionFooterHeight() const;
    void setSectionFooterHeight(qreal height);
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const QColor& color);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets);

    // Views the table takes over (nullptr removes the old one). The header and footer
    // views keep their heights and take the table's width.
    View* tableHeaderView() const { return headerView_; }
    void setTableHeaderView(View* view);
    View* tableFooterView() const { return footerView_; }
    void setTableFooterView(View* view);
    // Fills the table behind everything, still while the rows scroll.
    View* backgroundView() const { return backgroundView_; }
    void setBackgroundView(View* view);

    void reloadData();
    // Each of these asks the data source again (counts, heights, the cells on screen),
    // keeping the offset; rows change without animation.
    void reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths, RowAnimation animation);
    void insertRowsAtIndexPaths(const QList<IndexPath>& indexPaths, RowAnimation animation);
    void deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths, RowAnimation animation);
    // Changes between them are shown together at endUpdates.
    void beginUpdates();
    void endUpdates();

    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;
    QRectF rectForSection(int section) const;
    QRectF rectForHeaderInSection(int section) const;
    QRectF rectForFooterInSection(int section) const;
    QRectF rectForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    QList<IndexPath> indexPathsForRowsInRect(const QRectF& rect) const;

    // The cell of a row on screen, else nullptr.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    QList<TableViewCell*> visibleCells() const;  // in row order
    QList<IndexPath> indexPathsForVisibleRows() const;
    View* headerViewForSection(int section) const;
    View* footerViewForSection(int section) const;

    // A cell that left the screen with that identifier, prepared for reuse, or nullptr.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);

    void scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const;
    QList<IndexPath> indexPathsForSelectedRows() const;  // in row order
    // From code: tells the delegate nothing. Nothing selects no row.
    void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated, ScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);
    // The row whose Delete button shows (by a swipe or the minus control), if any.
    std::optional<IndexPath> indexPathShowingDeleteConfirmation() const { return confirmingRow_; }

    // How many cells the table holds, on screen and waiting for reuse.
    int liveCellCount() const;

protected:
    void layoutSubviews() override;
    void touchBegan(const QPointF& point) override;
    void touchCancelled() override;
    void tapped(const QPointF& point) override;
    bool beginHorizontalSwipe(const QPointF& point) override;
    void horizontalSwipeMoved(qreal distance) override;
    void horizontalSwipeEnded(qreal distance) override;

private:
    friend class TableViewCell;

    struct SectionViews {
        QPointer<View> header;
        QPointer<View> footer;
    };

    // Measuring.
    void rebuildGeometry();
    qreal headerHeightFor(int section);
    qreal footerHeightFor(int section);
    qreal tableWidthForRows() const;
    qreal rowLeft() const;

    // Cells.
    void layoutCells(const QRectF& visible);
    TableViewCell* makeCell(const IndexPath& indexPath);
    void configureCell(TableViewCell* cell, const IndexPath& indexPath);
    void placeCell(TableViewCell* cell, const IndexPath& indexPath);
    void enqueueCell(TableViewCell* cell);
    void recycleAllCells();
    void applyCellState(TableViewCell* cell, const IndexPath& indexPath);
    TableViewCell::EditingStyle editingStyleFor(const IndexPath& indexPath);

    // Section headers and footers, table header and footer views.
    void layoutSectionViews(const QRectF& visible);
    void placeSectionView(QPointer<View>& view, int section, bool header, const TableViewGeometry::Span& span,
                          const QRectF& visible);
    View* makeSectionView(int section, bool header);
    void releaseSectionView(View* view);
    void releaseAllSectionViews();
    void layoutTableViews();

    // Selection and touches.
    void selectTappedRow(const IndexPath& indexPath);
    void setRowSelected(const IndexPath& indexPath, bool selected, bool animated);
    void deselectAllRows();
    std::optional<IndexPath> rowForTouch(const QPointF& point) const;
    bool canSwipeToDelete(const IndexPath& indexPath);
    void hideDeleteConfirmation(bool animated);

    // From the cells.
    void deleteButtonTappedInCell(TableViewCell* cell);
    void editingControlTappedInCell(TableViewCell* cell);
    void accessoryButtonTappedInCell(TableViewCell* cell);

    void refreshAfterChange(bool keepSelection);
    void scheduleLayout();
    void placeForContent();

    Style style_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    qreal rowHeight_ = defaultRowHeight;
    qreal sectionHeaderHeight_;
    qreal sectionFooterHeight_;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    QColor separatorColor_ = defaultSeparatorColor;
    EdgeInsets separatorInset_{0, TableViewCell::horizontalMargin, 0, 0};
    QPointer<View> headerView_;
    QPointer<View> footerView_;
    QPointer<View> backgroundView_;

    TableViewGeometry geometry_;
    bool needsReload_ = true;
    bool inLayout_ = false;
    int updateDepth_ = 0;
    QMap<IndexPath, TableViewCell*> visibleCells_;
    qsizetype mostVisibleCells_ = 0;
    QHash<QString, QList<TableViewCell*>> reusableCells_;
    QMap<int, SectionViews> sectionViews_;

    bool allowsSelection_ = true;
    bool allowsSelectionDuringEditing_ = false;
    bool allowsMultipleSelection_ = false;
    QList<IndexPath> selectedRows_;  // in row order
    std::optional<IndexPath> highlightedRow_;

    bool editing_ = false;
    std::optional<IndexPath> confirmingRow_;
    std::optional<IndexPath> swipingRow_;
    bool swallowTouch_ = false;
    bool pendingSelectionReset_ = false;
    bool layoutScheduled_ = false;
};

} // namespace ui
