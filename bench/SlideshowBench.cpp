// The slideshow moving to the next photo of a folder of 24-megapixel camera JPEGs: the
// photo decoded at the size of its page and put on screen, and the resident memory at
// its peak while paging through all of them. Then an animated picture of many large
// frames opened in it.
#include "app/DirectoryElement.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "support/BenchMemory.h"
#include "support/BenchPictures.h"
#include "support/BenchRun.h"
#include "viewer/DMPhotosPlaying.h"
#include "viewer/ORVAImage.h"
#include "viewer/ORVAScrollView.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kPhotos = 50;

QByteArray cameraJpeg()
{
    return BenchPictures::bandedJpeg(kWidth, kHeight, 40);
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

// A slideshow of the photos on a shown page of the device, and the size in pixels its
// pictures are decoded at.
struct Slideshow {
    ORVAScrollView* view = nullptr;
    QSize box;

    Slideshow(const std::shared_ptr<DMPhotosPlaying>& photos, bool phone)
    {
        ui::DeviceProfile::setCurrent(phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
        const qint64 orientation = qint64(ui::DeviceProfile::current().orientation());
        view = ORVAScrollView::initWithPlayingPhotos(photos, nullptr, orientation, placeholder());
        view->show();
        const qreal scale = ui::DeviceProfile::current().scale();
        box = (ORVAScrollView::rectForImageView(orientation).size() * scale).toSize();
    }
    ~Slideshow() { delete view; }

    // The photo at the index decoded for its page and painted there, as the viewer shows it.
    ui::Image show(qint64 index) const
    {
        view->setCurrentPathIndex(index);
        const ui::Image photo =
            ORVAImage::refineImageFilePath4ShowImage(view->photosPlaying()->arrayOfPhotos().at(index)->path, box);
        ORVAScrollView* page = view->currentPage();
        ORVAScrollView::fitAndFillImageView(page, photo);
        benchmark::DoNotOptimize(page->imageView()->grab());
        ORVAScrollView::fitAndFillImageView(page, placeholder());
        return photo;
    }

    static ui::Image placeholder() { return ui::Image::named(QStringLiteral("bg_photoDefault")); }
};

void BM_ShowTheNextPhoto(benchmark::State& state)
{
    const Slideshow slideshow(Folder::instance().photos(), state.range(0) != 0);
    double peak = BenchMemory::residentMegabytes();
    qint64 index = 0;
    for (auto _ : state) {
        index = (index + 1) % kPhotos;
        if (slideshow.show(index).isNull())
            state.SkipWithError("the photo did not decode");
        peak = std::max(peak, BenchMemory::residentMegabytes());
    }
    state.counters["peak_resident_MB"] = peak;
}
BENCHMARK(BM_ShowTheNextPhoto)->Arg(1)->Arg(0)->ArgName("phone")->Iterations(kPhotos)->Unit(benchmark::kMillisecond);

// An animated GIF of frames of 2000 x 2000 (400 of them in 1.5 MB) opened in the
// slideshow: the time until its first frame is on the page, and the resident memory at
// its peak meanwhile.
void BM_ShowManyFrameGif(benchmark::State& state)
{
    const QTemporaryDir dir;
    auto element = std::make_shared<DirectoryElement>();
    element->name = QStringLiteral("clip.gif");
    element->path = dir.filePath(element->name);
    element->elementType = DirectoryElement::File;
    QFile file(element->path);
    if (!file.open(QIODevice::WriteOnly) || file.write(BenchPictures::animatedGif(2000, 2000, int(state.range(0)))) < 0) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    file.close();
    auto photos = std::make_shared<DMPhotosPlaying>();
    photos->setArrayOfPhotos({element});
    const Slideshow slideshow(photos, state.range(1) != 0);
    double peak = 0;
    for (auto _ : state) {
        BenchMemory::resetPeak();
        const ui::Image shown = slideshow.show(0);
        peak = std::max(peak, BenchMemory::peakResidentMegabytes());
        if (shown.isNull())
            state.SkipWithError("the picture did not decode");
        state.counters["frames_held"] = double(shown.isAnimated() ? shown.images().size() : 1);
    }
    state.counters["file_MB"] = double(file.size()) / 1e6;
    state.counters["peak_resident_MB"] = peak;
}
BENCHMARK(BM_ShowManyFrameGif)
    ->ArgNames({"frames", "phone"})
    ->Args({400, 1})
    ->Args({400, 0})
    ->Args({20, 1})
    ->Args({20, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
