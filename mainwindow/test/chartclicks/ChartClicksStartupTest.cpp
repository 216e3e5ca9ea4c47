// Chart clicks through the program's start-up, with the NOAA cell in the chart box: a route
// drawn with the mouse, a measurement with the bearing tool, and a pick with the query tool.

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <GeographicLib/Rhumb.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>

#include "chartmanager/Objinspctor.h"
#include "chartmanager/ObjectInspectorControl.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartsupport/DataSetInfo.h"
#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/helpers/Geometry.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "routemonitor/RouteMonitor.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/routes/RouteIndexTool.h"
#include "mainwindow/routes/RouteUndo.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/loop/ViewScale.h"
#include "mainwindow/ftp/DataCopyOptions.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "navtools/brglist/TBrgList.h"
#include "navtools/marcalc/TMarCalc.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/StoredObjectAt.h"
#include "objects/lst/ActiveRouteFiles.h"
#include "objects/routes/RouteTable.h"
#include "platform/win/IniFile.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TWpDlg.h"
#include "overlay/OverlayPainter.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "platform/vcl/MessageBoxes.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

using chartmanager::clicks::kRouteDrawing;

constexpr overlay::Colour kProbeColour = 0x00FF00FF;  // magenta: no chart colour

class ChartClicksStartupTest : public test::NoaaChartStartupTest {
protected:
    ~ChartClicksStartupTest() override { core::ActiveRoute = &core::PrimaryRoute; }

    // The window after its real start-up, its chart box showing the NOAA cell at 1:15000, the
    // pointer over the chart away from its edges (the chart cursor follows the pointer); false
    // (skipped) without the shared data.
    bool StartOnTheNoaaCell()
    {
        if (!NoaaChartStartupTest::StartOnTheNoaaCell()) return false;
        MoveTo(form->MapBox->rect().center());
        return true;
    }

    // A route drawn by left clicks on `points` and finished by a right click: the scratch route,
    // stored; its store id.
    int32_t DrawRouteByClicks(std::initializer_list<QPoint> points)
    {
        core::RouteScratch = core::R_typ{};
        core::ActiveRoute = &core::RouteScratch;
        core::RouteScratch.state = kRouteDrawing;
        form->ChartClicks->State.EditToolActive = true;
        for (QPoint at : points) QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, {600, 600});
        form->ChartClicks->State.EditToolActive = false;
        return core::RouteScratch.routeId;
    }

    ce::GeoPoint GeoAt(QPoint at) const
    {
        ce::GeoPoint p{};
        EXPECT_TRUE(harness->view.ScreenToGeo(at, p));
        return p;
    }

    // The headers of the stored objects of one kind, in (kind, id) order.
    std::vector<objects::IdRecord> StoredOfKind(int16_t kind)
    {
        std::vector<objects::IdRecord> found;
        rec::RecordEngine& engine = form->MarinerObjectStore()->store.Engine();
        objects::IdRecord h;
        for (rec::Status st = engine.ReadAtLeast(objects::KindIdIndex, objects::StoreKey::KindId(engine, kind, 0), rec::Bytes(h));
             st == rec::kNoError && h.kind == kind; st = engine.ReadNext(objects::KindIdIndex, rec::Bytes(h)))
            found.push_back(h);
        return found;
    }

    // A store position lies within one pixel of `at`.
    void ExpectStoredPixel(int32_t lat, int32_t lon, QPoint at, const char* what)
    {
        QPoint back;
        ASSERT_TRUE(harness->view.GeoToScreen(overlay::ChartPositionOf(lat, lon), back)) << what;
        EXPECT_LE(std::abs(back.x() - at.x()), 1) << what;
        EXPECT_LE(std::abs(back.y() - at.y()), 1) << what;
    }

    // The stored route `id`, loaded afresh, has its waypoints at the pixels `at` (within one).
    void ExpectStoredAt(int32_t id, const std::vector<QPoint>& at)
    {
        core::R_typ stored{};
        objects::RouteLoadOptions options;
        objects::RouteLoadOutcome outcome;
        ASSERT_TRUE(form->MarinerObjectStore()->store.LoadStoredRoute(id, stored, options, outcome));
        ASSERT_EQ(stored.count, int(at.size()));
        for (size_t i = 0; i < at.size(); ++i) {
            QPoint back;
            ASSERT_TRUE(harness->view.GeoToScreen({stored.waypoints[i].lon, stored.waypoints[i].lat}, back));
            EXPECT_LE(std::abs(back.x() - at[i].x()), 1) << "stored waypoint " << i;
            EXPECT_LE(std::abs(back.y() - at[i].y()), 1) << "stored waypoint " << i;
        }
    }

    // A route of two legs, (250, 500) - (750, 500) - (750, 250), drawn by clicks into the
    // primary route and finished: it is stored and selected, ready for index lines.
    void DrawAndSelectIndexLineRoute()
    {
        core::PrimaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        core::PrimaryRoute.state = kRouteDrawing;
        form->ChartClicks->State.EditToolActive = true;
        for (QPoint at : {QPoint(250, 500), QPoint(750, 500), QPoint(750, 250)})
            QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, {600, 700});
        ASSERT_EQ(core::PrimaryRoute.count, 3);
        ASSERT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteSelected);
    }
};

// A number at the start of a read-out such as "047.3°" or "1.25".
double ReadoutValue(const QWidget* panel, const char* name)
{
    const auto* label = panel->findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    if (label == nullptr) return NAN;
    QString text = label->text().trimmed();
    qsizetype end = 0;
    while (end < text.size() && (text[end].isDigit() || text[end] == '.')) ++end;
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    EXPECT_TRUE(ok) << name << ": " << text.toStdString();
    return value;
}

TEST_F(ChartClicksStartupTest, ARouteDrawnByClicksHasItsWaypointsAtTheClickedPositions)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_NE(form->ChartClicks, nullptr) << "the settings stage connects the chart clicks";
    core::RouteScratch = core::R_typ{};
    core::ActiveRoute = &core::RouteScratch;
    core::RouteScratch.state = kRouteDrawing;
    form->ChartClicks->State.EditToolActive = true;
    const int32_t step = form->Scales.ScaleStep;

    const QPoint clicks[] = {{300, 300}, {520, 410}, {700, 260}, {880, 520}};
    for (QPoint at : clicks) QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, {600, 600});

    const core::R_typ& route = core::RouteScratch;
    EXPECT_NE(route.state, kRouteDrawing) << "the right click finished the drawing";
    ASSERT_EQ(route.count, 4);
    for (int i = 0; i < 4; ++i) {
        QPoint back;
        ASSERT_TRUE(harness->view.GeoToScreen({route.waypoints[i].lon, route.waypoints[i].lat}, back));
        EXPECT_LE(std::abs(back.x() - clicks[i].x()), 1) << "waypoint " << i;
        EXPECT_LE(std::abs(back.y() - clicks[i].y()), 1) << "waypoint " << i;
    }
    EXPECT_EQ(form->Scales.ScaleStep, step) << "drawing clicks never zoom";

    // The drawn route is in the object store with its waypoints at the clicked positions.
    ASSERT_NE(form->MarinerObjectStore(), nullptr);
    ASSERT_TRUE(form->MarinerObjectStore()->open);
    const int32_t id = route.routeId;
    ASSERT_NE(id, 0);
    ASSERT_NE(id, chartmanager::clicks::kRouteNotStored);
    ExpectStoredAt(id, {clicks[0], clicks[1], clicks[2], clicks[3]});

    // Edited by clicks: waypoint 2 picked up and put down elsewhere, waypoint 4 deleted by a
    // right click; the store follows each step.
    core::RouteScratch.state = chartmanager::clicks::kRouteEditing;
    const QPoint moved(640, 330);
    ASSERT_NE(form->WpDlg, nullptr);
    form->WpDlg->show();
    form->WpDlg->UpdateRoute(true);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, clicks[1]);
    EXPECT_EQ(form->ChartClicks->State.MovedWaypoint, 2);
    EXPECT_EQ(form->WpDlg->Grid->Row(), 2) << "the route editor's row follows the waypoint in hand";
    form->WpDlg->hide();
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, moved);
    QCoreApplication::processEvents();  // the chart first, then the store
    ExpectStoredAt(id, {clicks[0], moved, clicks[2], clicks[3]});
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, clicks[3]);
    EXPECT_EQ(route.count, 3);
    ExpectStoredAt(id, {clicks[0], moved, clicks[2]});
}

// With the installation's re-centre setting on, a waypoint drawn near the chart's edge moves the
// chart ahead of it and lets the automatic movement go; without it the chart stays.
TEST_F(ChartClicksStartupTest, ADrawnWaypointNearTheEdgeMovesTheChartOnlyWithTheRecentreSetting)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    const bool saved = core::IniGlobals.route_draw_recenter_enabled;
    const QSize box = form->MapBox->size();
    const QPoint nearCentre(box.width() / 2, box.height() / 2), nearEdge(box.width() - 30, box.height() / 2);  // beyond the pan arrows' 20 px
    const QPoint between(box.width() / 2 + 60, box.height() / 2 + 40);
    const QPoint pointerAway = form->MapBox->mapToGlobal(QPoint(5, 5));
    for (const bool on : {false, true}) {
        QCursor::setPos(pointerAway);
        core::IniGlobals.route_draw_recenter_enabled = on;
        core::RouteScratch = core::R_typ{};
        core::ActiveRoute = &core::RouteScratch;
        core::RouteScratch.state = kRouteDrawing;
        form->ChartClicks->State.EditToolActive = true;
        form->ChartClicks->State.DrawPointIndex = 0;
        form->AutoBtn->setChecked(true);
        const ce::GeoPoint before = harness->view.center();
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, nearCentre);
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, between);
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, nearEdge);
        ASSERT_EQ(core::RouteScratch.count, 3);
        if (on) {
            EXPECT_GT(harness->view.center().lon, before.lon) << "the chart moved east, ahead of the waypoint";
            EXPECT_FALSE(form->AutoBtn->isChecked());
        } else {
            EXPECT_EQ(harness->view.center(), before);
            EXPECT_TRUE(form->AutoBtn->isChecked());
        }
        // Moved by drawing, the next chart repaint (this one, or the main loop's before it) puts
        // the pointer on along the last leg, a tenth of it beyond the last waypoint.
        form->RepaintChart();
        if (on) {
            const core::WP_typ& legStart = core::RouteScratch.waypoints[1];
            const core::WP_typ& last = core::RouteScratch.waypoints[2];
            ce::GeoPoint beyond{};
            ce::geo::DirPosComputation({last.lon, last.lat}, beyond, legStart.legCourse * M_PI / 180.0,
                                       std::max(legStart.legDistance / 10.0, 0.01));
            QPoint pixel;
            ASSERT_TRUE(harness->view.GeoToScreen(beyond, pixel));
            EXPECT_EQ(QCursor::pos(), form->MapBox->mapToGlobal(pixel));
        } else {
            EXPECT_EQ(QCursor::pos(), pointerAway);
        }
        QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, nearCentre);
        harness->view.SetCenter(before);  // false when the chart stayed
    }
    core::IniGlobals.route_draw_recenter_enabled = saved;
}

// The leg read-out that the first drawing click shows takes its place in the side panel at once:
// below the position and cursor blocks, over none of them.
TEST_F(ChartClicksStartupTest, TheLegReadOutOfADrawnRouteStandsInItsPlaceInTheSidePanelAtOnce)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    core::RouteScratch = core::R_typ{};
    core::ActiveRoute = &core::RouteScratch;
    core::RouteScratch.state = kRouteDrawing;
    form->ChartClicks->State.EditToolActive = true;
    ASSERT_TRUE(form->RoutePanel->isHidden());

    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, {300, 300});
    ASSERT_TRUE(form->RoutePanel->isVisibleTo(form->MainPanel));
    const QRect readOut = form->RoutePanel->geometry();
    for (QWidget* block : form->MainPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (block == form->RoutePanel || !block->isVisibleTo(form->MainPanel) || block->y() > readOut.y()) continue;
        EXPECT_FALSE(block->geometry().intersects(readOut)) << block->objectName().toStdString();
    }
    EXPECT_GE(readOut.y(), form->CursorBevel->geometry().bottom());

    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, {300, 300});
    EXPECT_TRUE(form->RoutePanel->isHidden());
}

TEST_F(ChartClicksStartupTest, TheBearingToolShowsTheRhumbLineBearingAndDistanceOfTheMeasurement)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    form->BearingBtn->setChecked(true);
    const QPoint from(250, 700), to(1000, 200);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, from);
    ASSERT_TRUE(form->ChartClicks->State.MeasureActive);
    MoveTo(to);

    const ce::GeoPoint a = GeoAt(from), b = GeoAt(to);
    double s12 = 0, azi12 = 0;
    GeographicLib::Rhumb::WGS84().Inverse(ce::geo::nrm2deg(a.lat), ce::geo::nrm2deg(a.lon), ce::geo::nrm2deg(b.lat),
                                          ce::geo::nrm2deg(b.lon), s12, azi12);
    const double bearing = azi12 < 0 ? azi12 + 360.0 : azi12;
    const double distanceNm = s12 / 1852.0;
    EXPECT_NEAR(ReadoutValue(form->BrgPanel, "txEbl"), bearing, 0.1);
    EXPECT_NEAR(ReadoutValue(form->BrgPanel, "txVrm"), distanceNm, 0.01 + distanceNm * 0.005);
    EXPECT_EQ(form->Scales.ScaleStep, loop::ScaleIndexOf(15000));
}

TEST_F(ChartClicksStartupTest, AMeasurementReplacesTheMonitoredRouteOnlyWhenTheOperatorStopsMonitoring)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    core::PrimaryRoute = core::R_typ{};
    core::PrimaryRoute.routeId = chartmanager::clicks::kRouteNotStored;
    core::PrimaryRoute.count = 2;
    routemonitor::RouteMonitorState& monitor = form->RouteMonitoringWork().Monitor().MutableState();
    monitor.RouteMonitoringOn = true;
    form->BearingBtn->setChecked(true);
    const QPoint from(300, 600), to(900, 300);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, from);
    ASSERT_TRUE(form->ChartClicks->State.MeasureActive);
    MoveTo(to);
    // The right click offers the measurement as a route, then asks to stop monitoring. An alert
    // still waiting from the start-up takes the first click as its acknowledgement.
    const auto offer = [&](int stopAnswer) {
        recorder.Clear();
        recorder.Answer(vcl::IDYES);
        recorder.Answer(stopAnswer);
        for (int click = 0; click < 2 && recorder.Calls().empty(); ++click)
            QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, to);
        ASSERT_EQ(recorder.Calls().size(), 2u);
        EXPECT_EQ(recorder.Calls()[1].text, "Stop route monitoring?");
    };
    // The route question refused: the pointer waits by it, the measurement stays.
    recorder.Clear();
    recorder.Answer(vcl::IDNO);
    for (int click = 0; click < 2 && recorder.Calls().empty(); ++click)
        QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, to);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    const QPoint centre(form->MapBox->width() / 2, form->MapBox->height() / 2);
    EXPECT_EQ(QCursor::pos(), form->MapBox->mapToGlobal(centre + QPoint(-25, 60)));
    EXPECT_TRUE(form->ChartClicks->State.MeasureActive);
    offer(vcl::IDNO);
    EXPECT_TRUE(monitor.RouteMonitoringOn);
    EXPECT_EQ(core::PrimaryRoute.count, 2) << "the monitored route stays";
    offer(vcl::IDYES);
    EXPECT_FALSE(monitor.RouteMonitoringOn);
    EXPECT_EQ(core::PrimaryRoute.count, 3) << "own ship, the measurement's origin and its end";
    core::PrimaryRoute = core::R_typ{};
}

TEST_F(ChartClicksStartupTest, AQueryClickOnALitBuoyOrBeaconReportsIt)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    // A buoy of the cell in view that carries a light; the cell's lights stand on lateral
    // beacons, which the pick must report the same way.
    std::vector<chartview::TMapLightRecord> lights;
    std::vector<std::string> names;
    std::vector<ce::GeoPoint> positions;
    ASSERT_TRUE(harness->view.GetLights(lights, names, positions, 1.0));
    std::string buoy;
    ce::GeoPoint buoyAt{};
    for (const auto& light : lights) {
        std::vector<chartview::goGUID> found;
        if (!harness->view.GetObjectsAt(light.position, 5, found)) continue;
        for (const chartview::goGUID& g : found) {
            std::shared_ptr<ce::ChartObject> object;
            // The buoys (BOYCAR .. BOYSPP) and beacons (BCNCAR .. BCNSPP) that carry lights.
            const auto aid = [](int32_t c) { return (c >= 14 && c <= 19) || (c >= 5 && c <= 9); };
            if (harness->view.FindObjectByGuid(g.id, &object) != 0 || !aid(object->classCode())) continue;
            buoy = chartsupport::GuidToText(g.id);
            buoyAt = light.position;
            break;
        }
        if (!buoy.empty()) break;
    }
    if (buoy.empty()) GTEST_SKIP() << "no lit buoy or beacon in the view";
    // The buoy in the middle of the chart box.
    harness->view.SetCenter(buoyAt);
    ASSERT_TRUE(harness->waitForScene());
    QPoint buoyPixel;
    ASSERT_TRUE(harness->view.GeoToScreen(buoyAt, buoyPixel));

    form->QueryBtn->setChecked(true);
    MoveTo(buoyPixel);
    // An alert still waiting from the start-up takes the first click as its acknowledgement.
    for (int click = 0; click < 2 && form->ChartClicks->State.PickPosition == ce::GeoPoint{}; ++click)
        form->MapBoxClick(form->MapBox, 0, buoyPixel.x(), buoyPixel.y());
    ASSERT_TRUE(form->CM93Inspector);
    EXPECT_EQ(form->ChartClicks->State.PickPosition, GeoAt(buoyPixel));
    const std::vector<std::string> listed = form->CM93Inspector->XObjectInspector1->ListedObjects();
    EXPECT_NE(std::find(listed.begin(), listed.end(), buoy), listed.end()) << "the aid to navigation is reported";
    EXPECT_EQ(form->CM93Inspector->windowTitle().toStdString().rfind("Cursor pick report at  ", 0), 0u);
    EXPECT_EQ(form->PickPosition, GeoAt(buoyPixel));

    // The buoy selected in the inspector stays selected through the main timer's passes, which
    // show the pick report again.
    chartmanager::ObjectInspectorControl& control = *form->CM93Inspector->XObjectInspector1;
    const auto buoyRow = [&] {
        const std::vector<std::string> now = control.ListedObjects();
        return control.topLevelItem(int(std::find(now.begin(), now.end(), buoy) - now.begin()));
    };
    ASSERT_NE(buoyRow(), nullptr);
    control.setCurrentItem(buoyRow());
    for (int pass = 0; pass < 3; ++pass) form->iTimers1Timer1(nullptr);
    ASSERT_NE(buoyRow(), nullptr);
    EXPECT_EQ(control.currentItem(), buoyRow());
    EXPECT_TRUE(buoyRow()->isSelected());

    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(review);
    form->grab().toImage().save(QString::fromStdString((review / "chart-click-pick-report.png").string()));

    // A right click lets the query tool go, and with it the windows of its reports and the
    // calculation window's pick of a dead-reckoning position.
    MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(*form);
    ASSERT_NE(calc, nullptr);
    calc->Window().btnSetDR->setChecked(true);
    form->MapBoxClick(form->MapBox, 1, buoyPixel.x(), buoyPixel.y());
    EXPECT_FALSE(form->QueryBtn->isChecked());
    EXPECT_TRUE(form->CM93Inspector->isHidden());
    EXPECT_FALSE(calc->Window().btnSetDR->isChecked());
}

// A mark picked up by the symbol move tool shows the pick marker where it was picked, by day and
// at night, until the tool puts it down.
// The query tool on a critical point of the shown primary route opens the object information
// window on that point of its route; a critical point lies off the route's legs.
TEST_F(ChartClicksStartupTest, AQueryClickOnACriticalPointOfTheRouteShowsThatPoint)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    const int32_t id = DrawRouteByClicks({{300, 300}, {520, 410}, {700, 260}});
    ASSERT_NE(id, 0);

    core::PrimaryRoute = core::RouteScratch;
    core::ActiveRoute = &core::PrimaryRoute;
    core::PrimaryRoute.state = 1;  // shown
    const QPoint point(450, 480);
    core::WP_typ& critical = core::PrimaryRoute.waypoints[core::kRouteExtraFirstSlot];
    critical.id = id;
    critical.number = 1;
    critical.alarmType = 1;
    const ce::GeoPoint at = GeoAt(point);
    critical.lon = at.lon;
    critical.lat = at.lat;
    critical.screenX = point.x();  // as the route's load places it
    critical.screenY = point.y();
    core::PrimaryRoute.extraCount = 1;

    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->window.queryWindow != nullptr && objects->window.queryWindow->dialog);
    objects::TQueryDlg& information = *objects->window.queryWindow->dialog;
    form->QueryBtn->setChecked(true);
    MoveTo(point + QPoint(3, -2));
    // An alert still waiting from the start-up takes the first click as its acknowledgement.
    for (int click = 0; click < 2 && information.isHidden(); ++click)
        form->MapBoxClick(form->MapBox, 0, point.x() + 3, point.y() - 2);
    ASSERT_FALSE(information.isHidden()) << "the route's information, not the chart's pick report";
    EXPECT_EQ(information.Pick().header.id, id);
    EXPECT_EQ(information.Pick().waypoint, core::kRouteExtraFirstSlot);
    form->QueryBtn->setChecked(false);
    core::PrimaryRoute = core::R_typ{};
}

TEST_F(ChartClicksStartupTest, APickedMarkShowsThePickMarkerUntilItIsPutDown)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    form->SymbolBtn->setChecked(true);
    form->EditChoices.SymbolNumber = 52;
    form->sy_drawExecute(nullptr);
    const QPoint placed(420, 380);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, placed);
    ASSERT_EQ(StoredOfKind(objects::kKindSymbol).size(), 1u);
    form->sy_editExecute(nullptr);
    form->PaintOverlay(false);
    const QImage before = form->OverlayPainter_->OverlayImage().copy();
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, placed + QPoint(3, -2));
    ASSERT_NE(form->ChartClicks->State.PickedSymbolId, 0);
    form->PaintOverlay(false);
    const QImage& held = form->OverlayPainter_->OverlayImage();
    int changed = 0;
    for (int y = placed.y() - 12; y <= placed.y() + 12; ++y)
        for (int x = placed.x() - 12; x <= placed.x() + 12; ++x) changed += held.pixel(x, y) != before.pixel(x, y);
    EXPECT_GT(changed, 10) << "the pick marker over the picked mark";
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(test::ChooseScheme(*form, *harness, scheme));
        form->PaintOverlay(false);
        SaveReview(scheme == core::kSchemeNight ? "chart-symbol-picked-night.png" : "chart-symbol-picked-day.png");
    }
    // Finishing the edit lets the mark go: the next change tool does not start with it in hand.
    form->SyOkExecute(nullptr);
    EXPECT_EQ(form->ChartClicks->State.PickedSymbolId, 0);
}

TEST_F(ChartClicksStartupTest, MarksAndShapesPlacedByClicksAreStoredWhereTheyWereClicked)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(form->MarinerObjectStore() != nullptr && form->MarinerObjectStore()->open);
    const int32_t step = form->Scales.ScaleStep;
    form->SymbolBtn->setChecked(true);
    form->EditChoices.SymbolNumber = 52;
    form->EditChoices.SymbolColour = edit::ObjectColour::Blue;
    form->sy_drawExecute(nullptr);
    const QPoint placed(420, 380), moved(760, 300);
    // The set and drift last received stays as received: a mark is no sensor reading.
    sentences::OwnShipSensors.setTrue = 215.0;
    sentences::OwnShipSensors.driftSpeed = 1.4;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, placed);
    EXPECT_DOUBLE_EQ(sentences::OwnShipSensors.driftSpeed, 1.4);
    EXPECT_DOUBLE_EQ(sentences::OwnShipSensors.setTrue, 215.0);
    std::vector<objects::IdRecord> marks = StoredOfKind(objects::kKindSymbol);
    ASSERT_EQ(marks.size(), 1u);
    ExpectStoredPixel(marks[0].lat1, marks[0].lon1, placed, "the placed mark");
    EXPECT_EQ(marks[0].count, 52);
    EXPECT_EQ(marks[0].type, 2);

    // Moved: picked with one click, put down with the next, with the tool's symbol and colour.
    form->sy_editExecute(nullptr);
    form->EditChoices.SymbolNumber = 53;
    form->EditChoices.SymbolColour = edit::ObjectColour::Green;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, placed + QPoint(3, -2));
    EXPECT_EQ(form->ChartClicks->State.PickedSymbolId, marks[0].id);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, moved);
    marks = StoredOfKind(objects::kKindSymbol);
    ASSERT_EQ(marks.size(), 1u);
    ExpectStoredPixel(marks[0].lat1, marks[0].lon1, moved, "the moved mark");
    EXPECT_EQ(marks[0].count, 53);
    EXPECT_EQ(marks[0].type, 3);
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, moved);
    EXPECT_FALSE(form->EditChoices.SymbolEditMode) << "a right click finishes the symbol tool";

    // A circle from its centre and a point of its rim.
    form->LineBar->show();
    form->EditChoices.Kind = edit::LineKind(2);
    form->EditChoices.LineColour = edit::ObjectColour(5);
    form->LiDrawExecute(nullptr);
    const QPoint centre(500, 500), rim(600, 560);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, centre + QPoint(2, 2));
    EXPECT_TRUE(StoredOfKind(objects::kKindCircle).empty()) << "a second click on the centre makes no circle";
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, rim);
    const std::vector<objects::IdRecord> circles = StoredOfKind(objects::kKindCircle);
    ASSERT_EQ(circles.size(), 1u);
    ExpectStoredPixel(circles[0].lat1, circles[0].lon1, centre, "the circle's centre");
    ExpectStoredPixel(circles[0].lat2, circles[0].lon2, rim, "the circle's rim");
    EXPECT_EQ(circles[0].type, 5);
    EXPECT_EQ(form->Scales.ScaleStep, step) << "object clicks never zoom";
    const MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects->window.queryWindow != nullptr && objects->window.queryWindow->dialog);
    EXPECT_FALSE(objects->window.queryWindow->dialog->isHidden()) << "the new circle in the object information window";
    EXPECT_EQ(objects->store.PickedHeader.id, circles[0].id);

    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(review);
    form->PaintOverlay(false);
    QCoreApplication::processEvents();
    form->grab().toImage().save(QString::fromStdString((review / "chart-click-mark-and-circle.png").string()));
}

TEST_F(ChartClicksStartupTest, AStoredLineHasAPointMovedAndOneInsertedByClicks)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    form->LineBar->show();
    form->EditChoices.Kind = edit::LineKind(0);
    form->LiDrawExecute(nullptr);
    const QPoint points[] = {{300, 300}, {600, 300}, {600, 600}};
    for (QPoint p : points) QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, {900, 700});  // Finish
    const std::vector<objects::IdRecord> lines = StoredOfKind(objects::kKindLine);
    ASSERT_EQ(lines.size(), 1u);
    const int32_t id = lines[0].id;
    const auto storedPoints = [&] {
        std::vector<objects::PointRecord> found;
        rec::RecordEngine& engine = form->MarinerObjectStore()->store.Engine();
        objects::PointRecord p;
        for (rec::Status st = engine.ReadAtLeast(objects::PointIndex, objects::StoreKey::Point(engine, id, 0), rec::Bytes(p));
             st == rec::kNoError && p.id == id; st = engine.ReadNext(objects::PointIndex, rec::Bytes(p)))
            found.push_back(p);
        return found;
    };
    ASSERT_EQ(storedPoints().size(), 3u);

    // Edit: the line picked, its second point moved, then a point inserted on its first leg.
    form->LiEditExecute(nullptr);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, points[0]);
    ASSERT_EQ(form->MarinerObjectStore()->window.drawing.currentObjectId, id);
    const QPoint moved(650, 250), inserted(450, 380);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, points[1]);
    // While the point is in hand the overlay draws the line through the pointer.
    overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
    const overlay::OverlayPalette palette = frame.palette;
    frame.palette.DNGHL = kProbeColour;  // mariner colour 1
    form->ChartClicks->State.ObjectColour = 1;
    MoveTo(moved);
    form->PaintOverlay(false);
    const QImage overlay = form->OverlayPainter_->OverlayImage();
    EXPECT_TRUE(test::ProbeNear(overlay, (points[0] + moved) / 2, 2, kProbeColour)) << "the leg into the point in hand";
    EXPECT_TRUE(test::ProbeNear(overlay, (moved + points[2]) / 2, 2, kProbeColour)) << "the leg out of it";
    frame.palette = palette;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, moved);
    form->PaintOverlay(false);
    EXPECT_FALSE(test::ProbeNear(form->OverlayPainter_->OverlayImage(), (points[0] + moved) / 2, 2, kProbeColour))
        << "the colours back";
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, {475, 277});  // on the first leg, now to `moved`
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, inserted);
    const std::vector<objects::PointRecord> after = storedPoints();
    ASSERT_EQ(after.size(), 4u);
    const QPoint expected[] = {points[0], inserted, moved, points[2]};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(after[i].number, i + 1);
        ExpectStoredPixel(after[i].lat, after[i].lon, expected[i], "line point");
    }
    // A right click on a point deletes it.
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, points[2]);
    EXPECT_EQ(storedPoints().size(), 3u);
}

TEST_F(ChartClicksStartupTest, TheAreaDrawnOnTheChartIsTheAreaTheDataTabDeletes)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    MarinerObjects& mariners = *form->MarinerObjectStore();
    const QPoint inside(500, 400), outside(900, 400);
    mariners.writes.StoreMarkerPoint(GeoAt(inside), 51, 1, 0);
    mariners.writes.StoreMarkerPoint(GeoAt(outside), 51, 1, 0);
    ASSERT_EQ(StoredOfKind(objects::kKindSymbol).size(), 2u);

    for (int entry = 0; entry < int(form->rgDataData->Items().size()) && form->DataTransferFunction() != kDataDelete; ++entry)
        form->rgDataData->SetItemIndex(entry);
    ASSERT_EQ(form->DataTransferFunction(), kDataDelete);
    form->rgDataDataClick(form->rgDataData);
    for (int k = 0; k < form->cklDataCopy->count(); ++k)
        form->cklDataCopy->item(k)->setCheckState(k == kDataSymbols ? Qt::Checked : Qt::Unchecked);
    ASSERT_TRUE(form->ckDataArea->isChecked());
    boxes.Answer(vcl::IDOK);
    form->btnDataExecute->click();
    ASSERT_TRUE(form->DataAreaSelectionPending) << "the Data tab asks for the area";
    const int32_t step = form->Scales.ScaleStep;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, {650, 250});  // north-east corner first
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, {350, 550});
    const std::vector<objects::IdRecord> left = StoredOfKind(objects::kKindSymbol);
    ASSERT_EQ(left.size(), 1u) << "only the mark inside the area is deleted";
    ExpectStoredPixel(left[0].lat1, left[0].lon1, outside, "the mark outside the area");
    EXPECT_EQ(form->Scales.ScaleStep, step);
    const chartmanager::clicks::SelectedArea& area = form->ChartClicks->State.AreaRect;
    EXPECT_LT(area.west, area.east);
    EXPECT_LT(area.south, area.north);
}

}  // namespace
}  // namespace korvan::mainwindow

namespace korvan::mainwindow {
namespace {

TEST_F(ChartClicksStartupTest, AStoredRouteIsPickedOnTheChartRepairedAndTakenReversedByTheRightButton)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    core::RouteScratch = core::R_typ{};
    core::ActiveRoute = &core::RouteScratch;
    core::RouteScratch.state = kRouteDrawing;
    form->ChartClicks->State.EditToolActive = true;
    const QPoint clicks[] = {{300, 300}, {520, 410}, {700, 260}, {880, 520}};
    for (QPoint at : clicks) QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, {600, 600});
    const int32_t id = core::RouteScratch.routeId;
    ASSERT_NE(id, 0);

    // The stored numbering loses waypoint 3: points 1, 2, 4, 5.
    rec::RecordEngine& engine = form->MarinerObjectStore()->store.Engine();
    for (uint16_t number : {uint16_t(4), uint16_t(3)}) {
        objects::PointRecord p;
        ASSERT_EQ(engine.ReadEqual(objects::PointIndex, objects::StoreKey::Point(engine, id, number), rec::Bytes(p)), rec::kNoError);
        p.number = uint16_t(number + 1);
        ASSERT_EQ(engine.UpdateRecord(objects::kPointFile, rec::Bytes(p)), rec::kNoError);
    }

    // The route tool picks on the chart while its pick button is up.
    core::RouteScratch = core::R_typ{};
    form->ChartClicks->State.ObjectSelectKind = chartmanager::clicks::kSelectRoute;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, clicks[1]);
    ASSERT_EQ(core::RouteScratch.routeId, id);
    ExpectStoredAt(id, {clicks[0], clicks[1], clicks[2], clicks[3]});
    ASSERT_EQ(core::RouteScratch.count, 4);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "WP 3 is repaired. Check route onward from this wp!");
    EXPECT_EQ(boxes.Calls()[0].caption, "Warning !");
    EXPECT_TRUE(form->ChartClicks->State.RouteForward);

    // The right button takes it reversed, its name marked so; the numbering is whole now.
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, clicks[2]);
    EXPECT_FALSE(form->ChartClicks->State.RouteForward);
    ASSERT_EQ(core::RouteScratch.count, 4);
    QPoint first;
    ASSERT_TRUE(harness->view.GeoToScreen({core::RouteScratch.waypoints[0].lon, core::RouteScratch.waypoints[0].lat}, first));
    EXPECT_LE((first - clicks[3]).manhattanLength(), 2) << "the last waypoint comes first";
    EXPECT_TRUE(std::string(core::RouteScratch.name).ends_with(")")) << core::RouteScratch.name;
    EXPECT_EQ(boxes.Calls().size(), 1u);

    // With the route library's button down the chart does not pick, unless picking on the chart
    // is switched on.
    auto* library = form->findChild<QToolButton*>("btnAddRt");
    ASSERT_NE(library, nullptr);
    library->setChecked(true);
    form->ChartClicks->State.PickRouteOnChart = true;
    core::RouteScratch = core::R_typ{};
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, clicks[1]);
    EXPECT_EQ(core::RouteScratch.routeId, id);
    form->ChartClicks->State.PickRouteOnChart = false;
    core::RouteScratch = core::R_typ{};
    library->setChecked(true);  // a pick lets the route buttons go
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, clicks[1]);
    EXPECT_EQ(core::RouteScratch.routeId, 0) << "picked while the library button was down";
    library->setChecked(false);

    // The right button on the pick button switches picking on the chart on and off.
    auto* pick = form->findChild<QToolButton*>("btnPickRt");
    ASSERT_NE(pick, nullptr);
    QTest::mouseClick(pick, Qt::RightButton);
    EXPECT_TRUE(form->ChartClicks->State.PickRouteOnChart);
    QTest::mouseClick(pick, Qt::RightButton);
    EXPECT_FALSE(form->ChartClicks->State.PickRouteOnChart);
}

}  // namespace
}  // namespace korvan::mainwindow

namespace korvan::mainwindow {
namespace {

TEST_F(ChartClicksStartupTest, ClicksOnTheMonitoredRoutePickTheCheckStretchAndTheNextWaypoint)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    const core::R_typ saved = core::PrimaryRoute;
    const QPoint at[] = {{300, 300}, {520, 410}, {700, 260}, {880, 520}};
    core::PrimaryRoute = core::R_typ{};
    for (QPoint p : at) {
        core::WP_typ& wp = core::PrimaryRoute.waypoints[core::PrimaryRoute.count++];
        const ce::GeoPoint g = GeoAt(p);
        wp.lon = g.lon;
        wp.lat = g.lat;
    }
    core::PrimaryRoute.routeId = 99;
    core::PrimaryRoute.state = chartmanager::clicks::kRouteSelected;
    core::ActiveRoute = &core::PrimaryRoute;
    routemonitor::RouteMonitorState& monitor = form->RouteMonitoringWork().Monitor().MutableState();
    monitor.ToWaypoint = 1;
    monitor.EtaWaypoint = 1;
    const int32_t step = form->Scales.ScaleStep;

    // A right click on waypoint 3: the stretch runs from the next waypoint to it.
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, at[3] + QPoint(6, -4));
    EXPECT_FALSE(form->pnChkWp->isHidden());
    EXPECT_EQ(form->ChkWp->FromPoint, 1);
    EXPECT_EQ(form->ChkWp->ToPoint, 3);
    // Waypoint 3 again: the stretch is cleared and the panel goes.
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, at[3]);
    EXPECT_TRUE(form->pnChkWp->isHidden());

    // A left click on waypoint 2 makes it the monitor's next waypoint; none of these zoomed.
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at[2]);
    EXPECT_EQ(monitor.EtaWaypoint, 2);
    EXPECT_EQ(form->Scales.ScaleStep, step);
    core::PrimaryRoute = saved;
}

}  // namespace
}  // namespace korvan::mainwindow

namespace korvan::mainwindow {
namespace {

// Route index lines through the route bar's index tool: a leg of the selected route picked, the
// preview following the pointer, the line stored parallel to the leg at the click's distance
// and drawn into the chart, then deleted by a right click. Day and night pictures.
TEST_F(ChartClicksStartupTest, RouteIndexLinesArePlacedAlongALegAndDeletedByClicks)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    auto* tool = form->findChild<RouteIndexTool*>("RouteIndexTool");
    ASSERT_NE(tool, nullptr) << "the settings stage makes the route bar's index tool";
    ASSERT_EQ(tool->btnRtIndex->parent(), form->RouteBar);

    const core::R_typ savedPrimary = core::PrimaryRoute;
    DrawAndSelectIndexLineRoute();
    const core::R_typ& route = core::PrimaryRoute;
    const int32_t id = route.routeId;
    ASSERT_NE(id, 0);

    tool->btnRtIndex->click();
    ASSERT_TRUE(tool->Down());
    {
        // The route as it was is kept for the route bar's undo.
        const win::IniFile snapshot(objects::ActiveRouteFiles::SnapshotId(home().path()));
        EXPECT_EQ(snapshot.ReadInteger("RouteSnapshot", "route_num", 0), id);
        EXPECT_EQ(snapshot.ReadString("RouteSnapshot", "route_operation", ""), "parallel index line edit");
    }
    const int32_t step = form->Scales.ScaleStep;
    // The route editor is open beside the chart: its first leg has no index line yet.
    ASSERT_NE(form->WpDlg, nullptr);
    form->WpDlg->show();
    form->WpDlg->UpdateRoute(true);
    ASSERT_FALSE(form->WpDlg->Grid->Cells(objects::kColRemarks, 1).startsWith("IX "));
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, {500, 500});  // on the first leg
    ASSERT_EQ(form->ChartClicks->State.IndexLineState, chartmanager::clicks::kIndexLineLegPicked);

    // The preview runs through the pointer along the leg.
    const QPoint aside(500, 560);
    MoveTo(aside);
    overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
    const overlay::Colour uinfm = frame.palette.UINFM;
    frame.palette.UINFM = kProbeColour;  // mariner colour 5: index lines
    form->PaintOverlay(false);
    QImage overlay = form->OverlayPainter_->OverlayImage();
    for (const int dx : {-120, -60, 60, 120})
        EXPECT_TRUE(test::ProbeNear(overlay, aside + QPoint(dx, 0), 2, kProbeColour)) << "the preview at " << dx;
    EXPECT_FALSE(test::ProbeNear(overlay, aside + QPoint(0, 40), 2, kProbeColour)) << "nothing across it";

    // The second click stores the line: on the first leg, along its course, 60 px off it.
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, aside);
    std::vector<objects::IdRecord> lines = StoredOfKind(objects::kKindIndexLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(int32_t(lines[0].time), id);
    EXPECT_EQ(lines[0].type, 0) << "the first leg";
    EXPECT_EQ(lines[0].length, uint16_t(route.waypoints[0].legCourse));
    double onePx = 0, brg = 0;
    core::RhumbLineDistBrg(onePx, brg, GeoAt({500, 500}), GeoAt({500, 501}));
    EXPECT_NEAR(lines[0].count * 0.01, 60 * onePx, onePx + 0.01) << "the distance from the leg";
    ExpectStoredPixel(lines[0].lat1, lines[0].lon1, aside + QPoint(150, 0), "the line's end ahead");
    ExpectStoredPixel(lines[0].lat2, lines[0].lon2, aside - QPoint(150, 0), "the line's end astern");
    EXPECT_EQ(form->ChartClicks->State.IndexLineState, chartmanager::clicks::kIndexLinePick);
    EXPECT_EQ(form->Scales.ScaleStep, step) << "the tool's clicks never zoom";
    EXPECT_TRUE(form->WpDlg->Grid->Cells(objects::kColRemarks, 1).startsWith("IX ")) << "the leg's waypoint is marked at once";
    EXPECT_FALSE(form->WpDlg->Grid->Cells(objects::kColRemarks, 2).startsWith("IX "));

    // The stored line is drawn into the chart with its route (the chart repaint takes the
    // scheme's palette when it first meets the scheme: the probe colour goes in after it).
    MoveTo({900, 800});
    form->RepaintChart();
    frame.palette.UINFM = kProbeColour;
    form->RepaintChart();
    form->PaintOverlay(false);
    EXPECT_TRUE(test::ProbeNear(form->OverlayPainter_->OverlayImage(), aside + QPoint(100, 0), 2, kProbeColour))
        << "the stored line in the chart";
    frame.palette.UINFM = uinfm;

    // The next line's preview beside it, day and night.
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, {500, 500});
    MoveTo(aside + QPoint(0, 70));
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(test::ChooseScheme(*form, *harness, scheme));
        form->RepaintChart();
        frame.palette = overlay::PaletteOfScheme(harness->view.colourScheme());
        form->PaintOverlay(false);
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(review);
        EXPECT_TRUE(form->MapBox->grab().toImage().save(QString::fromStdString(
            (review / (scheme == core::kSchemeNight ? "chart-box-index-lines-night.png" : "chart-box-index-lines-day.png")).string())));
        // The route editor beside it, with the leg's IX mark.
        EXPECT_TRUE(form->WpDlg->grab().toImage().save(QString::fromStdString(
            (review / (scheme == core::kSchemeNight ? "route-editor-index-line-night.png" : "route-editor-index-line-day.png")).string())));
    }

    // A right click on the line's end (the store finds index lines by their ends) deletes it;
    // Finish releases the tool.
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, aside + QPoint(148, 2));
    EXPECT_TRUE(StoredOfKind(objects::kKindIndexLine).empty());
    EXPECT_EQ(form->Scales.ScaleStep, step);
    EXPECT_FALSE(form->WpDlg->Grid->Cells(objects::kColRemarks, 1).startsWith("IX ")) << "and the mark goes with it";
    form->WpDlg->hide();
    const auto routeType = [&] {
        for (const objects::IdRecord& h : StoredOfKind(objects::kKindRoute))
            if (h.id == id) return int(h.type);
        return -1;
    };
    auto* userData = dynamic_cast<UserDataOfStore*>(form->UserDataExchange);
    ASSERT_NE(userData, nullptr);
    EXPECT_NE(routeType(), 27) << "without replication the first line left the route as it was";
    EXPECT_EQ(userData->window.countdowns.ReplicationCountdown.Runs(), 0);

    // While routes are replicated, a new line marks its route for the partner station and sets
    // the countdown to sending it.
    form->ReplicationActive = true;
    ASSERT_EQ(form->ChartClicks->State.IndexLineState, chartmanager::clicks::kIndexLineLegPicked);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, aside + QPoint(0, 30));
    EXPECT_EQ(StoredOfKind(objects::kKindIndexLine).size(), 1u);
    EXPECT_EQ(routeType(), 27);
    EXPECT_EQ(userData->window.countdowns.ReplicationCountdown.Runs(), 3600);

    // Deleting a line while routes are replicated marks its route for the partner again.
    {
        rec::RecordEngine& engine = form->MarinerObjectStore()->store.Engine();
        objects::IdRecord h;
        ASSERT_EQ(engine.ReadEqual(objects::KindIdIndex, objects::StoreKey::KindId(engine, objects::kKindRoute, id),
                                   rec::Bytes(h)), rec::kNoError);
        h.type = 2;  // as sent
        ASSERT_EQ(engine.UpdateRecord(objects::kIdFile, rec::Bytes(h)), rec::kNoError);
    }
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, aside + QPoint(148, 32));
    EXPECT_TRUE(StoredOfKind(objects::kKindIndexLine).empty());
    EXPECT_EQ(routeType(), 27);
    EXPECT_EQ(userData->window.countdowns.ReplicationCountdown.Runs(), 3600);
    form->ReplicationActive = false;
    form->RtOkExecute(nullptr);
    EXPECT_FALSE(tool->Down());
    EXPECT_EQ(form->ChartClicks->State.IndexLineState, chartmanager::clicks::kIndexLinePick);
    core::PrimaryRoute = savedPrimary;
}

// An index line of the route in hand picked with the query tool up is moved: the pick takes it
// out of the store and off the chart, the next click places it again with its leg and distance.
// A right click deletes a line from the chart as well. A move left half way by Finish is taken
// back by the route bar's undo, whose snapshot the tool took with the lines as they were.
TEST_F(ChartClicksStartupTest, AnIndexLinePickedWithTheQueryToolUpIsMovedByTheNextClick)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    auto* tool = form->findChild<RouteIndexTool*>("RouteIndexTool");
    auto* undo = form->findChild<RouteUndo*>("RouteUndo");
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(undo, nullptr);
    const core::R_typ savedPrimary = core::PrimaryRoute;
    DrawAndSelectIndexLineRoute();
    ASSERT_NE(core::PrimaryRoute.routeId, 0);
    ASSERT_FALSE(form->QueryBtn->isChecked());
    tool->btnRtIndex->click();
    ASSERT_TRUE(tool->Down());
    // Two lines beside the first leg, one on either side.
    const QPoint aside(500, 560), across(500, 440);
    for (QPoint at : {aside, across}) {
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, {500, 500});  // the first leg
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
    }
    const std::vector<objects::IdRecord> placed = StoredOfKind(objects::kKindIndexLine);
    ASSERT_EQ(placed.size(), 2u);
    const auto near = [&](const objects::IdRecord& h, QPoint end) {
        QPoint back;
        return harness->view.GeoToScreen(overlay::ChartPositionOf(h.lat1, h.lon1), back) &&
               (back - end).manhattanLength() <= 2;
    };
    const objects::IdRecord line = near(placed[0], aside + QPoint(150, 0)) ? placed[0] : placed[1];
    ASSERT_TRUE(near(line, aside + QPoint(150, 0)));

    // The pick on the line's end ahead takes it out of the store and out of the chart (the
    // chart repaint takes the scheme's palette when it first meets the scheme: the probe colour
    // goes in after it; the pointer then stays away from the lines, the preview follows it).
    overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
    const overlay::Colour uinfm = frame.palette.UINFM;
    form->RepaintChart();
    frame.palette.UINFM = kProbeColour;  // mariner colour 5: index lines
    form->RepaintChart();
    const auto lineShownAt = [&](QPoint on) {
        MoveTo({900, 800});
        form->PaintOverlay(false);
        return test::ProbeNear(form->OverlayPainter_->OverlayImage(), on + QPoint(100, 0), 2, kProbeColour);
    };
    EXPECT_TRUE(lineShownAt(aside));
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, aside + QPoint(148, 2));
    ASSERT_EQ(form->ChartClicks->State.IndexLineState, chartmanager::clicks::kIndexLineTemplatePicked);
    EXPECT_EQ(StoredOfKind(objects::kKindIndexLine).size(), 1u) << "the picked line left the store";
    EXPECT_FALSE(lineShownAt(aside)) << "the picked line left the chart";
    EXPECT_TRUE(lineShownAt(across)) << "the other line stays";

    // The next click places it again, its leg, course and distance as they were.
    const QPoint moved = aside + QPoint(0, 60);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, moved);
    std::vector<objects::IdRecord> lines = StoredOfKind(objects::kKindIndexLine);
    ASSERT_EQ(lines.size(), 2u);
    const objects::IdRecord& again = near(lines[0], moved + QPoint(150, 0)) ? lines[0] : lines[1];
    ASSERT_TRUE(near(again, moved + QPoint(150, 0))) << "the moved line's end ahead";
    EXPECT_EQ(again.time, line.time) << "the route";
    EXPECT_EQ(again.type, line.type) << "the leg";
    EXPECT_EQ(again.length, line.length) << "the course";
    EXPECT_EQ(again.count, line.count) << "the distance from the leg";
    EXPECT_EQ(form->ChartClicks->State.IndexLineState, chartmanager::clicks::kIndexLinePick);
    EXPECT_TRUE(lineShownAt(moved));

    // A right click deletes the other line from the store and the chart alike.
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, across + QPoint(148, 2));
    EXPECT_EQ(StoredOfKind(objects::kKindIndexLine).size(), 1u);
    EXPECT_FALSE(lineShownAt(across)) << "the deleted line left the chart";
    frame.palette.UINFM = uinfm;

    // A move left half way: the line is picked, then the route bar's Finish ends the tool.
    form->RtOkExecute(nullptr);
    ASSERT_FALSE(tool->Down());
    tool->btnRtIndex->click();
    ASSERT_TRUE(tool->Down());
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, moved + QPoint(148, 2));
    ASSERT_TRUE(StoredOfKind(objects::kKindIndexLine).empty());
    form->RtOkExecute(nullptr);
    EXPECT_EQ(form->ChartClicks->State.IndexLineState, chartmanager::clicks::kIndexLinePick);
    lines = StoredOfKind(objects::kKindIndexLine);
    ASSERT_EQ(lines.size(), 1u) << "the move given up puts the line back";
    EXPECT_TRUE(near(lines[0], moved + QPoint(150, 0))) << "where it was";
    EXPECT_EQ(lines[0].count, line.count);
    frame.palette.UINFM = kProbeColour;
    form->RepaintChart();
    EXPECT_TRUE(lineShownAt(moved)) << "and in the chart";
    frame.palette.UINFM = uinfm;
    // The route bar's undo then gives the route's lines as they were before the tool: the one.
    recorder.Clear();
    recorder.Answer(vcl::IDYES);
    undo->btnRtUndoClick(undo->btnRtUndo);
    lines = StoredOfKind(objects::kKindIndexLine);
    ASSERT_EQ(lines.size(), 1u) << "the undo keeps one line";
    EXPECT_EQ(int32_t(lines[0].time), core::PrimaryRoute.routeId);
    EXPECT_TRUE(near(lines[0], moved + QPoint(150, 0)) || near(lines[0], moved - QPoint(150, 0)));
    EXPECT_EQ(lines[0].count, line.count);
    core::PrimaryRoute = savedPrimary;
}

// A mark deleted by the delete tool leaves the chart at once: the chart image, where the stored
// objects are drawn, is the same as before the mark was placed.
TEST_F(ChartClicksStartupTest, AMarkDeletedByClickLeavesTheChartAtOnce)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    form->SymbolBtn->setChecked(true);
    const QPoint mark(420, 380);
    const QRect around(mark - QPoint(20, 20), QSize(41, 41));
    const auto chartAround = [&] {
        MoveTo({900, 800});
        form->PaintOverlay(false);
        return form->OverlayPainter_->OverlayImage().copy(around);
    };
    form->RepaintChart();
    const QImage before = chartAround();
    mariners->writes.StoreMarkerPoint(GeoAt(mark), 51, 1, 0);
    form->RepaintChart();
    ASSERT_NE(chartAround(), before) << "the mark is drawn";
    form->ChartClicks->State.ObjectDeleteMode = chartmanager::clicks::kDeleteSymbols;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, mark + QPoint(2, -2));
    form->ChartClicks->State.ObjectDeleteMode = 0;
    EXPECT_TRUE(StoredOfKind(objects::kKindSymbol).empty());
    EXPECT_EQ(chartAround(), before) << "the deleted mark left the chart";
}

// While a route is drawn the overlay shows the leg to the pointer with the next waypoint's
// number; while one of its waypoints is moved, the legs into and out of it follow it.
TEST_F(ChartClicksStartupTest, TheLegsToThePointerAndOfAMovedWaypointFollowThePointer)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    const core::R_typ savedPrimary = core::PrimaryRoute;
    core::PrimaryRoute = core::R_typ{};
    core::ActiveRoute = &core::PrimaryRoute;
    core::PrimaryRoute.state = kRouteDrawing;
    form->ChartClicks->State.EditToolActive = true;
    overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
    const overlay::OverlayPalette palette = frame.palette;
    frame.palette.PLRTE = kProbeColour;

    const QPoint first(300, 600), second(600, 600), pointer(600, 300);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, second);
    MoveTo(pointer);
    form->PaintOverlay(false);
    QImage overlay = form->OverlayPainter_->OverlayImage();
    EXPECT_TRUE(test::ProbeNear(overlay, {600, 450}, 3, kProbeColour)) << "the leg to the pointer";
    EXPECT_TRUE(test::ProbeNear(overlay, {450, 600}, 3, kProbeColour)) << "the last leg placed";

    // Finished, edited: the second waypoint picked up and carried to the pointer.
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, pointer);
    QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, {900, 850});
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    core::PrimaryRoute.state = chartmanager::clicks::kRouteEditing;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, second);
    ASSERT_EQ(form->ChartClicks->State.MovedWaypoint, 2);
    const QPoint carried(450, 400);
    MoveTo(carried);
    form->PaintOverlay(false);
    overlay = form->OverlayPainter_->OverlayImage();
    EXPECT_TRUE(test::ProbeNear(overlay, (first + carried) / 2, 3, kProbeColour)) << "the leg into the moved waypoint";
    EXPECT_TRUE(test::ProbeNear(overlay, (carried + pointer) / 2, 3, kProbeColour)) << "the leg out of it";
    // A chart redraw meanwhile leaves those legs to the overlay: the chart image shows no second
    // copy of them.
    form->RepaintChart();
    EXPECT_FALSE(test::ProbeNear(form->OverlayPainter_->ChartImage(), (first + carried) / 2, 3, kProbeColour))
        << "the leg into the moved waypoint is the overlay's";
    EXPECT_FALSE(test::ProbeNear(form->OverlayPainter_->ChartImage(), (carried + pointer) / 2, 3, kProbeColour))
        << "the leg out of it is the overlay's";
    frame.palette = palette;
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(test::ChooseScheme(*form, *harness, scheme));
        form->RepaintChart();
        form->PaintOverlay(false);
        SaveReview(scheme == core::kSchemeNight ? "chart-box-moved-waypoint-night.png" : "chart-box-moved-waypoint-day.png");
    }
    ASSERT_TRUE(test::ChooseScheme(*form, *harness, core::kSchemeDay));
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, carried);
    core::PrimaryRoute = savedPrimary;
}

// A bearing typed into the value entry while the bearing tool measures from a picked point
// turns the tool's end onto its reciprocal at the pointer's distance: the read-outs and the
// line drawn agree.
// In the wide layout (the side tool bar) the value entry opens right of and above the click.
TEST_F(ChartClicksStartupTest, InTheWideLayoutTheValueEntryOpensRightOfTheClick)
{
    WriteMainIni("[ShipData]\nmenu_toolbar=1\n");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_TRUE(form->VerticalToolBarMode());
    navtools::brglist::TBrgList* list = BearingListOf(*form);
    ASSERT_NE(list, nullptr);
    list->show();
    form->BearingBtn->setChecked(true);
    const QPoint origin(600, 400);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, origin);
    auto* panel = form->MapPanel->findChild<QWidget*>("CrossPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), origin + QPoint(48, -30));
    // For review, day and night: the entry beside the measurement's origin.
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(review);
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(test::ChooseScheme(*form, *harness, scheme));
        form->RepaintChart();
        form->PaintOverlay(false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->MapPanel->grab().toImage().save(QString::fromStdString(
            (review / (scheme == core::kSchemeNight ? "value-entry-wide-night.png" : "value-entry-wide-day.png")).string())));
    }
}

TEST_F(ChartClicksStartupTest, ABearingTypedIntoTheValueEntryTurnsTheMeasurement)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    form->BearingBtn->setChecked(true);
    const QPoint origin(600, 400);
    auto* panel = form->MapPanel->findChild<QWidget*>("CrossPanel");
    ASSERT_NE(panel, nullptr);
    auto* entry = panel->findChild<QLineEdit*>("edCross");
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, origin);
    ASSERT_TRUE(form->ChartClicks->State.MeasureActive);
    EXPECT_FALSE(panel->isVisible()) << "the value entry opens only while the bearing list shows";
    navtools::brglist::TBrgList* list = BearingListOf(*form);
    ASSERT_NE(list, nullptr);
    list->show();
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, origin);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), origin + QPoint(-34, 4)) << "just below the click";
    QTest::keyClicks(entry, "90");

    // The pointer 150 px north of the origin: the end lies 150 px west of it, on bearing 270.
    overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
    const overlay::Colour ninfo = frame.palette.NINFO;
    frame.palette.NINFO = kProbeColour;
    MoveTo(origin + QPoint(0, -150));
    form->PaintOverlay(false);
    EXPECT_NEAR(ReadoutValue(form->BrgPanel, "txEbl"), 270.0, 0.2);
    const ce::GeoPoint a = GeoAt(origin), b = GeoAt(origin + QPoint(0, -150));
    double s12 = 0, azi12 = 0;
    GeographicLib::Rhumb::WGS84().Inverse(ce::geo::nrm2deg(a.lat), ce::geo::nrm2deg(a.lon), ce::geo::nrm2deg(b.lat),
                                          ce::geo::nrm2deg(b.lon), s12, azi12);
    EXPECT_NEAR(ReadoutValue(form->BrgPanel, "txVrm"), s12 / 1852.0, 0.01) << "at the pointer's distance";
    const QImage overlay = form->OverlayPainter_->OverlayImage();
    EXPECT_TRUE(test::ProbeNear(overlay, origin + QPoint(-75, 0), 3, kProbeColour)) << "the line runs west";
    EXPECT_FALSE(test::ProbeNear(overlay, origin + QPoint(0, -75), 3, kProbeColour)) << "not to the pointer";

    // Without a bearing the end is the pointer again; a bearing above 360 is cleared by the next
    // pass, the pointer not moved, and is none.
    entry->clear();
    MoveTo(origin + QPoint(0, -151));
    for (const char* typed : {"", "400"}) {
        QTest::keyClicks(entry, typed);
        form->PaintOverlay(false);
        const double north = ReadoutValue(form->BrgPanel, "txEbl");
        EXPECT_TRUE(north < 1.0 || north > 359.0) << typed << ": " << north;
        EXPECT_TRUE(entry->text().isEmpty()) << typed;
    }
    frame.palette.NINFO = ninfo;
    panel->hide();
    list->hide();
    form->BearingBtn->setChecked(false);
}

// A position line whose bearing is typed into the value entry: the entry opens at the first
// click, the second point lies on the reciprocal of the typed bearing at the pointer's distance.
TEST_F(ChartClicksStartupTest, APositionLineFollowsTheBearingTypedIntoTheValueEntry)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    form->LineBar->show();
    form->EditChoices.Kind = edit::LineKind::PositionLine;
    form->EditChoices.LineColour = edit::ObjectColour::Magenta;  // mariner colour 5
    form->LiDrawExecute(nullptr);
    const QPoint first(500, 400);
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, first);
    auto* panel = form->MapPanel->findChild<QWidget*>("CrossPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible()) << "the value entry opens at the first click";
    auto* entry = panel->findChild<QLineEdit*>("edCross");
    ASSERT_NE(entry, nullptr);
    QTest::keyClicks(entry, "45");

    // The pointer 100 px east of the first point: the line's end is 100 px away on bearing 225.
    MoveTo(first + QPoint(100, 0));
    overlay::OverlayFrame& frame = form->OverlayPainter_->Frame();
    const overlay::Colour uinfm = frame.palette.UINFM;
    frame.palette.UINFM = kProbeColour;
    form->PaintOverlay(false);
    const QPoint end = first + QPoint(-71, 71);
    EXPECT_TRUE(test::ProbeNear(form->OverlayPainter_->OverlayImage(), first + (end - first) / 2, 2, kProbeColour))
        << "the line being drawn runs to the point on the reciprocal";
    frame.palette.UINFM = uinfm;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, first + QPoint(100, 0));
    const std::vector<objects::IdRecord> lines = StoredOfKind(objects::kKindReceived8);
    ASSERT_EQ(lines.size(), 1u);
    ExpectStoredPixel(lines[0].lat1, lines[0].lon1, first, "the position line's first point");
    ExpectStoredPixel(lines[0].lat2, lines[0].lon2, end, "the position line's end on the typed bearing's reciprocal");
    EXPECT_FALSE(panel->isVisible()) << "the entry closes with the line";
}

}  // namespace
}  // namespace korvan::mainwindow

namespace korvan::mainwindow {
namespace {

TEST_F(ChartClicksStartupTest, APastTrackClickedWithTheRouteToolBecomesANewRouteThatIsTakenForEditing)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    // A track that runs east, wavers by two pixels (8 m at 1:15000), turns at (500, 300) and
    // runs straight on to the south-east.
    constexpr int32_t kTrack = 9101;
    const std::vector<QPoint> track = {{300, 300}, {400, 302}, {500, 300}, {600, 400}, {700, 500}};
    ASSERT_TRUE(test::StoreObjectAt(*form, objects::kKindTrack, kTrack, track));
    rec::RecordEngine& engine = mariners->store.Engine();
    objects::IdRecord h;
    ASSERT_EQ(mariners->store.ReadHeader(objects::kKindTrack, kTrack, h), rec::kNoError);
    h.count = int16_t(track.size());
    ASSERT_EQ(engine.UpdateRecord(objects::kIdFile, rec::Bytes(h)), rec::kNoError);

    const core::SettingsBlock_typ saved = core::SettingsBlock;
    core::SettingsBlock.t2r_ud = 5;  // 0.05 NM, about 23 pixels here
    form->TrackBtn->setChecked(true);
    core::RouteScratch = core::R_typ{};
    core::ActiveRoute = &core::RouteScratch;
    form->ChartClicks->State.ObjectSelectKind = chartmanager::clicks::kSelectRoute;
    const size_t routesBefore = StoredOfKind(objects::kKindRoute).size();

    // Not allowed in the past tracks window: a click on the track takes nothing.
    core::SettingsBlock.track2route = 0;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, track[3]);
    EXPECT_EQ(StoredOfKind(objects::kKindRoute).size(), routesBefore);
    EXPECT_EQ(core::RouteScratch.routeId, 0);

    core::SettingsBlock.track2route = 1;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, track[3]);
    const std::vector<objects::IdRecord> routes = StoredOfKind(objects::kKindRoute);
    ASSERT_EQ(routes.size(), routesBefore + 1) << "the track became a stored route";
    const int32_t id = core::RouteScratch.routeId;
    ASSERT_NE(id, 0) << "the new route is taken for editing";
    EXPECT_TRUE(std::any_of(routes.begin(), routes.end(), [&](const objects::IdRecord& r) { return r.id == id; }));
    EXPECT_TRUE(form->ChartClicks->State.RouteForward);
    // The waver and the straight run are dropped: the start, the turn (moved by at most the
    // deviation) and the end.
    ASSERT_EQ(core::RouteScratch.count, 3);
    const auto pixelOf = [&](int i) {
        QPoint at;
        EXPECT_TRUE(harness->view.GeoToScreen({core::RouteScratch.waypoints[i].lon, core::RouteScratch.waypoints[i].lat}, at));
        return at;
    };
    EXPECT_LE((pixelOf(0) - track[0]).manhattanLength(), 2);
    EXPECT_LE((pixelOf(1) - track[2]).manhattanLength(), 2 * 24);
    EXPECT_LE((pixelOf(2) - track[4]).manhattanLength(), 2);
    EXPECT_EQ(mariners->store.ReadHeader(objects::kKindTrack, kTrack, h), rec::kNoError) << "the track stays";

    // With a route in hand another track click converts nothing.
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, track[1]);
    EXPECT_EQ(StoredOfKind(objects::kKindRoute).size(), routesBefore + 1);
    form->TrackBtn->setChecked(false);
    core::SettingsBlock = saved;
}

TEST_F(ChartClicksStartupTest, ARouteBegunByAClickIsNamedInTheInformationWindowOnlyWhileTheRouteEditorIsHidden)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MainWindowForStoreWrites& writes = form->MarinerObjectStore()->window;
    ASSERT_NE(writes.queryWindow, nullptr);
    ASSERT_TRUE(form->WpDlg);
    for (const bool editorShown : {false, true}) {
        SCOPED_TRACE(editorShown ? "route editor shown" : "route editor hidden");
        writes.HideInformationWindow();
        form->WpDlg->setVisible(editorShown);
        core::RouteScratch = core::R_typ{};
        core::ActiveRoute = &core::RouteScratch;
        core::RouteScratch.state = kRouteDrawing;
        form->ChartClicks->State.EditToolActive = true;
        form->ChartClicks->State.DrawPointIndex = 0;
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, editorShown ? QPoint(420, 330) : QPoint(300, 300));
        ASSERT_NE(core::RouteScratch.routeId, 0) << "the first point began a stored route";
        EXPECT_EQ(writes.InformationWindowVisible(), !editorShown);
        QTest::mouseClick(form->MapBox, Qt::RightButton, Qt::NoModifier, {600, 600});
    }
    form->WpDlg->hide();
    writes.HideInformationWindow();
}

}  // namespace
}  // namespace korvan::mainwindow

namespace korvan::mainwindow {
namespace {

// With the side panel's Hide box ticked, the pointer on the chart gives the side panel's place
// to the small cursor panel, and the pointer at the chart's right edge brings the side panel
// back; an alarm contact keeps it.
TEST_F(ChartClicksStartupTest, TheHiddenSidePanelComesBackAtTheChartsRightEdgeAndGoesOnTheChart)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    form->ckHideX->setChecked(true);
    form->ckHideXClick(form->ckHideX);
    ASSERT_TRUE(form->MainPanel->isHidden());
    const QPoint edge(form->MapBox->width() - 5, 300), chart(200, 300);
    MoveTo(edge);
    EXPECT_FALSE(form->MainPanel->isHidden()) << "the pointer at the right edge";
    EXPECT_TRUE(form->SlavePanel->isHidden());
    MoveTo(chart);
    EXPECT_TRUE(form->MainPanel->isHidden()) << "the pointer back on the chart";
    EXPECT_FALSE(form->SlavePanel->isHidden());
    EXPECT_EQ(form->ckHideX->parentWidget(), form->SlavePanel) << "the Hide box at hand";
    EXPECT_TRUE(form->ckHideX->isVisibleTo(form->SlavePanel));
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(review);
    QCoreApplication::processEvents();
    form->grab().toImage().save(QString::fromStdString((review / "side-panel-given-way.png").string()));

    MoveTo(edge);
    core::AlarmRelayOn = true;
    MoveTo(chart);
    EXPECT_FALSE(form->MainPanel->isHidden()) << "an alarm contact keeps the side panel";
    core::AlarmRelayOn = false;
    form->ckHideX->setChecked(false);
    form->ckHideXClick(form->ckHideX);
}

}  // namespace
}  // namespace korvan::mainwindow
