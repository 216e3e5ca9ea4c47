// The route tool bar on the started main window: a route drawn by clicks on the chart and stored
// by Finish, edited in the waypoint table, kept as a named copy and finished, comes back
// identically when it is picked again, in the same window and in a restarted one; continued
// drawing goes back to the route's end at the scale it was drawn at; the monitored route under
// track control is edited on a copy in route 2; a swap takes the check results along; and the
// bar's opening switches the query tool off and leaves the data tab's delete function.

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <string>

#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/clicks/CheckRange.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/routes/RouteCopyButton.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/ftp/DataCopyOptions.h"
#include "mainwindow/loop/ViewScale.h"
#include "mainwindow/test/NoaaChartBox.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/TestRoutes.h"
#include "objects/StoreRecords.h"
#include "objects/TDbObj.h"
#include "objects/routes/RouteTable.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"
#include "routemonitor/RouteMonitor.h"
#include "sentences/autopilotinput/AutopilotInput.h"

namespace korvan::mainwindow::test {
namespace {

using chartmanager::clicks::kRouteEditing;
using chartmanager::clicks::kRouteNotStored;
using chartmanager::clicks::kRouteSelected;

// The store keeps positions in 1/600000 degree (2^32 units = 360 degrees).
constexpr double kStoreUnits = 4294967296.0 / 360.0 / 600000.0;

class RouteBarStartupTest : public StartedWindowTest {
protected:
    ~RouteBarStartupTest() override
    {
        Stop();
        sentences::AutopilotModeLetter = 0;
    }

    void Start()
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        ForgetRoutes();
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        ASSERT_NE(form->ChartClicks, nullptr);
    }
    void Stop()
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
        chartBox = NoaaChartBox{};
        ForgetRoutes();
    }
    // The program ends and starts again on the same program folder.
    void Restart()
    {
        Stop();
        core::IniGlobals = core::MainIniGlobals{};
        core::WindowsCreated = core::StartupAborted = core::StartupComplete = false;
        core::InitialisationDone = false;
        core::SettingsStatus = -1;
        Start();
    }
    static void ForgetRoutes()
    {
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
    }

    QToolButton* RouteButton(const char* name) const { return form->RouteBar->findChild<QToolButton*>(name); }
    // The pointer moves onto the chart (the chart cursor follows) and clicks there.
    void ClickChart(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), form->MapBox->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &move);
        form->UpdateChartCursor();
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
    }

    // The route bar's pick: the list of stored routes, the route named `name` marked in it and
    // taken by Finish.
    void PickStoredRoute(const std::string& name)
    {
        PressShown(RouteButton("btnPickRt"));
        objects::TDbObjWindow* list = form->MarinerObjectStore()->objectList.get();
        ASSERT_TRUE(list != nullptr && list->isVisible()) << "the pick opens the list of routes";
        QTreeWidgetItem* entry = nullptr;
        for (int i = 0; i < list->lbListObj->topLevelItemCount(); ++i)
            if (list->lbListObj->topLevelItem(i)->text(0).toStdString().find(name) != std::string::npos)
                entry = list->lbListObj->topLevelItem(i);
        ASSERT_NE(entry, nullptr) << name << " is listed";
        entry->setSelected(true);
        PressShown(form->btnRtOk);
        EXPECT_FALSE(list->isVisible()) << "Finish takes the marked route and ends the pick";
        EXPECT_TRUE(form->RouteBar->isVisible()) << "the bar stays for the next press";
    }

    // The route bar and the chart beside it, by day and at night, in the review folder.
    void SaveReviewOfBar(const char* name)
    {
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(review);
        const QRect area = form->RouteBar->geometry().adjusted(0, 0, 500, 0);
        for (auto [scheme, suffix] : {std::pair{core::kSchemeDay, "-day.png"}, {core::kSchemeNight, "-night.png"}}) {
            SetWindowScheme(scheme);
            const std::string file = (review / (std::string(name) + suffix)).string();
            EXPECT_TRUE(form->grab(area).save(QString::fromStdString(file)));
        }
        SetWindowScheme(core::kSchemeDay);
    }

    std::unique_ptr<TForm1> form;
    NoaaChartBox chartBox;
};

// Positions as stored, leg kinds, turn radii and the name. A route chosen in the list has its
// great-circle legs of more than 300 NM cut: the points put on them (leg kind 2) lie between
// the stored waypoints, `cutPoints` of them.
void ExpectSameRoute(const core::R_typ& got, const core::R_typ& want, int cutPoints)
{
    EXPECT_STREQ(got.name, want.name);
    std::vector<const core::WP_typ*> kept;
    for (int i = 0; i < got.count; ++i)
        if (got.waypoints[i].legGeometry != 2) kept.push_back(&got.waypoints[i]);
    EXPECT_EQ(got.count - int(kept.size()), cutPoints);
    ASSERT_EQ(int(kept.size()), want.count);
    for (int i = 0; i < want.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept[i]->lon, want.waypoints[i].lon);
        EXPECT_EQ(kept[i]->lat, want.waypoints[i].lat);
        EXPECT_EQ(kept[i]->legGeometry, want.waypoints[i].legGeometry);
        EXPECT_EQ(kept[i]->turnRadius, want.waypoints[i].turnRadius);
    }
}

TEST_F(RouteBarStartupTest, ARouteDrawnWithTheBarIsStoredAndReloadsAsStoredAlsoAfterARestart)
{
    Start();
    // At 1:20,000,000 the legs are long enough to be sailed on great circles.
    constexpr uint32_t kScale = 20000000;
    if (!chartBox.Show(*form, kScale)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    PressShown(form->RouteBtn);
    PressShown(form->btnDrawRt);
    const QPoint clicks[] = {{300, 300}, {520, 430}, {760, 350}, {900, 560}};
    for (QPoint at : clicks) ClickChart(at);
    const core::R_typ drawn = core::PrimaryRoute;
    ASSERT_EQ(drawn.count, 4);
    EXPECT_EQ(drawn.drawnScaleStep, loop::ScaleIndexOf(kScale));
    PressShown(form->btnRtOk);
    ASSERT_EQ(core::PrimaryRoute.state, kRouteSelected);
    const int32_t drawnId = core::PrimaryRoute.routeId;
    ASSERT_TRUE(drawnId != 0 && drawnId != kRouteNotStored) << "the route is in the store";
    ASSERT_EQ(core::PrimaryRoute.count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(core::PrimaryRoute.waypoints[i].lon, drawn.waypoints[i].lon, kStoreUnits) << i;
        EXPECT_NEAR(core::PrimaryRoute.waypoints[i].lat, drawn.waypoints[i].lat, kStoreUnits) << i;
    }

    // Edited in the waypoint table: the first leg on a great circle, a turn radius of 0.50 NM
    // at the second waypoint; then kept as a copy, which is named in the information window
    // the copy opens, and finished.
    PressShown(form->btnChangeRt);
    ASSERT_EQ(core::PrimaryRoute.state, kRouteEditing);
    win::IniFile snapshot(home().path() / "Data" / "RouteSnapshot.id");
    EXPECT_EQ(snapshot.ReadString("RouteSnapshot", "route_operation", ""), "edit") << "the edit can be undone";
    PressShown(form->btnCalcRt);
    objects::TWpDlg& table = *form->WpDlg;
    ASSERT_TRUE(table.isVisible());
    table.GridMouseDown(Qt::LeftButton, objects::kColSymbol, 1);
    table.GridMouseUp(Qt::LeftButton, objects::kColSymbol, 1);
    table.GridSetEditText(objects::kColRadius, 2, "0.50");
    table.GridKeyPress(QChar('\r'));
    ASSERT_EQ(core::PrimaryRoute.waypoints[0].legGeometry, 1) << "great circle";
    ASSERT_EQ(core::PrimaryRoute.waypoints[1].turnRadius, 50);
    // Both edits are in the store already, each on its own waypoint.
    core::R_typ edited{};
    edited.routeId = drawnId;
    ASSERT_TRUE(ReloadFromStore(*form, edited));
    EXPECT_EQ(edited.waypoints[0].legGeometry, 1) << "the clicked leg";
    EXPECT_EQ(edited.waypoints[1].legGeometry, 0);
    EXPECT_EQ(edited.waypoints[1].turnRadius, 50);
    table.hide();
    recorder.Clear();
    recorder.Answer(vcl::IDOK);
    PressShown(RouteButton("btnCopyRt"));
    const int32_t id = core::PrimaryRoute.routeId;
    ASSERT_NE(id, drawnId) << "the copy is a new route";
    auto* info = form->findChild<objects::TQueryDlg*>("QueryDlg");
    ASSERT_TRUE(info != nullptr && info->isVisible()) << "the copy is shown for naming";
    info->Text->clear();
    QTest::keyClicks(info->Text, "Harbour run");
    info->OKBtn->click();
    core::PcClockTime += 3600;
    PressShown(form->btnRtOk);
    ASSERT_EQ(core::PrimaryRoute.state, kRouteSelected);
    // The finished edit stamps the stored header: the time, the waypoints, a length to measure.
    objects::IdRecord header;
    ASSERT_EQ(form->MarinerObjectStore()->store.ReadHeader(objects::kKindRoute, id, header), rec::kNoError);
    EXPECT_EQ(header.time, uint32_t(core::PcClockTime));
    EXPECT_EQ(header.count, 4);
    EXPECT_EQ(header.length, 0);
    const core::R_typ stored = core::PrimaryRoute;
    EXPECT_EQ(stored.routeId, id);
    EXPECT_STREQ(stored.name, "Harbour run");
    EXPECT_EQ(stored.waypoints[0].legGeometry, 1) << "great circle";
    EXPECT_EQ(stored.waypoints[1].turnRadius, 50);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(stored.waypoints[i].lon, drawn.waypoints[i].lon, 2 * kStoreUnits) << i << ": stored twice";
        EXPECT_NEAR(stored.waypoints[i].lat, drawn.waypoints[i].lat, 2 * kStoreUnits) << i;
    }

    PickStoredRoute("Harbour run");
    EXPECT_EQ(core::PrimaryRoute.routeId, id);
    ExpectSameRoute(core::PrimaryRoute, stored, 2);  // the first leg, some 770 NM, in three

    Restart();
    if (!chartBox.Show(*form, kScale)) GTEST_SKIP() << "the NOAA chart went away";
    ASSERT_EQ(core::PrimaryRoute.count, 0);
    PressShown(form->RouteBtn);
    PickStoredRoute("Harbour run");
    EXPECT_EQ(core::PrimaryRoute.routeId, id);
    ExpectSameRoute(core::PrimaryRoute, stored, 2);  // the first leg, some 770 NM, in three
}

// The waypoint table open while a route is drawn shows each waypoint as it is placed, with
// its position, and the row of the next one as the current row.
TEST_F(RouteBarStartupTest, TheWaypointTableFollowsARouteBeingDrawn)
{
    Start();
    if (!chartBox.Show(*form, 200000)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    PressShown(form->RouteBtn);
    PressShown(form->btnDrawRt);
    PressShown(form->btnCalcRt);
    objects::TWpDlg& table = *form->WpDlg;
    ASSERT_TRUE(table.isVisible());
    const QPoint clicks[] = {{300, 300}, {520, 430}, {760, 350}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ClickChart(clicks[n - 1]);
        ASSERT_EQ(core::PrimaryRoute.count, n);
        EXPECT_GE(table.Grid->RowCount(), n + 2) << "the placed waypoints and the next one";
        EXPECT_EQ(table.Grid->Row(), n + 1) << "the next waypoint's row";
        for (int row = 1; row <= n; ++row) {
            EXPECT_FALSE(table.Grid->Cells(objects::kColLat, row).trimmed().isEmpty()) << "row " << row;
            EXPECT_FALSE(table.Grid->Cells(objects::kColLon, row).trimmed().isEmpty()) << "row " << row;
        }
    }
    PressShown(form->btnRtOk);
    EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected);
}

TEST_F(RouteBarStartupTest, ContinuedDrawingStartsAtTheRouteEndAtItsScaleStepWithTheCheckStretchCleared)
{
    Start();
    if (!chartBox.Show(*form)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    PressShown(form->RouteBtn);
    PressShown(form->btnDrawRt);
    for (QPoint at : {QPoint(400, 300), QPoint(600, 420), QPoint(820, 360)}) ClickChart(at);
    PressShown(form->btnRtOk);
    const int32_t drawnStep = core::PrimaryRoute.drawnScaleStep;
    ASSERT_EQ(drawnStep, loop::ScaleIndexOf(15000));

    // The operator zoomed out and picked a stretch on the check panel meanwhile.
    form->Scales.ScaleStep = drawnStep + 3;
    form->ChkWp->FromPoint = 0;
    form->ChkWp->ToPoint = 2;
    form->pnChkWp->show();
    PressShown(form->btnDrawPlusRt);
    EXPECT_EQ(core::PrimaryRoute.state, chartmanager::clicks::kRouteDrawing);
    EXPECT_EQ(form->Scales.ScaleStep, drawnStep) << "the scale the route was drawn at";
    const core::WP_typ& end = core::PrimaryRoute.waypoints[2];
    EXPECT_EQ(form->LastWaypointPosition, (ce::GeoPoint{end.lon, end.lat}));
    ASSERT_TRUE(chartBox.harness->waitForScene());
    QPoint centre;
    ASSERT_TRUE(form->MapBoxView->GeoToScreen(form->LastWaypointPosition, centre));
    EXPECT_NEAR(centre.x(), form->MapBox->width() / 2, 2) << "the chart is centred on the route's end";
    EXPECT_NEAR(centre.y(), form->MapBox->height() / 2, 2);
    EXPECT_FALSE(form->pnChkWp->isVisible());
    EXPECT_EQ(form->ChkWp->FromPoint, chartmanager::clicks::kCheckEndNone);
    EXPECT_EQ(form->ChkWp->ToPoint, chartmanager::clicks::kCheckEndNone);
    win::IniFile snapshot(home().path() / "Data" / "RouteSnapshot.id");
    EXPECT_EQ(snapshot.ReadString("RouteSnapshot", "route_operation", ""), "continue draw");
    ClickChart({700, 700});
    ASSERT_EQ(core::PrimaryRoute.count, 4);
    form->PaintOverlay(false);
    SaveReviewOfBar("route-bar-drawing");
    objects::TDbObj& store = form->MarinerObjectStore()->store;
    objects::IdRecord threePoints;
    ASSERT_EQ(store.ReadHeader(objects::kKindRoute, core::PrimaryRoute.routeId, threePoints), rec::kNoError);
    core::PcClockTime = threePoints.time + 3600;
    PressShown(form->btnRtOk);
    EXPECT_EQ(core::PrimaryRoute.count, 4);

    // The stored header carries the time of the finish; its count and length are measured again
    // by the chart's paint once the route is no longer loaded.
    const int32_t id = core::PrimaryRoute.routeId;
    objects::IdRecord fourPoints;
    ASSERT_EQ(store.ReadHeader(objects::kKindRoute, id, fourPoints), rec::kNoError);
    EXPECT_EQ(fourPoints.time, uint32_t(core::PcClockTime));
    EXPECT_EQ(fourPoints.length, 0);
    ForgetRoutes();
    form->RepaintChart();
    ASSERT_EQ(store.ReadHeader(objects::kKindRoute, id, fourPoints), rec::kNoError);
    EXPECT_EQ(fourPoints.count, 4);
    EXPECT_GT(fourPoints.length, 0);
}

TEST_F(RouteBarStartupTest, TheMonitoredRouteUnderTrackControlIsEditedOnACopyThatFinishPutsBack)
{
    Start();
    ASSERT_NE(core::SettingsBlock.tc_ap_type, 3) << "track control is available";
    routemonitor::RouteMonitorState& monitor = form->RouteMonitoringWork().Monitor().MutableState();
    PressShown(form->RouteBtn);
    constexpr int32_t kMoved = 30000;
    const int32_t before = NamedRoute("Fairway", kRouteNotStored, 4).waypoints[1].lat;
    const auto editCopy = [&] {
        core::PrimaryRoute = NamedRoute("Fairway", kRouteNotStored, 4);
        monitor.RouteMonitoringOn = true;
        sentences::AutopilotModeLetter = 'T';
        form->btnApTrack->setEnabled(true);
        PressShown(form->btnChangeRt);
        EXPECT_TRUE(form->EditOfMonitoredRoute);
        EXPECT_EQ(core::ActiveRoute, &core::SecondaryRoute) << "the copy in route 2 is edited";
        EXPECT_TRUE(form->btnR2->isChecked());
        EXPECT_EQ(core::SecondaryRoute.state, kRouteEditing);
        EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected) << "the autopilot keeps its route";
        EXPECT_FALSE(form->btnApTrack->isEnabled());
        core::SecondaryRoute.waypoints[1].lat += kMoved;  // a waypoint moved
    };

    editCopy();
    PressShown(form->btnRtOk);
    EXPECT_FALSE(form->EditOfMonitoredRoute);
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].lat, before + kMoved) << "the edit is route 1 now";
    EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected);
    EXPECT_EQ(core::SecondaryRoute.routeId, 0);
    EXPECT_EQ(core::SecondaryRoute.count, 0);
    EXPECT_TRUE(monitor.RouteMonitoringOn);

    // A turn left without room and without a stop cannot be followed: the copy stays in route 2.
    editCopy();
    core::SecondaryRoute.waypoints[2].noTurnArc = 1;
    PressShown(form->btnRtOk);
    EXPECT_FALSE(form->EditOfMonitoredRoute);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].lat, before) << "route 1 as the autopilot has it";
    EXPECT_EQ(core::ActiveRoute, &core::SecondaryRoute);
    EXPECT_EQ(core::SecondaryRoute.waypoints[1].lat, before + kMoved);

    // Without track mode the route itself is edited.
    monitor.RouteMonitoringOn = false;
    core::ActiveRoute = &core::PrimaryRoute;
    core::SecondaryRoute = core::R_typ{};
    sentences::AutopilotModeLetter = 'C';
    PressShown(form->btnChangeRt);
    EXPECT_FALSE(form->EditOfMonitoredRoute);
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);
    EXPECT_EQ(core::PrimaryRoute.state, kRouteEditing);
    PressShown(form->btnRtOk);
}

// The swap, delete and copy questions are the language file's, like the bar's other texts.
TEST_F(RouteBarStartupTest, TheBarsQuestionsSpeakTheLanguageInUse)
{
    Start();
    const std::filesystem::path file = home().path() / "deutsch.lng";
    win::IniFile language(file);
    language.WriteString("AuxText", "9", "Route loeschen?");
    language.WriteString("AuxText", "13", "Route kopieren?");
    language.WriteString("AuxText", "17", "Routenueberwachung beenden?");
    form->ApplyLanguageTexts(file);
    core::PrimaryRoute = NamedRoute("Harbour", kRouteNotStored, 3);
    core::SecondaryRoute = NamedRoute("Anchorage", kRouteNotStored, 2);
    PressShown(form->RouteBtn);

    form->RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = true;
    recorder.Clear();
    recorder.Answer(vcl::IDNO);
    form->RtSwapExecute(form->btnRx);
    form->RouteMonitoringWork().Monitor().MutableState().RouteMonitoringOn = false;
    recorder.Answer(vcl::IDNO);
    PressShown(form->btnDelRt);
    auto* copy = form->findChild<RouteCopyButton*>("RouteCopyButton");
    ASSERT_NE(copy, nullptr);
    recorder.Answer(vcl::IDCANCEL);
    copy->RtCopyExecute(copy->btnCopyRt);
    form::FillLanguageTexts(nullptr);

    ASSERT_EQ(recorder.Calls().size(), 3u);
    EXPECT_EQ(recorder.Calls()[0].text, "Routenueberwachung beenden?");
    EXPECT_EQ(recorder.Calls()[0].caption, "???");
    EXPECT_EQ(recorder.Calls()[1].text, "Route loeschen?");
    EXPECT_EQ(recorder.Calls()[1].caption, "Harbour");
    EXPECT_EQ(recorder.Calls()[2].text, "Route kopieren?");
    for (const auto& call : recorder.Calls())
        EXPECT_EQ(call.flags & (vcl::MB_TASKMODAL | vcl::MB_TOPMOST), vcl::MB_TASKMODAL | vcl::MB_TOPMOST)
            << call.text << ": a confirmation stays on top";
    EXPECT_STREQ(core::PrimaryRoute.name, "Harbour") << "both No: nothing swapped or deleted";
    EXPECT_EQ(core::PrimaryRoute.count, 3);
}

TEST_F(RouteBarStartupTest, ASwapTakesTheCheckResultsAlongAndHidesTheirWindow)
{
    Start();
    ASSERT_NE(form->AlarmDlg, nullptr);
    core::PrimaryRoute = NamedRoute("Harbour", kRouteNotStored, 3);
    core::SecondaryRoute = NamedRoute("Anchorage", kRouteNotStored, 2);
    form->AlarmDlg->route1Dangers.resize(3);
    form->AlarmDlg->route2Dangers.resize(1);
    PressShown(form->RouteBtn);
    form->AlarmDlg->mode = 1;
    form->AlarmDlg->show();
    PressShown(form->btnRx);
    EXPECT_STREQ(core::PrimaryRoute.name, "Anchorage");
    EXPECT_EQ(form->AlarmDlg->route1Dangers.size(), 1u);
    EXPECT_EQ(form->AlarmDlg->route2Dangers.size(), 3u);
    EXPECT_FALSE(form->AlarmDlg->isVisible());

    // Shown, the window keeps an idle route bar open.
    form->AlarmDlg->show();
    for (int s = 0; s < 100; ++s) form->CountDownRouteBar();
    EXPECT_TRUE(form->RouteBar->isVisible());
    form->AlarmDlg->hide();
}

// After a swap the new primary route is the one kept as the primary route's LST copy for the
// partner station, and the route swapped out stays loaded as the second route.
TEST_F(RouteBarStartupTest, ASwapWritesTheNewPrimaryRoutesCopyAndKeepsTheOtherLoaded)
{
    Start();
    core::PrimaryRoute = NamedRoute("Harbour", kRouteNotStored, 3);
    core::PrimaryRoute.state = 0;
    core::SecondaryRoute = NamedRoute("Anchorage", kRouteNotStored, 2);
    const std::filesystem::path copy = win::ProgramFolder() / "Data" / "PrimaryRoute.lst";
    std::filesystem::remove(copy);
    PressShown(form->RouteBtn);
    PressShown(form->btnRx);
    ASSERT_STREQ(core::PrimaryRoute.name, "Anchorage");
    std::ifstream in(copy, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << copy;
    std::string header;
    std::getline(in, header);
    EXPECT_NE(header.find("Anchorage"), std::string::npos) << header;
    EXPECT_EQ(core::SecondaryRoute.state, 1) << "Harbour, loaded again as the second route";
}

// The check-results button opens the results window and stays down while it is shown; the
// window put away by any other hand (its close box, the alert list) releases the button too.
TEST_F(RouteBarStartupTest, TheCheckResultsButtonIsReleasedWhenTheirWindowIsPutAway)
{
    Start();
    ASSERT_NE(form->AlarmDlg, nullptr);
    core::PrimaryRoute = NamedRoute("Harbour", kRouteNotStored, 3);
    core::ActiveRoute = &core::PrimaryRoute;
    form->AlarmDlg->route1Dangers.resize(2);
    PressShown(form->RouteBtn);
    QToolButton* results = RouteButton("btnRtDng");
    PressShown(results);
    ASSERT_TRUE(form->AlarmDlg->isVisible());
    EXPECT_TRUE(results->isChecked());

    form->AlarmDlg->hide();
    EXPECT_FALSE(results->isChecked());
    EXPECT_FALSE(form->AlarmDlg->isVisible());
}

TEST_F(RouteBarStartupTest, OpeningTheBarEndsTheQueryToolTheListAndTheDataDeleteFunction)
{
    Start();
    form->QueryBtn->click();
    ASSERT_TRUE(form->QueryBtn->isChecked() && form->QueryBtn2->isChecked());
    for (int entry = 0; entry < int(form->rgDataData->Items().size()) && form->DataTransferFunction() != kDataDelete; ++entry)
        form->rgDataData->SetItemIndex(entry);
    ASSERT_EQ(form->DataTransferFunction(), kDataDelete);
    objects::TDbObjWindow* list = form->MarinerObjectStore()->objectList.get();
    list->show();

    PressShown(form->RouteBtn);
    ASSERT_TRUE(form->RouteBar->isVisible());
    EXPECT_FALSE(form->QueryBtn->isChecked());
    EXPECT_FALSE(form->QueryBtn2->isChecked());
    EXPECT_EQ(form->DataTransferFunction(), kDataFromFile) << "back to copying in from a file";
    EXPECT_FALSE(list->isVisible());
}


// Delete without a stored route opens the list to pick the route to delete; pressed again while
// the list is open, it confirms the list: the pick ends and the list goes.
TEST_F(RouteBarStartupTest, ASecondDeleteWithTheListOpenConfirmsIt)
{
    Start();
    PressShown(form->RouteBtn);
    ASSERT_TRUE(form->RouteBar->isVisible());
    objects::TDbObjWindow* list = form->MarinerObjectStore()->objectList.get();
    ASSERT_NE(list, nullptr);
    auto& tools = form->ChartClicks->State;

    PressShown(form->btnDelRt);
    EXPECT_TRUE(list->isVisible()) << "the route to delete is picked in the list";
    EXPECT_EQ(tools.ObjectDeleteMode, 2);

    PressShown(form->btnDelRt);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(tools.ObjectDeleteMode, 0);
    EXPECT_FALSE(tools.EditToolActive);
    EXPECT_FALSE(form->btnDelRt->isChecked());
    EXPECT_TRUE(form->RouteBar->isVisible()) << "the bar stays";
}

// A route kept only in memory (a generated one, say) is taken up again when its edit is
// finished, and that is all: the route generation window it may have come from stays open.
TEST_F(RouteBarStartupTest, FinishingAnEditOfARouteNotStoredLeavesTheRouteGenerationWindowOpen)
{
    Start();
    core::PrimaryRoute = NamedRoute("Generated", kRouteNotStored, 3);
    core::ActiveRoute = &core::PrimaryRoute;
    PressShown(form->RouteBtn);
    auto* generation = ProgramWindow<routeexchange::TCRoutesDlg>();
    ASSERT_NE(generation, nullptr);
    generation->show();
    PressShown(form->btnChangeRt);
    ASSERT_EQ(core::PrimaryRoute.state, kRouteEditing);

    PressShown(form->btnRtOk);
    EXPECT_EQ(core::PrimaryRoute.state, kRouteSelected);
    EXPECT_EQ(core::PrimaryRoute.routeId, kRouteNotStored);
    EXPECT_EQ(core::PrimaryRoute.count, 3) << "the route in memory keeps its waypoints";
    EXPECT_FALSE(form->btnChangeRt->isChecked());
    EXPECT_TRUE(generation->isVisible()) << "only the finish of a stored route closes the generation window";
    generation->hide();
}
}  // namespace
}  // namespace korvan::mainwindow::test
