/*
 * Holds the helpers that table tests share. FileRows serves as both data source and delegate: it
 * answers from its names, heights and optional hooks, and appends one line per call to a log that
 * tests filter by prefix. TableWindow shows a window whose table is wired to those rows. The free
 * functions send mouse and wheel input through the window system, so events reach whatever widget
 * lies under the point.
 */
#include "TableTestSupport.h"

#include "platform/ui/Label.h"

#include <QApplication>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>

namespace tabletest {

// All rows go into one section; tests that need more sections replace names afterwards.
FileRows::FileRows(int rows, qreal height) : height_(height)
{
    QStringList section;
    for (int row = 0; row < rows; ++row)
        section.append(QStringLiteral("file %1.txt").arg(row));
    names.append(section);
}

QString pathText(const ui::IndexPath& indexPath)
{
    return QStringLiteral("%1.%2").arg(indexPath.section()).arg(indexPath.row());
}

int FileRows::numberOfSectionsInTableView(ui::TableView&)
{
    log.append(QStringLiteral("sections"));
    return int(names.size());
}

int FileRows::numberOfRowsInSection(ui::TableView&, int section)
{
    log.append(QStringLiteral("rows %1").arg(section));
    return int(names.at(section).size());
}

// A cell is taken from the table's reuse queue under the identifier "File" when one is there, and
// only a new cell raises cellsMade. Comparing cellsMade with cellQuestions therefore shows how
// much reuse happened.
ui::TableViewCell* FileRows::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath)
{
    ++cellQuestions;
    log.append(QStringLiteral("cell ") + pathText(indexPath));
    ui::TableViewCell* cell = table.dequeueReusableCellWithIdentifier(QStringLiteral("File"));
    if (!cell) {
        cell = new ui::TableViewCell(ui::TableViewCell::Style::Subtitle, QStringLiteral("File"));
        ++cellsMade;
    }
    // The section and row index into names without a bounds check, so the table must only ask for
    // paths inside the counts reported above.
    cell->textLabel()->setText(names.at(indexPath.section()).at(indexPath.row()));
    cell->detailTextLabel()->setText(QStringLiteral("2024-05-01 10:00:00  12 KB"));
    cell->setAccessoryType(ui::TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

QString FileRows::titleForHeaderInSection(ui::TableView&, int section)
{
    // Sections past the end of headerTitles get an empty title.
    return section < headerTitles.size() ? headerTitles.at(section) : QString();
}

void FileRows::commitEditingStyle(ui::TableView&, ui::TableViewCell::EditingStyle style, const ui::IndexPath& indexPath)
{
    const QString kind = style == ui::TableViewCell::EditingStyle::Delete ? QStringLiteral("delete") : QStringLiteral("insert");
    log.append(QStringLiteral("commit %1 %2").arg(kind, pathText(indexPath)));
}

qreal FileRows::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    ++heightQuestions;
    // A heightOf hook, when set, overrides the fixed height from the constructor for every row.
    return heightOf ? heightOf(indexPath) : height_;
}

std::optional<ui::IndexPath> FileRows::willSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    log.append(QStringLiteral("willSelect ") + pathText(indexPath));
    // With no redirectSelection hook the row is selected as asked; a hook may return another path,
    // or an empty optional to refuse.
    return redirectSelection ? redirectSelection(indexPath) : indexPath;
}

void FileRows::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    log.append(QStringLiteral("didSelect ") + pathText(indexPath));
}

void FileRows::didDeselectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    log.append(QStringLiteral("didDeselect ") + pathText(indexPath));
}

void FileRows::scrollViewDidScroll(ui::ScrollView& view)
{
    log.append(QStringLiteral("didScroll %1").arg(view.contentOffset().y()));
}

void FileRows::scrollViewWillBeginDragging(ui::ScrollView& view)
{
    log.append(QStringLiteral("willBeginDragging %1").arg(view.contentOffset().y()));
}

void FileRows::scrollViewDidEndDragging(ui::ScrollView& view, bool willDecelerate)
{
    log.append(QStringLiteral("didEndDragging %1 %2").arg(view.contentOffset().y()).arg(willDecelerate));
    // The hook runs after the line is logged, so anything it logs or triggers appears after
    // "didEndDragging".
    if (onEndDragging)
        onEndDragging(view);
}

void FileRows::scrollViewWillBeginDecelerating(ui::ScrollView& view)
{
    log.append(QStringLiteral("willBeginDecelerating %1").arg(view.contentOffset().y()));
}

void FileRows::scrollViewDidEndDecelerating(ui::ScrollView& view)
{
    log.append(QStringLiteral("didEndDecelerating %1").arg(view.contentOffset().y()));
}

void FileRows::scrollViewDidEndScrollingAnimation(ui::ScrollView& view)
{
    log.append(QStringLiteral("didEndScrollingAnimation %1").arg(view.contentOffset().y()));
}

// Matching is by plain prefix, so "didSelect" also catches any line that starts with those
// letters.
QStringList FileRows::logged(const QString& prefix) const
{
    QStringList lines;
    for (const QString& line : log) {
        if (line.startsWith(prefix))
            lines.append(line);
    }
    return lines;
}

// The table starts 20 points down, below the status bar, and takes the rest of the screen's
// height. Data source and delegate are set before reloadData so that the first load asks these
// rows.
TableWindow::TableWindow(FileRows& rows, ui::TableView::Style style) : window(std::make_unique<ui::Window>())
{
    const QRectF screen = window->bounds();
    table = new ui::TableView(QRectF(0, 20, screen.width(), screen.height() - 20), style);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    window->addSubview(table);
    window->makeKeyAndVisible();
    table->reloadData();
}

QPointF TableWindow::inWindow(const QPointF& contentPoint) const
{
    // A null target view converts into the window's coordinates, which the input helpers below
    // expect.
    return table->convertPointToView(contentPoint, nullptr);
}

void click(ui::Window& window, const QPointF& point)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point.toPoint());
}

void press(ui::Window& window, const QPointF& point)
{
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, point.toPoint());
}

void release(ui::Window& window, const QPointF& point, int delayMs)
{
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, point.toPoint(), delayMs);
}

void moveTo(ui::Window& window, const QPointF& from, const QPointF& to, int steps)
{
    for (int step = 1; step <= steps; ++step) {
        // Each step moves an equal fraction of the way, and the last lands exactly on the end
        // point; from x 300 to 150 in 10 steps, step 1 is at 285.
        const QPointF point = from + (to - from) * (qreal(step) / steps);
        // Each move waits 10 ms, so the motion has speed as well as distance.
        QTest::mouseMove(window.windowHandle(), point.toPoint(), 10);
    }
}

void drag(ui::Window& window, const QPointF& from, const QPointF& to)
{
    press(window, from);
    moveTo(window, from, to);
    // The 500 ms delay before release makes the release come at rest rather than mid-fling.
    release(window, to, 500);
}

void wheel(ui::Window& window, const QPointF& point, int notches)
{
    // The event goes to the deepest child under the point, or to the window itself when no child
    // is there.
    QWidget* target = window.childAt(point.toPoint());
    if (!target)
        target = &window;
    const QPointF local = target->mapFrom(&window, point.toPoint());
    // One event per notch, each carrying an angle delta of 120 upwards or downwards according to
    // the sign; zero notches send nothing.
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        QWheelEvent event(local, window.mapToGlobal(point), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As from the window system: an event that nobody takes goes on to the parent.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(target, &event);
    }
}

} // namespace tabletest
