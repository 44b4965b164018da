// The slideshow moving to the next photo of a folder of 24-megapixel camera JPEGs: the
// photo decoded at the size of its page and put on screen, and the resident memory at
// its peak while paging through all of them.
#include "app/DirectoryElement.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "support/BenchPictures.h"
#include "support/BenchRun.h"
#include "viewer/DMPhotosPlaying.h"
#include "viewer/ORVAImage.h"
#include "viewer/ORVAScrollView.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kPhotos = 50;

QByteArray cameraJpeg()
{
    return BenchPictures::bandedJpeg(kWidth, kHeight, 40);
}

// Resident memory now, in megabytes.
double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

class Folder {
public:
    static const Folder& instance()
    {
        static const Folder folder;
        return folder;
    }
    std::shared_ptr<DMPhotosPlaying> photos() const
    {
        auto playing = std::make_shared<DMPhotosPlaying>();
        playing->setArrayOfPhotos(elements_);
        return playing;
    }

private:
    Folder()
    {
        const QByteArray jpeg = cameraJpeg();
        for (int index = 0; index < kPhotos; ++index) {
            auto element = std::make_shared<DirectoryElement>();
            element->name = QStringLiteral("IMG_%1.jpg").arg(index, 4, 10, QLatin1Char('0'));
            element->path = dir_.filePath(element->name);
            element->elementType = DirectoryElement::File;
            QFile file(element->path);
            if (file.open(QIODevice::WriteOnly))
                file.write(jpeg);
            elements_.append(element);
        }
    }
    QTemporaryDir dir_;
    DirectoryElementList elements_;
};

void BM_ShowTheNextPhoto(benchmark::State& state)
{
    ui::DeviceProfile::setCurrent(state.range(0) != 0 ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    const std::shared_ptr<DMPhotosPlaying> photos = Folder::instance().photos();
    const qint64 orientation = qint64(ui::DeviceProfile::current().orientation());
    ORVAScrollView* slideshow = ORVAScrollView::initWithPlayingPhotos(
        photos, nullptr, orientation, ui::Image::named(QStringLiteral("bg_photoDefault")));
    slideshow->show();
    const qreal scale = ui::DeviceProfile::current().scale();
    const QSize box = (ORVAScrollView::rectForImageView(orientation).size() * scale).toSize();
    double peak = residentMegabytes();
    qint64 index = 0;
    for (auto _ : state) {
        index = (index + 1) % kPhotos;
        slideshow->setCurrentPathIndex(index);
        const ui::Image photo = ORVAImage::refineImageFilePath4ShowImage(photos->arrayOfPhotos().at(index)->path, box);
        if (photo.isNull())
            state.SkipWithError("the photo did not decode");
        ORVAScrollView* page = slideshow->currentPage();
        ORVAScrollView::fitAndFillImageView(page, photo);
        benchmark::DoNotOptimize(page->imageView()->grab());
        ORVAScrollView::fitAndFillImageView(page, ui::Image::named(QStringLiteral("bg_photoDefault")));
        peak = std::max(peak, residentMegabytes());
    }
    state.counters["peak_resident_MB"] = peak;
    delete slideshow;
}
BENCHMARK(BM_ShowTheNextPhoto)->Arg(1)->Arg(0)->ArgName("phone")->Iterations(kPhotos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
