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
// No other chart program is installed on this machine to measure beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "apps/kestrava/KestravaEntry.h"
#include "bench/NoaaChartView.h"
#include "bench/NoaaProgramFolder.h"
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

// The main window made and shown on `folder` and started until its first painted chart: the
// seconds it took, none when the main view drew no chart. The window is closed down untimed.
std::optional<double> StartToFirstPaint(korvan::bench::NoaaProgramFolder& folder, benchmark::State& state)
{
    setenv("KORVAN_HOME", folder.home.path().toLocal8Bit().constData(), 1);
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

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
