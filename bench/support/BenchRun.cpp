#include "support/BenchRun.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

int runBenchmarks(int argc, char** argv, const std::function<void()>& setUp)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
