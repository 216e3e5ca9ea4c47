// The charts-in-use message after a redraw: the text and header built for 200 cells in view
// and sent as WM_COPYDATA 377 to a screen sender window in another program (the bus's test
// peer, which reads the block and replies), in wall and main-thread CPU time. The cell names,
// editions and dates are those of the shared test data's S-57 cells (KORVAN_SHARED_DATA,
// default ../shared/data), repeated to 200.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "bench/RunProgram.h"
#include "platform/win/Bus.h"
#include "reports/vdr/VDRDataCollector.h"

namespace {

using namespace korvan;

std::vector<reports::ChartInUse> CellsInView(std::size_t count)
{
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    const std::filesystem::path folder = std::filesystem::path(data ? data : "../shared/data");
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == ".000") names.push_back(it->path().filename().string());
    if (names.empty()) return {};
    std::vector<reports::ChartInUse> cells;
    for (std::size_t n = 0; n < count; ++n)
        cells.push_back({names[n % names.size()], int32_t(1 + n % 9), 45000.0 + double(n), int32_t(n % 4), 45100.0 + double(n)});
    return cells;
}

struct Program final : reports::ProgramForVdrData {
    win::HWND window = 0;
    std::vector<reports::ChartInUse> cells;
    win::HWND MainWindowHandle() const override { return window; }
    bool LegendExists() const override { return true; }
    void ListChartsInUse(std::vector<reports::ChartInUse>& charts) const override { charts = cells; }
    bool OperatorActive() const override { return true; }
    reports::UtcDateTime SensorUtcDateTime() const override { return {}; }
};

// The message alone: the text and the header of 200 cells.
void BM_ChartsInUseBuilt(benchmark::State& state)
{
    const std::vector<reports::ChartInUse> cells = CellsInView(200);
    if (cells.empty()) {
        state.SkipWithError("no S-57 cells in the shared data");
        return;
    }
    for (auto _ : state) {
        const std::string block = reports::ChartsInUseBlock(reports::ChartsInUseText(cells), true, {2026, 12, 30, 6, 0, 0}, 500);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["load_avg"] = bench::LoadAverage();
}
BENCHMARK(BM_ChartsInUseBuilt)->Unit(benchmark::kMicrosecond);

void BM_ChartsInUseSentAfterARedraw(benchmark::State& state)
{
    Program program;
    program.cells = CellsInView(200);
    if (program.cells.empty()) {
        state.SkipWithError("no S-57 cells in the shared data");
        return;
    }
    win::BusWindow main("TForm1", "Brisline KORVAN", [](const win::WindowMessage&) -> win::LRESULT { return 0; });
    program.window = main.Handle();
    const pid_t peer = bench::spawnProgram({KORVAN_BUS_PEER, reports::kScreenSenderClass, reports::kScreenSenderTitle});
    reports::VDRDataCollector collector(program);
    for (int i = 0; i < 500 && collector.SenderWindow() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        collector.FindSenderWindow();
    }
    if (collector.SenderWindow() == 0) {
        state.SkipWithError("the bus peer did not start");
    } else {
        for (auto _ : state) {
            collector.SendChartsInUse();
            benchmark::DoNotOptimize(collector.LastMessage().data());
            QCoreApplication::processEvents();  // the peer's answer back to the main window
        }
        state.counters["bytes"] = double(collector.LastMessage().size());
    }
    state.counters["load_avg"] = bench::LoadAverage();
    win::PostMessage(collector.SenderWindow(), win::WM_CLOSE, 0, 0);
    int status = 0;
    if (peer > 0 && waitpid(peer, &status, 0) != peer) kill(peer, SIGKILL);
}
BENCHMARK(BM_ChartsInUseSentAfterARedraw)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QCoreApplication>(argc, argv); }
