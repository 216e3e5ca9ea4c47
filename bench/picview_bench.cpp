// The chart engine's picture view with a 16 MB TIFF (uncompressed RGB, the size at which the
// inspector still reads an attachment): the main thread's CPU time for the first showing (the
// header read, the decoded picture taken over and the first paint, the decode itself on the
// worker) and for one inspector tick (clear, the same path again, a paint), with the wall time
// until the picture shows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QImageWriter>
#include <QThreadPool>

#include <time.h>

#include <filesystem>

#include "bench/BenchmarkMain.h"
#include "bench/ScratchFolder.h"
#include "outside/chartengine/picview/PicrepView.h"

namespace {

using ce::picview::PictureState;
using ce::picview::PRV_IMAGEFILE;
using ce::picview::TXPICREPView;
using korvan::win::Variant;

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A 16 MB picture file of its own for each showing, so that every first showing decodes.
std::string Picture(const std::filesystem::path& folder, int n)
{
    static const QImage image = [] {
        QImage made(2365, 2365, QImage::Format_RGB888);
        for (int y = 0; y < made.height(); ++y)
            for (int x = 0; x < made.width(); ++x) made.setPixelColor(x, y, QColor(x % 256, y % 256, (x + y) % 256));
        return made;
    }();
    const std::string path = (folder / ("picture" + std::to_string(n) + ".tif")).string();
    QImageWriter writer(QString::fromStdString(path), "tiff");
    writer.setCompression(0);
    if (!writer.write(image)) return {};
    return path;
}

void WaitShown(TXPICREPView& view)
{
    while (view.State() == PictureState::Decoding) {
        QThreadPool::globalInstance()->waitForDone(1);
        QCoreApplication::processEvents();
    }
}

void BM_PictureFirstShow(benchmark::State& state)
{
    korvan::bench::ScratchFolder scratch("picview");
    TXPICREPView view;
    view.resize(400, 300);
    int n = 0;
    double mainCpuMs = 0.0, fileMB = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = Picture(scratch.path(), n++);
        if (path.empty()) {
            state.SkipWithError("the TIFF plugin (qt6-image-formats-plugins) is missing");
            return;
        }
        fileMB = double(std::filesystem::file_size(path)) / 1e6;
        state.ResumeTiming();
        const double cpu = ThreadCpuMs();
        view.set_Property(PRV_IMAGEFILE, Variant(path));
        WaitShown(view);
        view.grab();
        mainCpuMs += ThreadCpuMs() - cpu;
        if (view.State() != PictureState::Shown) {
            state.SkipWithError("the picture did not show");
            return;
        }
    }
    state.counters["main_thread_cpu_ms"] = mainCpuMs / double(state.iterations());
    state.counters["file_MB"] = fileMB;
    state.counters["goal_ms"] = 100;
    state.counters["load_1min"] = korvan::bench::LoadAverage();
}
BENCHMARK(BM_PictureFirstShow)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

void BM_PictureTick(benchmark::State& state)
{
    korvan::bench::ScratchFolder scratch("picview-tick");
    const std::string path = Picture(scratch.path(), 0);
    TXPICREPView view;
    view.resize(400, 300);
    view.set_Property(PRV_IMAGEFILE, Variant(path));
    WaitShown(view);
    double mainCpuMs = 0.0;
    for (auto _ : state) {
        const double cpu = ThreadCpuMs();
        view.set_Property(PRV_IMAGEFILE, Variant());
        view.set_Property(PRV_IMAGEFILE, Variant(path));
        view.grab();
        mainCpuMs += ThreadCpuMs() - cpu;
    }
    state.counters["main_thread_cpu_ms"] = mainCpuMs / double(state.iterations());
    state.counters["goal_ms"] = 1;
    state.counters["load_1min"] = korvan::bench::LoadAverage();
}
BENCHMARK(BM_PictureTick)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
