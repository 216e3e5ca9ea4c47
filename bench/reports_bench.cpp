// The report viewer and the route report generator:
//   - a route report of 500 waypoints to PDF through SrnReportRoute as a whole process, with its
//     converter (target: at most 2 s), the PDF's pages counted by pdfinfo;
//   - the next page of a 100-page report shown in the viewer, from the key to the painted page
//     (target: at most 50 ms a page), the pages being real report pages made by SrnReportRoute;
//   - the viewer's resident size while it pages through the 100 pages (target: grows by at most
//     50 MB).
// Each reports wall and CPU time and the load average of the machine while it ran.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <algorithm>
#include <thread>
#include <vector>

#include "bench/NoaaProgramFolder.h"
#include "bench/RunProgram.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "reports/route/TReportRouteData.h"
#include "reports/windows/TFormReport.h"

namespace fs = std::filesystem;
using korvan::bench::runProgramWith;

namespace {

constexpr int kWaypoints = 500;
constexpr int kViewerPages = 100;

struct Home {
    fs::path path = fs::temp_directory_path() / ("reports-bench-" + std::to_string(::getpid()));
    Home()
    {
        fs::create_directories(path / "Temp/Route");
        ::setenv("KORVAN_HOME", path.c_str(), 1);
        auto route = std::make_unique<korvan::core::R_typ>();
        route->routeId = 1;
        route->state = 1;
        route->count = kWaypoints;
        std::snprintf(route->name, sizeof route->name, "Five hundred waypoints");
        for (int i = 0; i < kWaypoints; ++i) {
            korvan::core::WP_typ& wp = route->waypoints[i];
            wp.lat = ce::geo::latDeg2nrm(50.0 + i * 0.01);
            wp.lon = ce::geo::deg2nrm(-10.0 + (i % 2) * 0.02);
            wp.legStraight = 0.6;
            wp.legCourse = i % 2 ? 315.0 : 45.0;
            wp.remarks = "Waypoint remarks | " + std::to_string(i);
        }
        korvan::reports::TReportRouteData data;
        data.FillFromActiveRoute(route.get());
        data.WriteToFile(path / "Temp/Route/route.rpd");
    }
    ~Home()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

Home& TheHome()
{
    static Home home;
    return home;
}

int PdfPages(const fs::path& pdf)
{
    korvan::bench::ProgramOptions options;
    options.captureOutput = true;
    const korvan::bench::ProgramRun run = runProgramWith({"pdfinfo", pdf.string()}, options);
    int pages = -1;
    for (std::size_t at = run.output.find("Pages:"); at != std::string::npos; at = std::string::npos)
        pages = std::atoi(run.output.c_str() + at + 6);
    return pages;
}

void BM_RouteReportPdf500(benchmark::State& state)
{
    Home& home = TheHome();
    const fs::path pdf = home.path / "route.pdf";
    double cpu = 0;
    for (auto _ : state) {
        const korvan::bench::ProgramRun run = runProgramWith({SRNREPORTROUTE_PROGRAM, "pdf", pdf.string()}, {});
        if (run.exitCode != 0) {
            state.SkipWithError("the pdf command failed (see SrnReportRoute_error.txt)");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        cpu += run.cpuSeconds;
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["pages"] = PdfPages(pdf);
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_RouteReportPdf500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The viewer's main window side: placed anywhere, no text window, no chart manager.
struct Side final : korvan::reports::MainWindowForReports {
    QPoint ChartAreaBottomRight() const override { return {1200, 1000}; }
    void RouteReportClosed() override {}
    void HideTextWindow() override {}
    bool TextWindowInRouteMode() const override { return false; }
    bool SaveRouteFromTextWindow() override { return false; }
    bool ChartLoadingVisible() const override { return false; }
    bool HasChartManager() const override { return false; }
    std::vector<std::string> DatabaseNames() const override { return {}; }
    bool HasDatabase(const std::string&) const override { return false; }
};

double ResidentMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

void BM_ViewerNextPage(benchmark::State& state)
{
    Home& home = TheHome();
    // 100 real pages: the generator's screen pages of the route, repeated; a generator that
    // puts them in place answers the viewer's screen job.
    if (runProgramWith({SRNREPORTROUTE_PROGRAM, "screen"}, {}).exitCode != 0) {
        state.SkipWithError("the screen command failed");
        return;
    }
    const fs::path made = home.path / "Temp/Route/Screen", kept = home.path / "pages", programs = home.path / "programs";
    fs::create_directories(kept);
    fs::create_directories(programs);
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(made)) pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    for (int n = 1; n <= kViewerPages; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "page%04d.emf", n);
        fs::copy_file(pages[std::size_t(n - 1) % pages.size()], kept / name, fs::copy_options::overwrite_existing);
    }
    {
        std::ofstream script(programs / "SrnReportRoute");
        script << "#!/bin/sh\nmkdir -p \"$KORVAN_HOME/Temp/Route/Screen\"\ncp \"$KORVAN_HOME\"/pages/* \"$KORVAN_HOME/Temp/Route/Screen/\"\n";
    }
    fs::permissions(programs / "SrnReportRoute", fs::perms::owner_all);

    Side side;
    korvan::reports::TFormReport viewer(side, nullptr, {programs, home.path});
    viewer.show();
    while (viewer.PageCount < kViewerPages) {
        QApplication::processEvents();
        viewer.TimerTick();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!viewer.isVisible()) break;
    }
    if (viewer.PageCount != kViewerPages) {
        state.SkipWithError("the viewer did not get its pages");
        return;
    }
    const double residentBefore = ResidentMb();
    double residentMost = residentBefore;
    double slowestMs = 0;
    for (auto _ : state) {
        double totalSeconds = 0;
        viewer.PageKey(Qt::Key_Home);
        for (int n = 2; n <= kViewerPages; ++n) {
            const auto start = std::chrono::steady_clock::now();
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
            QScrollBar* bar = viewer.ScrollBoxPage->verticalScrollBar();
            bar->setValue(bar->maximum());  // at the bottom of the page Page Down turns the page
            QApplication::sendEvent(&viewer, &release);
            viewer.PaintBoxPage->repaint();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            totalSeconds += seconds;
            slowestMs = std::max(slowestMs, seconds * 1e3);
            residentMost = std::max(residentMost, ResidentMb());
            if (viewer.CurrentPage != n) {
                state.SkipWithError("Page Down did not turn the page");
                return;
            }
        }
        state.SetIterationTime(totalSeconds / (kViewerPages - 1));  // the time of one page
    }
    state.counters["slowest_page_ms"] = slowestMs;
    state.counters["rss_growth_mb"] = residentMost - residentBefore;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ViewerNextPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
