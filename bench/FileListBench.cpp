#include "library/FolderListing.h"
#include "platform/foundation/Container.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kEntries = 10000;

// A library folder of 10,000 entries of mixed names, sizes and kinds, every fiftieth a
// folder, for the file list's reload: listing, sort and filter as one snapshot.
class ReloadFolder {
public:
    ReloadFolder()
    {
        ns::Container::setHome(home_.path());
        path_ = ns::Container::documentsPath() + QStringLiteral("/Reload");
        QDir().mkpath(path_);
        static const char* const extensions[] = {"txt", "md", "c", "pdf", "PNG", "zip"};
        for (int i = 0; i < kEntries; ++i) {
            // Scrambled, so that no key finds the entries already in order.
            const int key = (i * 7919) % kEntries;
            const QString name = path_ + QStringLiteral("/Entry %1 note").arg(key, 5, 10, QLatin1Char('0'));
            if (i % 50 == 0) {
                QDir().mkpath(name);
                continue;
            }
            QFile file(name + QLatin1Char('.') + QLatin1String(extensions[i % 6]));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(1 + key % 4096, 'x'));
        }
    }

    QString path() const { return path_; }

private:
    QTemporaryDir home_;
    QString path_;
};

const ReloadFolder& folder()
{
    static const ReloadFolder shared;
    return shared;
}

// The reload of the list: a fresh listing, the ticks restored, sorted by the key and
// filtered by the text (none, or one that keeps about a tenth of the rows).
void BM_FileListReload(benchmark::State& state, const char* sortKey, const char* filter)
{
    const FolderListing::Inputs inputs{folder().path(), {folder().path() + QStringLiteral("/Entry 00001 note.md")},
                                       QString::fromLatin1(sortKey), QString::fromLatin1(filter)};
    for (auto _ : state) {
        const FolderListing listing = FolderListing::make(inputs);
        benchmark::DoNotOptimize(listing.search.size());
        if (listing.orignal.size() != kEntries)
            state.SkipWithError("the listing lost entries");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// `ls -l` of the same folder, for comparison: a process that lists, stats, sorts by name
// and prints every entry.
void BM_LsLongListing(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess ls;
        ls.start(QStringLiteral("ls"), {QStringLiteral("-l"), folder().path()});
        if (!ls.waitForFinished(60000) || ls.exitCode() != 0) {
            state.SkipWithError("ls failed");
            break;
        }
        benchmark::DoNotOptimize(ls.readAllStandardOutput().size());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

} // namespace

BENCHMARK_CAPTURE(BM_FileListReload, date, "date", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileListReload, upperName, "upperName", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileListReload, fileSize_filtered, "fileSize", "7 NOTE")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LsLongListing)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
