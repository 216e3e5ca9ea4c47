// The weather window's goals on real inputs:
//   the Data page listing 500 stored forecasts (FillFileList with the download manager started
//   over a store of 500 info files), at most 50 ms;
//   the cursor layer's pass over the NOAA cell's view with the GFS extract of the shared data
//   loaded: the forecast's area drawn and the weather at the cursor read and written beside it
//   ("All" values), at most 1 ms.
//   one time step (the track bar's move) to the redrawn chart on the NOAA cell's view with the GFS
//   extract loaded and the overlay shown, at most the chart's own redraw plus 10 ms: both are
//   measured in the same run (Arg 0 the chart's redraw alone, Arg 1 the track bar's handler and
//   the redraw it asks for). The extract holds a single forecast time, so the move hands the
//   same time to the layer each time.
// No peer program lists forecasts or draws a cursor box on this machine; the load average is
// reported with each.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/NoaaChartView.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/weather/WeatherValuesLayer.h"
#include "platform/vcl/StringGrid.h"
#include "bench/RegisteredEngine.h"
#include "viewinggroups/ComponentVersions.h"
#include "weather/CursorInfo.h"
#include "weather/MapViewForWeather.h"
#include "weather/WeatherManager2.h"
#include "bench/StillWeatherView.h"
#include "weather/WeatherManagerNeeds.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherWindowNeeds.h"
#include "weatherdownload/WeatherDLManager.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan;

constexpr int kForecasts = 500;

void LoadAverage(benchmark::State& state)
{
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) state.counters["load_average"] = load[0];
}

fs::path GfsFile()
{
    const char* shared = std::getenv("KORVAN_SHARED_DATA");
    return fs::path(shared ? shared : "../shared/data") / "grib" / "gfs_10u_10v_prmsl_extract.grb";
}

// The main window as far as the listing asks it: the download manager and the chart marks.
class ListingMainWindow final : public weather::MainWindowForWeatherWindow {
public:
    explicit ListingMainWindow(weatherdownload::WeatherDLManager& download) : download_(download) {}
    void RaiseWeatherButtons() override {}
    void HideRoutingWindow() override {}
    bool RouteToolOpen() const override { return false; }
    int RoutePositionAtTime(int, double) override { return 0; }
    int GetRouteWeatherPoints(std::vector<core::TWRoutePoint>& points, int, double, double) override
    {
        points.clear();
        return 0;
    }
    void ShowWeatherRequestArea(const ce::GeoRect&) override {}
    void ShowWeatherModelCoverage(const ce::GeoRect&) override {}
    void HideWeatherModelCoverage() override {}
    void HideWeatherRequestArea() override {}
    std::optional<ce::GeoRect> MainChartRect() const override { return std::nullopt; }
    std::optional<double> MainChartScale() const override { return std::nullopt; }
    void ClearChartMarks() override {}
    void BeginChartAreaSelection() override {}
    void EndChartAreaSelection() override {}
    bool ChartAreaSelectionRunning() const override { return false; }
    void RequestChartRepaint() override {}
    int ChartAreaLeft() const override { return 0; }
    std::optional<int> MainPanelLeft() const override { return std::nullopt; }
    weatherdownload::WeatherDLManager* Download() const override { return &download_; }
    double RouteDeparture(int) const override { return 1.0; }
    void SetRouteDeparture(int, double) override {}
    void UseWeatherDepartures(bool) override {}
    bool RouteExists(int) const override { return false; }
    void UpdateRoute() override {}
    bool VideoShown() const override { return false; }
    void RestoreMonitorInput() override {}

private:
    weatherdownload::WeatherDLManager& download_;
};

// A program folder with the chart engine registered and 500 stored forecasts.
fs::path MakeStore()
{
    const fs::path folder = fs::temp_directory_path() / ("korvan-wxwin-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "Weather/winfo");
    korvan::bench::RegisterEngine510(folder);
    for (int i = 0; i < kForecasts; ++i) {
        weatherdownload::WeatherFileInfo info;
        info.FileName = (folder / "Weather/WeatherGeoDBs" / ("{" + std::to_string(100000 + i) + "}")).string();
        info.SendTime = 45000.0 + i * 0.25;
        info.StartDate = info.SendTime - 0.125;
        info.Name = "GFS";
        info.Description = "Global wind and pressure, 1 degree";
        info.Period = 5, info.TimeStep = 6;
        info.North = 62.5, info.South = 48.0, info.West = -12.0, info.East = 14.0;
        info.Objects = {{"Wind", "Wind at 10 m", 4.0, 180.0, 1}, {"Pressure", "Pressure at mean sea level", 2.0, 180.0, 2}};
        weatherdownload::SaveInfoFile(info, folder / "Weather/winfo" / (std::to_string(100000 + i) + ".winfo"));
    }
    return folder;
}

void BM_ListFiveHundredStoredForecasts(benchmark::State& state)
{
    const fs::path home = MakeStore();
    ::setenv("KORVAN_HOME", home.c_str(), 1);
    viewinggroups::CMapEngineVersion = 510;
    {
        weatherdownload::WeatherDLManager download;
        if (download.Init() != 0 || download.InfoList.size() != kForecasts) {
            state.SkipWithError(("the store did not start: " + download.LastError).c_str());
        } else {
            korvan::bench::StillWeatherView view;
            weather::WeatherManager2 manager;
            manager.Init(&view);
            weather::WeatherManagerInstance = &manager;  // as the main window publishes it
            ListingMainWindow main(download);
            weather::ConnectWeatherWindow({&main});
            weather::TWeatherDlg2 window;
            for (auto _ : state) {
                window.FillFileList();
                benchmark::DoNotOptimize(window.WDLsgrFiles->RowCount());
            }
            if (window.WDLsgrFiles->RowCount() != kForecasts + 1) state.SkipWithError("not every forecast listed");
            weather::ConnectWeatherWindow({});
            weather::WeatherManagerInstance = nullptr;
            download.Close();
        }
    }
    LoadAverage(state);
    fs::remove_all(home);
}
BENCHMARK(BM_ListFiveHundredStoredForecasts)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The cursor layer as the main window feeds it: the request area drawn and the weather at the
// cursor in "All" mode.
class CursorWeather final : public overlay::WeatherForOverlay {
public:
    CursorWeather(weather::WeatherManager2& manager, ce::GeoRect area) : manager_(manager), area_(area) {}
    std::optional<ce::GeoRect> RequestArea() const override { return area_; }
    std::optional<ce::GeoRect> ModelCoverage() const override { return std::nullopt; }
    std::optional<ce::GeoPoint> MarkedPosition() const override { return std::nullopt; }
    overlay::Colour WindowColour() const override { return 0xFFFFFF; }
    overlay::Colour WindowTextColour() const override { return 0x000000; }
    std::vector<std::string> CursorLines(const ce::GeoPoint& at) const override
    {
        std::vector<weather::TWValue> values;
        if (manager_.GetPointInfo(&at, &values) < 0) return {};
        return weather::CursorInfoLines(values, weather::kCursorInfoAll, manager_.IsDataLoaded());
    }

private:
    weather::WeatherManager2& manager_;
    ce::GeoRect area_;
};

// The NOAA cell shown in `view` on `window` with the GFS extract at hand; none, with the
// benchmark skipped, when the shared data is missing or the view does not start.
std::optional<bench::ImportedNoaaCell> ShowNoaaCellForWeather(benchmark::State& state, const QTemporaryDir& home,
                                                              QWidget& window, chartview::MapView& view,
                                                              bench::BenchManager& chartManager)
{
    if (!fs::exists(GfsFile())) {
        state.SkipWithError("the GFS extract of the shared data is missing (KORVAN_SHARED_DATA)");
        return std::nullopt;
    }
    std::optional<bench::ImportedNoaaCell> cell = bench::ImportNoaaCell(home);
    if (!cell) {
        state.SkipWithError("the NOAA cell was not found (set KORVAN_SHARED_DATA)");
        return std::nullopt;
    }
    if (!bench::ShowNoaaCell(window, view, chartManager, *cell)) {
        state.SkipWithError("the chart view did not start");
        return std::nullopt;
    }
    return cell;
}

void BM_CursorLayerPass(benchmark::State& state)
{
    QTemporaryDir home;
    QWidget chartWindow;
    chartview::MapView view;
    bench::BenchManager chartManager;
    const std::optional<bench::ImportedNoaaCell> cell = ShowNoaaCellForWeather(state, home, chartWindow, view, chartManager);
    if (!cell) return;
    bench::StillWeatherView still;
    weather::WeatherManager2 manager;
    manager.Init(&still);
    if (manager.LoadWeatherFile(GfsFile().string()) < 0 || !manager.IsDataLoaded()) {
        state.SkipWithError("the forecast did not load");
        view.UnInit();
        return;
    }
    CursorWeather weather(manager, cell->bounds);
    overlay::WeatherValuesLayer layer(weather);
    QImage bitmap(1280, 1024, QImage::Format_RGB32);
    overlay::OverlayFrame frame;
    frame.cursor = QPoint(640, 512);
    view.ScreenToGeo(frame.cursor, frame.cursorGeo);
    QPainter canvas(&bitmap);
    overlay::OverlayCanvas on{bitmap, canvas, view, frame, {1.0f, 0.0f, bitmap.rect(), 0, 0}};
    if (weather.CursorLines(frame.cursorGeo).empty()) state.SkipWithError("no weather at the cursor");
    layer.Paint(on, true);  // warms the fonts
    for (auto _ : state) layer.Paint(on, true);
    canvas.end();
    view.UnInit();
    LoadAverage(state);
}
BENCHMARK(BM_CursorLayerPass)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TimeStepToRedrawnChart(benchmark::State& state)
{
    const bool step = state.range(0) == 1;
    QTemporaryDir home;
    QWidget chartWindow;
    chartview::MapView view;
    bench::BenchManager chartManager;
    if (!ShowNoaaCellForWeather(state, home, chartWindow, view, chartManager)) return;
    {
        weather::MapViewForWeather weatherView(view, nullptr);
        weather::WeatherManager2 manager;
        manager.Init(&weatherView);
        weather::WeatherManagerInstance = &manager;  // as the main window publishes it
        weatherdownload::WeatherDLManager download;
        ListingMainWindow main(download);
        weather::ConnectWeatherWindow({&main});
        {
            weather::TWeatherDlg2 window;
            // The weather shows above 1:500 000.
            uint64_t scenes = view.committedScenes();
            view.SetScale(2000000, 0);
            bench::WaitForScene(view, scenes);
            if (manager.LoadWeatherFile(GfsFile().string()) < 0 || !manager.IsDataLoaded()) {
                state.SkipWithError("the forecast did not load");
            } else {
                manager.ShowOverlay();
                // The extract holds one forecast time: its track bar has the one position, and
                // each move hands that time to the layer again, which redraws the chart.
                window.InitTimeControls();
                for (auto _ : state) {
                    scenes = view.committedScenes();
                    if (step)
                        window.WtbTimeChange();
                    else
                        view.Refresh();
                    bench::WaitForScene(view, scenes);
                }
                manager.HideOverlay();
            }
        }
        weather::ConnectWeatherWindow({});
        weather::WeatherManagerInstance = nullptr;
    }
    view.UnInit();
    LoadAverage(state);
}
BENCHMARK(BM_TimeStepToRedrawnChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
