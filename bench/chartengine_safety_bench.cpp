// The chart engine on generated S-57 cells (a grid of 6 x 4 cells of 0.1 degree, each with
// coverage, three depth bands with an island, a depth contour, 400 soundings and ten point
// dangers):
//   import of the 24 cells into a chart store (cells per second), against ogr2ogr writing the
//   same cells to GeoPackages in the same run (one ogr2ogr run per cell, as a command line
//   conversion is used);
//   the safety check of a 20 NM leg corridor (1 NM wide, across 5 cells) with a 10 m safety
//   contour: one pass as a route check runs it (set up, run, read every item, data sets used).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "bench/RunProgram.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/safety/SafetyNavigation.h"
#include "tools/s57gen/TestCells.h"

namespace {

namespace fs = std::filesystem;
using namespace ce;
using korvan::win::S_OK;

struct Cells {
    fs::path root;
    fs::path cellFolder;
    std::vector<fs::path> files;
    std::shared_ptr<Database> db;

    Cells()
    {
        root = fs::temp_directory_path() / ("korvan-bench-safety-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
        ::setenv("KORVAN_HOME", (root / "home").c_str(), 1);
        cellFolder = root / "cells";
        files = korvan::s57gen::writeGridCells(cellFolder, {6, 4, {10.0, 54.0}, 0.1, 400});
        import::CatalogueManager manager;
        if (manager.selectDatabase("(S57-BENCH)") != S_OK || manager.importFolder(cellFolder.string()) != S_OK)
            std::abort();
        db = manager.database();
    }
    ~Cells() { fs::remove_all(root); }
};

Cells& cells()
{
    static Cells c;
    return c;
}

void BM_ImportCells(benchmark::State& state)
{
    Cells& c = cells();
    int run = 0;
    for (auto _ : state) {
        import::CatalogueManager manager;
        if (manager.selectDatabase("(S57-IMPORT" + std::to_string(run++) + ")") != S_OK) state.SkipWithError("no database");
        if (manager.importFolder(c.cellFolder.string()) != S_OK) state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(c.files.size()));
}
BENCHMARK(BM_ImportCells)->Unit(benchmark::kMillisecond)->UseRealTime();

using korvan::bench::runProgram;

void BM_Ogr2OgrGeoPackage(benchmark::State& state)
{
    Cells& c = cells();
    const fs::path out = c.root / "gpkg";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        for (const fs::path& cell : c.files) {
            const fs::path target = out / (cell.stem().string() + ".gpkg");
            if (runProgram({"ogr2ogr", "-f", "GPKG", target.string(), cell.string()}) != 0)
                state.SkipWithError("ogr2ogr failed");
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(c.files.size()));
}
BENCHMARK(BM_Ogr2OgrGeoPackage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The corridor of a leg: half a mile either side of the geodesic from start, at the bearing.
geo::TGeoPolygone legCorridor(GeoPoint start, double bearingDeg, double lengthNm, double halfWidthNm)
{
    const double b = geo::deg2rad(bearingDeg), right = b + std::numbers::pi / 2, left = b - std::numbers::pi / 2;
    GeoPoint end{}, p1{}, p2{}, p3{}, p4{};
    geo::DirPosComputation(start, end, b, lengthNm);
    geo::DirPosComputation(start, p1, right, halfWidthNm);
    geo::DirPosComputation(start, p2, left, halfWidthNm);
    geo::DirPosComputation(end, p3, left, halfWidthNm);
    geo::DirPosComputation(end, p4, right, halfWidthNm);
    geo::TGeoPolygone zone;
    for (const GeoPoint& p : {p1, p2, p3, p4, p1}) zone.add(p);
    return zone;
}

void BM_SafetyCheck20NmLeg(benchmark::State& state)
{
    Cells& c = cells();
    const geo::TGeoPolygone zone = legCorridor(geo::toGeoPoint(10.03, 54.03), 45.0, 20.0, 0.5);
    safety::SafetyNavigation nav;
    auto contour = std::make_shared<safety::SafetyContour>();
    contour->setSafetyContour(10.0);
    contour->setShipHeight(30.0);
    size_t items = 0, points = 0;
    for (auto _ : state) {
        nav.setQueryFilter(contour);
        nav.setArea(zone);
        nav.setDatabase(c.db);
        std::shared_ptr<safety::SafetyResults> results;
        if (nav.run(results) != S_OK) {
            state.SkipWithError("check failed");
            break;
        }
        items = points = 0;
        for (std::shared_ptr<safety::SafetyResultItem> item; results->next(item) == S_OK;) {
            ++items;
            points += item->pointIndexes().size();
        }
        std::shared_ptr<DataSetIterator> used;
        nav.dataSetsUsed(used);
        nav.reset();
    }
    state.counters["items"] = double(items);
    state.counters["sounding_points"] = double(points);
}
BENCHMARK(BM_SafetyCheck20NmLeg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
