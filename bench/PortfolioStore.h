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
// The cells (`cells`) and their chart database "(S57-portfolio)" in a program folder (`home`)
// are made on first use under the build folder (KORVAN_PORTFOLIO_DIR) and kept there; later runs
// and other benchmarks open them. A lock keeps two benchmark processes from making them at once;
// a marker written last says they are complete (a run cut short makes them again).

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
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
// Raised whenever the layout or the moving changes: a kept portfolio of another version is made again.
inline constexpr const char* kPortfolioVersion = "portfolio 3";

inline std::filesystem::path NoaaCellFile()
{
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    return std::filesystem::path(data ? data : "../shared/data") / "enc-noaa" / "US4MD81M" / "US4MD81M.000";
}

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

struct Portfolio {
    std::filesystem::path root, cells, home;
    std::shared_ptr<ce::Database> db;  // open while the process runs
    size_t cellCount = 0;
    int64_t storeBytes = 0;
    double madeSeconds = 0;  // what making it took in this process; 0 when it was kept
    std::string why;         // why it is not there, when db is null

    ce::GeoPoint centre() const
    {
        return {ce::geo::deg2nrm(kPortfolioCentre.lonDeg), ce::geo::deg2nrm(kPortfolioCentre.latDeg)};
    }
};

namespace detail {

inline void MakePortfolio(Portfolio& p)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::remove(p.root / "complete", ignored);
    fs::remove_all(p.cells, ignored);
    fs::remove_all(p.home, ignored);
    fs::create_directories(p.cells);
    fs::create_directories(p.home);
    const s57gen::CellMover mover(NoaaCellFile());
    if (mover.compilationScale() <= 0) throw std::runtime_error("the NOAA cell has no compilation scale");
    for (const s57gen::MovedCell& cell : PortfolioLayout(mover.bounds(), mover.compilationScale())) mover.write(cell, p.cells);
    ::setenv("KORVAN_HOME", p.home.c_str(), 1);
    ce::import::CatalogueManager manager;
    if (manager.selectDatabase(kPortfolioStore) != win::S_OK || manager.importFolder(p.cells.string()) < 0 ||
        manager.finalize({}) != win::S_OK) {
        p.why = "the portfolio's cells did not import";
        return;
    }
    std::ofstream(p.root / "complete") << kPortfolioVersion << "\n";
}

}  // namespace detail

// The portfolio, made when it is not yet complete; its db is null (with the reason) when the
// NOAA cell is missing or the portfolio cannot be made. KORVAN_HOME is left at its program folder.
inline Portfolio& OpenPortfolio()
{
    namespace fs = std::filesystem;
    static Portfolio p = [] {
        Portfolio out;
        out.root = KORVAN_PORTFOLIO_DIR;
        out.cells = out.root / "cells";
        out.home = out.root / "home";
        if (!fs::exists(NoaaCellFile())) {
            out.why = "the NOAA cell is not in the shared data (set KORVAN_SHARED_DATA)";
            return out;
        }
        fs::create_directories(out.root);
        const int lock = ::open((out.root / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lock >= 0) ::flock(lock, LOCK_EX);
        std::string version;
        std::getline(std::ifstream(out.root / "complete"), version);
        if (version != kPortfolioVersion) {
            std::fprintf(stderr, "making the chart portfolio under %s (once)\n", out.root.c_str());
            const auto start = std::chrono::steady_clock::now();
            try {
                detail::MakePortfolio(out);
            } catch (const std::exception& e) {
                out.why = std::string("the portfolio could not be made: ") + e.what();
            }
            out.madeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (out.why.empty()) {
            ::setenv("KORVAN_HOME", out.home.c_str(), 1);
            ce::import::CatalogueManager manager;
            if (manager.selectDatabase(kPortfolioStore) == win::S_OK) out.db = manager.database();
            if (!out.db) out.why = "the portfolio's store did not open";
        }
        if (lock >= 0) ::close(lock);
        if (out.db) {
            out.storeBytes = int64_t(fs::file_size(out.db->folder() / ce::Database::kFileName));
            for (const auto& e : fs::directory_iterator(out.cells)) out.cellCount += e.path().extension() == ".000";
        }
        return out;
    }();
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
