// Chart drawing: a full 1280x1024 scene of a real S-57 cell (imported once into a scratch chart
// database) drawn in the day colours at three scales, in milliseconds per frame. The cell comes
// from the shared test data: KORVAN_SHARED_DATA (default ../shared/data) + s57/AA500003.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "outside/chartengine/draw/ChartSnapshot.h"
#include "outside/chartengine/import/CatalogueManager.h"

namespace {

struct Chart {
    QTemporaryDir home;
    std::shared_ptr<ce::Database> db;
    ce::GeoPoint centre{};
};

Chart* chart()
{
    static std::unique_ptr<Chart> c = [] {
        auto out = std::make_unique<Chart>();
        const char* data = std::getenv("KORVAN_SHARED_DATA");
        const std::filesystem::path folder =
            std::filesystem::path(data ? data : "../shared/data") / "s57" / "AA500003" / "ENC_ROOT";
        if (!out->home.isValid() || !std::filesystem::exists(folder)) return std::unique_ptr<Chart>();
        setenv("KORVAN_HOME", out->home.path().toLocal8Bit().constData(), 1);
        ce::import::CatalogueManager manager;
        if (manager.selectDatabase("(S57-bench)") != 0 || manager.importFolder(folder.string()) < 0)
            return std::unique_ptr<Chart>();
        out->db = manager.database();
        std::shared_ptr<ce::DataSetIterator> it;
        std::shared_ptr<ce::DataSet> set;
        uint32_t got = 0;
        if (out->db->dataSets(it) != 0 || it->next(1, &set, &got) != 0) return std::unique_ptr<Chart>();
        const ce::GeoRect b = set->record().info.bounds;
        out->centre = {int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2),
                       int32_t((int64_t(b.south) + b.north) / 2)};
        return out;
    }();
    return c.get();
}

void BM_DrawScene(benchmark::State& state)
{
    Chart* c = chart();
    if (!c) {
        state.SkipWithError("shared S-57 test data not found (set KORVAN_SHARED_DATA)");
        return;
    }
    ce::SnapshotRequest request;
    request.geometry.center = c->centre;
    request.geometry.scale = int32_t(state.range(0));
    request.size = QSize(1280, 1024);
    request.properties = {{ce::kPropSafetyContour, korvan::win::Variant(10.0)},
                          {ce::kPropSafetyDepth, korvan::win::Variant(10.0)}};
    for (auto _ : state) {
        QImage image = ce::drawChart(c->db, request);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawScene)->Arg(6000)->Arg(12000)->Arg(18000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
