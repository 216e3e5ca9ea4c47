// Start-up of the main program to its first painted main window, on a program folder with the
// real NOAA cell (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/US4MD81M) installed
// as a selected chart database and the own ship's last position inside the cell, so that the
// main view opens at the cell's largest scale.
//  - BM_StartupToFirstPaint: the main window made and shown, its one-second ticks run back to
//    back (InitApplication, managers, the three chart views, settings, maximise), until the
//    main view has drawn its first chart scene and the window has painted it; then the window
//    is closed down again (not timed). Goal: at most 2 s on this machine.
//  - BM_StartupWithManualUpdates: the same start, in turn on that folder and on one whose chart
//    database holds 2,000 manual updates round the own ship (100 of them new objects): the
//    medians and their difference. Goal: at most 100 ms slower with the updates.
//  - BM_KestravaProcess: the real program from its start to its own end right after start-up
//    (KORVAN_EXIT_AFTER_STARTUP_MS=0), which adds the first tick's one-second timer interval,
//    the process start and the shutdown with every thread joined.
//  - BM_StartupWithPortfolio: the same start, in turn on that folder and on the program folder of
//    the chart portfolio of bench/PortfolioStore.h (2,002 cells over the six usage bands, the
//    own ship where they overlap): the medians and their difference. Goal: at most 0.5 s slower
//    with the portfolio.
//  - BM_KestravaPortfolioMemory: the real program as BM_KestravaProcess, in turn on both folders:
//    the peak resident memory of each process and their ratio (goal: at most 1.5), and the wall
//    time of each.
// No other chart program is installed on this machine to measure beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "apps/kestrava/KestravaEntry.h"
#include "bench/NoaaChartView.h"
#include "bench/NoaaProgramFolder.h"
#include "bench/PortfolioStore.h"
#include "bench/RunProgram.h"
#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/StartupState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/IniFile.h"

namespace {

constexpr qint64 kFirstPaintLimitMs = 20000;

korvan::bench::NoaaProgramFolder& folder()
{
    static korvan::bench::NoaaProgramFolder f;
    return f;
}

using korvan::bench::ResetStartupState;

korvan::bench::NoaaProgramFolder& folderWithManualUpdates()
{
    static korvan::bench::NoaaProgramFolder f(2000);
    return f;
}

// The main window made and shown on the program folder `home` and started until its first
// painted chart: the seconds it took, none when the main view drew no chart. The window is
// closed down untimed.
std::optional<double> StartToFirstPaintIn(const QString& home, benchmark::State& state)
{
    setenv("KORVAN_HOME", home.toLocal8Bit().constData(), 1);
    ResetStartupState();
    QElapsedTimer clock;
    clock.start();
    auto form = std::make_unique<korvan::mainwindow::TForm1>();
    form->show();
    korvan::core::WindowsCreated = true;
    form->iTimers1Timer3(nullptr);  // manager and settings stages
    form->iTimers1Timer3(nullptr);  // maximise stage, the views released
    while (form->MainViewDrawingsTaken == 0 && clock.elapsed() < kFirstPaintLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (form->MainViewDrawingsTaken == 0) return std::nullopt;
    form->repaint();
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    state.counters["scale"] = form->MainView->GetScale();
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
    return seconds;
}

std::optional<double> StartToFirstPaint(korvan::bench::NoaaProgramFolder& folder, benchmark::State& state)
{
    return StartToFirstPaintIn(folder.home.path(), state);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    if (!folder().ready) {
        state.SkipWithError("the NOAA cell is missing (KORVAN_SHARED_DATA)");
        return;
    }
    korvan::mainwindow::ConnectForProgramEntry();
    // A box would wait for an operator; each one is counted instead.
    korvan::vcl::RecordingMessageBoxes boxes;
    korvan::vcl::ScopedService<korvan::vcl::MessageBoxes> useBoxes(boxes);
    for (auto _ : state) {
        const std::optional<double> seconds = StartToFirstPaint(folder(), state);
        if (!seconds) {
            state.SkipWithError("the main view drew no chart");
            break;
        }
        state.SetIterationTime(*seconds);
        state.counters["boxes"] = double(boxes.Calls().size());
    }
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupWithManualUpdates(benchmark::State& state)
{
    if (!folder().ready || !folderWithManualUpdates().ready) {
        state.SkipWithError("the NOAA cell is missing (KORVAN_SHARED_DATA), or the manual updates could not be written");
        return;
    }
    korvan::mainwindow::ConnectForProgramEntry();
    korvan::vcl::RecordingMessageBoxes boxes;
    korvan::vcl::ScopedService<korvan::vcl::MessageBoxes> useBoxes(boxes);
    std::vector<double> plain, updated;
    for (auto _ : state) {
        const std::optional<double> without = StartToFirstPaint(folder(), state);
        const std::optional<double> with = StartToFirstPaint(folderWithManualUpdates(), state);
        if (!without || !with) {
            state.SkipWithError("the main view drew no chart");
            break;
        }
        plain.push_back(*without);
        updated.push_back(*with);
        state.SetIterationTime(*with);
    }
    state.counters["plain_ms"] = median(plain) * 1e3;
    state.counters["updated_ms"] = median(updated) * 1e3;
    state.counters["slower_ms"] = (median(updated) - median(plain)) * 1e3;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_StartupWithManualUpdates)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_KestravaProcess(benchmark::State& state)
{
    if (!folder().ready) {
        state.SkipWithError("the NOAA cell is missing (KORVAN_SHARED_DATA)");
        return;
    }
    setenv("KORVAN_HOME", folder().home.path().toLocal8Bit().constData(), 1);
    setenv(korvan::kestrava::kExitAfterStartupVariable, "0", 1);
    for (auto _ : state) {
        if (korvan::bench::runProgram({KESTRAVA_PROGRAM, "/NOSPLASH"}) != 0) state.SkipWithError("Kestrava failed");
    }
    unsetenv(korvan::kestrava::kExitAfterStartupVariable);
}
BENCHMARK(BM_KestravaProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

// The portfolio's program folder: its store selected, the own ship's last position at the
// portfolio's centre. Written each run (the folder is kept between runs).
struct PortfolioFolder {
    bool ready = false;
    QString home;
    std::string why;
};

PortfolioFolder& portfolioFolder()
{
    static PortfolioFolder f = [] {
        PortfolioFolder out;
        korvan::bench::Portfolio& p = korvan::bench::OpenPortfolio();
        if (!p.db) {
            out.why = p.why;
            return out;
        }
        korvan::win::IniFile(p.home / "Brisline.ini").WriteBool("SelectedChartDBs", korvan::bench::kPortfolioStore, true);
        // The route to the radar stays on this machine (a new installation broadcasts it).
        korvan::win::IniFile(p.home / "Brisline.ini").WriteString("Setup", "route_to_radar_local_ip", "127.0.0.1");
        korvan::core::SettingsBlock_typ block{};
        korvan::core::SetSettingsBlockDefaults(block);
        block.mmsi = korvan::bench::NoaaProgramFolder::kConfiguredMmsi;
        block.track_ring_index = 1;
        block.OwnTrackRing[0].lon = p.centre().lon;
        block.OwnTrackRing[0].lat = p.centre().lat;
        out.ready = bool(korvan::core::SaveSettingsBlock(p.home, block));
        out.home = QString::fromStdString(p.home.string());
        if (!out.ready) out.why = "the portfolio's settings could not be written";
        return out;
    }();
    return f;
}

void BM_StartupWithPortfolio(benchmark::State& state)
{
    if (!folder().ready || !portfolioFolder().ready) {
        state.SkipWithError(folder().ready ? portfolioFolder().why.c_str() : "the NOAA cell is missing (KORVAN_SHARED_DATA)");
        return;
    }
    korvan::mainwindow::ConnectForProgramEntry();
    korvan::vcl::RecordingMessageBoxes boxes;
    korvan::vcl::ScopedService<korvan::vcl::MessageBoxes> useBoxes(boxes);
    std::vector<double> one, many;
    for (auto _ : state) {
        const std::optional<double> a = StartToFirstPaintIn(folder().home.path(), state);
        const std::optional<double> b = StartToFirstPaintIn(portfolioFolder().home, state);
        if (!a || !b) {
            state.SkipWithError("the main view drew no chart");
            break;
        }
        one.push_back(*a);
        many.push_back(*b);
        state.SetIterationTime(*b);
    }
    state.counters["one_cell_ms"] = median(one) * 1e3;
    state.counters["portfolio_ms"] = median(many) * 1e3;
    state.counters["slower_ms"] = (median(many) - median(one)) * 1e3;
    state.counters["boxes"] = double(boxes.Calls().size());
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_StartupWithPortfolio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The real program run to its own end right after start-up on `home`: its wall time (ms) and the
// most resident memory it held (MB), from its own /proc status, read every few milliseconds
// until it ends (the peak the kernel gives the parent counts the parent's memory too: a started
// process shares it until it runs the program). The peak is negative when the program failed.
std::pair<double, double> RunKestravaIn(const QString& home)
{
    setenv("KORVAN_HOME", home.toLocal8Bit().constData(), 1);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = korvan::bench::spawnProgram({KESTRAVA_PROGRAM, "/NOSPLASH"},
                                                  {std::string(korvan::kestrava::kExitAfterStartupVariable) + "=0"});
    if (pid < 0) return {0.0, -1.0};
    double peakMB = 0;
    int status = 0;
    for (;;) {
        std::ifstream proc("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(proc, line);)
            if (line.rfind("VmHWM:", 0) == 0) peakMB = std::max(peakMB, std::atof(line.c_str() + 6) / 1024.0);
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return {ms, WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peakMB : -1.0};
}

void BM_KestravaPortfolioMemory(benchmark::State& state)
{
    if (!folder().ready || !portfolioFolder().ready) {
        state.SkipWithError(folder().ready ? portfolioFolder().why.c_str() : "the NOAA cell is missing (KORVAN_SHARED_DATA)");
        return;
    }
    std::vector<double> oneMB, manyMB, oneMs, manyMs;
    for (auto _ : state) {
        for (auto [home, mb, ms] : {std::tuple{folder().home.path(), &oneMB, &oneMs},
                                    std::tuple{portfolioFolder().home, &manyMB, &manyMs}}) {
            const auto [wallMs, peakMB] = RunKestravaIn(home);
            if (peakMB < 0) {
                state.SkipWithError("Kestrava failed");
                break;
            }
            mb->push_back(peakMB);
            ms->push_back(wallMs);
        }
        state.SetIterationTime(manyMs.empty() ? 0.0 : manyMs.back() / 1e3);
    }
    state.counters["one_cell_peak_MB"] = median(oneMB);
    state.counters["portfolio_peak_MB"] = median(manyMB);
    state.counters["x_memory"] = median(oneMB) > 0 ? median(manyMB) / median(oneMB) : 0.0;
    state.counters["one_cell_wall_ms"] = median(oneMs);
    state.counters["portfolio_wall_ms"] = median(manyMs);
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_KestravaPortfolioMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
