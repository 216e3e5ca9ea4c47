// The route planning link through the program's real start-up: the main window makes the link,
// its NavStation button writes the stored routes into the program's library and switches to it,
// and active routes sent by another program on the bus select route 1 and route 2 by name. The
// main settings may put the library elsewhere.
#include <gtest/gtest.h>

#include <QProcess>
#include <QToolButton>

#include <cstring>
#include <memory>

#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "routeexchange/navstation/KinderManager.h"
#include "routeexchange/navstation/NavStationRouteFile.h"

namespace korvan::mainwindow {
namespace {

// The tests follow one order: the planning program's folders and the settings are written first,
// then TForm1 is made and shown, and only then are routes put into the store, because the store is
// reached through the started window and checked for being open.
class NavStationStartupTest : public test::StartedWindowTest {
protected:
    // Lays out what the link looks for at start-up, so it has to run before TForm1 is made. The
    // executable is an empty file: enough to be found as present, but not something that can be
    // started, which the failed start in the active-routes test relies on.
    void Install()
    {
        home().write("Platform.ini", "[Folders]\nProgramFiles=pf\nCommonAppData=cad\n");
        home().write("pf/NAVTOR/NAVSTATION/bin/navstation.exe", "");
        std::filesystem::create_directories(Library());
    }
    // Has to agree with the CommonAppData folder named in Install: cad there is the same cad under
    // the home folder here.
    std::filesystem::path Library() { return home().path() / "cad/NAVTOR/NAVSTATION/routes_database"; }

    // A route of three waypoints in Chesapeake Bay, on the NOAA chart's area.
    static void StoreRoute(objects::TDbObj& store, int32_t id, const char* name, double lat)
    {
        // Writes the records straight through the engine, with no window code involved. A failed
        // ASSERT in here returns only from this helper, so the calling test carries on and fails
        // at its own checks.
        auto& engine = store.Engine();
        objects::IdRecord route;
        route.kind = objects::kKindRoute;
        route.id = id;
        route.lat1 = objects::StoreUnits(lat);
        route.lon1 = objects::StoreUnits(-76.2);
        route.time = 1'700'000'000u;
        std::strcpy(route.text, name);
        ASSERT_EQ(engine.InsertRecord(objects::kIdFile, rec::Bytes(route)), 0);
        for (uint16_t n : {1, 2, 3}) {
            objects::PointRecord p;
            p.id = id;
            p.number = n;
            // Each waypoint lies a little further north-east. With lat 36.9 the latitudes are
            // 36.95, 37.00 and 37.05 and the longitudes -76.17, -76.14 and -76.11, so no waypoint
            // falls on the position in the route's own record.
            p.lat = objects::StoreUnits(lat + 0.05 * n);
            p.lon = objects::StoreUnits(-76.2 + 0.03 * n);
            ASSERT_EQ(engine.InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
        }
    }

    // Sends the text as the planning program does, from another program, while this one serves
    // its window.
    bool SendFromPlanningProgram(const std::string& text)
    {
        // The text has to be handled by this process's window while the peer is sending. Waiting
        // on the process state through WaitFor keeps events running here, which
        // QProcess::waitForFinished would not do.
        QProcess peer;
        peer.start(KORVAN_BUS_PEER, {"--send-copydata", "TForm1", "Brisline KORVAN", "100", QString::fromStdString(text)});
        if (!peer.waitForStarted(5000)) return false;
        WaitFor([&peer] { return peer.state() == QProcess::NotRunning; }, 15000);
        // A crash or a non-zero exit code of the peer counts as a failed send.
        return peer.exitStatus() == QProcess::NormalExit && peer.exitCode() == 0;
    }

    // Returns copies in the order the boxes were shown. Boxes with other captions are left out, so
    // a check on one kind of message is not disturbed by another.
    std::vector<vcl::RecordingMessageBoxes::Call> BoxesCaptioned(const std::string& caption) const
    {
        std::vector<vcl::RecordingMessageBoxes::Call> out;
        for (const auto& call : recorder.Calls())
            if (call.caption == caption) out.push_back(call);
        return out;
    }
};

TEST_F(NavStationStartupTest, WithoutTheProgramInstalledTheButtonDoesNothing)
{
    TForm1 form;
    StartShown(form, false);
    ASSERT_NE(routeexchange::TheKinderManager, nullptr) << "made with the main window";
    EXPECT_FALSE(routeexchange::TheKinderManager->NavStationPresent());
    auto* button = form.findChild<QToolButton*>("sbNavStation");
    ASSERT_NE(button, nullptr);
    // Drops whatever start-up may have recorded, so that the empty list below speaks for the click
    // alone.
    recorder.Clear();
    button->click();
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(NavStationStartupTest, TheRouteFolderSettingMovesTheLibraryTheButtonWritesInto)
{
    // Also creates the default library. Both folders therefore exist, and the missing file in the
    // default one shows that the setting, not a lack of choice, decided where the route went.
    Install();
    const std::filesystem::path elsewhere = home().path() / "shared routes";
    std::filesystem::create_directories(elsewhere);
    // The setting is written before the form exists because the link takes its library folder
    // during start-up.
    WriteMainIni("[Options]\nnavstation_route_folder=" + elsewhere.string() + "\n");
    {
        TForm1 form;
        StartShown(form, true);
        ASSERT_NE(routeexchange::TheKinderManager, nullptr);
        EXPECT_EQ(routeexchange::TheKinderManager->LibraryFolder(), elsewhere);
        MarinerObjects* objects = form.MarinerObjectStore();
        ASSERT_TRUE(objects != nullptr && objects->open);
        StoreRoute(objects->store, 4101, "Cape Henry", 36.9);
        form.findChild<QToolButton*>("sbNavStation")->click();
        // The file is named after the route's name and id, "Cape Henry (4101)", with the spaces
        // and brackets turned into underscores: the space and opening bracket before the id give
        // the double one, the closing bracket the last.
        EXPECT_TRUE(std::filesystem::is_regular_file(elsewhere / "Cape_Henry__4101_.route"));
        EXPECT_FALSE(std::filesystem::exists(Library() / "Cape_Henry__4101_.route"));
    }
    // A folder that does not exist leaves the library unknown; without the key it is the one found.
    const struct {
        const char* legend;
        std::string ini;
        std::filesystem::path library;
    } rows[] = {{"missing folder", "[Options]\nnavstation_route_folder=" + (home().path() / "gone").string() + "\n", {}},
                {"no key", "[Options]\n", Library()}};
    // The form is local to the loop body, so the link of one row is gone before the next row's
    // settings are read. An empty path in the table stands for an unknown library.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        WriteMainIni(row.ini);
        TForm1 form;
        StartShown(form, false);
        ASSERT_NE(routeexchange::TheKinderManager, nullptr);
        EXPECT_EQ(routeexchange::TheKinderManager->LibraryFolder(), row.library);
    }
}

TEST_F(NavStationStartupTest, ARouteDeletedBeforeTheFirstSynchronisationOfARunLosesItsLibraryFile)
{
    Install();
    const std::filesystem::path file = Library() / "Cape_Henry__4101_.route";
    {
        TForm1 form;
        StartShown(form, false);
        MarinerObjects* objects = form.MarinerObjectStore();
        ASSERT_TRUE(objects != nullptr && objects->open);
        StoreRoute(objects->store, 4101, "Cape Henry", 36.9);
        // Puts the route's file into the library, the leftover that the second run has to deal
        // with.
        form.findChild<QToolButton*>("sbNavStation")->click();
        ASSERT_TRUE(std::filesystem::is_regular_file(file));
    }
    // The next run: the route is deleted here before the button is pressed again.
    core::WindowsCreated = core::InitialisationDone = core::StartupComplete = false;
    // Opens the store in the same home folder, so route 4101 and its library file are both still
    // there from the first run.
    TForm1 form;
    StartShown(form, false);
    MarinerObjects* objects = form.MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open);
    objects->store.DeleteObject(objects::kKindRoute, 4101);
    form.findChild<QToolButton*>("sbNavStation")->click();
    EXPECT_FALSE(std::filesystem::exists(file)) << "the store wins: the route is not brought back by the next update";
}

TEST_F(NavStationStartupTest, ActiveRoutesFromThePlanningProgramSelectRoute1AndRoute2ByName)
{
    Install();
    {
        TForm1 form;
        StartShown(form, true);
        routeexchange::KinderManager* link = routeexchange::TheKinderManager;
        // Guards the pointer, which is set only while a main window lives; the last check of this
        // test expects it to be null again.
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(link->NavStationPresent());
        MarinerObjects* objects = form.MarinerObjectStore();
        ASSERT_TRUE(objects != nullptr && objects->open);
        StoreRoute(objects->store, 4101, "Cape Henry", 36.9);
        StoreRoute(objects->store, 4102, "York Spit", 37.1);

        // The opening part of a valid message, left unclosed: each use adds its route_planning
        // member and the final brace. The delimiter j is needed because the route names put a
        // closing bracket directly before a quote, which would end a plain raw string.
        const std::string head = R"j({"format_name":"External app communication","format_version":1,)j";
        ASSERT_TRUE(SendFromPlanningProgram(head + R"j("route_planning":{"active_routes":["York Spit (4102)","Cape Henry (4101)"]}})j"));
        // The place in the message decides, not the order in the store: 4102 was stored second but
        // is named first, so it becomes route 1.
        EXPECT_EQ(core::PrimaryRoute.routeId, 4102);
        EXPECT_EQ(core::SecondaryRoute.routeId, 4101);
        EXPECT_EQ(core::PrimaryRoute.count, 3) << "loaded from the store";
        EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);
        EXPECT_FALSE(form.RouteBar->isHidden());
        EXPECT_TRUE(form.RouteBtn->isChecked());
        EXPECT_TRUE(form.btnR1->isChecked());
        EXPECT_TRUE(BoxesCaptioned("NavStation data error").empty());

        // A name that matches no stored route clears both routes and hides the route bar.
        ASSERT_TRUE(SendFromPlanningProgram(head + R"j("route_planning":{"active_routes":["Gone (9)","York Spit (4102)"]}})j"));
        // The two places are resolved separately: "Gone (9)" leaves route 1 with id 0, while "York
        // Spit (4102)" in second place still becomes route 2. The route bar is hidden although
        // route 2 is set.
        EXPECT_EQ(core::PrimaryRoute.routeId, 0);
        EXPECT_EQ(core::SecondaryRoute.routeId, 4102);
        EXPECT_TRUE(form.RouteBar->isHidden());
        EXPECT_FALSE(form.RouteBtn->isChecked());

        // A wrong message shows its text and changes nothing.
        ASSERT_TRUE(SendFromPlanningProgram(R"j({"format_name":"External app communication","format_version":2})j"));
        const auto boxes = BoxesCaptioned("NavStation data error");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Unknown or missing com format version");
        // Route 2 is the one to look at, since route 1 is already 0 and would not show whether the
        // message had cleared anything.
        EXPECT_EQ(core::SecondaryRoute.routeId, 4102);

        // The button writes the routes into the library; the program cannot be started here.
        recorder.Clear();
        form.findChild<QToolButton*>("sbNavStation")->click();
        EXPECT_TRUE(std::filesystem::is_regular_file(Library() / "Cape_Henry__4101_.route"));
        EXPECT_TRUE(std::filesystem::is_regular_file(Library() / "York_Spit__4102_.route"));
        Json::Value doc;
        std::string error;
        ASSERT_TRUE(routeexchange::ReadRouteFile(Library() / "York_Spit__4102_.route", doc, error));
        EXPECT_TRUE(routeexchange::ValidateRouteDocument(doc, error)) << error;
        EXPECT_EQ(doc["routes"][0]["waypoints"].size(), 3u);
        // The files are written even though the start fails, and the failure is reported in
        // exactly one box.
        ASSERT_EQ(recorder.Calls().size(), 1u);
        EXPECT_EQ(recorder.Calls()[0].caption, "Error");
        EXPECT_EQ(recorder.Calls()[0].text, "Failed to start NavStation");
    }
    EXPECT_EQ(routeexchange::TheKinderManager, nullptr) << "deleted with the main window";
}

TEST_F(NavStationStartupTest, TheButtonTellsARunningPlanningProgramTheRoutesAndBringsItForward)
{
    Install();
    // The planning program's window, played by a second program on the bus.
    QProcess navStation;
    navStation.start(KORVAN_BUS_PEER, {"HwndWrapper[navstation.exe;;]", "NavStation - Route planning"});
    ASSERT_TRUE(navStation.waitForStarted(5000));
    // A started process does not yet mean an open window, so the test waits until the window can
    // be found on the bus by class and title.
    ASSERT_TRUE(test::StartedWindowTest::WaitFor(
        [] { return win::FindWindow("HwndWrapper[navstation.exe;;]", "NavStation - Route planning") != 0; }));
    {
        TForm1 form;
        StartShown(form, false);
        MarinerObjects* objects = form.MarinerObjectStore();
        ASSERT_TRUE(objects != nullptr && objects->open);
        StoreRoute(objects->store, 4101, "Cape Henry", 36.9);
        // Only the id is set, without loading the route. It is put back to 0 below because this
        // state outlives the form.
        core::PrimaryRoute.routeId = 4101;
        recorder.Clear();
        form.findChild<QToolButton*>("sbNavStation")->click();
        // The streamed text is evaluated only when the check fails, so the first element is read
        // only if there is one.
        EXPECT_TRUE(recorder.Calls().empty()) << recorder.Calls()[0].text;
        EXPECT_TRUE(std::filesystem::is_regular_file(Library() / "Cape_Henry__4101_.route"));
        EXPECT_EQ(routeexchange::TheKinderManager->StatusCountdown(), 0) << "running: nothing to start";
        core::PrimaryRoute.routeId = 0;
    }
    // Asks the peer to close and waits for it, so that its window is not left for a later test
    // that searches for the same class and title.
    win::PostMessage(win::FindWindow("HwndWrapper[navstation.exe;;]", "NavStation - Route planning"), win::WM_CLOSE, 0, 0);
    navStation.waitForFinished(5000);
}

TEST_F(NavStationStartupTest, ARouteEditedInThePlanningProgramIsStoredWithTheProgramsAttributes)
{
    Install();
    QProcess navStation;
    navStation.start(KORVAN_BUS_PEER, {"HwndWrapper[navstation.exe;;]", "NavStation - Route planning"});
    ASSERT_TRUE(navStation.waitForStarted(5000));
    ASSERT_TRUE(test::StartedWindowTest::WaitFor(
        [] { return win::FindWindow("HwndWrapper[navstation.exe;;]", "NavStation - Route planning") != 0; }));
    {
        TForm1 form;
        StartShown(form, false);
        MarinerObjects* objects = form.MarinerObjectStore();
        ASSERT_TRUE(objects != nullptr && objects->open);
        objects::TDbObj& store = objects->store;
        StoreRoute(store, 4101, "Cape Henry", 36.9);
        // The program's own attributes: the route's texts, an image and an alarm on waypoint 2.
        ASSERT_TRUE(store.WriteText(4101, 1, "{FR}Norfolk\r\n{TO}Baltimore\r\n"));
        // The image line and the remark share one text: what follows the {IM} line is read back as
        // the waypoint's remarks, and the line itself has to survive the edit.
        ASSERT_TRUE(store.WriteText(4101, 2, "{IM}buoy.png\r\nPass the buoy"));
        auto& engine = store.Engine();
        objects::PointRecord p;
        // The update writes the whole record, so it is read first; otherwise the position and
        // number of waypoint 2 would be lost along with the old alarm.
        ASSERT_EQ(engine.ReadEqual(objects::PointIndex, objects::StoreKey::Point(engine, 4101, 2), rec::Bytes(p)), 0);
        p.mark = 2;
        p.alarmValue = 50;
        ASSERT_EQ(engine.UpdateRecord(objects::kPointFile, rec::Bytes(p)), 0);

        recorder.Clear();
        form.findChild<QToolButton*>("sbNavStation")->click();
        EXPECT_TRUE(recorder.Calls().empty()) << recorder.Calls()[0].text;
        const std::filesystem::path file = Library() / "Cape_Henry__4101_.route";
        Json::Value doc;
        std::string error;
        ASSERT_TRUE(routeexchange::ReadRouteFile(file, doc, error)) << error;

        // Edited in the planning program: a waypoint inserted before the last, a faster first leg.
        Json::Value& wps = doc["routes"][0]["waypoints"];
        // Copied from an existing waypoint so that fields not set here keep valid values.
        Json::Value inserted = wps[1];
        inserted["latitude"] = 37.02;
        inserted["longitude"] = -76.05;
        inserted["name"] = "New turn";
        // Taken as a copy before its place is overwritten. The order becomes old 1, old 2, new,
        // old 3.
        const Json::Value last = wps[2];
        wps[2] = inserted;
        wps.append(last);
        wps[0]["planned_speed"] = 14.0;
        ASSERT_TRUE(routeexchange::WriteRouteFile(doc, file, 1'700'000'030, error)) << error;

        const std::string head = R"j({"format_name":"External app communication","format_version":1,)j";
        // The button is not pressed after the edit: this message alone has to bring the changed
        // file into the store.
        ASSERT_TRUE(SendFromPlanningProgram(head + R"j("route_planning":{"active_routes":["Cape Henry (4101)"]}})j"));
        EXPECT_TRUE(BoxesCaptioned("NavStation data error").empty()) << BoxesCaptioned("NavStation data error")[0].text;
        EXPECT_EQ(core::PrimaryRoute.routeId, 4101) << "the edited route keeps its id and is route 1";
        ASSERT_EQ(core::PrimaryRoute.count, 4) << "loaded from the store with the new waypoint";

        core::R_typ stored;
        objects::RouteLoadOutcome outcome;
        // Reads the route afresh, so the checks below concern what was stored and not the copy
        // held as route 1.
        ASSERT_TRUE(store.LoadStoredRoute(4101, stored, {}, outcome));
        ASSERT_EQ(stored.count, 4);
        EXPECT_EQ(stored.routeFrom, "Norfolk");
        EXPECT_EQ(stored.routeTo, "Baltimore");
        // Indexes count from 0, so waypoint 2 is at index 1. The insertion came after it, and its
        // remark and alarm have to stay with it.
        EXPECT_EQ(stored.waypoints[1].remarks, "Pass the buoy");
        EXPECT_EQ(stored.waypoints[1].alarmType, 2);
        EXPECT_EQ(stored.waypoints[1].alarmValue, 50);
        EXPECT_EQ(stored.waypoints[2].remarks, "New turn");
        // Speeds are held in tenths here: 14.0 in the file becomes 140.
        EXPECT_EQ(stored.waypoints[0].legSpeed, 140);
        std::string image;
        ASSERT_TRUE(store.ReadText(4101, 2, image));
        EXPECT_EQ(image.rfind("{IM}buoy.png\r\n", 0), 0u) << image;
        // These routes are shared state that outlives the form, so they are emptied and the active
        // pointer set back to route 1 before the test ends.
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
    }
    win::PostMessage(win::FindWindow("HwndWrapper[navstation.exe;;]", "NavStation - Route planning"), win::WM_CLOSE, 0, 0);
    navStation.waitForFinished(5000);
}

}  // namespace
}  // namespace korvan::mainwindow
