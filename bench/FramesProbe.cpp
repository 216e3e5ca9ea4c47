// The frames of a benchmark as a program of its own, so that its peak memory is theirs alone:
//   frames_probe <program folder> <database name> <scale> <pan> <frames> [<lon> <lat>]
// Opens the installed database of the program folder as the chart view is given it and draws the
// benchmarks' NOAA frame at 1:<scale> (bench/NoaaFrameRequest.h) on the given centre (degrees;
// default the middle of the store's first cell): a first frame, then <frames> more, each moved
// from the one before by <pan> (bench/PannedFrames.h: 0 not moved, 1 round a small square, 2
// three whole pixels east). Writes "<first frame ms> <median frame ms> <CPU ms a frame> <peak
// resident MB>" (the frames after the first; the CPU time of the whole process, all its threads;
// the process's peak resident set when it has drawn them) to the standard output. Exit code 0
// when every frame was drawn, 1 when the store does not open or a frame is not drawn, 2 for
// wrong arguments.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bench/NoaaFrameRequest.h"
#include "bench/PannedFrames.h"
#include "outside/chartengine/draw/FramePreparation.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"

namespace {

double processCpuMilliseconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The process's peak resident set, megabytes.
double peakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return double(std::atoll(line.c_str() + 6)) * 1024 / 1e6;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 8) return 2;
    const int pan = std::atoi(argv[4]), frames = std::atoi(argv[5]);
    if (pan < 0 || pan > 2 || frames < 1) return 2;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    setenv("KORVAN_HOME", argv[1], 1);
    ce::import::CatalogueManager manager;
    if (manager.selectDatabase(argv[2]) != korvan::win::S_OK) return 1;
    const std::shared_ptr<ce::Database> db = manager.database();
    ce::prepareFrames(db);  // as the chart view does with the store it is given
    ce::GeoPoint centre{};
    if (argc == 8) centre = {ce::geo::deg2nrm(std::atof(argv[6])), ce::geo::deg2nrm(std::atof(argv[7]))};
    else if (!db || !korvan::bench::noaaCentre(*db, centre)) return 1;
    ce::SnapshotRequest request = korvan::bench::noaaFrameAt(centre, std::atoi(argv[3]));
    const auto firstStart = std::chrono::steady_clock::now();
    if (ce::drawChart(db, request).isNull()) return 1;
    const double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstStart).count();
    std::vector<double> wall;
    const double cpuBefore = processCpuMilliseconds();
    for (int i = 0; i < frames; ++i) {
        korvan::bench::panFrame(request, korvan::bench::FramePan(pan), size_t(i));
        const auto start = std::chrono::steady_clock::now();
        if (ce::drawChart(db, request).isNull()) return 1;
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpuMs = (processCpuMilliseconds() - cpuBefore) / frames;
    std::sort(wall.begin(), wall.end());
    std::printf("%.3f %.3f %.3f %.3f\n", firstMs, wall[wall.size() / 2], cpuMs, peakResidentMegabytes());
    return 0;
}
