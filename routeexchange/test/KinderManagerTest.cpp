// The route planning link over a real object store in a temporary program folder, with the
// program's windows and its start recorded: locating the installation, writing the stored
// routes into the library, switching to the program, and the active routes both ways.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/state/RouteRecord.h"
#include "objects/test/StoreFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "routeexchange/navstation/KinderManager.h"
#include "routeexchange/navstation/NavStationRouteFile.h"

namespace korvan::routeexchange {
namespace {

using objects::IdRecord;
using objects::PointRecord;

struct RecordingMainWindow : MainWindowForKinderManager {
    objects::TDbObj* store = nullptr;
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
    void ShowNavStationDataError(const std::string& text) override { errorBoxes.push_back(text); }
};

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
        started.push_back(program);
        return startWorks;
    }
    bool SendCopyData(win::HWND to, win::HWND from, uint64_t dwData, std::string_view bytes) override
    {
        sent.push_back({to, from, dwData, std::string(bytes)});
        return true;
    }
};

class KinderManagerTest : public objects::test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Open();
        folders = {home / "ProgramFiles", home / "CommonAppData"};
        home.write("ProgramFiles/NAVTOR/NAVSTATION/bin/navstation.exe", "");
        library = home / "CommonAppData/NAVTOR/NAVSTATION/routes_database";
        std::filesystem::create_directories(library);
        window.store = db.get();
        core::PrimaryRoute.routeId = 0;
        core::SecondaryRoute.routeId = 0;
    }
    void TearDown() override
    {
        core::PrimaryRoute.routeId = 0;
        core::SecondaryRoute.routeId = 0;
    }
    std::unique_ptr<KinderManager> Make() { return std::make_unique<KinderManager>(window, desktop, folders); }

    // A route of two or three waypoints stored with its time.
    void StoreRoute(int32_t id, const char* name, uint32_t time, double lat0 = 59.0, const std::string& text2 = "")
    {
        IdRecord h = Header(objects::kKindRoute, id, objects::StoreUnits(lat0), objects::StoreUnits(10.0));
        std::strcpy(h.text, name);
        h.time = time;
        ASSERT_EQ(Add(h), 0);
        const double pts[3][2] = {{lat0, 10.0}, {lat0 + 0.5, 10.5}, {lat0 + 1.0, 10.25}};
        for (uint16_t n = 1; n <= 3; ++n) {
            PointRecord p;
            p.id = id;
            p.number = n;
            p.lat = objects::StoreUnits(pts[n - 1][0]);
            p.lon = objects::StoreUnits(pts[n - 1][1]);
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
        if (!text2.empty()) ASSERT_EQ(AddText(id, 2, text2), 0);
    }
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
    folders.programFiles = home / "Elsewhere";
    auto absent = Make();
    EXPECT_FALSE(absent->NavStationPresent());
    EXPECT_FALSE(absent->ExportRoutes());
    EXPECT_EQ(absent->TakeLastError(), "NavStation is not present on the system");
    EXPECT_EQ(absent->GetLastError(), "");
    EXPECT_FALSE(absent->SwitchToNavStation());
    EXPECT_EQ(absent->TakeLastError(), "NavStation is not present on the system");
    EXPECT_TRUE(desktop.started.empty());

    folders = {home / "ProgramFiles", home / "NoAppData"};
    auto noLibrary = Make();
    EXPECT_TRUE(noLibrary->NavStationPresent());
    EXPECT_FALSE(noLibrary->ExportRoutes());
    EXPECT_EQ(noLibrary->TakeLastError(), "Cannot find the NavStation route library");
}

TEST_F(KinderManagerTest, StoredRoutesBecomeLibraryFilesInTheBasicForm)
{
    StoreRoute(12, "Harbour approach", now, 59.0, "Scale 1:25000 Pilot boards\r\nCall VTS");
    StoreRoute(13, "", now, 60.0);
    auto link = Make();
    ASSERT_TRUE(link->ExportRoutes()) << link->GetLastError();

    const Json::Value doc = ReadBack("Harbour_approach__12_.route");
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
    const Json::Value stale = Json::Value("stale");
    // A file written 3 seconds before the route's time stays; one 5 seconds before is replaced.
    ASSERT_TRUE(WriteRouteFile(stale, fileA, now - 3, error));
    ASSERT_TRUE(WriteRouteFile(stale, fileB, now + 100 - 5, error));
    // A file of no stored route (a route new in the planning program) is kept.
    ASSERT_TRUE(WriteRouteFile(stale, library / "Passage.route", now, error));
    ASSERT_TRUE(link->ExportRoutes()) << link->GetLastError();
    Json::Value doc;
    ASSERT_TRUE(ReadRouteFile(fileA, doc, error));
    EXPECT_EQ(doc, stale);
    ASSERT_TRUE(ReadRouteFile(fileB, doc, error));
    EXPECT_EQ(doc["routes"][0]["route_name"].asString(), "B (6)");
    EXPECT_TRUE(std::filesystem::exists(library / "Passage.route"));
}

TEST_F(KinderManagerTest, AFailedWriteIsReportedAndTheOthersStillGo)
{
    StoreRoute(5, "A", now);
    StoreRoute(6, "B", now, 61.0);
    // A folder in the way of the first route's file.
    std::filesystem::create_directories(library / "A__5_.route" / "x");
    auto link = Make();
    EXPECT_FALSE(link->ExportRoutes());
    EXPECT_EQ(link->GetLastError().rfind("Failed to save one or more routes from NavStation.\nReason: ", 0), 0u)
        << link->GetLastError();
    EXPECT_TRUE(std::filesystem::is_regular_file(library / "B__6_.route"));
}

TEST_F(KinderManagerTest, SwitchingStartsTheProgramAndTellsItTheRoutesOnceItsWindowIsThere)
{
    StoreRoute(5, "A", now);
    StoreRoute(6, "B", now, 61.0);
    core::PrimaryRoute.routeId = 5;
    core::SecondaryRoute.routeId = 6;
    auto link = Make();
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
                       {0x503, 1, "Other", "NavStation", true}};
    link->CountDownStatus();
    ASSERT_EQ(desktop.sent.size(), 1u);
    EXPECT_EQ(desktop.sent[0].to, 0x501u);
    EXPECT_EQ(desktop.sent[0].from, window.handle);
    EXPECT_EQ(desktop.sent[0].dwData, 100u);
    EXPECT_EQ(desktop.sent[0].bytes,
              R"j({"format_name":"External app communication","format_version":1.0,"route_planning":{"active_routes":["A (5)","B (6)"]}})j");
    link->CountDownStatus();
    EXPECT_EQ(desktop.sent.size(), 1u);  // once

    // Running: the routes go first, then the window comes forward; nothing is started.
    core::PrimaryRoute.routeId = 99;  // no longer stored: left out, with its text kept
    ASSERT_TRUE(link->SwitchToNavStation());
    EXPECT_EQ(desktop.started.size(), 1u);
    ASSERT_EQ(desktop.sent.size(), 2u);
    EXPECT_NE(desktop.sent[1].bytes.find(R"j("active_routes":["B (6)"])j"), std::string::npos);
    EXPECT_EQ(link->GetLastError(), "Could not find the specified route");

    desktop.windows.clear();
    desktop.startWorks = false;
    EXPECT_FALSE(link->SwitchToNavStation());
    EXPECT_EQ(link->TakeLastError(), "Failed to start NavStation");
}

TEST_F(KinderManagerTest, ReceivedActiveRoutesAreSelectedAndWrongMessagesShowTheirText)
{
    StoreRoute(5, "A", now, 59.0);
    auto link = Make();
    const std::string head = R"j({"format_name":"External app communication","format_version":1,)j";
    link->ReceiveCopyData({100, head + R"j("route_planning":{"active_routes":["A (5)","B (6)"]}})j"});
    ASSERT_EQ(window.selections.size(), 1u);
    EXPECT_EQ(window.selections[0].route1, "A (5)");
    EXPECT_EQ(window.selections[0].route2, "B (6)");
    EXPECT_NEAR(ce::geo::nrm2deg(window.selections[0].southWest.lat), 59.0, 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(window.selections[0].northEast.lat), 60.0, 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(window.selections[0].northEast.lon), 10.5, 1e-6);
    EXPECT_TRUE(window.errorBoxes.empty());

    link->ReceiveCopyData({377, "{}"});
    link->ReceiveCopyData({100, ""});
    EXPECT_EQ(window.selections.size(), 1u);
    EXPECT_TRUE(window.errorBoxes.empty());

    link->ReceiveCopyData({100, R"j({"format_name":"External app communication","format_version":2})j"});
    EXPECT_EQ(window.selections.size(), 1u);
    ASSERT_EQ(window.errorBoxes.size(), 1u);
    EXPECT_EQ(window.errorBoxes[0], "Unknown or missing com format version");

    // A missing section still selects (nothing), then shows the later check's text.
    link->ReceiveCopyData({100, R"j({"format_name":"External app communication","format_version":1})j"});
    ASSERT_EQ(window.selections.size(), 2u);
    EXPECT_EQ(window.selections[1].route1, "");
    ASSERT_EQ(window.errorBoxes.size(), 2u);
    EXPECT_EQ(window.errorBoxes[1], "Illegal or missing active routes section");
}

}  // namespace
}  // namespace korvan::routeexchange
