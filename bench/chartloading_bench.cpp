// The chart loading window "Chart Loader", made alone over a real import manager:
//  - BM_ChooseSignedSet: the operator chooses a signed exchange set of 500 tools/s57gen cells made
//    by tools/s63gen in the folder tree, until its S-63 page is current and painted, the set's
//    analysis (files, checksums, signatures against the trusted administrator) included
//    (goal: 300 ms);
//  - BM_ProgressTick: one tick of the progress timer with 10,000 messages queued by a load, the
//    processing page shown, with the paint it asks for (goal: 5 ms).
// Wall time is the goal's figure; cpu_ms is the process's CPU time per choice or tick, loadavg the
// machine's one-minute load average at the end of the run. No Debian program does any of this to
// measure beside it. The set's files are read once before timing, so every choice reads from the
// page cache.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "chartimport/ChartImportStartup.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/importer/ProgressData.h"
#include "chartimport/importer/S57Importer.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/vcl/DirectoryTree.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan;

constexpr int kQueuedMessages = 10000;

// The benchmark's own folder, removed at exit (declared before its remover, so that it outlives it).
const fs::path scratch = fs::temp_directory_path() / ("korvan-bench-loading-" + std::to_string(::getpid()));

struct Cleanup {
    ~Cleanup() { fs::remove_all(scratch); }
} cleanup;

const fs::path& Scratch()
{
    fs::create_directories(scratch);
    return scratch;
}

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Warm(const fs::path& folder)
{
    std::vector<char> block(64 * 1024);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        while (in.read(block.data(), std::streamsize(block.size())) || in.gcount() > 0) {}
    }
}

// The program folder, with the chart engine installed as a first start leaves it and a
// certificate store that holds the test authority's administrator, installed and trusted as the
// certificate page leaves it.
fs::path TrustingProgramFolder(const s63gen::TestAuthority& authority)
{
    const fs::path program = Scratch() / "program";
    fs::create_directories(program);
    ::setenv("KORVAN_HOME", program.c_str(), 1);
    if (ce::EngineInstall::ensureInstalled() < 0) std::fprintf(stderr, "the chart engine could not be installed\n");
    const fs::path crt = program / "S63SYS/CERT/IHO.CRT";
    fs::create_directories(crt.parent_path());
    fs::copy_file(authority.administratorCertificate, crt, fs::copy_options::overwrite_existing);
    uint32_t crc = 0;
    chartimport::CalcFileCrc32(crc, crt);
    for (const char* marker : {"IHO.LOADED", "IHO.TRUSTED"})
        std::ofstream(crt.parent_path() / marker, std::ios::binary) << chartimport::FormatCrc32(crc) << "\r\n";
    return program;
}

// The window over the import engines as the program's start-up leaves them.
struct LoaderWindow {
    s63gen::TestAuthority authority = s63gen::WriteTestAuthority(Scratch() / "authority");
    chartimport::S63Manager manager{TrustingProgramFolder(authority)};
    chartimport::S57Importer importer;
    chartimport::ChartImportStartup startup = chartimport::StartChartImport(manager, importer);
    chartimport::S63_ProgressData progress;
    chartloading::TCIMainWin window{chartloading::ChartLoadingLinks{}, nullptr};

    LoaderWindow()
    {
        chartloading::ChartLoadingEngines engines;
        engines.manager = &manager;
        engines.importer = &importer;
        engines.progress = &progress;
        window.InitializeChartLoading(engines, startup);
        window.show();
        window.PageControlMain->setCurrentWidget(window.TabMain);
        window.PageControlMainSub->setCurrentWidget(window.TabLoadCharts);
        QApplication::processEvents();
        if (startup.failed || !startup.message.empty()) std::fprintf(stderr, "chart import start-up: %s\n", startup.message.c_str());
    }
};

std::unique_ptr<LoaderWindow> loader;

LoaderWindow& Loader()
{
    if (!loader) loader = std::make_unique<LoaderWindow>();
    return *loader;
}

const fs::path& FiveHundredCellSet()
{
    static const fs::path folder = [] {
        s63gen::ExchangeSetPlan plan;
        plan.folder = Scratch() / "set";
        plan.cells = s57gen::writeGridCells(Scratch() / "cells", {25, 20, {10.0, 54.0}, 0.05, 400});
        plan.dataServer = &Loader().authority.dataServer;
        plan.keySigner = &Loader().authority.administrator;
        plan.ihoCertificate = Loader().authority.administratorCertificate;
        plan.dataServerCertificate = Loader().authority.dataServerCertificate;
        s63gen::WriteExchangeSet(plan);
        fs::create_directories(Scratch() / "elsewhere");
        return plan.folder;
    }();
    return folder;
}

void BM_ChooseSignedSet(benchmark::State& state)
{
    const fs::path& set = FiveHundredCellSet();
    Warm(set);
    chartloading::TCIMainWin& window = Loader().window;
    const std::string elsewhere = (Scratch() / "elsewhere").string();
    double cpu = 0;
    for (auto _ : state) {
        window.DirListCD->SetDirectory(elsewhere);  // another folder first, so that the set is a change
        QApplication::processEvents();
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        window.DirListCD->SetDirectory(set.string());
        window.repaint();
        const auto end = std::chrono::steady_clock::now();
        cpu += ProcessCpuSeconds() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (window.PageControlChartRight->currentWidget() != window.ChartS63 || Loader().manager.currentSet.cells.size() != 500 ||
            !Loader().manager.currentSet.signedByIho)
        {
            std::fprintf(stderr, "shown: %s; %s; cells %zu\n", qPrintable(window.PageControlChartRight->currentWidget()->objectName()),
                         qPrintable(window.ChartNoSource->LabelNoSource->text()), Loader().manager.currentSet.cells.size());
            state.SkipWithError("the set's S-63 page was not shown for 500 cells signed by the administrator");
        }
    }
    state.counters["cpu_ms"] = cpu * 1e3 / double(state.iterations());
    state.counters["cells"] = double(Loader().manager.currentSet.cells.size());
    state.counters["loadavg"] = bench::LoadAverage();
}
BENCHMARK(BM_ChooseSignedSet)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

void BM_ProgressTick(benchmark::State& state)
{
    LoaderWindow& l = Loader();
    chartloading::TCIMainWin& window = l.window;
    window.PageControlMain->setCurrentWidget(window.TabProcessing);
    QApplication::processEvents();
    double cpu = 0;
    int i = 0;
    for (auto _ : state) {
        for (int m = 0; m < kQueuedMessages; ++m)
            l.progress.PushMessage({"Cell KV" + std::to_string(100000 + m) + ".000 loaded", m % 10 == 0, false, m % 7 == 0});
        l.progress.Update(++i, 1000, "Loading charts", "ETA 00:10");
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        window.TimerProgressTimer();
        QApplication::processEvents();  // the paint the tick asks for
        const auto end = std::chrono::steady_clock::now();
        cpu += ProcessCpuSeconds() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (window.ProcessingList().Count() > chartloading::ProcessingLines::kMaxLines + 1)
            state.SkipWithError("the processing list grew beyond its limit");
    }
    state.counters["cpu_ms"] = cpu * 1e3 / double(state.iterations());
    state.counters["lines"] = double(window.ProcessingList().Count());
    state.counters["loadavg"] = bench::LoadAverage();
    window.PageControlMain->setCurrentWidget(window.TabMain);
}
BENCHMARK(BM_ProgressTick)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] { loader.reset(); });
}
