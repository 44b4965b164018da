/*
 * Compares the app's zip job with Info-ZIP on three generated folders. library() builds them once,
 * on its first call, under a temporary home and before any timed loop starts. ProseMaker fills
 * them from a fixed seed, so every run zips the same bytes. Each benchmark keeps its last archive
 * and hands it to report(), which sizes the input folder recursively, sets the throughput, the
 * archive size and the compression ratio, and then deletes the archive.
 */
#include "library/MiniZipBiz.h"
#include "platform/foundation/Container.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr qint64 kMiB = 1 << 20;

// Text with the letter and word statistics of prose: words drawn, most often the
// common ones, from a vocabulary of made-up words, in lines of about 70 characters.
class ProseMaker {
public:
    ProseMaker() : random_(2026)
    {
        for (int i = 0; i < 5000; ++i) {
            QByteArray word;
            // Lengths run from 1 to 10: a base of 1 to 3, plus 0 to 7 more about half the time;
            // draws of 2, 5 and 1 give 1 + 2 + 5 = 8 letters.
            const int length = 1 + int(random_.bounded(3)) + int(random_.bounded(8)) * int(random_.bounded(2));
            for (int j = 0; j < length; ++j)
                word.append(char('a' + random_.bounded(26)));
            words_.append(word);
        }
    }

    QByteArray make(qint64 size)
    {
        QByteArray text;
        text.reserve(size + 80);
        qsizetype lineStart = 0;
        while (text.size() < size) {
            // The square favours the first words, as real word counts do.
            const double pick = random_.generateDouble();
            // Cubing crowds the picks toward the front: a draw of 0.5 gives index 0.125 * 5000 =
            // 625, so half of all words come from the first 625. The index stays below 5000
            // because the draw is below 1.
            text.append(words_.at(qsizetype(pick * pick * pick * double(words_.size()))));
            if (text.size() - lineStart > 70) {
                text.append(random_.bounded(5) == 0 ? ".\n" : "\n");
                lineStart = text.size();
            } else {
                text.append(random_.bounded(12) == 0 ? ", " : " ");
            }
        }
        // The last word and its separator can overshoot; the cut makes the length exactly size,
        // and the 80 bytes of reserve cover the overshoot.
        text.truncate(size);
        return text;
    }

private:
    QRandomGenerator random_;
    QList<QByteArray> words_;
};

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Three folders of the library: "Text", 100 MB of prose in 100 files; "Large", one
// file of 100 MB of prose; "Small", 10,000 files of 100 bytes to 4 KiB in 100 folders.
class ZipLibrary {
public:
    ZipLibrary()
    {
        ns::Container::setHome(home_.path());
        root_ = ns::Container::documentsPath();
        ProseMaker prose;
        QDir().mkpath(root_ + QStringLiteral("/Text"));
        for (int i = 0; i < 100; ++i)
            write(root_ + QStringLiteral("/Text/chapter%1.txt").arg(i), prose.make(kMiB));
        QDir().mkpath(root_ + QStringLiteral("/Large"));
        write(root_ + QStringLiteral("/Large/book.txt"), prose.make(100 * kMiB));
        QRandomGenerator sizes(11);
        for (int i = 0; i < 10000; ++i) {
            // i / 100 puts the files a hundred to a folder, part0 to part99; their sizes run from
            // 100 to 4099 bytes.
            const QString folder = root_ + QStringLiteral("/Small/part%1").arg(i / 100);
            QDir().mkpath(folder);
            write(folder + QStringLiteral("/note%1.txt").arg(i), prose.make(100 + sizes.bounded(4000)));
        }
    }

    QString root() const { return root_; }

private:
    QTemporaryDir home_;
    QString root_;
};

const ZipLibrary& library()
{
    static const ZipLibrary shared;
    return shared;
}

qint64 bytesBelow(const QString& folder)
{
    qint64 total = 0;
    QDir::Filters filters = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot;
    // NoDotAndDotDot keeps the recursion off . and .., which would otherwise loop forever.
    for (const QFileInfo& info : QDir(folder).entryInfoList(filters))
        total += info.isDir() ? bytesBelow(info.filePath()) : info.size();
    return total;
}

void report(benchmark::State& state, const QString& folder, const QString& archive)
{
    const qint64 input = bytesBelow(library().root() + QLatin1Char('/') + folder);
    state.SetBytesProcessed(state.iterations() * input);
    state.counters["archiveBytes"] = double(QFile(archive).size());
    // Archive size over input size: 0.3 means the archive is 30% of the folder's bytes.
    state.counters["ratio"] = double(QFile(archive).size()) / double(input);
    QFile::remove(archive);
}

// The app's zip job on the folder, as the list starts it.
void BM_ZipJob(benchmark::State& state, const char* folderName)
{
    const QString folder = QString::fromLatin1(folderName);
    auto element = std::make_shared<DirectoryElement>();
    element->path = library().root() + QLatin1Char('/') + folder;
    element->elementType = DirectoryElement::Folder;
    QString archive;
    for (auto _ : state) {
        // Drops the previous iteration's archive, so only the last one is left for report().
        QFile::remove(archive);
        archive = MiniZipBiz::newZipFileByMiniZip({element}, QStringLiteral("bench"), QString(), library().root()).archivePath;
        if (archive.isNull()) {
            state.SkipWithError("the zip job failed");
            return;
        }
    }
    report(state, folder, archive);
}

// Info-ZIP's `zip -r -6` of the same folder, for comparison.
void BM_InfoZip(benchmark::State& state, const char* folderName)
{
    const QString folder = QString::fromLatin1(folderName);
    const QString archive = library().root() + QStringLiteral("/infozip.zip");
    for (auto _ : state) {
        // zip adds to an existing archive rather than replacing it, so the old one is removed
        // first.
        QFile::remove(archive);
        QProcess zip;
        // Run from the root, the archive's entries are stored as paths that start with the folder
        // name.
        zip.setWorkingDirectory(library().root());
        zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-6"), archive, folder});
        // Waits up to ten minutes (600,000 ms).
        if (!zip.waitForFinished(600000) || zip.exitCode() != 0) {
            state.SkipWithError("zip failed");
            return;
        }
    }
    report(state, folder, archive);
}

} // namespace

// Wall-clock time is used because Info-ZIP works in a child process, whose CPU time the
// benchmark's own clock does not count.
BENCHMARK_CAPTURE(BM_ZipJob, text100MB, "Text")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_InfoZip, text100MB, "Text")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ZipJob, oneFile100MB, "Large")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_InfoZip, oneFile100MB, "Large")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ZipJob, small10000, "Small")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_InfoZip, small10000, "Small")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
