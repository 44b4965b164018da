/*
 * Measures a table view of 10,000 rows of 50 points in a 375-point-wide window, with Folder as
 * both its data source and its delegate. The benchmarks time a full reloadData, single scroll
 * steps of set sizes, and a whole pass from top to bottom with the window rendered into an image
 * each frame. Each benchmark builds a fresh Screen, and the live cell count reported at the end
 * shows how many cells the table keeps alive. main switches the scheduler to virtual time before
 * any benchmark runs.
 */
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"
#include "support/BenchRun.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

constexpr int rowCount = 10000;

// A folder of ten thousand entries, with cells like the file list's.
class Folder : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    Folder()
    {
        for (int row = 0; row < rowCount; ++row)
            names.append(QStringLiteral("document %1.txt").arg(row));
    }

    int numberOfRowsInSection(ui::TableView&, int) override { return int(names.size()); }
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override
    {
        // Cells come back from the table's reuse pool under the same identifier they are created
        // with; a new cell is made only when the pool has none.
        ui::TableViewCell* cell = table.dequeueReusableCellWithIdentifier(QStringLiteral("CellForFile"));
        if (!cell)
            cell = new ui::TableViewCell(ui::TableViewCell::Style::Subtitle, QStringLiteral("CellForFile"));
        cell->textLabel()->setText(names.at(indexPath.row()));
        cell->detailTextLabel()->setText(QStringLiteral("2024-05-01 10:00:00  12 KB"));
        cell->setAccessoryType(ui::TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
    qreal heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 50; }

    QStringList names;
};

struct Screen {
    Screen() : table(new ui::TableView(QRectF(0, 20, 375, 647)))
    {
        table->setDataSource(&folder);
        table->setDelegate(&folder);
        window.addSubview(table);
        window.show();
        table->reloadData();
    }

    // Declared before window, so it is destroyed after it and outlives the table that uses it as
    // data source and delegate.
    Folder folder;
    ui::Window window;
    ui::TableView* table;
};

void BM_ReloadDataTenThousandRows(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
        screen.table->reloadData();
    state.counters["rows"] = rowCount;
    state.counters["cells"] = screen.table->liveCellCount();
}
BENCHMARK(BM_ReloadDataTenThousandRows)->Unit(benchmark::kMicrosecond);

// One frame of scrolling: the offset moves by the given points and the rows that come
// into view get their cells.
void BM_ScrollStep(benchmark::State& state)
{
    Screen screen;
    const qreal step = qreal(state.range(0));
    const qreal end = screen.table->maximumContentOffset().y();
    qreal y = 0;
    for (auto _ : state) {
        y += step;
        // Past the bottom the offset starts again at the top, so every iteration moves the view.
        if (y > end)
            y = 0;
        screen.table->setContentOffset(QPointF(0, y));
    }
    state.counters["cells"] = screen.table->liveCellCount();
}
// Steps of 8 and 50 points move less than one row or exactly one row of 50; a step of 400 brings
// eight new rows into view at once.
BENCHMARK(BM_ScrollStep)->Arg(8)->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);

// The whole way from the first row to the last, one 60 Hz frame of a fast fling
// (2,000 points a second) at a time, drawing the whole window for each frame.
void BM_ScrollThroughAllRowsDrawing(benchmark::State& state)
{
    Screen screen;
    const qreal end = screen.table->maximumContentOffset().y();
    const qreal perFrame = 2000.0 / 60;
    QImage frame(screen.window.size(), QImage::Format_ARGB32_Premultiplied);
    int frames = 0;
    for (auto _ : state) {
        frames = 0;
        for (qreal y = 0; y <= end; y += perFrame, ++frames) {
            screen.table->setContentOffset(QPointF(0, y));
            screen.window.render(&frame);
        }
    }
    state.counters["frames"] = frames;
    // Frames per second of the pass, inverted, which gives the time per frame in seconds.
    state.counters["frame_us"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate
                                                                | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScrollThroughAllRowsDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {
        ns::Scheduler::useVirtualTime();
    });
}
