// The weather manager with the program's own chart manager and chart view: the weather
// presentation opened at start-up, the weather drawn in the main view's chart, the load thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include "chartmanager/MapManager.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/Bus.h"
#include "tests/TestSupport.h"
#include "weather/MapViewForWeather.h"
#include "weather/TGribLoadThread.h"
#include "weather/WeatherForViews.h"
#include "weather/WeatherManager2.h"
#include "weather/test/Forecasts.h"
#include "weather/test/RecordingView.h"

namespace korvan::weather {
namespace {

using namespace ce::weather;
using korvan::test::TempProgramFolder;

// The adapter and the manager live in the inner block, so both are gone before the view is taken
// out of the chart manager and the two are shut down.
TEST(WeatherWithTheChartManager, InitOpensTheWeatherPresentationForEveryView)
{
    TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    chartmanager::MapManager charts;
    charts.SetColourFolder(home / "Color");
    ASSERT_EQ(charts.ReloadPresentationLibraries(), win::S_OK);
    QWidget window;
    window.resize(320, 240);
    chartview::MapView view;
    ASSERT_TRUE(view.Init(&window, chartview::kMainView, nullptr));
    ASSERT_TRUE(charts.AddView(&view, nullptr));
    {
        MapViewForWeather adapter(view, &charts);
        WeatherManager2 m;
        ASSERT_EQ(m.Init(&adapter), win::S_OK);
        const auto& libraries = charts.symbolizations();
        // The library is looked up by its name, but its topic is compared as a parsed GUID, not as
        // text.
        const auto weather = std::find_if(libraries.begin(), libraries.end(), [](const auto& s) { return s.name == "Weather"; });
        ASSERT_NE(weather, libraries.end());
        EXPECT_TRUE(win::GuidFromString(weather->topic) == win::GuidFromString(ce::kWeatherTopic));
        const auto& inView = view.symbolizations();
        // Being listed by the chart manager is not enough: the view has to hold the very same
        // library object.
        EXPECT_TRUE(std::any_of(inView.begin(), inView.end(), [&](const auto& s) { return s.object == weather->library; }));
    }
    charts.RemoveView(chartview::kMainView);
    charts.UnInit();
    view.UnInit();
}

// Samples every second pixel in both directions, so the result is about a quarter of the pixels
// that differ: 100000 counted stands for some 400000. The bounds come from the first image, so the
// second must be at least as large.
int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// The NOAA chart of Chesapeake Bay at 1:2 000 000 under the GFS forecast.
TEST(WeatherWithTheChartView, TheMainViewDrawsTheWeatherWhileTheOverlayIsShown)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_10u_10v_prmsl_extract.grb");
    auto db = chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    TempProgramFolder home;
    chartview::test::ViewHarness h;
    WeatherManager2 m;
    // The lambda hands out the address of the manager, which therefore has to be declared before
    // this object and outlive it.
    WeatherForViews forViews([&] { return &m; });
    h.view.SetWeatherLayer(&forViews);
    h.start(db, chartview::test::firstCellCentre(*db), 2000000);
    MapViewForWeather adapter(h.view, nullptr);
    ASSERT_EQ(m.Init(&adapter), win::S_OK);
    ASSERT_EQ(m.LoadWeatherFile(gfs.string()), win::S_OK);
    for (int32_t cls : {int32_t(kPressure), int32_t(kWind)}) m.SetActive(cls, 1);
    m.SetMetrics(kPressure, kMetricsArea | kMetricsLines);
    m.SetMetrics(kWind, kMetricsValues);
    // This reference picture is taken with the forecast loaded and both classes active but the
    // overlay still off, so what differs later comes from the overlay switch alone.
    ASSERT_TRUE(h.waitForScene());
    const QImage chart = h.shown();

    m.ShowOverlay();
    ASSERT_TRUE(h.waitForScene());
    const QImage weather = h.shown();
    EXPECT_GT(differingPixels(chart, weather), 100000) << "the pressure areas tint the whole view";

    // The overlay is still switched on here; the loading flag by itself makes the answer false.
    m.SetLoading(true);
    EXPECT_FALSE(forViews.OverlayShown()) << "no weather query while a load runs";
    m.SetLoading(false);
    m.HideOverlay();
    ASSERT_TRUE(h.waitForScene());
    EXPECT_EQ(differingPixels(chart, h.shown()), 0);
    // The harness was declared before the weather layer and is destroyed after it, so its view
    // must let go of the pointer first.
    h.view.SetWeatherLayer(nullptr);
}

// A view that notes whether the manager was loading when the load asked it for a redraw.
class LoadWatchingView final : public test::RecordingView {
public:
    // Serves as a probe: the manager calls it from the load thread on its way to a redraw. It is
    // const, hence the mutable flag, and the test thread reads that flag, hence the atomic.
    bool Ready() const override
    {
        if (manager && manager->IsLoading()) sawLoading = true;
        return true;
    }
    // Null until the test sets it, because the view is constructed before the manager it watches.
    const WeatherManager2* manager = nullptr;
    mutable std::atomic<bool> sawLoading = false;
};

TEST(WeatherLoadThread, TheLoadRunsWithLoadingSetAndAlwaysTellsTheWindow)
{
    TempProgramFolder home;
    const std::filesystem::path first = home / "first.grb", second = home / "second.grb";
    // The two forecasts share no quantity, so the point information at the end tells which one is
    // held.
    ASSERT_TRUE(test::writeForecast(first, {{"prmsl", 100000}}));
    ASSERT_TRUE(test::writeForecast(second, {{"10u", 1}, {"10v", 1}}));
    LoadWatchingView view;
    WeatherManager2 m;
    view.manager = &m;
    ASSERT_EQ(m.Init(&view), win::S_OK);
    ASSERT_EQ(m.LoadWeatherFile(first.string()), win::S_OK);
    m.ShowOverlay();  // a shown overlay asks the view for a redraw after a load

    std::vector<uint32_t> messages;
    bool loadingWhenTold = false;
    // The handler writes plain variables that the test reads without a lock, so it has to run on
    // the test's own thread, while the loop below processes events.
    win::BusWindow window("TWeatherDlg2", "Weather", [&](const win::WindowMessage& msg) {
        messages.push_back(msg.msg);
        loadingWhenTold = loadingWhenTold || m.IsLoading();
        EXPECT_EQ(msg.wParam, 0u);
        EXPECT_EQ(msg.lParam, 0);
        return win::LRESULT(0);
    });
    ASSERT_NE(window.Handle(), 0u);
    // Waits for n messages in total since the start, not for n more; that is why the second load
    // waits for 2. Gives up after 30 seconds.
    const auto waitForMessages = [&](size_t n) {
        QElapsedTimer t;
        t.start();
        while (messages.size() < n && t.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        return messages.size() >= n;
    };
    StartGribLoad(m, second.string(), window.Handle());
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(messages[0], WM_WEATHER_FILE_LOADED);
    // Proves that the redraw request came while the flag was still set, whereas the message must
    // come after it was cleared.
    EXPECT_TRUE(view.sawLoading);
    EXPECT_FALSE(loadingWhenTold) << "the load has ended when its window hears of it";
    std::vector<TWValue> list;
    ce::GeoPoint at = ce::geo::toGeoPoint(5, 50);
    ASSERT_EQ(m.GetPointInfo(&at, &list), win::S_OK);
    // One entry means that the pressure of the first file is gone, not merely joined by the wind.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Type, kWind) << "the second forecast replaced the first";

    StartGribLoad(m, (home / "missing.grb").string(), window.Handle());
    ASSERT_TRUE(waitForMessages(2)) << "also when the file is refused";
    std::string error;
    m.GetWeatherLoadError(&error);
    EXPECT_EQ(error, "File is not found.");
    // Polls for up to 5 seconds, so the final check does not hang on a flag that stays set.
    QElapsedTimer t;
    t.start();
    while (m.IsLoading() && t.elapsed() < 5000) QThread::msleep(1);
    EXPECT_FALSE(m.IsLoading());
}

}  // namespace
}  // namespace korvan::weather
