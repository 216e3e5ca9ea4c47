// Manual chart updates, measured on the NOAA cell (KORVAN_SHARED_DATA):
//   a fresh frame over the cell's database holding 2,000 manual updates in view (100 added
//   obstructions, the rest changes of the objects in view) beside the same frame over the cell without
//   them, in turn in the same run: the medians and their difference (goal: at most 2 ms);
//   the object catalogue (ManUpdate.htm, written from GDAL's S-57 tables) read by the manual
//   update screens' parser beside `tidy -q -e` on the same file (goal: no slower).
// Each reports wall and CPU time, the ratio and the load average.
#include <QGuiApplication>
#include <QImage>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "bench/BenchmarkMain.h"
#include "bench/NoaaFrameRequest.h"
#include "bench/RunProgram.h"
#include "manualupdates/catalogue/HtmlParser.h"
#include "outside/chartengine/draw/ChartSnapshot.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "tools/mucatalogue/ObjectCatalogue.h"

namespace {

namespace fs = std::filesystem;
using korvan::win::S_OK;

constexpr const char* kCell = "US4MD81M";
constexpr int32_t kScale = 30000;
constexpr int kUpdates = 2000;
constexpr int kAdded = 100;  // of them, new objects

fs::path cellFolder()
{
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    return fs::path(data ? data : "../shared/data") / "enc-noaa" / kCell;
}

double processCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::shared_ptr<ce::Database> importedCell(const std::string& name)
{
    ce::import::CatalogueManager manager;
    if (manager.selectDatabase(name) != S_OK || manager.importFolder(cellFolder().string()) != S_OK || manager.finalize({}) != S_OK)
        return nullptr;
    return manager.database();
}

// The two databases of the cell: as imported, and with the manual updates in the frame.
struct Charts {
    fs::path root = fs::temp_directory_path() / ("korvan-bench-mu-" + std::to_string(::getpid()));
    std::shared_ptr<ce::Database> plain, updated;
    std::shared_ptr<ce::IManualUpdate> layer = ce::makeManualUpdateLayer();
    ce::GeoPoint centre{};
    int changed = 0;  // the objects of the cell the updates change

    Charts()
    {
        fs::remove_all(root);
        fs::create_directories(root / "home");
        ::setenv("KORVAN_HOME", (root / "home").c_str(), 1);
        plain = importedCell("(NOAA-plain)");
        updated = importedCell("(NOAA-updated)");
        if (!plain || !updated || !korvan::bench::noaaCentre(*plain, centre) || layer->attach(updated) != S_OK) {
            std::fprintf(stderr, "the NOAA cell did not import twice (%d %d)\n", plain != nullptr, updated != nullptr);
            plain.reset();
            return;
        }
        // The frame at 1:30 000 spans some 0.12 degrees of longitude by 0.07 of latitude there, and
        // holds some 350 objects: the updates change the attributes of those objects in turn (each
        // some five times: its latest state is drawn) and add kAdded obstructions spread over it.
        const ce::GeoRect frame{centre.lon - ce::geo::deg2nrm(0.05), centre.lat - ce::geo::deg2nrm(0.03),
                                centre.lon + ce::geo::deg2nrm(0.05), centre.lat + ce::geo::deg2nrm(0.03)};
        std::vector<std::shared_ptr<ce::ChartObject>> inView;
        updated->objectsIn(ce::geo::GeoCover(frame), inView);
        std::erase_if(inView, [](const std::shared_ptr<ce::ChartObject>& o) { return o->primitive() == 0; });
        const ce::GeoId cell = ce::makeDatasetKey(kCell);
        int applied = 0;
        ce::AttributeArrays depth;
        depth.codes = {179, ce::kAttrUpdateUserCode};
        depth.values = {korvan::win::Variant(2.0), korvan::win::Variant("Bench")};
        for (int i = 0; i < kAdded; ++i, ++applied) {
            const ce::GeoPoint at{frame.west + int32_t(int64_t(frame.east - frame.west) * (i % 10) / 10),
                                  frame.south + int32_t(int64_t(frame.north - frame.south) * (i / 10) / 10)};
            const std::vector<uint8_t> point = ce::packPointMetrics(at);
            if (layer->apply(&cell, ce::GeoId{}, ce::UpdateOperation::Add, 86, &depth, ce::kGeomPoint, point, nullptr) != S_OK) break;
        }
        for (size_t i = 0; !inView.empty() && applied < kUpdates; ++i) {
            const ce::ChartObject& o = *inView[i % inView.size()];
            ce::AttributeArrays attributes;
            for (const ce::AttributeValue& a : o.record().attributes) {
                attributes.codes.push_back(a.code);
                attributes.values.push_back(a.value);
            }
            attributes.codes.push_back(ce::kAttrUpdateUserCode);
            attributes.values.push_back(korvan::win::Variant("Bench " + std::to_string(i)));
            if (layer->apply(&cell, o.id(), ce::UpdateOperation::ModifyAttributes, 0, &attributes, 0, {}, nullptr) != S_OK) break;
            ++applied;
        }
        changed = int(inView.size());
        if (applied < kUpdates || layer->finish(cell) != S_OK) {
            std::fprintf(stderr, "%d of %d updates applied (%zu objects in view)\n", applied, kUpdates, inView.size());
            plain.reset();
        }
    }
    ~Charts() { fs::remove_all(root); }
};

Charts* charts(benchmark::State& state)
{
    static Charts c;
    if (!fs::exists(cellFolder() / (std::string(kCell) + ".000"))) {
        state.SkipWithError("the NOAA cell is not in the shared data (set KORVAN_SHARED_DATA)");
        return nullptr;
    }
    if (!c.plain) {
        state.SkipWithError("the NOAA cell did not import, or the updates could not be written");
        return nullptr;
    }
    return &c;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Fresh frames over both databases in turn: the medians of each and their difference.
void BM_FrameWithManualUpdates(benchmark::State& state)
{
    Charts* c = charts(state);
    if (!c) return;
    const ce::SnapshotRequest request = korvan::bench::noaaFrameAt(c->centre, kScale);
    std::vector<double> plain, updated;
    double plainCpu = 0, updatedCpu = 0;
    const auto frame = [&](const std::shared_ptr<ce::Database>& db, std::vector<double>& wall, double& cpu) {
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        QImage image = ce::drawChart(db, request);
        benchmark::DoNotOptimize(image.constBits());
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu += processCpuSeconds() - cpuBefore;
    };
    for (auto _ : state) {
        frame(c->plain, plain, plainCpu);
        frame(c->updated, updated, updatedCpu);
    }
    const double n = double(plain.size());
    state.counters["plain_ms"] = median(plain) * 1e3;
    state.counters["updated_ms"] = median(updated) * 1e3;
    state.counters["difference_ms"] = (median(updated) - median(plain)) * 1e3;
    state.counters["plain_cpu_ms"] = plainCpu / n * 1e3;
    state.counters["updated_cpu_ms"] = updatedCpu / n * 1e3;
    state.counters["changed_objects"] = c->changed;
    state.counters["x_plain"] = median(updated) > 0 ? median(plain) / median(updated) : 0.0;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_FrameWithManualUpdates)->Unit(benchmark::kMillisecond)->Iterations(40);

// The catalogue read by the parser, and by tidy, on the same file.
void BM_ParseObjectCatalogue(benchmark::State& state)
{
    const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    if (!dictionary) {
        state.SkipWithError("GDAL's S-57 tables are missing");
        return;
    }
    const fs::path file = fs::temp_directory_path() / ("korvan-bench-ManUpdate-" + std::to_string(::getpid()) + ".htm");
    if (!korvan::mucatalogue::WriteObjectCatalogueFile(*dictionary, file)) {
        state.SkipWithError("the catalogue cannot be written");
        return;
    }
    // tidy answers 1 or 2 for the warnings and errors it reports: any answer but a failure to run counts.
    std::vector<double> peerWall, peerCpu;
    for (int run = 0; run < 5; ++run) {
        const korvan::bench::ProgramRun tidy = korvan::bench::timeProgram({"tidy", "-q", "-e", file.string()});
        if (tidy.exitCode < 0 || tidy.exitCode > 2) {
            state.SkipWithError("tidy is not installed (apt-get install tidy)");
            fs::remove(file);
            return;
        }
        peerWall.push_back(tidy.wallSeconds);
        peerCpu.push_back(tidy.cpuSeconds);
    }
    std::vector<double> wall;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        korvan::manualupdates::cHtmlParser parser;
        if (!parser.LoadFile(file)) state.SkipWithError("the catalogue did not parse");
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu += processCpuSeconds() - cpuBefore;
    }
    fs::remove(file);
    state.counters["parse_ms"] = median(wall) * 1e3;
    state.counters["parse_cpu_ms"] = cpu / double(wall.size()) * 1e3;
    state.counters["tidy_ms"] = median(peerWall) * 1e3;
    state.counters["tidy_cpu_ms"] = median(peerCpu) * 1e3;
    state.counters["x_tidy"] = median(wall) > 0 ? median(peerWall) / median(wall) : 0.0;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ParseObjectCatalogue)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QGuiApplication>(argc, argv); }
