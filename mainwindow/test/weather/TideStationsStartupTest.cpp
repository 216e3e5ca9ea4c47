// The tide and stream stations on the NOAA chart in the started main window: the station file of
// Platform.ini, the tide layer switched on as a supplementary layer, the 100 ms pass asking for
// the stations of the chart box's view, their symbols drawn where the worker's answer placed
// them, a station's texts under the pointer, by day and by night; and no server at all.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chartmanager/MapManager.h"
#include "chartmanager/SupplementaryLayers.h"
#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/tideserver/fixtures/TcdFixture.h"
#include "overlay/OverlayPainter.h"
#include "platform/win/IniFile.h"
#include "tides/TTManager.h"

namespace korvan::mainwindow {
namespace {

using tideserver::fixtures::FixtureStation;

// A station of the file, its offset from the chart's centre in degrees, and its kind.
struct StationNearCentre {
    const char* name;
    double northDeg, eastDeg;
    bool stream;
};

// Within about 800 m of the centre: all inside the chart box at 1:15000.
constexpr StationNearCentre kStations[] = {
    {"Fixture Creek", 0.004, -0.006, false},
    {"Fixture Landing", -0.005, -0.004, false},
    {"Fixture Point", 0.003, 0.007, false},
    {"Fixture Narrows", -0.004, 0.006, true},
};

class TideStationsStartupTest : public test::NoaaChartStartupTest {
protected:
    ~TideStationsStartupTest() override
    {
        if (form && form->ChartManager) form->ChartManager->SetSupplementaryLayer(ChartDatabase(), chartmanager::kLayerTide, false, false);
    }

    // The program's chart set, chosen before the start, whose supplementary layers the chart
    // settings list.
    static std::string ChartDatabase() { return "Default"; }

    // The station file beside the program, named by Platform.ini; false without the chart.
    bool WriteStationsAtTheChart()
    {
        const std::shared_ptr<ce::Database> chart = chartview::test::noaaDatabase();
        if (!chart) return false;
        const ce::GeoPoint centre = chartview::test::firstCellCentre(*chart);
        std::vector<FixtureStation> stations;
        for (const StationNearCentre& s : kStations) {
            FixtureStation f{.name = s.name, .latitudeDeg = ce::geo::nrm2deg(centre.lat) + s.northDeg,
                             .longitudeDeg = ce::geo::nrm2deg(centre.lon) + s.eastDeg, .unit = s.stream ? "knots" : "meters",
                             .datumOffset = s.stream ? 0.0 : 1.0, .amplitudes = {s.stream ? 1.5 : 0.6}, .phases = {0.0}};
            if (s.stream) f.floodDirection = 20, f.ebbDirection = 200;
            stations.push_back(f);
        }
        EXPECT_TRUE(tideserver::fixtures::WriteTcdFixture(home().path() / "stations.tcd",
                                                          {{"M2", tideserver::fixtures::kM2SpeedDegPerHour}}, 2000, 60, stations));
        home().write("Platform.ini", "[Outside]\ntideserver=stations.tcd\n");
        win::IniFile(home() / "Brisline.ini").WriteBool("SelectedChartDBs", ChartDatabase(), true);
        return true;
    }

    // The tide layer as the chart settings switch it.
    bool SwitchTideLayer(bool on)
    {
        return form->ChartManager->SetSupplementaryLayer(ChartDatabase(), chartmanager::kLayerTide, on, false);
    }

    // 100 ms passes, serving the window's messages between them, until `done` holds (at most
    // 20 s: the worker answers in far less on any machine).
    bool TickUntil(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 20000) return false;
            form->iTimers1Timer1(nullptr);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }

    bool AllPlaced() const
    {
        const tides::TTManager& m = *form->TideManager;
        if (m.MapTideData.size() != 3 || m.MapStreamData.size() != 1) return false;
        for (const auto& [number, t] : m.MapTideData)
            if (!t.HeightValid || t.ScreenX == tides::kNoScreenPoint) return false;
        for (const auto& [number, s] : m.MapStreamData)
            if (s.ScreenX == tides::kNoScreenPoint) return false;
        return true;
    }

    // Each station's point on the chart box's view, in the order of kStations.
    std::vector<QPoint> StationPoints() const
    {
        const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
        std::vector<QPoint> points;
        for (const StationNearCentre& s : kStations) {
            QPoint at;
            EXPECT_TRUE(harness->view.GeoToScreen(ce::geo::toGeoPoint(ce::geo::nrm2deg(centre.lon) + s.eastDeg,
                                                                      ce::geo::nrm2deg(centre.lat) + s.northDeg), at));
            points.push_back(at);
        }
        return points;
    }

    // Where the tide manager placed the station at the offset of `s` (a stream station's record
    // in the world list has no name: it is found by its position).
    std::optional<QPoint> PlacedPoint(const StationNearCentre& s) const
    {
        const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
        const double lat = ce::geo::nrm2deg(centre.lat) + s.northDeg, lon = ce::geo::nrm2deg(centre.lon) + s.eastDeg;
        const tides::TTManager& m = *form->TideManager;
        std::optional<QPoint> placed;
        auto take = [&](const auto& map) {
            for (const auto& [number, record] : map)
                if (record.Station && std::abs(record.Station->Latitude - lat) < 1e-4 &&
                    std::abs(record.Station->Longitude - lon) < 1e-4)
                    placed = QPoint(record.ScreenX, record.ScreenY);
        };
        s.stream ? take(m.MapStreamData) : take(m.MapTideData);
        return placed;
    }

    QImage ChartImage()
    {
        form->RepaintChart();
        form->PaintOverlay(false);
        return form->OverlayPainter_->OverlayImage();
    }

    // Pixels in the box from `from` of the given size that are of `colour` in `after` and were
    // not in `before`.
    static int NewPixelsIn(const QImage& before, const QImage& after, QPoint from, QSize size, overlay::Colour colour)
    {
        const QColor c = overlay::ToQColor(colour);
        int n = 0;
        for (int y = from.y(); y < from.y() + size.height(); ++y)
            for (int x = from.x(); x < from.x() + size.width(); ++x)
                n += after.valid(x, y) && after.pixelColor(x, y) == c && before.pixelColor(x, y) != c;
        return n;
    }
};

TEST_F(TideStationsStartupTest, TheTideLayerPutsStationsAndStreamsWithTheirTextsOnTheChartByDayAndNight)
{
    if (!WriteStationsAtTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(StartOnTheNoaaCell());
    tides::TTManager& manager = *form->TideManager;
    ASSERT_TRUE(manager.ServerPresent) << manager.GetLastError();
    EXPECT_EQ(manager.TideStations.size(), 3u);
    EXPECT_EQ(manager.StreamStations.size(), 1u);
    const overlay::Colour dayFill = core::CurrentColours().tide.MapSymbolColor;

    // Off: the passes ask for nothing and nothing is drawn.
    form->iTimers1Timer1(nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(manager.MapTideData.empty() && manager.MapStreamData.empty());
    std::vector<chartmanager::TMapSupplementaryData> layers;
    form->ChartManager->GetSupplementaryData(ChartDatabase(), &layers);
    EXPECT_EQ(std::count_if(layers.begin(), layers.end(), [](const auto& l) { return l.id == chartmanager::kLayerTide && !l.state; }), 1);
    ASSERT_TRUE(SwitchTideLayer(true));

    ASSERT_TRUE(TickUntil([this] { return AllPlaced(); })) << manager.GetLastError();
    const std::vector<QPoint> points = StationPoints();
    for (size_t i = 0; i < points.size(); ++i) {
        const std::optional<QPoint> placed = PlacedPoint(kStations[i]);
        ASSERT_TRUE(placed) << kStations[i].name;
        EXPECT_LE((*placed - points[i]).manhattanLength(), 2) << kStations[i].name;
        EXPECT_TRUE(form->MapBox->rect().contains(points[i])) << kStations[i].name;
    }

    const QImage day = ChartImage();
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(test::ProbeNear(day, points[i], 6, dayFill)) << kStations[i].name;
    SaveReview("tide-stations-noaa-day.png");

    // The pointer on a tide station: its name, height and next event beside it, in boxes of
    // the window colour that were not there before (the station texts are drawn among the
    // layers that wait for own ship's data, as dead reckoning gives them).
    form->OwnShipDataReady = true;
    const QSize besideBox(120, 60);
    const overlay::Colour box = ce::toColorRef(form->palette().color(QPalette::Base));
    HoverTo(points[0]);
    ASSERT_TRUE(manager.HoverTideValid);
    EXPECT_EQ(manager.HoverTide.Station->Name, kStations[0].name);
    EXPECT_FALSE(manager.HoverTide.GetText().empty());
    EXPECT_FALSE(manager.HoverTide.NextEvent.GetText().empty());
    const QImage hovered = ChartImage();
    EXPECT_GT(NewPixelsIn(day, hovered, points[0], besideBox, box), 200);
    SaveReview("tide-station-texts-noaa-day.png");

    // The stream station: its rate, direction and time in one text.
    HoverTo(points[3]);
    ASSERT_TRUE(manager.HoverStreamValid);
    EXPECT_FALSE(manager.HoverTideValid);
    EXPECT_NE(manager.HoverStream.GetText().find(" kn, "), std::string::npos) << manager.HoverStream.GetText();
    EXPECT_GT(NewPixelsIn(day, ChartImage(), points[3], QSize(120, 20), box), 100);
    // Away from every station: no texts.
    HoverTo(points[0] + QPoint(60, 60));
    EXPECT_FALSE(manager.HoverTideValid || manager.HoverStreamValid);

    // At night the symbols take the night colour.
    test::SetWindowScheme(core::kSchemeNight);
    ASSERT_TRUE(ShowChartInScheme(ce::kNight));
    const overlay::Colour nightFill = core::CurrentColours().tide.MapSymbolColor;
    ASSERT_NE(nightFill, dayFill);
    const QImage night = ChartImage();
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(test::ProbeNear(night, points[i], 6, nightFill)) << kStations[i].name;
        EXPECT_FALSE(test::ProbeNear(night, points[i], 6, dayFill)) << kStations[i].name;
    }
    SaveReview("tide-stations-noaa-night.png");

    // Off again: the stations leave the chart.
    EXPECT_FALSE(SwitchTideLayer(false));
    EXPECT_TRUE(manager.MapTideData.empty() && manager.MapStreamData.empty());
    const QImage off = ChartImage();
    for (size_t i = 0; i < points.size(); ++i) EXPECT_FALSE(test::ProbeNear(off, points[i], 6, nightFill)) << kStations[i].name;
}

// The choice stored by an earlier session is applied as the chart set opens: the stations come
// without a switch.
TEST_F(TideStationsStartupTest, AStoredChoiceBringsTheTideLayerBackAtTheStart)
{
    if (!WriteStationsAtTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(win::IniFile(home() / "Supplementary.ini").WriteString(ChartDatabase(), "81", "1").ok);
    ASSERT_TRUE(StartOnTheNoaaCell());
    EXPECT_TRUE(form->TideManager->IsMapDataActive());
    EXPECT_TRUE(TickUntil([this] { return AllPlaced(); })) << form->TideManager->GetLastError();
}

// A worker's notice that leaves both maps empty (a failed request empties them) takes the
// stations drawn before off the chart at once: their heights are no longer known.
TEST_F(TideStationsStartupTest, ANoticeThatLeavesTheMapsEmptyTakesTheDrawnStationsOffTheChart)
{
    if (!WriteStationsAtTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(StartOnTheNoaaCell());
    tides::TTManager& manager = *form->TideManager;
    ASSERT_TRUE(SwitchTideLayer(true));
    ASSERT_TRUE(TickUntil([this] { return AllPlaced(); })) << manager.GetLastError();
    const overlay::Colour fill = core::CurrentColours().tide.MapSymbolColor;
    const std::vector<QPoint> points = StationPoints();
    const QImage drawn = ChartImage();
    for (size_t i = 0; i < points.size(); ++i) ASSERT_TRUE(test::ProbeNear(drawn, points[i], 6, fill)) << kStations[i].name;

    manager.MapTideData.clear();
    manager.MapStreamData.clear();
    form->OnTideMapDataReady();
    const QImage after = form->OverlayPainter_->OverlayImage();
    for (size_t i = 0; i < points.size(); ++i) EXPECT_FALSE(test::ProbeNear(after, points[i], 6, fill)) << kStations[i].name;
}

TEST_F(TideStationsStartupTest, WithTheServerOffTheLogSaysSoAndNoStationIsDrawn)
{
    if (!WriteStationsAtTheChart()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    home().write("Platform.ini", "[Outside]\ntideserver=off\n");
    ::testing::internal::CaptureStderr();
    const bool started = StartOnTheNoaaCell();
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    EXPECT_NE(log.find("<TTManager::Init> no tide prediction server"), std::string::npos) << log;
    tides::TTManager& manager = *form->TideManager;
    EXPECT_FALSE(manager.ServerPresent);
    EXPECT_FALSE(form->TideButtonEnabled);

    // The layer is not offered and cannot be switched on.
    std::vector<chartmanager::TMapSupplementaryData> layers;
    form->ChartManager->GetSupplementaryData(ChartDatabase(), &layers);
    for (const auto& layer : layers) EXPECT_NE(layer.id, chartmanager::kLayerTide);
    EXPECT_FALSE(SwitchTideLayer(true));
    for (int i = 0; i < 5; ++i) {
        form->iTimers1Timer1(nullptr);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(manager.MapTideData.empty() && manager.MapStreamData.empty());
    const QImage image = ChartImage();
    const overlay::Colour fill = core::CurrentColours().tide.MapSymbolColor;
    for (const QPoint& at : StationPoints()) EXPECT_FALSE(test::ProbeNear(image, at, 6, fill));
}

}  // namespace
}  // namespace korvan::mainwindow
