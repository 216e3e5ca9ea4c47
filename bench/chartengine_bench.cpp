// The chart engine on a real chart: the NOAA cell US4MD81M (3.6 MB base cell with three
// updates) from the shared data (KORVAN_SHARED_DATA, default ../shared/data), skipped with a
// message when it is absent. Each goal is measured with its peer in the same run, where the
// peer is installed (a missing peer is skipped with a message), and the load average beside it:
//   import of the cell with its updates into a chart store, as whole processes: our s57import
//   (tools/s57import: the import and the finalizing a chart loading does) against
//   `ogr2ogr -f GPKG` on the same file (GDAL applies the updates too), wall and CPU time of
//   each and their ratios; and our import inside this process;
//   one full 1280 x 1024 frame in the day colours at 1:12 000, 1:30 000, 1:60 000 and
//   1:200 000, and a pan by 100 pixels, against MapServer's map2img drawing the same extent
//   in Web Mercator from a small map file over the same cell, its layers keeping their
//   connection to the file (CLOSE_CONNECTION=DEFER) so that the file is read once per run, and
//   its time per drawing taken as the difference between 1 and 6 drawings, divided by 5; the
//   frame's benchmark gives the median of map2img's drawing of its extent (wall and CPU) and the
//   ratio, in wall and in CPU time; every row of frames gives their median wall time beside the
//   CPU time of the whole process a frame (the frame's threads together);
//   the peak memory while drawing against the size of the imported data (counters: the store's
//   file size, and how far the process's resident set rose above where it stood before the
//   frames, at its peak);
//   a redraw of an unchanged view in the other colour scheme (day and night in turn) at the four
//   scales, with a new draw object each time (everything read again) and with one draw object
//   that keeps its scene, the kept scene counted in the peak memory;
//   the first frame of a fresh process after it opens the store, after a change of the safety
//   contour, after a change of the colour scheme and after a chart load finishes, at the four
//   scales, wall and CPU time, beside map2img's first drawing of the same extent (a process
//   drawing once, wall and CPU);
//   the building of a frame's device shapes alone, on one thread (no peer: a part of a frame);
//   a fresh frame of the chart portfolio of bench/PortfolioStore.h (2,002 cells over the six
//   usage bands, overlapping at the frame's centre) at 1:12 000, 1:200 000 and 1:1 500 000,
//   beside a fresh frame of the NOAA cell alone at the same scale drawn in turn with it (goal:
//   the portfolio's median at most twice the one cell's); no peer draws a store of many cells;
//   the 1:200 000 frame on a machine kept busy by twice as many spinning processes as it has
//   processors, at normal priority, made by the benchmark itself: the median and the 95th
//   percentile of the frames, the load average beside them; with the spinners in the benchmark's
//   session (the goal's case), all in one session apart, and each in a session of its own.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "bench/BusyMachine.h"
#include "bench/ManyCellsStore.h"
#include "bench/NoaaFrameRequest.h"
#include "bench/PannedFrames.h"
#include "bench/PortfolioStore.h"
#include "bench/RaisedThreads.h"
#include "bench/RunProgram.h"
#include "outside/chartengine/draw/ChartSnapshot.h"
#include "outside/chartengine/draw/DeviceShapes.h"
#include "outside/chartengine/draw/Scene.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/import/CellHistory.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Query.h"
#include "outside/chartengine/view/Viewport.h"
#include "outside/sqlite/Connection.h"

namespace {

namespace fs = std::filesystem;
using korvan::bench::runProgram;
using korvan::bench::timeProgram;
using korvan::win::S_OK;

constexpr const char* kCell = "US4MD81M";
constexpr QSize kFrame = korvan::bench::kNoaaFrame;
constexpr const char* kStoreName = "(NOAA-bench)";
constexpr int32_t kPixelsPerMetre = 3953;  // the projection's default screen density

fs::path cellFolder()
{
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    return fs::path(data ? data : "../shared/data") / "enc-noaa" / kCell;
}

// A process's resident set in bytes: "VmRSS" now, or "VmHWM" (its peak since the last reset).
int64_t residentBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + std::strlen(field) + 1) * 1024;
    return 0;
}

// The CPU time of the whole process so far (all its threads), seconds.
double processCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Starts a new peak: the kernel's peak resident set is reset to the current one.
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Chart {
    fs::path root;
    std::shared_ptr<ce::Database> db;
    ce::GeoPoint centre{};
    int64_t storeBytes = 0;
    // The same store without its detail levels (their marks kept, so that none is made again):
    // every frame from it draws the full geometry, as frames were drawn before the levels.
    std::shared_ptr<ce::Database> fullDetail;

    Chart()
    {
        root = fs::temp_directory_path() / ("korvan-bench-noaa-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
        ::setenv("KORVAN_HOME", (root / "home").c_str(), 1);
        ce::import::CatalogueManager manager;
        if (manager.selectDatabase(kStoreName) != S_OK || manager.importFolder(cellFolder().string()) != S_OK ||
            manager.finalize({}) != S_OK)
            return;
        db = manager.database();
        storeBytes = int64_t(fs::file_size(db->folder() / ce::Database::kFileName));
        if (!korvan::bench::noaaCentre(*db, centre)) db.reset();
        if (db) fullDetail = withoutDetailLevels(db->folder(), root / "full-detail");
    }
    static std::shared_ptr<ce::Database> withoutDetailLevels(const fs::path& store, const fs::path& copy)
    {
        fs::create_directories(copy);
        fs::copy_file(store / ce::Database::kFileName, copy / ce::Database::kFileName, fs::copy_options::overwrite_existing);
        {
            korvan::sql::Connection c(copy / ce::Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
            c.Exec("DELETE FROM object_level WHERE level > 0; VACUUM");
        }
        return ce::Database::open(copy, false);
    }
    ~Chart() { fs::remove_all(root); }
};

Chart* chart(benchmark::State& state)
{
    static Chart c;
    if (!fs::exists(cellFolder() / (std::string(kCell) + ".000"))) {
        state.SkipWithError("the NOAA cell is not in the shared data (set KORVAN_SHARED_DATA)");
        return nullptr;
    }
    if (!c.db) {
        state.SkipWithError("the NOAA cell did not import");
        return nullptr;
    }
    return &c;
}

// ---- import ---------------------------------------------------------------------------------

void BM_ImportNoaaCell(benchmark::State& state)
{
    Chart* c = chart(state);
    if (!c) return;
    int run = 0;
    for (auto _ : state) {
        ce::import::CatalogueManager manager;
        if (manager.selectDatabase("(NOAA-import" + std::to_string(run++) + ")") != S_OK ||
            manager.importFolder(cellFolder().string()) != S_OK)
            state.SkipWithError("the import failed");
    }
}
BENCHMARK(BM_ImportNoaaCell)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The reading of the cell alone (base file and updates, its objects and its history), without
// the store.
void BM_ReadNoaaCell(benchmark::State& state)
{
    const fs::path file = cellFolder() / (std::string(kCell) + ".000");
    if (!fs::exists(file)) return state.SkipWithError("no NOAA cell");
    const auto dictionary = ce::Dictionary::standard();
    for (auto _ : state) {
        ce::import::CellHistoryReading reading(file, *dictionary);
        benchmark::DoNotOptimize(reading.history());
    }
}
BENCHMARK(BM_ReadNoaaCell)->Unit(benchmark::kMillisecond)->Iterations(10);

// The import as a user runs it, a whole process on each side: s57import into a fresh program
// folder, ogr2ogr into a fresh GeoPackage.
void BM_ImportNoaaCellProcess(benchmark::State& state)
{
    Chart* c = chart(state);
    if (!c) return;
    const fs::path home = c->root / "import-home", target = c->root / "peer.gpkg";
    const std::string source = (cellFolder() / (std::string(kCell) + ".000")).string();
    korvan::bench::ProgramRace race;
    for (auto _ : state) {
        fs::remove_all(home);
        fs::create_directories(home);
        fs::remove(target);
        ::setenv("KORVAN_HOME", home.c_str(), 1);
        const bool ran = race.run(state, {S57IMPORT_PROGRAM, "(NOAA-process)", cellFolder().string()},
                                  {"ogr2ogr", "-f", "GPKG", target.string(), source});
        ::setenv("KORVAN_HOME", (c->root / "home").c_str(), 1);
        if (!ran) break;
    }
    race.report(state);
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ImportNoaaCellProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// ---- drawing --------------------------------------------------------------------------------

ce::SnapshotRequest frameAt(const Chart& c, int32_t scale) { return korvan::bench::noaaFrameAt(c.centre, scale); }

// The peer's map file: depth areas shaded by depth, land, depth contours, coastline, soundings,
// buoys and beacons, drawn from the cell through OGR into Web Mercator, each layer keeping its
// connection to the file between drawings; and the labels the chart draws too: each sounding's
// depth, the names of land regions and sea areas, and the buoys' names, in the fonts of
// `fontSet` (beside the map file).
constexpr const char* kPeerFontSet = "sans /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n";

std::string mapFile(const std::string& cellFile, const std::string& fontSet)
{
    auto layer = [&](const std::string& name, const std::string& type, const std::string& classes,
                     const std::string& suffix = "") {
        return "LAYER NAME \"" + name + suffix + "\" TYPE " + type + " STATUS DEFAULT CONNECTIONTYPE OGR CONNECTION \"" +
               cellFile + "\" DATA \"" + name + "\" PROCESSING \"CLOSE_CONNECTION=DEFER\"" +
               " PROJECTION \"init=epsg:4326\" END\n" + classes + "END\n";
    };
    const std::string depth =
        "CLASS EXPRESSION ([DRVAL1] < 5) STYLE COLOR 97 184 255 END END\n"
        "CLASS EXPRESSION ([DRVAL1] < 10) STYLE COLOR 130 202 255 END END\n"
        "CLASS STYLE COLOR 201 237 255 END END\n";
    const std::string symbol = "CLASS STYLE SYMBOL \"circle\" SIZE 8 COLOR 200 0 0 OUTLINECOLOR 0 0 0 END END\n";
    auto label = [](const char* text, int size, const char* more) {
        return std::string("CLASS TEXT ") + text + " LABEL FONT \"sans\" SIZE " + std::to_string(size) +
               " COLOR 0 0 0 " + more + " END END\n";
    };
    // The picture is written uncompressed, so that little of the time per drawing is its file. Each
    // sounding is a point of its own with its depth, as the chart shows them.
    return "MAP NAME \"noaa\" SIZE 1280 1024 UNITS METERS IMAGECOLOR 163 180 183 IMAGETYPE \"rawpng\"\n"
           "FONTSET \"" + fontSet + "\"\n"
           "CONFIG \"OGR_S57_OPTIONS\" \"SPLIT_MULTIPOINT=ON,ADD_SOUNDG_DEPTH=ON\"\n"
           "OUTPUTFORMAT NAME \"rawpng\" DRIVER \"AGG/PNG\" IMAGEMODE RGB FORMATOPTION \"COMPRESSION=0\" END\n"
           "PROJECTION \"init=epsg:3857\" END\n"
           "SYMBOL NAME \"circle\" TYPE ELLIPSE FILLED TRUE POINTS 1 1 END END\n" +
           layer("DEPARE", "POLYGON", depth) + layer("DRGARE", "POLYGON", depth) +
           layer("LNDARE", "POLYGON", "CLASS STYLE COLOR 201 185 122 END END\n") +
           layer("DEPCNT", "LINE", "CLASS STYLE COLOR 125 137 140 WIDTH 1 END END\n") +
           layer("COALNE", "LINE", "CLASS STYLE COLOR 82 90 92 WIDTH 2 END END\n") +
           layer("SOUNDG", "POINT", "CLASS STYLE SYMBOL \"circle\" SIZE 2 COLOR 125 137 140 END END\n") +
           layer("BOYLAT", "POINT", symbol) + layer("BOYSPP", "POINT", symbol) + layer("BCNLAT", "POINT", symbol) +
           layer("SOUNDG", "POINT", label("(tostring([DEPTH],\"%.1f\"))", 7, "FORCE TRUE"), "_LABELS") +
           layer("LNDRGN", "POLYGON", label("\"[OBJNAM]\"", 8, ""), "_LABELS") + layer("SEAARE", "POLYGON", label("\"[OBJNAM]\"", 8, ""), "_LABELS") +
           layer("BOYLAT", "POINT", label("\"[OBJNAM]\"", 7, "OFFSET 6 6"), "_LABELS") + "END\n";
}

// What the peer takes for one drawing: wall and CPU time (seconds), negative when it did not run;
// and a process of its own that draws once, from its start (its first drawing).
struct PeerDrawing {
    double wallSeconds = -1.0, cpuSeconds = -1.0;
    double firstWallSeconds = -1.0, firstCpuSeconds = -1.0;
};

// map2img's time per drawing of the extent of our frame at 1:`scale`, wall and CPU, each the
// median of three runs.
PeerDrawing map2imgDrawing(const Chart& c, int32_t scale)
{
    const fs::path map = c.root / "noaa.map", out = c.root / "peer.png", fonts = c.root / "fonts.txt";
    std::ofstream(fonts) << kPeerFontSet;
    std::ofstream(map) << mapFile((cellFolder() / (std::string(kCell) + ".000")).string(), fonts.string());
    // The frame's extent in Web Mercator metres: the true scale holds at the view centre.
    const double lat = ce::geo::nrm2rad(c.centre.lat), lon = ce::geo::nrm2rad(c.centre.lon);
    const double metresPerPixel = double(scale) / kPixelsPerMetre / std::cos(lat);
    const double x = ce::kEarthRadiusMetres * lon, y = ce::mercatorNorthing(lat);
    const double w = metresPerPixel * kFrame.width() / 2, h = metresPerPixel * kFrame.height() / 2;
    auto draw = [&](int times) {
        const korvan::bench::ProgramRun run =
            timeProgram({"map2img", "-m", map.string(), "-o", out.string(), "-c", std::to_string(times), "-e", std::to_string(x - w),
                         std::to_string(y - h), std::to_string(x + w), std::to_string(y + h)});
        return run;
    };
    constexpr int kDrawings = 6;
    std::vector<double> wall, cpu, firstWall, firstCpu;
    for (int run = 0; run < 3; ++run) {
        const korvan::bench::ProgramRun once = draw(1), many = draw(kDrawings);
        if (once.exitCode != 0 || many.exitCode != 0) return {};
        wall.push_back(std::max(0.0, (many.wallSeconds - once.wallSeconds) / (kDrawings - 1)));
        cpu.push_back(std::max(0.0, (many.cpuSeconds - once.cpuSeconds) / (kDrawings - 1)));
        firstWall.push_back(once.wallSeconds);
        firstCpu.push_back(once.cpuSeconds);
    }
    for (std::vector<double>* v : {&wall, &cpu, &firstWall, &firstCpu}) std::sort(v->begin(), v->end());
    return {wall[1], cpu[1], firstWall[1], firstCpu[1]};
}

// The wall time of each frame of a benchmark and the CPU time of the whole process (the frame's
// threads together) over them all: the median, the fastest frame (on a loaded machine the least
// disturbed one, what the drawing itself costs) and the process's CPU time a frame.
class FrameTimes {
public:
    void begin() { start_ = std::chrono::steady_clock::now(); }
    void end() { frames_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count()); }
    double medianSeconds() { return percentileSeconds(50); }
    double percentileSeconds(int percent)
    {
        std::sort(frames_.begin(), frames_.end());
        return frames_.empty() ? 0.0 : frames_[std::min(frames_.size() - 1, frames_.size() * size_t(percent) / 100)];
    }
    void report(benchmark::State& state)
    {
        cpuPerFrame_ = frames_.empty() ? 0.0 : (processCpuSeconds() - cpuBefore_) / double(frames_.size());
        state.counters["median_ms"] = medianSeconds() * 1e3;
        state.counters["min_ms"] = frames_.empty() ? 0.0 : frames_.front() * 1e3;
        state.counters["process_cpu_ms"] = cpuPerFrame_ * 1e3;
    }
    // The process's CPU time a frame, as the last report gave it.
    double cpuSecondsPerFrame() const { return cpuPerFrame_; }

private:
    const double cpuBefore_ = processCpuSeconds();
    double cpuPerFrame_ = 0.0;
    std::chrono::steady_clock::time_point start_;
    std::vector<double> frames_;
};

// The median wall time and the process's CPU time a frame of `count` fresh frames of `request`
// from `db`, seconds.
std::pair<double, double> timedFrames(const std::shared_ptr<ce::Database>& db, const ce::SnapshotRequest& request, int count)
{
    std::vector<double> wall;
    const double cpuBefore = processCpuSeconds();
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        QImage image = ce::drawChart(db, request);
        benchmark::DoNotOptimize(image.constBits());
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(wall.begin(), wall.end());
    return {wall.empty() ? 0.0 : wall[wall.size() / 2], count > 0 ? (processCpuSeconds() - cpuBefore) / count : 0.0};
}

// Fresh frames of `request` as the benchmark's iterations, timed and reported.
void drawFreshFrames(benchmark::State& state, const Chart& c, const ce::SnapshotRequest& request, FrameTimes& frames)
{
    for (auto _ : state) {
        frames.begin();
        QImage image = ce::drawChart(c.db, request);
        benchmark::DoNotOptimize(image.constBits());
        frames.end();
    }
    frames.report(state);
}

// A fresh frame: everything read from the store and drawn anew; at 1:160 000 and smaller the
// frames after the first take the cell's objects the store keeps there (each still cut, thinned,
// transformed and painted anew), and at 1:640 000 and smaller also what the draw keeps of the
// cell (the first frame is timed apart in BM_DrawManyCellsFrame). The median of the frames, map2img's median drawing of
// the same extent and the ratio beside it.
void BM_DrawNoaaFrame(benchmark::State& state)
{
    Chart* c = chart(state);
    if (!c) return;
    const int32_t scale = int32_t(state.range(0));
    const PeerDrawing peer = map2imgDrawing(*c, scale);
    const ce::SnapshotRequest request = frameAt(*c, scale);
    malloc_trim(0);  // what the import freed goes back, so that the drawing's own peak shows
    const int64_t before = residentBytes("VmRSS:");
    resetPeakResident();
    FrameTimes frames;
    drawFreshFrames(state, *c, request, frames);
    const double median = frames.medianSeconds();
    if (peer.wallSeconds < 0) {
        std::fprintf(stderr, "map2img is not installed (apt-get install mapserver-bin) or failed: the peer is skipped\n");
    } else {
        state.counters["map2img_ms"] = peer.wallSeconds * 1e3;
        state.counters["map2img_cpu_ms"] = peer.cpuSeconds * 1e3;
        state.counters["x_map2img"] = median > 0 ? peer.wallSeconds / median : 0.0;
        state.counters["x_map2img_cpu"] = frames.cpuSecondsPerFrame() > 0 ? peer.cpuSeconds / frames.cpuSecondsPerFrame() : 0.0;
    }
    state.counters["store_MB"] = double(c->storeBytes) / 1e6;
    state.counters["peak_growth_MB"] = double(residentBytes("VmHWM:") - before) / 1e6;
    state.counters["peak_MB"] = double(residentBytes("VmHWM:")) / 1e6;
    // The same frame from the store without its detail levels, in the same run: what the frame
    // cost before the levels, and the ratio of that CPU time to the frame's.
    if (c->fullDetail) {
        const auto [fullWall, fullCpu] = timedFrames(c->fullDetail, request, 30);
        state.counters["full_detail_ms"] = fullWall * 1e3;
        state.counters["full_detail_cpu_ms"] = fullCpu * 1e3;
        state.counters["x_full_detail_cpu"] = frames.cpuSecondsPerFrame() > 0 ? fullCpu / frames.cpuSecondsPerFrame() : 0.0;
    }
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_DrawNoaaFrame)->Arg(12000)->Arg(30000)->Arg(60000)->Arg(200000)->Arg(1500000)->Unit(benchmark::kMillisecond);

// A fresh frame of the portfolio at 1:`scale` on its centre, where all six bands overlap, and in
// turn with it a fresh frame of the NOAA cell alone at the same scale: the medians and the CPU
// time of the whole process a frame of each, and the ratio of the portfolio's median to the one
// cell's.
void BM_DrawPortfolioFrame(benchmark::State& state)
{
    Chart* c = chart(state);
    if (!c) return;
    korvan::bench::Portfolio& portfolio = korvan::bench::OpenPortfolio();
    ::setenv("KORVAN_HOME", (c->root / "home").c_str(), 1);
    if (!portfolio.db) return state.SkipWithError(portfolio.why.c_str());
    const int32_t scale = int32_t(state.range(0));
    const ce::SnapshotRequest oneCell = frameAt(*c, scale);
    const ce::SnapshotRequest many = korvan::bench::noaaFrameAt(portfolio.centre(), scale);
    // The files' pages read once, as in a program that has drawn before.
    benchmark::DoNotOptimize(ce::drawChart(portfolio.db, many).constBits());
    benchmark::DoNotOptimize(ce::drawChart(c->db, oneCell).constBits());
    std::vector<double> wall, oneWall;
    double cpu = 0, oneCpu = 0;
    for (auto _ : state) {
        auto timed = [](const std::shared_ptr<ce::Database>& db, const ce::SnapshotRequest& request, std::vector<double>& into,
                        double& cpuSum) {
            const double cpuBefore = processCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            QImage image = ce::drawChart(db, request);
            benchmark::DoNotOptimize(image.constBits());
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            into.push_back(seconds);
            cpuSum += processCpuSeconds() - cpuBefore;
            return seconds;
        };
        state.SetIterationTime(timed(portfolio.db, many, wall, cpu));
        timed(c->db, oneCell, oneWall, oneCpu);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double n = double(std::max<size_t>(1, wall.size()));
    state.counters["median_ms"] = median(wall) * 1e3;
    state.counters["process_cpu_ms"] = cpu / n * 1e3;
    state.counters["one_cell_median_ms"] = median(oneWall) * 1e3;
    state.counters["one_cell_cpu_ms"] = oneCpu / n * 1e3;
    state.counters["x_one_cell"] = median(oneWall) > 0 ? median(wall) / median(oneWall) : 0.0;
    state.counters["cells"] = double(portfolio.cellCount);
    state.counters["store_MB"] = double(portfolio.storeBytes) / 1e6;
    if (portfolio.madeSeconds > 0) state.counters["portfolio_made_s"] = portfolio.madeSeconds;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_DrawPortfolioFrame)->Arg(12000)->Arg(200000)->Arg(1500000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// A fresh frame at 1:1 500 000 of 80 whole copies of the NOAA cell edge to edge
// (bench/ManyCellsStore.h), in turn with a fresh frame of the NOAA cell alone at the same scale:
// the medians, the CPU time of the whole process a frame of each, and the peak memory of the
// frames of each (how far the resident set rose above where it stood before them). Frames after
// the first of a store take what the store and the draw keep of each cell at the small scales'
// levels; the first frame of the store opened anew (its pages in the page cache) is timed apart,
// and what is kept is counted in the resident set after the frames. The second argument pans
// each frame from the one before instead of drawing the same view again (bench/PannedFrames.h):
// 1, a few pixels east, north, west and south in turn (round a small square, so that every fourth
// frame shows a view drawn before); 2, three whole pixels east each frame (never a view drawn
// before). The peak memory of the goal is that of whole processes drawing the same frames, of the
// 80 cells and of the one cell (frames_probe), and their ratio: this process holds both stores.
void BM_DrawManyCellsFrame(benchmark::State& state)
{
    Chart* c = chart(state);
    if (!c) return;
    korvan::bench::ManyCells& many = korvan::bench::OpenManyCells();
    ::setenv("KORVAN_HOME", (c->root / "home").c_str(), 1);
    if (!many.db) return state.SkipWithError(many.why.c_str());
    const int32_t scale = int32_t(state.range(0));
    ce::SnapshotRequest manyFrame = korvan::bench::noaaFrameAt(many.centre(), scale);
    const ce::SnapshotRequest oneFrame = frameAt(*c, scale);
    const int64_t residentBefore = residentBytes("VmRSS:");
    benchmark::DoNotOptimize(ce::drawChart(many.db, manyFrame).constBits());  // the files' pages read once
    benchmark::DoNotOptimize(ce::drawChart(c->db, oneFrame).constBits());
    double firstWall = 0, firstCpu = 0;
    {
        // The first frame of the store opened anew: nothing is kept for it yet.
        const std::shared_ptr<ce::Database> again = ce::Database::open(many.db->folder(), false);
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ce::drawChart(again, manyFrame).constBits());
        firstWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        firstCpu = processCpuSeconds() - cpuBefore;
    }
    const auto pan = static_cast<korvan::bench::FramePan>(state.range(1));
    size_t pans = 0;
    const auto peakOf = [](const std::shared_ptr<ce::Database>& db, const ce::SnapshotRequest& request) {
        malloc_trim(0);
        const int64_t before = residentBytes("VmRSS:");
        resetPeakResident();
        benchmark::DoNotOptimize(ce::drawChart(db, request).constBits());
        return double(residentBytes("VmHWM:") - before) / 1e6;
    };
    const double manyPeak = peakOf(many.db, manyFrame), onePeak = peakOf(c->db, oneFrame);
    std::vector<double> wall, oneWall;
    double cpu = 0, oneCpu = 0;
    for (auto _ : state) {
        auto timed = [](const std::shared_ptr<ce::Database>& db, const ce::SnapshotRequest& request, std::vector<double>& into,
                        double& cpuSum) {
            const double cpuBefore = processCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            QImage image = ce::drawChart(db, request);
            benchmark::DoNotOptimize(image.constBits());
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            into.push_back(seconds);
            cpuSum += processCpuSeconds() - cpuBefore;
            return seconds;
        };
        korvan::bench::panFrame(manyFrame, pan, pans++);
        state.SetIterationTime(timed(many.db, manyFrame, wall, cpu));
        timed(c->db, oneFrame, oneWall, oneCpu);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double n = double(std::max<size_t>(1, wall.size()));
    state.counters["median_ms"] = median(wall) * 1e3;
    state.counters["process_cpu_ms"] = cpu / n * 1e3;
    state.counters["peak_growth_MB"] = manyPeak;
    state.counters["first_frame_ms"] = firstWall * 1e3;
    state.counters["first_frame_cpu_ms"] = firstCpu * 1e3;
    state.counters["resident_growth_MB"] = double(residentBytes("VmRSS:") - residentBefore) / 1e6;
    state.counters["one_cell_median_ms"] = median(oneWall) * 1e3;
    state.counters["one_cell_cpu_ms"] = oneCpu / n * 1e3;
    state.counters["one_cell_peak_growth_MB"] = onePeak;
    state.counters["peak_MB"] = double(residentBytes("VmHWM:")) / 1e6;
    // The same frames drawn by processes of their own (frames_probe), of the 80 cells and of the
    // one cell: the peak resident set of each whole process, and their ratio. Each process reads
    // its own peak: the peak a parent is told (wait4's ru_maxrss) is at least the parent's own,
    // since a process started by a fork takes the parent's resident set into its peak at its exec.
    const auto probePeakMegabytes = [&](const fs::path& home, const char* database, std::vector<std::string> centre) {
        std::vector<std::string> args{FRAMES_PROBE, home.string(), database, std::to_string(scale),
                                      std::to_string(state.range(1)), std::to_string(wall.size())};
        args.insert(args.end(), centre.begin(), centre.end());
        korvan::bench::ProgramOptions options;
        options.captureOutput = true;
        const korvan::bench::ProgramRun run = korvan::bench::runProgramWith(args, options);
        double firstMs = 0, medianMs = 0, cpuMs = 0, peakMegabytes = 0;
        if (run.exitCode != 0 || std::sscanf(run.output.c_str(), "%lf %lf %lf %lf", &firstMs, &medianMs, &cpuMs, &peakMegabytes) != 4)
            state.SkipWithError(("frames_probe failed on " + std::string(database)).c_str());
        return peakMegabytes;
    };
    const double manyProcessPeak = probePeakMegabytes(
        many.home, korvan::bench::kManyCellsStore,
        {std::to_string(korvan::bench::kManyCellsCentre.lonDeg), std::to_string(korvan::bench::kManyCellsCentre.latDeg)});
    const double oneProcessPeak = probePeakMegabytes(c->root / "home", kStoreName, {});
    state.counters["process_peak_MB"] = manyProcessPeak;
    state.counters["one_cell_process_peak_MB"] = oneProcessPeak;
    state.counters["x_one_cell_process_peak"] = oneProcessPeak > 0 ? manyProcessPeak / oneProcessPeak : 0.0;
    state.counters["cells"] = double(many.cellCount);
    state.counters["store_MB"] = double(many.storeBytes) / 1e6;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_DrawManyCellsFrame)->Args({1500000, 0})->Args({1500000, 1})->Args({1500000, 2})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// A zoom step over the 80 cells: on the store opened anew, a frame at 1:1 500 000, then the timed
// frame on the same centre at 1:1 800 000 (the same detail level, not the scale of any part the
// first frame kept), the median wall time and the process's CPU time of the timed frames.
void BM_ZoomOutManyCellsFrame(benchmark::State& state)
{
    Chart* c = chart(state);
    if (!c) return;
    korvan::bench::ManyCells& many = korvan::bench::OpenManyCells();
    ::setenv("KORVAN_HOME", (c->root / "home").c_str(), 1);
    if (!many.db) return state.SkipWithError(many.why.c_str());
    const ce::SnapshotRequest before = korvan::bench::noaaFrameAt(many.centre(), 1500000);
    const ce::SnapshotRequest after = korvan::bench::noaaFrameAt(many.centre(), int32_t(state.range(0)));
    benchmark::DoNotOptimize(ce::drawChart(many.db, before).constBits());  // the files' pages read once
    std::vector<double> wall;
    double cpu = 0;
    for (auto _ : state) {
        const std::shared_ptr<ce::Database> again = ce::Database::open(many.db->folder(), false);
        benchmark::DoNotOptimize(ce::drawChart(again, before).constBits());
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ce::drawChart(again, after).constBits());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += processCpuSeconds() - cpuBefore;
        wall.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    std::sort(wall.begin(), wall.end());
    state.counters["median_ms"] = wall.empty() ? 0.0 : wall[wall.size() / 2] * 1e3;
    state.counters["process_cpu_ms"] = cpu / double(std::max<size_t>(1, wall.size())) * 1e3;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ZoomOutManyCellsFrame)->Arg(1800000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// A fresh 1:`scale` frame while twice as many spinning processes as processors run: the median
// and the 95th percentile of the frames. The second argument is where the spinners run
// (korvan::bench::BusySessions): 0 in the benchmark's own session, the goal's case; 1 all in one
// session apart; 2 each in a session of its own. The third is the niceness of the chart's
// threads beside the spinners' 0: 0 as the chart program runs them; below 0, the priority the
// frame needs to keep its pace on such a machine (it needs the right to raise priorities, and
// is skipped without it).
void BM_DrawNoaaFrameUnderLoad(benchmark::State& state)
{
    Chart* c = chart(state);
    if (!c) return;
    const ce::SnapshotRequest request = frameAt(*c, int32_t(state.range(0)));
    (void)ce::drawChart(c->db, request);  // the frame threads and the glyph threads made before they are raised
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    const auto sessions = static_cast<korvan::bench::BusySessions>(state.range(1));
    const int niceness = int(state.range(2));
    korvan::bench::BusyMachine busy(2 * std::max(1L, processors), sessions);
    std::optional<korvan::bench::RaisedThreads> raised;  // after the spinners' fork, which they would inherit
    if (niceness != 0 && !raised.emplace(niceness).raised()) {
        state.SkipWithError("no right to raise this process's priority (CAP_SYS_NICE): the raised case is skipped");
        return;
    }
    FrameTimes frames;
    drawFreshFrames(state, *c, request, frames);
    state.counters["p95_ms"] = frames.percentileSeconds(95) * 1e3;
    state.counters["busy_processes"] = double(2 * processors);
    state.counters["chart_niceness"] = double(niceness);
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_DrawNoaaFrameUnderLoad)
    ->Args({200000, int64_t(korvan::bench::BusySessions::Ours), 0})
    ->Args({200000, int64_t(korvan::bench::BusySessions::Ours), -2})
    ->Args({200000, int64_t(korvan::bench::BusySessions::Ours), -5})
    ->Args({200000, int64_t(korvan::bench::BusySessions::OneApart), 0})
    ->Args({200000, int64_t(korvan::bench::BusySessions::EachApart), 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The first frame of a process at 1:`scale` after the event of `kind` (firstframe_probe's
// cases): a fresh process each time, so that the frame makes what a process makes once (its
// frame threads, the fonts, the safety contour's lines) unless it was made ahead. The medians of
// the first frame (wall, and the CPU time of the whole process while it was drawn), of the second
// beside it (as any later fresh frame) and of the store's opening; beside them map2img's first
// drawing of the extent, a process drawing once (wall and CPU), and the ratio.
void BM_FirstNoaaFrame(benchmark::State& state, const std::string& kind)
{
    Chart* c = chart(state);
    if (!c) return;
    const std::string scale = std::to_string(state.range(0));
    const PeerDrawing peer = map2imgDrawing(*c, int32_t(state.range(0)));
    std::vector<std::string> args{FIRSTFRAME_PROBE, (c->root / "home").string(), kStoreName, scale, kind};
    if (kind == "load") args.push_back(cellFolder().string());
    std::vector<double> open, first, second, firstCpu;
    for (auto _ : state) {
        korvan::bench::ProgramOptions options;
        options.captureOutput = true;
        const korvan::bench::ProgramRun run = korvan::bench::runProgramWith(args, options);
        double openMs = 0, firstMs = 0, secondMs = 0, cpuMs = 0;
        if (run.exitCode != 0 || std::sscanf(run.output.c_str(), "%lf %lf %lf %lf", &openMs, &firstMs, &secondMs, &cpuMs) != 4) {
            state.SkipWithError("the probe did not draw its frames");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
        open.push_back(openMs);
        first.push_back(firstMs);
        second.push_back(secondMs);
        firstCpu.push_back(cpuMs);
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double firstMs = median(first);
    state.counters["first_frame_ms"] = firstMs;
    state.counters["first_frame_cpu_ms"] = median(firstCpu);
    state.counters["second_frame_ms"] = median(second);
    state.counters["open_ms"] = median(open);
    if (peer.wallSeconds < 0) {
        std::fprintf(stderr, "map2img is not installed (apt-get install mapserver-bin) or failed: the peer is skipped\n");
    } else {
        state.counters["map2img_first_ms"] = peer.firstWallSeconds * 1e3;
        state.counters["map2img_first_cpu_ms"] = peer.firstCpuSeconds * 1e3;
        state.counters["x_map2img"] = firstMs > 0 ? peer.firstWallSeconds * 1e3 / firstMs : 0.0;
    }
    korvan::bench::reportLoad(state);
}
// The chart load's rows load the cell into the benchmark's store again: it stays as it was.
BENCHMARK_CAPTURE(BM_FirstNoaaFrame, open, std::string("open"))
    ->Arg(12000)->Arg(30000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK_CAPTURE(BM_FirstNoaaFrame, windows, std::string("windows"))
    ->Arg(12000)->Arg(30000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK_CAPTURE(BM_FirstNoaaFrame, contour, std::string("contour"))
    ->Arg(12000)->Arg(30000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK_CAPTURE(BM_FirstNoaaFrame, scheme, std::string("scheme"))
    ->Arg(12000)->Arg(30000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK_CAPTURE(BM_FirstNoaaFrame, load, std::string("load"))
    ->Arg(12000)->Arg(30000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// The building of a frame's device shapes alone, on one thread: the objects of the frame at
// 1:`scale`, read from the store once, made into a scene's device geometry again and again
// (their geometry unpacked, cut to the view, thinned and transformed), as each reading thread
// makes those of its rows. The second argument: 0 the objects' full geometry, 1 the detail level
// the frame draws from.
void BM_NoaaDeviceShapes(benchmark::State& state)
{
    Chart* c = chart(state);
    if (!c) return;
    const ce::SnapshotRequest request = frameAt(*c, int32_t(state.range(0)));
    ce::Projection projection;
    projection.setScreenSize(request.size);
    projection.put(request.geometry);
    ce::Viewport viewport;
    const ce::DrawContext ctx{nullptr, projection.screenRect(), nullptr, &projection, &viewport, nullptr};
    ce::GeoRect area{};
    projection.planeToRect(viewport.screenRectToPlane(ctx.rect), area);
    auto query = std::make_shared<ce::Query>(c->db);
    query->setScaleRange(ce::geo::GeoCover(area), uint32_t(projection.scale() * 0.83333333333333336), uint32_t(projection.scale()), -1);
    query->open();
    ce::Scene found;  // each object found with its traits
    const bool levelled = state.range(1) != 0;
    ce::collectScene({query}, found, [](ce::Scene& into) -> ce::ItemReader {
        return [&into](const std::shared_ptr<ce::ChartObject>& object, ce::SceneItem&) {
            into.objects.push_back(object);
            return true;
        };
    }, {}, levelled ? uint32_t(projection.scale()) : 0);
    size_t stored = 0;
    for (const auto& object : found.objects) {
        ce::ObjectGeometry g;
        if (!ce::readGeometry(object->record().metrics, g)) continue;
        for (const ce::GeoChain& e : g.edges) stored += e.size();
        for (const ce::GeoFace& f : g.faces)
            for (const ce::GeoChain& r : f) stored += r.size();
    }
    std::vector<ce::Style> styles;
    for (const ce::SceneItem& item : found.items)
        styles.push_back(ce::presentationOf(item.traits, ce::DepthSettings{}, std::nan("")).style);
    size_t points = 0;
    for (auto _ : state) {
        ce::Scene scene;
        ce::DeviceShapes shapes(ctx, scene);
        for (size_t i = 0; i < found.objects.size(); ++i) {
            ce::SceneItem item;
            item.traits = found.items[i].traits;
            shapes.add(*found.objects[i], styles[i], item);
        }
        points = scene.points.size();
        benchmark::DoNotOptimize(scene.points.data());
    }
    state.counters["objects"] = double(found.objects.size());
    state.counters["device_points"] = double(points);
    state.counters["read_points"] = double(stored);
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_NoaaDeviceShapes)->ArgsProduct({{12000, 30000, 60000, 200000, 1500000}, {0, 1}})->Unit(benchmark::kMillisecond);

// A redraw of the same view, the colour scheme changed each time: /scale/0 with a new draw object
// for each drawing (as without a kept scene), /scale/1 with one draw object keeping its scene.
void BM_RedrawNoaaUnchangedView(benchmark::State& state)
{
    Chart* c = chart(state);
    if (!c) return;
    ce::SnapshotRequest request = frameAt(*c, int32_t(state.range(0)));
    malloc_trim(0);
    const int64_t before = residentBytes("VmRSS:");
    resetPeakResident();
    ce::Draw draw;
    if (state.range(1)) request.draw = &draw;
    benchmark::DoNotOptimize(ce::drawChart(c->db, request).constBits());  // the view as first drawn
    FrameTimes frames;
    for (auto _ : state) {
        frames.begin();
        request.scheme = request.scheme == ce::kDayBright ? ce::kNight : ce::kDayBright;
        QImage image = ce::drawChart(c->db, request);
        benchmark::DoNotOptimize(image.constBits());
        frames.end();
    }
    frames.report(state);
    if (state.range(1) && !draw.lastPlayReusedScene()) state.SkipWithError("the redraw read the scene again");
    state.counters["store_MB"] = double(c->storeBytes) / 1e6;
    state.counters["kept_MB"] = double(draw.keptSceneBytes()) / 1e6;
    state.counters["peak_growth_MB"] = double(residentBytes("VmHWM:") - before) / 1e6;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_RedrawNoaaUnchangedView)
    ->ArgsProduct({{12000, 30000, 60000, 200000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A pan: each frame lies 100 pixels east or west of the one before, at 1:30 000.
void BM_PanNoaa100Pixels(benchmark::State& state)
{
    Chart* c = chart(state);
    if (!c) return;
    ce::SnapshotRequest request = frameAt(*c, 30000);
    ce::Projection projection;
    projection.setScreenSize(kFrame);
    projection.put(request.geometry);
    const ce::GeoPoint east = projection.toGeoF(QPointF(100, 0));
    const int32_t step = int32_t(uint32_t(east.lon) - uint32_t(c->centre.lon));
    int direction = 1;
    FrameTimes frames;
    for (auto _ : state) {
        frames.begin();
        request.geometry.center.lon = int32_t(uint32_t(request.geometry.center.lon) + uint32_t(direction * step));
        direction = -direction;
        QImage image = ce::drawChart(c->db, request);
        benchmark::DoNotOptimize(image.constBits());
        frames.end();
    }
    frames.report(state);
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_PanNoaa100Pixels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QGuiApplication>(argc, argv); }
