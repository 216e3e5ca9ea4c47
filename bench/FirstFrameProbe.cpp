// The first frame a process draws after it opens a chart store, as a program of its own, so
// that nothing the process made before (its frame threads, fonts, safety contours) is there:
//   firstframe_probe <program folder> <database name> <scale>
// Opens the installed database of the program folder and draws the benchmarks' NOAA frame at
// 1:<scale> twice; writes "<open ms> <first frame ms> <second frame ms>" to the standard output.
// Exit code 0 when both frames were drawn.
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/NoaaFrameRequest.h"
#include "outside/chartengine/import/CatalogueManager.h"

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    setenv("KORVAN_HOME", argv[1], 1);
    const auto opening = std::chrono::steady_clock::now();
    ce::import::CatalogueManager manager;
    if (manager.selectDatabase(argv[2]) != korvan::win::S_OK) return 1;
    const std::shared_ptr<ce::Database> db = manager.database();
    ce::GeoPoint centre{};
    if (!db || !korvan::bench::noaaCentre(*db, centre)) return 1;
    const double openMs = millisecondsSince(opening);
    const ce::SnapshotRequest request = korvan::bench::noaaFrameAt(centre, std::atoi(argv[3]));
    double frameMs[2] = {};
    for (double& ms : frameMs) {
        const auto start = std::chrono::steady_clock::now();
        if (ce::drawChart(db, request).isNull()) return 1;
        ms = millisecondsSince(start);
    }
    std::printf("%.3f %.3f %.3f\n", openMs, frameMs[0], frameMs[1]);
    return 0;
}
