// The route editor through the program's start-up: the window is made with the managers,
// shows the library route that the start-up loaded, and commits an edited cell into it; on a
// stored route its edits, inserts and deletes reach the object store and outlast the route's
// Finish; a track-control session locks the route; its "Lane" box reaches the route painter.

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "core/frame/FrameDecorator.h"
#include "core/frame/WinXPLook.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/helpers/Formatting.h"
#include "core/settings/IniGlobals.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/overlay/ForRoutePainting.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/toolbars/ToolBarStates.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/NoaaChartBox.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreKeys.h"
#include "objects/routes/StoredRouteWrite.h"
#include "objects/windows/TWpDlg.h"
#include "objects/windows/test/BayApproachRoute.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "routemonitor/RouteMonitor.h"
#include "sentences/autopilotinput/AutopilotInput.h"

namespace korvan::mainwindow::test {
namespace {

const char* const kRoute = objects::test::kBayApproachRtz;

// A stored route of six waypoints eastwards from `firstLon`, `firstLat` (degrees), `stepDeg`
// apart, with route index lines on legs 0, 1 and 4; its id.
int32_t StoreSixWaypointRoute(objects::TDbObj& store, std::vector<ce::GeoPoint>& positions, double firstLon = -10.0,
                              double firstLat = 45.0, double stepDeg = 0.2)
{
    core::R_typ route;
    route.count = 6;
    route.defaultSpeed = 100;
    route.defaultXtd = 10;
    route.defaultRadius = 10;
    positions.clear();
    for (int i = 0; i < route.count; ++i) {
        positions.push_back(ce::geo::toGeoPoint(firstLon + stepDeg * i, firstLat));
        route.waypoints[i].lon = positions.back().lon;
        route.waypoints[i].lat = positions.back().lat;
    }
    objects::StoredRouteRecords records = objects::RouteRecordsOf(route, 1000, objects::kStoredRouteType);
    records.header.id = store.NewObjectId(objects::kRouteIdRange);
    for (int16_t leg : {0, 1, 4}) {
        objects::StoredIndexLine line{};
        line.kind = objects::kKindIndexLine;
        line.type = leg;
        line.lat1 = line.lat2 = overlay::StoreLatitude(positions[size_t(leg)]);
        line.lon1 = line.lon2 = overlay::StoreLongitude(positions[size_t(leg)]);
        records.indexLines.push_back(line);
    }
    return objects::WriteStoredRoute(store, records) == 0 ? records.header.id : 0;
}

// The stored points of a route in number order, and the legs of its index lines.
std::vector<objects::PointRecord> StoredPoints(objects::TDbObj& store, int32_t id)
{
    std::vector<objects::PointRecord> points;
    rec::RecordEngine& engine = store.Engine();
    for (uint16_t n = 1; n < 100; ++n) {
        objects::PointRecord p;
        if (engine.ReadEqual(objects::PointIndex, objects::StoreKey::Point(engine, id, n), rec::Bytes(p)) != 0) break;
        points.push_back(p);
    }
    return points;
}

std::set<int> IndexLineLegs(objects::TDbObj& store, int32_t id)
{
    std::set<int> legs;
    rec::RecordEngine& engine = store.Engine();
    objects::IdRecord h;
    for (rec::Status s = engine.ReadAtLeast(objects::KindIdIndex, objects::StoreKey::KindId(engine, objects::kKindIndexLine, 0), rec::Bytes(h));
         s == 0 && h.kind == objects::kKindIndexLine; s = engine.ReadNext(objects::KindIdIndex, rec::Bytes(h)))
        if (int32_t(h.time) == id) legs.insert(h.type);
    return legs;
}

class RouteEditorStartupTest : public StartedWindowTest {
protected:
    ~RouteEditorStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
        core::PrimaryRoute = core::R_typ{};
        core::CurrentWaypointIndex = 0;
    }
    void StartUp()
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        home().write("Routes/bay.rtz", kRoute);
        WriteMainIni("[RouteLib]\nroute_lib_enabled=1\nroute_lib_route_folder=" +
                                         (home().path() / "Routes").string() + "/\nroute_lib_active_route=bay.rtz\n");
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
    }
    // Started on the default settings, with no library route.
    void StartPlain()
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
    }
    std::unique_ptr<TForm1> form;
    NoaaChartBox chartBox;
};

TEST_F(RouteEditorStartupTest, EditorShowsTheLoadedRouteAndTakesAnEdit)
{
    StartUp();
    ASSERT_TRUE(form->WpDlg) << "the managers stage makes the route editor";
    EXPECT_FALSE(form->WpDlg->isVisible());
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    // A library route carries no store id; the editor recalculates routes that have one.
    core::PrimaryRoute.routeId = 1;
    if (core::PrimaryRoute.state == 0) core::PrimaryRoute.state = 1;
    objects::TWpDlg& editor = *form->WpDlg;
    editor.show();
    EXPECT_EQ(editor.Grid->RowCount(), 4);
    EXPECT_TRUE(editor.windowTitle().contains("3 wp")) << editor.windowTitle().toStdString();
    EXPECT_EQ(editor.Grid->Cells(objects::kColLat, 1), " 45° 00.000' N");
    EXPECT_TRUE(editor.Grid->Cells(objects::kColSpeed, 1).endsWith(" kn"));

    editor.GridSetEditText(objects::kColSpeed, 2, "6.5");
    editor.GridKeyPress(QChar('\r'));
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].legSpeed, 65);
    EXPECT_EQ(editor.Grid->Cells(objects::kColSpeed, 2), "6.5 kn");
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) editor.grab().save(QString(keep) + "/WpDlgStarted.png");
    // Typing in a default box holds the main window's cursor panels off.
    form->SetTypingHoldOff(0);
    editor.edSpd->setText("7");
    editor.edSpdKeyUp(editor.edSpd);
    EXPECT_EQ(form->TypingHoldOff(), 2);
    // The object information window, which the remarks open, hides with the editor.
    auto* information = form->findChild<QWidget*>("QueryDlg");
    ASSERT_NE(information, nullptr);
    information->show();
    editor.hide();
    EXPECT_FALSE(information->isVisible());
}

// With [Options] win95_look_enabled the editor paints its own frame; along the chart panel's
// bottom its grid and boxes stay inside the frame.
TEST_F(RouteEditorStartupTest, WithTheProgramsOwnFrameTheGridStaysInsideIt)
{
    core::SetWin95LookEnabled(true);
    StartUp();
    core::SetWin95LookEnabled(false);
    objects::TWpDlg& editor = *form->WpDlg;
    EXPECT_NE(editor.findChild<core::FrameDecorator*>(), nullptr);
    core::PrimaryRoute.routeId = 1;
    if (core::PrimaryRoute.state == 0) core::PrimaryRoute.state = 1;
    editor.show();
    QCoreApplication::processEvents();
    const QRect client = editor.contentsRect();
    EXPECT_GT(client.top(), 20) << "room for the caption";
    EXPECT_EQ(client.height(), 260);
    EXPECT_EQ(editor.Grid->geometry().bottomRight(), client.bottomRight());
    for (QWidget* c : editor.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) EXPECT_TRUE(client.contains(c->geometry())) << c->objectName().toStdString();
    KeepDayAndNight(editor, "route-editor-framed");
    editor.hide();
}

TEST_F(RouteEditorStartupTest, TheEditBoxStartsAndFinishesEditingAsTheRouteBarDoes)
{
    StartUp();
    ASSERT_TRUE(form->WpDlg && form->ChartClicks);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    core::PrimaryRoute.routeId = chartmanager::clicks::kRouteNotStored;  // edited in memory
    core::PrimaryRoute.state = chartmanager::clicks::kRouteSelected;
    objects::TWpDlg& editor = *form->WpDlg;
    form->RouteBtn->click();
    ASSERT_TRUE(form->RouteBar->isVisible());

    // The table button shows the editor; hidden, the editor releases the button.
    form->btnCalcRt->click();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.ckEditWp->isChecked()) << "no route button edits";
    QTest::mouseClick(editor.ckEditWp, Qt::LeftButton);
    EXPECT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteEditing);
    EXPECT_TRUE(form->btnChangeRt->isChecked());
    EXPECT_TRUE(form->ChartClicks->State.EditToolActive);
    QTest::mouseClick(editor.ckEditWp, Qt::LeftButton);
    EXPECT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteSelected) << "Finish ends the edit";
    EXPECT_FALSE(form->btnChangeRt->isChecked());
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    editor.hide();
    EXPECT_FALSE(form->btnCalcRt->isChecked());

    // Shown while the route is being edited, the box is ticked.
    form->btnChangeRt->click();
    ASSERT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteEditing);
    editor.show();
    EXPECT_TRUE(editor.ckEditWp->isChecked());

    // With the editor shown, the route bar's Finish clears the box and takes the grid off the
    // positions onto the speed; its change button ticks the box again.
    ASSERT_TRUE(editor.Grid->FocusCell(objects::kColLon, 1));
    form->btnRtOk->click();
    ASSERT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteSelected);
    EXPECT_FALSE(editor.ckEditWp->isChecked());
    EXPECT_EQ(editor.Grid->Col(), objects::kColSpeed);
    form->btnChangeRt->click();
    EXPECT_TRUE(editor.ckEditWp->isChecked());
    KeepDayAndNight(editor, "route-editor-edit-box");

    // A new route drawn: the table shows its one empty row, not the old route's. The operator
    // presses New once the tool bar has followed the Finish (its once-a-second refresh, which
    // the window's own timer may or may not have run meanwhile).
    form->btnRtOk->click();
    RefreshToolBarStates(*form);
    form->btnDrawRt->click();
    ASSERT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteDrawing);
    EXPECT_EQ(editor.Grid->RowCount(), 2);
    EXPECT_TRUE(editor.Grid->Cells(objects::kColLat, 1).isEmpty());
    EXPECT_EQ(editor.Grid->Row(), 1);
    KeepDayAndNight(editor, "route-editor-new-route");
    editor.hide();
}

TEST_F(RouteEditorStartupTest, EditsInsertsAndDeletesReachTheStoreAndOutlastTheFinish)
{
    StartPlain();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open && form->WpDlg && form->ChartClicks);
    objects::TDbObj& store = objects->store;
    objects::TWpDlg& editor = *form->WpDlg;
    EXPECT_TRUE(editor.StoreConnected()) << "the settings stage connects the store";
    for (const std::string& missing : MissingConnections()) EXPECT_EQ(missing.find("route editor"), std::string::npos) << missing;

    std::vector<ce::GeoPoint> at;
    const int32_t id = StoreSixWaypointRoute(store, at);
    ASSERT_NE(id, 0);
    core::R_typ& route = core::PrimaryRoute;
    route = core::R_typ{};
    route.routeId = id;
    ASSERT_TRUE(ReloadFromStore(*form, route));
    route.state = chartmanager::clicks::kRouteSelected;
    ASSERT_EQ(route.count, 6);

    // The route bar's change button starts the edit; the table button shows the editor.
    form->RouteBtn->click();
    form->btnChangeRt->click();
    ASSERT_EQ(route.state, chartmanager::clicks::kRouteEditing);
    form->btnCalcRt->click();
    ASSERT_TRUE(editor.isVisible());
    ASSERT_TRUE(editor.ckEditWp->isChecked());
    // The stored index lines show in the remarks column, on the row their leg leaves.
    for (int row : {1, 2, 5}) EXPECT_TRUE(editor.Grid->Cells(objects::kColRemarks, row).startsWith("IX ")) << row;
    EXPECT_FALSE(editor.Grid->Cells(objects::kColRemarks, 3).startsWith("IX "));

    // A typed speed, then a waypoint inserted on the second leg and the old fourth deleted.
    editor.GridSetEditText(objects::kColSpeed, 2, "6.5");
    editor.GridKeyPress(QChar('\r'));
    EXPECT_EQ(StoredPoints(store, id).at(1).windSpeed, 65) << "the cell is stored at once";
    auto* userData = dynamic_cast<UserDataOfStore*>(form->UserDataExchange);
    ASSERT_NE(userData, nullptr);
    EXPECT_EQ(userData->window.countdowns.RouteExportCountdown.Runs(), 6) << "its LST copy a minute later";
    ASSERT_TRUE(editor.Grid->FocusCell(objects::kColSpeed, 3));
    QTest::keyClick(editor.Grid, Qt::Key_Insert);
    ASSERT_EQ(route.count, 7);
    routemonitor::RouteMonitorState& monitor = form->RouteMonitoringWork().Monitor().MutableState();
    monitor.ToWaypoint = 5;
    ASSERT_TRUE(editor.Grid->FocusCell(objects::kColSpeed, 5));
    QTest::keyClick(editor.Grid, Qt::Key_Delete);
    ASSERT_EQ(route.count, 6);
    EXPECT_EQ(monitor.ToWaypoint, 4) << "the waypoint ahead follows the deletion before it";

    // The store holds the route as the editor shows it, with the index lines renumbered: the
    // split leg 1 lost its line, leg 4 went to 5 and back to 4 when the leg before it closed.
    const ce::GeoPoint middle = objects::MidPoint(at[1], at[2]);
    const std::vector<ce::GeoPoint> expected{at[0], at[1], middle, at[2], at[4], at[5]};
    const std::vector<objects::PointRecord> points = StoredPoints(store, id);
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(points[i].lat, overlay::StoreLatitude(expected[i]), 1) << i;
        EXPECT_NEAR(points[i].lon, overlay::StoreLongitude(expected[i]), 1) << i;
    }
    EXPECT_EQ(IndexLineLegs(store, id), (std::set<int>{0, 4}));
    EXPECT_TRUE(editor.Grid->Cells(objects::kColRemarks, 5).startsWith("IX "));
    EXPECT_FALSE(editor.Grid->Cells(objects::kColRemarks, 2).startsWith("IX ")) << "the split leg lost its line";

    // Finish reloads the route from the store: the edits are kept; the hidden editor stored the
    // route's time.
    form->RtOkExecute(nullptr);
    EXPECT_EQ(route.state, chartmanager::clicks::kRouteSelected);
    ASSERT_EQ(route.count, 6);
    EXPECT_EQ(route.waypoints[1].legSpeed, 65);
    EXPECT_NEAR(double(route.waypoints[2].lon), double(middle.lon), 2e4) << "within a store unit";
    editor.hide();
    objects::IdRecord header;
    ASSERT_EQ(store.ReadHeader(objects::kKindRoute, id, header), 0);
    EXPECT_GT(header.time, 1000u);
}

TEST_F(RouteEditorStartupTest, ATrackControlSessionLocksTheRouteAndTheLaneBoxReachesThePainter)
{
    StartUp();
    ASSERT_TRUE(form->WpDlg);
    core::PrimaryRoute.routeId = 1;
    if (core::PrimaryRoute.state == 0) core::PrimaryRoute.state = 1;
    objects::TWpDlg& editor = *form->WpDlg;
    editor.show();
    EXPECT_FALSE(editor.Table().locked);
    KeepDayAndNight(editor, "WpDlgStarted");
    if (const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR")) {
        const std::filesystem::path review = std::filesystem::path(dir) / "review";
        std::filesystem::create_directories(review);
        for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
            SetWindowScheme(scheme);
            EXPECT_TRUE(editor.grab().save(QString::fromStdString(
                (review / (scheme == core::kSchemeNight ? "WpDlg-night.png" : "WpDlg-day.png")).string())));
        }
        SetWindowScheme(core::kSchemeDay);
    }

    const bool trackControl = core::IniGlobals.TrackControlEnabled;
    const auto autopilot = core::SettingsBlock.tc_ap_type;
    core::IniGlobals.TrackControlEnabled = true;
    core::SettingsBlock.tc_ap_type = 4;
    sentences::TrackModeCountdown = 10;  // the autopilot reports the session
    editor.UpdateRoute(true);
    EXPECT_TRUE(editor.Table().locked);
    EXPECT_TRUE(editor.windowTitle().endsWith("(locked)")) << editor.windowTitle().toStdString();
    sentences::TrackModeCountdown = 0;
    editor.UpdateRoute(true);
    EXPECT_FALSE(editor.Table().locked) << "the session ended";
    core::IniGlobals.TrackControlEnabled = trackControl;
    core::SettingsBlock.tc_ap_type = autopilot;

    MainWindowForRoutePainting painting(*form);
    EXPECT_TRUE(painting.Choices().showLanes);
    // Greyed lanes and turn corners take the window colours of the scheme shown.
    SetWindowScheme(core::kSchemeNight);
    const overlay::RoutePaintingChoices night = painting.Choices();
    EXPECT_EQ(night.grayText, core::CurrentColours().Sys(core::COLOR_GRAYTEXT));
    EXPECT_EQ(night.buttonFace, core::CurrentColours().Sys(core::COLOR_BTNFACE));
    EXPECT_NE(night.buttonFace, 0x00F0F0F0u) << "no day button face at night";
    SetWindowScheme(core::kSchemeDay);
    QTest::mouseClick(editor.ckShowLanes, Qt::LeftButton);
    EXPECT_FALSE(painting.Choices().showLanes);

    // The turn arc and the lane dragged on route 1 in edit reach the leg painter, which draws
    // them bold.
    ASSERT_NE(form->ChartClicks, nullptr);
    ASSERT_NE(form->btnR1, nullptr);
    {
        const QSignalBlocker quiet(form->btnR1);
        form->btnR1->setChecked(true);
    }
    form->ChartClicks->State.TurnDragWaypoint = 1;
    form->ChartClicks->State.LaneDragLeg = 0;
    const overlay::RoutePaintingChoices dragged = painting.Choices();
    EXPECT_TRUE(dragged.routeButtonDown[0]);
    EXPECT_EQ(dragged.turnUnderCursor, 1);
    EXPECT_EQ(dragged.laneUnderCursor, 0);
    form->ChartClicks->State.TurnDragWaypoint = form->ChartClicks->State.LaneDragLeg = -1;
    editor.hide();
}

// With track control configured, a typed turn radius below its minimum is refused with a
// warning box and the old radius stays; 0 (the route's default radius) is taken without a word.
TEST_F(RouteEditorStartupTest, ATurnRadiusBelowTheTrackControlMinimumIsRefusedWithAWarning)
{
    StartUp();
    ASSERT_TRUE(form->WpDlg);
    core::PrimaryRoute.routeId = 1;
    if (core::PrimaryRoute.state == 0) core::PrimaryRoute.state = 1;
    const bool trackControl = core::IniGlobals.TrackControlEnabled;
    const auto minimum = core::SettingsBlock.tc_radius_min;
    core::IniGlobals.TrackControlEnabled = true;
    core::SettingsBlock.tc_radius_min = 30;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    objects::TWpDlg& editor = *form->WpDlg;
    editor.show();
    core::PrimaryRoute.waypoints[1].turnRadius = 50;
    editor.UpdateRoute(true);

    editor.GridSetEditText(objects::kColRadius, 2, "0.20");
    editor.GridKeyPress(QChar('\r'));
    ASSERT_EQ(boxes.Calls().size(), 1u) << "the officer is told why the radius is not taken";
    EXPECT_EQ(boxes.Calls()[0].caption, "Warning !");
    EXPECT_FALSE(boxes.Calls()[0].text.empty());
    EXPECT_NE(boxes.Calls()[0].flags & vcl::MB_ICONWARNING, 0u);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].turnRadius, 50);
    EXPECT_EQ(editor.Grid->Cells(objects::kColRadius, 2), "0.50 NM");

    editor.GridSetEditText(objects::kColRadius, 2, "0");
    editor.GridKeyPress(QChar('\r'));
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].turnRadius, 0);
    editor.hide();
    core::IniGlobals.TrackControlEnabled = trackControl;
    core::SettingsBlock.tc_radius_min = minimum;
}

// A position typed into the rubber-band row of the route being drawn is stored as the route's
// next point, as a click on the chart would store it.
TEST_F(RouteEditorStartupTest, APositionTypedAfterTheDrawnPointsIsTheRoutesNextPoint)
{
    StartPlain();
    if (!chartBox.Show(*form)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open && form->WpDlg);
    form->RouteBtn->click();
    form->btnDrawRt->click();
    for (QPoint at : {QPoint(400, 300), QPoint(600, 420)}) QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
    core::R_typ& route = core::PrimaryRoute;
    ASSERT_EQ(route.state, chartmanager::clicks::kRouteDrawing);
    ASSERT_EQ(route.count, 2);
    const int32_t id = route.routeId;
    ASSERT_EQ(StoredPoints(objects->store, id).size(), 2u);

    objects::TWpDlg& editor = *form->WpDlg;
    form->btnCalcRt->click();
    ASSERT_TRUE(editor.isVisible());
    ASSERT_EQ(editor.Grid->RowCount(), 4) << "the two points and the rubber-band row";
    // Over the table the chart draws no rubber band to the pointer; over the chart again it does.
    editor.GridMouseMove();  // the grid's pointer move (TWpDlgTest moves the pointer itself)
    EXPECT_EQ(form->ChartClicks->State.MouseLocation, 2);
    const QPoint overChart = form->ChartClicks->State.CursorPoint + QPoint(7, 5);  // a move, not the last point
    QMouseEvent move(QEvent::MouseMove, QPointF(overChart), QPointF(form->MapBox->mapToGlobal(overChart)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->MapBox, &move);
    EXPECT_EQ(form->ChartClicks->State.MouseLocation, 0);
    editor.GridMouseDown(Qt::LeftButton, objects::kColLat, 3);  // the band leaves the cursor
    const core::WP_typ& second = route.waypoints[1];
    const int32_t lat = objects::NearestStoreUnits(second.lat) + 6000;  // 0.6' north of it
    const int32_t lon = objects::NearestStoreUnits(second.lon) + 6000;
    editor.GridSetEditText(objects::kColLat, 3, QString::fromStdString(core::FormatLatLon(lat, false)));
    editor.GridKeyPress(QChar('\r'));
    EXPECT_EQ(route.count, 2) << "no point without a longitude";
    editor.GridSetEditText(objects::kColLon, 3, QString::fromStdString(core::FormatLatLon(lon, true)));
    editor.GridKeyPress(QChar('\r'));
    ASSERT_EQ(route.count, 3);
    EXPECT_EQ(editor.Grid->RowCount(), 5) << "a new rubber-band row";
    const std::vector<objects::PointRecord> points = StoredPoints(objects->store, id);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[2].lat, lat, 6);
    EXPECT_NEAR(points[2].lon, lon, 6);

    form->btnRtOk->click();
    EXPECT_EQ(route.state, chartmanager::clicks::kRouteSelected);
    EXPECT_EQ(route.count, 3) << "Finish reloads the three stored points";
}

// Enter on a waypoint off the chart centres the chart on it and puts the pointer there, unless
// the chart follows own ship.
TEST_F(RouteEditorStartupTest, EnterBringsAWaypointOffTheChartIntoView)
{
    StartPlain();
    if (!chartBox.Show(*form)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open && form->WpDlg);
    // A route north of the chart's centre, beyond what the chart shows at 1:15000.
    ce::GeoPoint centre{};
    ASSERT_GE(form->MapBoxView->GetViewParameters(nullptr, &centre.lon, &centre.lat, nullptr, nullptr), 0);
    std::vector<ce::GeoPoint> at;
    const int32_t id = StoreSixWaypointRoute(objects->store, at, ce::geo::nrm2deg(centre.lon) - 0.02,
                                             ce::geo::nrm2deg(centre.lat) + 0.05, 0.01);
    core::R_typ& route = core::PrimaryRoute;
    route = core::R_typ{};
    route.routeId = id;
    ASSERT_TRUE(ReloadFromStore(*form, route));
    route.state = chartmanager::clicks::kRouteSelected;
    objects::TWpDlg& editor = *form->WpDlg;
    editor.show();
    QPoint pixel;
    ASSERT_FALSE(form->MapBoxView->GeoToScreen(at[3], pixel) && form->MapBox->rect().contains(pixel))
        << "the route lies far from the chart";

    form->AutoBtn->setChecked(true);
    editor.GridSetEditText(objects::kColSpeed, 4, "9.0");
    editor.GridKeyPress(QChar('\r'));
    ASSERT_FALSE(form->MapBoxView->GeoToScreen(at[3], pixel) && form->MapBox->rect().contains(pixel))
        << "the chart follows own ship";

    form->AutoBtn->setChecked(false);
    editor.GridSetEditText(objects::kColSpeed, 4, "9.5");
    editor.GridKeyPress(QChar('\r'));
    ASSERT_TRUE(chartBox.harness->waitForScene());
    ASSERT_TRUE(form->MapBoxView->GeoToScreen(at[3], pixel));
    EXPECT_TRUE(form->MapBox->rect().contains(pixel));
    EXPECT_LE((form->MapBox->mapToGlobal(pixel) - QCursor::pos()).manhattanLength(), 4) << "the pointer is on it";
    editor.hide();
}

}  // namespace
}  // namespace korvan::mainwindow::test
