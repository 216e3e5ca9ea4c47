// Tide predictions from Debian's harmonics file (xtide-data) and the sun's events, measured in
// one run:
//   a year of 5-minute heights with the year's high and low waters for Annapolis (US Naval
//   Academy, 21 constituents), beside the plain cosine sum of the same heights;
//   seven days at 5 minutes as the server's predictions document;
//   the tide manager's start with every record of the file (the file read and checked, the
//   world lists and details made and read into the station caches);
//   the daylight and twilight events of 7 days (nine days of three limits) at 1000 positions,
//   beside libnova's rise and set of the same days and limits;
//   the memory of the server holding every record (resident set before and after, in MB).
// Debian 12 packages no tide predictor, so no program runs beside the server; libnova is the
// peer of the sun's events. The load average is in the context.

#include <benchmark/benchmark.h>

#include <libnova/solar.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "outside/tideserver/HarmonicCurve.h"
#include "outside/tideserver/LocalTideServer.h"
#include "outside/tideserver/LocalTideServerInstall.h"
#include "outside/tideserver/StationPredictor.h"
#include "outside/tideserver/TcdFile.h"
#include "outside/tideserver/TideTime.h"
#include "tides/TTAstro.h"
#include "tides/TTManager.h"

namespace {

using namespace korvan;
using namespace korvan::tideserver;

constexpr int32_t kAnnapolis = 265;
constexpr double kFiveMinutes = 5.0 / 1440.0;

std::shared_ptr<const TideDatabase> Database()
{
    static const std::shared_ptr<const TideDatabase> database = [] {
        std::string error;
        return LoadTcdFile(kXtideDataFile, error);
    }();
    return database;
}

const StationRecord* Annapolis()
{
    const auto database = Database();
    return database ? database->Find(kAnnapolis) : nullptr;
}

void YearOfHeightsAndEvents(benchmark::State& state)
{
    const StationRecord* station = Annapolis();
    if (!station) return state.SkipWithError("xtide-data is not installed");
    const double start = YearStart(2025), end = YearStart(2026);
    std::vector<double> heights(static_cast<size_t>((end - start) / kFiveMinutes));
    std::vector<TideEvent> events;
    for (auto _ : state) {
        StationPredictor predictor(*Database(), *station);
        predictor.Levels(start, kFiveMinutes, heights);
        predictor.TideEvents(start, end, events);
        benchmark::DoNotOptimize(heights.data());
    }
    state.counters["heights"] = static_cast<double>(heights.size());
    state.counters["events"] = static_cast<double>(events.size());
}
BENCHMARK(YearOfHeightsAndEvents)->Unit(benchmark::kMillisecond);

// The same heights as one cosine per constituent and sample (no events).
void YearOfHeightsByPlainCosineSum(benchmark::State& state)
{
    const StationRecord* station = Annapolis();
    if (!station) return state.SkipWithError("xtide-data is not installed");
    const double start = YearStart(2025), end = YearStart(2026);
    std::vector<double> heights(static_cast<size_t>((end - start) / kFiveMinutes));
    for (auto _ : state) {
        HarmonicCurve curve(*Database(), *station);
        for (size_t k = 0; k < heights.size(); ++k) curve.Evaluate(start + static_cast<double>(k) * kFiveMinutes, heights[k]);
        benchmark::DoNotOptimize(heights.data());
    }
}
BENCHMARK(YearOfHeightsByPlainCosineSum)->Unit(benchmark::kMillisecond);

void SevenDaysAtFiveMinutesAsADocument(benchmark::State& state)
{
    if (!Annapolis()) return state.SkipWithError("xtide-data is not installed");
    LocalTideServer server(Database(), std::make_shared<LevelCache>());
    const std::string list = "<TideStations><StationNumber>265</StationNumber></TideStations>";
    const double start = YearStart(2025) + 150.0;
    std::string document;
    for (auto _ : state) {
        server.GetPredictions(list, start, start + 7.0, 5, document);
        benchmark::DoNotOptimize(document.data());
    }
    state.counters["bytes"] = static_cast<double>(document.size());
}
BENCHMARK(SevenDaysAtFiveMinutesAsADocument)->Unit(benchmark::kMillisecond);

class NoWindow final : public tides::MainWindowForTides {
public:
    void PostTideMapDataReady() override {}
};

void ManagerStartWithEveryRecord(benchmark::State& state)
{
    if (!Annapolis()) return state.SkipWithError("xtide-data is not installed");
    NoWindow window;
    size_t tideStations = 0, streamStations = 0;
    for (auto _ : state) {
        auto install = std::make_unique<LocalTideServerInstall>("");  // reads the file afresh
        auto manager = std::make_unique<tides::TTManager>(*install);
        manager->Init(window);
        tideStations = manager->TideStations.size();
        streamStations = manager->StreamStations.size();
        state.PauseTiming();  // the manager's end is not part of its start
        manager.reset();
        install.reset();
        state.ResumeTiming();
    }
    state.counters["tide_stations"] = static_cast<double>(tideStations);
    state.counters["stream_stations"] = static_cast<double>(streamStations);
}
BENCHMARK(ManagerStartWithEveryRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1000 positions from 60 S to 60 N round the world.
std::vector<std::pair<double, double>> Positions()
{
    std::vector<std::pair<double, double>> positions;
    for (int i = 0; i < 1000; ++i) positions.emplace_back(-60.0 + 120.0 * (i % 40) / 39.0, -180.0 + 360.0 * (i / 40) / 25.0);
    return positions;
}

void SunEventsOfSevenDaysAtAThousandPositions(benchmark::State& state)
{
    const auto positions = Positions();
    tides::TTAstro astro;
    astro.Init();
    const double start = YearStart(2025) + 150.25;
    size_t events = 0;
    for (auto _ : state) {
        events = 0;
        for (const auto& [lat, lon] : positions) {
            astro.SetPosition(lat, lon);
            astro.UpdateAstro(start, 7.0, 0.0);
            events += astro.Events.size();
        }
    }
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(SunEventsOfSevenDaysAtAThousandPositions)->Unit(benchmark::kMillisecond);

// libnova: the rise and set of the same nine days through the same three limits.
void LibnovaRiseAndSetOfTheSameDays(benchmark::State& state)
{
    const auto positions = Positions();
    constexpr double kJulianDayOfOleZero = 2415018.5;
    const double firstNoon = std::floor(YearStart(2025) + 150.25) - 0.5;
    size_t answers = 0;
    for (auto _ : state) {
        answers = 0;
        for (const auto& [lat, lon] : positions) {
            ln_lnlat_posn observer{lon, lat};
            for (int day = 0; day < 9; ++day)
                for (const double horizon : {-0.8333, -6.0, -12.0}) {
                    ln_rst_time rst{};
                    ln_get_solar_rst_horizon(firstNoon + day + kJulianDayOfOleZero, &observer, horizon, &rst);
                    benchmark::DoNotOptimize(rst);
                    ++answers;
                }
        }
    }
    state.counters["answers"] = static_cast<double>(answers);
}
BENCHMARK(LibnovaRiseAndSetOfTheSameDays)->Unit(benchmark::kMillisecond);

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The server is made in a child process of its own: in this one the earlier benchmarks have
// already grown the heap, which would hide what the server takes.
void ServerMemoryWithEveryRecord(benchmark::State& state)
{
    for (auto _ : state) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return state.SkipWithError("no pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            const double before = ResidentMegabytes();
            std::string error;
            auto database = LoadTcdFile(kXtideDataFile, error);
            double figures[3] = {-1, 0, 0};
            if (database) {
                LocalTideServer server(database, std::make_shared<LevelCache>());
                figures[0] = ResidentMegabytes() - before;
                figures[1] = ResidentMegabytes();
                figures[2] = static_cast<double>(database->stations.size());
            }
            [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], figures, sizeof figures);
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        double figures[3] = {-1, 0, 0};
        const ssize_t got = ::read(pipeEnds[0], figures, sizeof figures);
        ::close(pipeEnds[0]);
        ::waitpid(child, nullptr, 0);
        if (got != static_cast<ssize_t>(sizeof figures) || figures[0] < 0)
            return state.SkipWithError("xtide-data is not installed");
        state.counters["server_mb"] = figures[0];
        state.counters["process_resident_mb"] = figures[1];
        state.counters["stations"] = figures[2];
    }
}
BENCHMARK(ServerMemoryWithEveryRecord)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks(argc, argv); }
