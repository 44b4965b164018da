#pragma once

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"

#include <QPointF>
#include <QStringList>

#include <functional>
#include <memory>

namespace tabletest {

// Rows of a file list: names and details in sections, with a height per row. Records
// what the table asks and tells, one line per call.
class FileRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit FileRows(int rows, qreal height = 50);

    QList<QStringList> names;   // per section
    QStringList headerTitles;   // per section; empty: none
    std::function<qreal(const ui::IndexPath&)> heightOf;
    bool deletable = true;
    std::function<std::optional<ui::IndexPath>(const ui::IndexPath&)> redirectSelection;
    std::function<void(ui::ScrollView&)> onEndDragging;

    QStringList log;
    int cellsMade = 0;
    int heightQuestions = 0;
    int cellQuestions = 0;

    int numberOfSectionsInTableView(ui::TableView&) override;
    int numberOfRowsInSection(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
    QString titleForHeaderInSection(ui::TableView&, int section) override;
    void commitEditingStyle(ui::TableView&, ui::TableViewCell::EditingStyle style, const ui::IndexPath& indexPath) override;
    bool implementsCommitEditingStyle() const override { return deletable; }

    qreal heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<ui::IndexPath> willSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;

    void scrollViewDidScroll(ui::ScrollView& view) override;
    void scrollViewWillBeginDragging(ui::ScrollView& view) override;
    void scrollViewDidEndDragging(ui::ScrollView& view, bool willDecelerate) override;
    void scrollViewWillBeginDecelerating(ui::ScrollView& view) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& view) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& view) override;

    // The log's lines that start with the prefix.
    QStringList logged(const QString& prefix) const;

private:
    qreal height_;
};

QString pathText(const ui::IndexPath& indexPath);

// A shown window with a table below the status bar, filling the rest of the screen.
struct TableWindow {
    explicit TableWindow(FileRows& rows, ui::TableView::Style style = ui::TableView::Style::Plain);

    std::unique_ptr<ui::Window> window;
    ui::TableView* table;

    // A point of the table's content, in the window.
    QPointF inWindow(const QPointF& contentPoint) const;
};

// Real mouse input through the window system, to whatever lies under the point.
void click(ui::Window& window, const QPointF& point);
void press(ui::Window& window, const QPointF& point);
void release(ui::Window& window, const QPointF& point, int delayMs = -1);
// Moves in steps from one point to the other with the button down.
void moveTo(ui::Window& window, const QPointF& from, const QPointF& to, int steps = 10);
// A press, a move in steps and a release after a pause (so the release is at rest).
void drag(ui::Window& window, const QPointF& from, const QPointF& to);
// Wheel notches (positive: towards the top of the content) at the point.
void wheel(ui::Window& window, const QPointF& point, int notches);

} // namespace tabletest
