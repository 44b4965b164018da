// A 12-megapixel camera photo (4000 x 3000 JPEG, turned a quarter by its EXIF tag) made
// into a list thumbnail and reduced for showing.
#include "support/BenchPictures.h"
#include "support/BenchRun.h"
#include "viewer/ImageLargeImage.h"
#include "viewer/ORVAImage.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// The photo is stored landscape, 4000 wide and 3000 high; the orientation entry set below makes it
// show as 3000 by 4000.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr char kQuarterClockwise = 6;

QByteArray photoJpeg()
{
    QByteArray jpeg = BenchPictures::bandedJpeg(kWidth, kHeight, 50);
    // APP1 with one EXIF entry: the orientation.
    QByteArray exif = QByteArray::fromHex("ffe10022") + QByteArray("Exif\0\0", 6)
        + QByteArray::fromHex("4d4d002a00000008" "0001" "0112" "0003" "00000001" "00");
    exif += QByteArray(1, kQuarterClockwise) + QByteArray(6, '\0');
    // The EXIF segment goes right after the two-byte JPEG start-of-image marker, ahead of every
    // other segment.
    return jpeg.left(2) + exif + jpeg.mid(2);
}

class Photo {
public:
    static const Photo& instance()
    {
        // Built on first use and shared by both benchmarks, so the file is written once; the
        // temporary folder and its file are removed when this static is destroyed at exit.
        static const Photo photo;
        return photo;
    }
    QString path() const { return folder_.filePath(QStringLiteral("photo.jpg")); }

private:
    // folder_ is constructed before this body runs, so path() already names a file inside it.
    Photo()
    {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        file.write(photoJpeg());
    }
    QTemporaryDir folder_;
};

void BM_ThumbnailOfAPhoto(benchmark::State& state)
{
    const QString path = Photo::instance().path();
    for (auto _ : state) {
        QSizeF box(70, 80);
        benchmark::DoNotOptimize(ImageLargeImage::imageWithPath(path, QRectF(), box));
        // The call is expected to shrink box to the thumbnail's size: the turned photo is 3000 by
        // 4000, and fitting it into 70 by 80 is bound by the height, giving 80 * 3000 / 4000 = 60
        // wide.
        if (box != QSizeF(60, 80))
            state.SkipWithError("the thumbnail has the wrong size");
    }
}
BENCHMARK(BM_ThumbnailOfAPhoto)->Unit(benchmark::kMillisecond);

void BM_ReduceAPhotoForShowing(benchmark::State& state)
{
    const QString path = Photo::instance().path();
    for (auto _ : state) {
        const ui::Image reduced = ORVAImage::reduceImageFilePath(path);
        if (reduced.size() != QSizeF(1536, 2048))
            state.SkipWithError("the reduced photo has the wrong size");
    }
}
BENCHMARK(BM_ReduceAPhotoForShowing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
