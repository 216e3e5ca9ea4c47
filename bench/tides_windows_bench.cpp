// The tide window on Debian's harmonics file (xtide-data), at the station nearest Annapolis, in
// one run: a repaint of the seven-day tide graph with its day, twilight and night bands and the
// minimum safe tide (about 2,000 points); the read-out under the mouse (one mouse move over the
// graph); the high and low water page laid out for the seven days. The load average is in the
// context. No peer program draws tide graphs on this machine.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchmarkMain.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/tideserver/LocalTideServerInstall.h"
#include "tides/TTManager.h"
#include "tides/windows/TTGraphPlot.h"
#include "tides/windows/TTotalTideWin.h"
#include "tides/windows/TideWindowNeeds.h"

namespace {

using namespace korvan;

struct NoWindow final : tides::MainWindowForTides {
    void PostTideMapDataReady() override {}
};

struct NoMainWindow final : tides::windows::TideWindowNeeds {
    double ProgramUtcNow() const override { return 45658.5; }  // 1 January 2025, noon
    QPoint ShownPosition(QSize) const override { return {}; }
    void TideWindowShown(bool) override {}
    void ShowStationOnChart(ce::GeoPoint) override {}
    int RouteEtaWaypoint() const override { return -1; }
    double EtaAtWaypoint(int) const override { return 0.0; }
    void WaypointTideWindowChanged() override {}
    bool RouteTideWindowShownFor(const std::string&) const override { return false; }
};

// The window on the station nearest Annapolis with seven days shown and a minimum safe tide.
struct Fixture {
    tideserver::LocalTideServerInstall install{""};
    tides::TTManager manager{install};
    NoWindow window;
    NoMainWindow main;
    std::unique_ptr<tides::windows::TTotalTideWin> tideWindow;
    bool ready = false;

    Fixture()
    {
        manager.Init(window);
        std::string number;
        if (!manager.ServerPresent ||
            !manager.FindNearestStation(ce::geo::toGeoPoint(-76.48, 38.98), true, false, number))
            return;
        manager.SetTimeMode(0);
        tideWindow = std::make_unique<tides::windows::TTotalTideWin>(manager, main);
        tideWindow->Init();
        tideWindow->resize(640, 324);
        if (!tideWindow->SelectStation(number)) return;
        tideWindow->SetGraphDays(7);
        tideWindow->SetMinSafeTide(0.3);
        tideWindow->ChartTide->resize(530, 260);
        ready = true;
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void SevenDayTideGraphRepaint(benchmark::State& state)
{
    Fixture& f = TheFixture();
    if (!f.ready) return state.SkipWithError("xtide-data is not installed");
    QImage image(f.tideWindow->ChartTide->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        f.tideWindow->ChartTide->render(&painter);
    }
    state.counters["points"] = double(f.tideWindow->ChartTide->Scene().points.size());
    state.counters["light_events"] = double(f.tideWindow->ChartTide->Scene().light.size());
}
BENCHMARK(SevenDayTideGraphRepaint)->Unit(benchmark::kMillisecond);

void MouseReadout(benchmark::State& state)
{
    Fixture& f = TheFixture();
    if (!f.ready) return state.SkipWithError("xtide-data is not installed");
    tides::windows::TTGraphPlot* chart = f.tideWindow->ChartTide;
    const QRect plot = chart->PlotRect();
    int step = 0;
    for (auto _ : state) {
        const QPointF at(plot.left() + (step++ % plot.width()), plot.center().y());
        QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
    }
    if (f.tideWindow->CursorTime == 0.0) state.SkipWithError("the mouse found no time");
}
BENCHMARK(MouseReadout)->Unit(benchmark::kMicrosecond);

void HighAndLowWaterPageForSevenDays(benchmark::State& state)
{
    Fixture& f = TheFixture();
    if (!f.ready) return state.SkipWithError("xtide-data is not installed");
    f.tideWindow->rbHWLW->click();
    for (auto _ : state) f.tideWindow->UpdateDisplay();  // the page with everything a refresh does
}
BENCHMARK(HighAndLowWaterPageForSevenDays)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
