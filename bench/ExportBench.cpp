// The editor's export: the PDF of a text of 1 MiB (UTF-8) in short lines and in one line (cut
// into pieces of the page's width), and the picture refused for a 1 MiB text.
#include "editor/TextExporter.h"
#include "platform/foundation/Container.h"
#include "support/BenchRun.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr qsizetype mebibyte = 1024 * 1024;

enum class Lines { Short, One };

// Mixed scripts, in lines of a sentence each or in one line, about `bytes` long in UTF-8.
QString text(qsizetype bytes, Lines lines)
{
    const QString sentence = QString::fromUtf8("The export keeps every letter: Straße, функция, 数据, \u00e9t\u00e9.");
    const QString piece = sentence + (lines == Lines::Short ? u'\n' : u' ');
    const qsizetype pieceBytes = piece.toUtf8().size();
    QString result;
    for (qsizetype made = 0; made < bytes; made += pieceBytes)
        result += piece;
    return result;
}

QTemporaryDir& home()
{
    static QTemporaryDir folder;
    return folder;
}

void BM_PdfExport(benchmark::State& state)
{
    const QString content = text(state.range(0), Lines(state.range(1)));
    // An export never replaces a file: each run writes a new one, removed untimed.
    const QString path = home().filePath(QStringLiteral("Documents/export.pdf"));
    for (auto _ : state) {
        if (!TextExporter::createPdf(content, path))
            state.SkipWithError("the PDF was not written");
        state.PauseTiming();
        state.counters["pdf_bytes"] = double(QFile(path).size());
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PictureExportRefused(benchmark::State& state)
{
    const QString content = text(state.range(0), Lines::Short);
    const QString path = home().filePath(QStringLiteral("Documents/export.jpg"));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextExporter::exportImage(path, content));
}

} // namespace

BENCHMARK(BM_PdfExport)
    ->Args({mebibyte, int(Lines::Short)})
    ->Args({mebibyte, int(Lines::One)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PictureExportRefused)->Arg(mebibyte)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {
        ns::Container::setHome(home().path());
        QDir(home().path()).mkpath(QStringLiteral("Documents"));
    });
}
