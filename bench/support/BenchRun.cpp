/*
 * Selects Qt's offscreen platform before QApplication exists, turns on large-block reuse, runs the
 * optional set-up, then lets Google Benchmark parse the remaining arguments and run.
 */
#include "support/BenchRun.h"

#include "platform/foundation/LargeBlocks.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

int runBenchmarks(int argc, char** argv, const std::function<void()>& setUp)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ns::LargeBlocks::keepForReuse();  // as the app does
    QApplication application(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
