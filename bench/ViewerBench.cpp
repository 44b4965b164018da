// A 10 MiB text file of short prose lines (LF, UTF-8) opened into the viewer's text view
// of a tablet: read, detected, decoded and coloured as the viewer's worker does, then
// handed to the view until it has painted it; with the resident memory the open adds
// and its peak.
#include "platform/ui/Window.h"
#include "support/BenchMemory.h"
#include "support/BenchRun.h"
#include "viewer/CUITextViewHighlighting.h"
#include "viewer/LoadedText.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>

namespace {

constexpr qsizetype mebibyte = 1024 * 1024;

QByteArray proseBytes(qsizetype bytes)
{
    const QList<QByteArray> words = {"the", "of", "and", "to", "in", "was", "that", "with", "his", "they", "which",
                                     "would", "about", "said", "ещё", "мягких"};
    QRandomGenerator random(7);
    QByteArray text;
    text.reserve(bytes + 200);
    while (text.size() < bytes) {
        const int count = random.bounded(6, 17);
        for (int word = 0; word < count; ++word)
            text += words.at(random.bounded(words.size())) + (word + 1 < count ? " " : ".\n");
    }
    return text;
}

void BM_OpenInViewer(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("prose.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(proseBytes(state.range(0))) < 0) {
        state.SkipWithError("no file");
        return;
    }
    file.close();
    ui::Window window;
    window.show();
    double added = 0;
    double peak = 0;
    for (auto _ : state) {
        auto* view = new CUITextViewHighlighting(QRectF(0, 64, 1024, 704));
        window.addSubview(view);
        QApplication::processEvents();
        BenchMemory::resetPeak();
        const double before = BenchMemory::residentMegabytes();
        LoadedText loaded = LoadedText::ofFile(path, view->lookForSource(), {});
        if (!loaded.source) {
            state.SkipWithError("the text did not load");
            break;
        }
        view->setPString_source(std::move(*loaded.source));
        view->textWidget()->viewport()->repaint();
        QApplication::processEvents();
        // The first open takes its memory afresh; later ones reuse what it freed.
        added = std::max(added, BenchMemory::residentMegabytes() - before);
        peak = std::max(peak, BenchMemory::peakResidentMegabytes() - before);
        state.PauseTiming();
        delete view;
        loaded = LoadedText();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["MB_held"] = added;
    state.counters["MB_peak"] = peak;
}

} // namespace

BENCHMARK(BM_OpenInViewer)->Arg(10 * mebibyte)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
