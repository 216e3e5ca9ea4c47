#pragma once
// A chart database made once for the benchmarks from cells written by moving the real NOAA cell
// (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/US4MD81M) with tools/s57gen's
// CellMover, and kept: its cells (`cells`) and the database in a program folder (`home`) lie
// under a root folder in the build folder. A lock keeps two benchmark processes from making it at
// once; a marker written last holds the version it was made for, and a store of another version
// (or one whose making was cut short) is made again.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/Database.h"
#include "tools/s57gen/MovedCells.h"

namespace korvan::bench {

inline std::filesystem::path NoaaCellFile()
{
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    return std::filesystem::path(data ? data : "../shared/data") / "enc-noaa" / "US4MD81M" / "US4MD81M.000";
}

struct KeptChartStore {
    std::filesystem::path root, cells, home;
    std::shared_ptr<ce::Database> db;  // open while the process runs
    size_t cellCount = 0;
    int64_t storeBytes = 0;
    double madeSeconds = 0;  // what making it took in this process; 0 when it was kept
    std::string why;         // why it is not there, when db is null
};

// What a kept store is made of: its chart database's name, the version of its making, what the
// messages call it, and the cells it holds, written into a folder from the NOAA cell's mover.
struct KeptChartStoreKind {
    const char* database;
    const char* version;
    const char* what;
    std::function<void(const s57gen::CellMover& mover, const std::filesystem::path& cells)> writeCells;
};

namespace detail {

inline void MakeKeptChartStore(KeptChartStore& s, const KeptChartStoreKind& kind)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::remove(s.root / "complete", ignored);
    fs::remove_all(s.cells, ignored);
    fs::remove_all(s.home, ignored);
    fs::create_directories(s.cells);
    fs::create_directories(s.home);
    kind.writeCells(s57gen::CellMover(NoaaCellFile()), s.cells);
    ::setenv("KORVAN_HOME", s.home.c_str(), 1);
    ce::import::CatalogueManager manager;
    if (manager.selectDatabase(kind.database) != win::S_OK || manager.importFolder(s.cells.string()) < 0 ||
        manager.finalize({}) != win::S_OK) {
        s.why = std::string(kind.what) + ": the cells did not import";
        return;
    }
    std::ofstream(s.root / "complete") << kind.version << "\n";
}

}  // namespace detail

// The store under `root`, made when it is not complete in the kind's version; its db is null
// (with the reason) when the NOAA cell is missing or the store cannot be made. KORVAN_HOME is
// left at its program folder.
inline KeptChartStore OpenKeptChartStore(const std::filesystem::path& root, const KeptChartStoreKind& kind)
{
    namespace fs = std::filesystem;
    KeptChartStore out;
    out.root = root;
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
    if (version != kind.version) {
        std::fprintf(stderr, "making %s under %s (once)\n", kind.what, out.root.c_str());
        const auto start = std::chrono::steady_clock::now();
        try {
            detail::MakeKeptChartStore(out, kind);
        } catch (const std::exception& e) {
            out.why = std::string(kind.what) + " could not be made: " + e.what();
        }
        out.madeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (out.why.empty()) {
        ::setenv("KORVAN_HOME", out.home.c_str(), 1);
        ce::import::CatalogueManager manager;
        if (manager.selectDatabase(kind.database) == win::S_OK) out.db = manager.database();
        if (!out.db) out.why = std::string(kind.what) + ": the store did not open";
    }
    if (lock >= 0) ::close(lock);
    if (out.db) {
        out.storeBytes = int64_t(fs::file_size(out.db->folder() / ce::Database::kFileName));
        for (const auto& e : fs::directory_iterator(out.cells)) out.cellCount += e.path().extension() == ".000";
    }
    return out;
}

}  // namespace korvan::bench
