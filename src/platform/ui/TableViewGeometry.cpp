/*
 * Builds the vertical layout of a table by appending sections one after another from a top edge.
 * It keeps a span for each section and two sorted arrays of row tops and bottoms, indexed by a
 * global row number. Queries turn section and row paths into global rows and back, and
 * binary-search the arrays to find what lies in a range of y. reset comes before the appendSection
 * calls, and moveTo shifts everything by a constant so the stored sums stay valid.
 */
#include "platform/ui/TableViewGeometry.h"

#include <algorithm>

namespace ui {

void TableViewGeometry::reset(qreal top)
{
    sections_.clear();
    rowTops_.clear();
    rowBottoms_.clear();
    top_ = top;
    bottom_ = top;
}

void TableViewGeometry::moveTo(qreal top)
{
    // Only the offset changes and every height is kept; for example, moving from a top of 40 to
    // 100 adds 60 to each section edge and each row edge.
    const qreal delta = top - top_;
    if (delta == 0)
        return;
    for (Section& section : sections_) {
        section.top += delta;
        section.bottom += delta;
    }
    for (qreal& y : rowTops_)
        y += delta;
    for (qreal& y : rowBottoms_)
        y += delta;
    top_ = top;
    bottom_ += delta;
}

void TableViewGeometry::appendSection(qreal headerHeight, const QList<qreal>& rowHeights, qreal footerHeight)
{
    // The section starts at the current bottom_. Its bottom is filled in once its rows are summed,
    // and firstRow is the number of rows appended before it.
    const Section section{bottom_, headerHeight, footerHeight, 0, int(rowTops_.size()), int(rowHeights.size())};
    qreal y = bottom_ + headerHeight;
    rowTops_.reserve(rowTops_.size() + rowHeights.size());
    rowBottoms_.reserve(rowBottoms_.size() + rowHeights.size());
    for (const qreal height : rowHeights) {
        rowTops_.append(y);
        // Negative heights count as zero, so the tops and bottoms never decrease, which the binary
        // searches in rowsBetween and sectionsBetween rely on.
        y += qMax<qreal>(0, height);
        rowBottoms_.append(y);
    }
    sections_.append(section);
    sections_.last().bottom = y + footerHeight;
    bottom_ = sections_.last().bottom;
}

int TableViewGeometry::numberOfRows(int section) const
{
    return section >= 0 && section < sections_.size() ? sections_.at(section).rowCount : 0;
}

bool TableViewGeometry::contains(const IndexPath& indexPath) const
{
    return indexPath.row() >= 0 && indexPath.row() < numberOfRows(indexPath.section());
}

TableViewGeometry::Span TableViewGeometry::section(int section) const
{
    if (section < 0 || section >= sections_.size())
        return {};
    const Section& s = sections_.at(section);
    return {s.top, s.bottom - s.top};
}

TableViewGeometry::Span TableViewGeometry::header(int section) const
{
    if (section < 0 || section >= sections_.size())
        return {};
    const Section& s = sections_.at(section);
    return {s.top, s.headerHeight};
}

TableViewGeometry::Span TableViewGeometry::footer(int section) const
{
    if (section < 0 || section >= sections_.size())
        return {};
    const Section& s = sections_.at(section);
    return {s.bottom - s.footerHeight, s.footerHeight};
}

TableViewGeometry::Span TableViewGeometry::rows(int section) const
{
    if (section < 0 || section >= sections_.size())
        return {};
    const Section& s = sections_.at(section);
    const qreal top = s.top + s.headerHeight;
    return {top, s.bottom - s.footerHeight - top};
}

TableViewGeometry::Span TableViewGeometry::row(const IndexPath& indexPath) const
{
    if (!contains(indexPath))
        return {};
    const int index = globalRow(indexPath);
    return {rowTops_.at(index), rowBottoms_.at(index) - rowTops_.at(index)};
}

int TableViewGeometry::globalRow(const IndexPath& indexPath) const
{
    // Does no bounds check of its own; row() checks the path with contains() before calling it.
    return sections_.at(indexPath.section()).firstRow + indexPath.row();
}

IndexPath TableViewGeometry::pathOf(int globalRow) const
{
    // The last section starting at or before the row; empty sections share their start
    // with the next one, which is the one that holds the row.
    const auto after = std::upper_bound(sections_.cbegin(), sections_.cend(), globalRow,
                                        [](int row, const Section& section) { return row < section.firstRow; });
    // For example, with firstRow values 0 (three rows), 3 (empty) and 3 (two rows), global row 3
    // finds no section past it, so the index is 3 − 1 = 2 and the path is row 0 of section 2.
    const int section = int(after - sections_.cbegin()) - 1;
    return IndexPath(globalRow - sections_.at(section).firstRow, section);
}

QList<IndexPath> TableViewGeometry::rowsBetween(qreal top, qreal bottom) const
{
    QList<IndexPath> found;
    // This finds the first row whose bottom lies strictly below top, so a row ending exactly at
    // top is left out of the half-open range.
    const auto first = std::upper_bound(rowBottoms_.cbegin(), rowBottoms_.cend(), top);
    for (int index = int(first - rowBottoms_.cbegin()); index < rowTops_.size() && rowTops_.at(index) < bottom; ++index) {
        // Rows of zero height are skipped, so they are never reported as reaching into a range.
        if (rowBottoms_.at(index) > rowTops_.at(index))
            found.append(pathOf(index));
    }
    return found;
}

QList<int> TableViewGeometry::sectionsBetween(qreal top, qreal bottom) const
{
    QList<int> found;
    // This finds the first section whose bottom lies below top; the loop stops at the first
    // section that starts at or below bottom.
    const auto first = std::upper_bound(sections_.cbegin(), sections_.cend(), top,
                                        [](qreal y, const Section& section) { return y < section.bottom; });
    for (auto it = first; it != sections_.cend() && it->top < bottom; ++it)
        found.append(int(it - sections_.cbegin()));
    return found;
}

std::optional<IndexPath> TableViewGeometry::rowAt(qreal y) const
{
    // The tiny range finds the row with top ≤ y < bottom; on the line where two rows meet, the
    // lower row is the one returned.
    const QList<IndexPath> hit = rowsBetween(y, y + 1e-9);
    if (hit.isEmpty())
        return std::nullopt;
    return hit.first();
}

} // namespace ui
