// The editor on a phone: one keystroke (the typed change, its snapshot and the change
// handling; in a painted row its repaint in the shown window too) in texts of 20 KB to
// 50 MiB and in single lines of 256 KiB to 2 MiB; a burst of keys at the end of a 10 MiB
// text with the side file's first write that it causes; and a 10 MiB text file opened
// end to end (detected, decoded, handed to a new editor, until its widget holds the whole
// text and has painted it).
#include "editor/TextEditViewController.h"
#include "editor/TextEditViewControllerHooks.h"
#include "encoding/PickEncodingOperation.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/ExactText.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/BenchRun.h"
#include "viewer/TextEditorHooks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <memory>

namespace {

constexpr qsizetype mebibyte = 1024 * 1024;
constexpr std::chrono::milliseconds keyboardSlide(500);
constexpr std::chrono::milliseconds typingWaitLimit(3000);

enum class Lines { Short, One };

// Lines of mixed scripts ended by CRLF, or one line without a break, about `bytes` long
// in UTF-8.
QByteArray textFileBytes(qsizetype bytes, Lines lines)
{
    const QByteArray sentence = QString::fromUtf8("The editor keeps every byte: Straße, функция, 数据, \u00e9t\u00e9.").toUtf8();
    const QByteArray piece = lines == Lines::Short ? sentence + "\r\n" : sentence + ' ';
    QByteArray text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

QTemporaryDir& home()
{
    static QTemporaryDir folder;
    return folder;
}

// A file of its own for each editor: an editor that autosaved a text leaves its side file,
// and the next editor of the same file would offer that text back over the typing.
QString writeTextFile(qsizetype bytes, Lines lines = Lines::Short)
{
    static int written = 0;
    const QString path =
        home().filePath(QStringLiteral("Documents/bench-%1-%2-%3.txt").arg(bytes).arg(int(lines)).arg(++written));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(textFileBytes(bytes, lines));
    return path;
}

// Sees the first paint of a text widget that holds a text of the given widget length.
class WholeTextPaint : public QObject {
public:
    explicit WholeTextPaint(qsizetype widgetLength) : widgetLength_(widgetLength)
    {
        QApplication::instance()->installEventFilter(this);
    }
    ~WholeTextPaint() override { QApplication::instance()->removeEventFilter(this); }

    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const auto* edit = qobject_cast<QPlainTextEdit*>(watched->parent());
        if (edit && edit->viewport() == watched && edit->document()->characterCount() - 1 == widgetLength_)
            seen_ = true;
        return false;
    }

private:
    qsizetype widgetLength_;
    bool seen_ = false;
};

// A shown phone window with a file list, a viewer and, pushed by open(), an editor.
struct Screen {
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    ui::NavigationController* navigation = new ui::NavigationController(new ui::ViewController);

    Screen()
    {
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewController(new ui::ViewController, false);
        settle();
    }

    // Detects and decodes the file, then hands it to a new editor, as the viewer's Edit.
    // The editor is open once its widget holds the whole text and has painted it: a large
    // text may reach the widget over several turns of the event loop.
    TextEditViewController* openAndShow(const QString& path, qsizetype widgetLength)
    {
        const WholeTextPaint paint(widgetLength);
        TextEditViewController* editor = open(path);
        QTimer limit;
        limit.setSingleShot(true);
        limit.start(std::chrono::seconds(30));
        while (!paint.seen() && limit.isActive())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return paint.seen() ? editor : nullptr;
    }

    TextEditViewController* open(const QString& path)
    {
        const std::optional<EncodeObj> encoding = PickEncodingOperation::checkEncodeForFilePath(path);
        TextEditorHooks* hooks = TextEditorHooks::make();
        TextEditorHandOver handOver;
        handOver.filePath = path;
        handOver.file = PickEncodingOperation::decodeFile(encoding, path).value();
        hooks->handOver(handOver);
        auto* editor = qobject_cast<TextEditViewController*>(hooks->viewController());
        editor->setTitle(QStringLiteral("bench.txt"));
        navigation->pushViewController(editor, false);
        settle();
        return editor;
    }

    // The app's event loop deletes a popped editor: outside any loop, Qt leaves that to us.
    void close()
    {
        navigation->popViewControllerAnimated(false);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void settle() { QApplication::processEvents(); }

    // The keyboard slides in once the view is edited; keys wait until it is in place.
    static void settleUntilTyping(const ui::View& input)
    {
        QElapsedTimer waited;
        waited.start();
        const auto ready = [&] { return ui::Keyboard::acceptsTyping(&input) && waited.elapsed() >= keyboardSlide.count(); };
        while (!ready() && waited.elapsed() < typingWaitLimit.count())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

void typeOneKey(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(widget, &release);
}

enum class Painting { Left, EachKey };

// With Painting::EachKey every key is shown before the next one: the window repaints
// what the key changed, the views under the text included.
void typeKeystrokes(benchmark::State& state, Lines lines, Painting painting = Painting::Left)
{
    Screen screen;
    TextEditViewController* editor = screen.open(writeTextFile(state.range(0), lines));
    OrvaTextEditView* view = editor->editTextView();
    view->setSelectedRange({view->text().size() / 2, 0});
    view->scrollRangeToVisible(view->selectedRange());
    const qsizetype before = view->text().size();
    typeOneKey(view->textWidget());  // the first change also starts the autosave
    if (painting == Painting::EachKey)
        Screen::settleUntilTyping(*view);
    for (auto _ : state) {
        typeOneKey(view->textWidget());
        if (painting == Painting::EachKey)
            Screen::settle();
    }
    if (view->text().size() != before + 1 + qsizetype(state.iterations()))
        state.SkipWithError("typing was lost");
    state.counters["snapshots"] = double(editor->numberOfSavePoints());
    screen.close();
}

void BM_Keystroke(benchmark::State& state)
{
    typeKeystrokes(state, Lines::Short);
}

void BM_KeystrokePainted(benchmark::State& state)
{
    typeKeystrokes(state, Lines::Short, Painting::EachKey);
}

// One frame of the caret's follow after a key: the text moves by a few points and the
// window repaints the whole text with the paper under it.
void BM_ScrollFramePainted(benchmark::State& state)
{
    Screen screen;
    TextEditViewController* editor = screen.open(writeTextFile(state.range(0)));
    OrvaTextEditView* view = editor->editTextView();
    Screen::settle();
    const QPointF start = view->contentOffset();
    qreal step = 3;
    for (auto _ : state) {
        view->setContentOffset(QPointF(start.x(), view->contentOffset().y() + step));
        step = -step;
        Screen::settle();
    }
    screen.close();
}

void BM_KeystrokeInOneLine(benchmark::State& state)
{
    typeKeystrokes(state, Lines::One);
}

// Forty keys typed at the end, the events handled after each, and the side file's first
// write that the first key starts, until it is on disk: the CPU time of all threads. Each
// round opens a file of its own, unchanged, so that its first change writes it afresh.
void BM_KeystrokeBurstWithAutosave(benchmark::State& state)
{
    constexpr int keys = 40;
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        TextEditViewController* editor = screen.open(writeTextFile(state.range(0)));
        OrvaTextEditView* view = editor->editTextView();
        view->setSelectedRange({view->text().size(), 0});
        view->scrollRangeToVisible(view->selectedRange());
        Screen::settle();
        state.ResumeTiming();
        for (int key = 0; key < keys; ++key) {
            typeOneKey(view->textWidget());
            Screen::settle();
        }
        editor->autoSaveWriter().waitForWrites();
        state.PauseTiming();
        if (!QFile::exists(editor->tempFilePath()))
            state.SkipWithError("the side file was not written");
        screen.close();
        state.ResumeTiming();
    }
}

void BM_OpenEndToEnd(benchmark::State& state)
{
    Screen screen;
    const QString path = writeTextFile(state.range(0));
    const QString text = PickEncodingOperation::decodeFile(PickEncodingOperation::checkEncodeForFilePath(path), path)->text;
    const qsizetype widgetLength = ui::ExactText(text).widgetLength();
    for (auto _ : state) {
        TextEditViewController* editor = screen.openAndShow(path, widgetLength);
        if (!editor) {
            state.SkipWithError("the whole text was not shown");
            break;
        }
        benchmark::DoNotOptimize(editor->editTextView()->text().size());
        state.PauseTiming();
        screen.close();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The first key after a Save, typed after a short pause (the events of 150 ms handled, as
// a person takes to type on): a Save must not leave that key to copy the whole text.
void BM_FirstKeystrokeAfterSave(benchmark::State& state)
{
    Screen screen;
    TextEditViewController* editor = screen.open(writeTextFile(state.range(0)));
    OrvaTextEditView* view = editor->editTextView();
    view->setSelectedRange({view->text().size(), 0});
    for (auto _ : state) {
        state.PauseTiming();
        typeOneKey(view->textWidget());
        editor->save(nullptr);
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 150)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        state.ResumeTiming();
        typeOneKey(view->textWidget());
    }
    screen.close();
}

} // namespace

BENCHMARK(BM_Keystroke)
    ->Arg(20 * 1000)
    ->Arg(mebibyte)
    ->Arg(10 * mebibyte)
    ->Arg(50 * mebibyte)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
BENCHMARK(BM_KeystrokePainted)->Arg(20 * 1000)->Arg(mebibyte)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_ScrollFramePainted)->Arg(20 * 1000)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_KeystrokeInOneLine)
    ->Arg(mebibyte / 4)
    ->Arg(mebibyte)
    ->Arg(2 * mebibyte)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_KeystrokeBurstWithAutosave)
    ->Arg(10 * mebibyte)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(10);
BENCHMARK(BM_FirstKeystrokeAfterSave)
    ->Arg(10 * mebibyte)
    ->Arg(50 * mebibyte)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_OpenEndToEnd)->Arg(10 * mebibyte)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {
        ns::Container::setHome(home().path());
        QDir(home().path()).mkpath(QStringLiteral("Documents"));
        TextEditViewControllerHooks::install();
    });
}
