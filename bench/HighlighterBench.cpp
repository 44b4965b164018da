// Colouring a 1 MiB C file and a 1 MiB Objective-C file as the viewer does when it
// opens them, showing the coloured text in its view, and, for scale, one keyword pass
// through ICU's regex over the same text. Then large files on the viewer's whole road
// (read, decoded, coloured, shown and painted), with the memory at its peak: a C file
// of 47 MB and one at the text limit, each beside the same bytes as plain text.
#include "encoding/TextSizeLimit.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Window.h"
#include "support/BenchMemory.h"
#include "support/BenchRun.h"
#include "viewer/CUITextViewHighlighting.h"
#include "viewer/LoadedText.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr qsizetype textSize = 1024 * 1024;

const char* const cBlock = R"(#include <stdio.h>
#include "list.h"

/* Walks the list and sums what it holds; an empty list sums to 0. */
static long sum_list(const struct node *head, unsigned int limit)
{
    long total = 0; // running sum
    for (unsigned int i = 0; head != NULL && i < limit; i++) {
        if (head->value > 0 && head->value < 1000) {
            total += head->value;
        } else {
            printf("skipping %d at %u\n", head->value, i);
        }
        head = head->next;
    }
    return total;
}

typedef struct point { double x, y; char label[16]; } point_t;

int compare_points(const void *a, const void *b)
{
    const point_t *p = a, *q = b;
    return (p->x < q->x) ? -1 : (p->x > q->x); /* by x only */
}
)";

const char* const objectiveCBlock = R"(#import <UIKit/UIKit.h>
#import "ListViewController.h"

@interface ListViewController () <UITableViewDelegate>
@property (nonatomic, retain) NSArray *rows;
@property (nonatomic, assign) BOOL isEditing;
@end

@implementation ListViewController
@synthesize rows;

// Shows the rows once the view is there.
- (void)viewDidLoad
{
    [super viewDidLoad];
    NSString *title = @"Documents";
    if (self.rows == nil) {
        self.rows = [NSArray arrayWithObjects:@"a.txt", @"b.m", nil];
    } else {
        NSLog(@"%d rows", (int)[self.rows count]);
    }
    CGRect frame = CGRectMake(0, 0, 320, 44);
    UIView *header = [[UIView alloc] initWithFrame:frame];
    for (NSUInteger i = 0; i < 3; i++) { /* three passes */ }
    self.title = title;
}
@end
)";

QString repeatToSize(const char* block, qsizetype size = textSize)
{
    const QString piece = QString::fromUtf8(block);
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size)
        text += piece;
    return text;
}

void highlight(benchmark::State& state, const char* block, qint32 type)
{
    const QString text = repeatToSize(block);
    CUITextViewHighlighting view;
    view.setEditFileType(type);
    for (auto _ : state) {
        ui::AttributedString coloured(text, {QColor(Qt::black), std::nullopt});
        view.highlightingText(coloured);
        benchmark::DoNotOptimize(coloured);
        state.counters["runs"] = double(coloured.runs().size());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

void BM_HighlightC(benchmark::State& state)
{
    highlight(state, cBlock, CUITextViewHighlighting::C);
}
BENCHMARK(BM_HighlightC)->Unit(benchmark::kMillisecond);

void BM_HighlightObjectiveC(benchmark::State& state)
{
    highlight(state, objectiveCBlock, CUITextViewHighlighting::ObjectiveC);
}
BENCHMARK(BM_HighlightObjectiveC)->Unit(benchmark::kMillisecond);

// The whole showing of a coloured text: colouring it and handing it to the text view.
void BM_ShowColouredObjectiveC(benchmark::State& state)
{
    const QString text = repeatToSize(objectiveCBlock);
    CUITextViewHighlighting view(QRectF(0, 0, 375, 554));
    view.setEditFileType(CUITextViewHighlighting::ObjectiveC);
    for (auto _ : state)
        view.setPString_source(text);
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_ShowColouredObjectiveC)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a single keyword of the 52 of C costs when ICU's regex runs it over the text.
void BM_OneKeywordThroughIcu(benchmark::State& state)
{
    const QString text = repeatToSize(cBlock);
    const ns::RegularExpression keyword(QStringLiteral("(\\W|^)if(\\W|$)"),
                                        ns::RegularExpression::DotMatchesLineSeparators);
    for (auto _ : state)
        benchmark::DoNotOptimize(keyword.matchesInString(text));
}
BENCHMARK(BM_OneKeywordThroughIcu)->Unit(benchmark::kMillisecond);

// The C block repeated to the size, written as a file of that name.
QString writeLargeFile(const QTemporaryDir& folder, const QString& name, qint64 bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray block(cBlock);
    for (qint64 written = 0; written + block.size() <= bytes; written += block.size())
        file.write(block);
    return path;
}

// The viewer's road for a file: read, detected, decoded and coloured as its worker does,
// then given to a text view of a shown phone window, which paints it.
void showLargeFile(benchmark::State& state, const QString& name, qint32 type)
{
    const qint64 bytes = state.range(0) == 0 ? TextSizeLimit::maximumTextBytes : state.range(0) * 1000 * 1000;
    const QTemporaryDir folder;
    const QString path = writeLargeFile(folder, name, bytes);
    double peak = 0;
    for (auto _ : state) {
        BenchMemory::resetPeak();
        ui::Window window;
        auto* view = new CUITextViewHighlighting(QRectF(0, 64, 375, 554));
        view->setEditFileType(type);
        window.addSubview(view);
        window.show();
        LoadedText loaded = LoadedText::ofFile(path, view->lookForSource(), {});
        if (!loaded.source) {
            state.SkipWithError("the file did not load");
            break;
        }
        view->setPString_source(std::move(*loaded.source));
        QApplication::processEvents();
        peak = std::max(peak, BenchMemory::peakResidentMegabytes());
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
    state.counters["peak_resident_MB"] = peak;
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_ShowLargeCFile(benchmark::State& state)
{
    showLargeFile(state, QStringLiteral("large.c"), CUITextViewHighlighting::C);
}

void BM_ShowLargePlainFile(benchmark::State& state)
{
    showLargeFile(state, QStringLiteral("large.txt"), CUITextViewHighlighting::NoSyntax);
}

// 1 MB (coloured: within the colouring bound), 47 MB, and 0 for the text limit.
BENCHMARK(BM_ShowLargeCFile)->ArgName("MB")->Arg(1)->Arg(47)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShowLargePlainFile)->ArgName("MB")->Arg(1)->Arg(47)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
