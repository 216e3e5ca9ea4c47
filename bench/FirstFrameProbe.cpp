// The first frame a process draws after it opens a chart store, or after a setting changes or a
// chart load finishes, as a program of its own, so that nothing the process made before (its
// frame threads, fonts, safety contours) is there:
//   firstframe_probe <program folder> <database name> <scale> [<case> [<cell folder>]]
// Opens the installed database of the program folder as the chart view is given it and draws the
// benchmarks' NOAA frame at 1:<scale>. The case (default "open"): "open" times the first frame
// after the opening; "windows" the same in a process that has laid out a text before it opens the
// store, as the chart program's splash and windows have when its start-up opens it (the machine's
// font configuration read, not the chart's own fonts); "contour" draws a frame, changes the
// safety contour from 10 m to 5 m and times the first frame after; "scheme" draws a frame in the
// day colours and times the first in the night colours; "load" draws a frame, loads the cell
// folder into the database again (its import and finalizing, as a chart load does) and times the
// first frame after. Writes
// "<open ms> <first frame ms> <second frame ms> <first frame's CPU ms>" (the second: the same
// frame once more; the CPU time of the whole process, all its threads, while the first was
// drawn) to the standard output. Exit code 0 when every frame was drawn.
#include <QFontMetrics>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "bench/NoaaFrameRequest.h"
#include "outside/chartengine/draw/FramePreparation.h"
#include "outside/chartengine/import/CatalogueManager.h"

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double processCpuMilliseconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 6) return 2;
    const std::string kind = argc > 4 ? argv[4] : "open";
    if (kind != "open" && kind != "windows" && kind != "contour" && kind != "scheme" && !(kind == "load" && argc == 6)) return 2;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    setenv("KORVAN_HOME", argv[1], 1);
    if (kind == "windows") (void)QFontMetrics(QGuiApplication::font()).horizontalAdvance(QStringLiteral("Kestrava"));
    const auto opening = std::chrono::steady_clock::now();
    ce::import::CatalogueManager manager;
    if (manager.selectDatabase(argv[2]) != korvan::win::S_OK) return 1;
    const std::shared_ptr<ce::Database> db = manager.database();
    ce::prepareFrames(db);  // as the chart view does with the store it is given
    ce::GeoPoint centre{};
    if (!db || !korvan::bench::noaaCentre(*db, centre)) return 1;
    const double openMs = millisecondsSince(opening);
    ce::SnapshotRequest request = korvan::bench::noaaFrameAt(centre, std::atoi(argv[3]));
    if (kind != "open" && kind != "windows") {
        if (ce::drawChart(db, request).isNull()) return 1;  // the frame before the change
        if (kind == "contour") request.properties[ce::kPropSafetyContour] = korvan::win::Variant(5.0);
        if (kind == "scheme") request.scheme = ce::kNight;
        if (kind == "load") {
            ce::import::CatalogueManager loading;
            if (loading.selectDatabase(argv[2]) != korvan::win::S_OK || loading.importFolder(argv[5]) != korvan::win::S_OK ||
                loading.finalize({}) != korvan::win::S_OK)
                return 1;
        }
    }
    double frameMs[2] = {};
    double cpuMs = 0;
    for (double& ms : frameMs) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = processCpuMilliseconds();
        if (ce::drawChart(db, request).isNull()) return 1;
        ms = millisecondsSince(start);
        if (&ms == frameMs) cpuMs = processCpuMilliseconds() - cpuBefore;
    }
    std::printf("%.3f %.3f %.3f %.3f\n", openMs, frameMs[0], frameMs[1], cpuMs);
    return 0;
}
