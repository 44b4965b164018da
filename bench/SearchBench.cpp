// The editor's search, Replace All and statistics over a 10 MiB text of mixed scripts
// with CRLF lines: every literal match of a word found one after the other, the word's
// matches counted as an expression, all of them replaced, and the three counts (the
// lines for wrapping lines and for lines that fit unwrapped).
#include "editor/TextSearch.h"
#include "editor/TextStatistics.h"
#include "platform/ui/FontRegistry.h"
#include "support/BenchRun.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype mebibyte = 1024 * 1024;
constexpr qreal phoneTextWidth = 375 - 8;

// Sentences that wrap on a phone, each on its line, or cut into two short lines.
QString textOf(const QString& sentence)
{
    QString text;
    const qsizetype sentenceBytes = sentence.toUtf8().size();
    text.reserve(10 * mebibyte / sentenceBytes * sentence.size() + sentence.size());
    for (qsizetype bytes = 0; bytes < 10 * mebibyte; bytes += sentenceBytes)
        text += sentence;
    return text;
}

const QString& tenMebibyteText(bool shortLines = false)
{
    static const QString longLines =
        textOf(QString::fromUtf8("The Editor keeps every byte: Straße, функция, 数据, \u00e9t\u00e9.\r\n"));
    static const QString cutLines =
        textOf(QString::fromUtf8("The Editor keeps every byte:\r\nStraße, функция, 数据, \u00e9t\u00e9.\r\n"));
    return shortLines ? cutLines : longLines;
}

const QString word = QStringLiteral("editor");

void BM_FindAllLiteral(benchmark::State& state)
{
    const QString& text = tenMebibyteText();
    qsizetype found = 0;
    for (auto _ : state) {
        found = 0;
        for (ns::Range match = TextSearch::findNext(word, text, 0); match.length;
             match = TextSearch::findNext(word, text, match.end()))
            ++found;
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = double(found);
}

void BM_CountAsExpression(benchmark::State& state)
{
    const QString& text = tenMebibyteText();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextSearch::matchRanges(word, text).ranges.size());
}

void BM_ReplaceAll(benchmark::State& state)
{
    const QString& text = tenMebibyteText();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextSearch::replaceAll(word, text, QStringLiteral("[$0]")));
}

void BM_StatisticsCounts(benchmark::State& state)
{
    const QString& text = tenMebibyteText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextStatistics::characters(text));
        benchmark::DoNotOptimize(TextStatistics::paragraphs(text));
    }
}

// The long sentences, each numbered, so that no two lines are alike.
const QString& tenMebibyteNumberedText()
{
    static const QString numbered = [] {
        const QStringList lines = tenMebibyteText().split(QStringLiteral("\r\n"));
        QString text;
        text.reserve(tenMebibyteText().size() + 8 * lines.size());
        for (qsizetype index = 0; index < lines.size(); ++index)
            text += QString::number(index) + lines[index] + QStringLiteral("\r\n");
        return text;
    }();
    return numbered;
}

void BM_StatisticsLines(benchmark::State& state)
{
    const QString& text = state.range(0) == 2 ? tenMebibyteNumberedText() : tenMebibyteText(state.range(0) == 1);
    const QFont font = ui::FontRegistry::systemFont(17);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextStatistics::lines(text, font, phoneTextWidth));
}

} // namespace

BENCHMARK(BM_FindAllLiteral)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CountAsExpression)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StatisticsCounts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StatisticsLines)->ArgName("shortLinesOrNumbered")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
