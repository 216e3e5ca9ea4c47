#pragma once
// Many cells in view at a small scale, for the benchmarks: 80 whole copies of the real NOAA cell
// (usage 4, compiled for 1:80 000), moved by tools/s57gen's CellMover edge to edge in 10 columns
// and 8 rows round kManyCellsCentre, with no smaller-scale cell over them: at 1:1 500 000 a
// 1280 x 1024 frame on the centre sees nearly all of them. The cells and their chart database
// "(S57-many)" are made on first use under the build folder (beside the portfolio,
// KORVAN_PORTFOLIO_DIR + "-80") and kept (bench/KeptChartStore.h).

#include <cstdio>
#include <filesystem>

#include "bench/KeptChartStore.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"
#include "tools/s57gen/MovedCells.h"

namespace korvan::bench {

inline constexpr int kManyCellsColumns = 10, kManyCellsRows = 8;
inline constexpr s57gen::Position kManyCellsCentre{-30.0, 40.0};
inline constexpr const char* kManyCellsStore = "(S57-many)";
// Raised whenever the cells or what the store keeps of them change: 2, the levels leave out what
// their pixels cannot show; 3, the levels measure their points as the screen does.
inline constexpr const char* kManyCellsVersion = "many cells 3";

struct ManyCells : KeptChartStore {
    ce::GeoPoint centre() const
    {
        return {ce::geo::deg2nrm(kManyCellsCentre.lonDeg), ce::geo::deg2nrm(kManyCellsCentre.latDeg)};
    }
};

// The 80 cells, written into `cells`.
inline void WriteManyCells(const s57gen::CellMover& mover, const std::filesystem::path& cells)
{
    const s57gen::Tile b = mover.bounds();
    const double w = b.east - b.west, h = b.north - b.south;
    const double west = kManyCellsCentre.lonDeg - w * kManyCellsColumns / 2, south = kManyCellsCentre.latDeg - h * kManyCellsRows / 2;
    for (int r = 0; r < kManyCellsRows; ++r)
        for (int c = 0; c < kManyCellsColumns; ++c) {
            char name[16];
            std::snprintf(name, sizeof name, "KM4%05d", r * kManyCellsColumns + c);
            mover.write({name, 4, mover.compilationScale(), b, {west + c * w, south + r * h}, 1.0}, cells);
        }
}

// The 80 cells' store, made when it is not yet complete; db is null (with the reason) when the
// NOAA cell is missing or the store cannot be made. KORVAN_HOME is left at its program folder.
inline ManyCells& OpenManyCells()
{
    static ManyCells m{OpenKeptChartStore(KORVAN_PORTFOLIO_DIR "-80", {kManyCellsStore, kManyCellsVersion, "the 80 cells", WriteManyCells})};
    return m;
}

}  // namespace korvan::bench
