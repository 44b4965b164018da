/*
 * Times the listing of one folder of 10,000 entries through FileManage::getFolderContents.
 * ListingFolder builds the tree once, under a temporary home that Container is pointed at first,
 * so that documentsPath() resolves inside it. The benchmark then lists the folder on every
 * iteration and checks the count.
 */
#include "app/FileManage.h"
#include "platform/foundation/Container.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kEntries = 10000;

// A library folder of 10,000 entries: small text files, every hundredth a folder
// holding three files.
class ListingFolder {
public:
    ListingFolder()
    {
        ns::Container::setHome(home_.path());
        path_ = ns::Container::documentsPath() + QStringLiteral("/Listing");
        QDir().mkpath(path_);
        for (int i = 0; i < kEntries; ++i) {
            // Five zero-padded digits give names from entry00000 to entry09999.
            const QString name = path_ + QStringLiteral("/entry%1").arg(i, 5, 10, QLatin1Char('0'));
            if (i % 100 == 0) {
                QDir().mkpath(name);
                for (int j = 0; j < 3; ++j)
                    write(name + QStringLiteral("/child%1.txt").arg(j));
            } else {
                write(name + QStringLiteral(".txt"));
            }
        }
    }

    QString path() const { return path_; }

private:
    static void write(const QString& path)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("some text\n");
    }

    QTemporaryDir home_;
    QString path_;
};

void BM_GetFolderContents(benchmark::State& state)
{
    static const ListingFolder folder;
    for (auto _ : state) {
        const DirectoryElementList elements = FileManage::getFolderContents(folder.path());
        benchmark::DoNotOptimize(elements.size());
        // Expects exactly kEntries, so the 300 files inside the 100 subfolders must not be
        // counted.
        if (elements.size() != kEntries)
            state.SkipWithError("the listing lost entries");
    }
    // Reported as entries listed per second.
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_GetFolderContents)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
