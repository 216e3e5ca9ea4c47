// The charts-in-use message after a redraw: the text and header built for 200 cells in view
// and sent as WM_COPYDATA 377 to a screen sender window in another program, in wall and
// main-thread CPU time. The cell names, editions and dates are those of the shared test data's
// S-57 cells (KORVAN_SHARED_DATA, default ../shared/data), repeated to 200.
//
// Two peers run in the same run: Scrindel itself (started as a user starts it, offscreen, in a
// folder of its own), and the bus's test peer, which answers each block with a copy of it sent
// back to the main window, so that the main program also serves a message while the send is
// on its way. The run has a bus of its own (XDG_RUNTIME_DIR).
//
// "After a redraw" is what the main thread spends (goal: 200 us): the time column its wall
// time, the CPU column its CPU time. Each message is waited for, untimed, before the next, so
// every one reaches the peer ("delivered" counts them), and "send_us" is how long the
// collector's sender thread took over it. "Round trip" is the same block sent and waited for on
// the main thread, with the parts it is made of.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "apps/scrindel/test/LoopbackStationSettings.h"
#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "bench/RunProgram.h"
#include "platform/win/Bus.h"
#include "reports/vdr/VDRDataCollector.h"

namespace {

using namespace korvan;
using Clock = std::chrono::steady_clock;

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

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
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

enum Peer { kScrindel = 0, kBusPeer = 1 };

// The screen sender window of a peer program, started for one benchmark and ended after it.
class ScreenSender {
public:
    explicit ScreenSender(Peer peer)
    {
        if (peer == kBusPeer) {
            pid_ = bench::spawnProgram({KORVAN_BUS_PEER, reports::kScreenSenderClass, reports::kScreenSenderTitle});
        } else if (home_.isValid()) {
            const std::filesystem::path folder = home_.path().toStdString();
            scrindel::test::WriteLoopbackStationSettings(folder);
            pid_ = bench::spawnProgram({SCRINDEL_PROGRAM}, {"KORVAN_HOME=" + folder.string()});  // offscreen, as this program
        }
        for (int i = 0; i < 1000 && pid_ > 0 && window_ == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            window_ = win::FindWindow(reports::kScreenSenderClass, reports::kScreenSenderTitle);
        }
    }
    ~ScreenSender()
    {
        if (pid_ <= 0) return;
        if (window_ != 0) win::PostMessage(window_, win::WM_CLOSE, 0, 0);
        kill(pid_, SIGTERM);  // Scrindel ends its session on SIGTERM
        int status = 0;
        for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    win::HWND Window() const { return window_; }

private:
    QTemporaryDir home_;
    pid_t pid_ = -1;
    win::HWND window_ = 0;
};

const char* PeerName(Peer peer) { return peer == kScrindel ? "Scrindel" : "the bus test peer"; }

// The one peer running, started at its first use: both show the same window, and a benchmark
// runs its body several times.
std::unique_ptr<ScreenSender>& RunningPeer()
{
    static std::unique_ptr<ScreenSender> running;
    return running;
}

const ScreenSender& StartedPeer(Peer peer)
{
    static Peer started = kScrindel;
    std::unique_ptr<ScreenSender>& running = RunningPeer();
    if (!running || started != peer) {
        running.reset();
        running = std::make_unique<ScreenSender>(peer);
        started = peer;
    }
    return *running;
}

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

// What the main thread spends on the message after a redraw: built and handed to the sender
// thread. The time column is its wall time, the CPU column its CPU time.
void BM_ChartsInUseSentAfterARedraw(benchmark::State& state)
{
    const Peer peer = Peer(state.range(0));
    state.SetLabel(PeerName(peer));
    Program program;
    program.cells = CellsInView(200);
    if (program.cells.empty()) return state.SkipWithError("no S-57 cells in the shared data");
    win::BusWindow main("TForm1", "Brisline KORVAN", [](const win::WindowMessage&) -> win::LRESULT { return 0; });
    program.window = main.Handle();
    const ScreenSender& sender = StartedPeer(peer);
    if (sender.Window() == 0) return state.SkipWithError("the screen sender did not start");
    reports::VDRDataCollector collector(program);
    if (collector.SenderWindow() != sender.Window()) return state.SkipWithError("the collector did not find the screen sender");
    double mainCpu = 0;
    double mainWall = 0;
    double sendSeconds = 0;
    for (auto _ : state) {
        const std::uint64_t finished = collector.Sends().finished + 1;
        const double cpu0 = ThreadCpuSeconds();
        const auto wall0 = Clock::now();
        collector.SendChartsInUse();
        const auto wall1 = Clock::now();
        mainCpu += ThreadCpuSeconds() - cpu0;
        const double wall = std::chrono::duration<double>(wall1 - wall0).count();
        mainWall += wall;
        state.SetIterationTime(wall);
        state.PauseTiming();
        // The send on its way; the main loop serves what the peer sends back meanwhile.
        while (collector.Sends().finished < finished) {
            QCoreApplication::processEvents();
            std::this_thread::yield();
        }
        sendSeconds += std::chrono::duration<double>(Clock::now() - wall0).count();
        state.ResumeTiming();
    }
    const reports::ChartsInUseSender::Counts sends = collector.Sends();
    if (sends.delivered != sends.handed || sends.replaced != 0) state.SkipWithError("a message did not reach the screen sender");
    const double n = double(state.iterations());
    state.counters["main_cpu_us"] = mainCpu / n * 1e6;
    state.counters["cpu_wall_ratio"] = mainWall > 0 ? mainCpu / mainWall : 0;
    state.counters["send_us"] = sendSeconds / n * 1e6;
    state.counters["delivered"] = double(sends.delivered);
    state.counters["bytes"] = double(collector.LastMessage().size());
    state.counters["load_avg"] = bench::LoadAverage();
}
// A fixed count: each message is waited for, and the wait is not in the timed part.
BENCHMARK(BM_ChartsInUseSentAfterARedraw)->Arg(kScrindel)->Arg(kBusPeer)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

// The same block sent and waited for on the main thread (0), and the parts of that round trip:
// the bus's lookup of the window (1) and a message without a block that the peer answers at
// once (2, the bus test peer only).
void BM_ChartsInUseRoundTrip(benchmark::State& state)
{
    const Peer peer = Peer(state.range(0));
    const int part = int(state.range(1));
    state.SetLabel(std::string(PeerName(peer)) + (part == 0 ? ", the block" : part == 1 ? ", the lookup" : ", a plain message"));
    const std::vector<reports::ChartInUse> cells = CellsInView(200);
    if (cells.empty()) return state.SkipWithError("no S-57 cells in the shared data");
    win::BusWindow main("TForm1", "Brisline KORVAN", [](const win::WindowMessage&) -> win::LRESULT { return 0; });
    const ScreenSender& sender = StartedPeer(peer);
    if (sender.Window() == 0) return state.SkipWithError("the screen sender did not start");
    const std::string block = reports::ChartsInUseBlock(reports::ChartsInUseText(cells), true, {2026, 12, 30, 6, 0, 0}, 500);
    bool delivered = true;
    for (auto _ : state) {
        if (part == 0) {
            delivered = win::SendCopyData(sender.Window(), main.Handle(), win::COPYDATA_CHARTS_IN_USE, block,
                                          reports::kChartsInUseSendTimeout).delivered && delivered;
        } else if (part == 1) {
            delivered = win::IsWindow(sender.Window()) && delivered;
        } else {
            delivered = win::SendMessage(sender.Window(), 1500, 1, 2).result == 4 && delivered;
        }
    }
    if (!delivered) state.SkipWithError("the screen sender did not answer");
    state.counters["load_avg"] = bench::LoadAverage();
}
BENCHMARK(BM_ChartsInUseRoundTrip)
    ->Args({kScrindel, 0})
    ->Args({kBusPeer, 0})
    ->Args({kBusPeer, 1})
    ->Args({kBusPeer, 2})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // A bus of this run's own, for it and the peers it starts: no other program's screen sender
    // window is found.
    const std::filesystem::path run = std::filesystem::temp_directory_path() / ("chartsinuse-bench-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(run);
    std::filesystem::permissions(run, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    const int result = korvan::bench::RunBenchmarks<QCoreApplication>(argc, argv, [] { RunningPeer().reset(); });
    std::error_code error;
    std::filesystem::remove_all(run, error);
    return result;
}
