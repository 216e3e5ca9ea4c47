#pragma once
// A ship's chart portfolio for the benchmarks: 2,002 cells over the six usage bands, each a tile
// of the real NOAA cell's content (KORVAN_SHARED_DATA, default ../shared/data, +
// enc-noaa/US4MD81M, compiled for 1:80 000) moved to another place by tools/s57gen's CellMover.
// Each cell is spread by its band's compilation scale over the NOAA cell's (its distances and its
// objects' SCAMIN), so that every band is as dense on the screen at its scale as the NOAA cell at
// its own, and at any display scale in proportion: an overview cell of 1:3 000 000 is the NOAA
// content 37.5 times as wide, a berthing cell of 1:8 000 a tenth. Each band is a grid of cells
// round kPortfolioCentre, which lies in the middle of one of its cells (of its tile's content,
// not on the edges where four cells meet), so the bands overlap there; a band's cells are tiles
// of 1/divisions of the NOAA cell's width and height, taken in turn (bands 1 and 2 the whole
// cell, bands 5 and 6 an eighth). Band 1 covers a frame of 1:1 500 000 on the centre, band 2 one
// of 1:200 000, band 6 one of 1:12 000.
//
// The cells and their chart database "(S57-portfolio)" are made on first use under the build
// folder (KORVAN_PORTFOLIO_DIR) and kept there (bench/KeptChartStore.h); later runs and other
// benchmarks open them.

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "bench/KeptChartStore.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"
#include "tools/s57gen/MovedCells.h"

namespace korvan::bench {

struct PortfolioBand {
    int usage;
    int compilationScale;
    int divisions;  // the band's tiles: the NOAA cell cut into divisions x divisions
    int columns, rows;
};

inline constexpr std::array<PortfolioBand, 6> kPortfolioBands{{
    {1, 3000000, 1, 3, 2},
    {2, 700000, 1, 6, 4},
    {3, 180000, 2, 8, 8},
    {4, 50000, 4, 16, 13},
    {5, 22000, 8, 28, 25},
    {6, 8000, 8, 40, 25},
}};
inline constexpr s57gen::Position kPortfolioCentre{4.0, 54.0};
inline constexpr const char* kPortfolioStore = "(S57-portfolio)";
// Raised whenever the layout, the moving or what the store keeps of the cells changes: a kept
// portfolio of another version is made again (4: the levels leave out what their pixels cannot show;
// 5: the levels measure their points as the screen does).
inline constexpr const char* kPortfolioVersion = "portfolio 5";

// The cells of the portfolio, band by band, as CellMover writes them from a source of `bounds`
// compiled for 1:`sourceScale`.
inline std::vector<s57gen::MovedCell> PortfolioLayout(const s57gen::Tile& bounds, int32_t sourceScale)
{
    std::vector<s57gen::MovedCell> cells;
    for (const PortfolioBand& band : kPortfolioBands) {
        const double spread = double(band.compilationScale) / double(sourceScale);
        const double w = (bounds.east - bounds.west) / band.divisions, h = (bounds.north - bounds.south) / band.divisions;
        const double cw = w * spread, ch = h * spread;  // a cell's width and height
        // The centre in the middle of a cell (of its tile's content), not on the cells' corners.
        const double west = kPortfolioCentre.lonDeg - cw * (band.columns / 2 + 0.5);
        const double south = kPortfolioCentre.latDeg - ch * (band.rows / 2 + 0.5);
        for (int r = 0; r < band.rows; ++r) {
            for (int c = 0; c < band.columns; ++c) {
                const int n = r * band.columns + c, tile = n % (band.divisions * band.divisions);
                const int tx = tile % band.divisions, ty = tile / band.divisions;
                char name[16];
                std::snprintf(name, sizeof name, "KV%d%05d", band.usage, n);
                cells.push_back({name, band.usage, band.compilationScale,
                                 {bounds.west + tx * w, bounds.south + ty * h, bounds.west + (tx + 1) * w, bounds.south + (ty + 1) * h},
                                 {west + c * cw, south + r * ch}, spread});
            }
        }
    }
    return cells;
}

struct Portfolio : KeptChartStore {
    ce::GeoPoint centre() const
    {
        return {ce::geo::deg2nrm(kPortfolioCentre.lonDeg), ce::geo::deg2nrm(kPortfolioCentre.latDeg)};
    }
};

// The portfolio's cells, written into `cells`.
inline void WritePortfolioCells(const s57gen::CellMover& mover, const std::filesystem::path& cells)
{
    if (mover.compilationScale() <= 0) throw std::runtime_error("the NOAA cell has no compilation scale");
    for (const s57gen::MovedCell& cell : PortfolioLayout(mover.bounds(), mover.compilationScale())) mover.write(cell, cells);
}

// The portfolio, made when it is not yet complete; its db is null (with the reason) when the
// NOAA cell is missing or the portfolio cannot be made. KORVAN_HOME is left at its program folder.
inline Portfolio& OpenPortfolio()
{
    static Portfolio p{
        OpenKeptChartStore(KORVAN_PORTFOLIO_DIR, {kPortfolioStore, kPortfolioVersion, "the chart portfolio", WritePortfolioCells})};
    return p;
}

// The bounds of the portfolio's first cell of intended usage `usage` (its size is that of every
// cell of the band); empty when the store holds none.
inline ce::GeoRect PortfolioCellBounds(const Portfolio& p, int usage)
{
    if (p.db)
        for (const ce::DataSetRecord& r : *p.db->currentDataSets())
            if (r.intendedUsage == usage) return r.info.bounds;
    return {};
}

}  // namespace korvan::bench
