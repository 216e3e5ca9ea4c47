#pragma once
// Makes a demo program folder, or completes one, on the first run of the demo:
//  - the start files of the demo installation (demo/home: Brisline.ini, Platform.ini, the
//    route library with the demo route), where the folder has none of its own yet;
//  - the files every program folder needs from the installation (the alert sounds beside the
//    programs, the chart engine's signature key in their engine folder);
//  - Platform.ini's COM1 mapped to the simulator's serial line in the folder;
//  - the NOAA chart (demo/charts) imported into the chart database the settings select,
//    through the chart engine's import (once): the AVCS database "(S63-GB)", as the UKHO's
//    service delivers that cell, over which the overlay's notices are drawn;
//  - invented piracy incidents in a database of their own, whose layer the Layers window
//    switches (the AVCS database has no engine layers);
//  - a folder made before with the chart in a database "NOAA" moved over to these;
//  - the chart's water mask for the simulator;
//  - the chart toolkit switched on, with an invented overlay exchange set (tools/s57gen's
//    demo notices over the chart) compiled into its AIO database (once);
//  - own ship's last known position at the demo route's first waypoint, so that the chart opens
//    where the ship is.
// The program folder must be the process's program folder (KORVAN_HOME) while the chart is
// imported. Throws std::runtime_error with what failed.

#include <filesystem>

namespace korvan::demo {

inline constexpr const char* kChartDatabase = "(S63-GB)";
inline constexpr const char* kPiracyDatabase = "Demo piracy";
// The chart database of demo folders made before the overlay was reached.
inline constexpr const char* kFormerChartDatabase = "NOAA";
inline constexpr const char* kWaterMaskFile = "DemoWater.png";
inline constexpr const char* kSerialLink = "sensorsim.tty";
inline constexpr const char* kRouteFile = "Routes/Chesapeake Bay.rtz";
inline constexpr int kSimulatorCom = 1;

struct DemoSources {
    std::filesystem::path demo;      // the repository's demo/ folder
    std::filesystem::path programs;  // the folder of the built programs (the installation)
};

void MakeDemoFolder(const std::filesystem::path& home, const DemoSources& sources);

}  // namespace korvan::demo
