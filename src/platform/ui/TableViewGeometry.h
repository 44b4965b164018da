#pragma once

#include "platform/ui/IndexPath.h"

#include <QList>

#include <optional>

namespace ui {

// Where the sections and rows of a table lie down its content, from the heights it was
// given: running sums, so that finding the rows of a stretch of content is a binary
// search and a row's place is a look-up. Each section is its header, its rows and its
// footer, one after the other.
class TableViewGeometry {
public:
    struct Span {
        qreal top = 0;
        qreal height = 0;
        qreal bottom() const { return top + height; }
    };

    // Starts again below the given top (the table's header view).
    void reset(qreal top);
    void appendSection(qreal headerHeight, const QList<qreal>& rowHeights, qreal footerHeight);
    // Moves everything so that the first section starts at the top.
    void moveTo(qreal top);
    qreal top() const { return top_; }

    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRows(int section) const;
    int totalRows() const { return int(rowTops_.size()); }
    bool contains(const IndexPath& indexPath) const;
    // Below the last section.
    qreal bottom() const { return bottom_; }

    Span section(int section) const;  // header, rows and footer
    Span header(int section) const;
    Span footer(int section) const;
    Span rows(int section) const;
    Span row(const IndexPath& indexPath) const;

    // The rows that reach into [top, bottom), in order.
    QList<IndexPath> rowsBetween(qreal top, qreal bottom) const;
    // The sections that reach into [top, bottom).
    QList<int> sectionsBetween(qreal top, qreal bottom) const;
    std::optional<IndexPath> rowAt(qreal y) const;

private:
    struct Section {
        qreal top;
        qreal headerHeight;
        qreal footerHeight;
        qreal bottom;
        int firstRow;  // among all rows
        int rowCount;
    };

    IndexPath pathOf(int globalRow) const;
    int globalRow(const IndexPath& indexPath) const;

    QList<Section> sections_;
    QList<qreal> rowTops_;
    QList<qreal> rowBottoms_;
    qreal top_ = 0;
    qreal bottom_ = 0;
};

} // namespace ui
