// The weather download manager's start-up over a store of 1000 forecasts, one poll while the
// web service's answer is on its way, and the memory of 1000 info list entries.
//
// Goals: Init with 1000 stored forecasts within 200 ms; one TimerMethod poll with an HTTP
// request in flight and nothing arrived within 1 ms; 1000 InfoList entries within 10 MB.
// For comparison the same 1000 info files are checked by xmllint (libxml2-utils,
// `xmllint --noout <files>`) as a whole process in the same run, beside a whole process of ours
// that does one Init (this program started with --init-once): wall and CPU time of both, the
// ratio, and the load average.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTcpServer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "bench/RegisteredEngine.h"
#include "viewinggroups/ComponentVersions.h"
#include "weatherdownload/WeatherDLManager.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan::weatherdownload;

constexpr int kForecasts = 1000;
std::string selfPath;

// A program folder with the chart engine registered and 1000 stored forecasts, made once.
const fs::path& Store()
{
    static const fs::path home = [] {
        const fs::path folder = fs::temp_directory_path() / ("korvan-wxdl-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Weather/winfo");
        korvan::bench::RegisterEngine510(folder);
        for (int i = 0; i < kForecasts; ++i) {
            WeatherFileInfo info;
            info.FileName = (folder / "Weather/WeatherGeoDBs" / ("{" + std::to_string(100000 + i) + "}")).string();
            info.SendTime = 45000.0 + i * 0.25;
            info.StartDate = 45000.0 + i * 0.25 - 0.125;
            info.Name = "GFS, WAM";
            info.Description = "Global wind and pressure, 1 degree";
            info.Period = 5, info.TimeStep = 6;
            info.North = 62.5, info.South = 48.0, info.West = -12.0, info.East = 14.0;
            info.Objects = {{"Wind", "Wind at 10 m", 4.0, 180.0, 1}, {"Pressure", "Pressure at mean sea level", 2.0, 180.0, 2},
                            {"Wave height", "Significant height of waves", 2.0, 180.0, 3}};
            SaveInfoFile(info, folder / "Weather/winfo" / (std::to_string(100000 + i) + ".winfo"));
        }
        return folder;
    }();
    return home;
}

void UseStore()
{
    ::setenv("KORVAN_HOME", Store().c_str(), 1);
    korvan::viewinggroups::CMapEngineVersion = 510;
}

double ChildCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void LoadAverage(benchmark::State& state)
{
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) state.counters["load_average"] = load[0];
}

void BM_InitWith1000StoredForecasts(benchmark::State& state)
{
    UseStore();
    for (auto _ : state) {
        WeatherDLManager manager;
        if (manager.Init() != 0 || manager.InfoList.size() != kForecasts) state.SkipWithError(manager.LastError.c_str());
        benchmark::DoNotOptimize(manager.InfoList.data());
    }
    LoadAverage(state);
}
BENCHMARK(BM_InitWith1000StoredForecasts)->Unit(benchmark::kMillisecond);

// Whole processes: ours doing one Init, and xmllint over the same files.
void RunWhole(benchmark::State& state, const std::vector<std::string>& command)
{
    double cpu = 0;
    for (auto _ : state) {
        const double before = ChildCpuSeconds();
        if (korvan::bench::runProgram(command) != 0) {
            state.SkipWithError(("cannot run " + command[0]).c_str());
            break;
        }
        cpu += ChildCpuSeconds() - before;
    }
    state.counters["process_cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    LoadAverage(state);
}

void BM_InitOnceAsAProcess(benchmark::State& state) { RunWhole(state, {selfPath, "--init-once", Store().string()}); }
BENCHMARK(BM_InitOnceAsAProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_XmllintOverTheSameInfoFiles(benchmark::State& state)
{
    std::vector<std::string> command = {"xmllint", "--noout"};
    for (const auto& entry : fs::directory_iterator(Store() / "Weather/winfo")) command.push_back(entry.path().string());
    RunWhole(state, command);
}
BENCHMARK(BM_XmllintOverTheSameInfoFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One poll of a data request whose web service answer has not come.
void BM_PollWithTheRequestInFlight(benchmark::State& state)
{
    UseStore();
    QTcpServer silent;  // takes the connection and never answers
    silent.listen(QHostAddress::LocalHost, 0);
    WeatherDLManager manager;
    manager.Init();
    manager.Config.ProtocolType = 1;
    manager.Config.HttpHost = "http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/datacenterx/DataCenter.asmx";
    manager.Config.HttpTimeout = 600;
    manager.Config.HttpCheckReplyInterval = 0;
    WeatherRequest request;
    request.Products.push_back({1, 6, 1, 60, 50, 0, 10, {1, 2}});
    if (manager.SetConfig() != 0 || manager.RequestData(request) != 0) state.SkipWithError(manager.LastError.c_str());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        bool pollAgain = true;
        if (manager.TimerMethod(pollAgain) != kNothingToDo || !pollAgain) state.SkipWithError("the poll did not wait");
    }
    manager.CancelRequest();
    LoadAverage(state);
}
BENCHMARK(BM_PollWithTheRequestInFlight)->Unit(benchmark::kMicrosecond);

// The heap the info list of 1000 forecasts holds, loaded from their info files.
void BM_InfoListOf1000Forecasts(benchmark::State& state)
{
    UseStore();
    WeatherDLManager manager;
    manager.Init();
    double heapMb = 0;
    for (auto _ : state) {
        manager.InfoList.clear();
        manager.InfoList.shrink_to_fit();
        const size_t before = mallinfo2().uordblks;
        manager.LoadInfoFiles();
        heapMb = static_cast<double>(mallinfo2().uordblks - before) / (1 << 20);
    }
    state.counters["heap_MB"] = heapMb;
    state.counters["entries"] = static_cast<double>(manager.InfoList.size());
}
BENCHMARK(BM_InfoListOf1000Forecasts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    selfPath = fs::canonical("/proc/self/exe").string();
    if (argc == 3 && std::string(argv[1]) == "--init-once") {
        ::setenv("KORVAN_HOME", argv[2], 1);
        korvan::viewinggroups::CMapEngineVersion = 510;
        WeatherDLManager manager;
        return manager.Init() == 0 && manager.InfoList.size() == kForecasts ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Store(), ec);
    return 0;
}
