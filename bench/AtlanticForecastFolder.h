#pragma once
// A downloaded forecast folder as the newer chart engines store it, over the North Atlantic
// (0-65N, 80W-0, on the 1-degree grid), written by the stand-in data centre's own forecast
// writer as it delivers a "cm93v3" request: GFS.grb2 (10 m wind and mean sea level pressure
// every 3 hours) and WAM.grb2 (wave height, direction and period every 6 hours), from
// 1 December 2026 00 UTC. It lies in a program folder of its own (KORVAN_HOME), which goes with
// the object.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win/Com.h"
#include "tools/wxcentre/ForecastFields.h"

namespace korvan::bench {

struct AtlanticForecastFolder {
    std::filesystem::path root;
    std::filesystem::path folder;  // Weather/WeatherGeoDBs/<request id> in root
    double analysis = *win::EncodeOleDate({2026, 12, 1, 0, 0, 0, 0});
    std::string error;  // empty when both files were written

    AtlanticForecastFolder(const std::string& name, int gfsDays, int wamDays)
        : root(std::filesystem::temp_directory_path() / ("korvan-bench-" + name + "-" + std::to_string(::getpid()))),
          folder(root / "Weather" / "WeatherGeoDBs" / "{6F1B3C2A-0D4E-4A57-9E21-3B8C5D7A9F10}")
    {
        std::filesystem::create_directories(folder);
        ::setenv("KORVAN_HOME", root.c_str(), 1);
        const wxcentre::CentreProduct gfs{1, gfsDays, 3, 65, 0, -80, 0, {1, 2}};
        const wxcentre::CentreProduct wam{5, wamDays, 6, 65, 0, -80, 0, {3, 4, 5}};
        if (!wxcentre::WriteForecast(gfs, analysis, folder / "GFS.grb2", error) ||
            !wxcentre::WriteForecast(wam, analysis, folder / "WAM.grb2", error))
            error = "the forecast folder could not be written: " + error;
    }
    ~AtlanticForecastFolder() { std::filesystem::remove_all(root); }

    // False, with the benchmark skipped, when the folder could not be written.
    bool Ready(benchmark::State& state) const
    {
        if (error.empty()) return true;
        state.SkipWithError(error.c_str());
        return false;
    }
};

}  // namespace korvan::bench
