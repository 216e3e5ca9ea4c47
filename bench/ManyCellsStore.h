#pragma once
// Many cells in view at a small scale, for the benchmarks: 80 whole copies of the real NOAA cell
// (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/US4MD81M, usage 4, compiled for
// 1:80 000), moved by tools/s57gen's CellMover edge to edge in 10 columns and 8 rows round
// kManyCellsCentre, with no smaller-scale cell over them: at 1:1 500 000 a 1280 x 1024 frame on
// the centre sees nearly all of them. The cells and their chart database "(S57-many)" in a
// program folder are made on first use under the build folder (beside the portfolio,
// KORVAN_PORTFOLIO_DIR + "-80") and kept; a marker written last says they are complete.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/PortfolioStore.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/Database.h"
#include "tools/s57gen/MovedCells.h"

namespace korvan::bench {

inline constexpr int kManyCellsColumns = 10, kManyCellsRows = 8;
inline constexpr s57gen::Position kManyCellsCentre{-30.0, 40.0};
inline constexpr const char* kManyCellsStore = "(S57-many)";
inline constexpr const char* kManyCellsVersion = "many cells 1";

struct ManyCells {
    std::filesystem::path root, cells, home;
    std::shared_ptr<ce::Database> db;
    size_t cellCount = 0;
    int64_t storeBytes = 0;
    std::string why;  // why it is not there, when db is null
    ce::GeoPoint centre() const
    {
        return {ce::geo::deg2nrm(kManyCellsCentre.lonDeg), ce::geo::deg2nrm(kManyCellsCentre.latDeg)};
    }
};

namespace detail {
inline void MakeManyCells(ManyCells& m)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::remove(m.root / "complete", ignored);
    fs::remove_all(m.cells, ignored);
    fs::remove_all(m.home, ignored);
    fs::create_directories(m.cells);
    fs::create_directories(m.home);
    const s57gen::CellMover mover(NoaaCellFile());
    const s57gen::Tile b = mover.bounds();
    const double w = b.east - b.west, h = b.north - b.south;
    const double west = kManyCellsCentre.lonDeg - w * kManyCellsColumns / 2, south = kManyCellsCentre.latDeg - h * kManyCellsRows / 2;
    for (int r = 0; r < kManyCellsRows; ++r)
        for (int c = 0; c < kManyCellsColumns; ++c) {
            char name[16];
            std::snprintf(name, sizeof name, "KM4%05d", r * kManyCellsColumns + c);
            mover.write({name, 4, mover.compilationScale(), b, {west + c * w, south + r * h}, 1.0}, m.cells);
        }
    ::setenv("KORVAN_HOME", m.home.c_str(), 1);
    ce::import::CatalogueManager manager;
    if (manager.selectDatabase(kManyCellsStore) != win::S_OK || manager.importFolder(m.cells.string()) < 0 ||
        manager.finalize({}) != win::S_OK) {
        m.why = "the 80 cells did not import";
        return;
    }
    std::ofstream(m.root / "complete") << kManyCellsVersion << "\n";
}
}  // namespace detail

// The 80 cells' store, made when it is not yet complete; db is null (with the reason) when the
// NOAA cell is missing or the store cannot be made. KORVAN_HOME is left at its program folder.
inline ManyCells& OpenManyCells()
{
    namespace fs = std::filesystem;
    static ManyCells m = [] {
        ManyCells out;
        out.root = fs::path(KORVAN_PORTFOLIO_DIR "-80");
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
        if (version != kManyCellsVersion) {
            std::fprintf(stderr, "making the 80 cells under %s (once)\n", out.root.c_str());
            try {
                detail::MakeManyCells(out);
            } catch (const std::exception& e) {
                out.why = std::string("the 80 cells could not be made: ") + e.what();
            }
        }
        if (out.why.empty()) {
            ::setenv("KORVAN_HOME", out.home.c_str(), 1);
            ce::import::CatalogueManager manager;
            if (manager.selectDatabase(kManyCellsStore) == win::S_OK) out.db = manager.database();
            if (!out.db) out.why = "the 80 cells' store did not open";
        }
        if (lock >= 0) ::close(lock);
        if (out.db) {
            out.storeBytes = int64_t(fs::file_size(out.db->folder() / ce::Database::kFileName));
            for (const auto& e : fs::directory_iterator(out.cells)) out.cellCount += e.path().extension() == ".000";
        }
        return out;
    }();
    return m;
}

}  // namespace korvan::bench
