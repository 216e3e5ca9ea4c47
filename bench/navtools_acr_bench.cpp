// The route controller and TriNav link on the paths that run every sentence, every output
// cycle and every overlay frame: validating one $PBRVDW waypoint (limit 2 us) and one TriNav
// vertex (2 us), composing $PNAX, $PKME and $PFEC (5 us each), drawing two reported
// 50-waypoint routes with turns together with 100 TriNav lines of 20 vertices (2 ms per frame;
// beside it the same frame stroked by Qt's raster engine),
// and an hour of a controller repeating both its routes every second, whose heap footprint must
// not grow. There is no recording of such equipment among the shared data: the sentences are
// made as the controller sends them. Each run reports the machine's load average.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <malloc.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "navtools/acr/ACRManager.h"
#include "navtools/trinav/TriNavManager.h"
#include "outside/chartengine/geo/Units.h"

namespace {

using namespace korvan::navtools;

constexpr int kWaypoints = 50;

// "ddmm.mmm" or "dddmm.mmm" of a coordinate's magnitude.
std::string DegMin(double deg, int degreeDigits)
{
    const double a = std::abs(deg);
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%06.3f", degreeDigits, int(a), (a - int(a)) * 60.0);
    return text;
}

// One report of a 50-waypoint zigzag route with a turn at every intermediate waypoint.
std::vector<std::string> RouteReport(bool routeP, int routeId)
{
    const std::string r = routeP ? "P" : "D";
    char header[64];
    std::snprintf(header, sizeof header, "$PBRV%sP,%02d,01,%02d,A,%d,A", r.c_str(), kWaypoints, routeId, kWaypoints - 1);
    std::vector<std::string> out{header};
    for (int k = 1; k <= kWaypoints; ++k) {
        const double lat = 60.0 + k * 0.01, lon = 5.0 + (k % 2) * 0.02 + (routeP ? 0.1 : 0.0);
        char line[96];
        std::snprintf(line, sizeof line, "$PBRV%sW,%02d,%02d,%02d,%s,N,%s,E,%s,,", r.c_str(), kWaypoints, k, routeId,
                      DegMin(lat, 2).c_str(), DegMin(lon, 3).c_str(), k == 1 || k == kWaypoints ? "" : "300");
        out.emplace_back(line);
    }
    return out;
}

void Loaded(benchmark::State& state) { state.counters["load_average"] = korvan::bench::LoadAverage(); }

void BM_ValidatePbrvdw(benchmark::State& state)
{
    BrunvollData acr;
    const std::vector<std::string> report = RouteReport(false, 4);
    std::size_t i = 1;
    for (auto _ : state) {
        acr.ParseSentence(report[i]);
        i = i + 1 < report.size() ? i + 1 : 1;
    }
    Loaded(state);
}
BENCHMARK(BM_ValidatePbrvdw);

void BM_TriNavVertex(benchmark::State& state)
{
    TriNavManager trinav;
    int index = 0;
    for (auto _ : state) {
        index = index % 20 + 1;
        trinav.UpdateItem({.path = false, .markLetter = 'X', .name = "Fairway", .number = 2, .index = index,
                           .count = 20, .segmentLetter = 'S', .latitude = 60.0 + index * 0.001, .longitude = 5.0});
    }
    Loaded(state);
}
BENCHMARK(BM_TriNavVertex);

void BM_BuildOutputSentence(benchmark::State& state)
{
    std::atomic<int32_t> countdown{-1};
    ACRManager acr(countdown, [] { return 45000.75; });
    acr.SetConnection(true, int(state.range(0)));
    acr.SetRouteProgress(true, true, 123.456, 78.9, 0.345);
    AcrOwnShipValues own;
    own.windFresh = own.sogFresh = own.stwValid = own.headingValid = true;
    acr.SetOwnShipValues(own);
    std::string out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(acr.BuildOutputSentence(out));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(out);
    Loaded(state);
}
BENCHMARK(BM_BuildOutputSentence)->Arg(2)->Arg(3)->Arg(5);

// The waters at 60 N, 5 E on 1280 x 1024 pixels.
class PlainChart final : public ChartForAcrPaint, public ChartForTriNav {
public:
    bool GeoToScreen(const ce::GeoPoint& p, QPoint& out) const override
    {
        out = {int(std::lround((ce::geo::nrm2deg(p.lon) - 4.95) * 4000.0)),
               int(std::lround((60.55 - ce::geo::nrm2deg(p.lat)) * 1800.0))};
        return true;
    }
    bool GetViewRect(ce::GeoRect& out) const override
    {
        out = {ce::geo::deg2nrm(4.95), ce::geo::deg2nrm(59.98), ce::geo::deg2nrm(5.27), ce::geo::deg2nrm(60.55)};
        return true;
    }
    QRect ChartArea() const override { return {0, 0, 1280, 1024}; }
    void AddDirtyRect(int, int, int, int) override {}
};

void BM_OverlayFrame(benchmark::State& state)
{
    std::atomic<int32_t> countdown{-1};
    ACRManager acr(countdown, [] { return 0.0; });
    acr.SetConnection(true, int(RouteControllerKind::BrunvollAcr));
    acr.showPath = true;
    for (bool p : {false, true})
        for (const std::string& s : RouteReport(p, 4)) acr.brunvoll.ParseSentence(s);
    TriNavManager trinav;
    for (int line = 1; line <= 100; ++line)
        for (int v = 1; v <= 20; ++v)
            trinav.UpdateItem({.path = false, .markLetter = 'X', .name = "L", .number = line, .index = v, .count = 20,
                               .segmentLetter = v % 5 == 0 ? 'C' : 'S', .latitude = 60.0 + v * 0.02,
                               .longitude = 5.0 + line * 0.002, .arcSense = 1.0, .centreLatitude = 60.0 + v * 0.02 - 0.01,
                               .centreLongitude = 5.0 + line * 0.002});
    PlainChart chart;
    // The overlay bitmap as the overlay pass has it.
    QImage image(1280, 1024, QImage::Format_RGB32);
    const int what = int(state.range(0));
    for (auto _ : state) {
        QPainter painter(&image);
        // A clip keeps the pixels from being written straight: the painter strokes them.
        if (what == 3) painter.setClipRect(image.rect());
        if (what != 2) acr.PaintRoutes(painter, QColor(Qt::blue), chart);
        if (what != 1) trinav.Paint(&painter, chart, {Qt::yellow, Qt::blue, Qt::green});
    }
    state.counters["routes_shown"] = acr.brunvoll.Route(false).shown + acr.brunvoll.Route(true).shown;
    state.counters["trinav_lines"] = double(trinav.Lines.size());
    Loaded(state);
}
// 0: both, as a frame draws them; 1: the routes alone; 2: the TriNav lines alone; 3: both
// stroked by the painter, the raster engine's own drawing of the same lines, for comparison.
BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// An hour of both routes reported every second, with the one-second tick: the heap in use at
// the end against after the first minute.
void BM_HourOfRepeatedRoutes(benchmark::State& state)
{
    const std::vector<std::string> d = RouteReport(false, 4), p = RouteReport(true, 7);
    double growth = 0;
    for (auto _ : state) {
        BrunvollData acr;
        std::size_t afterMinute = 0;
        for (int second = 0; second < 3600; ++second) {
            for (const std::string& s : d) acr.ParseSentence(s);
            for (const std::string& s : p) acr.ParseSentence(s);
            acr.Tick();
            if (second == 60) afterMinute = mallinfo2().uordblks;
        }
        growth = double(mallinfo2().uordblks) - double(afterMinute);
    }
    state.counters["footprint_growth_bytes"] = growth;
    Loaded(state);
}
BENCHMARK(BM_HourOfRepeatedRoutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QGuiApplication>(argc, argv); }
