// The active route as an LST file: the lines as written, the snapshot, and a real route written
// and read back into the store.

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/helpers/test/NeutralMainWindow.h"
#include "objects/exchange/RtzExchange.h"
#include "objects/lst/ActiveRouteFiles.h"
#include "objects/routes/test/RouteFixture.h"
#include "objects/userdata/LstTextImport.h"
#include "objects/userdata/test/UserDataFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/IniFile.h"

namespace korvan::objects::test {
namespace {

// Splits at LF and strips the CR, failing the test for a line that has no CR. The CR LF that ends
// the text adds no empty last element.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Gives each test a route of its own behind the global ActiveRoute pointer, next to the store and
// program objects of the base fixture. Tests fill the route, then write it through Written or
// through ActiveRouteFiles.
class ActiveRouteFilesTest : public UserDataTest {
protected:
    void SetUp() override {
        UserDataTest::SetUp();
        core::Connect(&window);
        route = core::R_typ{};
        core::ActiveRoute = &route;
    }
    void TearDown() override {
        // The route and the window are members of the fixture, so the globals must let go of both
        // before it is destroyed. PrimaryRoute is emptied because a test may have filled it.
        core::ActiveRoute = &core::PrimaryRoute;
        core::PrimaryRoute = core::R_typ{};
        core::Connect(static_cast<core::MainWindowForCore*>(nullptr));
    }
    // Route 300 of three waypoints with a critical point 1.5 NM off waypoint 2 (1 from the end).
    void ThreeWaypointsWithACriticalPoint(int16_t type, uint16_t value) {
        // With 3 waypoints, number 2 and legSpeed 1 name the same waypoint from either end (3 - 1
        // = 2), so a change of direction alters only the distance.
        MakeRoute(route, {{59.0, 10.0}, {59.5, 10.0}, {60.0, 10.0}}, 0, 0, 0);
        route.routeId = 300;
        route.extraCount = 1;
        core::WP_typ& x = route.waypoints[core::kRouteExtraFirstSlot];
        x.xtd = 150;
        x.number = 2;
        x.legSpeed = 1;
        x.alarmType = type;
        x.alarmValue = value;
    }
    // The route serves as its own source of defaults and is taken as loaded in stored order.
    std::vector<std::string> Written() { return Lines(ActiveRouteLst(*db, route, route, program.LastRouteDefaults(), true)); }

    core::test::NeutralMainWindow window;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    core::R_typ route;
};

TEST_F(ActiveRouteFilesTest, LinesFollowTheFormat) {
    MakeRoute(route, {{59.0 + 1.954 / 60, 10.0 + 29.192 / 60}, {0.0, 0.0}}, 0, 0, 0);
    std::strcpy(route.name, "ALPHA");
    route.routeId = 4711;
    // Zeroes make the defaults line fall back to the station's values, which differ from the first
    // waypoint's own 101 and 20.
    route.defaultXtd = route.defaultRadius = route.defaultSpeed = 0;
    core::WP_typ& first = route.waypoints[0];
    first.xtd = 101;
    first.turnRadius = 20;
    first.legSpeed = 100;
    // Covers wrapping and line breaks at once: 150 characters split into 73, 73 and 4, and the
    // empty line between a and b is dropped.
    route.waypoints[1].remarks = std::string(150, 'r') + "\na\r\n\r\nb";
    // The untagged last line must not show up: the second waypoint follows directly after the {TO}
    // line.
    ASSERT_TRUE(data->WriteText(4711, 1, "{FR}Oslo\r\n{TO}Kiel\r\nfree text"));
    const auto lines = Written();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "$PZRVR,0,0,ALPHA");
    // The first waypoint twice: in the defaults line (station defaults for the zero ones), then its own.
    EXPECT_EQ(lines[1], "$PZRVP,8,5901.954,N,01029.192,E,10,50,100");
    EXPECT_EQ(lines[2], "$PZRVP,9,5901.954,N,01029.192,E,101,20,100,0,L,N,0");
    EXPECT_EQ(lines[3], "$PZRVI,{FR}Oslo");
    EXPECT_EQ(lines[4], "$PZRVI,{TO}Kiel");
    EXPECT_EQ(lines[5].substr(0, 30), "$PZRVP,9,0000.000,S,00000.000,") << "0 is south and west";
    EXPECT_EQ(lines[5][30], 'W');
    EXPECT_EQ(lines[6], "$PZRVI," + std::string(73, 'r'));
    EXPECT_EQ(lines[7], "$PZRVI," + std::string(73, 'r'));
    EXPECT_EQ(lines[8], "$PZRVI,rrrr");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()),
              (std::vector<std::string>{"$PZRVI,a", "$PZRVI,b"}));

    // Of these 39 letters 29 are written, the 26 capitals and abc.
    std::strcpy(route.name, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm");
    EXPECT_EQ(Written()[0], "$PZRVR,0,0,ABCDEFGHIJKLMNOPQRSTUVWXYZabc");
}

// Of an over-long text record only the 4800 bytes a record holds are read for the tag lines.
TEST_F(ActiveRouteFilesTest, TagsBeyondATextRecordsLengthAreNotWritten) {
    MakeRoute(route, {{59.0, 10.0}, {59.1, 10.1}}, 0, 0, 0);
    route.routeId = 4712;
    // The filler alone is as long as a whole record may be, which pushes {FR} past the cut while
    // {TO} stays in front of it.
    std::string text = "{TO}Kiel\r\n" + std::string(kInfoRecordMax, 'x') + "\r\n{FR}Oslo\r\n";
    // The record is laid out by hand, the head and then the text bytes, and inserted through the
    // engine directly.
    std::vector<uint8_t> record(sizeof(InfoHead) + text.size(), 0);
    InfoHead head;
    head.id = route.routeId;
    head.number = 1;
    std::memcpy(record.data(), &head, sizeof head);
    std::memcpy(record.data() + sizeof head, text.data(), text.size());
    ASSERT_EQ(db->Engine().InsertVarRecord(kInfoFile, record), 0);
    const auto lines = Written();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], "$PZRVI,{TO}Kiel");
    // Each line is searched, since a tag read past the cut would add a line of its own.
    for (const std::string& line : lines) EXPECT_EQ(line.find("{FR}"), std::string::npos) << line;
}

TEST_F(ActiveRouteFilesTest, CriticalPointsAndIndexLinesFollowTheWaypoints) {
    ThreeWaypointsWithACriticalPoint(1, 15);
    IdRecord line = Header(kKindIndexLine, 20001, StoreUnits(59.25), StoreUnits(10.1));
    // The time field ties the index line to route 300.
    line.time = 300;
    line.lat2 = StoreUnits(59.3);
    line.lon2 = StoreUnits(10.1);
    line.count = 50;
    line.type = 1;
    ASSERT_EQ(Add(line), 0);
    // A second index line that belongs to route 301. The scan meets it too and has to pass over
    // it.
    IdRecord other = line;
    other.id = 20002;
    other.lat1 += 7;
    other.time = 301;
    ASSERT_EQ(Add(other), 0);

    auto lines = Written();
    // Header and defaults, three waypoints, one critical point, and a pair of lines for one index
    // line. The line of route 301 would make it ten.
    ASSERT_EQ(lines.size(), 2 + 3 + 1 + 2u);
    EXPECT_EQ(lines[5], "$PZRVP,10,600,N,0100,E,150,0,2,0,L,T,15");
    // 59.25 degrees is 59 degrees 15.000 minutes, and the 59.3 of the other end is 18.000 minutes.
    EXPECT_EQ(lines[6], "$PZRVP,11,5915.000,N,01006.000,E,50,0,1");
    EXPECT_EQ(lines[7], "$PZRVP,12,5918.000,N,01006.000,E,50,0,1");

    // Loaded reversed: the critical point counts from the end, the index line's type is raised.
    lines = Lines(ActiveRouteLst(*db, route, route, program.LastRouteDefaults(), false));
    // Slot 1 holds the leg from waypoint 2 to waypoint 3. The expected value is cut to whole
    // hundredths just as the export does it.
    const int distance = int(route.waypoints[1].legDistance * 100) - 150;
    EXPECT_EQ(lines[5], "$PZRVP,10,600,N,0100,E," + std::to_string(distance) + ",0,2,0,L,T,15");
    EXPECT_EQ(lines[6], "$PZRVP,11,5915.000,N,01006.000,E,50,0,2");
}

// The copy follows the direction the route itself was loaded in, not that of a route taken
// after it (route 1 loaded reversed, route 2 then forward, route 1 written).
TEST_F(ActiveRouteFilesTest, AReversedRouteIsWrittenReversedWhateverWasLoadedAfterIt) {
    ThreeWaypointsWithACriticalPoint(2, 7);
    // Set on the route itself, because the export takes the direction from there and has no
    // parameter for it.
    route.loadedForward = 0;
    ActiveRouteFiles files(*db, program);
    const std::filesystem::path file = home.path() / "Reversed.lst";
    ASSERT_TRUE(files.ExportActiveRoutes(LstRouteKind::kActive, file));
    // Binary mode keeps the CR of each line, which Lines insists on.
    std::ifstream in(file, std::ios::binary);
    const auto lines = Lines(std::string(std::istreambuf_iterator<char>(in), {}));
    // Six lines: the store has no index line for this route in this test.
    ASSERT_EQ(lines.size(), 2 + 3 + 1u);
    const int distance = int(route.waypoints[1].legDistance * 100) - 150;
    EXPECT_EQ(lines[5], "$PZRVP,10,600,N,0100,E," + std::to_string(distance) + ",0,2,0,L,D,7")
        << "counted from the end, as the route was loaded";
}

TEST_F(ActiveRouteFilesTest, SnapshotNeedsAStoredRouteOfTwoWaypoints) {
    ActiveRouteFiles files(*db, program);
    // One waypoint is below the minimum although the route has an id. The missing id file shows
    // that the refusal comes before any write.
    MakeRoute(route, {{59.0, 10.0}}, 0, 0, 0);
    route.routeId = 12;
    EXPECT_FALSE(files.SaveRouteSnapshot(LstRouteKind::kActive, "edit"));
    EXPECT_FALSE(std::filesystem::exists(ActiveRouteFiles::SnapshotId(home.path())));

    MakeRoute(route, {{59.0, 10.0}, {59.1, 10.0}}, 0, 0, 0);
    route.routeId = 12;
    // A placeholder name, which has to reach the id file as an empty string.
    std::strcpy(route.name, "id: 12");
    ASSERT_TRUE(files.SaveRouteSnapshot(LstRouteKind::kActive, "continue draw"));
    EXPECT_TRUE(program.snapshotPresent);
    EXPECT_EQ(program.ftpOpened, 0) << "the snapshot is not sent";
    win::IniFile ini(ActiveRouteFiles::SnapshotId(home.path()));
    EXPECT_EQ(ini.ReadInteger("RouteSnapshot", "route_num", 0), 12);
    // The fallback "x" tells an empty value that was written from a key that is absent. The true
    // passed for route_restored below does the same.
    EXPECT_EQ(ini.ReadString("RouteSnapshot", "route_name", "x"), "");
    EXPECT_EQ(ini.ReadString("RouteSnapshot", "route_operation", ""), "continue draw");
    EXPECT_FALSE(ini.ReadBool("RouteSnapshot", "route_restored", true));
    // Header, defaults and two waypoints.
    EXPECT_EQ(Lines(korvan::test::readFile(ActiveRouteFiles::SnapshotLst(home.path()))).size(), 4u);

    // The undo reads the snapshot back as a new route without the "id: " name.
    const LstImportResult back =
        ImportLstText(*data, ActiveRouteFiles::SnapshotLst(home.path()), {.routes = true}, true);
    ASSERT_EQ(back.routes, 1);
    // The import stores the snapshot under a fresh id and does not overwrite route 12.
    EXPECT_NE(back.firstRouteId, 12);
    EXPECT_EQ(back.firstRouteName, "");

    // A name that holds "id: " anywhere is left out, as the restore drops it.
    std::strcpy(route.name, "Ferry id: 4");
    ASSERT_TRUE(files.SaveRouteSnapshot(LstRouteKind::kActive, "edit"));
    // A new IniFile is opened so that the value comes from the file as the second snapshot left
    // it.
    EXPECT_EQ(win::IniFile(ActiveRouteFiles::SnapshotId(home.path())).ReadString("RouteSnapshot", "route_name", "x"), "");
}

TEST_F(ActiveRouteFilesTest, PrimaryCopyOpensTheTransferLink) {
    ActiveRouteFiles files(*db, program);
    MakeRoute(core::PrimaryRoute, {{59.0, 10.0}, {59.1, 10.0}}, 0, 0, 0);
    // The defaults are read through ActiveRoute, so it points at the route being written.
    core::ActiveRoute = &core::PrimaryRoute;
    ASSERT_TRUE(files.ExportActiveRoutes(LstRouteKind::kPrimary));
    EXPECT_TRUE(std::filesystem::exists(home.path() / "Data" / "PrimaryRoute.lst"));
    EXPECT_EQ(program.ftpOpened, 1);
    // The folder does not exist and is not created for kActive, so the write fails and the link
    // count below stays at 1.
    EXPECT_FALSE(files.ExportActiveRoutes(LstRouteKind::kActive, home.path() / "no" / "such" / "x.lst"));
    EXPECT_EQ(program.ftpOpened, 1);
}

// A real route: from its RTZ file into the store, out as LST, and back in as a new route.
TEST_F(ActiveRouteFilesTest, RealRouteRoundTripsThroughAnLstFile) {
    KORVAN_SHARED_DATA_OR_SKIP(rtz, "rtz/SampleFiles/MikhailTestFilesConvertedTo12/JPNGO_STLAW_BASIC_RTZ.rtz");
    core::R_typ imported;
    ASSERT_TRUE(ImportRtz(*db, imported, rtz, {now, false}));
    core::R_typ original;
    RouteLoadOutcome outcome;
    // The original is loaded back from the store, so both sides of the comparison have passed
    // through the same load.
    ASSERT_TRUE(db->LoadStoredRoute(imported.routeId, original, {}, outcome));
    ASSERT_GE(original.count, 3);
    // The export takes remarks from memory, so they are set there and the store record of point 2,
    // which is slot 1, is given the same text.
    original.waypoints[1].remarks = "Pilot boards\r\nVHF 12";
    ASSERT_TRUE(data->WriteText(imported.routeId, 2, "Pilot boards\r\nVHF 12"));
    core::ActiveRoute = &original;
    ActiveRouteFiles files(*db, program);
    const auto file = home.path() / "Data" / "real.lst";
    ASSERT_TRUE(files.ExportActiveRoutes(LstRouteKind::kActive, file));

    const LstImportResult back = ImportLstText(*data, file, {.routes = true}, true);
    ASSERT_EQ(back.routes, 1);
    core::R_typ copy;
    ASSERT_TRUE(db->LoadStoredRoute(back.firstRouteId, copy, {}, outcome));
    ASSERT_EQ(copy.count, original.count);
    EXPECT_EQ(copy.defaultSpeed, original.defaultSpeed);
    EXPECT_EQ(copy.defaultXtd, original.defaultXtd);
    EXPECT_EQ(copy.defaultRadius, original.defaultRadius);
    for (int i = 0; i < original.count; ++i) {
        SCOPED_TRACE(i);
        const core::WP_typ &a = original.waypoints[i], &b = copy.waypoints[i];
        // The file has minutes with three decimals, so a position may move by up to 0.001 minute,
        // about 0.0000167 degree. The rest allows for rounding.
        EXPECT_NEAR(ce::geo::nrm2deg(a.lat), ce::geo::nrm2deg(b.lat), 0.001 / 60 + 1e-6);
        EXPECT_NEAR(ce::geo::nrm2deg(a.lon), ce::geo::nrm2deg(b.lon), 0.001 / 60 + 1e-6);
        EXPECT_EQ(a.legSpeed, b.legSpeed);
        EXPECT_EQ(a.xtd, b.xtd);
        // The first stored point keeps the route's default radius in this field, so its own turn
        // radius cannot be expected back.
        if (i > 0) { EXPECT_EQ(a.turnRadius, b.turnRadius); }
        EXPECT_EQ(a.stayMinutes, b.stayMinutes);
        EXPECT_EQ(a.legGeometry, b.legGeometry);
        if (i > 0) { EXPECT_EQ(a.remarks, b.remarks); }
    }
}

}  // namespace
}  // namespace korvan::objects::test
