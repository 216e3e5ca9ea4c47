// Chart library: a chart database of 5,000 data sets, each the information record of the real
// NOAA cell (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/US4MD81M) on its own place of
// a 100 x 50 grid of 0.3 degree cells, the levels spread over all eight.
//  - BM_SelectByLevelMask: the catalogue filled by the mask of all levels (goal: 50 ms);
//  - BM_DrawOutlines: the 5,000 outlines with their labels drawn over a 1280 x 1024 view that
//    shows the whole grid (goal: 5 ms of the view's frame);
//  - BM_LoadLibraryList: the library's list of the database read by its loader thread, one node
//    per data set and agency (goal: 500 ms).
// No Debian program does any of this to measure beside it. Time is wall time, CPU the process's
// CPU time; loadavg is the machine's one-minute load average at the end of each benchmark.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <string>

#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "bench/NoaaChartView.h"
#include "chartlibrary/CCInitThread.h"
#include "chartlibrary/DatasetList.h"
#include "chartview/CXChartCatalogue.h"
#include "chartview/ChartCatalogue.h"
#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/view/Projection.h"

namespace {

constexpr int kColumns = 100, kRows = 50;  // 5,000 data sets
constexpr double kCellDegrees = 0.3;
constexpr double kWestDeg = -90, kSouthDeg = 25;
constexpr uint32_t kAllLevels = 0xFF;

struct LibraryDatabase {
    QTemporaryDir home;
    std::shared_ptr<ce::Database> db;
};

std::unique_ptr<LibraryDatabase> library;
bool libraryMade = false;

ce::Database* Database()
{
    if (libraryMade) return library ? library->db.get() : nullptr;
    libraryMade = true;
    auto made = std::make_unique<LibraryDatabase>();
    const std::optional<korvan::bench::ImportedNoaaCell> noaa = korvan::bench::ImportNoaaCell(made->home);
    if (!noaa) return nullptr;
    std::vector<ce::DataSetRecord> cells = noaa->db->loadDataSets();
    if (cells.empty()) return nullptr;
    const ce::DataSetRecord source = cells.front();
    made->db = ce::Database::open(std::filesystem::path(made->home.path().toStdString()) / "library", true, "(S57-5000)");
    ce::Database::Batch batch(*made->db);
    for (int i = 0; i < kColumns * kRows; ++i) {
        ce::DataSetRecord r = source;
        char name[9];
        std::snprintf(name, sizeof name, "US%06d", i);
        r.cellName = name;
        r.id = ce::makeDataSetId(0, name);
        const double west = kWestDeg + (i % kColumns) * kCellDegrees, south = kSouthDeg + (i / kColumns) * kCellDegrees;
        r.info.bounds = {ce::geo::toGeoPoint(west, south).lon, ce::geo::toGeoPoint(west, south).lat,
                         ce::geo::toGeoPoint(west + kCellDegrees * 0.9, south + kCellDegrees * 0.9).lon,
                         ce::geo::toGeoPoint(west + kCellDegrees * 0.9, south + kCellDegrees * 0.9).lat};
        r.info.level = i % 8;
        ce::setRecordName(r.info, std::string(name) + ".000");
        if (made->db->addDataSet(r) != 0) return nullptr;
    }
    if (batch.commit() != 0) return nullptr;
    library = std::move(made);
    return library->db.get();
}

std::shared_ptr<ce::Database> Shared() { return Database() ? library->db : nullptr; }

void BM_SelectByLevelMask(benchmark::State& state)
{
    const std::shared_ptr<ce::Database> db = Shared();
    if (!db) return state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
    korvan::chartview::cChartCatalogue catalogue;
    for (auto _ : state) {
        catalogue.SelectByLevelMask(db, kAllLevels, -1);
        benchmark::DoNotOptimize(catalogue.count());
    }
    state.counters["entries"] = catalogue.count();
    state.counters["loadavg"] = korvan::bench::LoadAverage();
}
BENCHMARK(BM_SelectByLevelMask)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_DrawOutlines(benchmark::State& state)
{
    const std::shared_ptr<ce::Database> db = Shared();
    if (!db) return state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
    korvan::chartview::CXChartCatalogue overlay;
    overlay.SelectByLevelMask(db, kAllLevels, -1);
    QImage image(1280, 1024, QImage::Format_RGB32);
    ce::Projection projection;
    projection.setScreenSize(image.size());
    const ce::GeoPoint centre = ce::geo::toGeoPoint(kWestDeg + kColumns * kCellDegrees / 2, kSouthDeg + kRows * kCellDegrees / 2);
    projection.put(ce::ProjectionInit{12000000, centre, {2000, 2000}, 3953, 3953});
    ce::DrawContext ctx;
    ctx.rect = projection.screenRect();
    ctx.projection = &projection;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter dc(&image);
        overlay.Draw(dc, ctx, image.rect(), Qt::magenta, Qt::green, Qt::black);
    }
    uint32_t count = 0;
    overlay.GetCount(count);
    state.counters["outlines"] = count;
    state.counters["loadavg"] = korvan::bench::LoadAverage();
}
BENCHMARK(BM_DrawOutlines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_LoadLibraryList(benchmark::State& state)
{
    const std::shared_ptr<ce::Database> db = Shared();
    if (!db) return state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
    const std::shared_ptr<const ce::Dictionary> dictionary = db->dictionary();
    korvan::chartlibrary::CCInitThread loader;
    size_t lines = 0, groups = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        loader.Start(
            db, [&](int32_t agency) { return dictionary->agencyName(agency); }, {},
            [&](korvan::chartlibrary::DatasetList list) {
                lines = list.lines.size();
                groups = list.groups.size();
                done = true;
            });
        while (!done) std::this_thread::yield();
        loader.StopAndJoin();
    }
    state.counters["data sets"] = double(lines);
    state.counters["agencies"] = double(groups);
    state.counters["loadavg"] = korvan::bench::LoadAverage();
}
BENCHMARK(BM_LoadLibraryList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] { library.reset(); });
}
