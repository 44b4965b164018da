// A 10 MB text with mixed line endings in a text view of a phone window: setting it,
// reading it back, mapping positions, scrolling through it, typing in it, colouring it.
#include "platform/ui/AttributedString.h"
#include "platform/ui/ExactText.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "support/BenchRun.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRandomGenerator>

#include <memory>

namespace {

constexpr qsizetype textSize = 10 * 1000 * 1000;

// Lines of varied length and script, ended in turn by CRLF, LF and CR, with now and then
// a no-break space, a line separator or an emoji.
QString mixedText()
{
    const QStringList words = {QStringLiteral("alpha"), QStringLiteral("Straße"), QStringLiteral("функция"),
                               QStringLiteral("数据"), QStringLiteral("\U0001F600"), QStringLiteral("int\u00A0x"),
                               QStringLiteral("lorem"), QStringLiteral("ipsum\u2028dolor"), QStringLiteral("\tx")};
    const QStringList breaks = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
    QRandomGenerator random(7);
    QString text;
    text.reserve(textSize + 200);
    for (int line = 0; text.size() < textSize; ++line) {
        const int count = random.bounded(0, 16);
        for (int word = 0; word < count; ++word) {
            text += words.at(random.bounded(words.size()));
            text += u' ';
        }
        text += breaks.at(line % breaks.size());
    }
    return text;
}

const QString& benchText()
{
    static const QString text = mixedText();
    return text;
}

// A shown phone window holding an editable text view of the whole screen.
struct Screen {
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    ui::TextView* view = new ui::TextView(QRectF(0, 64, 375, 603));

    Screen()
    {
        window->addSubview(view);
        window->show();
        QApplication::processEvents();
    }

    void settle() const { QApplication::processEvents(); }
};

void BM_SetText(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        screen.view->setText(benchText());
        screen.settle();
    }
    state.SetBytesProcessed(state.iterations() * benchText().size() * 2);
}

// The text read back and compared, unit by unit, with a copy of what was set.
void BM_ReadBack(benchmark::State& state)
{
    Screen screen;
    screen.view->setText(benchText());
    const QString copy(benchText().constData(), benchText().size());
    for (auto _ : state) {
        const bool same = screen.view->text() == copy;
        benchmark::DoNotOptimize(same);
        if (!same)
            state.SkipWithError("the text changed");
    }
}

// A position to Qt's document and back, through the index of joined CRLFs.
void BM_MapPositions(benchmark::State& state)
{
    const ui::ExactText exact(benchText());
    QRandomGenerator random(3);
    qsizetype sum = 0;
    for (auto _ : state) {
        const qsizetype at = random.bounded(qint64(benchText().size()));
        sum += exact.toExact(exact.toWidget(at));
    }
    benchmark::DoNotOptimize(sum);
}

// A selection set at a random place and read back; Qt scrolls to it on its own meanwhile.
void BM_SelectAndReadBack(benchmark::State& state)
{
    Screen screen;
    screen.view->setText(benchText());
    QRandomGenerator random(3);
    qsizetype sum = 0;
    for (auto _ : state) {
        const qsizetype at = random.bounded(qint64(benchText().size()));
        screen.view->setSelectedRange({at, 10});
        sum += screen.view->selectedRange().location;
    }
    benchmark::DoNotOptimize(sum);
}

void BM_ScrollThroughAndDraw(benchmark::State& state)
{
    Screen screen;
    screen.view->setText(benchText());
    screen.settle();
    constexpr int steps = 200;
    for (auto _ : state) {
        const qreal height = screen.view->contentSize().height();
        for (int step = 0; step <= steps; ++step) {
            screen.view->setContentOffset(QPointF(0, height * step / steps));
            screen.view->textWidget()->viewport()->repaint();
        }
    }
    state.SetItemsProcessed(state.iterations() * (steps + 1));
}

void BM_TypeInTheMiddle(benchmark::State& state)
{
    Screen screen;
    screen.view->setText(benchText());
    screen.view->becomeFirstResponder();
    screen.view->setSelectedRange({benchText().size() / 2, 0});
    screen.view->scrollRangeToVisible(screen.view->selectedRange());
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(screen.view->textWidget(), &press);
        screen.settle();
    }
    if (screen.view->text().size() != benchText().size() + qsizetype(state.iterations()))
        state.SkipWithError("typing was lost");
}

void BM_SetAttributedText(benchmark::State& state)
{
    Screen screen;
    screen.view->setEditable(false);
    ui::AttributedString coloured(benchText(), {Qt::black, screen.view->font()});
    for (qsizetype at = 0; at + 8 < benchText().size(); at += 100)
        coloured.setForegroundColor(QColor(65, 105, 225), {at, 8});
    state.counters["runs"] = double(coloured.runs().size());
    for (auto _ : state) {
        screen.view->setAttributedText(coloured);
        screen.settle();
    }
}

} // namespace

BENCHMARK(BM_SetText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPositions)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SelectAndReadBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollThroughAndDraw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeInTheMiddle)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_SetAttributedText)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
