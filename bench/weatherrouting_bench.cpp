// The weather routing client on a routing response of 500 waypoints with performance, weather
// and ship dynamics at every waypoint (about 2 MB, made by the tests' generator):
//
// BM_ReadResponse: the response document read by the routing binding from memory, beside
//   BM_XmllintNoout: xmllint --noout on the same file in the same run (libxml2-utils), whose
//   time the read reports as its ratio. Goal: at most 50 ms.
// BM_PrintResponse: the tree printed back to one line of XML. Goal: at most 30 ms.
// BM_LoadResponseFile: the routing manager's load of the file with its .prc into a slot, with
//   the weather parameters and the route colouring. Goal: at most 80 ms.
// BM_BothSlotsMemory: the heap that both slots hold with such a response each. Goal: 30 MB.
// Each reports its wall and CPU time and the load average of the machine (load_1min).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "bench/RunProgram.h"
#include "routingformats/SWRoutingAcceptor.h"
#include "routingformats/SWRoutingResponse.h"
#include "routingformats/test/SWRoutingFixtures.h"
#include "weatherrouting/SWRoutingManager.h"
#include "xmlbinding/xmlBBuffer.h"
#include "xmlbinding/xmlBContext.h"

namespace {

using namespace korvan::routingformats::SWRouting;
using korvan::weatherrouting::SWRoutingManager;

constexpr int kWaypoints = 500;

struct Fixture {
    QTemporaryDir folder;
    std::filesystem::path response;
    std::string text;
    double xmllintMs = 0;

    Fixture()
    {
        const std::filesystem::path routing = std::filesystem::path(folder.path().toStdString()) / "Routing";
        std::filesystem::create_directories(routing);
        text = test::LongResponse(kWaypoints);
        response = routing / "REQ-LONG.rsp";
        std::ofstream(response, std::ios::binary) << text;
        std::ofstream(routing / "REQ-LONG.prc", std::ios::binary) << test::FullRequest();
    }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void Report(benchmark::State& state)
{
    state.counters["MB"] = static_cast<double>(Data().text.size()) / 1e6;
    state.counters["load_1min"] = korvan::bench::LoadAverage();
}

std::unique_ptr<Response> Read(const std::string& text)
{
    korvan::xmlb::xmlBStringContext context;
    context.Append(text);
    return std::unique_ptr<Response>(SWRoutingAcceptor().AcceptResponse(context));
}

void BM_XmllintNoout(benchmark::State& state)
{
    Fixture& f = Data();
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const korvan::bench::ProgramRun run = korvan::bench::timeProgram({"xmllint", "--noout", f.response.string()});
        if (run.exitCode != 0) return state.SkipWithError("xmllint (libxml2-utils) did not run");
        wall += run.wallMs();
        cpu += run.cpuMs();
    }
    f.xmllintMs = wall / static_cast<double>(state.iterations());
    state.counters["wall_ms"] = f.xmllintMs;
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    Report(state);
}
BENCHMARK(BM_XmllintNoout)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ReadResponse(benchmark::State& state)
{
    Fixture& f = Data();
    double wallMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto response = Read(f.text);
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!response || response->GetEvaluatedRoute()->WaypointCount() != kWaypoints) {
            return state.SkipWithError("the response was not read");
        }
        benchmark::DoNotOptimize(response);
    }
    Report(state);
    // Our read against xmllint's whole run (process start and file read included).
    if (f.xmllintMs > 0) state.counters["ratio_to_xmllint"] = wallMs / static_cast<double>(state.iterations()) / f.xmllintMs;
}
BENCHMARK(BM_ReadResponse)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PrintResponse(benchmark::State& state)
{
    const auto response = Read(Data().text);
    if (!response) return state.SkipWithError("the response was not read");
    size_t length = 0;
    for (auto _ : state) {
        korvan::xmlb::xmlBStringBuffer buffer;
        response->Print(buffer);
        length = static_cast<size_t>(buffer.Length());
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["printed_MB"] = static_cast<double>(length) / 1e6;
    Report(state);
}
BENCHMARK(BM_PrintResponse)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LoadResponseFile(benchmark::State& state)
{
    SWRoutingManager manager;
    for (auto _ : state) {
        if (!manager.LoadResponseFile(Data().response, 1)) return state.SkipWithError(manager.GetLastError().c_str());
    }
    state.counters["colouring_points"] = static_cast<double>(manager.GetRoutePoints(1)->size());
    Report(state);
}
BENCHMARK(BM_LoadResponseFile)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BothSlotsMemory(benchmark::State& state)
{
    double megabytes = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        auto manager = std::make_unique<SWRoutingManager>();
        if (!manager->LoadResponseFile(Data().response, 1) || !manager->LoadResponseFile(Data().response, 2)) {
            return state.SkipWithError(manager->GetLastError().c_str());
        }
        megabytes = static_cast<double>(mallinfo2().uordblks - before) / 1e6;
    }
    state.counters["both_slots_MB"] = megabytes;
    Report(state);
}
BENCHMARK(BM_BothSlotsMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QCoreApplication>(argc, argv); }
