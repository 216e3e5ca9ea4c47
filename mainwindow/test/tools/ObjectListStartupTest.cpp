// The object list and route library window through the program's start-up: made with the
// object store, opened by the route tools with the store and library tabs, an RTZ route
// imported into the store, listed and picked into the route editor; and the store's danger
// objects seen by the AIS vessel watch.

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "chartmanager/Mapconfig.h"
#include "chartmanager/DatePeriods.h"
#include "chartmanager/clicks/ChartClickState.h"
#include "core/helpers/Formatting.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/RouteRecord.h"
#include "core/state/WaypointMarkers.h"
#include "mainwindow/links/objects/ForMarinerDanger.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/test/BayApproachRoute.h"
#include "objects/windows/TWpDlg.h"
#include "overlay/routes/RouteCheckStarter.h"
#include "outside/chartengine/geo/Units.h"
#include "chartview/MapView.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/vcl/FileDialogs.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/routes/RoutePrintout.h"
#include "routefiles/RtzManager.h"
#include "sentences/input/InputReading.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow::test {
namespace {

// The same route text serves twice: as the library's file and as the file to import. The tests
// lean on its content, three waypoints under the name "Bay approach", so a change to it changes
// the expected counts, names and positions below.
const char* const kRoute = objects::test::kBayApproachRtz;

// Nothing is started in the constructor: a test calls StartUp or OpenRouteList itself, so that it
// can fail on a missing store or list in its own words.
class ObjectListStartupTest : public StartedWindowTest {
protected:
    ~ObjectListStartupTest() override
    {
        // The window goes first, while the base fixture it was started with still stands. The
        // route is cleared after it, because PrimaryRoute is a global that outlives the window and
        // would otherwise carry this test's route into the next one.
        form.reset();
        core::PrimaryRoute = core::R_typ{};
    }
    // The settings block, the ini file and the route files are all written before the window is
    // made, because start-up works from them; written later they would not shape the tabs and
    // lists that the tests look at.
    void StartUp()
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        home().write("Routes/library.rtz", kRoute);
        // Enabling the library here is what gives the list its second tab. The folder is passed
        // with a closing slash.
        WriteMainIni("[RouteLib]\nroute_lib_enabled=1\nroute_lib_route_folder=" +
                                         (home().path() / "Routes").string() + "/\n");
        // This copy lies outside the library folder, so it is in neither list until a test imports
        // it.
        home().write("Import/bay.rtz", kRoute);
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
    }
    // Started, with the route list shown on an empty route 1; null without the list.
    objects::TDbObjWindow* OpenRouteList()
    {
        StartUp();
        MarinerObjects* mariners = form->MarinerObjectStore();
        if (mariners == nullptr || !mariners->objectList) return nullptr;
        // The route in hand is emptied before the list is shown, so that a route found there
        // afterwards must come from an import or a pick.
        core::PrimaryRoute = core::R_typ{};
        mariners->ShowObjectList(objects::kListRoutes);
        // The pointer is borrowed: the store object of the window keeps ownership, so it is good
        // until the fixture drops the form.
        return mariners->objectList.get();
    }
    // Null until StartUp has run.
    std::unique_ptr<TForm1> form;
};

// The steps build on each other: the import fills the store, the store's list then has one row to
// pick, and the library tab is looked at last. Moving a step breaks the row counts of those after
// it.
TEST_F(ObjectListStartupTest, RouteImportedListedAndPicked)
{
    StartUp();
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->objectList) << "the settings stage makes the object list with the store";
    objects::TDbObjWindow& list = *mariners->objectList;
    EXPECT_FALSE(list.isVisible());
    core::PrimaryRoute = core::R_typ{};

    mariners->ShowObjectList(objects::kListRoutes);
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle(), "Select by name/id");
    ASSERT_EQ(list.TabControlMain->count(), 2) << "the route library is enabled";
    EXPECT_EQ(list.TabControlMain->tabText(1), "Route Library");
    EXPECT_EQ(list.lbListObj->topLevelItemCount(), 0) << "the store holds no route yet";

    vcl::RecordingFileDialogs dialogs;
    // From here to the end of the test the file dialogs are answered by the recording object, so
    // no real dialog opens and waits for a user.
    vcl::ScopedService<vcl::FileDialogs> use(dialogs);
    // The answer has to be ready before the click, because the import asks for its file while the
    // click is being handled.
    dialogs.Answer((home().path() / "Import/bay.rtz").string());
    ASSERT_TRUE(list.btnImport->isEnabled());
    list.btnImport->click();
    // The click returns when the import is done, so the id can be read at once. It is kept to show
    // later that the pick brings back this same stored route.
    const int32_t id = core::PrimaryRoute.routeId;
    ASSERT_NE(id, 0);
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_FALSE(list.isVisible());
    // The expected point is worked out from the layout: 50 pixels right of the OK button's left
    // edge, and 35 below the top of the Select button, whose own y counts from the panel and so
    // needs the panel's y added. mapToGlobal still works on the hidden window.
    EXPECT_EQ(QCursor::pos(), list.mapToGlobal(QPoint(list.btnOK->x() + 50, list.PanelMain->y() + list.btnSelect->y() + 35)))
        << "the pointer where a Select leaves it";

    // Picked again from the store's list into an empty route.
    core::PrimaryRoute = core::R_typ{};
    mariners->ShowObjectList(objects::kListRoutes);
    ASSERT_EQ(list.lbListObj->topLevelItemCount(), 1);
    EXPECT_EQ(list.lbListObj->topLevelItem(0)->text(0), "Bay approach");
    // Select works on the current row, so a row has to be made current before the button is
    // clicked.
    list.lbListObj->setCurrentItem(list.lbListObj->topLevelItem(0));
    ReviewDayAndNight(list, "DbObjStarted");
    // A key in the list is operator activity; while the monitor shows a camera it only asks for
    // the chart picture back.
    sentences::OperatorActivityCounter = -1;
    // This flag alone stands for a camera picture on the monitor, and decides below where the
    // Enter key goes.
    form->MonitorVideo.videoShown = true;
    QTest::keyClick(list.lbListObj, Qt::Key_Return);
    // The counter was put to -1, a value the key handling does not leave behind, so 0 shows that
    // the key was noticed although the list did not act on it.
    EXPECT_EQ(sentences::OperatorActivityCounter, 0);
    EXPECT_TRUE(list.isVisible()) << "Enter went to the monitor, not to OK";
    // With the flag off again the list takes its input as usual. The row is still current, as
    // Enter picked nothing, so Select can follow directly.
    form->MonitorVideo.videoShown = false;
    list.btnSelect->click();
    EXPECT_EQ(core::PrimaryRoute.routeId, id);
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    ASSERT_TRUE(form->WpDlg);
    // The route tools mark the chosen route as selected (state 1).
    if (core::PrimaryRoute.state == 0) core::PrimaryRoute.state = 1;
    form->WpDlg->show();
    // Three waypoints give four rows, one more than the route's count.
    EXPECT_EQ(form->WpDlg->Grid->RowCount(), 4) << "the route editor shows the picked route";
    form->WpDlg->hide();

    // The library tab lists the library's route.
    list.TabControlMain->setCurrentIndex(1);
    // Changing the tab fills the same list widget from the library, so listIsLibrary is what tells
    // which source the rows come from.
    EXPECT_TRUE(list.listIsLibrary);
    ASSERT_EQ(list.lbListObj->topLevelItemCount(), 1);
    // The buttons change with the tab: Export turns into the library's options, and Import, which
    // writes to the store, is off.
    EXPECT_EQ(list.btnExport->text(), "Options");
    EXPECT_FALSE(list.btnImport->isEnabled());
    ReviewDayAndNight(list, "DbObjLibraryTab");
    list.hide();
}

// A sort or search choice after a pick only sorts the list again: the picked route stays in
// the editor and the route password typed for it still unlocks it (running the route pick
// again would forget the password and, on a monitored route 1, ask to stop monitoring).
TEST_F(ObjectListStartupTest, ASortChoiceAfterAPickKeepsTheRouteAndItsTypedPassword)
{
    objects::TDbObjWindow* shown = OpenRouteList();
    ASSERT_NE(shown, nullptr);
    objects::TDbObjWindow& list = *shown;
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> use(dialogs);
    dialogs.Answer((home().path() / "Import/bay.rtz").string());
    list.btnImport->click();
    const int32_t id = core::PrimaryRoute.routeId;
    ASSERT_NE(id, 0);

    MarinerObjects* mariners = form->MarinerObjectStore();
    // Emptied again after the import, so that the id checked below can come only from the pick.
    core::PrimaryRoute = core::R_typ{};
    mariners->ShowObjectList(objects::kListRoutes);
    ASSERT_EQ(list.lbListObj->topLevelItemCount(), 1);
    list.lbListObj->setCurrentItem(list.lbListObj->topLevelItem(0));
    list.btnSelect->click();
    ASSERT_EQ(core::PrimaryRoute.routeId, id);
    // Unlike an import, a Select leaves the list open, which is what makes a sort choice after the
    // pick possible.
    ASSERT_TRUE(list.isVisible());
    QueryWindow* query = mariners->window.queryWindow;
    ASSERT_NE(query, nullptr);
    // The password is set after the pick, since the pick itself forgets a typed one; set earlier
    // it would be gone before the sort choices start.
    query->window.SetEnteredRoutePassword("pw");

    // Neighbouring values differ, so each round after the first is a real change of the sort
    // choice.
    for (int sort : {4, 1, 0}) {
        list.cmbSort->setCurrentIndex(sort);
        // setCurrentIndex called from code does not emit Qt's activated signal as a user's choice
        // does, so the handler is called directly.
        list.cmbSortSelect();
        EXPECT_EQ(list.lbListObj->topLevelItemCount(), 1) << sort;
        EXPECT_EQ(core::PrimaryRoute.routeId, id) << sort << ": the picked route stays in the editor";
        EXPECT_EQ(query->window.EnteredRoutePassword(), "pw") << sort;
    }
    list.hide();
}

// Route 2 chosen while the list shows: the library tab goes, as the library works on route 1
// only, also while no library route is loaded.
TEST_F(ObjectListStartupTest, ChoosingRoute2TakesTheLibraryTabAwayFromTheShownList)
{
    objects::TDbObjWindow* shown = OpenRouteList();
    ASSERT_TRUE(shown);
    objects::TDbObjWindow& list = *shown;
    // Marks the library as having no route loaded, so the tab's removal cannot depend on a loaded
    // one.
    form->RouteMonitoringWork().Library().Current.Loaded = false;
    ASSERT_EQ(list.TabControlMain->count(), 2);
    list.TabControlMain->setCurrentIndex(1);
    ASSERT_TRUE(list.listIsLibrary);

    form->Rt2Execute(nullptr);
    // The tab control has either both tabs or none: without the library the store's tab goes too,
    // and the list falls back to the store's objects.
    EXPECT_EQ(list.TabControlMain->count(), 0) << "route 2 has no library tab";
    EXPECT_FALSE(list.listIsLibrary);
    form->Rt1Execute(nullptr);
    EXPECT_EQ(list.TabControlMain->count(), 2) << "back on route 1 the library tab is offered again";
    list.hide();
}

// A route taken from the library tab is checked at once, as the library's route options do.
TEST_F(ObjectListStartupTest, ALibraryRouteTakenWithSelectIsCheckedAtOnce)
{
    objects::TDbObjWindow* shown = OpenRouteList();
    ASSERT_TRUE(shown);
    objects::TDbObjWindow& list = *shown;
    list.TabControlMain->setCurrentIndex(1);
    ASSERT_EQ(list.lbListObj->topLevelItemCount(), 1);
    overlay::RouteCheckStarter& checks = form->RouteChecks();
    // Runs down a check that start-up may have left waiting. The loop makes at most kCheckSeconds
    // + 1 steps, so it ends even if the countdown never reaches 0, and the assertion after it then
    // reports that.
    for (int second = 0; second <= overlay::RouteCheckStarter::kCheckSeconds && checks.Countdown(false) != 0; ++second)
        checks.OnceASecond();
    // With the countdown at 0 here, a value above 0 after the pick can come only from the pick.
    ASSERT_EQ(checks.Countdown(false), 0);
    // Both markers are given real values first, so that the checks below show the pick clearing
    // them and not merely finding them unset.
    core::WaypointMarkers = {1, 2};

    list.lbListObj->setCurrentItem(list.lbListObj->topLevelItem(0));
    list.btnSelect->click();
    EXPECT_EQ(core::PrimaryRoute.count, 3) << "the library route is the route in hand";
    EXPECT_GT(checks.Countdown(false), 0) << "its check started";
    EXPECT_EQ(core::WaypointMarkers[0], core::kNoWaypointMarker);
    EXPECT_EQ(core::WaypointMarkers[1], core::kNoWaypointMarker);
    list.hide();
}

// With sorting on, a scale step must build the shown list again from the store. A row text spoiled
// by hand shows whether that happened.
TEST_F(ObjectListStartupTest, AScaleStepSortsTheShownSortedListAgain)
{
    StartUp();
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->objectList);
    objects::TDbObjWindow& list = *mariners->objectList;
    core::PrimaryRoute = core::R_typ{};
    mariners->ShowObjectList(objects::kListRoutes);
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> use(dialogs);
    dialogs.Answer((home().path() / "Import/bay.rtz").string());
    list.btnImport->click();
    core::PrimaryRoute = core::R_typ{};
    mariners->ShowObjectList(objects::kListRoutes);
    ASSERT_EQ(list.lbListObj->topLevelItemCount(), 1);
    // Sorting has to be on, as this test is about the sorted list.
    list.rbSort->setChecked(true);
    // Only the widget's row is changed; the store still holds "Bay approach", so that name can
    // come back only if the list is filled again.
    list.lbListObj->topLevelItem(0)->setText(0, "stale");

    form->Scales.ScaleStep = 6;
    form->SetScaleStep(false);
    QCoreApplication::processEvents();  // the re-sort waits for the event loop's next turn
    ASSERT_EQ(list.lbListObj->topLevelItemCount(), 1);
    EXPECT_EQ(list.lbListObj->topLevelItem(0)->text(0), "Bay approach") << "listed and sorted again";
    // Hidden, the list is left alone.
    list.lbListObj->topLevelItem(0)->setText(0, "stale");
    list.hide();
    // A different step from the one before, so this is a real change too, and the events are
    // processed again to give a waiting re-sort the chance to run.
    form->Scales.ScaleStep = 7;
    form->SetScaleStep(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.lbListObj->topLevelItem(0)->text(0), "stale");
}

// Takes an LST file through three outcomes: a good route stored as a new one, a file without a
// route, and a route that is too long. The last two must leave both the editor's route and the
// store as they were.
TEST_F(ObjectListStartupTest, AnLstRouteFileIsImportedAsANewRouteThatTheEditorTakes)
{
    StartUp();
    MarinerObjects* mariners = form->MarinerObjectStore();
    // The cast gives null if the window exchanges user data through some other class; the
    // assertion after it stops the test then.
    auto* userData = dynamic_cast<UserDataOfStore*>(form->UserDataExchange);
    ASSERT_TRUE(mariners && mariners->objectList && userData);
    objects::TDbObjWindow& list = *mariners->objectList;
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> use(dialogs);
    // One import from start to end. The recorder is cleared first, so its calls belong to this
    // import alone; the list is shown again because a successful import hides it. The route in
    // hand is left alone on purpose: the later checks compare it with what the import made of it.
    const auto import = [&](const std::filesystem::path& file) {
        recorder.Clear();
        mariners->ShowObjectList(objects::kListRoutes);
        dialogs.Answer(file.string());
        list.btnImport->click();
    };

    // A stored route in the editor, written out as an LST route file.
    core::PrimaryRoute = core::R_typ{};
    import(home().path() / "Import/bay.rtz");
    const int32_t stored = core::PrimaryRoute.routeId;
    ASSERT_NE(stored, 0);
    const std::filesystem::path lst = home().path() / "Import/bay.lst";
    // The file is written from the route just imported, so it describes a route the store already
    // has.
    ASSERT_TRUE(userData->routeFiles.ExportActiveRoutes(objects::LstRouteKind::kActive, lst));

    // Imported beside its twin: the editor takes the new route, not the one it held.
    import(lst);
    EXPECT_NE(core::PrimaryRoute.routeId, 0);
    // Routes are told apart by id, not by name: the twin has the same name, and the store takes it
    // under an id of its own.
    EXPECT_NE(core::PrimaryRoute.routeId, stored);
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_FALSE(list.isVisible());
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "Import");
    EXPECT_EQ(recorder.Calls()[0].text, "The route has been imported as 'Bay approach'");

    // A file without a route stores nothing and leaves the editor's route.
    const int32_t taken = core::PrimaryRoute.routeId;
    home().write("Import/empty.lst", "$PZRVI,no route here\r\n");
    import(home().path() / "Import/empty.lst");
    EXPECT_EQ(core::PrimaryRoute.routeId, taken);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text,
              "No valid routes were found to import in  '" + (home().path() / "Import/empty.lst").string() + "'");
    // After a failed import the list stays open, where a successful one closes it.
    EXPECT_TRUE(list.isVisible());

    // A route of more than 500 waypoints is refused whole, with the reason the route files give.
    std::string tooLong = "$PZRVR,0,0,Long\r\n";
    // Builds one waypoint more than the limit. The minutes grow with i / 60 and the decimals with
    // i % 60, and the added 100 keeps three digits: i = 0 gives 5910.100, i = 59 gives 5910.159, i
    // = 60 gives 5911.100 and the last, i = 500, gives 5918.120. So no two waypoints coincide, and
    // the count is the one thing wrong with the route.
    for (int i = 0; i < core::kRouteMaxWaypoints + 1; ++i)
        tooLong += "$PZRVP,9,59" + std::to_string(10 + i / 60) + "." + std::to_string(100 + i % 60) +
                   ",N,01000.000,E,25,35,110,0,L,N,0\r\n";
    home().write("Import/long.lst", tooLong);
    // Counts the stored routes straight from the index, not from the list's rows. The walk starts
    // at the lowest route key, id 0, and stops at the first record of another kind or when the
    // read reports an error, as at the end of the index. Without the test of the kind it would
    // count the objects that follow the routes as well.
    const auto storedRoutes = [&] {
        size_t n = 0;
        rec::RecordEngine& engine = mariners->store.Engine();
        objects::IdRecord h;
        for (rec::Status st = engine.ReadAtLeast(objects::KindIdIndex, objects::StoreKey::KindId(engine, objects::kKindRoute, 0),
                                                 rec::Bytes(h));
             st == rec::kNoError && h.kind == objects::kKindRoute; st = engine.ReadNext(objects::KindIdIndex, rec::Bytes(h)))
            ++n;
        return n;
    };
    // Taken after the two good imports; the number itself does not matter, only that the refused
    // file does not change it.
    const size_t routesBefore = storedRoutes();
    import(home().path() / "Import/long.lst");
    EXPECT_EQ(core::PrimaryRoute.routeId, taken);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text, "No valid routes were found to import in  '" +
                                            (home().path() / "Import/long.lst").string() + "'\nReason:" +
                                            core::TooManyWaypointsText(501));
    EXPECT_EQ(storedRoutes(), routesBefore) << "nothing of the long route is stored";
    list.hide();
}

// Two routes with known first waypoints are put in the store, and the chart centre is moved from
// near one to near the other. The order must follow the centre once a scale step has been made.
TEST_F(ObjectListStartupTest, AScaleStepSortsTheShownRoutesAgainFromTheNewChartCentre)
{
    StartUp();
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->objectList);
    // The sort measures from the main view's centre, so that view must be set up and be the one
    // shown in the map box before its centre is moved.
    ASSERT_TRUE(form->MainView && form->MainView->initialized() && form->MapBoxView == form->MainView.get());
    rec::RecordEngine& engine = mariners->store.Engine();
    // Both routes lie on longitude 10, so their distance from a centre on that meridian depends on
    // latitude alone. Each gets a header record and one point record with number 1; header and
    // point share the id and the position.
    for (const auto& [id, latDeg, name] : {std::tuple{5101, 59.0, "South"}, std::tuple{5102, 60.0, "North"}}) {
        objects::IdRecord h;
        h.kind = objects::kKindRoute;
        h.id = id;
        h.type = 2;
        h.lat1 = objects::StoreUnits(latDeg);
        h.lon1 = objects::StoreUnits(10.0);
        std::snprintf(h.text, sizeof h.text, "%s", name);
        ASSERT_EQ(engine.InsertRecord(objects::kIdFile, rec::Bytes(h)), rec::kNoError);
        objects::PointRecord p;
        p.id = id;
        p.number = 1;
        p.lat = h.lat1;
        p.lon = h.lon1;
        ASSERT_EQ(engine.InsertRecord(objects::kPointFile, rec::Bytes(p)), rec::kNoError);
    }
    objects::TDbObjWindow& list = *mariners->objectList;
    // toGeoPoint takes the longitude first. From 59.1 N the route at 59.0 is 0.1 degree away,
    // about 6 NM, and the one at 60.0 is 0.9 degree away, about 54 NM, so South comes first.
    form->MainView->SetCenter(ce::geo::toGeoPoint(10.0, 59.1));
    core::PrimaryRoute = core::R_typ{};
    mariners->ShowObjectList(objects::kListRoutes);
    list.cmbSort->setCurrentIndex(1);  // " from": the nearest first waypoint first
    list.cmbSortSelect();
    ASSERT_EQ(list.lbListObj->topLevelItemCount(), 2);
    EXPECT_EQ(list.lbListObj->topLevelItem(0)->text(0), "South") << "distances from the main view's centre";

    // The distances are now swapped: 0.1 degree to North and 0.9 to South. The list is sorted
    // again by the scale step that follows, once the events are processed.
    form->MainView->SetCenter(ce::geo::toGeoPoint(10.0, 59.9));
    form->Scales.ScaleStep = 12;
    form->SetScaleStep(false);
    QApplication::processEvents();
    EXPECT_EQ(list.lbListObj->topLevelItem(0)->text(0), "North") << "sorted again after the scale step";
    list.hide();
}

// A stored route picked from the list and exported with the list's Export button: the CSV table
// and the RTZ file hold the waypoints at their stored positions, and the next export proposes
// the format used last.
TEST_F(ObjectListStartupTest, TheExportOfAPickedStoredRouteWritesItsStoredPositions)
{
    StartUp();
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->objectList);
    objects::TDbObjWindow& list = *mariners->objectList;
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> use(dialogs);
    core::PrimaryRoute = core::R_typ{};
    mariners->ShowObjectList(objects::kListRoutes);
    dialogs.Answer((home().path() / "Import/bay.rtz").string());
    list.btnImport->click();
    ASSERT_NE(core::PrimaryRoute.routeId, 0);

    // Empties the route left by the import, so that the export below works on what the pick read
    // from the store.
    core::PrimaryRoute = core::R_typ{};
    mariners->ShowObjectList(objects::kListRoutes);
    ASSERT_EQ(list.lbListObj->topLevelItemCount(), 1);
    list.lbListObj->setCurrentItem(list.lbListObj->topLevelItem(0));
    list.btnSelect->click();
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    ASSERT_TRUE(list.btnExport->isEnabled());

    const std::filesystem::path folder = home().path() / "Export";
    // The folder is made beforehand, as the export is given a path inside it.
    std::filesystem::create_directories(folder);
    recorder.Clear();
    dialogs.Answer((folder / "bay.csv").string(), 2);  // the CSV filter line
    list.btnExport->click();
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "Saved");
    // On the first export the dialog opens in the program's Data folder.
    EXPECT_EQ(dialogs.Calls().back().request.initialDir, (home().path() / "Data").string());
    const std::string csv = korvan::test::readFile(folder / "bay.csv");
    // Each waypoint's line starts with the position of its point record in the store.
    rec::RecordEngine& engine = mariners->store.Engine();
    objects::PointRecord p;
    const int32_t id = core::PrimaryRoute.routeId;
    int points = 0;
    // Reads the route's points in index order from number 1 until the id changes. The point's
    // number and its position in the store's compact text form the expected start of a CSV line,
    // such as "1;" followed by latitude and longitude.
    for (rec::Status s = engine.ReadEqual(objects::PointIndex, objects::StoreKey::Point(engine, id, 1), rec::Bytes(p));
         s == rec::kNoError && p.id == id; s = engine.ReadNext(objects::PointIndex, rec::Bytes(p)), ++points) {
        const std::string line = std::to_string(p.number) + ";" + objects::CompactLatLonText(p.lat, false) + ";" +
                                 objects::CompactLatLonText(p.lon, true) + ";";
        // The line break in front ties the match to the start of a line, so the same text further
        // along a line does not count.
        EXPECT_NE(csv.find("\r\n" + line), std::string::npos) << line << "\n" << csv;
    }
    // Without this the loop could end at once, on a failed first read, and the test would pass
    // with no position compared.
    EXPECT_EQ(points, 3);
    EXPECT_NE(csv.find("\r\nBay approach;"), std::string::npos);
    // The route's length is the distance sailed: the turns and the straights between them.
    double sailedNm = 0, chordsNm = 0;
    // A leg starts at each waypoint but the last, so three waypoints give two legs. The straight
    // distance between waypoints is summed too, but serves only the failure message, to show which
    // of the two lengths was written.
    for (int i = 0; i + 1 < core::PrimaryRoute.count; ++i) {
        sailedNm += core::PrimaryRoute.waypoints[i].turnArc + core::PrimaryRoute.waypoints[i].legStraight;
        chordsNm += core::PrimaryRoute.waypoints[i].legDistance;
    }
    EXPECT_NE(csv.find(core::FormatText(";%.2f NM;\r\n", sailedNm)), std::string::npos)
        << sailedNm << " NM sailed, " << chordsNm << " NM between the waypoints\n" << csv;

    // The next export proposes CSV; an RTZ file reads back at the stored positions.
    recorder.Clear();
    dialogs.Answer((folder / "bay.rtz").string(), 4);  // the RTZ filter line
    list.btnExport->click();
    // The proposed name is the route's name with the ending of the format used last, here CSV from
    // the export before.
    EXPECT_EQ(dialogs.Calls().back().request.fileName, "Bay approach.csv");
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, "Saved");
    // The manager is shared by the whole program, so it is cleared before loading and again once
    // the route has been copied out; clearing before the conversion would leave nothing to
    // convert.
    routefiles::RTZManager& rtz = routefiles::TheRTZManager();
    rtz.ClearRTZ();
    ASSERT_TRUE(rtz.LoadRTZ(folder / "bay.rtz")) << rtz.LastError;
    core::R_typ back;
    ASSERT_TRUE(rtz.RTZtoRTYP(&back)) << rtz.LastError;
    rtz.ClearRTZ();
    ASSERT_EQ(back.count, 3);
    const double stored[3][2] = {{45.0, 10.0}, {45.1666667, 10.0}, {45.1666667, 10.2357}};
    for (int i = 0; i < 3; ++i) {
        // The tolerance of 2/600000 degree is 0.0002 minute, about 0.4 m of latitude: room for
        // rounding on the way out and back, but not for a shifted waypoint.
        EXPECT_NEAR(ce::geo::nrm2deg(back.waypoints[i].lat), stored[i][0], 2.0 / 600000) << i;
        EXPECT_NEAR(ce::geo::nrm2deg(back.waypoints[i].lon), stored[i][1], 2.0 / 600000) << i;
    }
    list.hide();
}

// Moving the date-dependent period can change what the chart shows along a route, so a selected
// route has its check started again, while an idle one is left.
TEST_F(ObjectListStartupTest, ASelectedRouteIsCheckedAgainWhenTheDateDependentPeriodMoves)
{
    StartUp();
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->objectList);
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> use(dialogs);
    core::PrimaryRoute = core::R_typ{};
    mariners->ShowObjectList(objects::kListRoutes);
    dialogs.Answer((home().path() / "Import/bay.rtz").string());
    mariners->objectList->btnImport->click();
    ASSERT_NE(core::PrimaryRoute.routeId, 0);
    overlay::RouteCheckStarter& checks = form->RouteChecks();
    // Lets the check started by the import run out, so that a countdown above 0 later belongs to
    // the period's move.
    for (int second = 0; second <= overlay::RouteCheckStarter::kCheckSeconds && checks.Countdown(false) != 0; ++second)
        checks.OnceASecond();
    ASSERT_EQ(checks.Countdown(false), 0) << "no check of the route runs";

    // "1 month ahead" chosen while the stored stop date is today: the period moves.
    chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
    const double today = chartmanager::TodayDate();
    // Puts the stop date back to today on each call. Without that the second call would find it
    // already 30 days ahead, the period would not move and no check would be due.
    const auto choose = [&](int32_t item) {
        config.SetInt(chartmanager::kKeyDateDepIndex, item);
        config.SetDouble(chartmanager::kKeyDateDepStop, today);
        form->UpdateChartSettingsControls();
    };
    core::PrimaryRoute.state = chartmanager::clicks::kRouteIdle;
    choose(8);
    // The month counts as 30 days, whatever the calendar month.
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyDateDepStop), today + 30);
    EXPECT_EQ(checks.Countdown(false), 0) << "a route that is not selected is left";
    core::PrimaryRoute.state = chartmanager::clicks::kRouteSelected;
    choose(8);
    EXPECT_GT(checks.Countdown(false), 0) << "the selected route's check started";
}

// A line object written straight into the store after start-up must be found by the vessel watch
// without anything being reopened.
TEST_F(ObjectListStartupTest, TargetWatchSeesTheStoredDangerLine)
{
    StartUp();
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->open);
    objects::IdRecord h;
    h.kind = objects::kKindLine;
    h.id = 10001;
    h.type = 1;
    h.lat1 = objects::StoreUnits(60.0);
    h.lon1 = objects::StoreUnits(10.0);
    ASSERT_EQ(mariners->store.Engine().InsertRecord(objects::kIdFile, rec::Bytes(h)), 0);
    // The two points carry the header's id and are numbered from 1. They make a line along 60 N
    // from 10.0 E to 10.2 E.
    for (uint16_t n : {1, 2}) {
        objects::PointRecord p;
        p.id = 10001;
        p.number = n;
        p.lat = objects::StoreUnits(60.0);
        p.lon = objects::StoreUnits(n == 1 ? 10.0 : 10.2);
        ASSERT_EQ(mariners->store.Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
    }
    // This track runs north along 10.1 E from 59.9 to 60.1 and cuts the line in its middle. The
    // next one runs along 10.3 E, 0.1 degree beyond the line's east end, and must not count even
    // though it crosses the same latitude.
    EXPECT_TRUE(TargetCrossesMarinerDanger(*form, ce::geo::toGeoPoint(10.1, 59.9), ce::geo::toGeoPoint(10.1, 60.1)));
    EXPECT_FALSE(TargetCrossesMarinerDanger(*form, ce::geo::toGeoPoint(10.3, 59.9), ce::geo::toGeoPoint(10.3, 60.1)));
}

// The line is placed from screen positions and not from fixed coordinates, so the test holds for
// whatever centre, scale and window size the program starts with.
TEST_F(ObjectListStartupTest, ChartToolsPickAStoredLineOnTheMainView)
{
    StartUp();
    form->iTimers1Timer3(nullptr);  // the views are released for drawing
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners && mariners->open);
    ASSERT_TRUE(form->MainView);
    // A line across the middle of the main view, one third in from each side.
    const QSize size = form->MapBox->size();
    ce::GeoPoint west{}, east{};
    // On a map box 900 pixels wide the ends fall at x = 300 and x = 600, both at half height. Each
    // conversion can fail, so it is asserted before its point is used.
    ASSERT_TRUE(form->MainView->ScreenToGeo(QPoint(size.width() / 3, size.height() / 2), west));
    ASSERT_TRUE(form->MainView->ScreenToGeo(QPoint(2 * size.width() / 3, size.height() / 2), east));
    objects::IdRecord h;
    h.kind = objects::kKindLine;
    h.id = 10002;
    h.type = 3;
    h.lat1 = overlay::StoreLatitude(west);
    h.lon1 = overlay::StoreLongitude(west);
    ASSERT_EQ(mariners->store.Engine().InsertRecord(objects::kIdFile, rec::Bytes(h)), 0);
    uint16_t n = 0;
    for (const ce::GeoPoint& at : {west, east}) {
        objects::PointRecord p;
        p.id = 10002;
        // Counted up before use, so the west end gets number 1 and the east end number 2.
        p.number = ++n;
        p.lat = overlay::StoreLatitude(at);
        p.lon = overlay::StoreLongitude(at);
        ASSERT_EQ(mariners->store.Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
    }
    // The pick is made at the middle of the line but 6 pixels below it, so it also shows that a
    // near miss within the picker's reach counts as a hit.
    const overlay::StoredObjectHit hit = mariners->picker.PickObjects(
        objects::kKindLine, overlay::kActionPick, QPoint(size.width() / 2, size.height() / 2 + 6), {});
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(mariners->store.PickedHeader.id, 10002);
    // Legs count from 0, so the stretch between points 1 and 2 is leg 0.
    EXPECT_EQ(hit.leg, 0);
}

}  // namespace
}  // namespace korvan::mainwindow::test
