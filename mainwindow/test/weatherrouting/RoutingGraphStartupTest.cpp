// The routing window's graph page through the program's start-up: "Graph" on the table page
// shows the weather of route 1's routing result on the graph control, in the manager's units
// from the departure over the days the route takes; the parameter grid's ticks show and hide
// series; the cursor read-out writes the values under the graph's cursor, reddens the wind
// over its limit and marks the route's position at the cursor's time; "Save..." writes a JPEG;
// the limits of both pages stay in step. Grabbed by day and at night.

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/weatherrouting/RoutingButton.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/UpDown.h"
#include "routingformats/test/SWRoutingFixtures.h"
#include "weather/window/graph/GridCheckBoxes.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/TSWRoutingDlg.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

namespace fs = std::filesystem;
using namespace routingformats::SWRouting::test;
using weatherrouting::TSWRoutingDlg;

constexpr double kMarch5 = 45356.0;  // 2024-03-05 00:00, the fixture route's departure
constexpr double kHour = 1.0 / 24;

class RoutingGraphStartupTest : public test::StartedWindowTest {
protected:
    ~RoutingGraphStartupTest() override { core::PrimaryRoute.routeId = savedRouteId_; }

    // Routing enabled, the fixture result "REQ-FULL" (four waypoints over 1.25 days, the wind
    // 30 kn on the first two legs and 50 kn on the last) in slot 1 of a route 1 that exists,
    // and the window on its graph page.
    void OpenGraphOfRouteOne()
    {
        home().write("SWRouting.ini", "[Settings]\r\nEnabled=1\r\nNavboxDir=" + (home() / "exchange").string() + "\r\n");
        StartShown(form, true);
        window = std::make_unique<TSWRoutingDlg>();
        // Route 1 followed once (it has no result in the store), then its slot loaded by hand:
        // the later ticks leave the slot as it is.
        core::PrimaryRoute.routeId = 7;
        test::OfferRoutingButton(form);
        home().write("Routing/REQ-FULL.prc", FullRequest());
        ASSERT_TRUE(window->Manager()->LoadResponseFile(home().write("Routing/REQ-FULL.rsp", FullResponse()), 1));
        form.btnSWRouting->click();
        ASSERT_EQ(window->PageControlMain->currentWidget(), window->TabSheetTable);
        window->btnGraph->click();
        ASSERT_EQ(window->PageControlMain->currentWidget(), window->TabSheetGraph);
    }
    ce::weather::TCMapWeatherGraph& Graph() const { return *window->CMapWeatherGraph; }
    vcl::StringGrid& Params() const { return *window->sgParams; }
    int Row(const char* name) const
    {
        for (int r = 0; r < Params().RowCount(); ++r)
            if (Params().Cells(0, r) == name) return r;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    bool Ticked(const char* name) const { return weather::IsGridCellChecked(Params(), 0, Row(name)); }
    void ClickRow(const char* name)
    {
        const QRect cell = Params().CellRect(0, Row(name));
        window->sgParamsMouseDown(Qt::LeftButton, cell.left() + 8, cell.center().y());
    }
    QString Value(const char* name) const { return Params().Cells(2, Row(name)); }

    TForm1 form;
    std::unique_ptr<TSWRoutingDlg> window;
    const int32_t savedRouteId_ = core::PrimaryRoute.routeId;
};

TEST_F(RoutingGraphStartupTest, TheGraphShowsTheRoutesWeatherInItsUnitsFromTheDeparture)
{
    OpenGraphOfRouteOne();
    EXPECT_EQ(window->height(), TSWRoutingDlg::kDisplayPageHeight);
    EXPECT_EQ(window->frameGeometry().bottom() + 1, window->screen()->geometry().height()) << "on the monitor's bottom edge";
    EXPECT_TRUE(window->GraphReady);

    // The rows of the slot's parameters, in the slot's order, and the two toggles.
    QStringList rows;
    for (int r = 0; r < Params().RowCount(); ++r) rows << Params().Cells(0, r);
    EXPECT_EQ(rows, (QStringList{"Pressure", "Current", "Rain/Snow", "Swell Waves", "Total Waves", "Wind", "(Rel.Dir)",
                                 "(Periods)"}));
    EXPECT_TRUE(Ticked("Wind"));
    EXPECT_TRUE(Ticked("Total Waves"));
    EXPECT_TRUE(Ticked("(Rel.Dir)"));
    EXPECT_FALSE(Ticked("Pressure"));
    EXPECT_FALSE(Ticked("(Periods)"));
    EXPECT_TRUE(Graph().SeriesShown(4, 15));
    EXPECT_TRUE(Graph().SeriesShown(4, 14));
    EXPECT_TRUE(Graph().SeriesShown(10, 25));
    EXPECT_FALSE(Graph().SeriesShown(10, 28)) << "periods only with (Periods)";
    EXPECT_FALSE(Graph().SeriesShown(1, 5));
    EXPECT_TRUE(Graph().SeriesShown(15, 38)) << "the alarm band always";
    EXPECT_FALSE(Graph().SeriesShown(13, 11)) << "no temperature row: no temperature axis";
    const QFontMetrics names(Params().font());
    for (int r = 0; r < Params().RowCount(); ++r)
        EXPECT_LE(names.horizontalAdvance(Params().Cells(0, r)) + 20, Params().ColWidths(0)) << "whole behind its tick box: "
                                                                                             << Params().Cells(0, r).toStdString();

    // The manager's series in the provider, in the manager's units, from the departure.
    ASSERT_NE(window->TimeSeriesProvider, nullptr);
    EXPECT_EQ(Graph().DataProvider(), window->TimeSeriesProvider.get());
    EXPECT_EQ(window->TimeSeriesProvider->Series(1, 5).size(), 3u) << "a point per leg";
    EXPECT_FALSE(window->TimeSeriesProvider->Series(15, 38).empty());
    EXPECT_EQ(Graph().get_UnitConvertor()->Unit(15), "kt");
    EXPECT_EQ(Graph().get_UnitConvertor()->Unit(5), "hPa");
    EXPECT_DOUBLE_EQ(Graph().CurrentTime(), kMarch5);
    EXPECT_EQ(window->WGudDays->Position(), 1) << "the series span the legs' starts: 20 hours";
    EXPECT_EQ(window->WGedtDays->text(), "1");
    EXPECT_EQ(Graph().GraphProperty(0), 1);

    // Three days: the axis step follows the graph's width.
    window->WGudDays->SetPosition(3);
    EXPECT_EQ(Graph().GraphProperty(0), 3);
    Graph().resize(1000, Graph().height());
    EXPECT_EQ(Graph().GraphProperty(10), 2) << "wide";
    Graph().resize(700, Graph().height());
    EXPECT_EQ(Graph().GraphProperty(10), 3) << "narrow";

    // The cursor at the last leg's start: values, the wind over its 40 kn limit, the title, and
    // route 1's position at that time on the chart.
    const double lastLeg = kMarch5 + 20 * kHour;
    Graph().MoveCursorTo(lastLeg);
    EXPECT_EQ(window->lblGraphTitle->text(), "5/3/24 20:00");
    EXPECT_TRUE(Value("Wind").startsWith("50.0 kn  ")) << Value("Wind").toStdString();
    EXPECT_TRUE(Value("Wind").endsWith("°")) << "the relative direction";
    EXPECT_TRUE(Value("Total Waves").startsWith("2.0 m  ")) << Value("Total Waves").toStdString();
    EXPECT_EQ(Value("Pressure"), "1013 hPa");
    EXPECT_TRUE(window->WindOverLimit);
    EXPECT_FALSE(window->WaveOverLimit);
    const objects::RouteTable& table = form.WpDlg->Table();
    ce::GeoPoint expected{};
    ASSERT_TRUE(window->Manager()->GetPositionAtTime(1, &expected, lastLeg));
    EXPECT_TRUE(table.PlannedPos1Valid);
    EXPECT_DOUBLE_EQ(table.PlannedPos1.lat, expected.lat);
    EXPECT_DOUBLE_EQ(table.PlannedPos1.lon, expected.lon);
    EXPECT_FALSE(table.PlannedPos2Valid) << "no route 2";
    window->Manager()->SetWindLimit(51);
    Graph().MoveCursorTo(lastLeg);
    EXPECT_FALSE(window->WindOverLimit) << "50 kn is within 51 kn";
    window->Manager()->SetWindLimit(40);
    Graph().MoveCursorTo(lastLeg);

    // Off the graph: the values go, the title and the red row stay.
    Graph().MoveCursorTo(ce::weather::kNoCursorTime);
    EXPECT_EQ(Value("Wind"), "");
    EXPECT_EQ(window->lblGraphTitle->text(), "5/3/24 20:00");
    EXPECT_TRUE(window->WindOverLimit);
    Graph().MoveCursorTo(lastLeg);
    test::ReviewDayAndNight(*window, "routing-graph");

    // Hiding the window takes the markers off the chart.
    window->hide();
    EXPECT_FALSE(table.PlannedPos1Valid);
}

TEST_F(RoutingGraphStartupTest, TicksShowAndHideSeriesAndTheTogglesSwitchPeriodsAndDirections)
{
    OpenGraphOfRouteOne();
    // (Periods) by the mouse: the wave periods, the wider panel and value column.
    ClickRow("(Periods)");
    EXPECT_TRUE(window->PeriodsShown);
    EXPECT_TRUE(Graph().SeriesShown(10, 28));
    EXPECT_TRUE(Graph().SeriesShown(8, 28) == Ticked("Swell Waves"));
    const int names = Params().ColWidths(0) - (Params().VisibleRowCount() >= Params().RowCount() ? 17 : 0) - 80;
    EXPECT_EQ(window->PanelGraphLegend->width(), 237 + names + 20 + 25) << "(Periods) and (Rel.Dir) ticked, and the names";
    EXPECT_EQ(Params().ColWidths(2), 88 + 20 + 25);
    Graph().MoveCursorTo(kMarch5 + 20 * kHour);
    EXPECT_TRUE(Value("Total Waves").startsWith("2.0 m  5.0 s  ")) << Value("Total Waves").toStdString();

    // Wind unticked hides both its series; the next showing ticks it again. Pressure ticked
    // stays ticked.
    ClickRow("Wind");
    EXPECT_FALSE(Graph().SeriesShown(4, 15));
    EXPECT_FALSE(Graph().SeriesShown(4, 14));
    ClickRow("Pressure");
    EXPECT_TRUE(Graph().SeriesShown(1, 5));
    window->btnTables->click();
    EXPECT_EQ(window->PageControlMain->currentWidget(), window->TabSheetTable);
    window->btnGraph->click();
    EXPECT_TRUE(Ticked("Wind"));
    EXPECT_TRUE(Graph().SeriesShown(4, 15));
    EXPECT_TRUE(Ticked("Pressure"));
    EXPECT_TRUE(Ticked("(Periods)"));

    // Space on (Rel.Dir) turns its tick over without reloading; the mouse reloads the series
    // with directions no longer relative to the ship.
    const double relative = window->TimeSeriesProvider->Series(4, 14).front().value;
    Params().FocusCell(0, Row("(Rel.Dir)"));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(&Params(), &space);
    EXPECT_FALSE(Ticked("(Rel.Dir)"));
    EXPECT_TRUE(window->RelDirShown);
    EXPECT_DOUBLE_EQ(window->TimeSeriesProvider->Series(4, 14).front().value, relative);
    ClickRow("(Rel.Dir)");
    EXPECT_TRUE(Ticked("(Rel.Dir)"));
    ClickRow("(Rel.Dir)");
    EXPECT_FALSE(window->RelDirShown);
    EXPECT_NEAR(window->TimeSeriesProvider->Series(4, 14).front().value, 225, 1e-6) << "the wind's direction of travel";
}

TEST_F(RoutingGraphStartupTest, LimitsOfBothPagesStayInStepAndTheGraphIsSavedAsJpeg)
{
    OpenGraphOfRouteOne();
    window->sbGraphLimits->click();
    EXPECT_TRUE(window->sbTableLimits->isChecked());
    EXPECT_EQ(window->PanelGraphLeftBottom->height(), TSWRoutingDlg::kBottomPanelWithLimits);
    EXPECT_EQ(window->PanelRtSumBottom->height(), TSWRoutingDlg::kBottomPanelWithLimits);
    EXPECT_EQ(window->edGWindAlarm->text(), "40 kn");
    EXPECT_EQ(window->udGWaveAlarm->Position(), 16);
    window->udGWaveAlarm->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(window->edGWaveAlarm->text(), "8.5 m");
    EXPECT_EQ(window->edWaveAlarm->text(), "8.5 m");
    EXPECT_EQ(window->udWaveAlarm->Position(), 17);
    EXPECT_DOUBLE_EQ(window->Manager()->GetWaveLimit(), 8.5);
    window->udGWindAlarm->SetPosition(1);
    window->udGWindAlarm->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(window->edWindAlarm->text(), "0 kn");
    EXPECT_DOUBLE_EQ(window->Manager()->GetWindLimit(), 99) << "0 stands for no limit";
    window->udGWindAlarm->SetPosition(41);
    window->udGWindAlarm->Step(vcl::UpDownButton::Prev);
    test::ReviewDayAndNight(*window, "routing-graph-limits");
    window->sbTableLimits->click();
    EXPECT_FALSE(window->sbGraphLimits->isChecked());
    EXPECT_EQ(window->PanelGraphLeftBottom->height(), TSWRoutingDlg::kBottomPanelHeight);

    // "Save...": the graph as a JPEG picture, named after the route.
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs(dialogs);
    dialogs.Answer((home() / "graph.jpg").string());
    window->btnGraphSave->click();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].request.title, "Save weather graph image");
    EXPECT_EQ(dialogs.Calls()[0].request.fileName.rfind("Full route (optimized) weather graph ", 0), 0u)
        << dialogs.Calls()[0].request.fileName;
    EXPECT_EQ(form.PanelMessageLine1->text(), "Weather graph image has been saved successfully.");
    const QImage saved(QString::fromStdString((home() / "graph.jpg").string()), "JPG");
    EXPECT_EQ(saved.size(), Graph().size());
    form.PanelMessageButton1->click();
    dialogs.Answer((home() / "no such folder" / "graph.jpg").string());
    window->btnGraphSave->click();
    EXPECT_EQ(form.PanelMessageLine1->text(), "Failed to save weather graph image!");
    EXPECT_FALSE(fs::exists(home() / "no such folder"));

    // Route 2 without a result hides the window; route 1 again, while the graph page was the
    // last page, shows it on the graph page.
    form.btnR2->click();
    EXPECT_FALSE(window->isVisible());
    form.btnR1->click();
    form.btnSWRouting->click();
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace korvan::mainwindow
