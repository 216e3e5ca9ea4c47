// The weather routing window:
//
// BM_PollExchangeFolder: one 10 s poll of an exchange folder that holds 1000 unrelated files
//   and one answered pair (the fixture result), up to the import: the pair found, moved into
//   Routing and turned into an LST route. The main thread's time. Goal: at most 20 ms.
// BM_RedrawGraphPage: the graph control of the graph page repainted with eight series of 500
//   points each (wind, current and both wave heights with their directions). Goal: 30 ms.
// BM_WindowWithBothSlotsMemory: the heap held by the window with both route slots loaded from
//   500-waypoint responses (performance, weather and dynamics at every waypoint), its graph
//   and table pages shown. Goal: at most 60 MB.
// Each reports its wall and CPU time and the load average of the machine (load_1min).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "routingformats/test/SWRoutingFixtures.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/RoutingWindowNeeds.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan::weatherrouting;
using namespace korvan::routingformats::SWRouting;

constexpr const char* kId = "5d1c0b4a-1111-4222-8333-944455556666";

// The main window as far as the poll and the pages reach it; the import stores nothing, the
// LST file having been made.
class MainWindowForBench final : public MainWindowForRoutingWindow {
public:
    void ShowMessagePanel(const std::string&, const std::string&, const std::string&, const std::string&, RoutingMessageKind,
                          int) override
    {
    }
    bool MessagePanelShown() const override { return false; }
    std::string MessagePanelLine1() const override { return {}; }
    void SetRoutingButtonDown(bool) override {}
    void CloseWeatherWindow() override {}
    void LayoutPanels() override {}
    void RequestChartRedraw() override {}
    void ClearRoutePositionMarkers() override {}
    void MarkRoutePositions(const std::optional<ce::GeoPoint>&, const std::optional<ce::GeoPoint>&) override {}
    bool ExternalVideoShown() const override { return false; }
    void RestoreMonitorInput() override {}
    std::optional<StoredRoute> ImportRouteFile(const fs::path& lst) override
    {
        imported = fs::exists(lst);
        return std::nullopt;
    }
    void UseStoredRoute(int, const StoredRoute&) override {}
    bool imported = false;
};

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A program folder whose SWRouting.ini names an exchange folder.
struct ProgramFolder {
    QTemporaryDir dir;
    fs::path home{dir.path().toStdString()};
    fs::path exchange = home / "exchange";
    ProgramFolder()
    {
        ::setenv("KORVAN_HOME", home.c_str(), 1);
        fs::create_directories(exchange);
        std::ofstream(home / "SWRouting.ini", std::ios::binary)
            << "[Settings]\r\nEnabled=1\r\nNavboxDir=" << exchange.string() << "\r\n";
    }
};

void Report(benchmark::State& state, double wallMs, double cpuMs)
{
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["load_1min"] = korvan::bench::LoadAverage();
}

void BM_PollExchangeFolder(benchmark::State& state)
{
    ProgramFolder folder;
    for (int i = 0; i < 1000; ++i) std::ofstream(folder.exchange / ("unrelated-" + std::to_string(i) + ".txt")) << "x";
    MainWindowForBench main;
    ConnectRoutingWindow({.mainWindow = &main});
    TSWRoutingDlg window;
    const std::string request = test::FullRequest(), response = test::FullResponse();
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(folder.exchange / (std::string(kId) + ".prc"), std::ios::binary) << request;
        std::ofstream(folder.exchange / (std::string(kId) + ".rsp"), std::ios::binary) << response;
        main.imported = false;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuMs();
        window.PollNavboxDir();
        cpu += CpuMs() - cpuStart;
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!main.imported) return state.SkipWithError("the pair was not taken up to the import");
    }
    Report(state, wall, cpu);
    ConnectRoutingWindow({});
}
BENCHMARK(BM_PollExchangeFolder)->Unit(benchmark::kMillisecond)->Iterations(50);

// A series of 500 points an hour apart, packed as the provider takes them.
std::vector<uint8_t> Packed(double base, double swing)
{
    std::vector<uint8_t> bytes(500 * 16);
    for (int i = 0; i < 500; ++i) {
        const double time = 45356.0 + i / 24.0, value = base + swing * std::sin(i / 17.0);
        std::memcpy(bytes.data() + i * 16, &time, 8);
        std::memcpy(bytes.data() + i * 16 + 8, &value, 8);
    }
    return bytes;
}

void BM_RedrawGraphPage(benchmark::State& state)
{
    ce::weather::TCMapWeatherGraph graph;
    graph.resize(1040, 300);
    auto provider = std::make_shared<ce::weather::ArrayProvider>();
    const struct {
        int32_t cls, attribute;
        double base, swing;
    } series[] = {{4, 15, 12, 8}, {4, 14, 180, 170}, {5, 15, 0.8, 0.5}, {5, 14, 90, 80},
                  {10, 25, 3, 2},  {10, 24, 200, 150}, {8, 25, 1.5, 1}, {8, 24, 270, 60}};
    for (const auto& s : series) {
        provider->AddTimeSeries(s.cls, s.attribute, Packed(s.base, s.swing));
        graph.set_TimeSeriesEnabled(s.cls, s.attribute, true);
        graph.set_TimeSeriesProperty(s.cls, s.attribute, 0, korvan::win::Variant(true));
    }
    graph.set_GraphProperty(0, korvan::win::Variant(int32_t(15)));
    graph.set_DataProvider(provider);
    QImage canvas(graph.size(), QImage::Format_ARGB32_Premultiplied);
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuMs();
        graph.render(&canvas);
        cpu += CpuMs() - cpuStart;
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, wall, cpu);
}
BENCHMARK(BM_RedrawGraphPage)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_WindowWithBothSlotsMemory(benchmark::State& state)
{
    ProgramFolder folder;
    fs::create_directories(folder.home / "Routing");
    const fs::path rsp = folder.home / "Routing" / "REQ-LONG.rsp";
    std::ofstream(rsp, std::ios::binary) << test::LongResponse(500);
    std::ofstream(folder.home / "Routing" / "REQ-LONG.prc", std::ios::binary) << test::FullRequest();
    MainWindowForBench main;
    ConnectRoutingWindow({.mainWindow = &main});
    double megabytes = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuMs();
        auto window = std::make_unique<TSWRoutingDlg>();
        SWRoutingManager& manager = *window->Manager();
        if (!manager.LoadResponseFile(rsp, 1) || !manager.LoadResponseFile(rsp, 2))
            return state.SkipWithError(manager.GetLastError().c_str());
        window->ShowTable();
        window->ShowGraph();
        cpu += CpuMs() - cpuStart;
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        megabytes = static_cast<double>(mallinfo2().uordblks - before) / 1e6;
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = megabytes;
    Report(state, wall, cpu);
    ConnectRoutingWindow({});
}
BENCHMARK(BM_WindowWithBothSlotsMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
