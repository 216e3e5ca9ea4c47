// The route planning link over a real object store in a temporary program folder, with the
// program's windows and its start recorded: locating the installation, writing the stored
// routes into the library, switching to the program, and the active routes both ways.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/state/RouteRecord.h"
#include "objects/routes/StoredRouteWrite.h"
#include "objects/test/StoreFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "routeexchange/navstation/KinderManager.h"
#include "routeexchange/navstation/NavStationRouteFile.h"

namespace korvan::routeexchange {
namespace {

using objects::IdRecord;
using objects::PointRecord;

// Each test runs a real link object between a real object store and a temporary library folder,
// while the main window and the desktop are replaced by recorders. Routes go out as files when the
// store is newer, and come back in when a file is newer; file times set relative to the route's
// time decide which. Deletions on either side are carried over only after a pass without failures.
// Several tests therefore export first, so that store and library are in step before one of them
// is changed. Received messages enter through ReceiveMessage and end as recorded selections or
// error boxes.
struct RecordingMainWindow : MainWindowForKinderManager {
    // Not owned: the fixture points it at its open database. A null store plays a program whose
    // database is not available.
    objects::TDbObj* store = nullptr;
    // An arbitrary value that must turn up as the sender of the messages to the planning program.
    win::HWND handle = 0x1201;
    struct Selection {
        std::string route1, route2;
        ce::GeoPoint southWest, northEast;
    };
    std::vector<Selection> selections;
    std::vector<std::string> errorBoxes;
    win::HWND MainWindowHandle() override { return handle; }
    objects::TDbObj* OpenObjectStore() override { return store; }
    void SelectRoutesByName(const std::string& r1, const std::string& r2, ce::GeoPoint sw, ce::GeoPoint ne) override
    {
        selections.push_back({r1, r2, sw, ne});
    }
    // The value reappears as safety_depth in the full form of a route document.
    int16_t RouteSafetyDepth() override { return safetyDepth; }
    void ShowNavStationDataError(const std::string& text) override { errorBoxes.push_back(text); }
    int16_t safetyDepth = 110;
};

// Stands in for the window system. An empty window list means the planning program is not running,
// and adding entries later plays its window appearing after the start.
struct RecordingDesktop : NavStationDesktop {
    std::vector<win::WindowInfo> windows;
    bool startWorks = true;
    std::vector<std::filesystem::path> started;
    struct Sent {
        win::HWND to, from;
        uint64_t dwData;
        std::string bytes;
    };
    std::vector<Sent> sent;
    std::vector<win::WindowInfo> TopLevelWindows() override { return windows; }
    bool ShowMaximized(win::HWND) override { return true; }
    bool BringToForeground(win::HWND) override { return true; }
    bool StartProgram(const std::filesystem::path& program) override
    {
        // The attempt is recorded before the result is given, so a start that fails is counted
        // too.
        started.push_back(program);
        return startWorks;
    }
    bool SendCopyData(win::HWND to, win::HWND from, uint64_t dwData, std::string_view bytes) override
    {
        // The bytes arrive as a view that need not outlive the call, so they are copied into a
        // string for the later checks.
        sent.push_back({to, from, dwData, std::string(bytes)});
        return true;
    }
};

class KinderManagerTest : public objects::test::StoreTest {
protected:
    // The store must be open before the window gets its pointer. The empty navstation.exe is
    // enough to count as an installation, and the library folder has to exist as well before
    // routes can be exported.
    void SetUp() override
    {
        StoreTest::SetUp();
        Open();
        folders = {home / "ProgramFiles", home / "CommonAppData"};
        home.write("ProgramFiles/NAVTOR/NAVSTATION/bin/navstation.exe", "");
        library = home / "CommonAppData/NAVTOR/NAVSTATION/routes_database";
        std::filesystem::create_directories(library);
        window.store = db.get();
        // The active routes are globals of the program, so ids left by one test would reach the
        // next; they are cleared both before and after.
        core::PrimaryRoute.routeId = 0;
        core::SecondaryRoute.routeId = 0;
    }
    void TearDown() override
    {
        core::PrimaryRoute.routeId = 0;
        core::SecondaryRoute.routeId = 0;
    }
    // The link is made on demand because it is given the folders at construction; a test that
    // wants other folders has to change them first.
    std::unique_ptr<KinderManager> Make() { return std::make_unique<KinderManager>(window, desktop, folders); }

    // A route of two or three waypoints stored with its time.
    void StoreRoute(int32_t id, const char* name, uint32_t time, double lat0 = 59.0, const std::string& text2 = "")
    {
        IdRecord h = Header(objects::kKindRoute, id, objects::StoreUnits(lat0), objects::StoreUnits(10.0));
        std::strcpy(h.text, name);
        h.time = time;
        ASSERT_EQ(Add(h), 0);
        // The track goes north in steps of half a degree, and its easternmost point is the middle
        // one. For the default latitude the bounds are 59 to 60 N and 10 to 10.5 E, so a rectangle
        // made from the two ends alone would be too narrow.
        const double pts[3][2] = {{lat0, 10.0}, {lat0 + 0.5, 10.5}, {lat0 + 1.0, 10.25}};
        for (uint16_t n = 1; n <= 3; ++n) {
            PointRecord p;
            p.id = id;
            p.number = n;
            p.lat = objects::StoreUnits(pts[n - 1][0]);
            p.lon = objects::StoreUnits(pts[n - 1][1]);
            // The first waypoint's record holds the defaults of the whole route in these fields.
            // On a later waypoint, mark and alarmValue mean that waypoint's own alarm type and
            // value instead.
            if (n == 1) {
                p.depth = 50;        // default turn radius 0.5 NM
                p.mark = 20;         // default cross-track limit 0.2 NM
                p.alarmValue = 120;  // default speed 12 kn
            }
            if (n == 2) {
                p.windSpeed = 80;      // 8 kn on the leg from waypoint 2
                p.windDirection = 1;   // great circle
            }
            ASSERT_EQ(db->Engine().InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
        }
        if (!text2.empty()) {
            // The text belongs to waypoint 2, the same one that has its own speed and great circle
            // leg.
            ASSERT_EQ(AddText(id, 2, text2), 0);
        }
    }
    // Reading and checking are EXPECTs, so a bad file is reported and the caller still gets a
    // document, possibly an empty one.
    Json::Value ReadBack(const std::string& fileName)
    {
        Json::Value doc;
        std::string error;
        EXPECT_TRUE(ReadRouteFile(library / fileName, doc, error)) << error;
        EXPECT_TRUE(ValidateRouteDocument(doc, error)) << error;
        return doc;
    }

    NavStationFolders folders;
    std::filesystem::path library;
    RecordingMainWindow window;
    RecordingDesktop desktop;
};

TEST_F(KinderManagerTest, NotInstalledOrWithoutLibraryEveryOperationSaysSo)
{
    // The library folder still exists here, yet without the program it is not looked for, as the
    // path request further down shows.
    folders.programFiles = home / "Elsewhere";
    auto absent = Make();
    EXPECT_FALSE(absent->NavStationPresent());
    EXPECT_FALSE(absent->ExportAllRoutes());
    EXPECT_EQ(absent->TakeLastError(), "NavStation is not present on the system");
    // Taking the error text also clears it; GetLastError only looks. Later checks depend on that
    // to tell a fresh text from an old one.
    EXPECT_EQ(absent->GetLastError(), "");
    EXPECT_FALSE(absent->SwitchToNavStation());
    EXPECT_EQ(absent->TakeLastError(), "NavStation is not present on the system");
    EXPECT_TRUE(desktop.started.empty());
    // A file path in the library needs only the library, which is unknown without NavStation.
    Json::Value document;
    document["format_name"] = "Navtor Route Format";
    document["format_version"] = 1.0;
    document["routes"][0]["route_name"] = "Harbour approach (12)";
    std::filesystem::path path;
    EXPECT_FALSE(absent->GetDocumentFilePath(document, true, path));
    EXPECT_EQ(absent->TakeLastError(), "Cannot find the NavStation route library");
    // With false only the bare file name is wanted, so no library is needed. Space and parentheses
    // each become an underscore, which is why two stand before the 12.
    EXPECT_TRUE(absent->GetDocumentFilePath(document, false, path));
    EXPECT_EQ(path, "Harbour_approach__12_.route");

    // Now the program is found but its data folder is not, so presence and the library are two
    // separate conditions.
    folders = {home / "ProgramFiles", home / "NoAppData"};
    auto noLibrary = Make();
    EXPECT_TRUE(noLibrary->NavStationPresent());
    EXPECT_FALSE(noLibrary->ExportAllRoutes());
    EXPECT_EQ(noLibrary->TakeLastError(), "Cannot find the NavStation route library");
}

TEST_F(KinderManagerTest, StoredRoutesBecomeLibraryFilesInTheBasicForm)
{
    StoreRoute(12, "Harbour approach", now, 59.0, "Scale 1:25000 Pilot boards\r\nCall VTS");
    // A route without a name is shown as its id in parentheses alone, "(13)", and so gets the file
    // name _13_.route.
    StoreRoute(13, "", now, 60.0);
    auto link = Make();
    ASSERT_TRUE(link->ExportAllRoutes()) << link->GetLastError();

    const Json::Value doc = ReadBack("Harbour_approach__12_.route");
    // The file takes the time of the stored route, not the time of writing. Later passes compare
    // the two, so a file stamped with the clock would look like a newer edit.
    EXPECT_EQ(RouteFileTime(library / "Harbour_approach__12_.route"), std::time_t(now));
    const Json::Value& route = doc["routes"][0];
    EXPECT_EQ(route["route_name"].asString(), "Harbour approach (12)");
    EXPECT_FALSE(route.isMember("route_id"));  // the program's own members stay out of the files
    const Json::Value& wps = route["waypoints"];
    ASSERT_EQ(wps.size(), 3u);
    EXPECT_NEAR(wps[0]["latitude"].asDouble(), 59.0, 1e-6);
    EXPECT_NEAR(wps[1]["longitude"].asDouble(), 10.5, 1e-6);
    // Route defaults fill what a waypoint leaves at 0; a leg of its own keeps its values.
    EXPECT_DOUBLE_EQ(wps[0]["planned_speed"].asDouble(), 12.0);
    EXPECT_DOUBLE_EQ(wps[1]["planned_speed"].asDouble(), 8.0);
    EXPECT_DOUBLE_EQ(wps[0]["radius_of_turn"].asDouble(), 0.5);
    EXPECT_DOUBLE_EQ(wps[2]["starboard_deviation"].asDouble(), 0.2);
    EXPECT_DOUBLE_EQ(wps[2]["port_deviation"].asDouble(), 0.2);
    EXPECT_TRUE(wps[0]["rhumbline"].asBool());
    EXPECT_FALSE(wps[1]["rhumbline"].asBool());
    // The scale is taken out of the waypoint's text, and the line break between the remaining
    // parts becomes a semicolon.
    EXPECT_EQ(wps[1]["name"].asString(), "Pilot boards;Call VTS");
    EXPECT_EQ(ReadBack("_13_.route")["routes"][0]["route_name"].asString(), "(13)");
}

TEST_F(KinderManagerTest, OnlyRoutesNewerThanTheirFilesByFiveSecondsAreWrittenAgain)
{
    StoreRoute(5, "A", now);
    StoreRoute(6, "B", now + 100, 61.0);
    auto link = Make();
    const auto fileA = library / "A__5_.route";
    const auto fileB = library / "B__6_.route";
    std::string error;
    // A bare string is no route document, so finding it again proves that the file was not
    // rewritten.
    const Json::Value stale = Json::Value("stale");
    // A file written 3 seconds before the route's time stays; one 5 seconds before is replaced.
    ASSERT_TRUE(WriteRouteFile(stale, fileA, now - 3, error));
    // Route B's time is now + 100, so the difference is exactly 5 and already enough. The 3
    // seconds of route A are taken as the same time.
    ASSERT_TRUE(WriteRouteFile(stale, fileB, now + 100 - 5, error));
    // A file the program never saw in step with a stored route is not its to delete.
    ASSERT_TRUE(WriteRouteFile(stale, library / "Passage.route", now, error));
    ASSERT_TRUE(link->ExportAllRoutes()) << link->GetLastError();
    Json::Value doc;
    ASSERT_TRUE(ReadRouteFile(fileA, doc, error));
    EXPECT_EQ(doc, stale);
    ASSERT_TRUE(ReadRouteFile(fileB, doc, error));
    EXPECT_EQ(doc["routes"][0]["route_name"].asString(), "B (6)");
    EXPECT_TRUE(std::filesystem::exists(library / "Passage.route"));
    // A second pass is needed because the first could have recorded Passage.route as known; it
    // must stay a file without a stored route, not one whose route was deleted.
    ASSERT_TRUE(link->ExportAllRoutes()) << link->GetLastError();
    EXPECT_TRUE(std::filesystem::exists(library / "Passage.route")) << "still no stored route of it";

    // A route deleted here after its file was in step: the store wins at the next export.
    db->DeleteObject(objects::kKindRoute, 6);
    // Route B was written by the earlier pass, so its file is known to have had a stored route and
    // now goes with it.
    ASSERT_TRUE(link->ExportAllRoutes()) << link->GetLastError();
    EXPECT_FALSE(std::filesystem::exists(fileB));
}

TEST_F(KinderManagerTest, AnExportWithAFailedWriteDeletesNoFile)
{
    StoreRoute(5, "A", now);
    StoreRoute(6, "B", now, 61.0);
    auto link = Make();
    ASSERT_TRUE(link->ExportAllRoutes()) << link->GetLastError();
    // B deleted here, and a new route whose file cannot be written.
    db->DeleteObject(objects::kKindRoute, 6);
    StoreRoute(7, "C", now, 62.0);
    // A folder that is not empty cannot be replaced by a file, which makes this one write fail.
    std::filesystem::create_directories(library / "C__7_.route" / "x");
    // Route B is gone from the store and its file would be due for deletion, but one failed write
    // holds back the deletions of the whole pass.
    EXPECT_FALSE(link->ExportAllRoutes());
    EXPECT_TRUE(std::filesystem::exists(library / "B__6_.route")) << "nothing deleted in a failed pass";

    std::filesystem::remove_all(library / "C__7_.route");
    // The deletion was postponed, not forgotten: once the obstacle is gone, the same link writes C
    // and removes the file of B.
    ASSERT_TRUE(link->ExportAllRoutes()) << link->GetLastError();
    EXPECT_FALSE(std::filesystem::exists(library / "B__6_.route"));
    EXPECT_TRUE(std::filesystem::is_regular_file(library / "C__7_.route"));
}

TEST_F(KinderManagerTest, AFailedWriteIsReportedAndTheOthersStillGo)
{
    StoreRoute(5, "A", now);
    StoreRoute(6, "B", now, 61.0);
    // A folder in the way of the first route's file.
    std::filesystem::create_directories(library / "A__5_.route" / "x");
    auto link = Make();
    EXPECT_FALSE(link->ExportAllRoutes());
    // A search that may match only at position 0 tests the beginning of the text. The reason after
    // it depends on the system and is left open.
    EXPECT_EQ(link->GetLastError().rfind("Failed to save one or more routes from NavStation.\nReason: ", 0), 0u)
        << link->GetLastError();
    EXPECT_TRUE(std::filesystem::is_regular_file(library / "B__6_.route"));
}

TEST_F(KinderManagerTest, AStoreThatCannotBeReadIsToldApartFromARouteWithoutWaypoints)
{
    StoreRoute(5, "A", now);
    // Only the header is stored, so the route itself is found and just its waypoints are missing.
    IdRecord empty = Header(objects::kKindRoute, 6, objects::StoreUnits(61.0), objects::StoreUnits(10.0));
    std::strcpy(empty.text, "Empty");
    ASSERT_EQ(Add(empty), 0);
    auto link = Make();
    // This case must come first: once the waypoint file is closed below, reading the waypoints of
    // any route fails.
    EXPECT_FALSE(link->ExportRoute(6, now));
    EXPECT_EQ(link->TakeLastError(), "No waypoints found for route");

    // The waypoints' file gone from under the store: a read failure, and the rectangle asked
    // for is left as it was.
    ASSERT_EQ(db->Engine().CloseFileSet(objects::PointFileDef(home / "Data_A" / "point")), 0);
    EXPECT_FALSE(link->ExportRoute(5, now));
    EXPECT_EQ(link->TakeLastError(), "Could not find route data");
    // The odd start values make a partial write visible; a caller can keep its old rectangle when
    // the call fails.
    ce::GeoPoint southWest{7, 7}, northEast{8, 8};
    EXPECT_FALSE(link->GetStoredRouteBounds(5, southWest, northEast));
    EXPECT_EQ(southWest, (ce::GeoPoint{7, 7}));
    EXPECT_EQ(northEast, (ce::GeoPoint{8, 8}));
}

TEST_F(KinderManagerTest, SwitchingStartsTheProgramAndTellsItTheRoutesOnceItsWindowIsThere)
{
    StoreRoute(5, "A", now);
    StoreRoute(6, "B", now, 61.0);
    core::PrimaryRoute.routeId = 5;
    core::SecondaryRoute.routeId = 6;
    auto link = Make();
    // The program has only been started and has no window to receive anything, so the routes are
    // left to the countdown.
    ASSERT_TRUE(link->SwitchToNavStation());
    ASSERT_EQ(desktop.started.size(), 1u);
    EXPECT_EQ(desktop.started[0], home / "ProgramFiles/NAVTOR/NAVSTATION/bin/navstation.exe");
    EXPECT_EQ(link->StatusCountdown(), 1);

    // No window yet: nothing is sent and the countdown waits.
    link->CountDownStatus();
    EXPECT_TRUE(desktop.sent.empty());
    EXPECT_EQ(link->StatusCountdown(), 1);

    // Only a visible window with both marks counts; the last match wins.
    desktop.windows = {{0x501, 1, "HwndWrapper[navstation.exe;;1]", "NavStation", true},
                       {0x502, 1, "HwndWrapper[navstation.exe;;2]", "NavStation", false},
                       {0x503, 1, "Other", "NavStation", true},
                       // the marks are looked for in the first 254 characters only
                       {0x504, 1, "HwndWrapper[navstation.exe;;4]", std::string(250, ' ') + "NavStation", true},
                       {0x505, 1, std::string(250, ' ') + "navstation.exe", "NavStation", true}};
    link->CountDownStatus();
    ASSERT_EQ(desktop.sent.size(), 1u);
    EXPECT_EQ(desktop.sent[0].to, 0x501u);
    EXPECT_EQ(desktop.sent[0].from, window.handle);
    EXPECT_EQ(desktop.sent[0].dwData, 100u);
    EXPECT_EQ(desktop.sent[0].bytes,
              R"j({"format_name":"External app communication","format_version":1.0,"route_planning":{"active_routes":["A (5)","B (6)"]}})j");
    // The message has gone out, so a further tick finds nothing left to do.
    link->CountDownStatus();
    EXPECT_EQ(desktop.sent.size(), 1u);  // once

    // Running: the routes go first, then the window comes forward; nothing is started.
    core::PrimaryRoute.routeId = 99;  // no longer stored: left out, with its text kept
    ASSERT_TRUE(link->SwitchToNavStation());
    EXPECT_EQ(desktop.started.size(), 1u);
    ASSERT_EQ(desktop.sent.size(), 2u);
    EXPECT_NE(desktop.sent[1].bytes.find(R"j("active_routes":["B (6)"])j"), std::string::npos);
    EXPECT_EQ(link->GetLastError(), "Could not find the specified route");

    // With no window left the link must start the program again, and this time the start fails.
    desktop.windows.clear();
    desktop.startWorks = false;
    EXPECT_FALSE(link->SwitchToNavStation());
    EXPECT_EQ(link->TakeLastError(), "Failed to start NavStation");
}

TEST_F(KinderManagerTest, ReceivedActiveRoutesAreSelectedAndWrongMessagesShowTheirText)
{
    StoreRoute(5, "A", now, 59.0);
    auto link = Make();
    // The raw strings need a delimiter because a display name such as "A (5)" contains a
    // parenthesis followed by a quote, which would end a plain raw string.
    const std::string head = R"j({"format_name":"External app communication","format_version":1,)j";
    link->ReceiveMessage({100, head + R"j("route_planning":{"active_routes":["A (5)","B (6)"]}})j"});
    ASSERT_EQ(window.selections.size(), 1u);
    EXPECT_EQ(window.selections[0].route1, "A (5)");
    // Route 6 is not stored, yet its name is passed on to the window as received.
    EXPECT_EQ(window.selections[0].route2, "B (6)");
    // The rectangle is that of route 1, from 59 to 60 N. Its eastern edge of 10.5 comes from the
    // middle waypoint.
    EXPECT_NEAR(ce::geo::nrm2deg(window.selections[0].southWest.lat), 59.0, 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(window.selections[0].northEast.lat), 60.0, 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(window.selections[0].northEast.lon), 10.5, 1e-6);
    EXPECT_TRUE(window.errorBoxes.empty());

    // Another message number and an empty message are ignored without an error box, since they
    // need not concern this link at all.
    link->ReceiveMessage({377, "{}"});
    link->ReceiveMessage({100, ""});
    EXPECT_EQ(window.selections.size(), 1u);
    EXPECT_TRUE(window.errorBoxes.empty());

    // A wrong version is found before anything is selected, so the count of selections stays at
    // one.
    link->ReceiveMessage({100, R"j({"format_name":"External app communication","format_version":2})j"});
    EXPECT_EQ(window.selections.size(), 1u);
    ASSERT_EQ(window.errorBoxes.size(), 1u);
    EXPECT_EQ(window.errorBoxes[0], "Unknown or missing com format version");

    // A missing section still selects (nothing), then shows the later check's text.
    link->ReceiveMessage({100, R"j({"format_name":"External app communication","format_version":1})j"});
    ASSERT_EQ(window.selections.size(), 2u);
    EXPECT_EQ(window.selections[1].route1, "");
    ASSERT_EQ(window.errorBoxes.size(), 2u);
    EXPECT_EQ(window.errorBoxes[1], "Illegal or missing active routes section");
}

// ---- Taking the library in ----

Json::Value Waypoint(double lat, double lon, double speed)
{
    Json::Value w(Json::objectValue);
    w["latitude"] = lat;
    w["longitude"] = lon;
    w["planned_speed"] = speed;
    w["rhumbline"] = true;
    return w;
}

Json::Value RouteDocument(const std::string& name, const std::vector<Json::Value>& waypoints)
{
    Json::Value doc(Json::objectValue);
    doc["format_name"] = "Navtor Route Format";
    doc["format_version"] = 1;
    Json::Value route(Json::objectValue);
    route["route_name"] = name;
    // Appending turns the missing member into an array, so an empty list of waypoints would give a
    // route without that member.
    for (const Json::Value& w : waypoints) route["waypoints"].append(w);
    doc["routes"].append(route);
    return doc;
}

TEST_F(KinderManagerTest, ARouteNewInTheLibraryIsStoredAndRenamedAfterItsId)
{
    StoreRoute(5, "A", now);
    auto link = Make();
    // Exporting first puts route A and its file in step, so that only Passage is new when the
    // message arrives.
    ASSERT_TRUE(link->ExportAllRoutes()) << link->GetLastError();
    std::string error;
    const Json::Value passage = RouteDocument("Passage", {Waypoint(58, 11, 12), Waypoint(58.5, 11.5, 12), Waypoint(59, 11, 8)});
    ASSERT_TRUE(WriteRouteFile(passage, library / "Passage.route", now + 60, error));

    // The planning program reports the new route as route 1 and route A as route 2.
    link->ReceiveMessage({100, R"j({"format_name":"External app communication","format_version":1,)j"
                                R"j("route_planning":{"active_routes":["Passage","A (5)"]}})j"});
    // The text behind << is evaluated only when the check fails, so front() is not called on the
    // empty list of a passing run.
    EXPECT_TRUE(window.errorBoxes.empty()) << window.errorBoxes.front();
    std::vector<StoredRouteName> stored = link->StoredRoutes();
    ASSERT_EQ(stored.size(), 2u);
    // The new id is chosen by the store, so the added route is recognised as the one that is not
    // 5.
    const StoredRouteName& added = stored[0].id == 5 ? stored[1] : stored[0];
    const std::string display = "Passage (" + std::to_string(added.id) + ")";
    EXPECT_EQ(added.displayName, display);
    EXPECT_EQ(added.modified, std::time_t(now + 60));
    ASSERT_EQ(window.selections.size(), 1u);
    // The message said "Passage", but the window has to select by the name the route got when it
    // was stored, so the link translates it.
    EXPECT_EQ(window.selections[0].route1, display);
    EXPECT_EQ(window.selections[0].route2, "A (5)");
    EXPECT_NEAR(ce::geo::nrm2deg(window.selections[0].northEast.lon), 11.5, 1e-6) << "route 1's rectangle";

    EXPECT_FALSE(std::filesystem::exists(library / "Passage.route"));
    const std::string renamed = MakeRouteFileName(display);
    const Json::Value doc = ReadBack(renamed);
    EXPECT_EQ(doc["routes"][0]["route_name"].asString(), display);
    // The renamed file keeps the time of the original, equal to the stored route's. A newer stamp
    // would have the route taken in again at the next message.
    EXPECT_EQ(RouteFileTime(library / renamed), std::time_t(now + 60));

    // Read back from the store: 12 kn is the route's speed, the 8 kn leg keeps its own.
    Json::Value full;
    ASSERT_TRUE(link->RouteToJson(added.id, full, true)) << link->GetLastError();
    // Two legs at 12 kn and one at 8 give 12 as the route's speed. Only the differing waypoint
    // needs a speed of its own, and reading back fills the others from the route.
    EXPECT_DOUBLE_EQ(full["routes"][0]["std_speed"].asDouble(), 12.0);
    EXPECT_DOUBLE_EQ(full["routes"][0]["waypoints"][2]["planned_speed"].asDouble(), 8.0);
    EXPECT_DOUBLE_EQ(full["routes"][0]["waypoints"][1]["planned_speed"].asDouble(), 12.0);
    EXPECT_EQ(full["routes"][0]["safety_depth"].asInt(), 110) << "the program's safety depth";

    // Nothing changed since: a second message takes nothing in and deletes nothing.
    link->ReceiveMessage({100, R"j({"format_name":"External app communication","format_version":1,"route_planning":{"active_routes":[]}})j"});
    EXPECT_EQ(link->StoredRoutes().size(), 2u);
}

TEST_F(KinderManagerTest, AnEditedRouteKeepsTheProgramsAttributesWhereItWasNotMoved)
{
    StoreRoute(12, "Fjord", now, 59.0, "{IM}pilot.png\r\nScale 1:25000 Pilot boards\r\nCall VTS");
    // The marked lines at the head of the first waypoint's text are the route's origin and
    // destination; what follows them is the waypoint's own name.
    ASSERT_TRUE(db->WriteText(12, 1, "{FR}Bergen\r\n{TO}Oslo\r\nDeparture"));
    PointRecord p;
    auto& e = db->Engine();
    ASSERT_EQ(e.ReadEqual(objects::PointIndex, objects::StoreKey::Point(e, 12, 2), rec::Bytes(p)), 0);
    // On the second waypoint these fields are an alarm type, an alarm value and a stop duration.
    // None of them is in the basic form, so they can survive an edit only if the import takes them
    // from the stored route.
    p.mark = 1;
    p.alarmValue = 15;
    p.temperature = 30;
    ASSERT_EQ(e.UpdateRecord(objects::kPointFile, rec::Bytes(p)), 0);
    auto link = Make();
    ASSERT_TRUE(link->ExportAllRoutes()) << link->GetLastError();
    const std::string file = "Fjord__12_.route";
    Json::Value doc = ReadBack(file);
    EXPECT_FALSE(doc["routes"][0]["waypoints"][1].isMember("image")) << "the basic form goes to the file";

    // In the planning program: a waypoint inserted before the last, the last moved 2 m.
    Json::Value& wps = doc["routes"][0]["waypoints"];
    // The copy must be taken before the next assignment overwrites the element, since wps refers
    // into the document itself.
    Json::Value last = wps[2];
    // Two metres are 2/1852 NM, and a minute of latitude is one NM, so the move is about 0.000018
    // degree.
    last["latitude"] = last["latitude"].asDouble() + 2.0 / 1852.0 / 60.0;
    wps[2] = Waypoint(59.75, 10.4, 12);
    wps.append(last);
    std::string error;

    // Changed 4 seconds after the route: not taken in.
    ASSERT_TRUE(WriteRouteFile(doc, library / file, now + 4, error));
    ASSERT_TRUE(link->UpdateRoutesFromLibrary("Fjord (12)", ""));
    Json::Value full;
    ASSERT_TRUE(link->RouteToJson(12, full, true));
    EXPECT_EQ(full["routes"][0]["waypoints"].size(), 3u);

    // 6 seconds after: the edit replaces the stored route, under the same id.
    ASSERT_TRUE(WriteRouteFile(doc, library / file, now + 6, error));
    // The second waypoint is still where it was and gets its stored attributes back, although the
    // inserted waypoint has changed the list behind it.
    ASSERT_TRUE(link->UpdateRoutesFromLibrary("Fjord (12)", "")) << link->GetLastError();
    ASSERT_TRUE(link->RouteToJson(12, full, true)) << link->GetLastError();
    const Json::Value& route = full["routes"][0];
    EXPECT_EQ(route["text_from"].asString(), "Bergen");
    EXPECT_EQ(route["text_to"].asString(), "Oslo");
    ASSERT_EQ(route["waypoints"].size(), 4u);
    EXPECT_EQ(route["waypoints"][0]["name"].asString(), "Departure");
    const Json::Value& kept = route["waypoints"][1];
    EXPECT_EQ(kept["image"].asString(), "pilot.png");
    EXPECT_EQ(kept["scale_change"].asInt(), 25000);
    EXPECT_EQ(kept["name"].asString(), "Pilot boards;Call VTS");
    EXPECT_EQ(kept["wp_alarm_type"].asInt(), 1);
    EXPECT_EQ(kept["wp_alarm_value"].asInt(), 15);
    EXPECT_EQ(kept["stop_duration"].asInt(), 30);
    EXPECT_DOUBLE_EQ(kept["planned_speed"].asDouble(), 8.0) << "the planning program's own values stay";
    // The leg to the inserted waypoint is only some 15 NM long, so the great circle it had before
    // is not kept.
    EXPECT_TRUE(kept["rhumbline"].asBool()) << "a great circle only on legs over 300 NM";
    EXPECT_EQ(route["waypoints"][3]["stop_duration"].asInt(), 0) << "moved";
    // One selection for each update, including the first one that took nothing in.
    ASSERT_EQ(window.selections.size(), 2u);
    EXPECT_EQ(window.selections[1].route1, "Fjord (12)");
    // The chart frames route 1 as it is now stored, not as it was before the edit (the 2 m move
    // is some 200 units; the store's 1/600000 degree some 20).
    ce::GeoPoint southWest{}, northEast{};
    ASSERT_TRUE(link->GetStoredRouteBounds(12, southWest, northEast));
    // Positions have 2^32 units to the circle, the store 600000 to the degree, so one store step
    // is about 20 position units. The tolerance of two steps, some 40 units, absorbs rounding but
    // not the 200 or so of the moved waypoint, so the old rectangle would fail.
    constexpr double kStoreUnit = 4294967296.0 / 360.0 / 600000.0;
    EXPECT_NEAR(double(window.selections[1].southWest.lat), double(southWest.lat), 2 * kStoreUnit);
    EXPECT_NEAR(double(window.selections[1].southWest.lon), double(southWest.lon), 2 * kStoreUnit);
    EXPECT_NEAR(double(window.selections[1].northEast.lat), double(northEast.lat), 2 * kStoreUnit);
    EXPECT_NEAR(double(window.selections[1].northEast.lon), double(northEast.lon), 2 * kStoreUnit);

    // The file deleted in the planning program: the route goes from the store.
    std::filesystem::remove(library / file);
    // File and route were in step after the import, so a missing file now means a deletion and not
    // a route that was never exported.
    ASSERT_TRUE(link->UpdateRoutesFromLibrary("", ""));
    EXPECT_TRUE(link->StoredRoutes().empty());
}

TEST_F(KinderManagerTest, AnUpdateWithAFailedImportDeletesNoStoredRoute)
{
    StoreRoute(5, "A", now);
    StoreRoute(6, "B", now, 61.0);
    auto link = Make();
    ASSERT_TRUE(link->ExportAllRoutes()) << link->GetLastError();
    // B's file deleted in the planning program, and a file that cannot be taken in.
    std::filesystem::remove(library / "B__6_.route");
    // An opening brace alone is not a complete JSON document, so this import fails and holds back
    // the deletion of route B.
    home.write("CommonAppData/NAVTOR/NAVSTATION/routes_database/Broken.route", "{");
    EXPECT_FALSE(link->UpdateRoutesFromLibrary("", ""));
    EXPECT_EQ(link->StoredRoutes().size(), 2u) << "nothing deleted in a failed pass";

    std::filesystem::remove(library / "Broken.route");
    // With the broken file gone, the postponed deletion is carried out and only route A remains.
    ASSERT_TRUE(link->UpdateRoutesFromLibrary("", "")) << link->GetLastError();
    const std::vector<StoredRouteName> stored = link->StoredRoutes();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, 5);
}

TEST_F(KinderManagerTest, ANewFileIsRenamedOnlyOnceItsCopyIsWritten)
{
    auto link = Make();
    std::string error;
    const Json::Value passage = RouteDocument("Passage", {Waypoint(58, 11, 12), Waypoint(58.5, 11.5, 12)});
    ASSERT_TRUE(WriteRouteFile(passage, library / "Passage.route", now + 60, error));
    // The renamed copy cannot be written: a folder stands in its place.
    const int32_t nextId = db->NewObjectId(objects::kRouteIdRange);
    const std::filesystem::path renamed = library / MakeRouteFileName(FormatRouteDisplayName(nextId, "Passage"));
    std::filesystem::create_directories(renamed / "x");

    // An id of 0 asks for a new route; the call puts the chosen id here.
    int32_t id = 0;
    std::string newName, display;
    ce::GeoPoint sw{}, ne{};
    // Storing, writing the copy and removing the original count as one step. When the copy fails,
    // the stored route is withdrawn and the original file stays, so the import can be tried again.
    EXPECT_FALSE(link->ImportRouteFile(library / "Passage.route", id, now + 60, newName, display, sw, ne));
    EXPECT_EQ(link->TakeLastError(), "Failed to save renamed route from NavStation");
    Json::Value kept;
    EXPECT_TRUE(ReadRouteFile(library / "Passage.route", kept, error)) << "the planning program's file stays";
    EXPECT_EQ(kept, passage);
    EXPECT_TRUE(link->StoredRoutes().empty()) << "stored whole or not at all";

    std::filesystem::remove_all(renamed);
    // Reset because the failed call may have changed it, and a value other than 0 would name an
    // existing route.
    id = 0;
    ASSERT_TRUE(link->ImportRouteFile(library / "Passage.route", id, now + 60, newName, display, sw, ne))
        << link->GetLastError();
    // The same id comes out again, so the failed attempt has not used it up.
    EXPECT_EQ(id, nextId);
    EXPECT_FALSE(std::filesystem::exists(library / "Passage.route"));
    EXPECT_TRUE(std::filesystem::is_regular_file(renamed));
}

TEST_F(KinderManagerTest, ADocumentOfMoreThan500WaypointsIsRefusedAndChangesNothing)
{
    StoreRoute(12, "Fjord", now);
    auto link = Make();
    ASSERT_TRUE(link->ExportAllRoutes()) << link->GetLastError();
    std::vector<Json::Value> waypoints;
    // Latitudes run from 50 to 55 in steps of a hundredth of a degree, so every position is valid
    // and the count, one above the limit, is the sole reason to refuse.
    for (int i = 0; i < 501; ++i) waypoints.push_back(Waypoint(50 + i * 0.01, 10, 10));
    std::string error;
    ASSERT_TRUE(WriteRouteFile(RouteDocument("Fjord (12)", waypoints), library / "Fjord__12_.route", now + 60, error));

    EXPECT_FALSE(link->UpdateRoutesFromLibrary("", ""));
    EXPECT_EQ(link->GetLastError(),
              "Failed to save one or more routes from NavStation.\nReason: " + core::TooManyWaypointsText(501));
    Json::Value stored;
    ASSERT_TRUE(link->RouteToJson(12, stored, true)) << link->GetLastError();
    EXPECT_EQ(stored["routes"][0]["waypoints"].size(), 3u) << "the stored route as it was";

    ce::GeoPoint sw{}, ne{};
    // Called directly, the conversion gives the bare reason without the sentence the library
    // update puts before it, and no route 40 is created.
    EXPECT_FALSE(link->JsonToRoute(RouteDocument("Long", waypoints), 40, now, sw, ne));
    EXPECT_EQ(link->TakeLastError(), core::TooManyWaypointsText(501));
    EXPECT_EQ(link->StoredRoutes().size(), 1u);
}

TEST_F(KinderManagerTest, BadFilesAreReportedAndTheOthersStillGoIn)
{
    auto link = Make();
    std::string error;
    const Json::Value good = RouteDocument("Good", {Waypoint(58, 11, 10), Waypoint(58.5, 11.5, 10)});
    Json::Value version2 = good;
    // This document is well formed and differs from the good one only in its version, so it gets
    // past the parser and fails at the version check.
    version2["format_version"] = 2;
    Json::Value pathName = good;
    pathName["routes"][0]["route_name"] = "../../etc/passwd";
    ASSERT_TRUE(WriteRouteFile(version2, library / "A1.route", now + 60, error));
    ASSERT_TRUE(WriteRouteFile(good, library / "A2.route", now + 60, error));
    ASSERT_TRUE(WriteRouteFile(pathName, library / "A3.route", now + 60, error));
    home.write("CommonAppData/NAVTOR/NAVSTATION/routes_database/A0.route", R"j({"format_name":"Navtor Route Fo)j");
    // Nested deeper than any route: refused like any malformed file, and the update goes on.
    home.write("CommonAppData/NAVTOR/NAVSTATION/routes_database/A0deep.route", std::string(1001, '[') + std::string(1001, ']'));

    EXPECT_FALSE(link->UpdateRoutesFromLibrary("", ""));
    // Three files fail, but the text gives a single reason, here that of A1.route.
    EXPECT_EQ(link->GetLastError(),
              "Failed to save one or more routes from NavStation.\nReason: Unknown or missing route format version");
    std::vector<StoredRouteName> stored = link->StoredRoutes();
    ASSERT_EQ(stored.size(), 2u) << "the good file and the one with path characters";
    EXPECT_TRUE(std::filesystem::exists(library / "A0.route")) << "a bad file stays for the planning program";
    EXPECT_TRUE(std::filesystem::exists(library / "A0deep.route"));
    EXPECT_TRUE(std::filesystem::exists(library / "A1.route"));
    // The store keeps the name as the document gave it; only the file name made from it is
    // altered. The index relies on the good route standing first in the list.
    EXPECT_EQ(stored[1].displayName.substr(0, 8), "../../et");
    EXPECT_TRUE(std::filesystem::exists(library / MakeRouteFileName(FormatRouteDisplayName(stored[1].id, "../../etc/passwd"))));
    for (const auto& entry : std::filesystem::directory_iterator(library))
        EXPECT_EQ(entry.path().parent_path(), library) << entry.path();

    int32_t id = 0;
    std::string newName, display;
    ce::GeoPoint sw{}, ne{};
    EXPECT_FALSE(link->ImportRouteFile(library / "A0.route", id, now, newName, display, sw, ne));
    EXPECT_EQ(link->TakeLastError(), "Navstation route file invalid format");
    window.store = nullptr;
    // A1.route also has a wrong version, so this answer shows that the missing database is noticed
    // before the document's version is judged.
    EXPECT_FALSE(link->ImportRouteFile(library / "A1.route", id, now, newName, display, sw, ne));
    EXPECT_EQ(link->TakeLastError(), "Database interface is uninitialized");
}

}  // namespace
}  // namespace korvan::routeexchange
