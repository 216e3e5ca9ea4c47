/*
 * Builds small LST texts in memory, writes them into a temporary program folder and checks what
 * RouteLSTManager makes of them. The fixture's Load sends a text through LoadLST into one shared
 * route record, and the tests then read that record and LastError. They pin which lines are passed
 * over, which ones end the load with an error, and how a loaded route looks field by field. The
 * last test goes the other way: it fills a route, formats and saves it, and loads the file into a
 * second record, so that writer and reader must agree.
 */
#include "routefiles/lst/RouteLSTManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "tests/TestSupport.h"

namespace korvan::routefiles {
namespace {

constexpr const char* kHeader = "$PZRVR,0,0,Oslo-Kiel\r\n";
// The last three numbers become defaultXtd 15, defaultRadius 85 and defaultSpeed 235. The position
// on this line adds no waypoint; waypoints come from type 9 lines after it.
constexpr const char* kFirst = "$PZRVP,8,5954.000,N,01043.000,E,15,85,235\r\n";
// Counting the sentence name as field 0, `position` fills fields 2 to 5 and `tail` fields 6 to 12.
// The error texts use the same numbering: an x in the fourth place of the tail is reported as
// field 9.
std::string Waypoint(const char* position = "5954.000,N,01043.000,E", const char* tail = "10,20,120,0,L,N,0")
{
    return std::string("$PZRVP,9,") + position + "," + tail + "\r\n";
}

class RouteLSTManagerTest : public ::testing::Test {
protected:
    test::TempProgramFolder home;
    RouteLSTManager manager;
    // One record serves all loads of a test, so values left over from an earlier load would show
    // in the checks after a later one.
    std::unique_ptr<core::R_typ> route = std::make_unique<core::R_typ>();

    bool Load(const std::string& text) { return manager.LoadLST(home.write("r.lst", text), route.get()); }
    std::string Name() const { return win::LoadFixedText(route->name, sizeof route->name); }
};

TEST_F(RouteLSTManagerTest, ReadsHeaderDefaultsWaypointsAndTexts)
{
    // Lines to be read are mixed with lines to be passed over: text before the header, a waypoint
    // ahead of the type 8 line, and a type 13 line that has too few fields for a waypoint yet
    // causes no error. The last line has no line end and must still be taken as a complete line.
    const std::string text = std::string("$PZRVAD\r\nnoise\r\n") + kHeader + Waypoint("0000.000,N,00000.000,E") +
                             kFirst + Waypoint() + "$PZRVI,{TG}Winter, Kiel\r\n$PZRVI,{FR}Oslo\r\n" +
                             Waypoint("5430.5,S,01005.25,W", "0,0,0,-5,G,T,12") + "$PZRVI,first\r\n$PZRVI,second\r\n" +
                             "$PZRVI,{TO}Bergen\r\n$PZRVP,13,5430.000,S,01005.000,W,0,0,0\r\n" +
                             Waypoint("1000.000,N,02000.000,E", "1,2,3,4,X,Q,5") + "$PZRVI,{OW}late";  // no line end
    ASSERT_TRUE(Load(text)) << manager.LastError;
    EXPECT_EQ(Name(), "Oslo-Kiel");
    EXPECT_EQ(route->routeId, 0);
    EXPECT_EQ(route->defaultXtd, 15);
    EXPECT_EQ(route->defaultRadius, 85);
    EXPECT_EQ(route->defaultSpeed, 235);
    ASSERT_EQ(route->count, 3);  // the waypoint before the first-position line and type 13 are skipped
    EXPECT_EQ(route->routeTags, "Winter, Kiel");
    EXPECT_EQ(route->routeFrom, "Oslo");
    EXPECT_EQ(route->routeTo, "Bergen");  // after the second waypoint: still a route text
    EXPECT_EQ(route->routeOwner, "");     // after the third: dropped

    const core::WP_typ& a = route->waypoints[0];
    // The last two digits before the point are whole minutes and the digits ahead of them degrees:
    // 5954.000 is 59 + 54/60 = 59.9 degrees, and 01043.000 is 10 + 43/60.
    EXPECT_EQ(a.lat, ce::geo::deg2nrm(59 + 54.0 / 60));
    EXPECT_EQ(a.lon, ce::geo::deg2nrm(10 + 43.0 / 60));
    EXPECT_EQ(a.xtd, 10);
    EXPECT_EQ(a.turnRadius, 20);
    EXPECT_EQ(a.legSpeed, 120);
    EXPECT_EQ(a.legGeometry, 0);
    EXPECT_EQ(a.alarmType, 0);

    const core::WP_typ& b = route->waypoints[1];
    // S and W negate the sum of degrees and minutes, not the degrees alone: 5430.5 S is -(54 +
    // 30.5/60), about -54.508 degrees.
    EXPECT_EQ(b.lat, ce::geo::deg2nrm(-(54 + 30.5 / 60)));
    EXPECT_EQ(b.lon, ce::geo::deg2nrm(-(10 + 5.25 / 60)));
    EXPECT_EQ(b.stayMinutes, -5);
    // The letters G and T of the tail give 1 where L and N gave 0 for the first waypoint; the 12
    // after T is kept as the alarm value.
    EXPECT_EQ(b.legGeometry, 1);
    EXPECT_EQ(b.alarmType, 1);
    EXPECT_EQ(b.alarmValue, 12);
    // Untagged $PZRVI lines belong to the waypoint before them and are joined by a line break,
    // with none after the last.
    EXPECT_EQ(b.remarks, "first\r\nsecond");

    const core::WP_typ& c = route->waypoints[2];
    EXPECT_EQ(c.legGeometry, 0);  // unknown letter: rhumb line
    EXPECT_EQ(c.alarmType, 0);    // unknown letter: no warning
    EXPECT_EQ(c.remarks, "");     // route text tag after a later waypoint: dropped
}

TEST_F(RouteLSTManagerTest, HeaderNameForms)
{
    // With 0,0 in front, the rest of the line is the name, commas included; with 12.5,7 the name
    // stops at the next comma. A name of 40 characters is cut to 30, and a header that ends after
    // its first number still loads, with an empty name.
    struct Case {
        const char* header;
        const char* name;
    } const cases[] = {
        {"$PZRVR,0,0,Name, with, commas", "Name, with, commas"},
        {"$PZRVR,12.5,7,Name, with, commas", "Name"},
        {"$PZRVR,0,0,0123456789012345678901234567890123456789", "012345678901234567890123456789"},
        {"$PZRVR,3.0", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Load(std::string(c.header) + "\r\n" + kFirst)) << c.header << ": " << manager.LastError;
        EXPECT_EQ(Name(), c.name) << c.header;
        EXPECT_EQ(route->count, 0);
    }
}

TEST_F(RouteLSTManagerTest, FailuresClearTheRouteAndSayWhy)
{
    const std::string ok = std::string(kHeader) + kFirst;
    // A parser's message is wrapped by LoadLST, so a parse error names both methods.
    const std::string parse = "RouteLSTManager::LoadLST: Parse error: RouteLSTManager::";
    // The cases pin the limits from the refused side. Field 2 of the header must be a whole
    // number, though field 1 may be 12.5 as in the test above. A type 9 line cannot stand in for
    // the type 8 line. Degrees of 90 or 180 and minutes of 60 are refused, hemisphere letters must
    // be upper case, and a checksum such as *5A is not stripped but spoils field 12.
    struct Case {
        std::string text;
        std::string error;
    } const cases[] = {
        {"", "RouteLSTManager::LoadLST: Failed to find $PZRVR"},
        {kHeader, "RouteLSTManager::LoadLST: Failed to find $PZRVP,8"},
        {std::string(kHeader) + Waypoint(), "RouteLSTManager::LoadLST: Failed to find $PZRVP,8"},
        {"$PZRVR,x,0,Bad\r\n", parse + "ParsePZRVR: Field 1 invalid"},
        {"$PZRVR,1,2.5,Bad\r\n", parse + "ParsePZRVR: Field 2 invalid"},
        {"$PZRVR\r\n", parse + "ParsePZRVR: Line too short"},
        {"$PZRVR,0,1," + std::string(80, 'x') + "\r\n", parse + "ParsePZRVR: Line too long"},
        {ok + Waypoint("5954.000,N,01043.000,E", "10,20,120,0,L,N"), parse + "ParsePZRVP: Not enough fields"},
        {ok + Waypoint("9000.000,N,01043.000,E"), parse + "ParsePZRVP: Field 2 invalid"},
        {ok + Waypoint("5960.000,N,01043.000,E"), parse + "ParsePZRVP: Field 2 invalid"},
        {ok + Waypoint("595,N,01043.000,E"), parse + "ParsePZRVP: Field 2 invalid"},
        {ok + Waypoint("59-0,N,01043.000,E"), parse + "ParsePZRVP: Field 2 invalid"},  // digits only
        {ok + Waypoint("-054.000,N,01043.000,E"), parse + "ParsePZRVP: Field 2 invalid"},
        {ok + Waypoint("5954.000,N,010-0,E"), parse + "ParsePZRVP: Field 4 invalid"},
        {ok + Waypoint("5954.000,X,01043.000,E"), parse + "ParsePZRVP: Field 3 invalid"},
        {ok + Waypoint("5954.000,N,18000.000,E"), parse + "ParsePZRVP: Field 4 invalid"},
        {ok + Waypoint("5954.000,N,01043.000,e"), parse + "ParsePZRVP: Field 5 invalid"},
        {ok + Waypoint("5954.000,N,01043.000,E", ",20,120,0,L,N,0"), parse + "ParsePZRVP: Field 6 invalid"},
        {ok + Waypoint("5954.000,N,01043.000,E", "10,20,120,x,L,N,0"), parse + "ParsePZRVP: Field 9 invalid"},
        {ok + Waypoint("5954.000,N,01043.000,E", "10,20,120,0,L,N,0*5A"), parse + "ParsePZRVP: Field 12 invalid"},
        {ok + Waypoint() + "$PZRVI\r\n", parse + "ParsePZRVI: Line too short"},
        {ok + Waypoint() + "$PZRVIX\r\n", parse + "ParsePZRVI: Parsing error"},
    };
    for (const Case& c : cases) {
        // Stale values go in first; without them an untouched record could pass for a cleared one.
        win::StoreFixedText(route->name, sizeof route->name, "stale");
        route->count = 3;
        EXPECT_FALSE(Load(c.text)) << c.text;
        EXPECT_EQ(manager.LastError, c.error) << c.text;
        // This holds also for the $PZRVI cases, where a good waypoint comes before the bad line:
        // no partly loaded route is left.
        EXPECT_EQ(route->count, 0);
        EXPECT_EQ(Name(), "");
    }
    EXPECT_FALSE(manager.LoadLST(home / "missing.lst", route.get()));
    EXPECT_EQ(manager.LastError, "RouteLSTManager::LoadLST: Failed to open file");
    // The path is missing here too, so the message shows that the pointer is checked before the
    // file is opened.
    EXPECT_FALSE(manager.LoadLST(home / "missing.lst", nullptr));
    EXPECT_EQ(manager.LastError, "RouteLSTManager::LoadLST: Route pointer is NULL");
}

TEST_F(RouteLSTManagerTest, LenientFieldsLoad)
{
    const std::string ok = std::string(kHeader) + kFirst;
    // These stay just inside the limits: positions a fraction of a minute below 90 and 180
    // degrees, positions without decimals, empty fields 9 to 12, and letter fields or a line
    // longer than needed. Fields 9 to 12 may be empty but their commas must be there; a tail one
    // field short is refused in the test above.
    for (const std::string& line : {Waypoint("5959.9999,N,17959.9999,W"), Waypoint("0000,N,00000,E"),
                                    Waypoint("5954.000,N,01043.000,E", "10,20,120,,,,"),
                                    Waypoint("5954.000,N,01043.000,E", "10,20,120,0,LL,NN,0,extra")}) {
        EXPECT_TRUE(Load(ok + line)) << line << manager.LastError;
        EXPECT_EQ(route->count, 1) << line;
    }
    // Ctrl-Z ends the file.
    ASSERT_TRUE(Load(ok + Waypoint() + "\x1A" + Waypoint()));
    EXPECT_EQ(route->count, 1);
}

TEST_F(RouteLSTManagerTest, MoreThan500WaypointsAreRefusedNotCut)
{
    std::string text = std::string(kHeader) + kFirst;
    for (int i = 0; i < 500; ++i) text += Waypoint();
    // Exactly 500 is still accepted; one more waypoint fails the load and empties the route
    // instead of keeping the first 500.
    ASSERT_TRUE(Load(text)) << manager.LastError;
    EXPECT_EQ(route->count, 500);
    EXPECT_FALSE(Load(text + Waypoint()));
    EXPECT_EQ(manager.LastError, "RouteLSTManager::LoadLST: Route has more than 500 waypoints");
    EXPECT_EQ(route->count, 0);
}

TEST_F(RouteLSTManagerTest, WrittenRouteReadsBack)
{
    core::R_typ& r = *route;
    win::StoreFixedText(r.name, sizeof r.name, "Troms\xC3\xB8 north");
    // The writer joins both names with a hyphen and cuts the result. The comma in this one
    // survives reading because the header is written with 0,0 in front.
    win::StoreFixedText(r.name2, sizeof r.name2, "winter lane, Lofoten");
    r.defaultXtd = 0;  // written as the program-wide default
    r.defaultRadius = 40;
    r.defaultSpeed = 120;
    r.routeFrom = "Troms\xC3\xB8";
    r.routeTags = "Winter, Fjord";
    r.count = 3;
    // The second position lies less than a minute south and west, so its degrees are 0 and the
    // sign must survive in the hemisphere letters. The third rounds up to a full degree.
    const double positions[3][2] = {{69.6496, 18.956}, {-0.0001, -0.00001}, {59.99999999, 179.5}};
    for (int i = 0; i < 3; ++i) {
        core::WP_typ& wp = r.waypoints[i];
        wp.lat = ce::geo::deg2nrm(positions[i][0]);
        wp.lon = ce::geo::deg2nrm(positions[i][1]);
        // The first waypoint gets 0, which must come back as 0 and not as the route's default.
        wp.xtd = static_cast<uint16_t>(10 * i);
        wp.turnRadius = 50;
        // The largest unsigned 16-bit value; a detour through a signed 16-bit number would change
        // it.
        wp.legSpeed = 65535;
        wp.stayMinutes = static_cast<int16_t>(-i);
        wp.legGeometry = i == 1 ? 1 : 0;
        wp.alarmType = static_cast<int16_t>(i);
        wp.alarmValue = 7;
    }
    r.waypoints[1].remarks = std::string(80, 'r') + "\r\n\r\nsecond line";

    const std::string text = RouteLSTManager::FormatLST(r, {25, 60, 100});
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "$PZRVR,0,0,Troms\xF8 north-winter lane, Lof");  // 29 bytes, cp1252
    // The type 8 line repeats the first waypoint's position: 0.6496 degrees * 60 = 38.976 minutes.
    // Of the defaults passed in, the 25 is used because defaultXtd is 0, while 40 and 120 come
    // from the route.
    EXPECT_NE(text.find("$PZRVP,8,6938.976,N,01857.360,E,25,40,120\r\n"), std::string::npos);
    // 59.99999999 degrees must carry into the degrees; written as 5960.000 it would be refused on
    // reading.
    EXPECT_NE(text.find(",6000.000,N,"), std::string::npos);  // minutes never written as 60.000

    const auto file = home / "out.lst";
    ASSERT_TRUE(manager.SaveLST(file, r, {25, 60, 100})) << manager.LastError;
    core::R_typ back;
    ASSERT_TRUE(manager.LoadLST(file, &back)) << manager.LastError;
    EXPECT_EQ(win::LoadFixedText(back.name, sizeof back.name), "Troms\xC3\xB8 north-winter lane, Lof");
    EXPECT_EQ(back.defaultXtd, 25);
    EXPECT_EQ(back.defaultRadius, 40);
    EXPECT_EQ(back.routeFrom, "Troms\xC3\xB8");
    EXPECT_EQ(back.routeTags, "Winter, Fjord");
    ASSERT_EQ(back.count, 3);
    for (int i = 0; i < 3; ++i) {
        const core::WP_typ& a = r.waypoints[i];
        const core::WP_typ& b = back.waypoints[i];
        // Positions to a thousandth of a minute.
        EXPECT_NEAR(ce::geo::nrm2deg(b.lat), std::round(ce::geo::nrm2deg(a.lat) * 60000) / 60000, 1e-6) << i;
        EXPECT_NEAR(ce::geo::nrm2deg(b.lon), std::round(ce::geo::nrm2deg(a.lon) * 60000) / 60000, 1e-6) << i;
        EXPECT_EQ(b.xtd, a.xtd);
        EXPECT_EQ(b.legSpeed, 65535);
        EXPECT_EQ(b.stayMinutes, a.stayMinutes);
        EXPECT_EQ(b.legGeometry, a.legGeometry);
        EXPECT_EQ(b.alarmType, a.alarmType);
        EXPECT_EQ(b.alarmValue, 7);
    }
    // Remark lines come back in pieces of 73; the empty line does not.
    EXPECT_EQ(back.waypoints[1].remarks, std::string(73, 'r') + "\r\n" + std::string(7, 'r') + "\r\nsecond line");
}

}  // namespace
}  // namespace korvan::routefiles
