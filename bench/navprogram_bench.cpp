// The navigation program link on loopback, against the stand-in navigation program's command
// service: one 100 ms poll that sends a keypad command and its round trip to the completion, in
// wall and main-thread CPU time, beside curl making the same request as a program of its own;
// and an hour of the companion links in compressed time (3600 seconds of the video window's
// heartbeats and keep-alives and of the navigation link's ticks, ten polls a second and one
// command round trip a second), with the resident memory before and after.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <fstream>
#include <string>

#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "bench/RunProgram.h"
#include "platform/win/Bus.h"
#include "reports/navprogram/TZManager.h"
#include "reports/pip/VidorraManager.h"

namespace {

using namespace korvan;
using reports::navprogram::TZManager;
using reports::navprogram::TZRequest;

struct NoDesktop final : reports::navprogram::DesktopForTZManager {
    void ForceForeground(win::HWND) override {}
    bool IsCursorOverPassThrough(int, int) const override { return false; }
};

// The stand-in, started for one benchmark; its service address, empty when it did not start.
struct StandIn {
    QProcess process;
    std::string address;
    StandIn()
    {
        process.start(FAKE_NAVPROGRAM, {"--palette", "day"});
        if (!process.waitForReadyRead(10000)) return;
        const std::string ready = process.readLine().trimmed().toStdString();
        if (ready.starts_with("ready ")) address = "127.0.0.1:" + ready.substr(6, ready.find(' ', 6) - 6);
    }
    ~StandIn()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(5000)) process.kill();
    }
    // Takes what it printed, so that its pipe never fills.
    void Drain() { process.readAllStandardOutput(); }
};

// The link with the stand-in found and its palette known, so that a poll sends only commands.
bool Ready(TZManager& link, StandIn& standIn)
{
    link.SetEnabled(true);
    link.SetServiceAddress(standIn.address);
    link.Tick();
    QElapsedTimer clock;
    clock.start();
    while (link.TimeZeroPalette() < 0 && clock.elapsed() < 10000) {
        link.Poll();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return link.Found() && link.TimeZeroPalette() == reports::navprogram::kPaletteDay;
}

// The stand-in started and the link ready, else the benchmark is skipped (false).
bool Started(benchmark::State& state, StandIn& standIn, TZManager& link)
{
    if (!standIn.address.empty() && Ready(link, standIn)) return true;
    state.SkipWithError("the stand-in navigation program did not start");
    return false;
}

void RoundTrip(TZManager& link)
{
    link.RequestRangeIn();
    while (link.RequestInFlight() != TZRequest::None) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_TZPollAndCommandRoundTrip(benchmark::State& state)
{
    StandIn standIn;
    NoDesktop desktop;
    TZManager link(desktop);
    if (!Started(state, standIn, link)) return;
    for (auto _ : state) {
        RoundTrip(link);
        standIn.Drain();
        if (link.Busy() > 0) {
            state.SkipWithError("a request failed");
            break;
        }
    }
    state.counters["load_avg"] = bench::LoadAverage();
}
// CPU time is the main thread's: what the chart display's thread spends on a round trip.
BENCHMARK(BM_TZPollAndCommandRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlSameRequest(benchmark::State& state)
{
    StandIn standIn;
    if (standIn.address.empty()) {
        state.SkipWithError("the stand-in navigation program did not start");
        return;
    }
    const std::string url = reports::navprogram::RequestUrl(standIn.address, TZRequest::RangeIn);
    double cpuMs = 0;
    for (auto _ : state) {
        const bench::ProgramRun run =
            bench::timeProgram({"curl", "-s", "-A", reports::navprogram::kServiceUserAgent, "-o", "/dev/null", url});
        if (run.exitCode != 0) {
            state.SkipWithError("curl is not installed or failed");
            break;
        }
        cpuMs += run.cpuMs();
        standIn.Drain();
    }
    state.counters["curl_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["load_avg"] = bench::LoadAverage();
}
BENCHMARK(BM_CurlSameRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return 0;
}

void BM_AnHourOfHeartbeatsAndPolls(benchmark::State& state)
{
    StandIn standIn;
    NoDesktop desktop;
    TZManager link(desktop);
    if (!Started(state, standIn, link)) return;
    win::BusWindow owner("TForm1", "Brisline KORVAN", [](const win::WindowMessage&) -> win::LRESULT { return 0; });
    win::BusWindow videoWindow("CVidorraDlg", "video", [](const win::WindowMessage&) -> win::LRESULT { return 0; });
    reports::pip::VidorraManager video;
    video.SetOwnerWindow(owner.Handle());
    const auto second = [&] {
        video.OnHeartbeat(videoWindow.Handle());
        video.OnVisibleState(1);
        video.Tick();
        link.Tick();
        for (int poll = 0; poll < 10; ++poll) link.Poll();
        RoundTrip(link);
        QCoreApplication::processEvents();
        standIn.Drain();
    };
    for (int s = 0; s < 300; ++s) second();  // the first five minutes fill what is kept
    const long before = ResidentKb();
    for (auto _ : state)
        for (int s = 0; s < 3600; ++s) second();
    state.counters["rss_growth_kb"] = double(ResidentKb() - before);
    state.counters["rss_kb"] = double(ResidentKb());
    state.counters["load_avg"] = bench::LoadAverage();
}
BENCHMARK(BM_AnHourOfHeartbeatsAndPolls)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QCoreApplication>(argc, argv); }
