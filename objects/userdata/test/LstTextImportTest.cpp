// LST text files read into the object store: objects, routes, tracks and the route-file mode.

#include "objects/userdata/LstTextImport.h"

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "objects/userdata/test/UserDataFixture.h"

namespace korvan::objects::test {
namespace {

class LstTextImportTest : public UserDataTest {
protected:
    LstImportResult Import(const std::string& text, UserDataKinds kinds, bool routeFile = false,
                           const char* name = "data.lst") {
        home.write(std::string("Data/") + name, text);
        return ImportLstText(*data, home.path() / "Data" / name, kinds, routeFile);
    }
    static constexpr UserDataKinds kAll{true, true, true, true};
};

TEST_F(LstTextImportTest, ObjectLinesBecomeSymbolsLinesAndAreas) {
    const auto r = Import(
        "$PZRVS,22,2,5900.000,N,01000.000,E,010524 1230 Buoy area\r\n"
        "$PZRVP,0,5900.000,N,01000.000,E,0\r\n"
        "$PZRVP,0,5901.000,N,01000.000,E,0\r\n"
        "$PZRVS,20,50,5910.000,N,01010.000,E,Fence\r\n"
        "$PZRVP,0,5910.000,N,01010.000,E,0\r\n"
        "$PZRVP,0,5911.000,N,01010.000,E,0\r\n"
        "$PZRVP,0,5912.000,N,01010.000,E,0\r\n"
        "$PZRVI,first{}second\r\n"
        "$PZRVS,118,1,5920.000,N,01020.000,X,dropped: no E or W\r\n"
        "$PZRVS,18,3,5920.000,N,01020.000,E, \r\n",
        kAll);
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.symbols, 1);
    const auto circles = Headers(kKindCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].lat2, StoreUnits(59 + 1 / 60.0) + 5);
    EXPECT_EQ(circles[0].type, 2);
    EXPECT_STREQ(circles[0].text, "Buoy area");
    EXPECT_NE(circles[0].time, now) << "the date of the text";
    const auto lines = Headers(kKindLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(CountPoints(lines[0].id), 3);
    EXPECT_EQ(lines[0].type, 6) << "a colour index beyond the table gives black";
    EXPECT_EQ(Text(lines[0].id, 0), "first\r\nsecond");
    const auto symbols = Headers(kKindSymbol);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].count, 16);
    EXPECT_STREQ(symbols[0].text, "");

    // The same file again: every object meets its twin of the same time.
    const auto again = Import(korvan::test::readFile(home.path() / "Data" / "data.lst"), kAll);
    EXPECT_EQ(again.lines + again.symbols, 0);
    EXPECT_EQ(Headers(kKindLine).size(), 1u);
}

TEST_F(LstTextImportTest, RouteFileModeTakesTheFirstRouteOnly) {
    const std::string file =
        "$PZRVR,0,0,id: 17\r\n"
        "$PZRVP,8,5900.000,N,01000.000,E,20,30,120\r\n"
        "$PZRVP,9,5900.000,N,01000.000,E,25,35,115,4,L,T,0\r\n"
        "$PZRVI,{FR}Oslo\r\n"
        "$PZRVP,13,5905.000,N,01000.000,E,25,35,110\r\n"
        "$PZRVP,9,5910.000,N,01000.000,E,25,35,110,5,G,T,30\r\n"
        "$PZRVI,last remark\r\n"
        "$PZRVR,0,0,SECOND\r\n"
        "$PZRVP,9,5800.000,N,01000.000,E,25,35,110,0,L,N,0\r\n"
        "$PZRVP,9,5810.000,N,01000.000,E,25,35,110,0,L,N,0\r\n";
    const auto r = Import(file, {.routes = true}, true, "two.lst");
    ASSERT_EQ(r.routes, 1);
    EXPECT_EQ(r.firstRouteName, "two") << "a name with \"id: \" gives way to the file's";
    const auto routes = Headers(kKindRoute);
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(CountPoints(r.firstRouteId), 2) << "the type 13 line is not a point";
    core::R_typ loaded;
    RouteLoadOutcome outcome;
    ASSERT_TRUE(db->LoadStoredRoute(r.firstRouteId, loaded, {}, outcome));
    EXPECT_EQ(loaded.defaultXtd, 20) << "a critical letter on the first waypoint leaves the default lane";
    EXPECT_EQ(loaded.defaultRadius, 30);
    EXPECT_EQ(loaded.defaultSpeed, 120);
    EXPECT_EQ(loaded.routeFrom, "Oslo");
    EXPECT_EQ(loaded.waypoints[0].legSpeed, 115) << "the first leg keeps its own speed";
    EXPECT_EQ(loaded.waypoints[0].stayMinutes, 4);
    EXPECT_EQ(loaded.waypoints[1].legGeometry, 1);
    EXPECT_EQ(loaded.waypoints[1].alarmType, 1);
    EXPECT_EQ(loaded.waypoints[1].stayMinutes, 5);
    EXPECT_EQ(Text(r.firstRouteId, 2), "last remark") << "the closing remark is added once, to its waypoint";

    // Twice in route-file mode: the twin does not stop it, the copy moves north.
    EXPECT_EQ(Import(file, {.routes = true}, true, "two.lst").routes, 1);
    EXPECT_EQ(Headers(kKindRoute).size(), 2u);

    // Without a name the file name gives one.
    EXPECT_EQ(Import("$PZRVR,0,0,\r\n$PZRVP,9,5700.000,N,01000.000,E,1,1,1,0,L,N,0\r\n", {.routes = true}, true,
                     "Harbour.LST")
                  .firstRouteName,
              "Harbour");
    // A copy in drops the placeholder name as well: the stored route is not route 17.
    EXPECT_EQ(Import("$PZRVR,0,0,id: 17\r\n$PZRVP,9,5600.000,N,01000.000,E,1,1,1,0,L,N,0\r\n", {.routes = true}, false,
                     "Copy.lst")
                  .firstRouteName,
              "Copy");
}

// An index line comes only from a type 12 line right after a type 11 line; a remark line
// that follows the block past a line of another kind goes to the route's own text.
TEST_F(LstTextImportTest, IndexLinesAndRemarksAfterTheRouteBlock) {
    const auto r = Import(
        "$PZRVR,0,0,Fairway\r\n"
        "$PZRVP,9,5900.000,N,01000.000,E,25,35,110,0,L,N,0\r\n"
        "$PZRVP,11,5901.000,N,01001.000,E,3,0,2\r\n"
        "$PZRVP,9,5902.000,N,01000.000,E,25,35,110,0,L,N,0\r\n"
        "$PZRVP,12,5903.000,N,01003.000,E,3,0,2\r\n"
        "$PZRVP,11,5904.000,N,01004.000,E,4,0,7\r\n"
        "$PZRVP,12,5905.000,N,01005.000,E,4,0,7\r\n"
        "\r\n"
        "$PZRVI,after the route\r\n",
        kAll);
    ASSERT_EQ(r.routes, 1);
    const auto lines = Headers(kKindIndexLine);
    ASSERT_EQ(lines.size(), 1u) << "the 12 after a waypoint makes no index line";
    EXPECT_EQ(lines[0].lat1, StoreUnits(59 + 4 / 60.0) + 5);
    EXPECT_EQ(lines[0].type, 7);
    EXPECT_EQ(lines[0].time, uint32_t(r.firstRouteId));
    EXPECT_EQ(Text(r.firstRouteId, 0), "after the route");
}

TEST_F(LstTextImportTest, TrackPointsCarryTheirDepths) {
    const auto r = Import(
        "$PZRVT,12.5,3,Survey\r\n"
        "$PZRVP,2,5900.000,N,01000.000,E,12.34\r\n"
        "$PZRVP,2,5901.000,N,01000.000,E,8.06\r\n"
        "$PZRVP,2,9000.000,N,01000.000,E,0\r\n"
        "$PZRVP,2,5902.000,N,01000.000,E,7\r\n",
        kAll);
    // The 90 N line ends the first track; the points after it make a second one, from point 1.
    ASSERT_EQ(r.tracks, 2);
    const auto tracks = Headers(kKindTrack);
    ASSERT_EQ(tracks.size(), 2u);
    const IdRecord& first = tracks[0].lat1 < tracks[1].lat1 ? tracks[0] : tracks[1];
    const IdRecord& second = &first == &tracks[0] ? tracks[1] : tracks[0];
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.type, 2);
    EXPECT_EQ(first.length, 125);
    PointRecord p;
    auto& e = db->Engine();
    ASSERT_EQ(e.ReadEqual(PointIndex, StoreKey::Point(e, first.id, 1), rec::Bytes(p)), 0);
    EXPECT_EQ(p.depth, 123) << "the first track keeps its own points";
    ASSERT_EQ(e.ReadEqual(PointIndex, StoreKey::Point(e, first.id, 2), rec::Bytes(p)), 0);
    EXPECT_EQ(p.depth, 81) << "tenths of a metre, rounded";
    EXPECT_EQ(p.depthScale, 81);
    EXPECT_EQ(CountPoints(first.id), 2);
    ASSERT_EQ(e.ReadEqual(PointIndex, StoreKey::Point(e, second.id, 1), rec::Bytes(p)), 0);
    EXPECT_EQ(p.depth, 70) << "after the 90 N line the count starts again at point 1";
    EXPECT_EQ(CountPoints(second.id), 1);
}

TEST_F(LstTextImportTest, AnUndatedObjectTakesTheFileTimeToTheMinute) {
    // Winter and summer alike: the file's own time, to the minute with 1 second, never an hour off.
    for (const int64_t written : {int64_t(1768472435), int64_t(1784110835)}) {  // 15 Jan / 15 Jul 2026, xx:xx:35 UTC
        home.write("Data/undated.lst", "$PZRVS,18,3,5920.000,N,01020.000,E, \r\n");
        const auto path = home.path() / "Data" / "undated.lst";
        std::filesystem::last_write_time(
            path, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(written))));
        for (const IdRecord& h : Headers(kKindSymbol)) data->Store().DeleteObject(h.kind, h.id);
        ASSERT_EQ(ImportLstText(*data, path, kAll, false).symbols, 1);
        const auto symbols = Headers(kKindSymbol);
        ASSERT_EQ(symbols.size(), 1u);
        EXPECT_EQ(symbols[0].time, uint32_t(written - written % 60 + 1));
    }
}

// A number that cannot be what its field holds (a position off the globe, a value beyond the
// record field it goes to, a number too long for any integer) makes its line malformed: the
// line is dropped and the rest of the file is read.
TEST_F(LstTextImportTest, LinesWithNumbersBeyondTheirFieldsAreDropped) {
    const auto r = Import(
        "$PZRVR,0,0,Checked\r\n"
        "$PZRVP,9,5900.000,N,01000.000,E,25,35,110,0,L,N,0\r\n"
        "$PZRVP,9,5901e300,N,01000.000,E,25,35,110,0,L,N,0\r\n"   // minutes without end
        "$PZRVP,9,9501.000,S,01000.000,E,25,35,110,0,L,N,0\r\n"   // 95 degrees south
        "$PZRVP,9,5902.000,N,18101.000,E,25,35,110,0,L,N,0\r\n"   // 181 degrees east
        "$PZRVP,9,5903.000,N,01000.000,E,25,99999999999,110,0,L,N,0\r\n"  // no integer holds the radius
        "$PZRVP,9,5904.000,N,01000.000,E,25,35,70000,0,L,N,0\r\n"  // a speed beyond its field
        "$PZRVP,9,5905.000,N,01000.000,E,1e10,35,110,0,L,N,0\r\n"  // a lane beyond its field
        "$PZRVP,9,5906.000,N,01000.000,E,25,35,110,0,L,N,0\r\n"
        "$PZRVR,1e30,2,Too long\r\n"                                // a length no field holds
        "$PZRVP,9,5800.000,N,01000.000,E,25,35,110,0,L,N,0\r\n"
        "$PZRVP,9,5810.000,N,01000.000,E,25,35,110,0,L,N,0\r\n"
        "$PZRVI,not for the route before\r\n"
        "$PZRVT,0,3,Survey\r\n"
        "$PZRVP,2,5700.000,N,01000.000,E,12.3\r\n"
        "$PZRVP,2,5701.000,N,01000.000,E,1e30\r\n"                 // a depth beyond its field
        "$PZRVP,2,5702.000,N,01000.000,E,7\r\n"
        "$PZRVS,18,3,5920.000,N,01020.000,E,@1e30\r\n"             // a size beyond its field
        "$PZRVS,18,3,5921e999,N,01020.000,E,Far away\r\n"          // a position off the globe
        "$PZRVS,18,3,5922.000,N,01020.000,E,Kept\r\n",
        kAll);
    EXPECT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.routes, 1);
    const auto routes = Headers(kKindRoute);
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_STREQ(routes[0].text, "Checked");
    EXPECT_EQ(CountPoints(routes[0].id), 2) << "the two sound waypoints, numbered 1 and 2";
    EXPECT_EQ(Text(routes[0].id, 0), "") << "a remark after a dropped header belongs to no route";
    const auto tracks = Headers(kKindTrack);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(CountPoints(tracks[0].id), 2);
    const auto symbols = Headers(kKindSymbol);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_STREQ(symbols[0].text, "Kept");
}

TEST_F(LstTextImportTest, UnreadableOrOversizedFilesStoreNothing) {
    EXPECT_FALSE(ImportLstText(*data, home.path() / "missing.lst", kAll, false).read);
    home.write("Data/big.lst", "");
    std::filesystem::resize_file(home.path() / "Data" / "big.lst", kLstFileMaxBytes + 1);
    const auto r = ImportLstText(*data, home.path() / "Data" / "big.lst", kAll, false);
    EXPECT_FALSE(r.read);
    EXPECT_NE(r.error.find("too large"), std::string::npos);
}

}  // namespace
}  // namespace korvan::objects::test
