// The weather window's graph and alarm pages through the program's start-up on the NOAA chart,
// with the shared GFS extract loaded: Timeline opens the graph of the chart centre, marked on the
// chart; the chart cursor's values fill the parameter grid; a click on the chart moves the
// graph there; route 1 with route weather turns the page to its route graph; the alarm page adds
// a wind condition that, ticked, raises the alarm where the wind blows and is kept in
// Weather.ini; the route departures of the graph page. Both pages and the chart grabbed by day
// and at night.

#include <QComboBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "chartview/MapView.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "objects/routes/test/RouteFixture.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "tests/TestSupport.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {
namespace {

using namespace ce::weather;

constexpr double kLatDeg = 38.9, kLonDeg = -76.4, kCourseDeg = 180;
constexpr double kWeatherScale = 2000000;

class WeatherGraphStartupTest : public test::NoaaImportedChartTest {
protected:
    bool Pass(const std::function<bool()>& done) { return SailUntil(kLatDeg, kLonDeg, kCourseDeg, done); }
    void Click(QPoint at)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form->MapBox, &e);
        }
        form->MapBoxClick(form->MapBox, 0, at.x(), at.y());
    }
    // The pointer over the chart, as the chart's own mouse handling gets it.
    void MoveTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &move);
    }
    // The overlay painted over the chart, as the 100 ms pass paints it.
    QImage Overlay()
    {
        form->PaintOverlay(false);
        return form->OverlayPainter_->OverlayImage();
    }
};

TEST_F(WeatherGraphStartupTest, TheGraphFollowsTheChartAndTheRouteAndAnAlarmTakesEffect)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_10u_10v_prmsl_extract.grb");
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    weather::TWeatherDlg2 window;
    weather::WeatherManager2& manager = *form->WeatherManager;
    form->MainView->SetScale(kWeatherScale, 0);
    ASSERT_TRUE(Pass([&] { return form->MainView->ShowsGeometry(1) && form->MainView->IsSceneCurrent(1); }));
    ASSERT_GE(manager.LoadWeatherFile(gfs.string()), 0);
    manager.SetUnits(kWind, weather::kUnitKnots);
    form->WeatherBtn->click();
    ASSERT_TRUE(window.isVisible());
    ASSERT_TRUE(manager.IsOverlayShown());
    ASSERT_TRUE(window.sbtTimeline->isEnabled());

    // Timeline: the graph of the chart centre, marked on the chart with a cross.
    const QImage before = Overlay();
    window.sbtTimeline->click();
    ASSERT_TRUE(window.GraphPageActive);
    EXPECT_EQ(window.height(), 308);
    ce::GeoPoint centre{};
    ASSERT_TRUE(manager.GetMapCenter(&centre));
    EXPECT_NEAR(window.FixedPointProvider->latitude(), ce::geo::nrm2deg(centre.lat), 1e-6);
    EXPECT_NEAR(window.FixedPointProvider->longitude(), ce::geo::nrm2deg(centre.lon), 1e-6);
    ASSERT_TRUE(window.MarkedPosition);
    EXPECT_EQ(*window.MarkedPosition, centre);
    EXPECT_NE(Overlay(), before) << "the cross at the chart centre";
    ASSERT_EQ(window.sgParams->RowCount(), 3);
    EXPECT_EQ(window.sgParams->Cells(0, 0), "Wind") << "in the order of the loaded layers";
    EXPECT_EQ(window.sgParams->Cells(0, 1), "Pressure");
    EXPECT_EQ(window.sgParams->Cells(0, 2), "(Rel.Dir)");
    EXPECT_TRUE(window.CMWGraph->SeriesShown(kWind, kAttrSpeed));

    // The chart cursor's values in the grid, from the chart's own mouse handling.
    const QSize box = form->MapBox->size();
    MoveTo(QPoint(box.width() / 2, box.height() / 2));
    EXPECT_TRUE(window.ChartCursorValues);
    EXPECT_TRUE(window.sgParams->Cells(2, 0).endsWith(" kn")) << window.sgParams->Cells(2, 0).toStdString();
    EXPECT_TRUE(window.sgParams->Cells(2, 1).endsWith(" hPa")) << window.sgParams->Cells(2, 1).toStdString();
    test::ReviewDayAndNight(window, "weather-window-graph");

    // A click on the chart moves the graph to the clicked position.
    const QPoint west(box.width() / 4, box.height() / 2);
    ce::GeoPoint clicked{};
    ASSERT_TRUE(form->MainView->ScreenToGeo(west, clicked));
    Click(west);
    ASSERT_TRUE(window.MarkedPosition);
    EXPECT_EQ(*window.MarkedPosition, clicked);
    EXPECT_NEAR(window.FixedPointProvider->longitude(), ce::geo::nrm2deg(clicked.lon), 1e-6);

    // Route 1 across the chart with its route weather: the page turns to the route's graph.
    double start = 0;
    ASSERT_GE(manager.GetStartTime(&start), 0);
    objects::test::MakeRoute(core::PrimaryRoute, {{38.9, -76.6}, {38.9, -76.0}});
    core::SecondaryRoute = core::R_typ{};
    core::CurrentWaypointIndex = 0;
    objects::RouteTable& routes = form->WpDlg->Table();
    routes.departuresSet = true;
    routes.Route1Departure = start - 1.0 / 24;
    window.UpdateRouteWeather();
    ASSERT_EQ(window.Route1WeatherPoints.size(), 1u);
    window.sbtTimeline->click();
    window.sbtTimeline->click();
    EXPECT_EQ(window.cmbGraphType->currentIndex(), 3);
    EXPECT_EQ(window.CMWGraph->DataProvider(), window.ArrayProvider.get());
    window.CMWGraph->MoveCursorTo(window.Route1WeatherPoints[0].Time);
    EXPECT_TRUE(window.sgParams->Cells(2, 0).endsWith(" kn")) << "the route's wind under the graph cursor";
    EXPECT_TRUE(window.sgParams->Cells(2, 1).endsWith(" hPa")) << window.sgParams->Cells(2, 1).toStdString();
    // Back on the chart centre, a recomputation of the route in the route editor shows the
    // route's graph again.
    window.cmbGraphType->setCurrentIndex(0);
    window.cmbGraphTypeChange(window.cmbGraphType);
    EXPECT_EQ(window.CMWGraph->DataProvider(), window.FixedPointProvider.get());
    core::ActiveRoute = &core::PrimaryRoute;
    ASSERT_TRUE(form->WpDlg->UpdateRoute(true));
    EXPECT_EQ(window.cmbGraphType->currentIndex(), 3);
    EXPECT_EQ(window.CMWGraph->DataProvider(), window.ArrayProvider.get());

    // The alarm page: a set "Wind Speed above 0 kn" added and ticked draws the alarm zone and
    // raises the alarm along the route; closing the page keeps it in Weather.ini.
    window.sbtAlarms->click();
    EXPECT_FALSE(window.GraphPageActive);
    EXPECT_EQ(window.PageControlClient->currentWidget(), window.TabSheetAlarms);
    window.WAsbtAddSet->click();
    window.WAcmbCondParam->setCurrentIndex(window.WAcmbCondParam->findText("Wind Speed"));
    window.WAcmbCondParamChange();
    window.WArbtCondAbove->click();
    window.WAedtCondValue->setText("0");
    window.CheckTermEditor();
    ASSERT_TRUE(window.WAbtnCondOk->isEnabled());
    window.WAbtnCondOk->click();
    window.WAsbtAddSet->click();
    test::ReviewDayAndNight(window, "weather-window-alarms");
    ASSERT_EQ(window.WAclbSets->count(), 1);
    EXPECT_TRUE(manager.GetAlarmExpression().empty());
    window.WAclbSets->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(manager.GetAlarmExpression(), "4,15,>,0.000000");
    EXPECT_FALSE(routes.departuresSet) << "the graph page's departures end with it";
    std::vector<weather::TWGraphParam> zone{{.Class1 = kWind, .Attribute1 = kAttrSpeed, .Name = "Wind", .CurveCount = 1},
                                            {.Class1 = kAlarmZone, .Attribute1 = 38, .Name = "Alarm Zone", .CurveCount = 1}};
    ASSERT_GE(manager.GetGraphValues(&centre, &zone), 0);
    EXPECT_EQ(zone[1].Value1, kAlarmRaised) << "the alarm zone where the wind blows";
    window.sbtAlarms->click();
    win::IniFile ini(win::ProgramPath("Weather.ini"));
    EXPECT_EQ(ini.ReadString("Alarm Conditions", "Set0", ""), "1;4,15,1,0.000000,32;");
    // The chart with its overlay: the graph's position marked.
    window.sbtTimeline->click();
    window.cmbGraphType->setCurrentIndex(0);
    window.cmbGraphTypeChange(window.cmbGraphType);
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(review);
    EXPECT_TRUE(Overlay().save(QString::fromStdString((review / "weather-graph-chart.png").string())));
}

TEST_F(WeatherGraphStartupTest, TheGraphPageReckonsTheRoutesFromItsDepartures)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_10u_10v_prmsl_extract.grb");
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    weather::TWeatherDlg2 window;
    weather::WeatherManager2& manager = *form->WeatherManager;
    ASSERT_GE(manager.LoadWeatherFile(gfs.string()), 0);
    objects::test::MakeRoute(core::PrimaryRoute, {{38.9, -76.6}, {38.9, -76.0}});
    core::SecondaryRoute = core::R_typ{};
    objects::RouteTable& routes = form->WpDlg->Table();
    routes.departuresSet = false;
    routes.Route1Departure = routes.Route2Departure = 1.0;
    form->WeatherBtn->click();
    ASSERT_TRUE(window.isVisible());

    // An unset departure becomes the next full hour of the local clock.
    const double now = core::PcClockNow();
    window.sbtTimeline->click();
    ASSERT_TRUE(window.GraphPageActive);
    EXPECT_TRUE(routes.departuresSet);
    EXPECT_TRUE(window.pnlRouteTime->isVisibleTo(&window));
    EXPECT_FALSE(window.dtpRoute1Date->isHidden());
    EXPECT_TRUE(window.dtpRoute2Date->isHidden()) << "no route 2";
    const double zone = core::SettingsBlock.time_zone / 144.0;
    // (the hour may have turned while the page opened)
    const auto nextHour = [](double t) { return std::floor(t * 24 + 1e-9) / 24 + 1.0 / 24; };
    const double after = core::PcClockNow();
    EXPECT_TRUE(std::abs(routes.Route1Departure - (nextHour(now) + zone)) < 1.0 / 86400 ||
                std::abs(routes.Route1Departure - (nextHour(after) + zone)) < 1.0 / 86400)
        << routes.Route1Departure;

    // The time scrolled from 23:00 over midnight carries the date a day on; written back.
    window.dtpRoute1Time->setTime(QTime(23, 0));
    const QDate day = window.dtpRoute1Date->date();
    window.dtpRoute1Time->setTime(QTime(0, 0));
    EXPECT_EQ(window.dtpRoute1Date->date(), day.addDays(1));
    EXPECT_NEAR(routes.Route1Departure, QDate(1899, 12, 30).daysTo(day.addDays(1)) + zone, 1.0 / 86400);
    window.dtpRoute1Time->setTime(QTime(23, 0));
    EXPECT_EQ(window.dtpRoute1Date->date(), day) << "and back";

    window.sbtTimeline->click();
    EXPECT_FALSE(routes.departuresSet);
    EXPECT_FALSE(window.pnlRouteTime->isVisibleTo(&window));
}

}  // namespace
}  // namespace korvan::mainwindow
