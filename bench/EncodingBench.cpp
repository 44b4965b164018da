// The viewer's road for a 10 MiB text (one read, detection, the decode in pieces on
// every core the process may use), on one core and on all, beside glibc's iconv
// converting the same bytes on one core; detection alone; and the side file of the text
// typed into at its end, its bytes found around the typed one and written (the sync
// included; the CPU column is the write's own cost). The allocator keeps large
// blocks as the app's does, so that each road and each conversion reuses what the one
// before freed instead of fresh pages from the system.
#include "encoding/EditedText.h"
#include "encoding/PickEncodingOperation.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/StringEncoding.h"
#include "support/BenchRun.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <iconv.h>
#include <sched.h>

namespace {

constexpr qsizetype fileSize = 10 * 1024 * 1024;

const char* const russianLine =
    "В нашем городе есть старая библиотека, и каждую субботу дети собираются там (2024 год).\n";

struct BenchFile {
    QString path;
    const char* iconvName;
};

// The same Russian text, about 10 MiB of it, in the two encodings.
class BenchFiles {
public:
    static const BenchFiles& instance()
    {
        static const BenchFiles files;
        return files;
    }

private:
    QTemporaryDir folder_;

public:
    BenchFile windows1251;
    BenchFile utf8;
    BenchFile tildes;  // ASCII with "~{" and "~~": the whole file is read back in HZ

private:
    BenchFiles()
        : windows1251{write(QStringLiteral("windows-1251.txt"), ns::StringEncoding::Windows1251), "WINDOWS-1251"},
          utf8{write(QStringLiteral("utf-8.txt"), ns::StringEncoding::UTF8), "UTF-8"},
          tildes{write(QStringLiteral("tildes.txt"), ns::StringEncoding::UTF8, "sed -e \"s/~{ab~}/x/\" file; ls ~~\n"),
                 "UTF-8"}
    {
    }

    QString write(const QString& name, ns::StringEncoding::Number encoding, const char* text = russianLine)
    {
        const QByteArray line = ns::StringEncoding::encode(QString::fromUtf8(text), encoding).value();
        QByteArray bytes;
        bytes.reserve(fileSize + line.size());
        while (bytes.size() < fileSize)
            bytes += line;
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
        return path;
    }
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the process on the core it runs on while it lives.
class OneCore {
public:
    OneCore()
    {
        sched_getaffinity(0, sizeof(all_), &all_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof(one), &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof(all_), &all_); }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t all_;
};

// The argument is 1 for one core, 0 for all.
void viewerRoad(benchmark::State& state, const BenchFile& file)
{
    const std::optional<OneCore> oneCore = state.range(0) == 1 ? std::make_optional<OneCore>() : std::nullopt;
    qint64 bytes = 0;
    for (auto _ : state) {
        const std::optional<DecodedFile> decoded = PickEncodingOperation::detectAndDecodeFile(file.path);
        if (!decoded || decoded->text.isEmpty())
            state.SkipWithError("nothing decoded");
        else
            bytes += decoded->loadedBytes.size();
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(bytes);
}

void detect(benchmark::State& state, const BenchFile& file)
{
    for (auto _ : state) {
        const std::optional<EncodeObj> encoding = PickEncodingOperation::checkEncodeForFilePath(file.path);
        if (!encoding)
            state.SkipWithError("nothing detected");
        benchmark::DoNotOptimize(encoding);
    }
    state.SetBytesProcessed(state.iterations() * QFile(file.path).size());
}

// Reads the file and converts it to UTF-16 in one iconv call into a buffer of the
// largest size it can need, on one core.
void iconvDecode(benchmark::State& state, const BenchFile& file)
{
    const OneCore oneCore;
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray input = readAll(file.path);
        QString text(input.size(), Qt::Uninitialized);
        iconv_t converter = iconv_open("UTF-16LE", file.iconvName);
        char* in = input.data();
        size_t inLeft = size_t(input.size());
        char* out = reinterpret_cast<char*>(text.data());
        size_t outLeft = size_t(text.size()) * 2;
        if (iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1))
            state.SkipWithError("iconv failed");
        iconv_close(converter);
        text.truncate(text.size() - qsizetype(outLeft / 2));
        benchmark::DoNotOptimize(text.constData());
        bytes += input.size();
    }
    state.SetBytesProcessed(bytes);
}

// The text as loaded with a key typed at its end, as the editor's first autosave takes it.
void sideFileBytes(benchmark::State& state, const BenchFile& file)
{
    const std::optional<DecodedFile> decoded = PickEncodingOperation::detectAndDecodeFile(file.path);
    if (!decoded) {
        state.SkipWithError("nothing decoded");
        return;
    }
    const QString typed = decoded->text + QLatin1Char('k');
    const QString sidePath = file.path + QStringLiteral(".temp");
    for (auto _ : state) {
        const std::optional<ns::BytePieces> bytes = EditedText(*decoded, typed).fileBytes();
        if (!bytes || ns::AtomicFile::writeFile(sidePath, *bytes) != ns::AtomicFile::Result::Written)
            state.SkipWithError("the side file was not written");
    }
    state.SetBytesProcessed(state.iterations() * decoded->loadedBytes.size());
}

void BM_ViewerRoadWindows1251(benchmark::State& state) { viewerRoad(state, BenchFiles::instance().windows1251); }
void BM_IconvWindows1251(benchmark::State& state) { iconvDecode(state, BenchFiles::instance().windows1251); }
void BM_ViewerRoadUtf8(benchmark::State& state) { viewerRoad(state, BenchFiles::instance().utf8); }
void BM_IconvUtf8(benchmark::State& state) { iconvDecode(state, BenchFiles::instance().utf8); }
void BM_DetectWindows1251(benchmark::State& state) { detect(state, BenchFiles::instance().windows1251); }
void BM_DetectAsciiWithHzMarks(benchmark::State& state) { detect(state, BenchFiles::instance().tildes); }
void BM_SideFileUtf8(benchmark::State& state) { sideFileBytes(state, BenchFiles::instance().utf8); }
void BM_SideFileWindows1251(benchmark::State& state) { sideFileBytes(state, BenchFiles::instance().windows1251); }

// The process's first road reads the converters' tables and the detector's data, which
// takes longer than the timing's first estimate: without a warm-up that one road would
// be the whole measure.
void timedAfterAWarmUp(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
}

void onOneCoreAndOnAll(benchmark::internal::Benchmark* bench)
{
    bench->ArgName("oneCore")->Arg(1)->Arg(0);
}

} // namespace

BENCHMARK(BM_ViewerRoadWindows1251)->Apply(onOneCoreAndOnAll)->Apply(timedAfterAWarmUp);
BENCHMARK(BM_IconvWindows1251)->Apply(timedAfterAWarmUp);
BENCHMARK(BM_ViewerRoadUtf8)->Apply(onOneCoreAndOnAll)->Apply(timedAfterAWarmUp);
BENCHMARK(BM_IconvUtf8)->Apply(timedAfterAWarmUp);
BENCHMARK(BM_DetectWindows1251)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectAsciiWithHzMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SideFileUtf8)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SideFileWindows1251)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] { BenchFiles::instance(); });
}
